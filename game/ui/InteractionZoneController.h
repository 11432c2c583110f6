// InteractionZoneController: a dwell zone. When the player stops inside it for half a second, a
// glowing ring fills; once full it reports the entering body's layer through onInteractionUpdate,
// and -1 when the player has walked away and the ring has emptied again. Moving half a unit or more
// before the fill starts restarts the wait. Only one interaction runs per zone at a time.
//
// The ring's material carries the fill as "_GlowMin" / "_GlowMax" (from -3, empty, to 1, full); its
// emission follows the fill so the ring visibly lights up.
#pragma once
#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class InteractionZoneController : public engine::Component {
public:
    static constexpr const char* KEY_FILL_MIN = "_GlowMin";
    static constexpr const char* KEY_FILL_MAX = "_GlowMax";
    static constexpr float activationWaitTime = 0.5f;  // standing still before the ring fills
    static constexpr float kMoveTolerance = 0.5f;       // moving this far restarts the wait

    // Designer-set.
    engine::Ref<engine::GameObject> interactionIndicatorFill;
    float exitRadius = 4.0f;
    float interactionFillSpeed = 1.0f;  // 1 fills in one second
    engine::Color glowColour = engine::Color::white();

    // The entering body's layer when the ring is full; -1 when the interaction ends.
    engine::Action<int32_t> onInteractionUpdate;

    bool isHandlingInteraction() const { return isHandlingInteraction_; }
    // The ring's "_GlowMax" now (-3 empty .. 1 full); -3 while hidden.
    float glowMax() const { return glowMax_; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine HandleInteraction(engine::Ref<engine::GameObject> element, int32_t layer);
    void SetFill(float glowMax);
    void ShowIndicator(bool shown);

    bool isHandlingInteraction_ = false;
    engine::RoutineHandle interactionCorHandle_;
    engine::Material* fillMaterial_ = nullptr;
    float glowMax_ = -3.0f;
};

}  // namespace game
