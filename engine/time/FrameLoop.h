// FrameLoop: the one place that orders a frame.
//   1. input hooks
//   2. pending start steps
//   3. fixed steps (0.02 s each, as many as game time allows): FixedUpdate, then physics hooks
//   4. pending start steps, Update
//   5. routines (Scheduler::Tick)
//   6. LateUpdate
//   7. animation hooks, then render hooks (which call OnGUI)
//   8. end-of-frame: destroys, pending scene load, end-of-frame hooks (preference flush...)
// Engine modules add their work as hooks; the game never calls Step itself (the app does).
#pragma once
#include <functional>

namespace engine {

enum class FramePhase { Input, Physics, Animation, Render, EndOfFrame, Count };

class FrameLoop {
public:
    // Hooks of a phase run in ascending `order`, then in the order they were added. Both may be called
    // from inside a hook: a hook removed then does not run again (the running one finishes its call),
    // and one added joins once the running phase is over.
    static int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveHook(int id);
    // Runs one frame that lasted `realDeltaSeconds` of real time (cut to Time::maximumDeltaTime).
    static void Step(float realDeltaSeconds);
    static int fixedStepsLastFrame();
    // Clears scenes, objects, routines and time (tests, shutdown). Hooks and registered scene builders
    // stay: modules own their hooks and remove them themselves.
    static void ResetWorld();
    static bool inFrame();
};

}  // namespace engine
