#include "game/markers/OffscreenMarkersUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/markers/MarkerSpread.h"
#include "game/markers/OffscreenMarkerUI.h"
#include "game/ui/MenuManager.h"

namespace game {

namespace {
// Room between two markers' centres along the border, in markers' sizes: a little air between them.
constexpr float kSpreadRoom = 1.08f;
}  // namespace

using engine::GameObject;
using engine::ui::Canvas;

void OffscreenMarkersUIManager::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
    if (!cam_) cam_.reset(engine::Camera::main());
    if (!canvas_) setCanvas(gameObject()->GetComponent<Canvas>());
}

void OffscreenMarkersUIManager::setCanvas(Canvas* canvas) {
    canvas_.reset(canvas);
    canvasRect_.reset();
    if (!canvas) return;
    // Markers are drawn over the screen whatever the canvas was set to.
    if (canvas->renderMode() != engine::ui::RenderMode::ScreenSpaceOverlay)
        canvas->setRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvasRect_.reset(canvas->rectTransform());
}

void OffscreenMarkersUIManager::setCam(engine::Camera* cam) { cam_.reset(cam); }

void OffscreenMarkersUIManager::setCanvasRect(engine::ui::RectTransform* rect) { canvasRect_.reset(rect); }

Canvas* OffscreenMarkersUIManager::canvas() const { return canvas_.get(); }
engine::Camera* OffscreenMarkersUIManager::cam() const { return cam_.get(); }
engine::ui::RectTransform* OffscreenMarkersUIManager::canvasRect() const { return canvasRect_.get(); }

void OffscreenMarkersUIManager::Start() {
    if (subscribed_) return;
    subscribed_ = true;
    MenuManager::onFullScreenUIStateChanged.Add(this, [this](bool) { OnFullScreenUIStateChanged(); });
    OnFullScreenUIStateChanged();
}

void OffscreenMarkersUIManager::OnDestroy() {
    MenuManager::onFullScreenUIStateChanged.Remove(this);
    subscribed_ = false;
}

// Any open full-screen interface hides the markers; they come back only once the last one closes
// (screens overlap: a fuse opens the reveal before the storage screen closes).
void OffscreenMarkersUIManager::OnFullScreenUIStateChanged() {
    showGUI_ = !MenuManager::IsFullScreenUIOpen();
    if (Canvas* c = canvas_.get()) c->gameObject()->SetActive(showGUI_);
}

OffscreenMarkerUI* OffscreenMarkersUIManager::MakeMarker() {
    engine::ui::RectTransform* parent = canvasRect_.get();
    if (!parent || !markerTemplate_.build) {
        engine::Debug::LogWarning("OffscreenMarkersUIManager: no canvas or marker template; the target gets no marker");
        return nullptr;
    }
    GameObject* copy = engine::Instantiate(markerTemplate_, parent);
    OffscreenMarkerUI* marker = copy ? copy->GetComponent<OffscreenMarkerUI>() : nullptr;
    if (!marker) {
        engine::Debug::LogWarning("OffscreenMarkersUIManager: the marker template has no OffscreenMarkerUI");
        if (copy) engine::Object::Destroy(copy);
        return nullptr;
    }
    pooledMarkers_.emplace_back(marker);
    return marker;
}

void OffscreenMarkersUIManager::Prewarm(int count) {
    trackedMarkers_.reserve(static_cast<size_t>(count));
    pooledMarkers_.reserve(static_cast<size_t>(count));
    while (static_cast<int>(pooledMarkers_.size()) < count) {
        OffscreenMarkerUI* marker = MakeMarker();
        if (!marker) return;
        marker->gameObject()->SetActive(false);
    }
}

void OffscreenMarkersUIManager::RegisterTarget(engine::Transform* target, engine::ui::SpritePtr icon,
                                               engine::ui::SpritePtr arrow, engine::Color arrowColor) {
    if (!target) return;
    OffscreenMarkerUI* marker = nullptr;
    for (const auto& pooled : pooledMarkers_)
        if (OffscreenMarkerUI* m = pooled.get(); m && !m->IsMarking()) {
            marker = m;
            break;
        }
    if (!marker) marker = MakeMarker();
    if (!marker) return;
    marker->gameObject()->SetActive(true);
    marker->SetIcon(std::move(icon));
    marker->SetArrow(std::move(arrow), arrowColor);
    marker->SetCurrentTarget(target);
    trackedMarkers_.push_back({engine::Ref<engine::Transform>(target),
                               engine::Ref<engine::Renderer>(target->gameObject()->GetComponentInChildren<engine::Renderer>(true)),
                               engine::Ref<OffscreenMarkerUI>(marker)});
}

void OffscreenMarkersUIManager::Unregister(engine::Transform* target) {
    for (auto it = trackedMarkers_.begin(); it != trackedMarkers_.end(); ++it) {
        if (it->target.get() != target) continue;
        if (OffscreenMarkerUI* m = it->marker.get()) {
            m->SetCurrentTarget(nullptr);
            m->gameObject()->SetActive(false);
        }
        trackedMarkers_.erase(it);
        return;
    }
}

namespace {
bool InView(const engine::Renderer* r, const engine::Frustum& view) {
    return r && r->enabled() && r->gameObject()->activeInHierarchy() && view.Intersects(r->bounds());
}

void Show(OffscreenMarkerUI* m, bool on) {
    if (m->gameObject()->activeSelf() != on) m->gameObject()->SetActive(on);
}
}  // namespace

void OffscreenMarkersUIManager::LateUpdate() {
    if (!cam_) cam_.reset(engine::Camera::main());
    const engine::Camera* camera = cam_.get();
    engine::ui::RectTransform* rect = canvasRect_.get();
    if (!camera || !rect) return;
    // A resized window changes the canvas's size in units; placement reads it below.
    if (engine::Screen::width() != lastScreenW_ || engine::Screen::height() != lastScreenH_) {
        lastScreenW_ = engine::Screen::width();
        lastScreenH_ = engine::Screen::height();
        if (Canvas* c = canvas_.get()) c->UpdateLayout();
    }
    const engine::Frustum view = camera->frustum();
    int shown = 0;
    for (size_t i = 0; i < trackedMarkers_.size();) {
        const TrackedMarker& tracked = trackedMarkers_[i];
        OffscreenMarkerUI* marker = tracked.marker.get();
        const engine::Transform* target = tracked.target.get();
        // A destroyed target frees its element for good: the pool may hand that element to another
        // target, which this entry would otherwise keep switching off.
        if (!target || !marker) {
            if (marker) {
                marker->SetCurrentTarget(nullptr);
                Show(marker, false);
            }
            trackedMarkers_.erase(trackedMarkers_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        if (!target->gameObject()->activeInHierarchy() || shown >= maxMarkers ||
            InView(tracked.renderer.get(), view)) {
            Show(marker, false);
            continue;
        }
        // Switched on before placing, so the element's layout is live when it moves.
        Show(marker, true);
        if (marker->UpdatePositionAndRotation(*camera, *rect, target->position())) {
            if (shown < MarkerSpread::kMaxPoints) spread_[shown] = marker;
            ++shown;
        } else {
            Show(marker, false);
        }
    }
    SpreadPlaced(std::min(shown, MarkerSpread::kMaxPoints));
}

void OffscreenMarkersUIManager::SpreadPlaced(int placed) {
    if (placed < 2) return;
    float gap = 0.0f;
    engine::Vector2 half{};
    for (int i = 0; i < placed; ++i) {
        OffscreenMarkerUI* m = spread_[i];
        spreadAt_[i] = m->mainRect()->anchoredPosition();
        gap = std::max(gap, m->spreadSize());
        half = m->borderHalfSize();  // the same canvas rectangle for every element
    }
    if (!(half.x > 0.0f) || !(half.y > 0.0f)) return;
    MarkerSpread::Spread(spreadAt_, placed, {-half.x, -half.y}, {half.x, half.y}, gap * kSpreadRoom);
    for (int i = 0; i < placed; ++i) spread_[i]->mainRect()->setAnchoredPosition(spreadAt_[i]);
}

}  // namespace game
