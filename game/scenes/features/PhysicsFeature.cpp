// The physics layers: which layers never touch, set before any body of the scene exists.
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/CollisionMatrix.h"

namespace game {

namespace {
void Load(const ContentNode& physics, ContentDefs& out) { out.Set(CollisionMatrix::Read(physics)); }
void Build(SceneContext& ctx) { CollisionMatrix::Apply(ctx.content->Get<CollisionMatrixDef>()); }
}  // namespace

const Feature& PhysicsFeature() {
    static const Feature f{.name = "physics", .contentFile = "physics", .load = &Load, .build = &Build};
    return f;
}

}  // namespace game
