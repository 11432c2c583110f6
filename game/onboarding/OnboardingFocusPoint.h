// OnboardingFocusPoint: one step of the on-screen guide — what to point at (a control on the screen,
// a position on the onboarding canvas, or a spot in the world) and the guidance text shown with it.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace game {

struct OnboardingFocusPoint {
    // True: the focus is a control on the screen (focusTr) or a canvas position (focusPoint.x, .y);
    // false: focusPoint is a world position.
    bool isOnUIElement = false;
    engine::Vector3 focusPoint;
    // The control to point at; wins over focusPoint for a screen focus.
    engine::Ref<engine::Transform> focusTr;
    std::string message;
    // In a sequence, a screen step whose object is already switched on is skipped.
    engine::Ref<engine::GameObject> targetToActivate;
};

}  // namespace game
