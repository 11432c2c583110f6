// PetManager: the player's pets — every kind the game offers (one list per tier), the saved roster
// (one StoredPetData per kind: discovered, copies owned, copies at work), the instances at work in the
// world, egg hatching, the discovered-kind count the section doors open by, and earnings per second.
// A scene singleton; it does not survive scene loads.
//
// Lifecycle
//   Start          reads whether the fusing tutorial may still come, then starts LoadPetData:
//                  after 0.1 s (the save is loaded by then) it takes DataManager's pet list itself
//                  and spawns every equipped copy around the player, one per frame (records of
//                  kinds that no longer exist are skipped). An empty roster is a first run:
//                  the firstRunSequence hook runs instead (nothing while it is unset); after a
//                  saved roster, the firstRunResume hook.
// Roster
//   EquipPet       one more copy of a kind at work: a switched-off instance of it is woken, else a
//                  new one is made (and the progress is saved). A new pet lands 3 to 9 units from
//                  the player across the ground, on the nearest navmesh point (on the player when
//                  there is none near).
//   UnEquipPet     one copy fewer at work: the first switched-on instance of the kind is switched
//                  off. No save: the callers save.
//   A record's farmingAmount always equals its kind's switched-on instances.
// Hatching
//   HatchPurchasedEgg  a random kind of the egg's tier joins the roster and is shown by the reveal.
//                  A request made while a hatch runs waits for it and then hatches (eggs are paid
//                  for, or used up, before the call). With continuePurchasing the egg shop is
//                  offered again once the reveal closes, if the player still stands in its zone.
//   onNewPetUnlocked(count) / onNewPetModelUnlocked(kind) are raised for every kind hatched for the
//   first time.
// Hooks that later screens fill (null: skipped): firstRunSequence, fusePetsTutorial, the reveal
// (setPetUnlockedSceneController), the storage screen (PetStorageScreen in PetScreens.h).
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/core/MonoSingleton.h"
#include "game/pets/PetModel.h"
#include "game/progress/RecordList.h"
#include "game/progress/StoredPetData.h"

namespace engine::ui {
class Text;
}

namespace game {

class PetUnlockedSceneController;

class PetManager : public MonoSingleton<PetManager> {
public:
    static constexpr const char* kClassName = "PetManager";
    static constexpr int kTierCount = 4;
    static constexpr float kLoadDelay = 0.1f;          // seconds before the roster is read
    static constexpr int32_t kFirstFuseTotal = 5;      // copies of one tier that start the fusing tutorial
    static constexpr float kEquipMinRadius = 3.0f;     // a new pet lands this far from the player...
    static constexpr float kEquipMaxRadius = 9.0f;     // ...and no farther
    static constexpr float kEquipNavMeshSearch = 6.0f; // how far from that spot the navmesh may be

    using PetList = std::vector<std::shared_ptr<PetModel>>;

    void Init() override;

    // --- Callbacks -------------------------------------------------------------------------------
    // The number of discovered kinds, each time a kind is discovered (section doors listen).
    engine::Action<int32_t> onNewPetUnlocked;
    // The kind, each time it is discovered.
    engine::Action<const PetModel&> onNewPetModelUnlocked;

    // --- Roster ----------------------------------------------------------------------------------
    // Hatches one egg of the tier (see the top of this file). Out-of-range tiers hatch Common kinds.
    void HatchPurchasedEgg(PetTier _petTier, bool continuePurchasing);
    // Null does nothing. The kind is found by (petTier, petIndex): a kind or an instance may be given.
    void EquipPet(const std::shared_ptr<PetModel>& _petModel);
    void UnEquipPet(const std::shared_ptr<PetModel>& _petModel);
    // Common -> Rare -> Epic -> Legendary; Legendary and values outside the tiers stay as they are.
    static PetTier GetNextPetTier(PetTier currentTier);
    // Five pets of one tier (kinds or instances) become one random kind of the next tier (PetFusing.cpp).
    // Dropped while a fuse runs; a list that is not five pets of one tier is refused with a warning.
    void FusePets(const PetList& selectedPetModels);
    // The lowest tier below Legendary of which five copies are owned: a fuse is possible. None otherwise.
    std::optional<PetTier> FusableTier() const;

    // --- Look-ups --------------------------------------------------------------------------------
    // The kind of that tier with that petIndex, or null.
    std::shared_ptr<PetModel> GetBasePetModel(PetTier petTier, int32_t _petIndex) const;
    // A kind of the tier, each equally likely (tiers outside the four draw Common kinds). Null only
    // when the tier has no kinds.
    std::shared_ptr<PetModel> GetRandomPetModelByType(PetTier petTier) const;
    // The roster record of the model's kind, or null. Fetches the roster when not held yet.
    std::shared_ptr<StoredPetData> GetStoredPetData(const PetModel& model);
    // The tier's instances made so far (switched-off ones stay for reuse); created empty on demand.
    PetList& GetSpawnedPetModels(PetTier tier);
    // The egg picture / price at the tier's value; a value outside the list takes entry 0. Null / 0
    // when the list is empty. The picture is the egg drawn from its model where there is a GPU
    // (PetIconRenderer), else the painted one of the list.
    engine::ui::SpritePtr GetEggTierIcon(PetTier tier) const;
    float GetEggPrice(PetTier tier) const;

    // --- Counts ----------------------------------------------------------------------------------
    int32_t TotalPetUnlockedCount() const;   // discovered records (0 before the roster is read)
    int32_t TotalActivePetsCount() const;    // discovered records with a copy at work
    int32_t CurrentPetsTotalAmount() const;  // copies owned over discovered records (negatives left out)
    // The discovered-kinds label.
    void UpdateTotalPetsUnlocked();
    // The damage of every pet at work, summed, to MoneyManager's earnings label; returns the figure.
    float UpdateEarningsPerSecond();

    // --- First run -------------------------------------------------------------------------------
    // Appends an undiscovered record for every kind but the first Common one: Common from position
    // 1 on, then every Rare, Epic and Legendary kind.
    void PopulateInitialPetData();

    // --- Hooks (filled by later screens; null: skipped) ----------------------------------------------
    // Run by LoadPetData in place of spawning when the roster is empty.
    std::function<engine::Routine(PetManager&)> firstRunSequence;
    // Run by LoadPetData once a saved roster's pets are out (a first run that was cut short goes on).
    std::function<engine::Routine(PetManager&)> firstRunResume;
    // Started (on this object) by the first hatch after which five copies of one tier can be fused.
    std::function<engine::Routine(PetManager&)> fusePetsTutorial;

    // --- Wiring (scene builder) --------------------------------------------------------------------
    // Sets each kind's petIndex to its position.
    void setBasePetModels(PetTier tier, PetList kinds);
    void setEggImageTypes(std::vector<engine::ui::SpritePtr> sprites) { eggImageTypes_ = std::move(sprites); }
    void setPurchaseEggPrices(std::vector<float> prices) { purchaseEggPrices_ = std::move(prices); }
    void setPetsUnlockedCountLabel(engine::ui::Text* label);
    // A template so that this header needs only the declaration; call it where the class is known.
    template <class R = PetUnlockedSceneController>
    void setPetUnlockedSceneController(R* reveal) { petUnlockedSceneController_.reset(reveal); }
    void setPetUnlockedSceneController(std::nullptr_t) { petUnlockedSceneController_ = {}; }

    // --- State (tests, state dump) -------------------------------------------------------------------
    const PetList& basePetModels(PetTier tier) const;
    const std::vector<float>& purchaseEggPrices() const { return purchaseEggPrices_; }
    const RecordListRef<StoredPetData>& storedPetDatas() const { return storedPetDatas_; }
    const std::map<PetTier, PetList>& currentSpawnedPetModels() const { return currentSpawnedPetModels_; }
    PetUnlockedSceneController* petUnlockedSceneController() const { return petUnlockedSceneController_.get(); }
    bool isHatchingEgg() const { return isHatchingEgg_; }
    bool isFusing() const { return isFusing_; }
    bool checkFoFirstPetFuse() const { return checkFoFirstPetFuse_; }
    bool loaded() const { return loaded_; }
    size_t queuedHatches() const { return hatchQueue_.size(); }
    float earningsPerSecond() const { return earningsPerSecond_; }

    bool isWaitingForFirstGoldCollect = false;
    bool isWaitingForFirstPetFuse = false;

protected:
    void Start() override;

private:
    struct HatchRequest {
        PetTier tier;
        bool continuePurchasing;
    };

    engine::Routine LoadPetData();
    engine::Routine HatchPurchasedEggProcess(PetTier _petTier, bool continuePurchasing);
    engine::Routine FusePetsToNextTier(PetList selected);
    void UpdatePetIDs();
    // A new instance of the kind under this object, initialised and listed with its tier.
    std::shared_ptr<PetModel> MakeInstance(const PetModel& kind, int32_t runtimePetID);
    void SpawnInstance(const PetModel& instance);
    // Where a newly made pet starts: beside the player, on the navmesh.
    engine::Vector3 EquipPosition() const;
    void CountEquip(const PetModel& kind);
    // Marks a newly found kind, raises the callbacks and turns the storage alert on.
    void Discover(StoredPetData& record, const PetModel& kind);
    void StartNextHatch();

    engine::Ref<PetUnlockedSceneController> petUnlockedSceneController_;
    std::vector<engine::ui::SpritePtr> eggImageTypes_;
    engine::Ref<engine::ui::Text> petsUnlockedCountTMP_;
    std::vector<float> purchaseEggPrices_;
    std::array<PetList, kTierCount> basePetModels_;
    RecordListRef<StoredPetData> storedPetDatas_;
    std::map<PetTier, PetList> currentSpawnedPetModels_;
    std::deque<HatchRequest> hatchQueue_;
    bool isHatchingEgg_ = false;
    bool isFusing_ = false;
    bool checkFoFirstPetFuse_ = false;
    bool loaded_ = false;
    float earningsPerSecond_ = 0.0f;
};

}  // namespace game
