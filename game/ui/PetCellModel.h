// PetCellModel: one cell of the pet storage screen — a pet cell (one owned copy), a slot cell (the
// equip grid) or a fusion cell. Slot and fusion cells point at the pet cell they show by its cellID.
// Shared as std::shared_ptr<PetCellModel> between the screen and the cell's display.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/progress/PetTier.h"

namespace game {

class PetCellController;

struct PetCellModel {
    int32_t cellID = 0;                                   // unique over the screen's life
    engine::Ref<engine::GameObject> cellHolder;           // in use while shown
    engine::Ref<PetCellController> petCellController;
    bool isUnlocked = false;     // pet cell: its kind is discovered; slot cell: the slot is owned
    bool isSelected = false;     // pet cell: equipped (equip view) or chosen for fusing (fuse view)
    int32_t referenceCellID = -1;  // slot or fusion cell: the pet cell it shows; -1 for none
    bool isFusing = false;       // pet cell: laid out for the fuse view
    bool isUsed = false;         // slot or fusion cell: taken
};

// The cell frame of a tier.
struct PetTierCellFrameModel {
    PetTier petTier = PetTier::Common;
    engine::ui::SpritePtr frameSprite;
};

}  // namespace game
