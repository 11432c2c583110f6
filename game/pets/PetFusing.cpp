// PetManager's fusing: five pets of one tier become one random pet of the next tier.
#include <string>

#include "engine/log/Debug.h"
#include "game/core/OnboardingSteps.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetScreens.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/progress/DataManager.h"

namespace game {

namespace {
constexpr size_t kFuseCount = 5;
}

std::optional<PetTier> PetManager::FusableTier() const {
    if (!storedPetDatas_) return std::nullopt;
    int32_t owned[kTierCount] = {};
    for (const auto& r : *storedPetDatas_) {
        const auto t = r ? static_cast<int32_t>(r->petTier) : -1;
        if (r && r->isUnlocked && r->petAmount > 0 && t >= 0 && t < kTierCount) owned[t] += r->petAmount;
    }
    for (int32_t t = 0; t < static_cast<int32_t>(PetTier::Legendary); ++t)
        if (owned[t] >= kFirstFuseTotal) return static_cast<PetTier>(t);
    return std::nullopt;
}

void PetManager::FusePets(const PetList& selectedPetModels) {
    if (isFusing_) return;
    // Exactly five pets of one tier; anything else would consume pets for a fuse nobody chose.
    bool oneTier = selectedPetModels.size() == kFuseCount;
    for (const std::shared_ptr<PetModel>& pet : selectedPetModels)
        oneTier = oneTier && pet && pet->petTier == selectedPetModels.front()->petTier;
    if (!oneTier) {
        engine::Debug::LogWarning("[PetManager] A fuse takes five pets of one tier; " +
                                  std::to_string(selectedPetModels.size()) + " given, nothing fused.");
        return;
    }
    isFusing_ = true;
    StartCoroutine(FusePetsToNextTier(selectedPetModels));
}

engine::Routine PetManager::FusePetsToNextTier(PetList selected) {
    const PetTier next = GetNextPetTier(selected.front()->petTier);
    const std::shared_ptr<PetModel> result = GetRandomPetModelByType(next);
    if (!result) {
        engine::Debug::LogWarning("[PetManager] No pet kinds of the next tier; nothing fused.");
        isFusing_ = false;
        co_return;
    }

    // The new pet and the five consumed ones change the roster in one step, and the file is written
    // once after both: a save made at any moment holds either the five or the one, never both.
    bool isNew = false;
    if (const std::shared_ptr<StoredPetData> record = GetStoredPetData(*result)) {
        if (!record->isUnlocked) {
            Discover(*record, *result);
            isNew = true;
        }
        record->petAmount += 1;
    } else {
        auto added = std::make_shared<StoredPetData>();
        added->petIndex = result->petIndex;
        added->petTier = result->petTier;
        added->isUnlocked = true;
        added->petAmount = 1;
        storedPetDatas_->push_back(std::move(added));
    }
    for (const std::shared_ptr<PetModel>& entry : selected) {
        UnEquipPet(entry);
        if (const std::shared_ptr<StoredPetData> record = GetStoredPetData(*entry); record && record->petAmount > 0)
            record->petAmount -= 1;
    }
    UpdateEarningsPerSecond();
    DataManager::instance()->Save();

    const bool tutorialFuse = isWaitingForFirstPetFuse;
    if (PetUnlockedSceneController* reveal = petUnlockedSceneController_.get())
        reveal->PetUnlocked(result, GetEggTierIcon(next), isNew, !tutorialFuse);
    co_await engine::NextFrame();
    UpdateTotalPetsUnlocked();
    co_await engine::NextFrame();

    // The fuse is what the fusing tutorial leads to: once done, its guidance ends whatever step it
    // is waiting on.
    if (tutorialFuse) OnboardingSteps::EndSequence();
    isWaitingForFirstPetFuse = false;
    isFusing_ = false;
}

}  // namespace game
