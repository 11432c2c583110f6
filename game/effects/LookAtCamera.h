// LookAtCamera: turns its object each frame to look along the line from the main camera to it, so
// it faces the viewer as the camera itself sees it. Until a main camera exists it keeps looking
// for one, a frame at a time.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class LookAtCamera : public engine::Component {
public:
    engine::Camera* mainCamera() const { return mainCamera_.get(); }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace game
