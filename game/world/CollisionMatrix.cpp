#include "game/world/CollisionMatrix.h"

#include <charconv>
#include <map>
#include <string>

#include "engine/physics/Physics.h"
#include "game/content/ContentReader.h"

namespace game {

void CollisionMatrix::Apply(const ContentReader& physics) {
    engine::Physics::ResetCollisionMatrix();
    std::map<std::string, int32_t> byName;
    if (const nlohmann::json* layers = physics.Node("layers"); layers && layers->is_object()) {
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            int32_t index = -1;
            const std::string& key = it.key();
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index > 31 || !it.value().is_string()) {
                physics.Report("layers." + it.key(), "expected a layer number 0..31 naming a string");
                continue;
            }
            byName[it.value().get<std::string>()] = index;
        }
    }
    const nlohmann::json* pairs = physics.Node("ignore");
    if (!pairs || !pairs->is_array()) return;
    for (size_t i = 0; i < pairs->size(); ++i) {
        const auto& p = (*pairs)[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string() ||
            !byName.count(p[0].get<std::string>()) || !byName.count(p[1].get<std::string>())) {
            physics.Report("ignore." + std::to_string(i), "expected a pair of known layer names");
            continue;
        }
        engine::Physics::IgnoreLayerCollision(byName[p[0].get<std::string>()], byName[p[1].get<std::string>()], true);
    }
}

}  // namespace game
