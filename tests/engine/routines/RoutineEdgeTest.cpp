// Routines and time under pressure: routines that kill, start or destroy from inside themselves, a
// stopped or jumping clock, the fixed-step count, delayed calls and the frame pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/routines/Routine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;  // outlives hosts that destroy themselves

class Host : public Component {
public:
    std::vector<std::string> log;
    RoutineHandle self, other;
    int fixedSteps = 0;
    int pings = 0;

    void FixedUpdate() override { ++fixedSteps; }

    Routine Ticker(std::string name) {
        for (;;) {
            log.push_back(name);
            co_await NextFrame();
        }
    }
    Routine KillsItself() {
        log.push_back("kill self");
        co_await NextFrame();
        StopCoroutine(self);
        log.push_back("rest of step");  // the step that killed it still finishes
        co_await NextFrame();
        log.push_back("never");
    }
    Routine KillsOther() {
        co_await NextFrame();
        StopCoroutine(other);
        log.push_back("killed other");
    }
    Routine StopsAllThenStartsOne() {
        co_await NextFrame();
        StopAllCoroutines();
        StartCoroutine(Ticker("fresh"));
        co_await NextFrame();
        log.push_back("never");
    }
    Routine StartsChildren() {
        StartCoroutine(Ticker("child"));
        co_await NextFrame();
        other = StartCoroutine(FinishesAtOnce());
        log.push_back(other ? "handle" : "empty handle");
    }
    Routine FinishesAtOnce() {
        log.push_back("done at once");
        co_return;
    }
    Routine DestroysOwner(bool immediately) {
        co_await NextFrame();
        std::string note = "after destroy";  // locals of the frame stay valid after the owner goes
        if (immediately) Object::DestroyImmediate(gameObject());
        else Object::Destroy(gameObject());
        g_log.push_back(note);
        co_await NextFrame();
        g_log.push_back("never");
    }
    Routine LoadsScene(int index) {
        co_await NextFrame();
        SceneManager::LoadScene(index);
        log.push_back(SceneManager::isLoadPending() ? "load pending" : "loaded at once");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine GameWait(float s) {
        co_await WaitForSeconds(s);
        log.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine BigFrame(void** where) {
        volatile char big[6000];
        big[0] = 1;
        big[5999] = 2;
        *where = const_cast<char*>(&big[0]);
        co_await NextFrame();
        log.push_back(big[0] + big[5999] == 3 ? "big ok" : "big damaged");
    }
    Routine Short() { co_await NextFrame(); }
    // The condition itself ends the routine (switching the owner off, or killing the routine).
    Routine ConditionEndsIt(int how) {
        std::string local = "still here";
        int checks = 0;
        co_await WaitUntil([this, how, &local, &checks] {
            if (++checks == 1) return false;  // the first check runs inside the start, not in a frame
            if (how == 0) gameObject()->SetActive(false);
            else if (how == 1) StopCoroutine(self);
            else Object::DestroyImmediate(gameObject());
            return !local.empty();
        });
        g_log.push_back("never");
    }

    void Ping() {
        ++pings;
        log.push_back("ping");
    }
    void PingAndRearm() {
        Ping();
        if (pings < 3) Invoke("PingAndRearm", &Host::PingAndRearm, 0.1f);
    }
    void PingAndCancelSelf() {
        Ping();
        CancelInvoke("PingAndCancelSelf");
        EXPECT_FALSE(IsInvoking("PingAndCancelSelf"));
    }
};

class RoutineEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        go = GameObject::Create("h");
        host = go->AddComponent<Host>();
        FrameLoop::Step(1.0f / 60);  // started
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        EXPECT_EQ(RoutineFramePool::liveFrames(), 0u);
    }
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(dt);
    }
    GameObject* go = nullptr;
    Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineEdgeTest, RoutinesThatKillFromInside) {
    host->self = host->StartCoroutine(host->KillsItself());
    host->other = host->StartCoroutine(host->Ticker("victim"));
    host->StartCoroutine(host->KillsOther());
    Frames(3);
    EXPECT_FALSE(Scheduler::IsRunning(host->self));
    EXPECT_FALSE(Scheduler::IsRunning(host->other));
    EXPECT_EQ(host->log, (std::vector<std::string>{"kill self", "victim", "rest of step", "victim", "killed other"}));
    EXPECT_EQ(Scheduler::runningCount(), 0);
    EXPECT_EQ(RoutineFramePool::liveFrames(), 0u);
}

// StopAllCoroutines from inside a routine ends it and its siblings; a routine it starts afterwards runs.
TEST_F(RoutineEdgeTest, StopAllFromInsideKeepsWhatItStartsAfterwards) {
    host->StartCoroutine(host->Ticker("old"));
    host->StartCoroutine(host->StopsAllThenStartsOne());
    host->log.clear();
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"old", "fresh", "fresh", "fresh"}));
    EXPECT_EQ(Scheduler::runningCount(), 1);
}

// A routine started from a routine runs to its first wait at once and is not resumed again in the
// same frame; one that finishes at once returns an empty handle.
TEST_F(RoutineEdgeTest, RoutinesStartedFromRoutines) {
    host->StartCoroutine(host->StartsChildren());
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child", "done at once", "empty handle", "child", "child"}));
}

// A routine that destroys its own object (now or at the end of the frame) finishes its step and never
// resumes; its locals are still valid for that step.
TEST_F(RoutineEdgeTest, RoutineThatDestroysItsOwner) {
    for (bool immediately : {false, true}) {
        SCOPED_TRACE(immediately ? "DestroyImmediate" : "Destroy");
        g_log.clear();
        GameObject* g = GameObject::Create("owner");
        Host* h = g->AddComponent<Host>();
        h->StartCoroutine(h->DestroysOwner(immediately));
        FrameLoop::Step(1.0f / 60);
        EXPECT_EQ(Scheduler::runningCount(), 0);
        Frames(2);
        EXPECT_EQ(g_log, (std::vector<std::string>{"after destroy"}));
        EXPECT_EQ(SceneManager::Find("owner"), nullptr);
    }
}

// A load asked for from a routine happens at the end of the frame; the routine's owner goes with its
// scene and the routine never resumes.
TEST_F(RoutineEdgeTest, SceneLoadFromARoutineWaitsForTheEndOfTheFrame) {
    SceneManager::RegisterScene(81, "routine-load", [](Scene&) { GameObject::Create("fresh"); });
    Ref<Host> h(host);
    host->StartCoroutine(host->LoadsScene(81));
    std::vector<std::string> log;
    host->log.clear();
    int hook = FrameLoop::AddHook(FramePhase::Animation, [&] {
        if (h) log = h->log;  // late in the frame the old scene is still there
    });
    Frames(1);
    FrameLoop::RemoveHook(hook);
    EXPECT_EQ(log, (std::vector<std::string>{"load pending"}));
    EXPECT_FALSE(h);
    EXPECT_NE(SceneManager::Find("fresh"), nullptr);
    Frames(2);
    EXPECT_EQ(Scheduler::runningCount(), 0);
}

// With the clock stopped, game-time waits hold and real-time waits and frame waits go on.
TEST_F(RoutineEdgeTest, StoppedClockHoldsGameWaitsOnly) {
    host->StartCoroutine(host->GameWait(0.0f));
    host->StartCoroutine(host->GameWait(0.1f));
    host->StartCoroutine(host->RealWait(0.1f));
    host->StartCoroutine(host->Ticker("tick"));
    Time::setTimeScale(0.0f);
    host->log.clear();
    Frames(600);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 600);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "real"), 1);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "game"), 1);  // the zero wait only
    EXPECT_EQ(host->fixedSteps, 0);
    Time::setTimeScale(1.0f);
    Frames(7);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "game"), 2);
}

// A huge real frame is cut to maximumDeltaTime for game time and the fixed steps; real time keeps
// the whole pause.
TEST_F(RoutineEdgeTest, HugeFrameIsCut) {
    host->StartCoroutine(host->RealWait(3.0f));
    const float t0 = Time::time(), r0 = Time::unscaledTime();
    host->fixedSteps = 0;
    FrameLoop::Step(10.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_NEAR(Time::time() - t0, Time::maximumDeltaTime(), 1e-5f);
    EXPECT_NEAR(Time::unscaledTime() - r0, 10.0f, 1e-4f);
    // The set-up frame left 1/60 s in the accumulator: 1/60 + 1/3 holds 17 steps.
    EXPECT_EQ(FrameLoop::fixedStepsLastFrame(), 17);
    EXPECT_EQ(host->fixedSteps, 17);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
    // Negative frame time counts as none.
    FrameLoop::Step(-1.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

// The fixed-step count does not drift: frames of exactly one step give one step each; 60 Hz frames
// give 50 steps a second, every second.
TEST_F(RoutineEdgeTest, FixedStepsDoNotDrift) {
    FrameLoop::ResetWorld();
    Host* h = GameObject::Create("f")->AddComponent<Host>();
    int oddFrames = 0;
    for (int i = 0; i < 1000; ++i) {
        FrameLoop::Step(0.02f);
        oddFrames += FrameLoop::fixedStepsLastFrame() != 1;
    }
    EXPECT_EQ(oddFrames, 0);
    EXPECT_EQ(h->fixedSteps, 1000);
    for (int second = 0; second < 100; ++second) {
        h->fixedSteps = 0;
        for (int i = 0; i < 60; ++i) FrameLoop::Step(1.0f / 60);
        ASSERT_EQ(h->fixedSteps, 50) << "second " << second;
    }
    // Half speed: one step every other 0.02 s frame.
    Time::setTimeScale(0.5f);
    h->fixedSteps = 0;
    for (int i = 0; i < 1000; ++i) FrameLoop::Step(0.02f);
    EXPECT_EQ(h->fixedSteps, 500);
}

TEST_F(RoutineEdgeTest, DelayedCallsByName) {
    host->Invoke("Ping", &Host::Ping, 0.1f);
    host->Invoke("Ping", &Host::Ping, 0.2f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    host->CancelInvoke("Ping");  // both
    EXPECT_FALSE(host->IsInvoking("Ping"));
    host->CancelInvoke("Nothing");  // harmless
    host->Invoke("PingAndRearm", &Host::PingAndRearm, 0.1f);
    host->Invoke("PingAndCancelSelf", &Host::PingAndCancelSelf, 0.05f);
    Frames(60);
    EXPECT_EQ(host->pings, 3);  // cancel-self once, re-armed twice
    EXPECT_FALSE(host->IsInvoking("PingAndRearm"));
    // Deactivated, the call still comes; destroyed, it does not.
    host->Invoke("Ping", &Host::Ping, 0.1f);
    go->SetActive(false);
    Frames(10);
    EXPECT_EQ(host->pings, 4);
    go->SetActive(true);
    host->Invoke("Ping", &Host::Ping, 0.1f);
    Object::Destroy(go);
    Frames(10);
    EXPECT_EQ(Scheduler::runningCount(), 0);
}

// A frame bigger than the largest pool class still works and is reused rather than allocated anew.
TEST_F(RoutineEdgeTest, OversizedFramesWorkAndAreReused) {
    void* first = nullptr;
    void* second = nullptr;
    host->StartCoroutine(host->BigFrame(&first));
    Frames(2);
    host->StartCoroutine(host->BigFrame(&second));
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"big ok", "big ok"}));
    EXPECT_EQ(first, second);
    EXPECT_EQ(RoutineFramePool::liveFrames(), 0u);
}

// Starting and finishing many routines keeps the slot table and the pool at the peak in use.
TEST_F(RoutineEdgeTest, ManyRoutinesKeepThePoolBounded) {
    uint32_t maxSlot = 0;
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 50; ++i) {
            RoutineHandle h = host->StartCoroutine(host->Short());
            maxSlot = std::max(maxSlot, h.slot);
        }
        FrameLoop::Step(1.0f / 60);
    }
    Frames(2);
    EXPECT_LE(maxSlot, 101u);
    EXPECT_EQ(RoutineFramePool::liveFrames(), 0u);
    EXPECT_EQ(Scheduler::runningCount(), 0);
}

// A wait condition that ends its own routine while it is being checked does not free the routine
// under itself; the routine never resumes.
TEST_F(RoutineEdgeTest, ConditionThatEndsItsOwnRoutine) {
    g_log.clear();
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        GameObject* g = GameObject::Create("cond");
        Host* h = g->AddComponent<Host>();
        h->self = h->StartCoroutine(h->ConditionEndsIt(how));
        Frames(3);
        EXPECT_EQ(Scheduler::runningCount(), 0);
    }
    EXPECT_TRUE(g_log.empty());
}

// A routine is tied to its object: started on an inactive object it does not run (it would never be
// ended by the deactivation it missed).
TEST_F(RoutineEdgeTest, RoutineOnAnInactiveObjectDoesNotStart) {
    go->SetActive(false);
    LogCapture cap;
    RoutineHandle h = host->StartCoroutine(host->Ticker("ghost"));
    EXPECT_FALSE(h);
    EXPECT_TRUE(cap.Contains("inactive", LogLevel::Warning));
    Frames(5);
    EXPECT_TRUE(host->log.empty());
    EXPECT_EQ(RoutineFramePool::liveFrames(), 0u);
}
