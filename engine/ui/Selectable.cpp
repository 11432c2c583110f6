#include "engine/ui/Selectable.h"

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
    if (!(interactable_ && isActiveAndEnabled() && groupsInteractable)) {
        ctx.saturation *= 0.3f;
        ctx.brightness *= 0.82f;
    }
    if (pressAmount_ > 0.0f) {
        float s = 1.0f + (pressedScale_ - 1.0f) * pressAmount_;
        Vector2 centre = ctx.post.Apply(rt.screenRect().center());
        ctx.post = ctx.post.ThenScaleAbout(centre, s);
        ctx.brightness *= 1.0f + (pressedBrightness_ - 1.0f) * pressAmount_;
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::Update() {
    // Real time: menus are used while the game is paused with a zero time scale.
    float target = pressed_ && IsInteractable() ? 1.0f : 0.0f;
    float step = Time::unscaledDeltaTime() / 0.07f;
    if (pressAmount_ < target) pressAmount_ = pressAmount_ + step > target ? target : pressAmount_ + step;
    else if (pressAmount_ > target) pressAmount_ = pressAmount_ - step < target ? target : pressAmount_ - step;
}

void Selectable::OnDisable() {
    pressed_ = false;
    pressAmount_ = 0.0f;
}

}  // namespace engine::ui
