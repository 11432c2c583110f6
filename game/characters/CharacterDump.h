// The characters' part of the automation state dump. Reads what is in the scene; never creates a
// manager (an absent player or rig reads as null).
//   "player": {"x", "y", "z", "moving", "inputState", "kinematic"} or null
//   "camera": {"x", "y", "z", "fieldOfView"} (the main camera's world position) or null
//   "pathLine": {"active", "targetX", "targetZ", "x", "z"}: whether the guide line is up and where it
//               leads (x and z repeat the target, so `walkto @pathLine` walks there); null without one
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

namespace game {

// Adds "player", "camera" and "pathLine" to `out`.
void DumpCharacters(nlohmann::json& out);
// The player character's world position (for the harness's walkto), when there is one.
std::optional<engine::Vector3> PlayerWorldPosition();

}  // namespace game
