#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyLook(DrawContext& ctx, const RectTransform& rt) const {
    ApplyLook(ctx, rt, CanvasGroup::AllowsInteraction(transform()));
}

void Selectable::ApplyLook(DrawContext& ctx, const RectTransform& rt, bool groupsInteractable) const {
    // A closed panel drawn on its way out keeps its controls' looks as they were.
    const bool live = ctx.ghost ? enabled() : isActiveAndEnabled();
    const bool usable = live && groupsInteractable;
    if (tabLook_ && usable) {
        if (!interactable_) {
            const Vector2 centre = ctx.post.Apply(rt.screenRect().center());
            ctx.post = ctx.post.ThenScaleAbout(centre, kChosenTabScale);
        } else {
            ctx.saturation *= 0.55f;
            ctx.brightness *= 0.7f;
        }
    } else if (!(interactable_ && usable)) {
        ctx.saturation *= 0.3f;
        ctx.brightness *= 0.82f;
    }
    if (pressAmount_ != 0.0f) {
        Vector2 centre = ctx.post.Apply(rt.screenRect().center());
        ctx.post = ctx.post.ThenScaleAbout(centre, lookScale());
        // The overshoot grows the control a little; it never brightens it.
        if (pressAmount_ > 0.0f) ctx.brightness *= 1.0f + (pressedBrightness_ - 1.0f) * pressAmount_;
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::Update() {
    // Real time: menus are used while the game is paused with a zero time scale.
    const float dt = Time::unscaledDeltaTime();
    if (pressed_ && IsInteractable()) {
        releaseTime_ = -1.0f;
        pressAmount_ = std::min(1.0f, std::max(0.0f, pressAmount_) + dt / kSquashTime);
        return;
    }
    if (pressAmount_ == 0.0f && releaseTime_ < 0.0f) return;
    if (releaseTime_ < 0.0f) {
        releaseTime_ = 0.0f;
        releaseFrom_ = pressAmount_;
    }
    releaseTime_ += dt;
    const float u = releaseTime_ / kSpringTime;
    if (u >= 1.0f) {
        // Lands on rest exactly: a squash never leaves a control drawn at another size.
        pressAmount_ = 0.0f;
        releaseTime_ = -1.0f;
        return;
    }
    // A damped swing through rest: about a third of the squash comes back as overshoot, then settles.
    const float decay = (1.0f - u) * (1.0f - u);
    pressAmount_ = releaseFrom_ * decay * std::cos(2.5f * 3.14159265f * u);
}

void Selectable::OnDisable() {
    pressed_ = false;
    pressAmount_ = 0.0f;
    releaseTime_ = -1.0f;
}

}  // namespace engine::ui
