/*
 * Turns entering and leaving a zone into one flag, and lets a coroutine animate the content from
 * that flag: grow, wait until the flag drops, shrink. Leaving is noticed either by the physics
 * contact or by a routine that polls the distance, and both end in InteractableExited.
 */
#include "game/ui/BaseInteractableController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace game {

using engine::Vector3;

void BaseInteractableController::OnTriggerEnter(engine::Collider& other) { InteractableTriggered(&other); }

void BaseInteractableController::OnTriggerExit(engine::Collider& other) {
    if (!customExitTrigger) InteractableExited(other.gameObject());
}

void BaseInteractableController::InteractableTriggered(engine::Collider* element) {
    // Further entries while the zone is held are ignored, so they start no second animation and do
    // not replace the tracked object.
    if (isTriggered_) return;
    isTriggered_ = true;
    StartCoroutine(InteractionScaleAnim());
    if (customExitTrigger) {
        triggerTr_.reset(element ? element->gameObject() : nullptr);
        StopCoroutine(customExitCorHandle_);
        customExitCorHandle_ = StartCoroutine(HandleExit());
    }
}

void BaseInteractableController::InteractableExited(engine::GameObject* element) {
    isTriggered_ = false;
    if (!element)
        if (engine::Transform* content = contentHolderTR.get()) content->setLocalScale(Vector3::one());
}

engine::Routine BaseInteractableController::HandleExit() {
    // The centre is read once, so the radius is measured from where the zone stood on entry.
    const Vector3 centre = transform()->position();
    while (triggerTr_ && Vector3::Distance(triggerTr_->transform()->position(), centre) < exitRadius)
        co_await engine::NextFrame();
    // Reached when the object is out of range or gone; a destroyed one leaves a null reference,
    // which InteractableExited takes as its cue to snap the scale.
    customExitCorHandle_ = {};
    InteractableExited(triggerTr_.get());
}

engine::Routine BaseInteractableController::InteractionScaleAnim() {
    const Vector3 s0 = Vector3::one();
    const Vector3 s1 = Vector3::one() * kPopScale;
    float t = 0.0f;
    for (;;) {
        engine::Transform* content = contentHolderTR.get();
        // Tested before t advances, so one extra pass writes the exact end scale. The speed must
        // be above 0 or t never gets here; at 2 the growth takes about half a second and the
        // shrink below, at double rate, a quarter.
        if (t >= 1.0f) {
            if (content) content->setLocalScale(s1);
            break;
        }
        t += engine::Time::deltaTime() * scaleAnimSpeed;
        if (content) content->setLocalScale(Vector3::Lerp(s0, s1, engine::Mathf::Clamp01(t)));
        co_await engine::NextFrame();
    }
    while (isTriggered_) co_await engine::NextFrame();
    t = 0.0f;
    for (;;) {
        engine::Transform* content = contentHolderTR.get();
        if (t >= 1.0f) {
            if (content) content->setLocalScale(s0);
            break;
        }
        t += engine::Time::deltaTime() * scaleAnimSpeed * 2.0f;
        if (content) content->setLocalScale(Vector3::Lerp(s1, s0, engine::Mathf::Clamp01(t)));
        co_await engine::NextFrame();
    }
}

}  // namespace game
