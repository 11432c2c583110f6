// The world: the sections' ground, walls and props under "World" (WorldBuilder); their layout stays
// in the scene context for what is placed in the sections.
#include "engine/core/GameObject.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/WorldBuilder.h"

namespace game {

namespace {
void Build(SceneContext& ctx) {
    engine::GameObject* world = engine::GameObject::Create("World");
    ctx.worldRoot = world->transform();
    ctx.world = WorldBuilder::Build(ctx.worldRoot);
}
}  // namespace

const Feature& WorldFeature() {
    static const Feature f{.name = "world", .contentFile = "world", .build = &Build};
    return f;
}

}  // namespace game
