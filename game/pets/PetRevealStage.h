// PetRevealStage: the reveal's 3D stage — a podium far from the world, seen by a camera of its own
// that draws over the interface, so the shown pet stands in front of the reveal's dimmed backdrop
// (an interface layer under that camera) and under the reveal's labels (a canvas over it). While
// shown it turns the pet slowly, keeps it in frame whatever its size, tints the backdrop's glow and
// rays and the podium in the tier's colour, plays the hatch's burst and pulses the new-pet badge.
//
// It sits on the stage's root object, which the reveal shows and hides as its pet stage: the
// backdrop is shown and hidden with it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ContentNode;
class PetUnlockedSceneController;

// The stage's numbers (content/ui/reveal.json "params.stage").
struct RevealStageDef {
    engine::Vector3 position{0.0f, 0.0f, -4000.0f};  // where the stage stands: far outside the world
    float fieldOfView = 30.0f;                        // degrees, vertical
    float stageWidth = 3.0f;                          // world units across the screen at the pet (at least)
    float cameraRise = 0.12f;                         // the camera's height above the pet per unit of distance
    float petFill = 0.36f;                            // largest share of the screen's height a pet takes
    float swayAngle = 40.0f;                          // the pet turns this far either way from the camera,
    float swayPeriod = 6.0f;                          // and back, in this many seconds
    float raysTurnSpeed = 8.0f;                       // the backdrop's rays, degrees a second
    float burstTime = 0.6f;                           // seconds of the hatch's burst

    // Reads `stage` (absent: the defaults); problems are reported against its path.
    static RevealStageDef Read(const ContentNode& stage);
};

class PetRevealStage : public engine::Component {
public:
    // Makes the stage (switched off) at def.position: camera, podium and the pet's spawn point.
    static PetRevealStage* Build(const RevealStageDef& def, PetUnlockedSceneController* reveal);

    // The interface parts it drives (any may be null): the backdrop object shown with the stage, its
    // glow (the pet's middle stands where the glow is on the screen) and the holder of its rays
    // (spread evenly, turning), the burst over the new pet, the new-pet badge.
    void setBackdrop(engine::GameObject* backdrop, engine::ui::Image* glow, engine::Transform* rays);
    void setBurst(engine::ui::Image* burst);
    void setNewIndicator(engine::Transform* badge);

    engine::Transform* spawnPoint() const;
    engine::Camera* stageCamera() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TintForShownKind();
    void FrameShownPet();

    RevealStageDef def_;
    engine::Ref<PetUnlockedSceneController> reveal_;
    engine::Ref<engine::Transform> spawn_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> backdrop_;
    engine::Ref<engine::ui::Image> glow_;
    engine::Ref<engine::Transform> rays_;
    engine::Ref<engine::ui::Image> burst_;
    engine::Ref<engine::Transform> newIndicator_;
    engine::MaterialPtr podiumMat_, ringMat_;
    std::vector<engine::Ref<engine::ui::Image>> rayImages_;
    float shownTime_ = 0.0f;
    float glowAlpha_ = 1.0f, rayAlpha_ = 1.0f;
};

}  // namespace game
