// OffscreenMarkersUIManager: the canvas markers. Objects carrying an OffscreenMarkerGOTracer are
// tracked while switched on; each frame, after everything has moved, every tracked target that is out
// of view gets one OffscreenMarkerUI from the pool, placed on the canvas border towards it (at most
// maxMarkers a frame, earlier registrations first). Markers of targets in nearly the same direction
// are then spread along the border so none covers another (MarkerSpread); each arrow still points at
// its own target. The whole canvas hides while any full-screen interface is open
// (MenuManager::IsFullScreenUIOpen).
//
// Manual
//   wiring           setCanvas, setCam (else the main camera), setMarkerTemplate (a template whose
//                    copy carries an OffscreenMarkerUI); Prewarm(n) makes n elements up front so the
//                    frame loop never makes one.
//   RegisterTarget   a free pooled element (a new copy only when all are busy), given the sprites and
//                    colour; the target's first renderer decides whether it is in view. Twice: two markers.
//   Unregister       frees the first element marking `target`.
// Not kept across scene loads.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "game/core/MonoSingleton.h"
#include "game/markers/MarkerSpread.h"

namespace engine {
class Camera;
class Renderer;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

class OffscreenMarkerUI;

class OffscreenMarkersUIManager : public MonoSingleton<OffscreenMarkersUIManager> {
public:
    static constexpr const char* kClassName = "OffscreenMarkersUIManager";

    struct TrackedMarker {
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Renderer> renderer;  // the target's first renderer when registered; none: never in view
        engine::Ref<OffscreenMarkerUI> marker;
    };

    int32_t maxMarkers = 10;

    void Init() override;

    void RegisterTarget(engine::Transform* target, engine::ui::SpritePtr icon, engine::ui::SpritePtr arrow,
                        engine::Color arrowColor);
    void Unregister(engine::Transform* target);

    // ---- wiring ----------------------------------------------------------------------------------
    void setCanvas(engine::ui::Canvas* canvas);
    void setCam(engine::Camera* cam);
    // The rectangle the markers are placed in and parented to, when it is not the whole canvas (an
    // area of it, stretched with insets, whose centre the markers' anchors sit at).
    void setCanvasRect(engine::ui::RectTransform* rect);
    void setMarkerTemplate(engine::Prefab prefab) { markerTemplate_ = std::move(prefab); }
    // Makes elements until the pool holds `count`, and room for `count` tracked targets.
    void Prewarm(int count);

    // ---- reading (tests, dump) -------------------------------------------------------------------
    const std::vector<TrackedMarker>& trackedMarkers() const { return trackedMarkers_; }
    const std::vector<engine::Ref<OffscreenMarkerUI>>& pooledMarkers() const { return pooledMarkers_; }
    bool showGUI() const { return showGUI_; }
    engine::ui::Canvas* canvas() const;
    engine::Camera* cam() const;
    engine::ui::RectTransform* canvasRect() const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    OffscreenMarkerUI* MakeMarker();
    void OnFullScreenUIStateChanged();
    // Pushes apart the markers placed this frame (spread_ holds them) that sit too close together.
    void SpreadPlaced(int placed);

    engine::Ref<engine::ui::Canvas> canvas_;
    engine::Ref<engine::Camera> cam_;
    engine::Ref<engine::ui::RectTransform> canvasRect_;
    engine::Prefab markerTemplate_;
    std::vector<TrackedMarker> trackedMarkers_;
    std::vector<engine::Ref<OffscreenMarkerUI>> pooledMarkers_;
    // This frame's shown markers and their places, for the spread (fixed: nothing allocated a frame).
    OffscreenMarkerUI* spread_[MarkerSpread::kMaxPoints] = {};
    engine::Vector2 spreadAt_[MarkerSpread::kMaxPoints] = {};
    bool showGUI_ = true;
    bool subscribed_ = false;
    int lastScreenW_ = 0, lastScreenH_ = 0;
};

}  // namespace game
