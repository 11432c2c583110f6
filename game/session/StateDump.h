// The state dump: a JSON picture of the running game for the automation harness and tests.
// Field names are stable; outside scripts rely on them.
#pragma once
#include <nlohmann/json.hpp>

namespace game {

struct StateDump {
    // frame, time, scene, gameState, panels, and each subsystem's own fields.
    static nlohmann::json Build();
};

}  // namespace game
