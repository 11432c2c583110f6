/*
 * Shows health on a bar that is either its own or borrowed from the pool. InitHealthBar fills and
 * shows the bar, UpdateHealthUI moves it and schedules a hide once it is empty, and Update carries
 * that out through DeactivateHealthBar. A negative hideAt_ means no hide is pending.
 */
#include "game/effects/HealthBarController.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/effects/HealthBarPool.h"

namespace game {

// Calls while the bar is still active change nothing, so a new maximum or level takes effect only
// after the bar has emptied or been deactivated.
void HealthBarController::InitHealthBar(float _maxHealth, int32_t level) {
    if (isInited && healthBarActive) return;
    // An emptied bar shown again must not be hidden by the hide its emptying left pending.
    hideAt_ = -1.0;
    if (!healthBar)
        if (HealthBarPool* pool = HealthBarPool::instance(); pool && pool->Lend(*this)) lender_ = pool;
    isInited = true;
    healthBarActive = true;
    maxHealth = _maxHealth;

    // A format of "Lv {0}" with level 12 gives "Lv 12"; without the placeholder the whole format
    // is used as it stands.
    const size_t at = levelFormat.find("{0}");
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, level).ptr;
    levelText_.assign(levelFormat, 0, at);
    if (at != std::string::npos) {
        levelText_.append(digits, end);
        levelText_.append(levelFormat, at + 3);
    }
    if (engine::ui::Text* label = levelTMP.get()) label->setText(levelText_);
    if (engine::ui::Slider* slider = healthBar.get()) {
        slider->SetValueWithoutNotify(slider->maxValue());
        slider->gameObject()->SetActive(true);
    }
    if (engine::ui::Image* fill = healthBarImg.get()) fill->setColor(healthBarColorGradient.Evaluate(1.0f));
}

void HealthBarController::UpdateHealthUI(float currentHealth) {
    if (!isInited || !healthBarActive) return;
    const float r = engine::Mathf::Clamp01(currentHealth / maxHealth);
    if (engine::ui::Slider* slider = healthBar.get()) slider->setValue(r);
    if (engine::ui::Image* fill = healthBarImg.get()) fill->setColor(healthBarColorGradient.Evaluate(r));
    if (r <= kEmptyRatio) {
        // Further updates are now ignored, while InitHealthBar may start the bar afresh during the
        // delay.
        healthBarActive = false;
        hideAt_ = engine::Time::timeAsDouble() + kHideDelay;
    }
}

void HealthBarController::DeactivateHealthBar() {
    hideAt_ = -1.0;
    isInited = false;
    healthBarActive = false;
    // Hidden before the return, because ReturnBorrowedBar clears the reference to a borrowed bar.
    if (engine::ui::Slider* slider = healthBar.get()) slider->gameObject()->SetActive(false);
    ReturnBorrowedBar();
}

bool HealthBarController::isShown() const {
    const engine::ui::Slider* slider = healthBar.get();
    return slider && slider->gameObject()->activeInHierarchy();
}

void HealthBarController::Update() {
    if (hideAt_ >= 0.0 && engine::Time::timeAsDouble() >= hideAt_) DeactivateHealthBar();
}

// Update does not run while disabled, so a pending hide is carried out at once.
void HealthBarController::OnDisable() {
    if (hideAt_ >= 0.0) DeactivateHealthBar();
}

void HealthBarController::OnDestroy() {
    if (!lender_) return;
    if (engine::ui::Slider* slider = healthBar.get()) slider->gameObject()->SetActive(false);
    ReturnBorrowedBar();
}

void HealthBarController::ReturnBorrowedBar() {
    HealthBarPool* pool = lender_.get();
    // Without a lender the bar is the controller's own, and its references stay for the next
    // InitHealthBar.
    if (!pool) return;
    lender_.reset();
    pool->Return(*this);
    healthBar.reset();
    healthBarImg.reset();
    levelTMP.reset();
}

}  // namespace game
