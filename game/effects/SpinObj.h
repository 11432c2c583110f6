// SpinObj: turns its object about its own axes while `doSpin` is set (gold pickups, eggs). The turn
// per second is `direction` x `spinSpeed` degrees, in scaled game time, so a paused game stands still.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class SpinObj : public engine::Component {
public:
    engine::Vector3 direction;  // degrees per second per unit of spinSpeed, about x, y and z
    float spinSpeed = 0.0f;
    bool doSpin = true;

    void Update() override;
};

}  // namespace game
