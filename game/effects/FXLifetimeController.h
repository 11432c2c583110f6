// FXLifetimeController: hands a pooled particle effect back by switching its object off a fixed time
// after it was switched on (once its longest-lived particles have died).
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class FXLifetimeController : public engine::Component {
public:
    float lifetime = 1.0f;  // seconds of game time

    float elapsed() const { return elapsed_; }

protected:
    void OnEnable() override { elapsed_ = 0.0f; }
    void Update() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace game
