// Scalar helpers in the engine's conventions (single precision, degrees for angles at the API).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Stateless scalar helpers that build on one another: Clamp limits the blend factors, and Repeat
// carries both PingPong and DeltaAngle. Sin and Cos take radians, while DeltaAngle works in
// degrees.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not the rounding step near 1: adding it to 1 changes nothing.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Expects lo <= hi. A NaN fails both comparisons and is returned as it is.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float Abs(float v) { return std::fabs(v); }
    // Zero counts as positive.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float a, float b) { return std::pow(a, b); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Floor(float v) { return std::floor(v); }
    static int32_t FloorToInt(float v) { return static_cast<int32_t>(std::floor(v)); }
    static int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }
    // In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
    static int32_t RoundToInt(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude, about 0.001 at 1000; the Epsilon term
        // takes over close to zero.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Floor makes negative input wrap upwards: -1 with length 3 gives 2. The length must not be
    // zero.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        // One full cycle is twice the length: 5 with length 3 gives 3 - |5 - 3| = 1.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing exactly on the target here prevents stepping past it.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float DeltaAngle(float current, float target) {
        // Takes the shorter way round: 350 to 10 gives 20, while 10 to 350 gives 340 and then -20.
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic has zero slope at both ends; t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring toward target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
};

}  // namespace engine
