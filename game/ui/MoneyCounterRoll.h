// MoneyCounterRoll: the money counter on the HUD as the player sees it. A gain rolls the label up
// to the new balance over kRollTime (eased, never past it) and punches the counter (a short scale
// pop); a spend shows the new balance at once. MoneyManager keeps the exact text (moneyLabel(),
// what the state dump reads); when a roll ends the label shows exactly that text, so the last
// number seen is always the true one. Nothing is allocated per frame while rolling.
//
// Wiring: sits on the money label (its Text); Bind gives the element that punches (the money pill)
// and optionally the manager (else the one in the scene, found when first needed).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game {

class MoneyManager;

class MoneyCounterRoll : public engine::Component {
public:
    static constexpr float kRollTime = 0.45f;    // seconds from the old amount to the new
    static constexpr float kPunchTime = 0.28f;   // seconds of the scale pop
    static constexpr float kPunchScale = 0.14f;  // how far past full size the pop goes

    void Bind(engine::Transform* punchTarget, MoneyManager* money = nullptr);

    // What the counter shows now, as a number (the balance once settled).
    float shownValue() const { return shown_; }
    bool isRolling() const { return rolling_; }
    // The scale the punch target is at now (1 at rest).
    float punchScale() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    MoneyManager* Money();
    void Show(std::string_view text);
    void SetPunch(float scale);

    engine::Ref<engine::ui::Text> label_;
    engine::Ref<engine::Transform> punch_;
    engine::Ref<MoneyManager> money_;
    std::string buffer_;
    bool started_ = false;
    bool rolling_ = false;
    float target_ = 0.0f, from_ = 0.0f, shown_ = 0.0f;
    float rollT_ = 0.0f;
    float punchT_ = -1.0f;  // seconds into the pop; -1 at rest
};

}  // namespace game
