// The world: the sections' ground, walls and props under "World" (WorldBuilder), the props clear of
// the crystals, eggs and pads placed later; their layout stays in the scene context for what is
// placed in the sections.
#include "engine/core/GameObject.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/PropClearanceContent.h"
#include "game/scenes/SceneContext.h"
#include "game/world/WorldBuilder.h"

namespace game {

namespace {
void Load(const ContentNode& world, ContentDefs& out) { out.Set(WorldContent::Read(world)); }

void Build(SceneContext& ctx) {
    engine::GameObject* world = engine::GameObject::Create("World");
    ctx.worldRoot = world->transform();
    ctx.world = WorldBuilder::Build(ctx.worldRoot, ctx.content->Get<WorldDef>(), PropClearanceContent::From(*ctx.content));
}
}  // namespace

const Feature& WorldFeature() {
    static const Feature f{.name = "world", .contentFile = "world", .load = &Load, .build = &Build};
    return f;
}

}  // namespace game
