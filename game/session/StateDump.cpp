/*
 * Gathers the clock values, the scene in slot 0, the features' own fields and the render
 * statistics into one JSON object. The player's position is read back from that same feature dump,
 * so it exists only if a feature writes a "player" object.
 */
#include "game/session/StateDump.h"

#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "game/scenes/FeatureList.h"

namespace game {

namespace {
void DumpFeatures(nlohmann::json& j) {
    for (const Feature* f : FeatureList::All())
        if (f->dump) f->dump(j);
}
}  // namespace

std::optional<engine::Vector3> StateDump::PlayerPosition() {
    nlohmann::json j = nlohmann::json::object();
    DumpFeatures(j);
    const auto p = j.find("player");
    if (p == j.end() || !p->is_object()) return std::nullopt;
    // A coordinate that "player" lacks reads as 0, but one of a non-numeric type makes value()
    // throw.
    return engine::Vector3(p->value("x", 0.0f), p->value("y", 0.0f), p->value("z", 0.0f));
}

nlohmann::json StateDump::Build() {
    using engine::Time;
    nlohmann::json j;
    j["frame"] = Time::frameCount();
    j["time"] = Time::time();
    j["unscaledTime"] = Time::unscaledTime();
    j["timeScale"] = Time::timeScale();
    engine::Scene* scene = engine::SceneManager::GetSceneAt(0);
    j["scene"] = scene ? scene->buildIndex() : -1;
    j["sceneName"] = scene ? scene->name() : "";
    // Runs before "render" is written, so that key wins over a feature's field of the same name.
    DumpFeatures(j);
    const engine::RenderStats& rs = engine::RenderSystem::stats();
    j["render"] = {{"drawCalls", rs.drawCalls}, {"triangles", rs.triangles}, {"batches", rs.batches},
                   {"frameMs", rs.frameMs}, {"renderCpuMs", rs.renderCpuMs}, {"gpu", engine::RenderSystem::isGpu()}};
    return j;
}

}  // namespace game
