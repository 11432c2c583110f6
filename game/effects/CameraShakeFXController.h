// CameraShakeFXController: the CameraShake effect. Jitters the game camera (the camera rig's first
// child, so the rig's follow is untouched) with a shake that dies down over `duration`, puts the
// camera back, and switches its own object off.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class CameraShakeFXController : public engine::Component {
public:
    float duration = 0.35f;   // seconds
    float amplitude = 0.25f;  // world units at the start
    float frequency = 30.0f;  // direction changes per second

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Restore();

    engine::Ref<engine::Transform> shaken_;
    engine::Vector3 rest_;
    engine::Vector3 offset_;
    float elapsed_ = 0.0f;
    float sinceChange_ = 0.0f;
    bool firstActivation_ = true;
};

}  // namespace game
