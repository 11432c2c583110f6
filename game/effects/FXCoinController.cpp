#include "game/effects/FXCoinController.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Culture.h"
#include "game/characters/CameraController.h"
#include "game/effects/EffectsManager.h"
#include "game/progress/MoneyManager.h"

namespace game {

namespace {
engine::Transform* CoinAnchor() {
    MoneyManager* money = MoneyManager::instance();
    return money ? money->GetCoinCollectTarget() : nullptr;
}
engine::Transform* CameraRig() {
    CameraController* rig = CameraController::instance();
    return rig ? rig->transform() : nullptr;
}
}  // namespace

void FXCoinController::Awake() {
    fxPS_.reset(GetComponent<engine::ParticleSystem>());
    float firstBurst = 0.0f;
    if (engine::ParticleSystem* ps = fxPS_.get(); ps && ps->emission.burstCount() > 0)
        firstBurst = std::round(ps->emission.GetBurst(0).count.constant());
    currentParticleCount_ = std::min(kMaxTexts, firstBurst);
    const int events = fxPS_ ? fxPS_->collision.maxCollisionEvents : 64;
    collisionEvents_.reserve(static_cast<size_t>(std::max(events, 1)));
    earningsPerParticle_.reserve(32);
}

void FXCoinController::Start() {
    if (!targetsCached_) CacheTargets();
}

void FXCoinController::CacheTargets() {
    targetsCached_ = true;
    coinTargetTr_.reset(CoinAnchor());
    effectParentTr_.reset(CameraRig());
}

void FXCoinController::FormatEarnings(float amount) {
    // Built in place so that a warm copy allocates nothing.
    earningsPerParticle_.clear();
    earningsPerParticle_.push_back('+');
    MoneyManager::AppendMoney(earningsPerParticle_, amount, engine::Culture::Current());
}

void FXCoinController::SetEarnings(float totalEarnings) {
    // The pool hands the amount over right after switching the copy on, before its first frame.
    if (!targetsCached_) CacheTargets();
    if (!useCollisions) {
        FormatEarnings(totalEarnings);
        if (EffectsManager* fx = EffectsManager::instance())
            fx->RequestEffect(EffectType::CoinsEarnedText, transform()->position(), engine::Vector3::zero(),
                              effectParentTr_.get(), earningsPerParticle_, -1.0f, coinTargetTr_.get());
        return;
    }
    // A burst without a first count shows no texts; keep the whole amount rather than divide by 0.
    FormatEarnings(currentParticleCount_ > 0.0f ? totalEarnings / currentParticleCount_ : totalEarnings);
    spawnedTextsCount_ = 0;
}

void FXCoinController::OnParticleCollision(engine::GameObject& other) {
    if (!useCollisions || static_cast<float>(spawnedTextsCount_) >= currentParticleCount_) return;
    // A burst never given earnings (the gold drop passes none) shows no texts: an empty text would
    // switch a text copy on that never plays, so it would stay busy for good.
    if (earningsPerParticle_.empty()) return;
    engine::ParticleSystem* ps = fxPS_.get();
    if (!ps) return;
    const int count = ps->GetCollisionEvents(&other, collisionEvents_);
    engine::Transform* anchor = CoinAnchor();
    engine::Transform* parent = CameraRig();
    EffectsManager* fx = EffectsManager::instance();
    for (int i = 0; i < count && fx; ++i) {
        if (static_cast<float>(spawnedTextsCount_) >= currentParticleCount_) break;
        ++spawnedTextsCount_;
        fx->RequestEffect(EffectType::CoinsEarnedText, collisionEvents_[static_cast<size_t>(i)].intersection,
                          engine::Vector3::zero(), parent, earningsPerParticle_, -1.0f, anchor);
    }
}

}  // namespace game
