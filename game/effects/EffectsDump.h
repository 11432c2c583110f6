// The effects' part of the automation state dump. Reads what is in the scene; never creates a
// manager.
//   "effects": null, or {"pooled": total copies, "active": copies playing now,
//               "types": {"<EffectType name>": {"pooled": n, "active": n}, ...}}   (types with a pool)
//   "typewriter": null, or {"writing": true while a text is being typed}
#pragma once
#include <nlohmann/json.hpp>

namespace game {

// Adds "effects" and "typewriter" to `out`.
void DumpEffects(nlohmann::json& out);

}  // namespace game
