/*
 * Moves a blend position, 0 for off and 1 for on, towards the animator's "On" flag each frame and
 * colours the track from it; until Bind supplies an animator, both callbacks do nothing.
 */
#include "game/ui/widgets/SwitchTrackTint.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/ui/SwitchButtonController.h"

namespace game {

namespace {
constexpr float kSlideSeconds = 0.12f;  // as long as the knob's slide
}

void SwitchTrackTint::Bind(engine::Animator* animator, engine::ui::Image* track, engine::Color off, engine::Color on) {
    animator_.reset(animator);
    track_.reset(track);
    off_ = off;
    on_ = on;
    hashOn_ = engine::Animator::StringToHash("On");
}

void SwitchTrackTint::OnEnable() {
    engine::Animator* a = animator_.get();
    if (!a) return;
    SwitchButtonController* row = row_.get();
    // A row with no setting model yet can't answer, so the animator's own flag decides.
    const bool on = row && row->currentSettingModel() ? row->isOn() : a->GetBool(hashOn_);
    a->SetBool(hashOn_, on);
    a->Play(on ? "On" : "Off");
    t_ = on ? 1.0f : 0.0f;
    Apply();
}

void SwitchTrackTint::LateUpdate() {
    engine::Animator* a = animator_.get();
    if (!a) return;
    const float target = a->GetBool(hashOn_) ? 1.0f : 0.0f;
    // Exact comparison works because the clamping below lands on the target itself.
    if (t_ == target) return;
    // Unscaled time keeps the slide running while the game is paused; a 0.03 s frame moves t_ by
    // about 0.25.
    const float step = engine::Time::unscaledDeltaTime() / kSlideSeconds;
    t_ = t_ < target ? std::min(target, t_ + step) : std::max(target, t_ - step);
    Apply();
}

void SwitchTrackTint::Apply() {
    if (engine::ui::Image* track = track_.get()) track->setColor(engine::Color::Lerp(off_, on_, t_));
}

}  // namespace game
