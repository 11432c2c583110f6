// The pet reveal: its layout (content/ui/reveal.json) on two canvases of its own — the backdrop
// under the reveal's 3D stage, the labels and the continue button over it — bound to
// PetUnlockedSceneController, and the stage (PetRevealStage, with the hatching egg and the pet's
// podium) far from the world. The pets feature hands the reveal to the roster. `reveal` in the dump: {open, tier, index, name}.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/pets/PetModel.h"
#include "game/pets/PetRevealStage.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

using namespace engine;
using engine::ui::Canvas;

Ref<PetUnlockedSceneController> g_reveal;

// Everything Build takes from the layout's root by name; keep the two in step.
constexpr LayoutNeed kRevealNeeds[] = {
    {"Transition", UiPart::Any, "the reveal's hatching label"},
    {"Info", UiPart::Any, "the reveal's pet information"},
    {"Info/PetNameLabel", UiPart::Text, "the reveal's name label"},
    {"Info/PetTierLabel", UiPart::Text, "the reveal's tier label"},
    {"Info/NewPetIndicator", UiPart::Any, "the reveal's new-pet badge"},
    {"Info/RevealContinueButton", UiPart::Button, "the reveal's continue button"},
    {"Info/Burst", UiPart::Image, "the reveal's burst"},
};

void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    const ContentNode layout = open.Open("ui/reveal");
    LayoutReader::Check(layout, out.Get<LayoutStyles>(), {kRevealNeeds, {}});
    out.Set(RevealStageDef::Read(layout["params"]["stage"]));
}

void Build(SceneContext& ctx) {
    g_reveal.reset();
    const LayoutFile file = LayoutReader::Read("reveal", ctx.content->Get<LayoutStyles>());
    Canvas* under = ui::CreateCanvas("RevealBackdropCanvas", Canvas::kOverCamerasSortingOrder - 1);
    Canvas* over = ui::CreateCanvas("RevealCanvas", Canvas::kOverCamerasSortingOrder);
    const BuiltLayout backdrop = LayoutBuilder::BuildPart(file, "backdrop", under->transform());
    const BuiltLayout layout = LayoutBuilder::Build(file, over->transform());
    GameObject* root = layout.root();
    if (!root) return;
    root->SetActive(false);

    auto* reveal = root->AddComponent<PetUnlockedSceneController>();
    // The hatching egg and the pet's podium stand on the 3D stage; the egg's end event shows the pet.
    PetRevealStage* stage = PetRevealStage::Build(ctx.content->Get<RevealStageDef>(), reveal);
    reveal->setWorldStage(stage->gameObject());
    reveal->setEggTransitionHolder(stage->eggStage());
    reveal->setPetUnlockedHolder(stage->petStage());
    reveal->setPetSpawnPointTr(stage->spawnPoint());
    reveal->setPetInfoHolder(layout.Require("Info", "the reveal's pet information"));
    reveal->setPetNameTMP(layout.Require<ui::Text>("Info/PetNameLabel", "the reveal's name label"));
    reveal->setPetTierTMP(layout.Require<ui::Text>("Info/PetTierLabel", "the reveal's tier label"));
    if (GameObject* mark = layout.Find("Info/PetTierMark")) reveal->setPetTierMarkTMP(mark->GetComponent<ui::Text>());
    reveal->setNewPetIndicatorHolder(layout.Require("Info/NewPetIndicator", "the reveal's new-pet badge"));
    stage->setTransitionInterface(layout.Require("Transition", "the reveal's hatching label"));
    if (auto* button = layout.Require<ui::Button>("Info/RevealContinueButton", "the reveal's continue button"))
        button->onClick.Add(reveal, [ref = Ref<PetUnlockedSceneController>(reveal)] {
            if (PetUnlockedSceneController* r = ref.get()) r->OnContinueButtonCallback();
        });

    GameObject* rays = backdrop.Require("Rays", "the reveal's rays");
    stage->setBackdrop(backdrop.root(), backdrop.Require<ui::Image>("Glow", "the reveal's glow"), rays ? rays->transform() : nullptr);
    stage->setBurst(layout.Require<ui::Image>("Info/Burst", "the reveal's burst"));
    if (GameObject* badge = layout.Find("Info/NewPetIndicator")) stage->setNewIndicator(badge->transform());
    g_reveal.reset(reveal);
}

void Dump(nlohmann::json& out) {
    const PetUnlockedSceneController* reveal = g_reveal.get();
    const PetModel* kind = reveal ? reveal->shownKind().get() : nullptr;
    out["reveal"] = {{"open", reveal && reveal->isActive()},
                     {"tier", kind ? std::string(EnumNames<PetTier>::Name(kind->petTier)) : std::string()},
                     {"index", kind ? kind->petIndex : -1},
                     {"name", kind ? kind->petName : std::string()}};
}

}  // namespace

const Feature& RevealFeature() {
    static const Feature f{.name = "reveal", .loadMore = &LoadLayout, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
