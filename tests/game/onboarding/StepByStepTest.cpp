// The step-by-step tutorial: the content tutorial run end to end (typed texts, slowed time, the gold
// trigger, presses of the next button), and how it stops: mid-way, at a start index without a step,
// at a next index past the list, and with its manager gone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentProblems.h"
#include "game/core/GameManager.h"
#include "game/core/TextResources.h"
#include "game/effects/TextWritingEffect.h"
#include "game/onboarding/OnboardingBuilder.h"
#include "game/onboarding/OnboardingScriptableObject.h"
#include "game/onboarding/OnboardingStepByStepManager.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"
#include "tests/game/progress/ProgressTestBase.h"

namespace game::testing {
namespace {

using engine::GameObject;

class StepByStepTest : public ProgressTestBase {
protected:
    OnboardingStepByStepManager* tutorial = nullptr;

    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::Time::setTimeScale(1.0f);
        engine::Screen::SetSize(1080, 1920);
        StartProgress();
        GameObject::Create("Money")->AddComponent<MoneyManager>();
        GameObject::Create("Menu")->AddComponent<MenuManager>();
        GameObject::Create("Game")->AddComponent<GameManager>();
        GameObject::Create("Writer")->AddComponent<TextWritingEffect>();
        tutorial = OnboardingBuilder::BuildStepByStep(LayoutStyles::Load());
        Step();
    }
    void TearDown() override {
        ProgressTestBase::TearDown();
        engine::Time::setTimeScale(1.0f);
    }
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        MoneyManager::ResetSingletonForTests();
        MenuManager::ResetSingletonForTests();
        GameManager::ResetSingletonForTests();
        TextWritingEffect::ResetSingletonForTests();
        OnboardingStepByStepManager::ResetSingletonForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Frames until `done` holds (at most `limit`); false when it never did.
    template <class F>
    bool Until(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void PressNext() {
        std::string why;
        ASSERT_TRUE(engine::ui::EventSystem::Tap("NextStepButton", why)) << why;
    }
    static std::shared_ptr<const OnboardingScriptableObject> Steps(std::vector<std::pair<int32_t, int32_t>> idAndNext) {
        auto so = std::make_shared<OnboardingScriptableObject>();
        for (auto [id, next] : idAndNext) {
            OnboardingStep s;
            s.stepID = id;
            s.stepDescription = "Step " + std::to_string(id);
            s.nextStepID = next;
            so->onboardingSteps.push_back(s);
        }
        return so;
    }
    bool CanvasShown() const { return tutorial->mainCanvas()->activeSelf(); }
};

TEST_F(StepByStepTest, TheContentTutorialTypesItsStepsSlowsTimeAndWaitsForGold) {
    ContentProblems problems;
    const ContentFile file = ContentFile::Load(SHARDPAWS_CONTENT_DIR, "stepbystep", problems);
    auto so = std::make_shared<const OnboardingScriptableObject>(OnboardingScriptableObject::Read(file.root()));
    file.ReportUnknownKeys();
    ASSERT_TRUE(problems.empty()) << problems.lines().front();
    ASSERT_EQ(so->onboardingSteps.size(), 3u);
    const OnboardingStep first = so->GetStep(0), second = so->GetStep(1), third = so->GetStep(2);

    tutorial->SetOnboardingState(true, so);
    EXPECT_TRUE(CanvasShown());
    EXPECT_EQ(tutorial->stepID(), first.stepID);
    // Typed a character at a time, then whole.
    Frames(3);
    EXPECT_TRUE(TextWritingEffect::instance()->isWriting());
    EXPECT_LT(tutorial->tutorialText()->text().size(), first.stepDescription.size());
    ASSERT_TRUE(Until([&] { return tutorial->tutorialText()->text() == first.stepDescription; }));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(tutorial->isWaitingForConfirmation());

    // The second step slows the game and types faster.
    PressNext();
    ASSERT_TRUE(Until([&] { return tutorial->stepID() == second.stepID; }, 5));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), OnboardingStepByStepManager::kSlowTimeScale);
    ASSERT_TRUE(Until([&] { return tutorial->tutorialText()->text() == second.stepDescription; }, 400));

    // The third waits for 500 gold (the game running), still slowed; then shows within a second.
    PressNext();
    Frames(900);  // about four seconds of game time at a quarter speed
    EXPECT_TRUE(tutorial->isTriggerPending());
    EXPECT_NE(tutorial->stepID(), third.stepID);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), OnboardingStepByStepManager::kSlowTimeScale);
    // A press while no step waits changes nothing.
    tutorial->OnNextButtonClicked();
    MoneyManager::instance()->AddMoney(static_cast<float>(third.specialTriggerValue));
    const float reached = engine::Time::time();
    ASSERT_TRUE(Until([&] { return tutorial->stepID() == third.stepID; }));
    EXPECT_LE(engine::Time::time() - reached, 1.0f + 0.02f);

    // Its next index is negative: the press ends the tutorial and the speed comes back.
    PressNext();
    ASSERT_TRUE(Until([&] { return !CanvasShown(); }, 5));
    EXPECT_FALSE(tutorial->isActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StepByStepTest, EveryWayOfStoppingHidesTheCanvasAndRestoresTheSpeed) {
    struct Case {
        const char* name;
        int32_t storedStart;
        std::vector<std::pair<int32_t, int32_t>> steps;
        int presses;  // presses before the tutorial has ended
    };
    const Case cases[] = {
        {"a start index without a step", 7, {{1, -1}}, 0},
        {"a next index past the list", 0, {{1, 1}, {2, 9}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetInt(TextResources::KEY_ONBOARDING_STEP, c.storedStart);
        tutorial->SetOnboardingState(true, Steps(c.steps));
        for (int i = 0; i < c.presses; ++i) {
            ASSERT_TRUE(tutorial->isWaitingForConfirmation());
            PressNext();
            Frames(3);
        }
        EXPECT_FALSE(tutorial->isActive());
        EXPECT_FALSE(CanvasShown());
        EXPECT_EQ(tutorial->stepID(), -1);
    }
    engine::PlayerPrefs::SetInt(TextResources::KEY_ONBOARDING_STEP, 0);

    // Stopped mid-way on a slowed step: the speed comes back and the manager is gone for good; the
    // next read finds none instead of making one without a canvas.
    auto slow = std::make_shared<OnboardingScriptableObject>(*Steps({{1, -1}}));
    slow->onboardingSteps[0].slowDownTime = true;
    tutorial->SetOnboardingState(true, slow);
    Frames(2);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), OnboardingStepByStepManager::kSlowTimeScale);
    tutorial->SetOnboardingState(false, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(CanvasShown());
    Frames(2);
    EXPECT_EQ(OnboardingStepByStepManager::instance(), nullptr);
    EXPECT_EQ(engine::SceneManager::Find("Temp Instance of OnboardingStepByStepManager"), nullptr);
}

TEST_F(StepByStepTest, BadStepDataIsNamedKeyByKey) {
    ContentProblems problems;
    const ContentFile file = ContentFile::Parse("stepbystep", R"({"steps": [
        {"stepID": -1, "stepDescription": "ok", "nextStepID": 0},
        {"stepID": 2, "stepDescription": 5, "nextStepID": 0, "slowDownTime": "yes"},
        {"stepID": 3, "nextStepID": 0, "onboardingStepActivationTriggerType": "Diamonds", "stepDescripton": "typo"}
    ]})", problems);
    const OnboardingScriptableObject so = OnboardingScriptableObject::Read(file.root());
    file.ReportUnknownKeys();
    std::string all;
    for (const std::string& line : problems.lines()) all += line + "\n";
    for (const char* key : {"steps[0].stepID", "steps[1].stepDescription", "steps[1].slowDownTime", "steps[2].stepDescription",
                            "steps[2].onboardingStepActivationTriggerType", "steps[2].stepDescripton"})
        EXPECT_NE(all.find(key), std::string::npos) << key << " in\n" << all;
    // Every step keeps its place in the list, so the next indices still point where they meant.
    EXPECT_EQ(so.onboardingSteps.size(), 3u);
    EXPECT_EQ(so.GetStep(3).stepID, -1);
    EXPECT_EQ(so.GetStep(-1).nextStepID, 0);
}

}  // namespace
}  // namespace game::testing
