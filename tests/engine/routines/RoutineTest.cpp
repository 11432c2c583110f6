/*
 * Drives routines, timed waits and delayed calls by stepping the frame loop by hand and checks
 * what they have logged or counted. Starting a routine runs it to its first wait at once; later
 * steps happen inside FrameLoop::Step, at 1/60 s per frame unless told otherwise. The host
 * component owns the routines and keeps the log, so switching it off or destroying it ends them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
class Host : public Component {
public:
    std::vector<std::string> log;
    int counter = 0;

    Routine Steps() {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
        co_await WaitForSeconds(0.1f);
        log.push_back("c");
    }
    Routine Forever() {
        for (;;) {
            ++counter;
            co_await NextFrame();
        }
    }
    // The flag is read through the pointer at each check, so it must outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    // Waits on a handle rather than on a result, so a killed child releases the parent just as a
    // finished one would.
    Routine Parent(RoutineHandle child) {
        co_await WaitForRoutine(child);
        log.push_back("after child");
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(0.05f);
        log.push_back("real");
    }
    void Ping() { log.push_back("ping"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetWorld(); host = GameObject::Create("h")->AddComponent<Host>(); }
    void TearDown() override { FrameLoop::ResetWorld(); }
    void Frames(int n, float dt = 1.0f / 60) { for (int i = 0; i < n; ++i) FrameLoop::Step(dt); }
    Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOneStepPerFrame) {
    RoutineHandle h = host->StartCoroutine(host->Steps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(host->log.size(), 2u);
    Frames(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(host->log.size(), 2u);
    // Seven frames since the wait began make 7/60 = 0.117 s, past the 0.1 s asked for.
    Frames(2);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_FALSE(Scheduler::IsRunning(h));
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
    Time::setTimeScale(0.25f);
    host->StartCoroutine(host->Steps());
    host->StartCoroutine(host->Realtime());
    Frames(5);  // 5/60 real seconds: the realtime wait (0.05 s) is over, the scaled 0.1 s is not
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "real"), host->log.end());
    EXPECT_EQ(std::find(host->log.begin(), host->log.end(), "c"), host->log.end());
    // At quarter speed a frame adds 1/240 s of game time, so the 0.1 s wait takes 24 frames; 30
    // more are plenty.
    Frames(30);
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "c"), host->log.end());
}

TEST_F(RoutineTest, KillByHandleAndEmptyHandlesAreHarmless) {
    RoutineHandle h = host->StartCoroutine(host->Forever());
    Frames(3);
    // One count from the start itself and one from each of the three frames.
    EXPECT_EQ(host->counter, 4);
    Scheduler::Kill(h);
    Scheduler::Kill(h);              // finished handle: nothing
    Scheduler::Kill(RoutineHandle{});  // empty handle: nothing
    Frames(3);
    EXPECT_EQ(host->counter, 4);
}

TEST_F(RoutineTest, OwnerDeactivationOrDestructionEndsRoutinesButNotDelayedCalls) {
    host->StartCoroutine(host->Forever());
    host->Invoke("Ping", &Host::Ping, 0.05f);
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(5);
    // The single count is from the start. Switching the object off ended the routine, and
    // switching it on again does not bring it back.
    EXPECT_EQ(host->counter, 1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"ping"}));
    host->StartCoroutine(host->Forever());
    Object::Destroy(host->gameObject());
    Frames(2);
    EXPECT_EQ(Scheduler::runningCount(), 0);
}

TEST_F(RoutineTest, CancelInvokeByNameAndConditionWaits) {
    host->Invoke("Ping", &Host::Ping, 0.05f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    host->CancelInvoke("Ping");
    EXPECT_FALSE(host->IsInvoking("Ping"));
    bool flag = false;
    host->StartCoroutine(host->Until(&flag));
    RoutineHandle child = host->StartCoroutine(host->Forever());
    host->StartCoroutine(host->Parent(child));
    // The child loops without end, so the parent can go on only once the child is killed below.
    Frames(5);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    Scheduler::Kill(child);
    // One frame is enough to notice both the flag and the dead child, and the two waiters resume
    // in the order they were started.
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"until", "after child"}));
}

TEST_F(RoutineTest, FramesArePooledOnceWarm) {
    host->StartCoroutine(host->Steps());
    Frames(10);
    size_t before = RoutineFramePool::liveFrames();
    EXPECT_EQ(before, 0u);
    for (int i = 0; i < 100; ++i) host->StartCoroutine(host->Steps());
    // Each routine is parked at its first wait and holds one frame.
    EXPECT_EQ(RoutineFramePool::liveFrames(), 100u);
    // Steps needs eight frames at this rate, one for the frame wait and seven for the 0.1 s, so
    // ten finish them all.
    Frames(10);
    EXPECT_EQ(RoutineFramePool::liveFrames(), 0u);
}
