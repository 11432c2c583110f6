/*
 * Runs the platform as a small state machine on two flags: canCollect_ while an egg is on offer
 * and lootCollected_ while a wait runs. StartPlatform picks the tier, restores the state from the
 * save and only then starts Countdown, which polls the flags for as long as it lives.
 * LootCollected begins a wait, and OfferEgg ends it, called by Countdown or on return from the
 * background. Remeasure only sets the state; its callers show the egg and refresh the label.
 */
#include "game/world/EggPlatformController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/WorldText.h"
#include "game/progress/DataManager.h"
#include "game/world/LootableController.h"

namespace game {

namespace {
constexpr int64_t kHour = 3600;

// Replaces the first occurrence of each placeholder, so a pattern may leave either one out.
std::string Fill(std::string pattern, const std::string& a, const std::string& b) {
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, a);
    if (auto at = pattern.find("{1}"); at != std::string::npos) pattern.replace(at, 3, b);
    return pattern;
}

// The kinds discovered in the saved roster (read from the save itself: the roster may not be
// loaded yet when the platform starts).
int32_t DiscoveredKinds() {
    DataManager* data = DataManager::instance();
    // Without a save the count is 0, which TierFor turns into Common.
    if (!data) return 0;
    int32_t n = 0;
    if (auto pets = data->GetPetData())
        for (const auto& record : *pets)
            if (record && record->isUnlocked) ++n;
    return n;
}
}  // namespace

// The bounds are inclusive: 24 kinds give Common and 25 give Rare. Past 149 it returns the current
// platformType, so the designer's value must still be in place when StartPlatform asks.
PetTier EggPlatformController::TierFor(int32_t n) const {
    if (n <= 24) return PetTier::Common;
    if (n <= 49) return PetTier::Rare;
    if (n <= 99) return PetTier::Epic;
    if (n <= 149) return PetTier::Legendary;
    return platformType;
}

// With the default settings 3 collections wait 5 + 2 * 3 = 11 minutes, and from 28 on the cap of
// 60 holds. Fractions are dropped, so a wait of 0.9 becomes 0.
int32_t EggPlatformController::WaitMinutes(int32_t collections) const {
    const float w = std::min(maxWaitTime, baseWaitTime + timeMultiplier * static_cast<float>(collections));
    return static_cast<int32_t>(std::floor(std::max(w, 0.0f)));
}

void EggPlatformController::Start() { StartCoroutine(StartPlatform()); }

engine::Routine EggPlatformController::StartPlatform() {
    co_await engine::NextFrame();
    // Chosen once per start. The tier is also the key of the saved record, so each tier has its
    // own collection count and wait.
    platformType = TierFor(DiscoveredKinds());
    canCollect_ = false;
    remainingMinutes_ = 0;
    DataManager* data = DataManager::instance();
    std::shared_ptr<StoredEggPlatformData> record = data ? data->GetEggPlatformData(platformType) : nullptr;
    if (!record) {
        auto fresh = std::make_shared<StoredEggPlatformData>();
        fresh->platformType = platformType;
        if (data) data->AddOrUpdateEggPlatformData(fresh);
        canCollect_ = true;
    } else {
        Remeasure(record.get());
    }
    if (LootableController* egg = lootableController.get()) {
        egg->gameObject()->SetActive(true);
        egg->InitLootTier(platformType, canCollect_, this);
    }
    UpdateUI();
    started_ = true;
    // Started last: with both flags still at false, Countdown would take the wait for over and
    // offer an egg at once.
    StartCoroutine(Countdown());
}

void EggPlatformController::Remeasure(const StoredEggPlatformData* record) {
    secondsCounted_ = 0;
    // A missing record and a time that cannot be parsed both mean that no wait is running, so the
    // egg is on offer.
    const std::optional<int64_t> last = record ? engine::WallClock::ParseInvariant(record->lastCollectedTime) : std::nullopt;
    if (!last) {
        canCollect_ = true;
        lootCollected_ = false;
        return;
    }
    // For example, 750 seconds after the fifth collection 12 minutes have passed of a wait of 5 +
    // 2 * 5 = 15, which leaves 3. A negative difference, as after the clock was set back, counts
    // as over.
    const int64_t d = engine::WallClock::NowUtcSeconds() - *last;
    const int64_t minutesPart = (d % kHour) / 60;
    const int32_t w = WaitMinutes(record->collectedCount);
    // A wait of an hour or more, or one whose minutes have all passed (also the last minute of a
    // wait at restart, which would otherwise neither offer nor count), is over.
    if (d >= kHour || d < 0 || w <= minutesPart) {
        canCollect_ = true;
        lootCollected_ = false;
        // Only the time is cleared; the collection count stays, so later waits keep growing.
        if (DataManager* data = DataManager::instance())
            if (auto stored = data->GetEggPlatformData(platformType)) stored->lastCollectedTime.clear();
        return;
    }
    canCollect_ = false;
    remainingMinutes_ = static_cast<int32_t>(w - minutesPart);
    lootCollected_ = true;
}

void EggPlatformController::OfferEgg() {
    lootCollected_ = false;
    canCollect_ = true;
    remainingMinutes_ = 0;
    if (LootableController* egg = lootableController.get()) {
        egg->gameObject()->SetActive(true);
        egg->ActivateLoot();
    }
}

engine::Routine EggPlatformController::Countdown() {
    for (;;) {
        if (canCollect_) {
            co_await engine::WaitForSeconds(1.0f);
            continue;
        }
        // Also reached right after a pick-up whose wait comes to 0 minutes.
        if (!lootCollected_ || remainingMinutes_ <= 0) {
            // Not offered and not counting: the wait is over.
            OfferEgg();
            UpdateUI();
            co_await engine::NextFrame();
            continue;
        }
        co_await engine::WaitForSeconds(1.0f);
        co_await engine::NextFrame();
        // Sixty passes make one minute, and the label changes only then.
        if (++secondsCounted_ < 60) continue;
        secondsCounted_ = 0;
        if (--remainingMinutes_ <= 0) OfferEgg();
        UpdateUI();
    }
}

void EggPlatformController::LootCollected() {
    lootCollected_ = true;
    canCollect_ = false;
    RecordLootCollected();
}

void EggPlatformController::RecordLootCollected() {
    DataManager* data = DataManager::instance();
    std::shared_ptr<StoredEggPlatformData> record = data ? data->GetEggPlatformData(platformType) : nullptr;
    int32_t k = 1;
    if (record) {
        record->lastCollectedTime = engine::WallClock::FormatInvariant(engine::WallClock::NowUtcSeconds());
        // The count includes this pick-up, so the first default wait is 5 + 2 * 1 = 7 minutes.
        k = ++record->collectedCount;
    } else {
        record = std::make_shared<StoredEggPlatformData>();
        record->platformType = platformType;
        record->collectedCount = 1;
    }
    remainingMinutes_ = WaitMinutes(k);
    secondsCounted_ = 0;
    UpdateUI();
    if (data) data->AddOrUpdateEggPlatformData(record);
}

void EggPlatformController::UpdateUI() {
    if (canCollect_)
        label_ = texts.available;
    else
        label_ = Fill(texts.waiting, std::to_string(remainingMinutes_), remainingMinutes_ > 1 ? texts.minutes : texts.minute);
    if (engine::ui::WorldText* t = infoTMP.get()) t->setText(label_);
}

void EggPlatformController::OnApplicationPause(bool paused) {
    // Before StartPlatform has finished there is no state to measure, and an egg already on offer
    // needs none.
    if (paused || !started_ || !lootCollected_) return;
    DataManager* data = DataManager::instance();
    Remeasure(data ? data->GetEggPlatformData(platformType).get() : nullptr);
    if (canCollect_) OfferEgg();
    UpdateUI();
}

// Gaining focus counts as coming back. If both events arrive for one return, the second either
// measures again or finds no wait left.
void EggPlatformController::OnApplicationFocus(bool focused) { OnApplicationPause(!focused); }

}  // namespace game
