// CanvasGroup: fades a whole subtree (alpha multiplies every graphic below) and can switch off its
// interaction (interactable) or let presses pass through it (blocksRaycasts false).
#pragma once
#include "engine/core/GameObject.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    // The product of the enabled groups' alphas from `t` up to the root, and the combined flags.
    static float EffectiveAlpha(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// RectMask2D: clips the drawing and the hit tests of its subtree to its element's rectangle.
class RectMask2D : public Component {};

}  // namespace engine::ui
