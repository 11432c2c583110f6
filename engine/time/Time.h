// Frame and physics time. Game time is scaled by timeScale; unscaled time is real frame time.
// Inside a fixed step, deltaTime reads fixedDeltaTime (as physics code expects).
#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f, unscaledDeltaTime = 0.0f, fixedDeltaTime = 0.02f, timeScale = 1.0f;
    double time = 0.0, fixedTime = 0.0, unscaledTime = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int32_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float v) { s.timeScale = v < 0.0f ? 0.0f : v; }
    static float time() { return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time); }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s.unscaledTime); }
    static double timeAsDouble() { return s.time; }
    static int32_t frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    // Longest frame the simulation accepts; a longer pause is cut to this.
    static float maximumDeltaTime() { return s.maximumDeltaTime; }

    static void Reset();

private:
    friend class FrameLoop;
    using State = TimeState;
    static State s;
};

}  // namespace engine
