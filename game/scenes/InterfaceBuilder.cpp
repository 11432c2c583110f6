#include "game/scenes/InterfaceBuilder.h"

#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PopUpPanelController.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {
const Color kInk = Color::Hex(0x3b2f55);        // dark text on light panels
const Color kWhite = Color::white();
const Color kGreen = Color::Hex(0x5cc85a);
const Color kBlue = Color::Hex(0x4aa8ff);
const Color kOrange = Color::Hex(0xffa53a);
const Color kDim = Color(0.09f, 0.07f, 0.2f, 0.55f);

Image* AddImage(GameObject* go, SpriteId sprite, Color c, bool sliced) {
    Image* img = go->AddComponent<Image>();
    img->setSprite(Sprites::Get(sprite));
    img->setColor(c);
    if (sliced) img->setType(ImageType::Sliced);
    return img;
}

GameObject* Panel(Transform* parent, const char* name) {
    GameObject* go = CreateUIObject(name, parent);
    RectOf(go)->Stretch();
    return go;
}

GameObject* Backdrop(Transform* parent) {
    GameObject* dim = CreateUIObject("Backdrop", parent);
    RectOf(dim)->Stretch();
    AddImage(dim, SpriteId::White, kDim, false);  // blocks presses from reaching the world
    return dim;
}

// A centred card with a title and one button: the shape of the menu, game-over and finished panels.
GameObject* StatePanel(Transform* parent, const char* name, const char* title, const char* subtitle,
                       const char* buttonName, const char* buttonLabel, Color buttonColor) {
    GameObject* panel = Panel(parent, name);
    Backdrop(panel->transform());
    GameObject* card = CreateUIObject("Card", panel->transform());
    RectOf(card)->Place({0.5f, 0.5f}, {880, 720});
    AddImage(card, SpriteId::Panel, Color::Hex(0xfff8ee), true);
    Text* t = InterfaceBuilder::Label(card->transform(), "Title", title, 96, kInk);
    RectOf(t)->Place({0.5f, 1.0f}, {800, 160}, {0, -70});
    t->setBold(true);
    Text* s = InterfaceBuilder::Label(card->transform(), "Subtitle", subtitle, 46, Color::Hex(0x6d6186));
    RectOf(s)->Place({0.5f, 1.0f}, {760, 180}, {0, -250});
    GameObject* b = InterfaceBuilder::Button(card->transform(), buttonName, buttonLabel, buttonColor, {520, 170});
    RectOf(b)->Place({0.5f, 0.0f}, {520, 170}, {0, 70});
    return panel;
}
}  // namespace

Text* InterfaceBuilder::Label(Transform* parent, const char* name, std::string_view text, float size, Color color,
                              TextAnchor align) {
    GameObject* go = CreateUIObject(name, parent);
    Text* t = go->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(align);
    t->setBestFitRange(size * 0.5f, size);
    t->setBestFit(true);
    return t;
}

GameObject* InterfaceBuilder::Button(Transform* parent, const char* name, std::string_view label, Color face, Vector2 size) {
    GameObject* go = CreateUIObject(name, parent);
    RectOf(go)->setSize(size);
    Image* img = AddImage(go, SpriteId::Button, face, true);
    engine::ui::Button* b = go->AddComponent<engine::ui::Button>();
    b->setTargetGraphic(img);
    Text* t = Label(go->transform(), "Label", label, size.y * 0.36f, kWhite);
    RectOf(t)->Stretch(16, 22, 16, 10);
    t->setBold(true);
    t->setShadow({0, -4}, Color(0, 0, 0, 0.3f));
    return go;
}

InterfaceHandles InterfaceBuilder::Build() {
    InterfaceHandles h;
    h.canvas = CreateCanvas("Interface", 0);
    Transform* root = h.canvas->transform();
    MenuManager* menu = MenuManager::instance();

    // Game play: joystick under everything, then the HUD.
    h.gamePlayPanel = Panel(root, "GamePlayPanel");
    Transform* hud = h.gamePlayPanel->transform();
    GameObject* stick = CreateUIObject("Joystick", hud);
    RectOf(stick)->Stretch();
    h.joystick = stick->AddComponent<FloatingJoystick>();
    h.joystick->setRadius(150.0f);
    h.joystick->setDeadZone(0.0f);  // the player applies its own dead zone
    h.joystick->setHomePosition({0.5f, 0.22f});

    GameObject* moneyPill = CreateUIObject("MoneyPill", hud);
    RectOf(moneyPill)->Place({0.5f, 1.0f}, {520, 130}, {0, -70});
    AddImage(moneyPill, SpriteId::Pill, Color(0.12f, 0.09f, 0.26f, 0.62f), true);
    GameObject* coin = CreateUIObject("CoinIcon", moneyPill->transform());
    RectOf(coin)->Place({0.0f, 0.5f}, {104, 104}, {14, 0});
    AddImage(coin, SpriteId::Coin, kWhite, false)->setRaycastTarget(false);
    h.moneyLabel = Label(moneyPill->transform(), "MoneyLabel", "0", 70, kWhite);
    RectOf(h.moneyLabel)->Stretch(130, 8, 30, 8);
    h.moneyLabel->setBold(true);
    h.moneyLabel->setShadow({0, -3});
    h.earningsLabel = Label(hud, "EarningsLabel", "+0/s", 46, Color::Hex(0xfff3a6));
    RectOf(h.earningsLabel)->Place({0.5f, 1.0f}, {420, 70}, {0, -210});
    h.earningsLabel->setOutline(3.0f, Color(0.15f, 0.1f, 0.3f, 0.8f));

    h.petControlButton = Button(hud, "PetControlButton", "Pets", kOrange, {230, 230});
    RectOf(h.petControlButton)->Place({0.0f, 0.0f}, {230, 230}, {40, 60});
    if (Transform* label = h.petControlButton->transform()->Find("Label")) {
        RectOf(label->gameObject())->Stretch(10, 14, 10, 130);
    }
    GameObject* paw = CreateUIObject("Icon", h.petControlButton->transform());
    RectOf(paw)->Place({0.5f, 1.0f}, {120, 120}, {0, -24});
    AddImage(paw, SpriteId::EggRare, kWhite, false)->setRaycastTarget(false);

    h.countDownText = Label(hud, "CountDownText", "3", 220, kWhite);
    RectOf(h.countDownText)->Place({0.5f, 0.6f}, {600, 300});
    h.countDownText->setBold(true);
    h.countDownText->setOutline(6.0f, Color(0.2f, 0.1f, 0.35f, 0.9f));
    h.countDownText->gameObject()->SetActive(false);

    h.menuPanel = StatePanel(root, "MenuPanel", "Shardpaws", "Hatch pets, hunt crystals\nand open the world!",
                             "PlayButton", "Play", kGreen);
    h.gameOverPanel = StatePanel(root, "GameOverPanel", "Game Over", "Your pets need a rest.", "ReplayButton",
                                 "Try again", kBlue);
    h.gameFinishedPanel = StatePanel(root, "GameFinishedPanel", "Well done!", "Every section is open.",
                                     "NextButton", "Next", kGreen);
    h.menuPanel->transform()->Find("PlayButton")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Add(
        menu, [] { MenuManager::instance()->PlayGame(); });
    h.gameOverPanel->transform()->Find("ReplayButton")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Add(
        menu, [] { MenuManager::instance()->ReplayLevel(); });
    h.gameFinishedPanel->transform()->Find("NextButton")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Add(
        menu, [] { MenuManager::instance()->NextLevel(); });
    h.gameOverPanel->SetActive(false);
    h.gameFinishedPanel->SetActive(false);

    // The generic pop-up sits above every panel.
    GameObject* popUp = Panel(root, "PopUpPanel");
    Backdrop(popUp->transform());
    GameObject* card = CreateUIObject("Card", popUp->transform());
    RectOf(card)->Place({0.5f, 0.5f}, {900, 980});
    AddImage(card, SpriteId::Panel, Color::Hex(0xfff8ee), true);
    Text* title = Label(card->transform(), "Title", "", 80, kInk);
    RectOf(title)->Place({0.5f, 1.0f}, {820, 140}, {0, -50});
    title->setBold(true);
    GameObject* icon = CreateUIObject("Icon", card->transform());
    RectOf(icon)->Place({0.5f, 1.0f}, {260, 260}, {0, -200});
    Image* iconImg = AddImage(icon, SpriteId::Star, kWhite, false);
    iconImg->setPreserveAspect(true);
    iconImg->setRaycastTarget(false);
    Text* desc = Label(card->transform(), "Description", "", 48, Color::Hex(0x5b4f74));
    RectOf(desc)->Place({0.5f, 0.0f}, {800, 280}, {0, 250});
    GameObject* ok = Button(card->transform(), "PopUpButton", "OK", kGreen, {480, 160});
    RectOf(ok)->Place({0.5f, 0.0f}, {480, 160}, {0, 60});
    h.popUp = popUp->AddComponent<PopUpPanelController>();
    h.popUp->setTitleTMP(title);
    h.popUp->setDescriptionTMP(desc);
    h.popUp->setButtonTMP(ok->transform()->Find("Label")->gameObject()->GetComponent<Text>());
    h.popUp->setIconImg(iconImg);
    PopUpPanelController* popUpController = h.popUp;
    ok->GetComponent<engine::ui::Button>()->onClick.Add(popUpController, [popUpController] { popUpController->DeactivatePopUp(); });
    popUp->SetActive(false);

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
