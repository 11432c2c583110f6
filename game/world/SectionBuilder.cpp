/*
 * Walks the laid-out sections in order, pairs each with the crystal definition at the same index,
 * and wires controllers, spawn points and door onto the roots that already exist. Each section is
 * registered with the manager last, once its components are set up.
 */
#include "game/world/SectionBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavMeshSource.h"
#include "game/world/CrystalBuilder.h"
#include "game/world/SectionController.h"
#include "game/world/SectionDoorController.h"
#include "game/world/SectionsManager.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

SectionsManager* SectionBuilder::Build(engine::Transform* parent, const WorldLayout& world, const CrystalsDef& crystals) {
    auto* manager = GameObject::Create("SectionsManager", parent)->AddComponent<SectionsManager>();
    // Only a warning: the loop below runs over the world's sections, so with four listed and three
    // built the fourth is never read.
    if (crystals.sections.size() > world.sections.size())
        engine::Debug::LogWarning("crystals.json lists " + std::to_string(crystals.sections.size()) +
                                  " sections, the world has " + std::to_string(world.sections.size()) +
                                  "; the extra ones grow nothing");
    for (size_t i = 0; i < world.sections.size(); ++i) {
        const SectionLayout& s = world.sections[i];
        // A section without a root is left out, but the index still advances, so later sections
        // keep their own crystal definitions.
        if (!s.root) continue;
        GameObject* root = s.root->gameObject();
        auto* section = root->AddComponent<SectionController>();
        if (i < crystals.sections.size()) {
            const CrystalSectionDef& c = crystals.sections[i];
            section->setCollectableType(c.type, c.baseHP, c.respawnTime);
            const float core = CrystalBuilder::Footprint(c.look);
            if (c.ownLook) section->setCollectablePrefab(std::make_shared<const engine::Prefab>(CrystalBuilder::CrystalPrefab(c.look)));
            std::vector<engine::Ref<engine::Transform>> points;
            points.reserve(c.spawnPoints.size());
            for (size_t p = 0; p < c.spawnPoints.size(); ++p) {
                GameObject* spot = GameObject::Create("CrystalSpot " + std::to_string(p), s.root);
                // Spawn points are flat, and their y is the section's local z: (2, 5) becomes (2,
                // 0, 5).
                spot->transform()->setLocalPosition({c.spawnPoints[p].x, 0.0f, c.spawnPoints[p].y});
                // The obstacle belongs to the spot and not to a crystal, so it is there for the
                // bake before anything has grown.
                spot->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, Vector3{core, 1.0f, core},
                                                          Vector3{0.0f, 0.5f, 0.0f});
                points.emplace_back(spot->transform());
            }
            section->setCollectableSpawnPoints(std::move(points));
        }
        // Outside the crystal block, so a section that grows nothing still gets its door.
        if (s.door.root) {
            auto* door = s.door.root->AddComponent<SectionDoorController>();
            door->setLockedHolder(s.door.locked);
            door->setUnlockedTriggerHolder(s.door.unlocked);
            door->setUnlockTargetTMP(s.door.label);
            door->setNavMeshArea(s.door.navArea);
            section->setSectionDoorController(door);
        }
        // The length is the section's extent along z: from 20 to 50 gives 30.
        manager->AddSection(root, s.zMax - s.zMin, s.petUnlockTarget);
    }
    return manager;
}

}  // namespace game
