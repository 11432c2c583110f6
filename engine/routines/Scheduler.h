// The routine scheduler. Components start routines (Component::StartCoroutine); the frame loop ticks
// the scheduler once a frame, after Update. A routine ends when it returns, when its handle is killed,
// or when its owner component's object is deactivated or destroyed.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    // Starts `r` owned by `owner` (may be null for an unowned routine) and runs it to its first wait.
    // `tag` names delayed calls so they can be cancelled by name; `keepWhenInactive` routines end only
    // when the owner is destroyed.
    static RoutineHandle Start(Component* owner, Routine r, const char* tag = nullptr, bool keepWhenInactive = false);
    // Ends the routine (its locals are destroyed). An empty or finished handle kills nothing.
    static void Kill(RoutineHandle h);
    static bool IsRunning(RoutineHandle h);
    static void KillAllOwnedBy(const Component* owner, bool includeKeepWhenInactive);
    static void KillTagged(const Component* owner, const char* tag);
    static bool HasTagged(const Component* owner, const char* tag);
    static int32_t runningCount();

    // Resumes every routine whose wait is over. Called by the frame loop.
    static void Tick();
    // Kills everything (engine reset).
    static void Clear();
};

}  // namespace engine
