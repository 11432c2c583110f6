/*
 * Advances a spring by one time step, for a scalar and for a Vector3. Both versions limit the
 * remaining distance, decay position and velocity together, then stop at the target if the step
 * passed it. The caller keeps velocity between calls, since each call reads and rewrites it.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Critically damped spring (the closed-form approximation of exp(-omega*dt)).
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The working target moves to match the limited distance; `original` keeps the real one for
    // the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Going from 8 to 10, an out of 10.3 makes both comparisons true, so the result snaps to 10.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 original = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 out = target + (change + temp) * e;
    // A positive dot product means the step went beyond the target.
    if (Dot(original - current, out - original) > 0.0f) {
        out = original;
        velocity = deltaTime > 0.0f ? (out - original) / deltaTime : Vector3{};
    }
    return out;
}

}  // namespace engine
