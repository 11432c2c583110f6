// EggPlatformController: the timed reward-egg platform. It offers a free egg; once the player picks
// it up it waits a number of real-time minutes (longer after each collection, up to a cap),
// counting down on its 3D label, then offers the next. The wait is saved as the moment of the last
// collection (StoredEggPlatformData, keyed by tier), so it also runs while the game is closed, and
// it is measured again from that moment whenever the game comes back from the background.
//
// The tier rises with the kinds collected: up to 24 Common, 25-49 Rare, 50-99 Epic, 100-149
// Legendary; from 150 on the designer's platformType stays.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/progress/PetTier.h"
#include "game/progress/StoredEggPlatformData.h"

namespace engine::ui {
class WorldText;
}

namespace game {

class LootableController;

struct EggPlatformTexts {
    std::string available = "AVAILABLE TO COLLECT";
    std::string waiting = "Available in\n{0} {1}";
    std::string minutes = "minutes";
    std::string minute = "minute";
};

class EggPlatformController : public engine::Component {
public:
    // Designer-set.
    PetTier platformType = PetTier::Common;
    engine::Ref<engine::ui::WorldText> infoTMP;
    float baseWaitTime = 5.0f;    // minutes
    float timeMultiplier = 2.0f;  // minutes added per collection so far
    float maxWaitTime = 60.0f;    // minutes
    engine::Ref<LootableController> lootableController;
    EggPlatformTexts texts;

    // The platform's egg was picked up: the wait starts and is recorded.
    void LootCollected();
    void RecordLootCollected();
    void UpdateUI();

    // The tier for `unlockedKinds` collected kinds (the designer's tier from 150 on).
    PetTier TierFor(int32_t unlockedKinds) const;
    // The wait after `collections` collections, whole minutes, at most maxWaitTime.
    int32_t WaitMinutes(int32_t collections) const;

    bool lootCollected() const { return lootCollected_; }
    bool canCollect() const { return canCollect_; }
    int32_t remainingMinutes() const { return remainingMinutes_; }
    const std::string& label() const { return label_; }
    bool started() const { return started_; }

    // Back from the background: the wait is measured again from the stored moment.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

protected:
    void Start() override;

private:
    engine::Routine StartPlatform();
    engine::Routine Countdown();
    // Measures the running wait again from the stored moment of the last collection.
    void Remeasure(const StoredEggPlatformData* record);
    void OfferEgg();

    bool lootCollected_ = false;
    bool canCollect_ = false;
    int32_t remainingMinutes_ = 0;
    int32_t secondsCounted_ = 0;
    bool started_ = false;
    std::string label_;
};

}  // namespace game
