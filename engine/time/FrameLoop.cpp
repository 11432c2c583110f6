#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Graveyard.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {
void SetInFrame(bool v);
}

namespace {
struct Hook {
    int id;
    int order;
    std::function<void()> fn;
    bool removed = false;
};
std::vector<Hook> g_hooks[static_cast<int>(FramePhase::Count)];
int g_nextHookId = 1;
int g_fixedSteps = 0;
bool g_inFrame = false;
// While hooks run, edits to the lists wait: a running hook must not be moved or destroyed under itself.
int g_hookDepth = 0;
std::vector<std::pair<FramePhase, Hook>> g_addedWhileRunning;
bool g_removedWhileRunning = false;

void Insert(FramePhase phase, Hook h) {
    auto& list = g_hooks[static_cast<int>(phase)];
    auto it = std::upper_bound(list.begin(), list.end(), h.order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(it, std::move(h));
}

void ApplyDeferredEdits() {
    if (g_removedWhileRunning) {
        for (auto& list : g_hooks)
            list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return h.removed; }), list.end());
        g_removedWhileRunning = false;
    }
    for (auto& [phase, h] : g_addedWhileRunning)
        if (!h.removed) Insert(phase, std::move(h));
    g_addedWhileRunning.clear();
}

void RunHooks(FramePhase phase) {
    auto& list = g_hooks[static_cast<int>(phase)];
    ++g_hookDepth;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].removed && list[i].fn) list[i].fn();
    if (--g_hookDepth == 0) ApplyDeferredEdits();
}
}  // namespace

// Hooks added while hooks run join their phase once the running phase is over (next frame for their own).
int FrameLoop::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    int id = g_nextHookId++;
    Hook h{id, order, std::move(fn)};
    if (g_hookDepth > 0) g_addedWhileRunning.emplace_back(phase, std::move(h));
    else Insert(phase, std::move(h));
    return id;
}

void FrameLoop::RemoveHook(int id) {
    for (auto& [phase, h] : g_addedWhileRunning)
        if (h.id == id) h.removed = true;
    for (auto& list : g_hooks) {
        if (g_hookDepth > 0) {
            for (Hook& h : list)
                if (h.id == id) {
                    h.removed = true;  // erased when the running phase is over
                    g_removedWhileRunning = true;
                }
        } else {
            list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }), list.end());
        }
    }
}

int FrameLoop::fixedStepsLastFrame() { return g_fixedSteps; }
bool FrameLoop::inFrame() { return g_inFrame; }

void FrameLoop::Step(float realDeltaSeconds) {
    auto& s = Time::s;
    g_inFrame = true;
    detail::SetInFrame(true);
    s.frameCount++;
    float real = realDeltaSeconds < 0.0f ? 0.0f : realDeltaSeconds;
    s.unscaledTime += static_cast<double>(real);
    s.unscaledDeltaTime = std::min(real, s.maximumDeltaTime);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.time += static_cast<double>(s.deltaTime);

    RunHooks(FramePhase::Input);
    ComponentLifecycle::RunPendingStarts();

    g_fixedSteps = 0;
    // Small tolerance so that a 0.02 s frame gives exactly one step despite float rounding.
    while (s.fixedTime + s.fixedDeltaTime <= s.time + 1e-6) {
        s.fixedTime += static_cast<double>(s.fixedDeltaTime);
        s.inFixedStep = true;
        ComponentLifecycle::ForEachEnabled([](Component* c) {
            if (c->startCalled_) c->FixedUpdate();
        });
        RunHooks(FramePhase::Physics);
        s.inFixedStep = false;
        ++g_fixedSteps;
        ComponentLifecycle::RunPendingStarts();
    }

    ComponentLifecycle::RunPendingStarts();
    // Components enabled since the last start step (by Update or a routine) start next frame and get
    // no per-frame hook before that.
    ComponentLifecycle::ForEachEnabled([](Component* c) {
        if (c->startCalled_) c->Update();
    });
    Scheduler::Tick();
    ComponentLifecycle::ForEachEnabled([](Component* c) {
        if (c->startCalled_) c->LateUpdate();
    });
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Render);

    Object::ProcessPendingDestroys();
    g_inFrame = false;
    detail::SetInFrame(false);
    SceneManager::ProcessPendingLoad();
    RunHooks(FramePhase::EndOfFrame);
    Graveyard::Flush();
}

void FrameLoop::ResetWorld() {
    SceneManager::Reset();
    Scheduler::Clear();
    Graveyard::Flush();
    Time::Reset();
}

}  // namespace engine
