// The navigation mesh, baked once every feature has built (the world's ground, walls and gates, the
// doorways as their own areas, the crystal spots and whatever later features mark).
#include <string>

#include "engine/log/Debug.h"
#include "engine/nav/NavMesh.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {
// The bake's designer values (settings.json "navigation").
struct NavMeshDef {
    float agentRadius = 0.4f;
    float agentHeight = 1.6f;
    float cellSize = 0.2f;
};

void Load(const ContentNode& settings, ContentDefs& out) {
    NavMeshDef d;
    if (const ContentNode nav = settings["navigation"]; nav.ExpectObject()) {
        d.agentRadius = nav.Float("agentRadius", d.agentRadius, 0.05f, 10.0f);
        d.agentHeight = nav.Float("agentHeight", d.agentHeight, 0.1f, 20.0f);
        // Finer cells than this make a bake of the whole world take seconds.
        d.cellSize = nav.Float("cellSize", d.cellSize, 0.05f, 5.0f);
    }
    out.Set(d);
}

void Bake(SceneContext& ctx) {
    const NavMeshDef& d = ctx.content->Get<NavMeshDef>();
    engine::NavMeshBuildInput input;
    input.settings.agentRadius = d.agentRadius;
    input.settings.agentHeight = d.agentHeight;
    input.settings.cellSize = d.cellSize;
    engine::NavMeshBuildResult r = engine::NavMesh::Bake(input);
    // A failed bake reports itself and keeps the previous navmesh.
    if (r.success)
        engine::Debug::LogVerbose("Navmesh baked in " + std::to_string(r.milliseconds) + " ms (" +
                           std::to_string(r.polygonCount) + " polygons)");
}
}  // namespace

const Feature& NavMeshFeature() {
    static const Feature f{.name = "navmesh", .contentFile = "settings", .load = &Load, .connect = &Bake};
    return f;
}

}  // namespace game
