/*
 * Fits canvases to the screen, orders them and draws their element trees into 2D draw lists.
 * Enabling a canvas registers it and installs the overlay providers once; these later take the
 * enabled root canvases from Active(), split them at kOverCamerasSortingOrder and have each one
 * lay itself out before its tree is walked. The walk passes a DrawContext by value, so alpha,
 * transforms and the closing state reach an element's children but not its siblings. The mask and
 * raycast helpers follow the same hierarchy for hit testing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelTransition.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine::ui {

namespace {
// Borrowed pointers: OnEnable adds a canvas, OnDisable and OnDestroy take it out before it can
// dangle.
std::vector<Canvas*> g_enabled;
// Storage behind the reference Active() returns, reused by each call.
std::vector<Canvas*> g_active;
uint64_t g_serial = 0;
int g_overlayId = -1;

// Pixels per canvas unit. With a 1080x1920 reference on a 1080x2400 screen the ratios are 1 and
// 1.25: Expand picks 1, so the whole reference fits, and Shrink picks 1.25. Sizes are held to at
// least 1, which keeps the ratios positive and the logarithms finite.
float ScaleFor(Vector2 reference, ScreenMatchMode mode, float match) {
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    float sx = w / std::max(1.0f, reference.x), sy = h / std::max(1.0f, reference.y);
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = Mathf::Clamp01(match);
            // Blends in log space so that opposite ratios cancel: 2 and 0.5 at t = 0.5 give 1,
            // where a linear blend would give 1.25.
            return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
        }
    }
    return 1.0f;
}
}  // namespace

namespace detail {

// Climbs from `t` itself to the root; every enabled mask on a RectTransform must contain the
// point. With no mask the answer is true.
bool InsideMasks(const Transform* t, Vector2 p) {
    for (; t; t = t->parent()) {
        if (auto* m = t->gameObject()->GetComponent<RectMask2D>(); m && m->enabled())
            if (auto* rt = dynamic_cast<const RectTransform*>(t); rt && !rt->ContainsScreenPoint(p)) return false;
    }
    return true;
}

// Intersects the screen rectangles of the enabled masks from `t` up to the root. `out` is written
// only when the result is true, so callers must test the result first.
bool MaskClip(const Transform* t, Rect& out) {
    bool any = false;
    for (; t; t = t->parent()) {
        if (auto* m = t->gameObject()->GetComponent<RectMask2D>(); m && m->enabled()) {
            if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
                Rect r = rt->screenRect();
                if (!any) {
                    out = r;
                } else {
                    float x0 = std::max(out.x, r.x), y0 = std::max(out.y, r.y);
                    float x1 = std::min(out.xMax(), r.xMax()), y1 = std::min(out.yMax(), r.yMax());
                    // Masks that do not overlap give a zero-sized rectangle, never a negative one.
                    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                }
                any = true;
            }
        }
    }
    return any;
}

// Finds the topmost hit by searching in the reverse of drawing order: children before the object's
// own graphics, and later siblings before earlier ones.
GameObject* RaycastTree(Transform* t, Vector2 p) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    bool masked = false;
    for (const auto& c : go->components()) {
        if (!c || !c->enabled()) continue;
        // A group that lets presses through takes its whole subtree out of the search, so this
        // returns before the children are visited.
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && !g->blocksRaycasts()) return nullptr;
        if (dynamic_cast<RectMask2D*>(c.get())) masked = true;
    }
    // A point outside the mask cannot hit the children either, since they are clipped to it.
    if (masked) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && !rt->ContainsScreenPoint(p)) return nullptr;
    }
    const auto& kids = t->children();
    for (size_t i = kids.size(); i-- > 0;)
        if (GameObject* hit = RaycastTree(kids[i], p)) return hit;
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->raycastTarget() && g->isActiveAndEnabled() && g->Raycast(p)) return go;
    }
    return nullptr;
}

namespace {
// An interface element, its rectangle handed down by its parent and its parts typed once: no
// casts and no climbs to the root per element and frame. `interactable`: every enabled CanvasGroup
// above this element is interactable.
void DrawElement(RectTransform* rt, const Rect& rect, DrawList2D& list, DrawContext ctx, bool interactable) {
    GameObject* go = rt->gameObject();
    // Below a closing panel activeInHierarchy is false everywhere, so a ghost walk goes by each
    // object's own flag instead; children switched off themselves stay hidden.
    if (ctx.ghost) {
        if (!go->activeSelf()) return;
    } else if (!go->activeInHierarchy()) {
        // A panel just closed by its own flag is drawn on its way out, taking no presses.
        if (go->activeSelf()) return;
        bool closing = false;
        for (const UiPart& p : rt->uiParts())
            if (p.transition && p.transition->enabled() && p.transition->IsClosing()) closing = true;
        if (!closing) return;
        ctx.ghost = true;
    }
    const std::vector<UiPart>& parts = rt->uiParts();
    // A control's look counts the groups on its own object too, whatever their component order.
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].group && parts[i].group->enabled() && !parts[i].group->interactable()) interactable = false;
    bool clip = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const UiPart& p = parts[i];
        if (!p.component->enabled()) continue;
        if (p.group) ctx.alpha *= p.group->alpha();
        else if (p.selectable) p.selectable->ApplyLook(ctx, *rt, interactable);
        else if (p.mask) clip = true;
        else if (p.transition) p.transition->ApplyLook(ctx, *rt);
    }
    // The centre goes through the transform so far, so the scaling happens about the place where
    // the element is really drawn. Children inherit the scaled transform.
    if (ctx.popTarget == rt) {
        ctx.post = ctx.post.ThenScaleAbout(ctx.post.Apply(rt->screenRect().center()), ctx.popScale);
        ctx.popTarget = nullptr;
    }
    // Leaves before the clip is pushed, so PushClip and PopClip stay paired.
    if (ctx.alpha <= 0.001f) return;
    if (clip) {
        Vector3 w[4];
        rt->GetWorldCorners(w);
        Vector2 a = ctx.post.Apply({w[0].x, w[0].y}), b = ctx.post.Apply({w[2].x, w[2].y});
        // Minimum and absolute difference keep the rectangle positive even when a negative scale
        // swaps the two corners.
        list.PushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    }
    // Index loops, parts re-read after each draw: a graphic may add a child or a component while
    // drawing (the list is the element's own, refreshed in place).
    for (size_t i = 0; i < parts.size(); ++i) {
        Graphic* g = parts[i].graphic;
        if (g && (ctx.ghost ? g->enabled() : g->isActiveAndEnabled())) {
            g->Draw(list, ctx, rect);
            rt->uiParts();
        }
    }
    const auto& kids = rt->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        // A child's rectangle is derived from this one's, and `interactable` already includes this
        // element's groups. A child without a RectTransform goes back through DrawTree.
        if (RectTransform* child = rt->ChildRectAt(i, kids[i])) DrawElement(child, child->RectIn(rect), list, ctx, interactable);
        else DrawTree(kids[i], list, ctx);
    }
    if (clip) list.PopClip();
}
}  // namespace

void DrawTree(Transform* t, DrawList2D& list, DrawContext ctx) {
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        // Entering the element walk costs one climb: the groups above are checked here, and
        // DrawElement adds those on the object itself.
        DrawElement(rt, rt->rect(), list, ctx, CanvasGroup::AllowsInteraction(t->parent()));
        return;
    }
    // A plain Transform inside an interface tree: only groups and graphics apply to it.
    GameObject* go = t->gameObject();
    if (!(ctx.ghost ? go->activeSelf() : go->activeInHierarchy())) return;
    for (const auto& c : go->components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) ctx.alpha *= g->alpha();
    if (ctx.alpha <= 0.001f) return;
    // The count is read again on each pass because drawing may add a component.
    for (size_t i = 0; i < go->components().size(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(go->components()[i].get()); g && (ctx.ghost ? g->enabled() : g->isActiveAndEnabled()))
            g->Draw(list, ctx, Rect{});
    const auto& kids = t->children();
    for (size_t i = 0; i < kids.size(); ++i) DrawTree(kids[i], list, ctx);
}

}  // namespace detail

float Canvas::scaleFactor() const { return ScaleFor(reference_, matchMode_, match_); }

float Canvas::DefaultScaleFactor() { return ScaleFor({1080.0f, 1920.0f}, ScreenMatchMode::Expand, 0.5f); }

// The screen measured in canvas units: 1080x2400 pixels at scale 1.25 are 864x1920.
Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {std::max(1, Screen::width()) / s, std::max(1, Screen::height()) / s};
}

// Starts at the parent, so the canvas does not count itself; a disabled canvas above does not make
// this one nested.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// A root canvas is driven by the screen: centred, scaled by the factor and sized to screen /
// factor, so it covers the screen exactly. A nested one keeps its own placement and only
// refreshes. Most values are compared first, so an unchanged screen does not call those setters
// every frame.
void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        float s = scaleFactor();
        Vector2 sz = size();
        if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->setPivot({0.5f, 0.5f});
        if (!(rt->anchorMin() == Vector2{0.5f, 0.5f}) || !(rt->anchorMax() == Vector2{0.5f, 0.5f}))
            rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        Vector3 scale{s, s, 1.0f};
        if (!(rt->localScale() == scale)) rt->setLocalScale(scale);
        Vector3 pos{std::max(1, Screen::width()) * 0.5f, std::max(1, Screen::height()) * 0.5f, 0.0f};
        if (!(rt->position() == pos)) rt->setPosition(pos);
        rt->setSizeDelta(sz);
    }
    rt->RefreshLayout();
}

// Layout comes first because the walk reads the rectangles it sets.
void Canvas::Draw(DrawList2D& list) {
    UpdateLayout();
    DrawContext ctx;
    ctx.scaleFactor = scaleFactor();
    detail::DrawTree(transform(), list, ctx);
}

// Rebuilt on every call, so changes to order, activity or parent count at once. The returned
// reference is shared: the next call overwrites its contents.
const std::vector<Canvas*>& Canvas::Active() {
    g_active.clear();
    for (Canvas* c : g_enabled)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) g_active.push_back(c);
    std::sort(g_active.begin(), g_active.end(), [](const Canvas* a, const Canvas* b) {
        // Equal orders fall back to the serial, so the canvas enabled first is drawn first.
        return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->serial_ < b->serial_;
    });
    return g_active;
}

void Canvas::DrawOverlay(DrawList2D& list) {
    DrawUnderCameras(list);
    DrawOverCameras(list);
}

void Canvas::DrawUnderCameras(DrawList2D& list) {
    WorldText::DrawAll(list);
    const std::vector<Canvas*>& active = Active();
    // The list is sorted, so the loop can stop at the first canvas that belongs over the cameras.
    for (size_t i = 0; i < active.size() && active[i]->sortingOrder_ < kOverCamerasSortingOrder; ++i)
        active[i]->Draw(list);
    GUI::RunOnGUI(list);
}

void Canvas::DrawOverCameras(DrawList2D& list) {
    const std::vector<Canvas*>& active = Active();
    for (size_t i = 0; i < active.size(); ++i)
        if (active[i]->sortingOrder_ >= kOverCamerasSortingOrder) active[i]->Draw(list);
}

// Runs on every enable but registers the two providers only the first time; they look up the
// active canvases at each draw, so no canvas needs a provider of its own.
void Canvas::InstallOverlay() {
    if (g_overlayId >= 0) return;
    g_overlayId = RenderSystem::AddOverlayProvider([](DrawList2D& list) { Canvas::DrawUnderCameras(list); }, 0);
    RenderSystem::AddOverlayProvider([](DrawList2D& list) { Canvas::DrawOverCameras(list); }, RenderSystem::kOverCamerasOrder);
}

void Canvas::OnEnable() {
    // Given on the first enable and kept afterwards, so switching a canvas off and on does not
    // change its place among equals.
    if (serial_ == 0) serial_ = ++g_serial;
    if (std::find(g_enabled.begin(), g_enabled.end(), this) == g_enabled.end()) g_enabled.push_back(this);
    EventSystem::Install();
    InstallOverlay();
}

void Canvas::OnDisable() { g_enabled.erase(std::remove(g_enabled.begin(), g_enabled.end(), this), g_enabled.end()); }

// Removing a canvas that is no longer listed does nothing, so this may follow OnDisable.
void Canvas::OnDestroy() { OnDisable(); }

Canvas* CreateCanvas(std::string_view name, int sortingOrder) {
    GameObject* go = CreateUIObject(name, nullptr);
    Canvas* c = go->AddComponent<Canvas>();
    c->setSortingOrder(sortingOrder);
    // Lays out at once, so the rectangle is usable before the first Draw.
    c->UpdateLayout();
    return c;
}

}  // namespace engine::ui
