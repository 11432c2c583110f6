// The on-screen guide: starting rules, the two modes and their timing, the tap mask in screen and
// world space, the hole that lets a finger reach only the focused control, and the reports that
// come while a step is being placed or between two steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/OnboardingSteps.h"
#include "game/onboarding/OnboardingBuilder.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "tests/game/core/CoreTestSupport.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Vector2;
using engine::Vector3;
using engine::ui::EventSystem;
using engine::ui::RectOf;

constexpr float kFrame = 1.0f / 60.0f;

class OnboardingTest : public WorldTest {
protected:
    OnboardingManager* guide = nullptr;
    engine::Camera* cam = nullptr;
    GameObject* petsButton = nullptr;
    GameObject* otherButton = nullptr;
    std::optional<LayoutFile> hudFile;

    void SetUp() override {
        WorldTest::SetUp();
        OnboardingManager::ResetSingletonForTests();
        engine::Screen::SetSize(1080, 1920);
        engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        GameObject* camObj = GameObject::Create("Main Camera");
        cam = camObj->AddComponent<engine::Camera>();
        camObj->transform()->setPosition({0, 10, -10});
        camObj->transform()->LookAt(Vector3{0, 0, 0});

        const LayoutStyles styles = LayoutStyles::Load();
        hudFile.emplace(LayoutReader::Read(ContentReader("ui/test", nlohmann::json::parse(R"({"root":
            {"name": "Hud", "kind": "Panel", "stretch": [0, 0, 0, 0], "children": [
              {"name": "PetsButton", "kind": "Button", "anchor": [0.0, 0.0], "size": [240, 250], "offset": [44, 80], "label": "Pets"},
              {"name": "OtherButton", "kind": "Button", "anchor": [0.8, 0.6], "size": [200, 200], "label": "Other"}]}})")),
                                           styles));
        const BuiltLayout hud = LayoutBuilder::Build(*hudFile, engine::ui::CreateCanvas("Interface", 0)->transform());
        petsButton = hud.Find("PetsButton");
        otherButton = hud.Find("OtherButton");
        guide = OnboardingBuilder::Build(styles, nullptr);
    }
    void TearDown() override {
        WorldTest::TearDown();
        OnboardingManager::ResetSingletonForTests();
    }

    // Runs frames until the guide waits for the player (at most two seconds).
    void UntilWaiting() {
        for (int i = 0; i < 120 && !guide->isWaitingForStep(); ++i) Frames(1);
        ASSERT_TRUE(guide->isWaitingForStep());
    }
    // Seconds of frames until the guidance ends (at most five).
    float SecondsUntilInactive() {
        float t = 0.0f;
        while (guide->IsOnboardingActive() && t < 5.0f) {
            Frames(1);
            t += kFrame;
        }
        return t;
    }
    static OnboardingFocusPoint ScreenStep(GameObject* control, const char* message) {
        OnboardingFocusPoint p;
        p.isOnUIElement = true;
        if (control) p.focusTr.reset(control->transform());
        p.message = message;
        return p;
    }
};

TEST_F(OnboardingTest, StartsAreDroppedWhileGuidingExceptAnOverrideOfASingleFocus) {
    // A missing control is logged and starts nothing.
    {
        LogCapture log;
        guide->ToggleOnboarding(static_cast<engine::Transform*>(nullptr), "NOTHING");
        EXPECT_TRUE(log.Contains("==== Onboarding UI ITEM WAS NULL: NOTHING", engine::LogLevel::Info));
        EXPECT_FALSE(guide->IsOnboardingActive());
    }
    // Two starts in one frame: the first wins.
    guide->ToggleOnboarding(petsButton->transform(), "FIRST");
    guide->ToggleOnboarding(Vector3{1, 0, 1}, "SECOND");
    guide->ToggleOnboarding(otherButton->transform(), "THIRD");
    UntilWaiting();
    EXPECT_EQ(guide->focusName(), "PetsButton");
    EXPECT_EQ(guide->guidanceText()->text(), "FIRST");

    // An override replaces it at once and starts again from showing the canvas.
    guide->ToggleOnboarding(otherButton->transform(), "OVERRIDE", true);
    EXPECT_EQ(guide->phase(), OnboardingManager::Phase::Placing);
    EXPECT_FALSE(guide->isWaitingForStep());
    UntilWaiting();
    EXPECT_EQ(guide->focusName(), "OtherButton");
    EXPECT_EQ(guide->guidanceText()->text(), "OVERRIDE");
    guide->DidPerformStep();
    SecondsUntilInactive();

    // A sequence has no handle to stop: an override is dropped instead of running beside it.
    guide->SetTutorialSteps({ScreenStep(petsButton, "SEQ")});
    UntilWaiting();
    guide->ToggleOnboarding(otherButton->transform(), "OVERRIDE", true);
    Frames(30);
    EXPECT_EQ(guide->mode(), OnboardingManager::Mode::Sequence);
    EXPECT_EQ(guide->focusName(), "PetsButton");
}

TEST_F(OnboardingTest, ASequenceSkipsStepsAlreadyDoneAndLogsEveryStepItShows) {
    GameObject* alreadyOn = GameObject::Create("AlreadyOn");
    OnboardingFocusPoint skipped = ScreenStep(otherButton, "SKIPPED");
    skipped.targetToActivate.reset(alreadyOn);
    // The last step has no control: its line names none, and the sequence still ends.
    OnboardingFocusPoint noControl = ScreenStep(nullptr, "NO CONTROL");
    noControl.focusPoint = Vector3{200, 300, 0};

    LogCapture log;
    guide->SetTutorialSteps({ScreenStep(petsButton, "ONE"), skipped, noControl});
    UntilWaiting();
    EXPECT_TRUE(log.Contains("[TUTORIAL] Handling Tutorial Steps: 3"));
    EXPECT_EQ(guide->stepIndex(), 0);
    guide->DidPerformStep();
    Frames(90);
    UntilWaiting();
    EXPECT_EQ(guide->stepIndex(), 2);
    EXPECT_EQ(guide->focusName(), "");
    EXPECT_TRUE(log.Contains("[TUTORIAL] Tutorial Step:  ; NO CONTROL"));
    EXPECT_FALSE(log.Contains("SKIPPED"));
    guide->DidPerformStep();
    SecondsUntilInactive();
    EXPECT_FALSE(guide->IsOnboardingActive());
    EXPECT_FALSE(guide->panel()->activeSelf());
}

TEST_F(OnboardingTest, GuidanceEndsOneFrameAndItsClosingTimeAfterTheLastReport) {
    struct Case {
        bool sequence;
        float closing;
    };
    for (const Case c : {Case{false, 0.3f}, Case{true, 1.0f}}) {
        SCOPED_TRACE(c.sequence ? "sequence" : "single");
        if (c.sequence) guide->SetTutorialSteps({ScreenStep(petsButton, "LAST")});
        else guide->ToggleOnboarding(petsButton->transform(), "ONLY");
        UntilWaiting();
        Frames(10);  // still waiting: nothing ends it but a report
        EXPECT_TRUE(guide->isWaitingForStep());
        guide->DidPerformStep();
        EXPECT_TRUE(guide->IsOnboardingActive());
        const float t = SecondsUntilInactive();
        EXPECT_GE(t, c.closing);
        EXPECT_LE(t, c.closing + 2.5f * kFrame);
        EXPECT_FALSE(guide->handPointer()->gameObject()->activeSelf());
    }
}

TEST_F(OnboardingTest, AWorldFocusPutsTheMaskOnTheSpotMeasuredFromTheCanvasCentre) {
    // The view's centre and its lower-left corner, on a 1080x1920 canvas.
    const Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 8.0f});
    const Vector3 corner = cam->ViewportToWorldPoint({0.0f, 0.0f, 8.0f});
    struct Case {
        Vector3 spot;
        Vector2 mask;
    };
    for (const Case c : {Case{centre, {0, 0}}, Case{corner, {-540, -960}}}) {
        OnboardingFocusPoint p;
        p.focusPoint = c.spot;
        guide->FocusTapMask(p);
        EXPECT_NEAR(guide->tapMask()->anchoredPosition().x, c.mask.x, 0.5f);
        EXPECT_NEAR(guide->tapMask()->anchoredPosition().y, c.mask.y, 0.5f);
    }
    // The pointer goes to the projected spot plus the offset (added in the world); the mask to the
    // spot itself.
    guide->tapToPosOffset = Vector3{0, 1.5f, 0};
    guide->ToggleOnboarding(centre, "WALK HERE");
    UntilWaiting();
    const Vector3 hand = cam->WorldToScreenPoint(centre + guide->tapToPosOffset);
    EXPECT_NEAR(guide->handPointer()->position().x, hand.x, 0.5f);
    EXPECT_NEAR(guide->handPointer()->position().y, hand.y, 0.5f);
    EXPECT_NEAR(guide->tapMask()->anchoredPosition().x, 0.0f, 0.5f);
    EXPECT_NEAR(guide->tapMask()->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(OnboardingTest, AFingerReachesOnlyTheFocusedControlWhileAScreenStepWaits) {
    std::string why;
    guide->ToggleOnboarding(petsButton->transform(), "OPEN PET STORAGE");
    UntilWaiting();
    // The mask sits on the control's centre, which the dump reports in screen pixels.
    const engine::Rect r = RectOf(petsButton)->screenRect();
    Vector2 at;
    ASSERT_TRUE(guide->focusScreenPosition(at));
    EXPECT_NEAR(at.x, r.center().x, 0.5f);
    EXPECT_NEAR(at.y, r.center().y, 0.5f);
    EXPECT_TRUE(RectOf(guide->tapMask()->gameObject())->ContainsScreenPoint(r.center()));

    EXPECT_NE(EventSystem::FindClickable(guide->focusName(), &why), nullptr) << why;
    EXPECT_EQ(EventSystem::FindClickable("OtherButton", &why), nullptr);
    EXPECT_NE(why.find("OnboardingBackdrop"), std::string::npos) << why;

    // Once guidance ends the backdrop is gone with the panel.
    guide->DidPerformStep();
    SecondsUntilInactive();
    EXPECT_NE(EventSystem::FindClickable("OtherButton", &why), nullptr) << why;

    // A world step blocks nothing: the player walks there (the stick's press point stays free).
    guide->ToggleOnboarding(Vector3{2, 0, 3}, "WALK HERE");
    UntilWaiting();
    EXPECT_FALSE(guide->backdrop()->activeSelf());
    EXPECT_EQ(EventSystem::RaycastTopmost({540, 380}), nullptr);
    EXPECT_NE(EventSystem::FindClickable("OtherButton", &why), nullptr) << why;
}

TEST_F(OnboardingTest, AReportDuringPlacementOrBetweenStepsIsNotLost) {
    // Single focus: the player acted during the control's settling wait.
    guide->ToggleOnboarding(petsButton->transform(), "OPEN");
    Frames(3);
    ASSERT_EQ(guide->phase(), OnboardingManager::Phase::Placing);
    OnboardingSteps::ReportStep();  // through the slot, as the screens report
    const float t = SecondsUntilInactive();
    EXPECT_LT(t, 0.3f + 0.3f + 3 * kFrame);

    // Sequence: one report in the gap carries to the next step, and only to that one.
    guide->SetTutorialSteps({ScreenStep(petsButton, "A"), ScreenStep(otherButton, "B"), ScreenStep(petsButton, "C")});
    UntilWaiting();
    guide->DidPerformStep();
    Frames(20);
    ASSERT_EQ(guide->phase(), OnboardingManager::Phase::Closing);
    guide->DidPerformStep();
    guide->DidPerformStep();
    for (int i = 0; i < 240 && guide->stepIndex() < 2; ++i) Frames(1);
    EXPECT_EQ(guide->stepIndex(), 2);
    UntilWaiting();
    Frames(30);
    EXPECT_TRUE(guide->isWaitingForStep());
    EXPECT_EQ(guide->guidanceText()->text(), "C");
}

TEST_F(OnboardingTest, EndingASequenceStopsItAtOnceAndLeavesTheSlotForTheNextGuide) {
    guide->SetTutorialSteps({ScreenStep(petsButton, "A"), ScreenStep(otherButton, "B")});
    UntilWaiting();
    OnboardingSteps::EndSequence();
    EXPECT_FALSE(guide->IsOnboardingActive());
    EXPECT_FALSE(guide->panel()->activeSelf());
    Frames(120);
    EXPECT_FALSE(guide->IsOnboardingActive());
    // The guide's object gone, the slot is empty (no call reaches a destroyed guide).
    engine::Object::DestroyImmediate(guide->gameObject());
    EXPECT_EQ(OnboardingSteps::current(), nullptr);
}

}  // namespace
}  // namespace game::testing
