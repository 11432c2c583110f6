/*
 * Runs one crystal through growing, being struck, breaking and growing back. InitCollectable has
 * to come first, since it stores the record and looks up the components the other methods use;
 * SpawnCollectable then fills the hit points, which IsAlive and DoDamage go by. DoDamage asks for
 * the effects, lowers the hit points and schedules Respawn by name, and Respawn leads back into
 * SpawnCollectable. Components and managers are tested for null before use, so a crystal lacking
 * one still takes damage and breaks.
 */
#include "game/world/CollectableController.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HealthBarController.h"
#include "game/ui/HapticsManager.h"
#include "game/world/GoldManager.h"

namespace game {

using engine::Vector3;

// Hit points are left at 0 here, so DoDamage turns strikes away until the first SpawnCollectable.
void CollectableController::InitCollectable(std::shared_ptr<CollectableModel> _collectableModel,
                                            int32_t _belongsToSectionID) {
    currentCollectableModel_ = std::move(_collectableModel);
    belongsToSectionID_ = _belongsToSectionID;
    targetScale_ = Vector3::zero();
    baseCollider_ = GetComponent<engine::Collider>();
    animator_ = GetComponentInChildren<engine::Animator>();
    healthBar_ = GetComponent<HealthBarController>();
    HASH_HIT = engine::Animator::StringToHash("Hit");
    gameObject()->SetActive(false);
}

void CollectableController::SpawnCollectable(Vector3 spawnPos) {
    if (!currentCollectableModel_) {
        engine::Debug::LogError("Collectable not initialized!");
        return;
    }
    if (engine::Animator* a = animator_.get()) a->setEnabled(true);
    transform()->SetPositionAndRotation(
        spawnPos, engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 359)), 0.0f));
    initScale_ = Vector3::one() * engine::Random::Range(1.0f, 1.5f);
    transform()->setLocalScale(initScale_);
    gameObject()->SetActive(true);
    // Breaking switches the collider off, so growing has to switch it on again.
    if (engine::Collider* c = baseCollider_.get()) c->setEnabled(true);
    currentHP_ = currentCollectableModel_->baseHP;
    // Grown back whole: the next strike shows a full bar again.
    if (HealthBarController* bar = healthBar_.get()) bar->DeactivateHealthBar();
    // Worked out once per growth, one unit above the crystal's position, and reused by the strikes
    // that follow.
    effectPos_ = transform()->position() + Vector3(0, 1, 0);
}

bool CollectableController::DoDamage(int32_t _dmg) {
    // Also guards the record: hit points rise from 0 only in SpawnCollectable, which refuses to
    // run without one, so the uses of currentCollectableModel_ below need no check of their own.
    if (!IsAlive()) return false;
    if (EffectsManager* fx = EffectsManager::instance()) {
        fx->RequestEffect(EffectType::Hit, effectPos_, Vector3::zero());
        char digits[16];  // the strike's figure, written on the stack: strikes come many a second
        // An int32_t takes at most 11 characters (-2147483648), so the buffer suffices; to_chars
        // writes no terminator, hence the explicit length below.
        const auto end = std::to_chars(digits, digits + sizeof digits, _dmg).ptr;
        fx->RequestEffect(EffectType::CoinsEarnedText, effectPos_, Vector3::zero(), nullptr,
                          std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    if (engine::Animator* a = animator_.get()) a->SetTrigger(HASH_HIT);

    const int64_t left = static_cast<int64_t>(currentHP_) - _dmg;  // a huge strike must not wrap round
    currentHP_ = left < 0 ? 0 : static_cast<int32_t>(left);
    // Comes before either Invoke below: a heal due in 1 s would otherwise regrow a crystal broken
    // by this strike ahead of its respawn time.
    CancelInvoke("Respawn");
    if (HealthBarController* bar = healthBar_.get()) {
        bar->InitHealthBar(static_cast<float>(currentCollectableModel_->baseHP), belongsToSectionID_ + 1);
        bar->UpdateHealthUI(static_cast<float>(currentHP_));
    }
    if (left > 0) {
        HapticsManager::PlayEvent(SoundEvent::Strike);
        // In floating point: with whole numbers the first strike would shrink it to nothing.
        const int32_t baseHP = currentCollectableModel_->baseHP;
        // Share of the hit points lost: 75 left of 100 gives 0.25, and with a zero targetScale_
        // the crystal stands at 0.75 of initScale_. Scaling from initScale_, not from the current
        // scale, keeps strikes from compounding. A base of 0 would divide by zero, so it counts as
        // all lost.
        const float t = baseHP > 0 ? engine::Mathf::Clamp01(1.0f - static_cast<float>(currentHP_) / static_cast<float>(baseHP)) : 1.0f;
        transform()->setLocalScale(initScale_ + (targetScale_ - initScale_) * t);
        Invoke("Respawn", &CollectableController::Respawn, kHealDelay);
        return true;
    }

    if (EffectsManager* fx = EffectsManager::instance())
        fx->RequestEffect(EffectType::CollectableDestroyed, effectPos_, Vector3::zero());
    HapticsManager::PlayEvent(SoundEvent::Break);
    if (GoldManager* gold = GoldManager::instance()) gold->DropGold(transform()->position(), engine::Random::Range(2, 6));
    // Hidden by its scale alone: the object stays active until Respawn runs.
    transform()->setLocalScale(targetScale_);
    Invoke("Respawn", &CollectableController::Respawn, currentCollectableModel_->respawnTime);
    if (engine::Collider* c = baseCollider_.get()) c->setEnabled(false);
    // The trigger was set earlier in this same call; clearing it keeps a leftover hit from playing
    // on the regrown crystal.
    if (engine::Animator* a = animator_.get()) a->ResetTrigger(HASH_HIT);
    return false;
}

void CollectableController::Respawn() {
    gameObject()->SetActive(false);
    SpawnCollectable(transform()->position());
}

}  // namespace game
