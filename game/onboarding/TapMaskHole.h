// TapMaskHole: the onboarding backdrop with a hole where the tap mask is. Four dim pieces fill the
// backdrop around the mask's rectangle and take every press that lands on them, so while a step
// waits a finger reaches only what lies inside the mask.
//
// Wiring: on the backdrop object (stretched over the canvas); the mask and the four pieces (children
// of the backdrop) with the setters. Refresh() lays the pieces out now; LateUpdate keeps them on
// the mask as it moves.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TapMaskHole : public engine::Component {
public:
    enum Piece { Top, Bottom, Left, Right };

    void setMask(engine::ui::RectTransform* mask) { mask_.reset(mask); }
    void setPiece(Piece which, engine::ui::RectTransform* piece) { pieces_[which].reset(piece); }
    engine::ui::RectTransform* mask() const { return mask_.get(); }
    engine::ui::RectTransform* piece(Piece which) const { return pieces_[which].get(); }

    // Lays the four pieces around the mask (with no mask, or the mask switched off, the top piece
    // covers the whole backdrop).
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    engine::Ref<engine::ui::RectTransform> mask_;
    std::array<engine::Ref<engine::ui::RectTransform>, 4> pieces_;
};

}  // namespace game
