// Spawner: scatters copies of a template in a box, each at a random spot and size (a designers' aid
// for dressing a scene; nothing in the game runs it on its own).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace game {

class Spawner : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> targetPrefab;
    engine::Ref<engine::Transform> targetParent;  // the spawner's own object when empty
    engine::Vector3 spawnAreaCenter;              // world coordinates
    engine::Vector3 spawnAreaSize{10, 0, 10};
    float minScaleMultiplier = 0.8f;
    float maxScaleMultiplier = 1.2f;
    int32_t spawnAmount = 1;

    // Places spawnAmount copies, unrotated, each axis uniform within half the box's edge.
    void SpawnTarget();
};

}  // namespace game
