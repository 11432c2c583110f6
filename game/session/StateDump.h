// The state dump: a JSON picture of the running game for the automation harness and tests.
// Field names are stable; outside scripts rely on them.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

namespace game {

struct StateDump {
    // frame, time, scene and render, and every feature's own fields (FeatureList).
    static nlohmann::json Build();
    // The player character's world position, when there is one (from the dump's "player").
    static std::optional<engine::Vector3> PlayerPosition();
};

}  // namespace game
