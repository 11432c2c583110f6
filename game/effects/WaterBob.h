// WaterBob: rocks its object along a direction on a sine of game time, about the place it stood
// when it was switched on (floating water, an egg hovering over its platform). Each copy takes its
// own random phase when switched on, so objects started together move out of step.
//
// Switching it off puts the object back where it stood, so an object switched off and on again
// (a pooled or regrowing one) bobs about the same place instead of creeping away from it.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class WaterBob : public engine::Component {
public:
    // Designer values: amplitude (world units), direction of the bob, and the factor on time
    // inside the sine (larger is faster).
    void Configure(float _height, engine::Vector3 _bobDir, float _period) {
        height = _height;
        bobDir = _bobDir;
        period = _period;
    }

    float heightValue() const { return height; }
    engine::Vector3 initialPositionValue() const { return initialPosition; }
    float offsetValue() const { return offset; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float height = 0.1f;
    engine::Vector3 bobDir;
    float period = 1.0f;
    engine::Vector3 initialPosition;
    float offset = 0.0f;
};

}  // namespace game
