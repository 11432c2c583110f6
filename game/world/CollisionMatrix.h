// CollisionMatrix: the physics layers' names and the pairs of layers that never touch, from
// content/physics.json, applied to the physics world before any body of the game scene exists.
//   "layers": {"6": "Player", ...}   (layer number 0..31: name)
//   "ignore": [["Pet", "Player"], ...]
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

class ContentNode;
class ContentReader;

struct CollisionMatrixDef {
    std::vector<std::pair<int32_t, int32_t>> ignored;  // layer numbers
};

struct CollisionMatrix {
    // Reads and checks the file; every bad entry is reported and left out.
    static CollisionMatrixDef Read(const ContentNode& physics);
    // Resets the matrix, then switches off every pair of the Def.
    static void Apply(const CollisionMatrixDef& def);
    // The same from a document read the old way (its problems are logged).
    static void Apply(const ContentReader& physics);
};

}  // namespace game
