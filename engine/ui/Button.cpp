/*
 * Pointer clicks and direct calls share Press, which checks interactability, then runs the global
 * handler before the button's own listeners.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {
std::function<void()> g_globalClick;
}

void Button::SetGlobalClickHandler(std::function<void()> fn) { g_globalClick = std::move(fn); }

void Button::Press() {
    if (!IsInteractable()) return;
    if (g_globalClick) g_globalClick();
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine::ui
