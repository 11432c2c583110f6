// The physics layers: which layers never touch, set before any body of the scene exists.
#include "game/content/ContentReader.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/CollisionMatrix.h"

namespace game {

namespace {
void Build(SceneContext&) { CollisionMatrix::Apply(ContentReader("physics")); }
}  // namespace

const Feature& PhysicsFeature() {
    static const Feature f{.name = "physics", .contentFile = "physics", .build = &Build};
    return f;
}

}  // namespace game
