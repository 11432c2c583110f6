#include "game/session/StateDump.h"

#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"

namespace game {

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
    return j;
}

}  // namespace game
