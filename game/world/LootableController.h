// LootableController: an egg lying in a section that the player can pick up for a free pet. The
// section hands each egg its section and its place in the section's list at start; picking it up
// and hatching belong to the scattered eggs themselves (not built yet: today an egg is only placed).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SectionController;

class LootableController : public engine::Component {
public:
    engine::Ref<SectionController> currentBelongingSection;
    int32_t lootID = -1;  // the egg's place in its section's list, the saved record's lootableID
};

}  // namespace game
