#include "game/ui/widgets/WidgetKinds.h"

#include <algorithm>
#include <array>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/BackdropTap.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/ui/widgets/SwitchTrackTint.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {

using P = PropType;

// ---- shared pieces -------------------------------------------------------------------------------

constexpr PropDef kImageProps[] = {
    {"sprite", P::Sprite},       {"colour", P::Colour},   {"sliced", P::Bool},
    {"raycast", P::Bool},        {"preserveAspect", P::Bool}, {"roundEnds", P::Number},
};

constexpr PropDef kLabelProps[] = {
    {"text", P::String},       {"fontSize", P::Number},  {"colour", P::Colour},       {"bold", P::Bool},
    {"align", P::Align},       {"bestFit", P::Vec2},     {"wordWrap", P::Bool},       {"richText", P::Bool},
    {"outline", P::Number},    {"outlineColour", P::Colour}, {"shadow", P::Vec2},     {"shadowColour", P::Colour},
};

// The image of an element: `sprite` (none: a plain colour), tinted by `colour`. `sliced` 9-slices it,
// `roundEnds` (the element's height) keeps a pill's ends half-circles, `raycast` makes it catch presses.
Image* AddImage(const LayoutNode& n, GameObject* go, bool raycastByDefault, SpritePtr defaultSprite = {}) {
    Image* img = go->AddComponent<Image>();
    const PropValue* sprite = n.Find("sprite");
    img->setSprite(sprite ? sprite->sprite : (defaultSprite ? defaultSprite : Sprites::Get(SpriteId::White)));
    img->setColor(n.Colour("colour", Color::white()));
    img->setType(n.Flag("sliced", false) ? ImageType::Sliced : ImageType::Simple);
    img->setRaycastTarget(n.Flag("raycast", raycastByDefault));
    img->setPreserveAspect(n.Flag("preserveAspect", false));
    if (const float h = n.Number("roundEnds", 0.0f); h > 0.0f) {
        if (const SpritePtr& s = img->sprite(); s && s->border.y > 0) img->setPixelsPerUnitMultiplier(s->border.y / (h * 0.5f));
    }
    return img;
}

// A label's text and look; `fallback` gives what a kind derives itself (a button label's outline).
void SetUpText(const LayoutNode& n, Text* t, float defaultSize = 48.0f, Color defaultColour = Color::white()) {
    t->setText(n.Text("text", ""));
    const float size = n.Number("fontSize", defaultSize);
    t->setFontSize(size);
    t->setColor(n.Colour("colour", defaultColour));
    t->setBold(n.Flag("bold", false));
    if (const PropValue* a = n.Find("align")) t->setAlignment(a->align);
    else t->setAlignment(TextAnchor::MiddleCenter);
    const Vector2 fit = n.Vec2("bestFit", {size * 0.5f, size});
    t->setBestFitRange(fit.x, fit.y);
    t->setBestFit(true);
    if (const PropValue* w = n.Find("wordWrap")) t->setWordWrap(w->flag);
    if (const PropValue* r = n.Find("richText")) t->setRichText(r->flag);
    if (const PropValue* o = n.Find("outline")) t->setOutline(o->number, n.Colour("outlineColour", Color{0, 0, 0, 0.75f}));
    if (const PropValue* s = n.Find("shadow"))
        t->setShadow({s->vec.x, s->vec.y}, n.Colour("shadowColour", Color{0, 0, 0, 0.45f}));
}

// Builds a nested element (a button's label, a card's title) and gives it the look its owner
// derives from its own colour wherever the layout says nothing: bold, an outline and a drop shadow
// in darker shades of the owner's tone.
Text* NestedLabel(const LayoutNode& owner, const char* key, GameObject* parent, float defaultSize, float outlineWidth,
                  Color outlineColour, Color shadowColour) {
    const PropValue* v = owner.Find(key);
    if (!v || !v->node) return nullptr;
    GameObject* go = LayoutBuilder::BuildNode(*v->node, parent->transform());
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    if (!t) return nullptr;
    const LayoutNode& n = *v->node;
    if (!n.Find("fontSize")) {
        t->setFontSize(defaultSize);
        if (!n.Find("bestFit")) t->setBestFitRange(defaultSize * 0.5f, defaultSize);
    }
    if (!n.Find("bold")) t->setBold(true);
    t->setOutline(n.Number("outline", outlineWidth), n.Colour("outlineColour", outlineColour));
    t->setShadow(n.Vec2("shadow", {0, -5}), n.Colour("shadowColour", shadowColour));
    return t;
}

// Sets a rectangle's default for a nested element that gives no placement of its own.
void DefaultStretch(const PropValue* v, Vector4 insets) {
    if (!v || !v->node) return;
    LayoutRect& r = v->node->rect;
    if (!r.stretch && !r.anchor && !r.anchorMin && !r.anchorMax) r.stretch = insets;
}

// ---- kinds ---------------------------------------------------------------------------------------

// Panel: a container; with a `sprite` or `colour` it also draws a background that catches presses.

constexpr PropDef kPanelProps[] = {
    {"sprite", P::Sprite},       {"colour", P::Colour},   {"sliced", P::Bool},
    {"raycast", P::Bool},        {"preserveAspect", P::Bool}, {"roundEnds", P::Number},
    {"tapCloses", P::String},
};

// Panel: a container; `tapCloses` makes it a pop-up's backdrop whose tap presses that close button.
void BuildPanel(const LayoutNode& n, GameObject* go) {
    if (n.Find("sprite") || n.Find("colour")) AddImage(n, go, true);
    if (const PropValue* closes = n.Find("tapCloses"))
        go->AddComponent<BackdropTap>()->setTargetName(closes->text);
}

// Image: a picture; it lets presses through unless `raycast` says otherwise.
void BuildImage(const LayoutNode& n, GameObject* go) { AddImage(n, go, false); }

void BuildLabel(const LayoutNode& n, GameObject* go) { SetUpText(n, go->AddComponent<Text>()); }

// Button: a candy button tinted by `colour` with an optional `label` (a text, or a Label's
// properties). The label sits on the face above the sprite's lip; its outline and shadow are
// darker shades of the face unless the label sets its own.
constexpr PropDef kButtonProps[] = {
    {"sprite", P::Sprite},          {"colour", P::Colour},           {"label", P::Node, "Label", "Label"},
    {"pressedScale", P::Number},    {"pressedBrightness", P::Number}, {"interactable", P::Bool},
};
void BuildButton(const LayoutNode& n, GameObject* go) {
    const Color face = n.Colour("colour", Color::white());
    Image* img = go->AddComponent<Image>();
    const PropValue* sprite = n.Find("sprite");
    img->setSprite(sprite ? sprite->sprite : Sprites::Get(SpriteId::Button));
    img->setColor(face);
    img->setType(ImageType::Sliced);
    auto* b = go->AddComponent<engine::ui::Button>();
    b->setTargetGraphic(img);
    b->setPressedScale(n.Number("pressedScale", 0.92f));
    b->setPressedBrightness(n.Number("pressedBrightness", 0.8f));
    b->setInteractable(n.Flag("interactable", true));
    const float height = n.rect.size ? n.rect.size->y : 100.0f;
    // The sprite's lower 12 units are the button's lip: the label centres on the face above it.
    DefaultStretch(n.Find("label"), {28, 24, 28, 12});
    NestedLabel(n, "label", go, std::min(height * 0.4f, 84.0f), 3.5f, WithAlpha(Shade(face, 0.5f), 0.85f),
                WithAlpha(Shade(face, 0.35f), 0.6f));
}

// Card: a modal card (`colour`, default cream) with a coloured `header` band inside its rim holding
// the `title`. Body, buttons and pictures are its children.
constexpr const char* kCardHeader = "Header";  // the band the title sits in (bound to by path)
constexpr PropDef kCardProps[] = {
    {"sprite", P::Sprite},       {"colour", P::Colour},     {"header", P::Colour},
    {"headerHeight", P::Number}, {"headerInset", P::Number}, {"title", P::Node, "Label", "Title", kCardHeader},
};
void BuildCard(const LayoutNode& n, GameObject* go) {
    Image* img = go->AddComponent<Image>();
    const PropValue* sprite = n.Find("sprite");
    img->setSprite(sprite ? sprite->sprite : Sprites::Get(SpriteId::Panel));
    img->setColor(n.Colour("colour", Color::Hex(0xfff9f0)));
    img->setType(ImageType::Sliced);
    img->setRaycastTarget(true);

    const Color header = n.Colour("header", Color::Hex(0x8b6cf0));
    const float inset = n.Number("headerInset", 12.0f), height = n.Number("headerHeight", 170.0f);
    GameObject* band = CreateUIObject(kCardHeader, go->transform());
    RectTransform* rt = RectOf(band);
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1.0f});
    rt->setSizeDelta({-2 * inset, height});
    rt->setAnchoredPosition({0, -inset});
    Image* tab = band->AddComponent<Image>();
    tab->setSprite(Sprites::Get(SpriteId::Tab));
    tab->setColor(header);
    tab->setType(ImageType::Sliced);
    tab->setRaycastTarget(false);
    DefaultStretch(n.Find("title"), {40, 18, 40, 14});
    NestedLabel(n, "title", band, 84.0f, 4.0f, WithAlpha(Shade(header, 0.55f), 0.9f), WithAlpha(Shade(header, 0.4f), 0.6f));
}

// Switch: an on/off switch — a pill track that is the button, tinted from `offColour` to `onColour`,
// and a round knob (child "Handle" with its shadow, "Knob" on it) that an animator slides on "On".
constexpr PropDef kSwitchProps[] = {
    {"onColour", P::Colour}, {"offColour", P::Colour}, {"knobSize", P::Number}, {"knobInset", P::Number},
    {"shadowColour", P::Colour},
};
void BuildSwitch(const LayoutNode& n, GameObject* go) {
    const Vector2 size = n.rect.size.value_or(Vector2{200, 104});
    const float knob = n.Number("knobSize", 84.0f), inset = n.Number("knobInset", 10.0f);
    const Color off = n.Colour("offColour", Color::Hex(0xc9c0d6)), on = n.Colour("onColour", Color::Hex(0x4cc457));
    Image* track = go->AddComponent<Image>();
    track->setSprite(Sprites::Get(SpriteId::Pill));
    track->setColor(off);
    track->setType(ImageType::Sliced);
    if (const SpritePtr& s = track->sprite(); s && s->border.y > 0) track->setPixelsPerUnitMultiplier(s->border.y / (size.y * 0.5f));
    auto* button = go->AddComponent<engine::ui::Button>();
    button->setTargetGraphic(track);
    button->setPressedScale(0.94f);
    button->setPressedBrightness(0.9f);
    GameObject* handle = CreateUIObject("Handle", go->transform());
    RectOf(handle)->Place({0.5f, 0.5f}, {knob, knob}, {0, -4});
    Image* shadow = handle->AddComponent<Image>();
    shadow->setSprite(Sprites::Get(SpriteId::Circle));
    shadow->setColor(n.Colour("shadowColour", Color{0.11f, 0.08f, 0.21f, 0.18f}));
    shadow->setRaycastTarget(false);
    GameObject* knobObj = CreateUIObject("Knob", handle->transform());
    RectOf(knobObj)->Place({0.5f, 0.5f}, {knob, knob}, {0, 4});
    Image* face = knobObj->AddComponent<Image>();
    face->setSprite(Sprites::Get(SpriteId::Circle));
    face->setRaycastTarget(false);
    auto* animator = go->AddComponent<Animator>();
    animator->setController(AnimatorControllers::Switch(size.x - knob - 2.0f * inset));
    go->AddComponent<SwitchTrackTint>()->Bind(animator, track, off, on);
}

// Slider: a value bar — the element is the track (`colour`), a child "Fill" (`fillColour`) shows the
// value and an optional round "Handle" (`handleColour`) follows it.
constexpr PropDef kSliderProps[] = {
    {"colour", P::Colour}, {"fillColour", P::Colour}, {"handleColour", P::Colour}, {"handleSize", P::Number},
    {"value", P::Number},
};
void BuildSlider(const LayoutNode& n, GameObject* go) {
    const float height = n.rect.size ? n.rect.size->y : 60.0f;
    auto pill = [height](GameObject* o, Color c) {
        Image* img = o->AddComponent<Image>();
        img->setSprite(Sprites::Get(SpriteId::Pill));
        img->setColor(c);
        img->setType(ImageType::Sliced);
        if (const SpritePtr& s = img->sprite(); s && s->border.y > 0) img->setPixelsPerUnitMultiplier(s->border.y / (height * 0.5f));
        return img;
    };
    Image* track = pill(go, n.Colour("colour", Color::Hex(0xc9c0d6)));
    GameObject* fill = CreateUIObject("Fill", go->transform());
    RectOf(fill)->Stretch();
    pill(fill, n.Colour("fillColour", Color::Hex(0x4cc457)))->setRaycastTarget(false);
    auto* slider = go->AddComponent<Slider>();
    slider->setTargetGraphic(track);
    slider->setFillRect(RectOf(fill));
    if (const float hs = n.Number("handleSize", 0.0f); hs > 0.0f) {
        GameObject* handle = CreateUIObject("Handle", go->transform());
        RectOf(handle)->setSize({hs, hs});
        Image* img = handle->AddComponent<Image>();
        img->setSprite(Sprites::Get(SpriteId::Circle));
        img->setColor(n.Colour("handleColour", Color::white()));
        img->setRaycastTarget(false);
        slider->setHandleRect(RectOf(handle));
    }
    slider->SetValueWithoutNotify(n.Number("value", 0.0f));
}

// Joystick: the floating stick, pressed anywhere on its element.
// `floor`: canvas units above the element's bottom that the drawn stick keeps clear of (the bottom
// buttons' band).
constexpr PropDef kJoystickProps[] = {
    {"radius", P::Number}, {"deadZone", P::Number}, {"home", P::Vec2}, {"floor", P::Number}};
void BuildJoystick(const LayoutNode& n, GameObject* go) {
    auto* stick = go->AddComponent<FloatingJoystick>();
    stick->setFloor(n.Number("floor", 0.0f));
    stick->setRadius(n.Number("radius", 150.0f));
    stick->setDeadZone(n.Number("deadZone", 0.0f));
    stick->setHomePosition(n.Vec2("home", {0.5f, 0.22f}));
}

// Grid: places its children in rows of `columns` cells of `cellSize`, `spacing` apart, from the top
// left, in sibling order.
constexpr PropDef kGridProps[] = {{"columns", P::Number}, {"cellSize", P::Vec2}, {"spacing", P::Vec2}};
void BuildGrid(const LayoutNode&, GameObject*) {}
void ArrangeGrid(const LayoutNode& n, GameObject* go) {
    const int columns = std::max(1, static_cast<int>(n.Number("columns", 1)));
    const Vector2 cell = n.Vec2("cellSize", {100, 100}), gap = n.Vec2("spacing", {0, 0});
    int i = 0;
    for (Transform* child : go->transform()->children()) {
        const int col = i % columns, row = i / columns;
        RectOf(child->gameObject())->Place({0, 1}, cell, {col * (cell.x + gap.x), -row * (cell.y + gap.y)});
        ++i;
    }
}

// Scroll: a clipped viewport dragged along `vertical` (default) and/or `horizontal`; its first
// child is the content that moves.
constexpr PropDef kScrollProps[] = {{"horizontal", P::Bool}, {"vertical", P::Bool}};
void BuildScroll(const LayoutNode& n, GameObject* go) {
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->setAxes(n.Flag("horizontal", false), n.Flag("vertical", true));
}
void ArrangeScroll(const LayoutNode&, GameObject* go) {
    const auto& children = go->transform()->children();
    if (!children.empty()) go->GetComponent<ScrollRect>()->setContent(RectOf(children.front()->gameObject()));
}

constexpr uint8_t Bits(UiPart a, UiPart b = UiPart::Any) { return static_cast<uint8_t>(a) | static_cast<uint8_t>(b); }

const WidgetKind kKinds[] = {
    {"Panel", kPanelProps, BuildPanel},
    {"Image", kImageProps, BuildImage, nullptr, Bits(UiPart::Image)},
    {"Label", kLabelProps, BuildLabel, nullptr, Bits(UiPart::Text)},
    {"Button", kButtonProps, BuildButton, nullptr, Bits(UiPart::Button, UiPart::Image)},
    {"Card", kCardProps, BuildCard, nullptr, Bits(UiPart::Image)},
    {"Switch", kSwitchProps, BuildSwitch, nullptr, Bits(UiPart::Button, UiPart::Image)},
    {"Slider", kSliderProps, BuildSlider, nullptr, Bits(UiPart::Slider, UiPart::Image)},
    {"Joystick", kJoystickProps, BuildJoystick, nullptr, Bits(UiPart::Joystick)},
    {"Grid", kGridProps, BuildGrid, ArrangeGrid},
    {"Scroll", kScrollProps, BuildScroll, ArrangeScroll, Bits(UiPart::Scroll)},
};

constexpr const char* kCommon[] = {"name",   "kind", "style",   "active",  "anchor",  "anchorMin",
                                   "anchorMax", "pivot", "size", "offset", "stretch", "children",
                                   "safeArea", "transition"};

}  // namespace

const WidgetKind* WidgetKinds::Find(std::string_view name) {
    for (const WidgetKind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

std::span<const WidgetKind> WidgetKinds::All() { return kKinds; }

std::span<const char* const> WidgetKinds::CommonKeys() { return kCommon; }

uint8_t WidgetKinds::PartsOf(const LayoutNode& node) {
    const WidgetKind* kind = Find(node.kind);
    if (!kind) return 0;
    if (kind->build == BuildPanel && (node.Find("sprite") || node.Find("colour"))) return Bits(UiPart::Image);
    return kind->parts;
}

}  // namespace game
