/*
 * Widens the loading bar's fill frame by frame: Awake zeroes the clock, Update adds the frame's
 * time, and Layout turns the elapsed share into a width.
 */
#include "game/session/LoadingBarController.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace game {

void LoadingBarController::Configure(engine::ui::RectTransform* fill, float seconds) {
    fill_.reset(fill);
    seconds_ = std::max(0.0f, seconds);
    Layout();
}

float LoadingBarController::progress() const { return seconds_ > 0.0f ? std::min(1.0f, elapsed_ / seconds_) : 1.0f; }

void LoadingBarController::Awake() { elapsed_ = 0.0f; }

void LoadingBarController::Update() {
    elapsed_ += engine::Time::deltaTime();
    Layout();
}

void LoadingBarController::Layout() {
    engine::ui::RectTransform* fill = fill_.get();
    auto* track = fill ? dynamic_cast<engine::ui::RectTransform*>(fill->parent()) : nullptr;
    if (!track) return;
    const engine::Rect inner = track->rect();
    const float h = fill->rect().height;
    // With a fill 20 high at x 4 in a track 228 wide, the free run is 228 - 8 - 20 = 200, so half
    // way gives 20 + 100 = 120.
    const float w = h + std::max(0.0f, inner.width - 2.0f * fill->anchoredPosition().x - h) * progress();
    fill->setSizeDelta({w, fill->sizeDelta().y});
}

}  // namespace game
