// Frame hooks that add or remove hooks while their phase is running.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
class FrameLoopEdgeTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetWorld(); }
    void TearDown() override {
        for (int id : ids) FrameLoop::RemoveHook(id);
        FrameLoop::ResetWorld();
    }
    std::vector<int> ids;
};
}  // namespace

// A one-shot hook removes itself while it runs (its captures stay valid to the end of the call), a
// hook removes the next one, and a hook adds hooks to its own phase (they run from the next frame on;
// the list may grow under the running hook).
TEST_F(FrameLoopEdgeTest, HooksEditTheirOwnPhase) {
    std::vector<std::string> log;
    auto name = std::make_shared<std::string>("once");
    int onceId = 0, victimId = 0;
    onceId = FrameLoop::AddHook(FramePhase::EndOfFrame, [&, name] {
        FrameLoop::RemoveHook(onceId);
        log.push_back(*name);  // reads a capture after removing itself
    });
    ids.push_back(FrameLoop::AddHook(FramePhase::EndOfFrame, [&] {
        log.push_back("remover");
        FrameLoop::RemoveHook(victimId);
    }, 1));
    victimId = FrameLoop::AddHook(FramePhase::EndOfFrame, [&] { log.push_back("victim"); }, 2);
    ids.push_back(victimId);
    bool added = false;
    ids.push_back(FrameLoop::AddHook(FramePhase::EndOfFrame, [&] {
        log.push_back("adder");
        if (added) return;
        added = true;
        for (int i = 0; i < 64; ++i)
            ids.push_back(FrameLoop::AddHook(FramePhase::EndOfFrame, [&log, i] {
                if (i == 0) log.push_back("added");
            }, 3));
    }, 3));
    name.reset();
    FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "remover", "adder"}));
    log.clear();
    FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "adder", "added"}));
}
