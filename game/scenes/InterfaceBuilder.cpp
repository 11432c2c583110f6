#include "game/scenes/InterfaceBuilder.h"

#include <algorithm>
#include <string>

#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "game/art/GameSprites.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PopUpPanelController.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {
using namespace game::style;

// Card geometry shared by the game-over, finished and pop-up cards.
constexpr float kCardButtonHeight = 170.0f;
constexpr float kCardButtonBottom = 64.0f;
constexpr float kIconSize = 250.0f;
constexpr float kIconBlock = kIconSize + 30.0f;  // an icon and the gap under it
constexpr float kBodyTop = kHeaderInset + kHeaderHeight + 30.0f;  // where the icon or the body begins
constexpr float kBodyGap = 36.0f;                                  // between the body and the button

// Height of a card whose body (and optional icon) takes `bodyHeight` units.
float CardHeight(bool icon, float bodyHeight) {
    return kBodyTop + (icon ? kIconBlock : 0.0f) + bodyHeight + kBodyGap + kCardButtonHeight + kCardButtonBottom;
}

// A pill sprite sliced so that its ends are full half-circles at this height.
Image* RoundEnds(Image* img, float height) {
    if (const SpritePtr& s = img->sprite(); s && s->border.y > 0) img->setPixelsPerUnitMultiplier(s->border.y / (height * 0.5f));
    return img;
}



GameObject* Panel(Transform* parent, const char* name) {
    GameObject* go = CreateUIObject(name, parent);
    RectOf(go)->Stretch();
    return go;
}

GameObject* Backdrop(Transform* parent, Color dim = kDim) {
    GameObject* go = CreateUIObject("Backdrop", parent);
    RectOf(go)->Stretch();
    AddImage(go, SpriteId::White, dim, false);  // blocks presses from reaching the world
    return go;
}

// An icon with a soft coloured glow centred behind it (rewards, eggs). The glow is the icon's
// previous sibling, named after it with "Glow" (handed back through `glowOut` when asked).
Image* GlowIcon(Transform* parent, const char* name, SpritePtr sprite, Color glow, float size, Vector2 anchor,
                Vector2 offset, GameObject** glowOut = nullptr) {
    const float glowSize = size * 1.8f;
    // Both share the anchor point as pivot; move the glow so that the two centres meet.
    const float centre = offset.y + size * (0.5f - anchor.y);
    GameObject* halo = CreateUIObject(std::string(name) + "Glow", parent);
    RectOf(halo)->Place(anchor, {glowSize, glowSize}, {offset.x, centre - glowSize * (0.5f - anchor.y)});
    AddImage(halo, SpriteId::Glow, glow, false, false);
    if (glowOut) *glowOut = halo;
    GameObject* icon = CreateUIObject(name, parent);
    RectOf(icon)->Place(anchor, {size, size}, offset);
    Image* img = AddImage(icon, SpriteId::White, kWhite, false, false);
    img->setSprite(std::move(sprite));
    img->setPreserveAspect(true);
    return img;
}

struct Card {
    GameObject* card = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    GameObject* button = nullptr;
};

// A centred card: a coloured header with the title, the body text, one button at the bottom.
Card MakeCard(Transform* parent, float height, Color header, std::string_view title, std::string_view body,
              const char* buttonName, std::string_view buttonLabel, Color buttonColor, const char* titleName = "Title",
              const char* bodyName = "Subtitle") {
    Card c;
    c.card = CreateUIObject("Card", parent);
    RectOf(c.card)->Place({0.5f, 0.5f}, {kCardWidth, height});
    AddImage(c.card, SpriteId::Panel, kCard, true);

    GameObject* band = CreateUIObject("Header", c.card->transform());
    RectOf(band)->setAnchors({0, 1}, {1, 1});
    RectOf(band)->setPivot({0.5f, 1.0f});
    RectOf(band)->setSizeDelta({-2 * kHeaderInset, kHeaderHeight});
    RectOf(band)->setAnchoredPosition({0, -kHeaderInset});
    AddImage(band, SpriteId::Tab, header, true, false);
    c.title = InterfaceBuilder::Label(band->transform(), titleName, title, 84, kWhite);
    RectOf(c.title)->Stretch(40, 18, 40, 14);
    c.title->setBold(true);
    c.title->setOutline(4.0f, WithAlpha(Shade(header, 0.55f), 0.9f));
    c.title->setShadow({0, -5}, WithAlpha(Shade(header, 0.4f), 0.6f));

    c.body = InterfaceBuilder::Label(c.card->transform(), bodyName, body, 52, kInkSoft);
    c.button = InterfaceBuilder::Button(c.card->transform(), buttonName, buttonLabel, buttonColor, {540, kCardButtonHeight});
    RectOf(c.button)->Place({0.5f, 0.0f}, {540, kCardButtonHeight}, {0, kCardButtonBottom});
    return c;
}

// Places a card's body text between its header (or an icon under it) and its button.
void PlaceBody(Text* body, float top) {
    const float bottom = kCardButtonBottom + kCardButtonHeight + kBodyGap;
    RectTransform* rt = RectOf(body);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setPivot({0.5f, 0.5f});
    rt->setOffsetMin({60, bottom});
    rt->setOffsetMax({-60, -top});
}

// The game-over and finished panels: a dimmed world and a card, optionally with an icon.
GameObject* StatePanel(Transform* parent, const char* name, Color header, const char* title, const char* subtitle,
                       SpritePtr icon, const char* buttonName, const char* buttonLabel, Color buttonColor) {
    GameObject* panel = Panel(parent, name);
    Backdrop(panel->transform());
    const bool hasIcon = icon != nullptr;
    Card c = MakeCard(panel->transform(), CardHeight(hasIcon, 180), header, title, subtitle, buttonName, buttonLabel,
                      buttonColor);
    if (hasIcon)
        GlowIcon(c.card->transform(), "Icon", std::move(icon), WithAlpha(header, 0.55f), kIconSize, {0.5f, 1.0f},
                 {0, -kBodyTop});
    PlaceBody(c.body, kBodyTop + (hasIcon ? kIconBlock : 0.0f));
    return panel;
}

// The title screen: the game's name over the world, a tag line, and a big Play button.
GameObject* MenuPanel(Transform* parent) {
    GameObject* panel = Panel(parent, "MenuPanel");
    Backdrop(panel->transform(), Color(0.08f, 0.06f, 0.18f, 0.5f));

    GameObject* logo = CreateUIObject("Logo", panel->transform());
    RectOf(logo)->Place({0.5f, 0.64f}, {1000, 760});
    Transform* lt = logo->transform();
    GameObject* halo = CreateUIObject("Glow", lt);
    RectOf(halo)->Place({0.5f, 1.0f}, {820, 620}, {0, 90});
    AddImage(halo, SpriteId::Glow, WithAlpha(kGold, 0.55f), false, false);
    struct EggSpot { int tier; float x, y, size; };
    const EggSpot eggs[] = {{1, -230, -150, 190}, {3, 230, -150, 190}, {2, 0, -60, 260}};
    for (const EggSpot& e : eggs) {
        GameObject* egg = CreateUIObject("Egg", lt);
        RectOf(egg)->Place({0.5f, 1.0f}, {e.size, e.size}, {e.x, e.y});
        Image* img = AddImage(egg, SpriteId::White, kWhite, false, false);
        img->setSprite(GameSprites::Egg(e.tier));
        img->setPreserveAspect(true);
    }
    Text* title = InterfaceBuilder::Label(lt, "Title", "Shardpaws", 160, kWhite);
    RectOf(title)->Place({0.5f, 1.0f}, {920, 220}, {0, -340});
    title->setBold(true);
    title->setOutline(9.0f, kNight);
    title->setShadow({0, -14}, WithAlpha(kNight, 0.55f));
    Text* tag = InterfaceBuilder::Label(lt, "Subtitle", "Hatch pets, hunt crystals\nand open the world!", 56, kWhite);
    RectOf(tag)->Place({0.5f, 1.0f}, {900, 170}, {0, -570});
    tag->setOutline(4.0f, WithAlpha(kNight, 0.9f));

    GameObject* play = InterfaceBuilder::Button(panel->transform(), "PlayButton", "Play", kGreen, {640, 210});
    RectOf(play)->Place({0.5f, 0.27f}, {640, 210});
    return panel;
}

// Keeps the pop-up card snug: without an icon the card is shorter and the description moves up.
class PopUpCardLayout : public Component {
public:
    void Bind(Image* icon, GameObject* glow, RectTransform* card, Text* body) {
        icon_.reset(icon);
        glow_.reset(glow);
        card_.reset(card);
        body_.reset(body);
        applied_ = -1;
        Apply();
    }
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply() {
        Image* icon = icon_.get();
        RectTransform* card = card_.get();
        Text* body = body_.get();
        if (!card || !body) return;
        int hasIcon = icon && icon->gameObject()->activeSelf() ? 1 : 0;
        // The glow comes and goes with the icon.
        if (GameObject* glow = glow_.get(); glow && glow->activeSelf() != (hasIcon == 1)) glow->SetActive(hasIcon == 1);
        if (hasIcon == applied_) return;
        applied_ = hasIcon;
        // A longer description gets the room the icon leaves.
        card->setSize({kCardWidth, CardHeight(hasIcon == 1, hasIcon ? 220.0f : 310.0f)});
        PlaceBody(body, kBodyTop + (hasIcon ? kIconBlock : 0.0f));
    }

    Ref<Image> icon_;
    Ref<GameObject> glow_;
    Ref<RectTransform> card_;
    Ref<Text> body_;
    int applied_ = -1;
};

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
    b->setPressedScale(0.92f);
    b->setPressedBrightness(0.8f);
    // The sprite's lower 12 units are the button's lip: the label centres on the face above it.
    Text* t = Label(go->transform(), "Label", label, std::min(size.y * 0.4f, 84.0f), kWhite);
    RectOf(t)->Stretch(28, 24, 28, 12);
    t->setBold(true);
    t->setOutline(3.5f, WithAlpha(Shade(face, 0.5f), 0.85f));
    t->setShadow({0, -5}, WithAlpha(Shade(face, 0.35f), 0.6f));
    return go;
}

InterfaceHandles InterfaceBuilder::Build() {
    InterfaceHandles h;
    h.canvas = CreateCanvas("Interface", 0);
    Transform* root = h.canvas->transform();
    MenuManager* menu = MenuManager::instance();

    // Game play: joystick under everything, then the HUD. HUD pictures are not raycast targets, so a
    // press on them still starts the stick.
    h.gamePlayPanel = Panel(root, "GamePlayPanel");
    Transform* hud = h.gamePlayPanel->transform();
    GameObject* stick = CreateUIObject("Joystick", hud);
    RectOf(stick)->Stretch();
    h.joystick = stick->AddComponent<FloatingJoystick>();
    h.joystick->setRadius(150.0f);
    h.joystick->setDeadZone(0.0f);  // the player applies its own dead zone
    h.joystick->setHomePosition({0.5f, 0.22f});

    // Money: a dark pill with a light rim (reads over grass, sky and water alike), the coin hanging
    // over its left end, and the earnings in a smaller pill tucked under it.
    GameObject* moneyPill = CreateUIObject("MoneyPill", hud);
    RectOf(moneyPill)->Place({0.5f, 1.0f}, {560, 128}, {30, -72});
    RoundEnds(AddImage(moneyPill, SpriteId::Pill, WithAlpha(kWhite, 0.85f), true, false), 128);
    GameObject* moneyBack = CreateUIObject("Back", moneyPill->transform());
    RectOf(moneyBack)->Stretch(6, 6, 6, 6);
    RoundEnds(AddImage(moneyBack, SpriteId::Pill, WithAlpha(kNight, 0.9f), true, false), 116);
    GameObject* coin = CreateUIObject("CoinIcon", moneyPill->transform());
    RectOf(coin)->Place({0.0f, 0.5f}, {168, 168}, {-64, 0});
    AddImage(coin, SpriteId::Coin, kWhite, false, false);
    h.moneyLabel = Label(moneyPill->transform(), "MoneyLabel", "0", 84, kWhite);
    RectOf(h.moneyLabel)->Stretch(118, 10, 40, 10);
    h.moneyLabel->setBold(true);
    h.moneyLabel->setOutline(4.0f, kNight);
    h.moneyLabel->setShadow({0, -5}, WithAlpha(kNight, 0.7f));

    GameObject* earningsPill = CreateUIObject("EarningsPill", hud);
    RectOf(earningsPill)->Place({0.5f, 1.0f}, {300, 84}, {30, -72 - 128 - 12});
    RoundEnds(AddImage(earningsPill, SpriteId::Pill, WithAlpha(kNight, 0.85f), true, false), 84);
    h.earningsLabel = Label(earningsPill->transform(), "EarningsLabel", "+0/s", 54, kMoneyYellow);
    RectOf(h.earningsLabel)->Stretch(24, 6, 24, 6);
    h.earningsLabel->setBold(true);
    h.earningsLabel->setOutline(3.0f, kNight);

    h.petControlButton = Button(hud, "PetControlButton", "Pets", kOrange, {240, 250});
    RectOf(h.petControlButton)->Place({0.0f, 0.0f}, {240, 250}, {44, 80});
    Text* petLabel = h.petControlButton->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    RectOf(petLabel)->Stretch(16, 22, 16, 150);
    petLabel->setFontSize(58);
    petLabel->setBestFitRange(30, 58);
    GameObject* egg = CreateUIObject("Icon", h.petControlButton->transform());
    RectOf(egg)->Place({0.5f, 1.0f}, {130, 130}, {0, -22});
    Image* eggImg = egg->AddComponent<Image>();
    eggImg->setSprite(GameSprites::Egg(1));
    eggImg->setRaycastTarget(false);
    eggImg->setPreserveAspect(true);

    h.countDownText = Label(hud, "CountDownText", "3", 260, kWhite);
    RectOf(h.countDownText)->Place({0.5f, 0.6f}, {700, 340});
    h.countDownText->setBold(true);
    h.countDownText->setOutline(10.0f, kNight);
    h.countDownText->setShadow({0, -16}, WithAlpha(kNight, 0.5f));
    h.countDownText->gameObject()->SetActive(false);

    h.menuPanel = MenuPanel(root);
    h.gameOverPanel = StatePanel(root, "GameOverPanel", kCoral, "Game Over", "Your pets need a rest.", nullptr,
                                 "ReplayButton", "Try again", kBlue);
    h.gameFinishedPanel = StatePanel(root, "GameFinishedPanel", kGold, "Well done!", "Every section is open.",
                                     Sprites::Get(SpriteId::Star), "NextButton", "Next", kGreen);
    h.menuPanel->transform()->Find("PlayButton")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Add(
        menu, [] { MenuManager::instance()->PlayGame(); });
    h.gameOverPanel->transform()->Find("Card/ReplayButton")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Add(
        menu, [] { MenuManager::instance()->ReplayLevel(); });
    h.gameFinishedPanel->transform()->Find("Card/NextButton")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Add(
        menu, [] { MenuManager::instance()->NextLevel(); });
    h.gameOverPanel->SetActive(false);
    h.gameFinishedPanel->SetActive(false);

    // The generic pop-up sits above every panel.
    GameObject* popUp = Panel(root, "PopUpPanel");
    Backdrop(popUp->transform());
    Card c = MakeCard(popUp->transform(), CardHeight(true, 220), kViolet, "", "", "PopUpButton", "OK", kGreen, "Title",
                      "Description");
    GameObject* iconGlow = nullptr;
    Image* iconImg = GlowIcon(c.card->transform(), "Icon", Sprites::Get(SpriteId::Star), WithAlpha(kViolet, 0.5f),
                              kIconSize, {0.5f, 1.0f}, {0, -kBodyTop}, &iconGlow);
    c.card->AddComponent<PopUpCardLayout>()->Bind(iconImg, iconGlow, RectOf(c.card), c.body);

    h.popUp = popUp->AddComponent<PopUpPanelController>();
    h.popUp->setTitleTMP(c.title);
    h.popUp->setDescriptionTMP(c.body);
    h.popUp->setButtonTMP(c.button->transform()->Find("Label")->gameObject()->GetComponent<Text>());
    h.popUp->setIconImg(iconImg);
    PopUpPanelController* popUpController = h.popUp;
    c.button->GetComponent<engine::ui::Button>()->onClick.Add(popUpController,
                                                              [popUpController] { popUpController->DeactivatePopUp(); });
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
