// PetRevealStage: the reveal's 3D stage — far from the world and seen by a camera of its own that
// draws over the interface, so what stands on it shows in front of the reveal's dimmed backdrop (an
// interface layer under that camera) and under the reveal's labels (a canvas over it). It holds the
// hatching egg of the transition ("EggStage") and the podium with the pet's spawn point
// ("PetStage"); the reveal shows one or the other. While shown, the stage tints the egg, the
// backdrop's glow and rays and the podium for the revealed kind's tier, keeps the pet in frame
// whatever its size, turns it slowly, plays the burst over it and pulses the new-pet badge.
//
// It sits on the stage's root object, which the reveal shows and hides with its own root; the
// backdrop is shown with it, the transition's interface part with the egg.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/art/RevealPodium.h"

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
    float burstTime = 0.6f;                           // seconds of the burst over the new pet
    float eggScale = 1.8f;                            // the hatching egg's size

    // Reads `stage` (absent: the defaults); problems are reported against its path.
    static RevealStageDef Read(const ContentNode& stage);
};

class PetRevealStage : public engine::Component {
public:
    // Makes the stage (switched off) at def.position: the camera, the hatching egg (with the relay of
    // its end event to `reveal`) and the podium with the pet's spawn point.
    static PetRevealStage* Build(const RevealStageDef& def, PetUnlockedSceneController* reveal);

    // The interface parts it drives (any may be null): the backdrop object shown with the stage, its
    // glow (the pet's middle stands where the glow is on the screen) and the holder of its rays
    // (spread evenly, turning), the burst over the new pet, the new-pet badge.
    void setBackdrop(engine::GameObject* backdrop, engine::ui::Image* glow, engine::Transform* rays);
    void setBurst(engine::ui::Image* burst);
    // The interface part of the transition (its label), shown while the egg is.
    void setTransitionInterface(engine::GameObject* part);
    void setNewIndicator(engine::Transform* badge);

    engine::GameObject* eggStage() const { return eggStage_.get(); }
    engine::GameObject* petStage() const { return petStage_.get(); }
    engine::GameObject* egg() const { return egg_.get(); }
    RevealPodium* podium() const { return podium_.get(); }
    engine::Transform* spawnPoint() const;
    engine::Camera* stageCamera() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void TintForShownKind();
    // Points the camera at what stands on the stage: the pet once it is shown, else the egg.
    void Frame();

    RevealStageDef def_;
    engine::Ref<PetUnlockedSceneController> reveal_;
    engine::Ref<engine::Transform> spawn_;
    engine::Ref<engine::GameObject> eggStage_, petStage_, egg_, transitionInterface_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> backdrop_;
    engine::Ref<engine::ui::Image> glow_;
    engine::Ref<engine::Transform> rays_;
    engine::Ref<engine::ui::Image> burst_;
    engine::Ref<engine::Transform> newIndicator_;
    engine::Ref<RevealPodium> podium_;
    std::vector<engine::Ref<engine::ui::Image>> rayImages_;
    float shownTime_ = 0.0f;  // since the pet was shown
    bool petFramed_ = false;
    float glowAlpha_ = 1.0f, rayAlpha_ = 1.0f;
};

}  // namespace game
