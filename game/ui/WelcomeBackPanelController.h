// WelcomeBackPanelController: the welcome-back pop-up that pays the pets' offline earnings
// (OfflineEarnings). It sits on an object that stays active (the pop-up is its child), so it hears
// the pause, focus and quit notices that stamp the last-seen moment (never a frame's work: the
// frame loop stays free of allocations).
//
// Start: once the roster has loaded (its pets at work give the earnings per second), a return is
// counted; an offer shows the pop-up with the amount and the time away. No offer during the
// first-run tutorial (a new player, or one who closed the game in its middle): the clock is only
// stamped and any pending offer waits for a later return.
// Collect (the pop-up's button): the offer is taken out of the preferences first, then credited
// through MoneyManager and the progress saved, so a crash in between can lose it but never pay it
// twice.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/OfflineEarnings.h"

namespace game {

class WelcomeBackPanelController : public engine::Component {
public:
    static constexpr float kRosterWait = 5.0f;  // seconds to wait for the roster before counting without it

    void Collect();
    bool IsPopUpActive() const;

    // ---- wiring (the feature's builder) ---------------------------------------------------------
    void setDef(const OfflineEarningsDef& def) { def_ = def; }
    void setPanel(engine::GameObject* panel) { panel_.reset(panel); }
    void setAmountTMP(engine::ui::Text* t) { amountTMP_.reset(t); }
    // The away line; "{0}" becomes the time away, "{1}" the longest time paid.
    void setAwayTMP(engine::ui::Text* t, std::string format) {
        awayTMP_.reset(t);
        awayFormat_ = std::move(format);
    }

    // ---- state (dump, tests) ----------------------------------------------------------------------
    bool arrived() const { return arrived_; }
    const OfflineEarnings::Offer& offer() const { return offer_; }
    int32_t collections() const { return collections_; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine Arrive();
    void Show();
    void StampNow();

    OfflineEarningsDef def_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Text> amountTMP_, awayTMP_;
    std::string awayFormat_;
    OfflineEarnings::Offer offer_;
    bool arrived_ = false;
    int32_t collections_ = 0;
};

}  // namespace game
