#include "game/onboarding/OnboardingBuilder.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/onboarding/OnboardingHandMotion.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/onboarding/OnboardingPanelAnimation.h"
#include "game/onboarding/OnboardingStepByStepManager.h"
#include "engine/ui/Button.h"
#include "game/onboarding/TapMaskHole.h"
#include "game/ui/widgets/LayoutBuilder.h"

namespace game {

using engine::GameObject;
using engine::ui::RectOf;
using engine::ui::RectTransform;

namespace {

constexpr LayoutNeed kNeeds[] = {
    {"OnboardingBackdrop", UiPart::Any, "the onboarding backdrop"},
    {"OnboardingBackdrop/Top", UiPart::Image, "the backdrop above the tap mask"},
    {"OnboardingBackdrop/Bottom", UiPart::Image, "the backdrop below the tap mask"},
    {"OnboardingBackdrop/Left", UiPart::Image, "the backdrop left of the tap mask"},
    {"OnboardingBackdrop/Right", UiPart::Image, "the backdrop right of the tap mask"},
    {"OnboardingPanel", UiPart::Any, "the guidance panel"},
    {"OnboardingPanel/TapMask", UiPart::Any, "the tap mask"},
    {"OnboardingPanel/GuidanceBox", UiPart::Any, "the guidance text's box"},
    {"GuidanceText", UiPart::Text, "the guidance text"},
    {"HandPointer", UiPart::Any, "the hand pointer"},
    {"HandPointer/Hand", UiPart::Any, "the hand pointer's picture"},
};
constexpr LayoutParam kParams[] = {
    {"pointerOffset.x", PropType::Number, -500.0f, 500.0f},
    {"pointerOffset.y", PropType::Number, -500.0f, 500.0f},
    {"pointerOffset.z", PropType::Number, -500.0f, 500.0f},
    {"maskPadding", PropType::Number, 0.0f, 300.0f},
    {"maskMinSize", PropType::Number, 40.0f, 1000.0f},
    {"mergeText", PropType::String},
};

constexpr LayoutNeed kStepByStepNeeds[] = {
    {"TutorialText", UiPart::Text, "the step-by-step tutorial's text"},
    {"NextStepButton", UiPart::Button, "the step-by-step tutorial's next button"},
};

RectTransform* RectAt(const BuiltLayout& layout, const char* path, const char* user) {
    GameObject* go = layout.Require(path, user);
    return go ? RectOf(go) : nullptr;
}

}  // namespace

LayoutNeeds OnboardingBuilder::Needs() { return {kNeeds, kParams}; }

OnboardingManager* OnboardingBuilder::Build(const LayoutStyles& styles, PlayerNavMeshPathController* pathLine) {
    GameObject* go = GameObject::Create("OnboardingManager");
    OnboardingManager* guide = go->AddComponent<OnboardingManager>();
    guide->setPlayerNavMeshPathController(pathLine);

    const LayoutFile file = LayoutReader::Read("onboarding", styles);
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("OnboardingCanvas", kSortingOrder);
    const BuiltLayout layout = LayoutBuilder::Build(file, canvas->transform());
    guide->setMainCanvasRect(canvas->rectTransform());

    GameObject* panel = layout.Require("OnboardingPanel", "the guidance panel");
    guide->setOnboardingPanel(panel);
    RectTransform* mask = RectAt(layout, "OnboardingPanel/TapMask", "the tap mask");
    guide->setTapMaskRectTr(mask);
    guide->setGuidanceBox(RectAt(layout, "OnboardingPanel/GuidanceBox", "the guidance text's box"));
    guide->setOnboardingGuidanceTMP(layout.Require<engine::ui::Text>("GuidanceText", "the guidance text"));
    if (panel) panel->AddComponent<engine::Animator>()->setController(OnboardingPanelAnimation::Controller());
    std::vector<engine::ui::Graphic*> graphics;
    if (mask) mask->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(graphics, true);

    if (GameObject* backdrop = layout.Require("OnboardingBackdrop", "the onboarding backdrop")) {
        guide->setOnboardingPurchaseBG(backdrop);
        auto* hole = backdrop->AddComponent<TapMaskHole>();
        hole->setMask(mask);
        hole->setPiece(TapMaskHole::Top, RectAt(layout, "OnboardingBackdrop/Top", "the backdrop above the tap mask"));
        hole->setPiece(TapMaskHole::Bottom, RectAt(layout, "OnboardingBackdrop/Bottom", "the backdrop below the tap mask"));
        hole->setPiece(TapMaskHole::Left, RectAt(layout, "OnboardingBackdrop/Left", "the backdrop left of the tap mask"));
        hole->setPiece(TapMaskHole::Right, RectAt(layout, "OnboardingBackdrop/Right", "the backdrop right of the tap mask"));
        guide->setTapMaskHole(hole);
    }
    if (GameObject* hand = layout.Require("HandPointer", "the hand pointer")) {
        guide->setTapToHandTutorialTr(hand->transform());
        auto* motion = hand->AddComponent<OnboardingHandMotion>();
        motion->setHand(RectAt(layout, "HandPointer/Hand", "the hand pointer's picture"));
        hand->GetComponentsInChildren<engine::ui::Graphic>(graphics, true);
    }
    // The mask, its glow and the hand only show where to press; they never take the press.
    for (engine::ui::Graphic* g : graphics) g->setRaycastTarget(false);

    const ContentReader& f = file.file;
    guide->tapToPosOffset = engine::Vector3(f.Float("params.pointerOffset.x", 0.0f), f.Float("params.pointerOffset.y", 0.0f),
                                            f.Float("params.pointerOffset.z", 0.0f));
    guide->setMaskSizing(f.Float("params.maskPadding", 36.0f), f.Float("params.maskMinSize", 180.0f));
    guide->setMergeText(f.String("params.mergeText", "Drag to MERGE!"));
    // Hidden until guidance begins.
    canvas->gameObject()->SetActive(false);
    return guide;
}

LayoutNeeds OnboardingBuilder::StepByStepNeeds() { return {kStepByStepNeeds, {}}; }

OnboardingStepByStepManager* OnboardingBuilder::BuildStepByStep(const LayoutStyles& styles) {
    const LayoutFile file = LayoutReader::Read("stepbystep", styles);
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("StepByStepCanvas", kStepByStepSortingOrder);
    const BuiltLayout layout = LayoutBuilder::Build(file, canvas->transform());
    // On an object of its own: its routine keeps running while the canvas is hidden.
    auto* manager = GameObject::Create("OnboardingStepByStepManager")->AddComponent<OnboardingStepByStepManager>();
    manager->setMainTutorialTMP(layout.Require<engine::ui::Text>("TutorialText", "the step-by-step tutorial's text"));
    manager->setNextStepButton(layout.Require<engine::ui::Button>("NextStepButton", "the step-by-step tutorial's next button"));
    manager->setMainCanvas(canvas->gameObject());
    return manager;
}

}  // namespace game
