// The navigation mesh, baked from the static geometry that the world feature placed.
#include <string>

#include "engine/log/Debug.h"
#include "engine/nav/NavMesh.h"
#include "game/content/ContentReader.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {
void Build(SceneContext&) {
    ContentReader settings("settings");
    engine::NavMeshBuildInput input;
    input.settings.agentRadius = settings.Float("navigation.agentRadius", 0.4f);
    input.settings.agentHeight = settings.Float("navigation.agentHeight", 1.6f);
    input.settings.cellSize = settings.Float("navigation.cellSize", 0.2f);
    engine::NavMeshBuildResult r = engine::NavMesh::Bake(input);
    // A failed bake reports itself and keeps the previous navmesh.
    if (r.success)
        engine::Debug::Log("Navmesh baked in " + std::to_string(r.milliseconds) + " ms (" +
                           std::to_string(r.polygonCount) + " polygons)");
}
}  // namespace

const Feature& NavMeshFeature() {
    static const Feature f{.name = "navmesh", .contentFile = "settings", .build = &Build};
    return f;
}

}  // namespace game
