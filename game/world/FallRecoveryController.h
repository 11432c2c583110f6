// FallRecoveryController: keeps a body in the world. When its object sinks below the world's kill
// height it is put back, standing still, at the pose it had at its start step, with a warning line:
// whatever let it through the floor or a wall, the player (and any pet) is never lost for good.
//
//   auto* guard = player->AddComponent<FallRecoveryController>();
//   guard->killHeight = layout.killHeight;   // WorldLayout, from content/world.json
//
// The check runs in each physics step before the simulation moves bodies, so a body is back within
// one step of crossing the line. The Rigidbody (if any) on the same object loses its velocities.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class FallRecoveryController : public engine::Component {
public:
    // World y below which the object counts as fallen out.
    float killHeight = -10.0f;

    // The pose it returns to; taken at the start step, or set here (a later spawn point).
    void setStartPose(engine::Vector3 position, engine::Quaternion rotation);
    engine::Vector3 startPosition() const { return startPosition_; }
    // How many times the object has been put back.
    int32_t recoveries() const { return recoveries_; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
    bool hasStartPose_ = false;
    int32_t recoveries_ = 0;
};

}  // namespace game
