#include "game/ui/MoneyCounterRoll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Culture.h"
#include "engine/time/Time.h"
#include "game/progress/MoneyManager.h"

namespace game {

void MoneyCounterRoll::Bind(engine::Transform* punchTarget, MoneyManager* money) {
    label_.reset(GetComponent<engine::ui::Text>());
    punch_.reset(punchTarget);
    money_.reset(money);
    buffer_.reserve(32);
    started_ = false;
}

MoneyManager* MoneyCounterRoll::Money() {
    if (MoneyManager* m = money_.get()) return m;
    // Found, never made: a counter without a manager leaves its label alone.
    money_.reset(engine::SceneManager::FindObjectOfType<MoneyManager>());
    return money_.get();
}

void MoneyCounterRoll::Show(std::string_view text) {
    if (engine::ui::Text* label = label_.get()) label->setText(text);
}

float MoneyCounterRoll::punchScale() const {
    if (punchT_ < 0.0f) return 1.0f;
    const float u = punchT_ / kPunchTime;
    // Up fast, back down with a little settle: a sine hump weighted towards the start.
    return 1.0f + kPunchScale * std::sin(3.14159265f * std::sqrt(u)) * (1.0f - u);
}

void MoneyCounterRoll::SetPunch(float scale) {
    if (engine::Transform* t = punch_.get()) t->setLocalScale({scale, scale, 1.0f});
}

void MoneyCounterRoll::LateUpdate() {
    MoneyManager* money = Money();
    // Without a manager there is nothing to follow: the label keeps whatever it was given.
    if (!money || !label_) return;
    const float dt = engine::Time::unscaledDeltaTime();
    const float target = money->currentMoney();
    if (!started_) {
        started_ = true;
        target_ = shown_ = target;
    }
    if (target != target_) {
        if (target > target_) {
            // A gain: roll on from what is shown now, and pop unless a pop is still rising.
            from_ = shown_;
            rollT_ = 0.0f;
            rolling_ = true;
            if (punchT_ < 0.0f || punchT_ > kPunchTime * 0.35f) punchT_ = 0.0f;
        } else {
            rolling_ = false;
            shown_ = target;
        }
        target_ = target;
    }
    if (rolling_) {
        rollT_ += dt / kRollTime;
        if (rollT_ >= 1.0f) {
            rolling_ = false;
            shown_ = target_;
        } else {
            const float k = 1.0f - (1.0f - rollT_) * (1.0f - rollT_) * (1.0f - rollT_);
            shown_ = from_ + (target_ - from_) * k;
            if (shown_ > target_) shown_ = target_;
            buffer_.clear();
            MoneyManager::AppendMoney(buffer_, std::floor(shown_), engine::Culture::Current());
            Show(buffer_);
        }
    }
    // Settled: the exact text, whatever changed it.
    if (!rolling_) Show(money->moneyLabel());
    if (punchT_ >= 0.0f) {
        punchT_ += dt;
        if (punchT_ >= kPunchTime) {
            punchT_ = -1.0f;
            SetPunch(1.0f);
        } else {
            SetPunch(punchScale());
        }
    }
}

void MoneyCounterRoll::OnDisable() {
    // Hidden mid-roll: it comes back settled, at full size.
    rolling_ = false;
    shown_ = target_;
    punchT_ = -1.0f;
    SetPunch(1.0f);
    if (MoneyManager* money = money_.get()) Show(money->moneyLabel());
}

}  // namespace game
