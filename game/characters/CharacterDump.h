// The characters' part of the automation state dump. Reads what is in the scene; never creates a
// manager (an absent player or rig reads as null).
//   "player": {"x", "y", "z", "moving", "inputState", "kinematic"} or null
//   "camera": {"x", "y", "z", "fieldOfView"} (the main camera's world position) or null
#pragma once
#include <nlohmann/json.hpp>

namespace game {

void DumpCharacters(nlohmann::json& out);

}  // namespace game
