/*
 * Creates the session manager, then draws the screen shown while it works. Build configures the
 * manager from the settings first and hands its transition delay to BuildScreen, which gives it to
 * the loading bar's controller. Texts and colours are read from the start-up content, each with a
 * fallback beside it. Objects are added to the canvas from back to front, so their order matters.
 */
#include "game/scenes/StartupSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/content/ContentReader.h"
#include "game/session/LoadingBarController.h"
#include "game/session/SessionManager.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {
// Canvas units (1080x1920 reference). The bar is a pill: its sprite is sliced so that the ends are
// half-circles at the bar's height.
constexpr float kBarWidth = 640.0f;
constexpr float kBarHeight = 56.0f;
constexpr float kBarInset = 8.0f;

Image* AddImage(GameObject* go, SpriteId sprite, Color c) {
    Image* img = go->AddComponent<Image>();
    img->setSprite(Sprites::GetStartup(sprite));
    img->setColor(c);
    img->setRaycastTarget(false);
    return img;
}

// Shared by the track and the fill: each passes its own height, because the scale of the rounded
// ends depends on it.
Image* Pill(GameObject* go, Color c, float height) {
    Image* img = AddImage(go, SpriteId::Pill, c);
    img->setType(ImageType::Sliced);
    // Scales the sliced border to half the height. A border of 64 gives 64 / 28, about 2.29, for
    // the 56 high track and 64 / 20 = 3.2 for the 40 high fill. Without a sprite or a border the
    // multiplier keeps its default instead of becoming 0.
    if (const SpritePtr& s = img->sprite(); s && s->border.y > 0) img->setPixelsPerUnitMultiplier(s->border.y / (height * 0.5f));
    return img;
}

Text* Label(Transform* parent, const char* name, const std::string& text, float size, Color colour, Color outline,
            float outlineWidth) {
    GameObject* go = CreateUIObject(name, parent);
    Text* t = go->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(colour);
    t->setAlignment(TextAnchor::MiddleCenter);
    // Long texts from content shrink to fit instead of running off a narrow phone.
    t->setBestFitRange(size * 0.5f, size);
    // The title, at 170, may go down to 85, and the loading text, at 52, down to 26.
    t->setBestFit(true);
    t->setOutline(outlineWidth, outline);
    t->setRaycastTarget(false);
    return t;
}
}  // namespace

void StartupSceneBuilder::BuildScreen(const ContentReader& content, float transitionSeconds) {
    const Color text = content.Colour("text", Color::white());
    const Color outline = content.Colour("outline", Color::Hex(0x1c1535));

    Canvas* canvas = CreateCanvas("StartupCanvas");
    Transform* root = canvas->transform();
    GameObject* background = CreateUIObject("Background", root);
    RectOf(background)->Stretch();
    AddImage(background, SpriteId::White, content.Colour("background", Color::Hex(0x2e2458)));
    GameObject* glow = CreateUIObject("Glow", root);
    RectOf(glow)->Place({0.5f, 0.56f}, {1100, 900});
    AddImage(glow, SpriteId::Glow, content.Colour("glow", Color(0.55f, 0.42f, 0.94f, 0.5f)));

    Text* title = Label(root, "Title", content.String("title", "Shardpaws"), 170, text, outline, 10.0f);
    RectOf(title)->Place({0.5f, 0.58f}, {980, 240});
    title->setBold(true);
    // Takes the outline's colour but its own opacity, so a new outline colour in the content
    // carries over to the shadow.
    title->setShadow({0, -14}, Color(outline.r, outline.g, outline.b, 0.55f));
    // An empty tagline creates no object. Otherwise it shares the title's anchor and sits 150
    // units lower.
    if (std::string tagline = content.String("tagline", ""); !tagline.empty()) {
        Text* tag = Label(root, "Tagline", tagline, 60, text, outline, 4.0f);
        RectOf(tag)->Place({0.5f, 0.58f}, {940, 100}, {0, -150});
    }

    GameObject* track = CreateUIObject("LoadingBar", root);
    RectOf(track)->Place({0.5f, 0.40f}, {kBarWidth, kBarHeight});
    Pill(track, content.Colour("track", Color(0.11f, 0.08f, 0.21f, 0.7f)), kBarHeight);
    GameObject* fill = CreateUIObject("Fill", track->transform());
    // 56 less an inset of 8 above and below leaves 40. The fill starts as wide as it is high, so
    // at first the pill is a circle.
    const float fillHeight = kBarHeight - 2.0f * kBarInset;
    RectOf(fill)->Place({0.0f, 0.5f}, {fillHeight, fillHeight}, {kBarInset, 0});
    Pill(fill, content.Colour("fill", Color::Hex(0xffb82e)), fillHeight);
    track->AddComponent<LoadingBarController>()->Configure(RectOf(fill), transitionSeconds);

    Text* loading = Label(root, "LoadingLabel", content.String("loading", "Loading…"), 52, text, outline, 3.0f);
    RectOf(loading)->Place({0.5f, 0.40f}, {800, 80}, {0, -90});
}

void StartupSceneBuilder::Build(engine::Scene&) {
    // The session manager marks itself to survive the load of the game scene in its creation step.
    GameObject* go = GameObject::Create("SessionManager");
    SessionManager* session = go->AddComponent<SessionManager>();
    // Comes before the delay is read below, so that the bar gets the configured value.
    session->Configure(ContentReader("settings"));
    BuildScreen(ContentReader(kContentFile), session->sceneTransitionDelayTime);
}

}  // namespace game
