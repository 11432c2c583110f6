/*
 * Offers the player money for the time away. Start runs Arrive, which waits for the pets and then
 * either just stamps the time or gets an offer from OfflineEarnings and shows it; Collect pays it
 * out and closes the panel. The arrived_ flag divides the run: until Arrive sets it, the stamps
 * asked for on pause, lost focus and quit are dropped.
 */
#include "game/ui/WelcomeBackPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/core/TextResources.h"
#include "game/pets/FirstRunTutorial.h"
#include "game/pets/PetManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"

namespace game {

namespace {

void Replace(std::string& s, std::string_view what, std::string_view with) {
    // The search goes on after the inserted text, so a replacement that contains the pattern is
    // not expanded again. The pattern must not be empty, as that would match without end.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}

// The first-run tutorial has not been through: a new player, or one who left in its middle.
bool InFirstRun(const PetManager* pets) {
    // Owning no pets is enough by itself. Otherwise only a stored stage below Done counts, so a
    // player with pets and no stored stage is treated as past the tutorial.
    if (pets && pets->TotalPetUnlockedCount() == 0) return true;
    int32_t stage = 0;
    return engine::PlayerPrefs::TryGetInt(TextResources::KEY_FIRST_RUN_STAGE, stage) == engine::PlayerPrefs::KeyState::Present &&
           stage < static_cast<int32_t>(FirstRunTutorial::Stage::Done);
}

}  // namespace

void WelcomeBackPanelController::Start() { StartCoroutine(Arrive()); }

engine::Routine WelcomeBackPanelController::Arrive() {
    // Unscaled time keeps the limit running even when game time is slowed or stopped.
    const double giveUpAt = engine::Time::unscaledTime() + kRosterWait;
    for (;;) {
        const PetManager* pets = engine::SceneManager::FindObjectOfType<PetManager>();
        if ((pets && pets->loaded()) || engine::Time::unscaledTime() >= giveUpAt) break;
        co_await engine::NextFrame();
    }
    // After a timeout the manager may be missing or not yet loaded; a missing one counts as
    // earning 0 per second.
    const PetManager* pets = engine::SceneManager::FindObjectOfType<PetManager>();
    const int64_t now = engine::WallClock::NowUtcSeconds();
    arrived_ = true;
    if (InFirstRun(pets)) {
        // Moves the stamp on without making an offer, so time spent away during the tutorial is
        // not paid later.
        OfflineEarnings::Stamp(now);
        co_return;
    }
    offer_ = OfflineEarnings::OnReturn(def_, pets ? pets->earningsPerSecond() : 0.0f, now);
    if (offer_.amount > 0.0f) Show();
}

void WelcomeBackPanelController::Show() {
    if (engine::ui::Text* t = amountTMP_.get()) {
        std::string text(1, '+');
        text += MoneyManager::FormatMoney(offer_.amount);
        t->setText(text);
    }
    if (engine::ui::Text* t = awayTMP_.get()) {
        std::string text = awayFormat_;
        // A pending offer from an earlier return may come back after a short absence: say nothing
        // about time then.
        Replace(text, "{0}", OfflineEarnings::AwayText(offer_.awaySeconds));
        // The cap is turned from hours into seconds: 2 hours become 7200.
        Replace(text, "{1}", OfflineEarnings::AwayText(static_cast<int64_t>(def_.capHours * 3600.0f)));
        t->setText(offer_.awaySeconds >= 60 ? text : std::string());
    }
    if (engine::GameObject* p = panel_.get()) {
        // Claimed only when the panel goes from hidden to shown, to match the single release in
        // Collect.
        if (!p->activeSelf()) MenuManager::SetFullScreenUIState(this, true);
        p->SetActive(true);
    }
}

void WelcomeBackPanelController::Collect() {
    // Collect hides the panel at its end, so a second press stops here and pays nothing.
    if (!IsPopUpActive()) return;
    // Out of the preferences (and on disk) before the money is in the save: never paid twice.
    const float amount = OfflineEarnings::Collect();
    engine::PlayerPrefs::Save();
    if (amount > 0.0f)
        if (MoneyManager* money = MoneyManager::instance()) money->AddMoney(amount);
    // Comes after AddMoney so that the save includes the payment.
    if (DataManager* data = DataManager::instance()) data->Save();
    ++collections_;
    MenuManager::SetFullScreenUIState(this, false);
    if (engine::GameObject* p = panel_.get()) p->SetActive(false);
}

bool WelcomeBackPanelController::IsPopUpActive() const {
    const engine::GameObject* p = panel_.get();
    return p && p->activeSelf();
}

void WelcomeBackPanelController::StampNow() {
    // Before the return is counted a stamp would erase the time away.
    if (arrived_) OfflineEarnings::Stamp(engine::WallClock::NowUtcSeconds());
}

// Only leaving stamps the time. Coming back does nothing here, because offers are made once, from
// Start.
void WelcomeBackPanelController::OnApplicationPause(bool paused) {
    if (paused) StampNow();
}
void WelcomeBackPanelController::OnApplicationFocus(bool focused) {
    if (!focused) StampNow();
}
void WelcomeBackPanelController::OnApplicationQuit() { StampNow(); }

}  // namespace game
