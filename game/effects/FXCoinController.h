// FXCoinController: a burst of coin particles that shows the amount earned as floating texts that fly
// to the money counter — once at the effect's position, or (with collisions) where up to three of
// the burst's coins hit the ground, each showing an equal share.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class FXCoinController : public engine::Component {
public:
    static constexpr float kMaxTexts = 3.0f;

    // Sets the text the burst shows: "+" and the short money text of the amount (the whole amount,
    // or with collisions its share per text). Without collisions the text is requested at once.
    void SetEarnings(float totalEarnings);

    bool useCollisions = true;

    // --- State -----------------------------------------------------------------------------------
    engine::ParticleSystem* fxPS() const { return fxPS_.get(); }
    float currentParticleCount() const { return currentParticleCount_; }
    const std::string& earningsPerParticle() const { return earningsPerParticle_; }
    int spawnedTextsCount() const { return spawnedTextsCount_; }

protected:
    void Awake() override;
    void Start() override;
    void OnParticleCollision(engine::GameObject& other) override;

private:
    void CacheTargets();
    void FormatEarnings(float amount);

    engine::Ref<engine::ParticleSystem> fxPS_;
    float currentParticleCount_ = 0.0f;
    std::string earningsPerParticle_;
    int spawnedTextsCount_ = 0;
    std::vector<engine::ParticleCollisionEvent> collisionEvents_;
    engine::Ref<engine::Transform> coinTargetTr_;
    engine::Ref<engine::Transform> effectParentTr_;
    bool targetsCached_ = false;
};

}  // namespace game
