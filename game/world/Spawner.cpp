/*
 * Scatters randomly placed and scaled copies of a template, placing each in world space before
 * hanging it under its parent.
 */
#include "game/world/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace game {

using engine::Random;
using engine::Vector3;

void Spawner::SpawnTarget() {
    if (!targetPrefab) {
        engine::Debug::LogWarning("Target Prefab is not assigned.");
        return;
    }
    engine::Transform* parent = targetParent ? targetParent.get() : transform();
    // Offsets run from minus half to plus half of the size: an edge of 10 gives -5 to 5, and an
    // edge of 0 keeps every copy at the centre's height.
    const Vector3 half = spawnAreaSize * 0.5f;
    for (int32_t i = 0; i < spawnAmount; ++i) {
        const Vector3 offset{Random::Range(-half.x, half.x), Random::Range(-half.y, half.y), Random::Range(-half.z, half.z)};
        engine::GameObject* copy = engine::Instantiate(*targetPrefab, nullptr);
        if (!copy) continue;
        copy->transform()->SetPositionAndRotation(spawnAreaCenter + offset, engine::Quaternion::identity());
        // One factor scales all three axes, so the template keeps its proportions.
        copy->transform()->setLocalScale(copy->transform()->localScale() *
                                         Random::Range(minScaleMultiplier, maxScaleMultiplier));
        copy->setName(targetPrefab->name);
        copy->transform()->SetParent(parent, true);
    }
}

}  // namespace game
