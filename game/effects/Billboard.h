// Billboard: turns its object each frame so that its face looks away from the camera rig, toward
// the viewer (a sign or a label reads face-on from wherever the rig stands). Other builders add it,
// with no set-up, to the 3D labels they make.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class Billboard : public engine::Component {
public:
    // Closer than this to the rig there is no direction to face: the object keeps its rotation.
    static constexpr float kMinDistance = 0.00001f;

    engine::Transform* mainCamTr() const { return mainCamTr_.get(); }

    void Start() override;
    // After the routines, so the rig's follow of this frame is already done.
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> mainCamTr_;
};

}  // namespace game
