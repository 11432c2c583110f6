/*
 * Runs each interaction as one coroutine. OnTriggerEnter lets only the player's layer through and
 * starts HandleInteraction, which waits for the body to stand still, fills the ring through
 * SetFill, reports the layer, waits for the body to leave, drains the ring and reports -1.
 * isHandlingInteraction_ links the two: it is set before the coroutine starts and cleared at both
 * of its exits, so entries in between are ignored. Leaving is judged by distance from the zone's
 * centre, not by a trigger exit.
 */
#include "game/ui/InteractionZoneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/core/TextResources.h"

namespace game {

using engine::Vector3;

void InteractionZoneController::Start() { ShowIndicator(false); }

void InteractionZoneController::OnEnable() { isHandlingInteraction_ = false; }

void InteractionZoneController::ShowIndicator(bool shown) {
    if (engine::GameObject* fill = interactionIndicatorFill.get()) fill->SetActive(shown);
}

void InteractionZoneController::SetFill(float glowMax) {
    glowMax_ = glowMax;
    // The value is stored before this test, so glowMax() follows the fill even when the ring has
    // no material.
    if (!fillMaterial_) return;
    fillMaterial_->SetFloat(KEY_FILL_MAX, glowMax);
    // -3 (empty) .. 1 (full) as a brightness the renderer shows.
    const float lit = engine::Mathf::Clamp01((glowMax + 3.0f) / 4.0f);
    // At glowMax -1, lit is (-1 + 3) / 4 = 0.5, half the glow colour.
    fillMaterial_->emission = engine::Color{glowColour.r * lit, glowColour.g * lit, glowColour.b * lit, 1.0f};
}

void InteractionZoneController::OnTriggerEnter(engine::Collider& other) {
    if (isHandlingInteraction_) return;
    engine::GameObject* go = other.gameObject();
    if (go->layer() != TextResources::LAYER_PLAYER) return;
    isHandlingInteraction_ = true;
    interactionCorHandle_ = StartCoroutine(HandleInteraction(go, go->layer()));
}

engine::Routine InteractionZoneController::HandleInteraction(engine::Ref<engine::GameObject> element, int32_t layer) {
    const Vector3 centre = transform()->position();
    // A destroyed body counts as 1e9 away, so the exit test below also protects the later use of
    // element.
    auto distance = [&] { return element ? Vector3::Distance(centre, element->transform()->position()) : 1e9f; };
    Vector3 stamp = element ? element->transform()->position() : Vector3::zero();
    float dwell = 0.0f;
    ShowIndicator(true);

    // Standing still long enough starts the fill; walking out ends it all.
    for (;;) {
        if (distance() > exitRadius) {
            ShowIndicator(false);
            isHandlingInteraction_ = false;
            co_return;
        }
        const Vector3 now = element->transform()->position();
        // stamp stays put during small moves, so slow drift adds up: two steps of 0.3 in one
        // direction restart the wait.
        if (Vector3::Distance(now, stamp) >= kMoveTolerance) {
            stamp = now;
            dwell = 0.0f;
        } else {
            dwell += engine::Time::deltaTime();
            if (dwell >= activationWaitTime) break;
        }
        co_await engine::NextFrame();
    }

    engine::GameObject* fill = interactionIndicatorFill.get();
    engine::Renderer* ring = fill ? fill->GetComponentInChildren<engine::Renderer>() : nullptr;
    fillMaterial_ = ring ? ring->material() : nullptr;
    if (fillMaterial_) fillMaterial_->SetFloat(KEY_FILL_MIN, 1.0f);
    SetFill(-3.0f);
    float t = 0.0f;
    bool left = false;
    for (;;) {
        t += engine::Time::deltaTime() * interactionFillSpeed;
        SetFill(-3.0f + engine::Mathf::Clamp01(t) * 4.0f);
        co_await engine::NextFrame();
        // Tested before the full check, so walking out on the last frame of the fill reports no
        // layer.
        if (distance() > exitRadius) {
            left = true;
            break;
        }
        if (t >= 1.0f) break;
    }
    if (!left) {
        onInteractionUpdate.Invoke(layer);
        while (distance() < exitRadius) co_await engine::NextFrame();
    }

    // Empty the ring again (an interrupted fill also empties from full glow).
    t = 0.0f;
    for (;;) {
        t += engine::Time::deltaTime() * interactionFillSpeed;
        SetFill(1.0f - engine::Mathf::Clamp01(t) * 4.0f);
        if (t >= 1.0f) break;
        co_await engine::NextFrame();
    }
    // Sent after an interrupted fill too, so listeners can get -1 without a layer before it; a
    // wait abandoned before the fill sends nothing.
    onInteractionUpdate.Invoke(-1);
    fillMaterial_ = nullptr;
    ShowIndicator(false);
    isHandlingInteraction_ = false;
}

}  // namespace game
