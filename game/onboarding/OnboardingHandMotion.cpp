#include "game/onboarding/OnboardingHandMotion.h"

#include <cmath>

#include "engine/time/Time.h"

namespace game {

using engine::Vector2;

void OnboardingHandMotion::OnEnable() {
    phase_ = 0.0f;
    Place();
}

void OnboardingHandMotion::Update() {
    phase_ += engine::Time::unscaledDeltaTime() / (period > 0.01f ? period : 0.01f);
    phase_ -= std::floor(phase_);
    Place();
}

void OnboardingHandMotion::Place() {
    engine::ui::RectTransform* hand = hand_.get();
    engine::ui::RectTransform* self = engine::ui::RectOf(this);
    if (!hand || !self) return;
    // Below the focus unless that leaves the hand off the bottom of the screen.
    const float scale = self->lossyScale().y > 0.0f ? self->lossyScale().y : 1.0f;
    const float handHeight = hand->size().y * scale;
    pointsDown_ = self->position().y - (restGap + travel) * scale - handHeight < 0.0f;
    // 0 at the focus, 1 at the far end of the tap: an eased back-and-forth.
    const float away = 0.5f - 0.5f * std::cos(6.2831853f * phase_);
    const float gap = restGap + travel * away;
    if (!(hand->pivot() == Vector2{0.5f, 1.0f})) hand->setPivot({0.5f, 1.0f});
    hand->setLocalEulerAngles({0.0f, 0.0f, pointsDown_ ? 180.0f : 0.0f});
    hand->setAnchoredPosition({0.0f, pointsDown_ ? gap : -gap});
}

}  // namespace game
