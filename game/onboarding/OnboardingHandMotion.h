// OnboardingHandMotion: the hand pointer's tapping motion — the hand (a child pointing up, its
// fingertip at the pointer's position) moves towards the focus and back, and turns over to point
// down when the focus sits too low on the screen for the hand to fit below it.
//
// Wiring: on the pointer object; the hand child with setHand. Runs on real time, so slowed game
// time does not slow the hint.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class OnboardingHandMotion : public engine::Component {
public:
    float travel = 46.0f;   // canvas units the hand moves towards the focus and back
    float period = 0.9f;    // seconds of one tap
    float restGap = 18.0f;  // canvas units between the fingertip and the focus at the closest

    void setHand(engine::ui::RectTransform* hand) { hand_.reset(hand); }
    engine::ui::RectTransform* hand() const { return hand_.get(); }
    // True while the hand hangs above the focus, pointing down.
    bool pointsDown() const { return pointsDown_; }

    // Lays the hand out for the pointer's current position (the manager calls it when it moves the
    // pointer, so the first frame is already right).
    void Place();

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::ui::RectTransform> hand_;
    float phase_ = 0.0f;
    bool pointsDown_ = false;
};

}  // namespace game
