// WorldBoundaries: per-axis bounds of a position (the camera rig's box in the world).
#pragma once
#include "engine/math/Vector3.h"

namespace game {

struct WorldBoundaries {
    float xMin = 0.0f, xMax = 0.0f;
    float yMin = 0.0f, yMax = 0.0f;
    float zMin = 0.0f, zMax = 0.0f;

    // Below the minimum gives the minimum, else above the maximum gives the maximum. The minimum
    // is tested first, so a box with min > max pins the axis to its minimum.
    static float ClampAxis(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    engine::Vector3 Clamp(engine::Vector3 p) const {
        return {ClampAxis(p.x, xMin, xMax), ClampAxis(p.y, yMin, yMax), ClampAxis(p.z, zMin, zMax)};
    }
};

}  // namespace game
