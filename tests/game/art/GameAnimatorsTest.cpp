/*
 * Runs the egg, character and crystal animators on bare GameObjects and checks the states, events
 * and transforms that come out. Each test attaches an Animator, steps the frame loop by hand and
 * reads the result back. Time is therefore counted in frames of 1/60 s: Frames(120) is two
 * seconds, whatever the speed of the machine. The world is reset before and after each test
 * because the frame loop is shared by them all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/art/GameAnimators.h"

using namespace engine;
using game::GameAnimators;

namespace {

class GameAnimatorsTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetWorld(); }
    void TearDown() override { FrameLoop::ResetWorld(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(1.0f / 60);
    }
    static bool Is(const Animator* a, const char* state, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
};

}  // namespace

TEST_F(GameAnimatorsTest, EggRaisesHatchEndOnceAndAgainAfterReenable) {
    GameObject* go = GameObject::Create("egg");
    auto* an = go->AddComponent<Animator>(GameAnimators::Egg());
    int ends = 0, others = 0;
    an->onStateEvent.Add(nullptr, [&](const AnimatorEvent& e) {
        // Both the hash and the text must match, so an event that carries only one of them
        // correctly is counted under others.
        if (e.nameHash == Animator::StringToHash("HatchEnd") && e.name == "HatchEnd") ++ends;
        else ++others;
    });
    Frames(60);  // wobble 1.2 s is still going
    EXPECT_EQ(ends, 0);
    Frames(120);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(Is(an, "Hatched"));
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
    // Two more seconds in Hatched: the event must not repeat while the egg stays in its last
    // state.
    Frames(120);
    EXPECT_EQ(ends, 1);

    go->SetActive(false);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());  // rest pose while hidden
    go->SetActive(true);
    // Showing the object again starts from the wobble, so these 2 s have to cover the 1.2 s wobble
    // and the hatch after it.
    Frames(120);
    EXPECT_EQ(ends, 2);

    an->SetTrigger("Hatch");  // the hatch can also be replayed on demand
    Frames(120);
    EXPECT_EQ(ends, 3);
}

TEST_F(GameAnimatorsTest, EventHandlerMaySwitchTheObjectOff) {
    GameObject* go = GameObject::Create("egg");
    auto* an = go->AddComponent<Animator>(GameAnimators::Egg());
    // Switches the object off from inside the animator's own event call. The update under way must
    // cope with that, drop the animator from the active count and leave the scale at rest.
    an->onStateEvent.Add(nullptr, [&](const AnimatorEvent&) { go->SetActive(false); });
    Frames(120);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Animator::activeCount(), 0);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

TEST_F(GameAnimatorsTest, CharacterWalksByStrikesOnAttackAndStandsStill) {
    GameObject* pet = GameObject::Create("pet");
    Transform* leg = GameObject::Create("LegFL", pet->transform())->transform();
    Transform* body = GameObject::Create("Body", pet->transform())->transform();
    auto* an = pet->AddComponent<Animator>(GameAnimators::Character());
    float blink = 0.0f;
    // Keeps the highest weight seen on channel 0 over the whole test, since a blink may well be
    // over by the time of the check.
    an->SetBlendShapeSink([&](int channel, float w) { if (channel == 0) blink = std::max(blink, w); });

    // Returns the widest angle from the unrotated pose over the given frames. A single sample
    // could catch a swinging leg just as it passes through rest.
    auto legSwing = [&](int frames) {
        float maxAngle = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            maxAngle = std::max(maxAngle, Quaternion::Angle(Quaternion::identity(), leg->localRotation()));
        }
        return maxAngle;
    };
    EXPECT_LT(legSwing(30), 0.01f);  // standing: breathing only
    an->SetFloat("Speed", 1.0f);
    EXPECT_GT(legSwing(30), 20.0f);
    an->SetFloat("Speed", 0.0f);

    an->SetTrigger("Attack");
    float maxLunge = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        maxLunge = std::max(maxLunge, body->localPosition().z);
    }
    EXPECT_GT(maxLunge, 0.1f);
    // The strike must be over 50 frames (about 0.83 s) after the trigger: 20 in the loop above and
    // 30 here.
    Frames(30);
    EXPECT_TRUE(Is(an, "Locomotion"));
    // Gives the blink time to come: with the 110 frames before, the test has run 310 frames, a
    // little over 5 s.
    Frames(200);
    EXPECT_GT(blink, 50.0f);
}

TEST_F(GameAnimatorsTest, CodeScaleBecomesTheRestPoseOfAnAnimatedCrystal) {
    GameObject* go = GameObject::Create("crystal");
    // Set before the Animator is added, so the animation starts from a rest scale other than one.
    go->transform()->setLocalScale({1.2f, 1.2f, 1.2f});
    auto* an = go->AddComponent<Animator>(GameAnimators::Crystal());
    Frames(1);
    an->SetTrigger("Hit");
    Frames(5);
    EXPECT_NE(go->transform()->localScale(), Vector3(1.2f, 1.2f, 1.2f));  // squashing
    go->transform()->setLocalScale({0.6f, 0.6f, 0.6f});                   // the strike shrinks it
    an->SetTrigger("Hit");                                                // and a second hit restarts
    Frames(30);
    EXPECT_TRUE(Is(an, "Idle"));
    // The scale written in the middle of the squash wins: the animation settles on 0.6, neither
    // going back to 1.2 nor keeping part of the squash.
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.6f, 0.6f, 0.6f));
}
