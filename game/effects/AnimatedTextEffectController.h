// AnimatedTextEffectController: the floating text of the effect pool. A world-space label that either
// rises 15 units and fades where it appeared (damage numbers, amounts) or flies to a target and
// shrinks into it (coins to the money counter), then switches its own object off so the pool can
// reuse the copy.
//
// Each switching-on: finds the label (on the object or a child) if it has none; the very first one
// (the copy being made) plays nothing; later ones replay when `autoActivate` or a pending InitText
// asks for it. The animation is a routine of this component, so switching the object off mid-way
// stops it where it is (colour and scale stay as reached until the next animation).
#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/ui/WorldText.h"

namespace game {

class AnimatedTextEffectController : public engine::Component {
public:
    // How far a rising text climbs, world units.
    static constexpr float kRiseHeight = 15.0f;
    // A flying text shrinks once closer than sqrt(3) and finishes within sqrt(0.1) of its target.
    static constexpr float kShrinkSqrDistance = 3.0f;
    static constexpr float kArriveSqrDistance = 0.1f;

    // Sets the text and the target (none: rise and fade) and plays now, or at the next switching-on
    // when the object is off.
    void InitText(std::string_view textValue, engine::Transform* _targetToMove = nullptr);

    // --- Designer settings ---------------------------------------------------------------------
    float animSpeed = 1.0f;      // rise-and-fade lasts 1/animSpeed s; a flying text moves animSpeed units/s
    bool autoActivate = false;   // replay whenever the object is switched on

    // --- State (read by tests and the state dump) ------------------------------------------------
    engine::ui::WorldText* tmp() const { return tmp_.get(); }
    engine::Transform* targetToMove() const { return targetToMove_.get(); }
    bool firstActivation() const { return firstActivation_; }
    bool playOnActivation() const { return playOnActivation_; }
    bool isAnimating() const { return engine::Scheduler::IsRunning(animCor_); }

protected:
    void OnEnable() override;

private:
    void Play();
    engine::Routine TextAnimation();

    engine::Ref<engine::ui::WorldText> tmp_;
    engine::RoutineHandle animCor_;
    bool firstActivation_ = true;
    bool playOnActivation_ = false;
    engine::Ref<engine::Transform> targetToMove_;
};

}  // namespace game
