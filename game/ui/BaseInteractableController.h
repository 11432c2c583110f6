// BaseInteractableController: a trigger zone in the world that pops its visible content while
// something stands in it. The shop zones (egg shop, upgrade) derive from it and open their panel
// when the player walks in. Leaving is the physics "leave" contact, or, with customExitTrigger, the
// tracked object moving farther than exitRadius from the zone's centre.
//
// Which layers can touch a zone at all is the collision matrix's business (content/physics.json):
// only the player's body reaches the zone layer, so the magnet sphere or a pet never holds a zone.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class BaseInteractableController : public engine::Component {
public:
    static constexpr float kPopScale = 1.5f;  // the content grows to this while the zone is held

    // Designer-set.
    bool customExitTrigger = false;
    float exitRadius = 1.0f;
    engine::Ref<engine::Transform> contentHolderTR;
    float scaleAnimSpeed = 1.0f;

    // Something entered: marks the zone triggered and pops the content (once until it is left).
    virtual void InteractableTriggered(engine::Collider* element);
    // It left: the zone is idle again. A missing element (the tracked object was destroyed) snaps
    // the content back to its full size at once.
    virtual void InteractableExited(engine::GameObject* element);

    bool isTriggered() const { return isTriggered_; }
    void setIsTriggered(bool triggered) { isTriggered_ = triggered; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    engine::Routine InteractionScaleAnim();
    engine::Routine HandleExit();

private:
    engine::Ref<engine::GameObject> triggerTr_;
    engine::RoutineHandle customExitCorHandle_;
    bool isTriggered_ = false;
};

}  // namespace game
