// MarkersBuilder: the canvas markers of the game scene — their own canvas over the interface, the
// OffscreenMarkersUIManager with its pool of elements made from content/ui/markers.json, and the
// tracers on what a player looks for: the egg shops, the upgrade pads, the reward platform while its
// egg is ready and the next closed door (content/markers.json says how each kind looks).
//
//   OffscreenMarkersUIManager* m = MarkersBuilder::BuildCanvas(def, layout);   // build step
//   MarkersBuilder::MarkWorld(def);                                              // after the world exists
#pragma once
#include "engine/core/Prefab.h"

namespace game {

struct LayoutFile;
struct MarkersDef;
class OffscreenMarkersUIManager;

struct MarkersBuilder {
    // Sorting order of the markers' canvas: over the interface canvas, under the reveal's.
    static constexpr int kCanvasSortingOrder = 1;

    // The template of one marker element from the layout's part "marker": a rectangle pinned at the
    // centre of the markers' area carrying an OffscreenMarkerUI bound to its "Icon" and
    // "ArrowPivot/Arrow". The layout's root is that area (the canvas less the HUD's bars).
    static engine::Prefab MarkerTemplate(const LayoutFile& layout);
    static OffscreenMarkersUIManager* BuildCanvas(const MarkersDef& def, const LayoutFile& layout);
    // Tracers on the scene's shops, platforms and doors, and the controller that moves the last two.
    static void MarkWorld(const MarkersDef& def);
};

}  // namespace game
