/*
 * Each frame's place is worked out from the position saved on enabling, not from the previous
 * frame, so rounding errors never add up and disabling restores the exact start.
 */
#include "game/effects/WaterBob.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

void WaterBob::OnEnable() {
    initialPosition = transform()->position();
    offset = 1.0f - 2.0f * engine::Random::value();
}

void WaterBob::Update() {
    const float t = engine::Time::time();
    transform()->setPosition(initialPosition - bobDir * (height * std::sin((t + offset) * period)));
}

void WaterBob::OnDisable() { transform()->setPosition(initialPosition); }

}  // namespace game
