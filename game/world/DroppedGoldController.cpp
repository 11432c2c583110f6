/*
 * Moves one gold pickup through drop, rest and collection, using routines that write its position
 * every frame. InitItem has to come first, since both the drop and the trigger ignore a pickup
 * without a model; SpawnItem then starts DropCollectableItem. That routine may go on to collect by
 * itself, while a touch stops it and starts GoToCollector, so the two do not move or pay for the
 * pickup together. didDrop_ holds off a second drop and canCollect_ a second collector.
 */
#include "game/world/DroppedGoldController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/core/MathUtilities.h"
#include "game/core/TextResources.h"
#include "game/effects/EffectsManager.h"
#include "game/progress/MoneyManager.h"
#include "game/world/GoldManager.h"

namespace game {

using engine::Vector3;

void DroppedGoldController::InitItem(const GoldModel& itemModel) {
    currentItemModel_ = itemModel;
    hasModel_ = true;
    // Has to be read while the pickup is at full size, because SpawnItem restores exactly this
    // scale.
    initScale_ = transform()->localScale();
    FormatValue();
    gameObject()->SetActive(false);
}

// Stores the notation along with the text, so that GoToCollector can tell when the text is out of
// date. Without a MoneyManager the text is just the plus sign.
void DroppedGoldController::FormatValue() {
    formattedNotation_ = MoneyManager::notation();
    formattedStringValue_.assign(1, '+');  // (a plain = "+" trips a false -Wrestrict in g++ 12 -O2)
    if (MoneyManager::instance()) MoneyManager::AppendMoney(formattedStringValue_, currentItemModel_.goldValue, engine::Culture::Current());
}

void DroppedGoldController::SpawnItem(Vector3 position) {
    gameObject()->SetActive(true);
    transform()->setLocalScale(initScale_);
    // DropCollectable returns early while didDrop_ is still set from the last use, so it is
    // cleared before the call.
    didDrop_ = false;
    canCollect_ = true;
    DropCollectable(position);
}

void DroppedGoldController::DropCollectable(Vector3 dropPos) {
    if (didDrop_ || !hasModel_) return;
    droppingCorHandle_ = StartCoroutine(DropCollectableItem(dropPos, 1.0f, false));
}

void DroppedGoldController::DropCollectable() { DropCollectable(transform()->position()); }

void DroppedGoldController::EnableCollection() {
    didDrop_ = false;
    canCollect_ = true;
}

void DroppedGoldController::StepTowards(Vector3 target, float speed) {
    transform()->setPosition(Vector3::MoveTowards(transform()->position(), target, speed * engine::Time::deltaTime()));
}

engine::Routine DroppedGoldController::DropCollectableItem(Vector3 initPos, float radiusMultiplier, bool spawnOnEdge) {
    didDrop_ = true;
    const Vector3 p = spawnOnEdge ? engine::Random::onUnitSphere() : engine::Random::insideUnitSphere();
    const float reach = dropRadius * radiusMultiplier;
    // Only x and z of the random point count: with a reach of 5, the point (0.6, 0.3, -0.2) lands
    // 3 along x and -1 along z from the drop. A drop below height 0 lands at 0.
    const Vector3 end{initPos.x + reach * p.x, std::max(initPos.y, 0.0f), initPos.z + reach * p.z};
    const Vector3 lift{0, dropCurveHeight * 0.25f, 0};
    const Vector3 pointA = initPos + (end - initPos) * 0.25f + lift;
    const Vector3 pointB = initPos + (end - initPos) * 0.75f + lift;

    transform()->setPosition(initPos);
    gameObject()->SetActive(true);
    float t = 0.0f;
    while (gameObject()->activeSelf()) {
        t += engine::Time::deltaTime() * dropAnimSpeed;
        transform()->setPosition(MathUtilities::CalculateBezierPoint(initPos, pointA, pointB, end, t, dropCurveHeight));
        co_await engine::NextFrame();
        if (t >= 1.0f) break;
    }
    // The last step can carry t past 1, say from 0.99 to 1.006, so the landing spot is set
    // exactly.
    transform()->setPosition(end);

    GoldManager* gold = GoldManager::instance();
    if (!gameObject()->activeSelf() || !gold || !gold->AutoCollectResources()) co_return;
    co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 1.0f));

    const Vector3 target = gold->GetResourceCollectTargetPos(currentItemModel_.goldType);
    const Vector3 fullScale = transform()->localScale();
    const Vector3 smallScale{0.1f, 0.1f, 0.1f};
    float d = Vector3::Distance(transform()->position(), target);
    while (d > distToCollect) {
        d = Vector3::Distance(transform()->position(), target);
        StepTowards(target, autoCollectAnimationSpeed);
        transform()->Rotate(rotationDir * rotationSpeed);
        // Full size holds until the target is within 1 unit; at distance 0.5 a full scale of 1 is
        // down to 0.1 + 0.9 * 0.5 = 0.55.
        transform()->setLocalScale(smallScale + (fullScale - smallScale) * engine::Mathf::Clamp01(d));
        co_await engine::NextFrame();
    }
    gold->DidCollectDroppedItem(currentItemModel_);
    gameObject()->SetActive(false);
}

void DroppedGoldController::OnTriggerEnter(engine::Collider& other) {
    if (!hasModel_ || !canCollect_) return;
    const int32_t layer = other.gameObject()->layer();
    if (layer != TextResources::LAYER_PLAYER && layer != TextResources::LAYER_MAGNET) return;
    canCollect_ = false;
    // Ends an arc or a self-collecting flight under way; left running, it would pull at the same
    // position and could pay the value again.
    StopCoroutine(droppingCorHandle_);
    droppingCorHandle_ = {};
    StartCoroutine(GoToCollector(other.transform()));
}

engine::Routine DroppedGoldController::GoToCollector(engine::Ref<engine::Transform> targetTr) {
    // An empty target gives distance 0, so the value is paid on the spot. Otherwise the target's
    // position is read afresh each frame to follow a moving player, and a reference that turns
    // empty in flight ends the loop and pays there.
    float d = targetTr ? Vector3::Distance(transform()->position(), targetTr->position()) : 0.0f;
    while (d > distToCollect && targetTr) {
        d = Vector3::Distance(transform()->position(), targetTr->position());
        StepTowards(targetTr->position(), autoCollectAnimationSpeed);
        co_await engine::NextFrame();
    }
    if (GoldManager* gold = GoldManager::instance()) gold->DidCollectDroppedItem(currentItemModel_);
    // The player may have changed the money notation since the pickup was made.
    if (formattedNotation_ != MoneyManager::notation()) FormatValue();
    if (auto* fx = EffectsManager::instance())
        fx->RequestEffect(EffectType::CoinsEarnedText, transform()->position(), Vector3::zero(), nullptr,
                          formattedStringValue_);
    gameObject()->SetActive(false);
}

}  // namespace game
