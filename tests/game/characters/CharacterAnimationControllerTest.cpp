/*
 * Checks how gameplay values reach an Animator through a list of configured parameters. A test
 * builds a character with such a list, sends values through the driver, then reads the animator
 * back and inspects the captured log. The list decides which type a parameter expects; a value of
 * another type must produce one warning and leave the animator alone, while an unlisted parameter
 * is dropped without a word. The enum's numbers, names and hashes are checked separately without a
 * character.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"
#include "game/characters/CharacterAnimationController.h"

using namespace engine;
using game::AnimationParameter;
using game::AnimationStateConfig;
using game::AnimatorParameterType;
using game::AnimValue;
using game::CharacterAnimationController;

namespace {

using PT = AnimatorControllerParameterType;

AnimatorControllerPtr TestController() {
    auto c = std::make_shared<AnimatorController>("Test");
    // Speed starts at 0.25, a value that neither a cleared parameter nor a converted bool or int
    // would give, so a test can tell that it was left untouched.
    c->AddParameter("Speed", PT::Float, 0.25f);
    c->AddParameter("Moving", PT::Bool);
    c->AddParameter("MovementType", PT::Int, 0.0f);
    c->AddParameter("Attack", PT::Trigger);
    c->AddState(0, "Idle", nullptr);
    return c;
}

// The world is reset before and after each test, so characters from one test cannot be seen by the
// next. The pointers belong to objects in that world and are valid until the reset.
class CharacterAnimationTest : public ::testing::Test {
protected:
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    CharacterAnimationController* driver = nullptr;

    void SetUp() override { FrameLoop::ResetWorld(); }
    void TearDown() override { FrameLoop::ResetWorld(); }

    void Build(std::vector<AnimationStateConfig> configs, bool withAnimator = true) {
        go = GameObject::Create("Character");
        // The object is off while its parts are added and the list is filled, so activation finds
        // the animator and the configs already there. Without an animator the `animator` pointer
        // stays null and must not be used by the test.
        go->SetActive(false);
        if (withAnimator) animator = go->AddComponent<Animator>(TestController());
        driver = go->AddComponent<CharacterAnimationController>();
        driver->animationConfigs = std::move(configs);
        go->SetActive(true);
    }
    // One entry for each of the four parameter types, which lets one character cover the whole
    // type check.
    static std::vector<AnimationStateConfig> PlayerConfigs() {
        return {{AnimationParameter::Moving, AnimatorParameterType::Bool},
                {AnimationParameter::Speed, AnimatorParameterType::Float},
                {AnimationParameter::MovementType, AnimatorParameterType::Int},
                {AnimationParameter::Attack, AnimatorParameterType::Trigger}};
    }
};

TEST(AnimationParameterTest, NamesAndValuesMatchTheAnimatorNames) {
    struct Case {
        AnimationParameter p;
        int32_t value;
        const char* name;
    } cases[] = {{AnimationParameter::Idle, 0, "Idle"},         {AnimationParameter::Boared, 2, "Boared"},
                 {AnimationParameter::Crouch, 15, "Crouch"},     {AnimationParameter::Attack, 17, "Attack"},
                 {AnimationParameter::Sprint, 29, "Sprint"},     {AnimationParameter::DoingHandWorkk, 30, "DoingHandWorkk"},
                 {AnimationParameter::Speed, 32, "Speed"},       {AnimationParameter::Repairing, 39, "Repairing"},
                 {AnimationParameter::Equipment, 41, "Equipment"}, {AnimationParameter::Moving, 42, "Moving"}};
    // Pins the number as well as the text: renumbering an entry or changing its spelling fails
    // here, even if the code still compiles.
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.p), c.value) << c.name;
        EXPECT_EQ(game::ToString(c.p), c.name);
    }
    // Every value names something distinct; a stray value reads as its number.
    for (int32_t i = 0; i < game::kAnimationParameterCount; ++i)
        for (int32_t j = i + 1; j < game::kAnimationParameterCount; ++j)
            EXPECT_NE(game::ToString(static_cast<AnimationParameter>(i)), game::ToString(static_cast<AnimationParameter>(j)));
    // 42 is the highest value checked by name above, and 43 has none, so the text falls back to
    // the digits instead of failing.
    EXPECT_EQ(game::ToString(static_cast<AnimationParameter>(43)), "43");
    EXPECT_EQ(static_cast<int32_t>(AnimatorParameterType::Trigger), 3);
}

TEST(AnimationParameterTest, HashIsTheAnimatorsIdOfTheNameAndIsCached) {
    AnimationStateConfig config(AnimationParameter::Moving, AnimatorParameterType::Bool);
    EXPECT_EQ(config.GetAnimationString(), "Moving");
    const int32_t h = config.GetAnimationHash();
    EXPECT_EQ(h, Animator::StringToHash("Moving"));
    // The hash is computed on the first call and not refreshed, so a config's parameter has to be
    // final before its hash is asked for. Here it still stands for Moving although the parameter
    // is now Speed.
    config.animationParameter = AnimationParameter::Speed;  // the cache keeps the first id
    EXPECT_EQ(config.GetAnimationHash(), h);
}

TEST_F(CharacterAnimationTest, SetsEachTypeWhenTheValueMatches) {
    Build(PlayerConfigs());
    LogCapture cap;
    driver->SetAnimationState(AnimationParameter::Moving, true);
    driver->SetAnimationState(AnimationParameter::Speed, 0.75f);
    // The explicit int32_t picks the integer kind of value. A trigger carries no value, which is
    // why Attack below is sent with nullopt.
    driver->SetAnimationState(AnimationParameter::MovementType, int32_t{3});
    driver->SetAnimationState(AnimationParameter::Attack, std::nullopt);
    EXPECT_TRUE(animator->GetBool("Moving"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.75f);
    EXPECT_EQ(animator->GetInteger("MovementType"), 3);
    EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Attack")));
    // Matching values must be silent; a warning here would mean that a correct call was treated as
    // a mismatch.
    EXPECT_EQ(cap.entries().size(), 0u);
}

// Nothing is converted between types: the int 1 is refused for a Float, 2.0f for an Int and false
// for an Int, although C++ itself would convert them. A missing value does not count as zero or
// false either.
TEST_F(CharacterAnimationTest, WrongTypesAreRejectedExactlyWithTheirWarning) {
    Build(PlayerConfigs());
    struct Case {
        AnimationParameter p;
        AnimValue value;
        const char* warning;
    } cases[] = {
        {AnimationParameter::Speed, true, "Invalid value type for Float parameter."},
        {AnimationParameter::Speed, int32_t{1}, "Invalid value type for Float parameter."},
        {AnimationParameter::Speed, std::nullopt, "Invalid value type for Float parameter."},
        {AnimationParameter::Moving, std::nullopt, "Invalid value type for Bool parameter."},
        {AnimationParameter::Moving, 1.0f, "Invalid value type for Bool parameter."},
        {AnimationParameter::MovementType, 2.0f, "Invalid value type for Int parameter."},
        {AnimationParameter::MovementType, false, "Invalid value type for Int parameter."},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one belongs to this call and earlier
        // warnings do not add to it.
        LogCapture cap;
        driver->SetAnimationState(c.p, c.value);
        ASSERT_EQ(cap.entries().size(), 1u) << c.warning;
        EXPECT_TRUE(cap.Contains(c.warning, LogLevel::Warning));
    }
    // Nothing was changed by the rejected values.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);
    EXPECT_FALSE(animator->GetBool("Moving"));
    EXPECT_EQ(animator->GetInteger("MovementType"), 0);
}

TEST_F(CharacterAnimationTest, FirstEntryWinsAndUnlistedParametersAreIgnoredSilently) {
    // Speed listed as Bool first: the Float entry behind it is never reached.
    Build({{AnimationParameter::Speed, AnimatorParameterType::Bool},
           {AnimationParameter::Speed, AnimatorParameterType::Float}});
    // The returned pointer refers into the driver's own list, so changing the size of the list can
    // leave it dangling.
    EXPECT_EQ(driver->GetAnimationConfig(AnimationParameter::Speed), &driver->animationConfigs[0]);
    LogCapture cap;
    driver->SetAnimationState(AnimationParameter::Speed, 0.5f);
    // The warning names Bool although 0.5 would suit the second entry, which shows that the search
    // stops at the first match and does not go on to look for a fitting type.
    EXPECT_TRUE(cap.Contains("Invalid value type for Bool parameter.", LogLevel::Warning));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);

    // Drops the warning from above, so that the zero count below speaks for Attack alone.
    cap.Clear();
    driver->SetAnimationState(AnimationParameter::Attack, std::nullopt);
    EXPECT_EQ(driver->GetAnimationConfig(AnimationParameter::Attack), nullptr);
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Attack")));
    EXPECT_EQ(cap.entries().size(), 0u);
}

TEST_F(CharacterAnimationTest, WithoutAnimatorTheTypeCheckStillWarnsAndNothingElseHappens) {
    Build(PlayerConfigs(), /*withAnimator=*/false);
    LogCapture cap;
    driver->SetAnimationState(AnimationParameter::Moving, true);
    driver->SetAnimationState(AnimationParameter::Attack, std::nullopt);
    driver->SetLayerWight(0, 0.5f);
    // Well-typed values and a layer weight are accepted quietly with no animator to receive them.
    EXPECT_EQ(cap.entries().size(), 0u);
    // The type is checked even with no animator present, so a wrong call is reported on a
    // character that has no animation too.
    driver->SetAnimationState(AnimationParameter::Speed, false);
    EXPECT_TRUE(cap.Contains("Invalid value type for Float parameter.", LogLevel::Warning));
}

TEST_F(CharacterAnimationTest, LayerWeightGoesToTheAnimator) {
    Build(PlayerConfigs());
    driver->SetLayerWight(0, 0.4f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 0.4f);
}

}  // namespace
