#include "game/progress/MoneyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/platform/NumberFormat.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/DataManager.h"

namespace game {

void MoneyManager::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void MoneyManager::Start() {
    InitComponents();
    LoadMergeConfig();
}

void MoneyManager::InitComponents() {
    engine::ui::Image* icon = moneyIcon_.get();
    engine::Transform* target = coinCollectTr_.get();
    if (icon && target) {
        if (engine::Camera* cam = engine::Camera::main()) {
            // Interface objects sit at screen pixels: the point 9 units in front of the camera under the icon.
            const engine::Vector3 screen = icon->transform()->position();
            target->setPosition(cam->ScreenToWorldPoint(engine::Vector3(std::fabs(screen.x), screen.y, 9.0f)));
        }
    }
    cashAnimator_.reset(icon ? icon->GetComponent<engine::Animator>() : nullptr);
    HASH_CASH_ANIMATE = engine::Animator::StringToHash("Animate");
}

void MoneyManager::LoadMergeConfig() {
    DataManager* data = DataManager::instance();
    currentMoney_ = data ? data->currentMoney() : 0.0f;
    // The bonus changes the displayed copy only; the next AddMoney starts again from the stored balance.
    if (debugMode_) currentMoney_ += kDebugBonus;
    UpdateMoneyUI(FormatMoney(currentMoney_));
}

void MoneyManager::AddMoney(float amount) {
    DataManager* data = DataManager::instance();
    float balance = (data ? data->currentMoney() : currentMoney_) + incomeMultiplier * amount;
    if (balance <= 0) balance = 0;
    if (data) data->setCurrentMoney(balance);
    currentMoney_ = balance;
    UpdateMoneyUI(FormatMoney(balance));
}

void MoneyManager::AppendMoney(std::string& out, float amount, const engine::Culture& culture) {
    if (notation_ == MoneyNotation::Full) engine::NumberFormat::Append(out, amount, "N0", culture);
    else AppendEveryThirdPower(out, amount, "N0", culture);
}

std::string MoneyManager::FormatMoney(float amount) {
    std::string s;
    AppendMoney(s, amount, engine::Culture::Current());
    return s;
}

void MoneyManager::SetNotation(MoneyNotation notation) {
    if (notation != MoneyNotation::Short && notation != MoneyNotation::Full) notation = MoneyNotation::Short;
    if (notation == notation_) return;
    notation_ = notation;
    if (auto* money = engine::SceneManager::FindObjectOfType<MoneyManager>()) money->RefreshLabels();
}

void MoneyManager::RefreshLabels() {
    // Written in place, without the coin's pulse: the amount did not change.
    moneyLabel_.clear();
    AppendMoney(moneyLabel_, currentMoney_, engine::Culture::Current());
    if (engine::ui::Text* label = moneyTMP_.get()) label->setText(moneyLabel_);
    UpdateEarningsPerSecondUI(shownEarnings_);
}

void MoneyManager::AppendEveryThirdPower(std::string& out, float target, std::string_view lowDecimalFormat,
                                         const engine::Culture& culture) {
    float v = target;
    size_t i = 0;
    std::string_view format = lowDecimalFormat;
    if (target >= 1000.0f) {
        v = target / 1000.0f;
        i = 1;
        // Ties go to the even neighbour, so a quotient that would read 1000 of a suffix moves on to
        // the next one. The bound stops an infinite amount, which stays infinite however often it
        // is divided.
        while (std::nearbyint(v) >= 1000.0f && i < kShortNotations.size()) {
            v /= 1000.0f;
            ++i;
        }
        if (i >= kShortNotations.size()) return;
        format = i == 1 ? "N1" : "N2";
    } else if (v >= 100.0f) {
        format = "N0";
    }
    engine::NumberFormat::Append(out, v, format, culture);
    out += kShortNotations[i];
}

std::string MoneyManager::FormatEveryThirdPower(float target, std::string_view lowDecimalFormat) const {
    std::string s;
    AppendEveryThirdPower(s, target, lowDecimalFormat, engine::Culture::Current());
    return s;
}

void MoneyManager::UpdateMoneyUI(std::string_view moneyText) {
    moneyLabel_.assign(moneyText);
    if (engine::ui::Text* label = moneyTMP_.get()) label->setText(moneyText);
    ++animateTriggers_;
    if (engine::Animator* animator = cashAnimator_.get()) animator->SetTrigger(HASH_CASH_ANIMATE);
}

void MoneyManager::UpdateEarningsPerSecondUI(float earningsPerSecond) {
    // Built in place (no temporary): "+{0}/s". Characters are pushed one by one because g++ 12
    // misreads assigning a short literal here as an overlapping copy (-Wrestrict).
    shownEarnings_ = earningsPerSecond;
    earningsLabel_.clear();
    earningsLabel_.push_back('+');
    AppendMoney(earningsLabel_, earningsPerSecond, engine::Culture::Current());
    earningsLabel_.push_back('/');
    earningsLabel_.push_back('s');
    if (engine::ui::Text* label = earningsPerSecondTMP_.get()) label->setText(earningsLabel_);
}

engine::Transform* MoneyManager::GetCoinCollectTarget() const { return coinCollectTr_.get(); }

void MoneyManager::IncreaseMoneyMultiplier() {
    currentMoneyMultiplier_ = std::clamp(currentMoneyMultiplier_ + moneyMultiplierStep, 1.0f, 10.0f);
}

void MoneyManager::setMoneyIcon(engine::ui::Image* icon) { moneyIcon_.reset(icon); }
// The text last set, not the label's: the label on screen may be rolling towards it.
const std::string& MoneyManager::moneyLabel() const { return moneyLabel_; }

const std::string& MoneyManager::earningsLabel() const {
    const engine::ui::Text* label = earningsPerSecondTMP_.get();
    return label ? label->text() : earningsLabel_;
}

void MoneyManager::setMoneyLabel(engine::ui::Text* label) {
    moneyTMP_.reset(label);
    if (label) moneyLabel_ = label->text();
}
void MoneyManager::setCoinCollectTarget(engine::Transform* target) { coinCollectTr_.reset(target); }
void MoneyManager::setEarningsPerSecondLabel(engine::ui::Text* label) {
    earningsPerSecondTMP_.reset(label);
    if (label) earningsLabel_ = label->text();
}

}  // namespace game
