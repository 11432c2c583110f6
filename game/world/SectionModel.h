// SectionModel: one section of the world — where it lies along z, how many pet kinds open it, and
// whether it is open. Shared by the sections manager, the section's controller and its door.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SectionController;

struct SectionModel {
    int32_t sectionID = 0;                  // position in the manager's list (0 = first), set at start
    engine::Ref<engine::GameObject> obj;    // the section's root; its world z is the section's centre
    engine::Ref<SectionController> sectionController;  // the controller on `obj`, set at start
    float sectionLength = 60.0f;            // extent along z, world units
    bool isUnlocked = false;                // recomputed at every start from the discovered pet kinds
    int32_t petUnlockTarget = 0;            // pet kinds needed to open it; 0 or less: open from the start
};

}  // namespace game
