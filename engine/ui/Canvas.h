// Canvas: the root of an interface tree drawn over the screen. It scales its tree from a reference
// resolution (1080x1920, portrait) to the window and draws it into the overlay draw list.
//
// Scaling: with Expand (the default) the scale is min(width/1080, height/1920), so the reference
// rectangle always fits: a 9:16 window maps 1:1 (540x960 at 0.5), a taller phone gains height in
// canvas units (1080x2400 is 1080x2400 units), a wider window gains width. MatchWidthOrHeight blends
// the two ratios logarithmically with `matchWidthOrHeight` (0 width, 1 height); Shrink takes the max.
// Canvas units are the anchored positions and sizes of every RectTransform below the canvas.
//
// Layout and hit tests work without a GPU (they read Screen::width()/height()). Several canvases
// draw in ascending sortingOrder, then creation order; hit tests go the other way.
//
// Overlay order each frame (DrawOverlay): world-space labels (WorldText), then canvases, then the
// immediate-mode GUI (components' OnGUI); then the cameras that draw over the interface
// (Camera::drawOverInterface), then the canvases of kOverCamerasSortingOrder and up.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
// Both are drawn over the screen; the camera form exists for code that asks for it.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    Vector2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vector2 r) { reference_ = r; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void setScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m) { renderMode_ = m; }

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The canvas rectangle in canvas units (the screen size divided by scaleFactor).
    Vector2 size() const;
    RectTransform* rectTransform() const { return RectOf(gameObject()); }
    bool isRootCanvas() const;

    // Fits the root rectangle to the screen and re-applies anchors below it. Drawing and hit tests do
    // this first; call it after changing Screen size in code that reads positions right away.
    void UpdateLayout();
    void Draw(DrawList2D& list);

    // Root canvases that are active and enabled, in drawing order.
    static const std::vector<Canvas*>& Active();
    // Root canvases from this sorting order on draw after the cameras that draw over the interface.
    static constexpr int kOverCamerasSortingOrder = 1000;

    // Draws everything of the interface layer (see the order above). The renderer calls its two
    // parts through its overlay hook; tests and tools can call it on their own list.
    static void DrawOverlay(DrawList2D& list);
    // The part under the over-interface cameras, and the canvases over them.
    static void DrawUnderCameras(DrawList2D& list);
    static void DrawOverCameras(DrawList2D& list);
    // Registers DrawOverlay with the renderer's overlay hook (once; harmless to repeat).
    static void InstallOverlay();
    // The scale a canvas with default settings would use now (WorldText sizes follow it).
    static float DefaultScaleFactor();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Vector2 reference_{1080.0f, 1920.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
    float match_ = 0.5f;
    int sortingOrder_ = 0;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    uint64_t serial_ = 0;
};

// Makes a root object with a RectTransform and a Canvas on it.
Canvas* CreateCanvas(std::string_view name, int sortingOrder = 0);

}  // namespace engine::ui
