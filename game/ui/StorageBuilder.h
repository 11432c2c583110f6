// StorageBuilder: the pet storage screen (content/ui/storage.json) and its slot purchase pop-up
// (content/ui/slotshop.json) on the interface canvas, bound to a PetCanvasController; the pets
// button on the HUD opens the screen and carries its alert badge.
//
//   StorageBuilder::CheckParams(file);                       // the content check at start
//   StorageBuilder::Build(canvas->transform(), petsButton, styles);
#pragma once

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class ContentNode;
class PetCanvasController;
struct LayoutStyles;

struct StorageBuilder {
    // Checks storage.json's params (grids, titles, frames, the first slots) for the run's content check.
    static void CheckParams(const ContentNode& storageLayout);
    // A cell grid's `cellSize`, `spacing` and `padding`: each, when present, [x, y] of 0..2000.
    static void CheckGridVectors(const ContentNode& grid);
    // The screen above everything built so far, then the slot pop-up above it. A missing element is
    // a content error against its layout file; the controller is returned even then (null only
    // without a canvas).
    static PetCanvasController* Build(engine::Transform* canvasRoot, engine::GameObject* petControlButton,
                                      const LayoutStyles& styles);
};

}  // namespace game
