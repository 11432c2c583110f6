// EggBuilder: the free eggs of the world from content/eggs.json — a pick-up egg with one model per
// tier, the timed egg platform with its egg and 3D countdown label, and the eggs scattered in each
// section, handed to their SectionController (which places them as the save says).
#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include "game/world/EggContent.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

struct WorldLayout;
class EggPlatformController;
class LootableController;

struct EggBuilder {
    static constexpr float kPlatformRadius = 1.6f;  // the timed platform's disc
    // Shared by every egg of the world and the egg shops' emblems (one draw per tier).
    static const engine::MeshPtr& ShellMesh();
    static const engine::MaterialPtr& ShellMaterial(PetTier tier);
    // The glowing rim of the egg platform and the shop pads.
    static const engine::MaterialPtr& GlowRingMaterial();

    // The egg of a tier as a plain model ("Tier.<name>": shell and band), `size` units tall-ish.
    static engine::GameObject* BuildEggModel(engine::Transform* parent, PetTier tier, float size);
    // "Egg": a trigger on the loot layer with a LootableController and a child model per tier
    // ("Tier.Common" ...), built switched off (its section or platform offers it).
    static LootableController* BuildEgg(engine::Transform* parent, PetTier tier, float size);
    // The platform in its section (nothing when the content has none or the section does not exist).
    static EggPlatformController* BuildPlatform(engine::Transform* parent, const EggsDef& def, const WorldLayout& world);
    // Each section's eggs, built under the section and handed to its SectionController.
    static void BuildScattered(const EggsDef& def, const WorldLayout& world);
};

}  // namespace game
