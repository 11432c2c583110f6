/*
 * Checks the egg model that HatchingEgg builds: when its animation reports the end, how it resets
 * when hidden, and how its look follows the tier. One test steps frames and listens to the
 * animator, while the other changes the tier of a built egg in place and reads the tint and the
 * parts switched on.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/time/FrameLoop.h"
#include "game/art/HatchingEgg.h"

using namespace engine;
using game::HatchingEgg;

namespace {

class HatchingEggTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetWorld(); }
    void TearDown() override { FrameLoop::ResetWorld(); }
};

// Reads the part's own switch, not that of its parents. The path must exist, as the result of Find
// is used unchecked.
bool Shown(GameObject* egg, const char* part) { return egg->transform()->Find(part)->gameObject()->activeSelf(); }

}  // namespace

// The reveal waits for the end event: it must come once per showing, when the burst ends, and the
// egg must be gone by then.
TEST_F(HatchingEggTest, EndsOncePerShowingAfterItsDuration) {
    GameObject* egg = HatchingEgg::Build(1, nullptr, "Egg");
    auto* an = egg->GetComponent<Animator>();
    ASSERT_NE(an, nullptr);
    int ends = 0;
    float endedAt = -1.0f, t = 0.0f;
    an->onStateEvent.Add(nullptr, [&](const AnimatorEvent& e) {
        if (e.name == HatchingEgg::kEndEvent) {
            ++ends;
            // t moves on only after each step, so this is the time at the start of the frame that
            // raised the event, up to 1/60 s early. The 0.05 s tolerance below covers that.
            endedAt = t;
        }
    });
    Transform* shell = egg->transform()->Find("Shell");
    for (int i = 0; i < 300; ++i, t += 1.0f / 60) FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(endedAt, HatchingEgg::kDuration, 0.05f);
    EXPECT_EQ(shell->localScale(), Vector3::zero());

    egg->SetActive(false);
    // Hiding restores the shell at once, with no frame stepped, so the next showing does not begin
    // with an empty shell.
    EXPECT_EQ(shell->localScale(), Vector3::one());
    egg->SetActive(true);
    for (int i = 0; i < 60; ++i) FrameLoop::Step(1.0f / 60);
    EXPECT_NE(shell->localScale(), Vector3::zero());  // wobbling again
    for (int i = 0; i < 150; ++i) FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(ends, 2);

    // Replays the hatch on an egg that is still showing, without hiding it first.
    an->SetTrigger("Hatch");
    for (int i = 0; i < 150; ++i) FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(ends, 3);
}

TEST_F(HatchingEggTest, TiersGlowAndSparkleFromRareAndEpic) {
    GameObject* egg = HatchingEgg::Build(0, nullptr, "Egg");
    const Color common = egg->transform()->Find("Shell/Bottom")->gameObject()->GetComponent<Renderer>()->tint;
    EXPECT_FALSE(Shown(egg, "Shell/Glow"));
    EXPECT_FALSE(Shown(egg, "Sparkles"));
    HatchingEgg::SetTier(egg, 3);
    EXPECT_TRUE(Shown(egg, "Shell/Glow"));
    EXPECT_TRUE(Shown(egg, "Sparkles"));
    EXPECT_NE(egg->transform()->Find("Shell/Bottom")->gameObject()->GetComponent<Renderer>()->tint, common);
    // Going down from 3 to 1 must switch the sparkles off again, not just leave the glow on.
    HatchingEgg::SetTier(egg, 1);
    EXPECT_TRUE(Shown(egg, "Shell/Glow"));
    EXPECT_FALSE(Shown(egg, "Sparkles"));
    HatchingEgg::SetTier(egg, -5);  // clamps to Common
    EXPECT_EQ(egg->transform()->Find("Shell/Bottom")->gameObject()->GetComponent<Renderer>()->tint, common);
    // This object has neither Shell nor Sparkles, so the test passes if the call simply returns.
    HatchingEgg::SetTier(GameObject::Create("NotAnEgg"), 2);  // ignored
}
