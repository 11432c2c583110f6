// EggBuilder: the free eggs of the world from content/eggs.json — a pick-up egg with one model per
// tier, the timed egg platform with its egg and 3D countdown label, and the eggs scattered in each
// section, handed to their SectionController (which places them as the save says).
#pragma once
#include <vector>

#include "game/world/EggContent.h"

namespace engine {
class Transform;
}

namespace game {

struct WorldLayout;
class EggPlatformController;
class LootableController;

struct EggBuilder {
    // "Egg": a trigger on the loot layer with a LootableController and a child model per tier
    // ("Tier.Common" ...), built switched off (its section or platform offers it).
    static LootableController* BuildEgg(engine::Transform* parent, PetTier tier, float size);
    // The platform in its section (nothing when the content has none or the section does not exist).
    static EggPlatformController* BuildPlatform(engine::Transform* parent, const EggsDef& def, const WorldLayout& world);
    // Each section's eggs, built under the section and handed to its SectionController.
    static void BuildScattered(const EggsDef& def, const WorldLayout& world);
};

}  // namespace game
