/*
 * Turns the physics document into pairs of layer numbers and hands them to the physics world. Read
 * builds a name-to-number map from "layers" and resolves the "ignore" pairs through it, so the
 * layers have to be read first. The ContentReader overload of Apply chains both steps and still
 * applies the good pairs when others had problems.
 */
#include "game/world/CollisionMatrix.h"

#include <charconv>
#include <map>
#include <string>

#include "engine/physics/Physics.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentReader.h"

namespace game {

CollisionMatrixDef CollisionMatrix::Read(const ContentNode& physics) {
    CollisionMatrixDef def;
    std::map<std::string, int32_t> byName;
    if (physics.Require("layers") && physics["layers"].ExpectObject()) {
        const ContentNode layers = physics["layers"];
        for (const std::string& key : layers.Keys()) {
            const ContentNode entry = layers[key];
            int32_t index = -1;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key has to be a number: "6x" parses as 6 but stops short of the end, and
            // "32" is out of range.
            if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index > 31) {
                entry.Report("expected a layer number 0..31");
                continue;
            }
            std::string name;
            if (!entry.AsString(name, 64)) continue;
            // emplace leaves the first number in place when a name repeats.
            if (!byName.emplace(name, index).second) entry.Report("layer name " + ContentNode::Quote(name) + " used twice");
        }
    }
    const size_t n = physics.List("ignore", 32 * 32);
    for (size_t i = 0; i < n; ++i) {
        const ContentNode pair = physics["ignore"][i];
        if (!pair.isArray() || pair.value()->size() != 2) {
            pair.WrongType("a pair of layer names");
            continue;
        }
        // -1 marks a name not resolved. The loop goes on after a bad first name, so the second is
        // checked as well.
        int32_t layer[2] = {-1, -1};
        for (size_t k = 0; k < 2; ++k) {
            std::string name;
            if (!pair[k].AsString(name, 64)) continue;
            auto it = byName.find(name);
            if (it == byName.end()) pair[k].Unknown("layer", name);
            else layer[k] = it->second;
        }
        if (layer[0] >= 0 && layer[1] >= 0) def.ignored.emplace_back(layer[0], layer[1]);
    }
    return def;
}

void CollisionMatrix::Apply(const CollisionMatrixDef& def) {
    // Without the reset, pairs from an earlier Apply would stay ignored.
    engine::Physics::ResetCollisionMatrix();
    for (const auto& [a, b] : def.ignored) engine::Physics::IgnoreLayerCollision(a, b, true);
}

void CollisionMatrix::Apply(const ContentReader& physics) {
    ContentProblems problems;
    const CollisionMatrixDef def = Read(ContentFile::FromDocument("physics", physics.document(), problems).root());
    problems.LogAll();
    Apply(def);
}

}  // namespace game
