// SafeAreaFitter: keeps a stretched element inside the screen's safe area (Screen::safeInsets), on
// top of the insets it was laid out with, so that what it holds stays clear of a tall phone's
// rounded corners, camera band and gesture bar. The insets follow the screen as it changes (a
// resized window) and cost nothing while it does not.
#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Application.h"

namespace engine::ui {

class SafeAreaFitter : public Component {
public:
    // The element's own insets (left, bottom, right, top, canvas units); the safe area adds to them.
    // Taken from the element when first fitted unless set.
    void setBaseInsets(float left, float bottom, float right, float top);
    // Fits the element to the safe area now (also done when switched on and each frame it changes).
    void Fit();
    // The safe insets last applied, in canvas units.
    SafeInsets applied() const { return applied_; }

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

private:
    SafeInsets base_{};
    bool hasBase_ = false;
    SafeInsets applied_{};
    SafeInsets lastPixels_{-1, -1, -1, -1};
    float lastScale_ = 0.0f;
};

}  // namespace engine::ui
