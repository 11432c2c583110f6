// MoneyManager: the one way the game earns, spends and shows money. Writes the balance into
// DataManager (which saves it), keeps a copy for display and price checks, and turns amounts into the
// short money text every label uses (1.2k, 3.45M). Does not survive scene loads.
//
// Start (after DataManager's, which carries startOrder kStartOrder): places coinCollectTr under the
// coin icon, takes the icon's animator, reads the stored balance and shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/Culture.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Animator;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// How money labels write amounts: the short text (1.2k, 3.45M) or the whole amount with group
// separators (1,234,567). The player's choice, kept in the preferences by the settings panel.
enum class MoneyNotation : int32_t { Short = 0, Full = 1 };

class MoneyManager : public MonoSingleton<MoneyManager> {
public:
    static constexpr const char* kClassName = "MoneyManager";
    static constexpr float kDebugBonus = 23232324.0f;
    // Suffix per power of a thousand; index = number of divisions by 1000.
    static constexpr std::array<std::string_view, 12> kShortNotations = {"",   "k",  "M",  "B",  "T",  "Qa",
                                                                          "Qi", "Sx", "Sp", "Oc", "No", "Dc"};

    void Init() override;

    // Earns (positive) or spends (negative) incomeMultiplier x amount, never below 0, and redraws
    // the balance label. Reads the stored balance afresh each call.
    void AddMoney(float amount);
    // True when the price is at most the displayed balance.
    bool HasBalance(float price) const { return price <= currentMoney_; }
    // The short money text in the device culture. `lowDecimalFormat` ("N0" from every caller) is the
    // format below 100; from 100 on "N0"; from 1000 on one decimal with "k", then two decimals with
    // "M", "B", ... "Dc"; the empty text beyond "Dc".
    std::string FormatEveryThirdPower(float target, std::string_view lowDecimalFormat) const;
    static void AppendEveryThirdPower(std::string& out, float target, std::string_view lowDecimalFormat,
                                      const engine::Culture& culture);
    // --- Money labels --------------------------------------------------------------------------
    // What every label that shows an amount of money writes: FormatEveryThirdPower(amount, "N0") in
    // the short notation, the amount in "N0" (whole, with group separators) in the full one.
    static void AppendMoney(std::string& out, float amount, const engine::Culture& culture);
    static std::string FormatMoney(float amount);
    // The notation for every money label from now on (default Short); the balance and earnings
    // labels are written again at once, other labels the next time they are drawn.
    static void SetNotation(MoneyNotation notation);
    static MoneyNotation notation() { return notation_; }

    // Sets the balance label and pulses the coin icon ("Animate").
    void UpdateMoneyUI(std::string_view moneyText);
    // "+{0}/s" with the short text of the amount.
    void UpdateEarningsPerSecondUI(float earningsPerSecond);
    engine::Transform* GetCoinCollectTarget() const;
    // currentMoneyMultiplier + moneyMultiplierStep, kept within 1..10.
    void IncreaseMoneyMultiplier();
    // The two halves of the start step.
    void InitComponents();
    void LoadMergeConfig();

    // --- State ---------------------------------------------------------------------------------
    float currentMoney() const { return currentMoney_; }
    float currentMoneyMultiplier() const { return currentMoneyMultiplier_; }
    void setCurrentMoneyMultiplier(float v) { currentMoneyMultiplier_ = v; }
    // The balance's text as last set (what the money counter settles on; while it rolls up to a
    // gain, the label itself shows the amounts on the way).
    const std::string& moneyLabel() const;
    // What the earnings label shows: an attached label's current text, else the text last set.
    const std::string& earningsLabel() const;
    int animateTriggers() const { return animateTriggers_; }

    float incomeMultiplier = 1.0f;
    float moneyMultiplierStep = 0.2f;

    // --- Designer settings -----------------------------------------------------------------------
    void setMoneyIcon(engine::ui::Image* icon);
    // Attaching a label takes its text as what is shown until the first update.
    void setMoneyLabel(engine::ui::Text* label);
    void setCoinCollectTarget(engine::Transform* target);
    void setEarningsPerSecondLabel(engine::ui::Text* label);
    void setDebugMode(bool value) { debugMode_ = value; }

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Image> moneyIcon_;
    engine::Ref<engine::ui::Text> moneyTMP_;
    engine::Ref<engine::Transform> coinCollectTr_;
    engine::Ref<engine::ui::Text> earningsPerSecondTMP_;
    bool debugMode_ = false;
    float currentMoney_ = 0;
    float currentMoneyMultiplier_ = 0;
    engine::Ref<engine::Animator> cashAnimator_;
    int32_t HASH_CASH_ANIMATE = 0;

    void RefreshLabels();

    static inline MoneyNotation notation_ = MoneyNotation::Short;
    std::string moneyLabel_;
    std::string earningsLabel_;
    float shownEarnings_ = 0;
    int animateTriggers_ = 0;
};

}  // namespace game
