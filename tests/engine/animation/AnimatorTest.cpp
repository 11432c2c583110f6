/*
 * Checks the animator by building small controllers in code, attaching them to objects and
 * stepping the world at a fixed 60 frames a second. Results are read from the current state's name
 * and from the object's transform, so both the state machine and the pose it writes are covered.
 * Parameters are set between steps and take effect when the animator is next evaluated. The last
 * group of tests runs the ready-made interface controllers and judges them by visible scale or
 * position alone or together with state names.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
using PT = AnimatorControllerParameterType;

class AnimatorTest : public ::testing::Test {
protected:
    // The world is static and shared by the whole process, so it is cleared on both sides of a
    // test; objects left over would be stepped along with the next test's.
    void SetUp() override { FrameLoop::ResetWorld(); }
    void TearDown() override { FrameLoop::ResetWorld(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(1.0f / 60);
    }
    static bool Is(const Animator* a, const char* state, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
};

// Two states on the object's own transform: "A" at rest, "B" shifted by x = 1 for 0.1 s.
std::shared_ptr<AnimatorController> TwoStates(PT type, const char* param) {
    auto c = std::make_shared<AnimatorController>("Test");
    c->AddParameter(param, type);
    const int self = c->AddBone("");
    const int a = c->AddState(0, "A", nullptr);
    // The lambda captures by copy because the controller keeps it after this function has
    // returned.
    const int b = c->AddState(0, "B", [=](const PoseContext&, Pose& o) { o.bones[self].position.x = 1.0f; }, 0.1f, false);
    // No condition is attached: the exit time of 1.0 lets B go once it has played its whole
    // length, and the zero duration makes the change a cut, not a blend.
    c->AddTransition(0, b, a, 0.0f).ExitTime(1.0f);
    return c;
}

// The parameters a walking character has, with no states.
std::shared_ptr<AnimatorController> Walker() {
    auto c = std::make_shared<AnimatorController>("Walker");
    c->AddParameter("Speed", PT::Float);
    c->AddParameter("Moving", PT::Bool);
    c->AddParameter("Attack", PT::Trigger);
    c->AddState(0, "Locomotion", nullptr);
    return c;
}
}  // namespace

TEST_F(AnimatorTest, HashIsStableAndDistinctForTheGamesParameterNames) {
    // The values are pinned as literals, so a change to the hash function shows up here even if it
    // still gives distinct results.
    EXPECT_EQ(Animator::StringToHash("Speed"), 174817312);
    EXPECT_EQ(Animator::StringToHash("Moving"), 94744647);
    EXPECT_EQ(Animator::StringToHash("Attack"), -1951845603);
    EXPECT_EQ(Animator::StringToHash("Hit"), 1700614218);
    EXPECT_EQ(Animator::StringToHash("In"), 1088997566);

    const char* names[] = {"Idle", "Wait", "Boared", "Walk", "Run", "Jump", "Cry", "Angry", "Happy", "Laugh", "Sleep",
                           "StandUp", "SitDown", "Exciting", "Climb", "Crouch", "Swim", "Attack", "TakeDamage", "Die",
                           "Interact", "Dance", "Wave", "Push", "Pull", "CastSpell", "Block", "Dodge", "Sneak", "Sprint",
                           "DoingHandWorkk", "MovementType", "Speed", "Cleaning", "HairWork", "SitWashing",
                           "HoldingBoxes", "DoingWork", "SitCutting", "Repairing", "EquipmentVariation", "Equipment",
                           "Moving", "In", "On", "Hit", "Animate", "Fuse", "OnboardingStep", "Hatch", "HatchEnd"};
    std::set<int32_t> seen;
    for (const char* n : names) {
        const int32_t h = Animator::StringToHash(n);
        EXPECT_NE(h, 0) << n;  // 0 means "not computed yet" in cached ids
        // insert reports false when the hash is already in the set, which is how two names sharing
        // a value are caught.
        EXPECT_TRUE(seen.insert(h).second) << n << " collides";
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransitionAndCanBeReset) {
    auto c = TwoStates(PT::Trigger, "Go");
    c->AddTransition(0, 0, 1, 0.0f).When("Go");
    GameObject* go = GameObject::Create("thing");
    auto* an = go->AddComponent<Animator>(c);

    an->SetTrigger("Go");
    // One step is enough to take the transition, spend the trigger and write B's pose, since the
    // transition has no duration.
    Frames(1);
    EXPECT_TRUE(Is(an, "B"));
    EXPECT_FALSE(an->IsTriggerSet(Animator::StringToHash("Go")));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);
    Frames(12);  // B lasts 0.1 s, then back to A, and the spent trigger does not send it again
    EXPECT_TRUE(Is(an, "A"));
    Frames(3);
    EXPECT_TRUE(Is(an, "A"));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);

    an->SetTrigger("Go");
    // Set and reset fall between two steps, so no evaluation ever sees the trigger and A stays.
    an->ResetTrigger("Go");
    Frames(2);
    EXPECT_TRUE(Is(an, "A"));
}

TEST_F(AnimatorTest, TriggerWaitsWhileNoTransitionCanTakeIt) {
    auto c = TwoStates(PT::Trigger, "Go");
    c->AddTransition(0, 0, 1, 0.0f).When("Go");  // only from A
    GameObject* go = GameObject::Create("thing");
    auto* an = go->AddComponent<Animator>(c);
    an->SetTrigger("Go");
    Frames(1);
    an->SetTrigger("Go");  // arrives while in B: kept until A can use it
    Frames(1);
    EXPECT_TRUE(an->IsTriggerSet(Animator::StringToHash("Go")));
    // B lasts about six frames, so the first run ends near frame 7 and the kept trigger starts a
    // second one. The twelve frames stepped in all end inside that second run, which is why B is
    // expected here.
    Frames(10);
    EXPECT_TRUE(Is(an, "B"));  // back in A, and straight into B again
    EXPECT_FALSE(an->IsTriggerSet(Animator::StringToHash("Go")));
}

TEST_F(AnimatorTest, BoolAndNumberConditions) {
    // Each row pairs a transition from A to B with one parameter write. The builders and setters
    // are plain function pointers, so the lambdas in the table must not capture anything.
    struct Case {
        const char* what;
        PT type;
        void (*build)(AnimatorController&);
        void (*set)(Animator&);
        bool expectB;
    };
    // The pairs mark the edges: the same false value fails When and satisfies WhenNot, and Greater
    // is strict, so 0.5 against a threshold of 0.5 stays in A while 0.6 passes.
    const Case cases[] = {
        {"bool set", PT::Bool, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).When("P"); },
         [](Animator& a) { a.SetBool("P", true); }, true},
        {"bool clear", PT::Bool, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).When("P"); },
         [](Animator& a) { a.SetBool("P", false); }, false},
        {"bool not set", PT::Bool, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).WhenNot("P"); },
         [](Animator& a) { a.SetBool("P", false); }, true},
        {"float above", PT::Float, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).Greater("P", 0.5f); },
         [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"float at threshold", PT::Float, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).Greater("P", 0.5f); },
         [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"float below", PT::Float, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).Less("P", 0.5f); },
         [](Animator& a) { a.SetFloat("P", 0.1f); }, true},
        {"int equals", PT::Int, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).Equals("P", 2); },
         [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"int not equal", PT::Int, [](AnimatorController& c) { c.AddTransition(0, 0, 1, 0).NotEqual("P", 0); },
         [](Animator& a) { a.SetInteger("P", 0); }, false},
    };
    for (const Case& k : cases) {
        // Every row starts from an empty world, so the animators of earlier rows are not stepped
        // again.
        FrameLoop::ResetWorld();
        auto c = TwoStates(k.type, "P");
        // With speed 0 B's time stands still and never reaches its exit time, so the state cannot
        // fall back to A before it is read.
        c->SetStateSpeed(0, 1, 0.0f);  // hold B so the result can be read
        k.build(*c);
        auto* an = GameObject::Create("thing")->AddComponent<Animator>(c);
        k.set(*an);
        Frames(1);
        EXPECT_EQ(Is(an, "B"), k.expectB) << k.what;
    }
}

TEST_F(AnimatorTest, LayerWeightScalesItsPoseAndCrossfadeBlends) {
    auto c = std::make_shared<AnimatorController>("Layers");
    const int self = c->AddBone("");
    c->AddState(0, "Base", [=](const PoseContext&, Pose& o) { o.bones[self].position.x = 1.0f; });
    const int top = c->AddLayer("Top", 0.0f);
    c->AddState(top, "Lift", [=](const PoseContext&, Pose& o) { o.bones[self].position.y = 2.0f; });
    GameObject* go = GameObject::Create("thing");
    // The rest position has a z that neither layer writes. It must survive every blend, which
    // shows that poses are laid over the rest pose and do not replace it.
    go->transform()->setLocalPosition({0, 0, 5});
    auto* an = go->AddComponent<Animator>(c);

    ASSERT_EQ(an->layerCount(), 2);
    EXPECT_FLOAT_EQ(an->GetLayerWeight(1), 0.0f);
    Frames(1);
    // Top has weight 0, so only the base layer's x arrives.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 0, 5));
    an->SetLayerWeight(1, 0.5f);
    Frames(1);
    // Half weight brings in half of Lift's y: 2 * 0.5 = 1. The base layer's x is not reduced by
    // it.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 1, 5));
    // Weights are clamped to 1, and asking for a layer that does not exist gives 0.
    an->SetLayerWeight(1, 7.0f);
    EXPECT_FLOAT_EQ(an->GetLayerWeight(1), 1.0f);
    EXPECT_FLOAT_EQ(an->GetLayerWeight(9), 0.0f);
    an->SetLayerWeight(9, 1.0f);  // ignored

    // Disabling puts the object back at its rest pose.
    an->setEnabled(false);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 5));
}

TEST_F(AnimatorTest, CrossfadeMixesTwoStatesByElapsedFraction) {
    auto c = std::make_shared<AnimatorController>("Fade");
    c->AddParameter("Go", PT::Trigger);
    const int self = c->AddBone("");
    const int a = c->AddState(0, "A", nullptr);
    const int b = c->AddState(0, "B", [=](const PoseContext&, Pose& o) { o.bones[self].position.x = 4.0f; });
    c->AddTransition(0, a, b, 1.0f).When("Go");
    GameObject* go = GameObject::Create("thing");
    auto* an = go->AddComponent<Animator>(c);
    // Evaluate is called directly to control time exactly. A step of zero settles the animator in
    // A before the trigger is set, and the next zero step starts the fade with nothing elapsed.
    an->Evaluate(0.0f);
    an->SetTrigger("Go");
    an->Evaluate(0.0f);
    EXPECT_TRUE(an->IsInTransition(0));
    an->Evaluate(0.25f);
    // A quarter of the one-second fade has passed, so x is a quarter of the way from 0 to 4. The
    // target is still reported as the next state, not the current one.
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-5f);
    EXPECT_TRUE(an->GetNextAnimatorStateInfo(0).IsName("B"));
    // 0.25 + 0.8 = 1.05 s passes the end of the fade, so B becomes current and its pose applies in
    // full.
    an->Evaluate(0.8f);
    EXPECT_FALSE(an->IsInTransition(0));
    EXPECT_TRUE(Is(an, "B"));
    EXPECT_NEAR(go->transform()->localPosition().x, 4.0f, 1e-5f);
}

TEST_F(AnimatorTest, ParametersReportNameHashAndType) {
    auto* an = GameObject::Create("pet")->AddComponent<Animator>(Walker());
    ASSERT_EQ(an->parameterCount(), 3);
    struct Want {
        const char* name;
        PT type;
    } want[] = {{"Speed", PT::Float}, {"Moving", PT::Bool}, {"Attack", PT::Trigger}};
    // Indices follow the order in which the controller's parameters were added.
    for (int i = 0; i < 3; ++i) {
        const auto& p = an->GetParameter(i);
        EXPECT_EQ(p.name, want[i].name);
        EXPECT_EQ(p.nameHash, Animator::StringToHash(want[i].name));
        EXPECT_EQ(p.type, want[i].type);
    }
    EXPECT_TRUE(an->HasParameter(Animator::StringToHash("Moving")));
    EXPECT_FALSE(an->HasParameter(Animator::StringToHash("Jump")));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    auto* an = GameObject::Create("pet")->AddComponent<Animator>(Walker());
    LogCapture cap;
    an->SetFloat("Speed", 0.5f);
    an->SetBool("Speed", true);  // wrong type
    an->SetFloat("Jump", 1.0f);  // absent
    an->SetFloat("Jump", 1.0f);
    EXPECT_FLOAT_EQ(an->GetFloat("Speed"), 0.5f);
    // Three bad calls, one of the wrong type and two for an absent name, give one warning between
    // them. The limit is therefore not one per parameter name.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, HintBubblePopsInAndOut) {
    GameObject* go = GameObject::Create("bubble");
    auto* an = go->AddComponent<Animator>(AnimatorControllers::HintBubble());
    Frames(1);
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
    an->SetBool("In", true);
    float peak = 0.0f;
    // The scale is sampled after every frame because the overshoot is brief: by the end of the
    // half second it has settled back near 1.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        peak = std::max(peak, go->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.05f);  // overshoot
    EXPECT_TRUE(Is(an, "Shown"));
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 0.05f);
    an->SetBool("In", false);
    Frames(20);
    EXPECT_TRUE(Is(an, "Hidden"));
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
}

TEST_F(AnimatorTest, SwitchSlidesItsHandleAndATriggerPunches) {
    GameObject* row = GameObject::Create("switch");
    Transform* handle = GameObject::Create("Handle", row->transform())->transform();
    auto* sw = row->AddComponent<Animator>(AnimatorControllers::Switch(40.0f));
    Frames(2);
    // The travel of 40 is centred on the row, so off is -20 and on is +20.
    EXPECT_FLOAT_EQ(handle->localPosition().x, -20.0f);
    sw->SetBool("On", true);
    Frames(15);
    EXPECT_FLOAT_EQ(handle->localPosition().x, 20.0f);

    GameObject* icon = GameObject::Create("icon");
    auto* cash = icon->AddComponent<Animator>(AnimatorControllers::PunchOnTrigger("Animate"));
    cash->SetTrigger("Animate");
    Frames(8);
    // The first reading falls inside the punch, at 8/60 s. Twenty frames later the scale must be
    // exactly one again, with no remainder left behind.
    EXPECT_GT(icon->transform()->localScale().x, 1.1f);
    Frames(20);
    EXPECT_EQ(icon->transform()->localScale(), Vector3::one());
}

TEST_F(AnimatorTest, BuildingErrorsAreLoggedAndLeaveTransitionsInert) {
    // The capture must start before the controller is built, because the errors are logged while
    // building and not when it runs.
    LogCapture cap;
    auto c = TwoStates(PT::Float, "P");
    c->AddTransition(0, 0, 1, 0.0f).When("Missing");
    c->AddTransition(0, 0, 7);
    c->AddParameter("P", PT::Bool);
    // One error each for the unknown parameter, the target state 7 that does not exist and the
    // second parameter named P.
    EXPECT_EQ(cap.Count(LogLevel::Error), 3);
    auto* an = GameObject::Create("thing")->AddComponent<Animator>(c);
    Frames(3);
    // The transition whose condition could not be built must not count as unconditional: with its
    // zero duration it would send A to B in the first frame.
    EXPECT_TRUE(Is(an, "A"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownNamesWarn) {
    auto c = TwoStates(PT::Bool, "P");
    GameObject* go = GameObject::Create("thing");
    auto* an = go->AddComponent<Animator>(c);
    // No transition leads from A to B in this controller, so only Play can bring B about.
    an->Play("B");
    Frames(1);
    EXPECT_TRUE(Is(an, "B"));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);
    // Capturing begins after the valid Play, so the count belongs to the unknown name alone.
    LogCapture cap;
    an->Play("Nope");
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, GenericInterfaceControllersFollowTheirParameters) {
    GameObject* panel = GameObject::Create("panel");
    auto* pop = panel->AddComponent<Animator>(AnimatorControllers::PopOnInteger("OnboardingStep", 0));
    // The parameter has not been written yet, and the panel must already be hidden; it is hidden
    // again later when the value returns to 0.
    Frames(2);
    EXPECT_EQ(panel->transform()->localScale(), Vector3::zero());
    pop->SetInteger("OnboardingStep", 1);
    Frames(40);
    EXPECT_TRUE(Is(pop, "Shown"));
    pop->SetInteger("OnboardingStep", 0);
    Frames(20);
    EXPECT_TRUE(Is(pop, "Hidden"));

    GameObject* button = GameObject::Create("button");
    auto* pulse = button->AddComponent<Animator>(AnimatorControllers::PulseWhileBool("Fuse", 0.1f, 0.8f));
    pulse->SetBool("Fuse", true);
    float peak = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        peak = std::max(peak, button->transform()->localScale().x);
    }
    // The amplitude of 0.1 is added to the rest scale, so the largest scale seen should be 1 + 0.1
    // = 1.1. The tolerance covers a peak that falls between two frames.
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    pulse->SetBool("Fuse", false);
    Frames(20);
    EXPECT_EQ(button->transform()->localScale(), Vector3::one());
}
