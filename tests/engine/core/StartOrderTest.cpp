/*
 * Checks that components waiting for their first frame get Start in ascending startOrder, with
 * ties kept in the order they were enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

std::vector<std::string> g_starts;

class Starter : public Component {
public:
    int order = 0;
    int startOrder() const override { return order; }
    void Start() override { g_starts.push_back(gameObject()->name()); }
};

TEST(StartOrderTest, LowerStartOrderStartsFirstAndTiesKeepEnableOrder) {
    FrameLoop::ResetWorld();
    g_starts.clear();
    // The order is assigned after AddComponent returns, so the test relies on startOrder being
    // read during the Step below. "data" (-100) jumps from third to first, and "c" (5) drops
    // behind "d".
    for (auto [name, order] : {std::pair{"a", 0}, {"b", 0}, {"data", -100}, {"c", 5}, {"d", 0}})
        GameObject::Create(name)->AddComponent<Starter>()->order = order;
    FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(g_starts, (std::vector<std::string>{"data", "a", "b", "d", "c"}));
    FrameLoop::ResetWorld();
}

}  // namespace
