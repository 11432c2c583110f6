/*
 * Sends the pause, focus and quit notices to three listeners, each of which writes down what it
 * hears, and compares their lists. The world is reset on both sides because objects and
 * application state are shared by the whole test process.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
class Listener : public Component {
public:
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
};
}  // namespace

TEST(ApplicationTest, NoticesReachEnabledComponentsOfActiveObjectsOnly) {
    FrameLoop::ResetWorld();
    auto* on = GameObject::Create("on")->AddComponent<Listener>();
    auto* off = GameObject::Create("off")->AddComponent<Listener>();
    // One listener sits on an inactive object and the other is itself disabled, so the two
    // conditions are tested apart.
    off->gameObject()->SetActive(false);
    auto* disabled = GameObject::Create("disabled")->AddComponent<Listener>();
    disabled->setEnabled(false);
    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyQuit();
    EXPECT_EQ(on->got, (std::vector<std::string>{"pause", "blur", "quit"}));
    EXPECT_TRUE(off->got.empty());
    EXPECT_TRUE(disabled->got.empty());
    // The later focus and quit notices leave the paused state as it was.
    EXPECT_TRUE(Application::isPaused());
    Application::Reset();
    FrameLoop::ResetWorld();
}
