// CollisionMatrix: the physics layers' names and the pairs of layers that never touch, from
// content/physics.json, applied to the physics world before any body of the game scene exists.
#pragma once

namespace game {

class ContentReader;

struct CollisionMatrix {
    // Resets the matrix, then switches off every pair the file lists; bad entries are reported.
    static void Apply(const ContentReader& physics);
};

}  // namespace game
