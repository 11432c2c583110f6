#include "game/scenes/InterfaceBuilder.h"

#include <string>

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MoneyCounterRoll.h"
#include "game/ui/PopUpCardLayout.h"
#include "game/ui/PopUpPanelController.h"
#include "game/ui/widgets/LayoutBuilder.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {

PopUpCardLayout::Fit ReadFit(const ContentReader& file, const std::string& key, PopUpCardLayout::Fit def) {
    PopUpCardLayout::Fit fit;
    fit.cardHeight = file.Float("params." + key + ".cardHeight", def.cardHeight);
    fit.bodyTop = file.Float("params." + key + ".bodyTop", def.bodyTop);
    if (fit.cardHeight <= 0.0f || fit.bodyTop < 0.0f) {
        file.Report("params." + key, "expected cardHeight above 0 and bodyTop of at least 0; using the layout's own");
        return def;
    }
    return fit;
}

PopUpPanelController* BindPopUp(const LayoutFile& file, const BuiltLayout& layout) {
    GameObject* panel = layout.root();
    if (!panel) return nullptr;
    auto* popUp = panel->AddComponent<PopUpPanelController>();
    popUp->setTitleTMP(layout.Require<Text>("Card/Header/Title", "the pop-up's title"));
    popUp->setDescriptionTMP(layout.Require<Text>("Card/Description", "the pop-up's description"));
    popUp->setButtonTMP(layout.Require<Text>("Card/PopUpButton/Label", "the pop-up's button text"));
    Image* icon = layout.Require<Image>("Card/Icon", "the pop-up's icon");
    popUp->setIconImg(icon);
    layout.OnClick("Card/PopUpButton", popUp, [ref = Ref<PopUpPanelController>(popUp)] {
        if (PopUpPanelController* p = ref.get()) p->DeactivatePopUp();
    });
    // The card as laid out is the look with an icon; the look without one comes from the params.
    if (GameObject* card = layout.Require("Card", "the pop-up's card")) {
        RectTransform* body = popUp->descriptionTMP() ? RectOf(popUp->descriptionTMP()) : nullptr;
        const PopUpCardLayout::Fit laidOut{RectOf(card)->sizeDelta().y, body ? -body->offsetMax().y : 0.0f};
        const PopUpCardLayout::Fit with = ReadFit(file.file, "withIcon", laidOut);
        const PopUpCardLayout::Fit without = ReadFit(file.file, "withoutIcon", laidOut);
        card->AddComponent<PopUpCardLayout>()->Bind(icon, layout.Find("Card/IconGlow"), RectOf(card),
                                                    popUp->descriptionTMP(), with, without);
    }
    return popUp;
}

// A screen whose layout could not be used (reported) still has its panel, empty, so that
// everything wired to it keeps working.
GameObject* OrStandIn(GameObject* built, const char* name, Transform* parent, bool active) {
    if (built) return built;
    GameObject* go = CreateUIObject(name, parent);
    RectOf(go)->Stretch();
    go->SetActive(active);
    return go;
}

// Everything Build and BindPopUp below take from the layouts by name; keep the two in step.
constexpr LayoutNeed kHudNeeds[] = {
    {"Joystick", UiPart::Joystick, "the player's joystick"},
    {"MoneyLabel", UiPart::Text, "the money label"},
    {"EarningsLabel", UiPart::Text, "the earnings label"},
    {"PetsUnlockedLabel", UiPart::Text, "the discovered kinds count"},
    {"CountDownText", UiPart::Text, "the start count-down"},
    {"PetControlButton", UiPart::Button, "the pet storage button"},
};
constexpr LayoutParam kHudParams[] = {
    {"petsInfo.title", PropType::String}, {"petsInfo.description", PropType::String}, {"petsInfo.button", PropType::String}};
constexpr LayoutNeed kMenuNeeds[] = {{"PlayButton", UiPart::Button, "its action"}};
constexpr LayoutNeed kGameOverNeeds[] = {{"ReplayButton", UiPart::Button, "its action"}};
constexpr LayoutNeed kFinishedNeeds[] = {{"NextButton", UiPart::Button, "its action"}};
constexpr LayoutNeed kPopUpNeeds[] = {
    {"Card", UiPart::Any, "the pop-up's card"},
    {"Card/Header/Title", UiPart::Text, "the pop-up's title"},
    {"Card/Description", UiPart::Text, "the pop-up's description"},
    {"Card/PopUpButton", UiPart::Button, "its action"},
    {"Card/PopUpButton/Label", UiPart::Text, "the pop-up's button text"},
    {"Card/Icon", UiPart::Image, "the pop-up's icon"},
};
// A card height or body top outside these is reported at build too, and the layout's own used.
constexpr LayoutParam kPopUpParams[] = {
    {"withIcon.cardHeight", PropType::Number, 1.0f, 1.0e4f},    {"withIcon.bodyTop", PropType::Number, 0.0f, 1.0e4f},
    {"withoutIcon.cardHeight", PropType::Number, 1.0f, 1.0e4f}, {"withoutIcon.bodyTop", PropType::Number, 0.0f, 1.0e4f},
};

}  // namespace

LayoutNeeds InterfaceBuilder::Needs(std::string_view screen) {
    if (screen == "hud") return {kHudNeeds, kHudParams};
    if (screen == "menu") return {kMenuNeeds, {}};
    if (screen == "gameover") return {kGameOverNeeds, {}};
    if (screen == "finished") return {kFinishedNeeds, {}};
    if (screen == "popup") return {kPopUpNeeds, kPopUpParams};
    return {};
}

InterfaceHandles InterfaceBuilder::Build() {
    InterfaceHandles h;
    h.canvas = CreateCanvas("Interface", 0);
    Transform* root = h.canvas->transform();
    MenuManager* menu = MenuManager::instance();
    const LayoutStyles styles = LayoutStyles::Load();

    // Sibling order is drawing order: the HUD under the state panels, the pop-up above them all.
    // Game play: the joystick under everything, then the HUD, whose pictures are not raycast
    // targets, so a press on them still starts the stick.
    const LayoutFile hudFile = LayoutReader::Read("hud", styles);
    BuiltLayout hud = LayoutBuilder::Build(hudFile, root);
    h.gamePlayPanel = OrStandIn(hud.root(), "GamePlayPanel", root, true);
    h.joystick = hud.Require<FloatingJoystick>("Joystick", "the player's joystick");
    h.moneyLabel = hud.Require<Text>("MoneyLabel", "the money label");
    // The money label rolls up to each new balance and the pill pops on a gain.
    if (h.moneyLabel) {
        GameObject* pill = hud.Find("MoneyPill");
        h.moneyLabel->gameObject()->AddComponent<MoneyCounterRoll>()->Bind(pill ? pill->transform() : nullptr);
    }
    h.earningsLabel = hud.Require<Text>("EarningsLabel", "the earnings label");
    h.petsUnlockedLabel = hud.Require<Text>("PetsUnlockedLabel", "the discovered kinds count");
    h.countDownText = hud.Require<Text>("CountDownText", "the start count-down");
    // The pets button opens the pet storage screen, which binds itself to it (StorageBuilder).
    h.petControlButton = hud.Require("PetControlButton", "the pet storage button");

    const LayoutFile menuFile = LayoutReader::Read("menu", styles);
    BuiltLayout menuLayout = LayoutBuilder::Build(menuFile, root);
    h.menuPanel = OrStandIn(menuLayout.root(), "MenuPanel", root, true);
    menuLayout.OnClick("PlayButton", menu, [] { MenuManager::instance()->PlayGame(); });

    const LayoutFile overFile = LayoutReader::Read("gameover", styles);
    BuiltLayout over = LayoutBuilder::Build(overFile, root);
    h.gameOverPanel = OrStandIn(over.root(), "GameOverPanel", root, false);
    over.OnClick("ReplayButton", menu, [] { MenuManager::instance()->ReplayLevel(); });

    const LayoutFile finishedFile = LayoutReader::Read("finished", styles);
    BuiltLayout finished = LayoutBuilder::Build(finishedFile, root);
    h.gameFinishedPanel = OrStandIn(finished.root(), "GameFinishedPanel", root, false);
    finished.OnClick("NextButton", menu, [] { MenuManager::instance()->NextLevel(); });

    const LayoutFile popUpFile = LayoutReader::Read("popup", styles);
    BuiltLayout popUp = LayoutBuilder::Build(popUpFile, root);
    h.popUp = BindPopUp(popUpFile, popUp);

    menu->setMenuPanel(h.menuPanel);
    menu->setGamePlayPanel(h.gamePlayPanel);
    menu->setGameOverPanel(h.gameOverPanel);
    menu->setGameFinishedPanel(h.gameFinishedPanel);
    menu->setPetControlButton(h.petControlButton);
    menu->setPopUpPanelController(h.popUp);
    menu->setFloatingJoystick(h.joystick);
    return h;
}

}  // namespace game
