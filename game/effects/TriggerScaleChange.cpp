/*
 * Trigger events set one inside flag and start a routine that moves the container's scale in a
 * straight line to its target. Entering and leaving share that routine, so at most one is kept
 * running.
 */
#include "game/effects/TriggerScaleChange.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/core/TextResources.h"

namespace game {

void TriggerScaleChange::Start() {
    // Read once, as the scale to return to; without a container it stays at one.
    if (engine::GameObject* c = container.get()) initialScale = c->transform()->localScale();
}

void TriggerScaleChange::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != TextResources::LAYER_PET || playerInside) return;
    playerInside = true;
    ScaleTowards(targetScale);
}

void TriggerScaleChange::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() != TextResources::LAYER_PET || !playerInside) return;
    playerInside = false;
    ScaleTowards(initialScale);
}

void TriggerScaleChange::ScaleTowards(engine::Vector3 target) {
    // Two routines left running would both write the scale each frame.
    StopCoroutine(scaleRoutine);
    scaleRoutine = StartCoroutine(ScaleRoutine(target));
}

engine::Routine TriggerScaleChange::ScaleRoutine(engine::Vector3 target) {
    engine::GameObject* obj = container.get();
    if (!obj) co_return;
    engine::Transform* tr = obj->transform();
    const engine::Vector3 start = tr->localScale();
    // From scale 1 to 2 on all axes the distance is about 1.73, so at speed 2 it takes about 0.87
    // s. Equal scales give 0 and skip the loop, and with it the division by duration.
    const float duration = engine::Vector3::Distance(start, target) / scaleSpeed;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        tr->setLocalScale(start + (target - start) * std::min(elapsed / duration, 1.0f));
        co_await engine::NextFrame();
        // The container may be destroyed during the wait, which would leave the transform pointer
        // dangling.
        if (!container) co_return;
    }
    tr->setLocalScale(target);
}

}  // namespace game
