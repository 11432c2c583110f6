// SweatDripController: drops of sweat from a tired character, emitted at a rate set from a 0..1
// amount. The amount runs against the rate: 0 gives maxEmission, 1 gives minEmission.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class SweatDripController : public engine::Component {
public:
    // Ignored until the controller has found its particle system (first frame) or when there is none.
    void UpdateDripAmount(float dripAmount);

    float minEmission = 0.0f;
    float maxEmission = 10.0f;

    engine::ParticleSystem* mainPS() const { return mainPS_.get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::ParticleSystem> mainPS_;
};

}  // namespace game
