// OffscreenMarkersCameraScript: the drawn markers. Lives on the main camera's object and, in the
// immediate-mode pass, draws an icon on the screen border for each registered OffscreenMarker whose
// object is out of view, with an arrow just outside the icon pointing at the object (at most
// maxMarkersActive a frame; the list is walked from the last registered, so the newest win). Icons
// of objects in nearly the same direction are spread along the border (MarkerSpread) before they
// are drawn, each arrow still towards its own object. Nothing is drawn while a full-screen
// interface is open.
//
// Sizes follow the camera's pixel height: icon c = H / 28, arrow d = c / 4; the icon's centre is kept
// c/2 + d from every edge. GUI space: pixels from the top-left corner, y down.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace game {

class OffscreenMarker;

class OffscreenMarkersCameraScript : public engine::Component {
public:
    int32_t maxMarkersActive = 10;

    // Where one marker is drawn on a W x H pixel view for a target at GUI point `target`.
    struct Placement {
        engine::Rect icon;        // GUI space, top-left corner and size c x c
        bool hasArrow = false;    // false when the target lies under the icon's centre
        engine::Matrix4x4 arrow;  // maps the arrow's rectangle (0, 0, d, d) to GUI space
        float iconSize = 0.0f, arrowSize = 0.0f;
    };
    static Placement Place(float width, float height, engine::Vector2 target);
    // The same with the icon's centre given (a place on the border other than the nearest one); the
    // arrow points from there at `target`.
    static Placement PlaceAt(float width, float height, engine::Vector2 target, engine::Vector2 iconCentre);

    // The script on the main camera, added to it when missing; null (warned) without a main camera.
    static OffscreenMarkersCameraScript* Instance();
    // Adds a marker; one already listed is refused with a warning naming it.
    void Register(OffscreenMarker* om);

    bool showGUI() const { return showGUI_; }
    int32_t trackedCount() const { return static_cast<int32_t>(_trackedObjects.size()); }
    // Markers drawn in the last pass, and where (GUI space).
    int32_t drawnCount() const { return drawnCount_; }
    const std::vector<Placement>& drawnPlacements() const { return placements_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    bool InView(const OffscreenMarker& om, const engine::Camera& cam);

    std::vector<engine::Ref<OffscreenMarker>> _trackedObjects;
    std::vector<engine::Renderer*> renderers_;  // scratch for the view test; keeps its capacity
    // Scratch of one pass (capacity kept): what is drawn, the objects' GUI points, the icons' centres.
    std::vector<Placement> placements_;
    std::vector<OffscreenMarker*> drawnMarkers_;
    std::vector<engine::Vector2> targets_, centres_;
    bool showGUI_ = true;
    bool subscribed_ = false;
    int32_t drawnCount_ = 0;
};

}  // namespace game
