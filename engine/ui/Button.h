// Button: a Selectable that invokes onClick when tapped (pressed and released over it). A global
// click handler (the audio layer's click sound) runs before the listeners of every button.
#pragma once
#include <functional>

#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Action<> onClick;
    // Replaces the handler called on every click of any interactable button (null: none).
    static void SetGlobalClickHandler(std::function<void()> fn);
    // Clicks as a tap would: global handler, then listeners; nothing if not interactable.
    void Press();
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine::ui
