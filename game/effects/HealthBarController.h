// HealthBarController: a health bar with a level caption for one object of the world (a crystal
// being struck). InitHealthBar shows it full, UpdateHealthUI moves the slider and colours its fill
// from the gradient, and an emptied bar hides itself half a second later, ready to be shown again.
//
// States: uninitialised (hidden) -> active (InitHealthBar) -> emptied (ratio <= 0.01: updates are
// ignored, the hide is pending) -> uninitialised and hidden 0.5 s later (DeactivateHealthBar).
// Initialising an emptied bar again, before its pending hide, shows it and cancels that hide.
//
// The bar's interface (slider, fill, level label) is either wired by the scene, or, when none is
// wired, borrowed from the HealthBarPool for as long as the bar is initialised and handed back when
// it is hidden; so a world of many crystals keeps only as many bars as are shown at once.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class HealthBarPool;

class HealthBarController : public engine::Component {
public:
    static constexpr float kEmptyRatio = 0.01f;   // at or below this the bar counts as emptied
    static constexpr float kHideDelay = 0.5f;     // seconds from emptied to hidden

    engine::Ref<engine::ui::Slider> healthBar;
    engine::Ref<engine::ui::Image> healthBarImg;  // the slider's fill
    engine::Color aliveColor, deadColor;          // kept for the designers; the gradient colours the fill
    engine::Ref<engine::ui::Text> healthTMP;      // kept for the designers
    engine::Ref<engine::ui::Text> levelTMP;
    engine::Gradient healthBarColorGradient;      // fill colour over the health ratio 0..1
    std::string levelFormat = "Level {0}";        // "{0}" stands for the level

    // Shows the bar full with "Level <level>"; does nothing while the bar is already active.
    void InitHealthBar(float _maxHealth, int32_t level);
    // Moves the bar to currentHealth / maxHealth (clamped to 0..1) while active; at 0.01 or less the
    // bar stops taking updates and hides 0.5 s later.
    void UpdateHealthUI(float currentHealth);
    // Hides the bar now and makes it ready for InitHealthBar (a borrowed bar goes back to the pool).
    void DeactivateHealthBar();

    bool isInitedValue() const { return isInited; }
    bool isHealthBarActive() const { return healthBarActive; }
    float maxHealthValue() const { return maxHealth; }
    // True while the bar's slider is switched on (shown over its object).
    bool isShown() const;

    bool isHidePending() const { return hideAt_ >= 0.0; }

    // The pending hide is a deadline checked each frame rather than a delayed call, so a world of
    // crystals breaking together starts no routine for it.
    void Update() override;
    // Switched off with a hide pending: hidden now, as it would be within half a second.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReturnBorrowedBar();

    float maxHealth = 0.0f;
    bool isInited = false;
    bool healthBarActive = false;
    engine::Ref<HealthBarPool> lender_;  // the pool the shown bar came from, while borrowed
    double hideAt_ = -1.0;   // game time of the pending hide; negative: none
    std::string levelText_;  // reused, so showing a bar again allocates nothing
};

}  // namespace game
