/*
 * Shows a timed hint by setting the label and the animator's "In" flag, then scheduling
 * DeactivateGuidance to clear the flag. isShowing_ tells SetGuidance whether an earlier hint and
 * its timer must be cancelled first.
 */
#include "game/characters/PlayerGuidanceController.h"

#include "engine/animation/Animator.h"
#include "engine/ui/WorldText.h"

namespace game {

namespace {
constexpr const char* kDeactivateGuidance = "DeactivateGuidance";

// Jumps the bubble back to its rest state, so that with "In" set it plays its show animation again
// from the start in this frame's evaluation.
void ReplayFromRest(engine::Animator& animator) {
    const engine::AnimatorControllerPtr& c = animator.controller();
    if (!c || c->layerCount() == 0) return;
    const engine::AnimatorLayer& base = c->layer(0);
    // An index outside the state list means there is no rest state to jump to, and the replay is
    // skipped.
    if (base.defaultState < 0 || base.defaultState >= static_cast<int32_t>(base.states.size())) return;
    animator.Play(base.states[static_cast<size_t>(base.defaultState)].nameHash, 0, 0.0f);
}
}  // namespace

void PlayerGuidanceController::Awake() {
    animator_.reset(GetComponent<engine::Animator>());
    HASH_IN = engine::Animator::StringToHash("In");
}

void PlayerGuidanceController::setGuidanceTMP(engine::ui::WorldText* label) { guidanceTMP_.reset(label); }

std::string PlayerGuidanceController::FormatGuidanceText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Typed as Go\nhome\x, the text becomes "Go", a line break and "homex". The length check
        // keeps a backslash at the very end from reading past the text; it is dropped.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else if (text[i] != '\\') {
            out.push_back(text[i]);
        }
    }
    return out;
}

void PlayerGuidanceController::SetGuidance(std::string_view text, float time) {
    engine::Animator* anim = animator_.get();
    const bool restarting = isShowing_;
    if (restarting) {
        // The earlier hint's timer would otherwise hide the new one early: a 3 s hint replaced
        // after 2 s would leave the new one 1 s.
        CancelInvoke(kDeactivateGuidance);
        if (anim) anim->SetBool(HASH_IN, false);
    }
    isShowing_ = true;
    if (engine::ui::WorldText* label = guidanceTMP_.get()) label->setText(FormatGuidanceText(text));
    if (anim) {
        // Clearing and setting "In" within one frame would go unseen by the animator.
        if (restarting) ReplayFromRest(*anim);
        anim->SetBool(HASH_IN, true);
    }
    // Scheduled even without an animator, so isShowing_ still falls back to false.
    Invoke(kDeactivateGuidance, &PlayerGuidanceController::DeactivateGuidance, time);
}

void PlayerGuidanceController::HideGuidance() {
    CancelInvoke(kDeactivateGuidance);
    DeactivateGuidance();
}

void PlayerGuidanceController::DeactivateGuidance() {
    if (engine::Animator* anim = animator_.get()) anim->SetBool(HASH_IN, false);
    isShowing_ = false;
}

}  // namespace game
