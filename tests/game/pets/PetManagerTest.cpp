// The pet roster: loading the saved roster (one pet a frame, unknown kinds skipped, the first-run
// hook for an empty roster), equip and unequip keeping farmingAmount equal to the pets at work,
// where a new pet lands, earnings per second, hatching (callbacks, records for kinds newer than the
// save, queued requests, the fusing tutorial's one start) and the per-tier egg look-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/core/TextResources.h"
#include "game/pets/PetBuilder.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"
#include "tests/game/pets/PetTestSupport.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

PetKindDef Kind(const char* name, PetTier tier, int32_t damage) {
    PetKindDef k;
    k.name = name;
    k.tier = tier;
    k.baseDamagePower = damage;
    return k;
}

// Two Common kinds (damage 10 each), one Rare (25), one Epic, one Legendary.
PetsDef SmallRoster() {
    PetsDef d;
    d.tiers[0] = {Kind("Bunny", PetTier::Common, 10), Kind("Kitten", PetTier::Common, 10)};
    d.tiers[1] = {Kind("Otter", PetTier::Rare, 25)};
    d.tiers[2] = {Kind("Lynx", PetTier::Epic, 60)};
    d.tiers[3] = {Kind("Griffin", PetTier::Legendary, 150)};
    d.purchaseEggPrices = {200, 1500, 10000, 60000};
    return d;
}

std::shared_ptr<StoredPetData> Record(PetTier tier, int32_t index, bool unlocked, int32_t amount, int32_t farming) {
    auto r = std::make_shared<StoredPetData>();
    r->petTier = tier;
    r->petIndex = index;
    r->isUnlocked = unlocked;
    r->petAmount = amount;
    r->farmingAmount = farming;
    return r;
}

class PetManagerTest : public game::testing::PetProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::Random::InitState(11);
        engine::NavMesh::Clear();
        StartProgress();
        player = GameObject::Create("Player")->AddComponent<PlayerCharacterController>();
        player->transform()->setPosition({20, 0, 20});
    }
    void TearDown() override {
        engine::NavMesh::Clear();
        ProgressTestBase::TearDown();
    }
    void ResetSingletons() override {
        PetProgressTestBase::ResetSingletons();
        PlayerCharacterController::ResetSingletonForTests();
    }
    RecordList<StoredPetData>& Roster() { return *DataManager::instance()->GetPetData(); }
    // The manager, with its load finished.
    PetManager* Build(const PetsDef& def = SmallRoster()) {
        PetManager* m = PetBuilder::BuildManager(nullptr, def);
        Frames(12);
        return m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    static std::vector<GameObject*> AtWork(PetManager* m, PetTier tier) {
        std::vector<GameObject*> out;
        for (const auto& pet : m->GetSpawnedPetModels(tier))
            if (pet->obj && pet->obj->activeSelf()) out.push_back(pet->obj.get());
        return out;
    }

    PlayerCharacterController* player = nullptr;
};

// Saved copies at work that cannot be (not owned, not discovered) are not counted as at work; a
// record of a kind that no longer exists is kept as saved.
TEST_F(PetManagerTest, LoadSpawnsEquippedCopiesOnePerFrameAndSkipsKindsThatNoLongerExist) {
    Roster() = {Record(PetTier::Common, 0, true, 3, 2), Record(PetTier::Common, 7, true, 1, 1),
                Record(PetTier::Rare, 0, true, 1, 1), Record(PetTier::Epic, 0, false, 0, 0),
                Record(PetTier::Common, 1, true, 0, 2), Record(PetTier::Legendary, 0, false, 1, 1)};
    PetManager* m = PetBuilder::BuildManager(nullptr, SmallRoster());
    Frames(7);  // the 0.1 s wait, then the first pet
    EXPECT_EQ(AtWork(m, PetTier::Common).size(), 1u);
    Frames(6);
    ASSERT_EQ(AtWork(m, PetTier::Common).size(), 2u);
    EXPECT_EQ(AtWork(m, PetTier::Rare).size(), 1u);
    EXPECT_TRUE(m->loaded());
    EXPECT_TRUE(AtWork(m, PetTier::Legendary).empty());
    EXPECT_EQ(m->GetSpawnedPetModels(PetTier::Common)[1]->runtimePetID, 1);
    const int32_t farming[] = {2, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Roster()[i]->farmingAmount, farming[i]) << i;
    // Counts that skip records: 4 discovered; 3 of them at work (the missing kind's record included).
    EXPECT_EQ(m->TotalPetUnlockedCount(), 4);
    EXPECT_EQ(m->TotalActivePetsCount(), 3);
    EXPECT_EQ(m->CurrentPetsTotalAmount(), 5);
    EXPECT_FLOAT_EQ(m->earningsPerSecond(), 45.0f);  // 10 + 10 + 25
    EXPECT_EQ(MoneyManager::instance()->earningsLabel(), "+45/s");
    for (GameObject* pet : AtWork(m, PetTier::Common)) {
        EXPECT_EQ(pet->layer(), TextResources::LAYER_PET);
        EXPECT_EQ(pet->transform()->position(), Vector3(20, 0, 20));  // with the player (no navmesh here)
    }
}

// The storage screen may equip while the saved pets are still appearing: the loader makes the saved
// number, the equip its own one.
TEST_F(PetManagerTest, AnEquipWhileSavedPetsAppearAddsExactlyOne) {
    Roster() = {Record(PetTier::Common, 0, true, 4, 2)};
    PetManager* m = PetBuilder::BuildManager(nullptr, SmallRoster());
    Frames(7);
    ASSERT_EQ(AtWork(m, PetTier::Common).size(), 1u);
    m->EquipPet(m->GetBasePetModel(PetTier::Common, 0));
    Frames(6);
    EXPECT_EQ(AtWork(m, PetTier::Common).size(), 3u);
    EXPECT_EQ(Roster()[0]->farmingAmount, 3);
}

TEST_F(PetManagerTest, AnEmptyRosterRunsTheFirstRunHookAndTheInitialRosterListsEveryOtherKind) {
    PetManager* m = PetBuilder::BuildManager(nullptr, SmallRoster());
    static int runs;
    runs = 0;
    m->firstRunSequence = [](PetManager&) -> engine::Routine {
        ++runs;
        co_return;
    };
    Frames(12);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Roster().empty());

    m->PopulateInitialPetData();
    ASSERT_EQ(Roster().size(), 4u);
    const std::pair<PetTier, int32_t> order[] = {
        {PetTier::Common, 1}, {PetTier::Rare, 0}, {PetTier::Epic, 0}, {PetTier::Legendary, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Roster()[i]->petTier, order[i].first);
        EXPECT_EQ(Roster()[i]->petIndex, order[i].second);
        EXPECT_FALSE(Roster()[i]->isUnlocked);
        EXPECT_EQ(Roster()[i]->petAmount, 0);
    }
}

// A first equip makes the pet and saves; after an unequip the same kind wakes the switched-off pet
// and writes nothing.
TEST_F(PetManagerTest, AFirstEquipCreatesAndSavesAReEquipReusesWithoutSaving) {
    Roster() = {Record(PetTier::Common, 0, true, 1, 0)};
    PetManager* m = Build();
    const auto kind = m->GetBasePetModel(PetTier::Common, 0);
    std::filesystem::remove(SavePath());

    m->EquipPet(kind);
    ASSERT_EQ(m->GetSpawnedPetModels(PetTier::Common).size(), 1u);
    EXPECT_EQ(Roster()[0]->farmingAmount, 1);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadSave().storedPetDatas->at(0)->farmingAmount, 1);
    GameObject* pet = m->GetSpawnedPetModels(PetTier::Common)[0]->obj.get();

    m->UnEquipPet(kind);
    EXPECT_FALSE(pet->activeSelf());
    EXPECT_EQ(Roster()[0]->farmingAmount, 0);
    std::filesystem::remove(SavePath());
    m->EquipPet(kind);
    EXPECT_TRUE(pet->activeSelf());
    EXPECT_EQ(m->GetSpawnedPetModels(PetTier::Common).size(), 1u);
    EXPECT_EQ(Roster()[0]->farmingAmount, 1);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(PetManagerTest, UnequippingOneOfTwoCopiesSwitchesOffTheFirstAtWork) {
    Roster() = {Record(PetTier::Common, 0, true, 2, 0)};
    PetManager* m = Build();
    const auto kind = m->GetBasePetModel(PetTier::Common, 0);
    engine::LogCapture log;
    m->EquipPet(kind);
    m->EquipPet(kind);
    EXPECT_TRUE(log.Contains("[Equip pet]: 0 ; Stored data exists: True; Farming Amount: 1"));
    EXPECT_EQ(Roster()[0]->farmingAmount, 2);
    const auto& list = m->GetSpawnedPetModels(PetTier::Common);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->runtimePetID, 1);

    m->UnEquipPet(kind);
    EXPECT_FALSE(list[0]->obj->activeSelf());
    EXPECT_TRUE(list[1]->obj->activeSelf());
    EXPECT_EQ(Roster()[0]->farmingAmount, 1);
    EXPECT_FLOAT_EQ(m->earningsPerSecond(), 10.0f);

    // Nothing at work of a kind, none given, no record: nothing changes but the pet still works.
    m->UnEquipPet(m->GetBasePetModel(PetTier::Rare, 0));
    m->UnEquipPet(nullptr);
    m->EquipPet(nullptr);
    EXPECT_EQ(Roster()[0]->farmingAmount, 1);
    m->EquipPet(m->GetBasePetModel(PetTier::Rare, 0));
    EXPECT_TRUE(log.Contains("[Equip pet]: 0 ; Stored data exists: False; Farming Amount: -1"));
    EXPECT_EQ(AtWork(m, PetTier::Rare).size(), 1u);
    EXPECT_FLOAT_EQ(m->earningsPerSecond(), 35.0f);
}

// A new pet lands beside the player on the ground: 3 to 9 units away across it, on the navmesh;
// without a navmesh near that spot, on the player.
TEST_F(PetManagerTest, ANewPetLandsAroundThePlayerOnTheNavMesh) {
    Roster() = {Record(PetTier::Common, 0, true, 40, 0)};
    PetManager* m = Build();
    engine::NavMeshBuildInput input;
    input.collectSceneSources = false;
    input.AddWalkable({20, -0.5f, 20}, {40, 1, 40});
    ASSERT_TRUE(engine::NavMesh::Bake(input).success);
    const auto kind = m->GetBasePetModel(PetTier::Common, 0);
    for (int i = 0; i < 30; ++i) {
        m->EquipPet(kind);
        const Vector3 p = m->GetSpawnedPetModels(PetTier::Common).back()->obj->transform()->position();
        const float across = std::hypot(p.x - 20, p.z - 20);
        EXPECT_NEAR(p.y, 0.0f, 0.3f);
        EXPECT_GE(across, 3.0f - 0.3f);
        EXPECT_LE(across, 9.0f + 0.3f);
    }
    engine::NavMesh::Clear();
    m->EquipPet(kind);
    EXPECT_EQ(m->GetSpawnedPetModels(PetTier::Common).back()->obj->transform()->position(), Vector3(20, 0, 20));
    EXPECT_EQ(Roster()[0]->farmingAmount, 31);
}

TEST_F(PetManagerTest, EggPicturesAndPricesByTierFallBackToTheFirstEntry) {
    PetManager* m = Build();
    struct Case {
        int32_t tier;
        float price;
    };
    for (const Case c : {Case{0, 200}, Case{3, 60000}, Case{7, 200}, Case{4, 200}, Case{-1, 200}}) {
        const auto tier = static_cast<PetTier>(c.tier);
        EXPECT_EQ(m->GetEggPrice(tier), c.price) << c.tier;
        const int shown = c.tier >= 0 && c.tier < 4 ? c.tier : 0;
        EXPECT_EQ(m->GetEggTierIcon(tier), m->GetEggTierIcon(static_cast<PetTier>(shown))) << c.tier;
    }
    EXPECT_NE(m->GetEggTierIcon(PetTier::Rare), m->GetEggTierIcon(PetTier::Common));
    EXPECT_EQ(PetManager::GetNextPetTier(PetTier::Epic), PetTier::Legendary);
    EXPECT_EQ(PetManager::GetNextPetTier(PetTier::Legendary), PetTier::Legendary);
    EXPECT_EQ(PetManager::GetNextPetTier(static_cast<PetTier>(9)), static_cast<PetTier>(9));
}

// The roster listened to, with a bare reveal (its new-pet badge only) handed to it.
class HatchTest : public PetManagerTest {
protected:
    PetManager* BuildListening() {
        PetManager* m = Build();
        m->onNewPetUnlocked.Add(this, [this](int32_t n) { counts.push_back(n); });
        m->onNewPetModelUnlocked.Add(this, [this](const PetModel& k) { kinds.push_back(k.petName); });
        GameObject* root = GameObject::Create("Reveal");
        reveal = root->AddComponent<PetUnlockedSceneController>();
        newBadge = GameObject::Create("New", root->transform());
        reveal->setNewPetIndicatorHolder(newBadge);
        root->SetActive(false);
        m->setPetUnlockedSceneController(reveal);
        return m;
    }
    void CloseReveal() {
        reveal->ToggleTransitioning(false);
        reveal->OnContinueButtonCallback();
        Frames(3);
        ASSERT_FALSE(reveal->isActive());
    }
    std::vector<int32_t> counts;
    std::vector<std::string> kinds;
    PetUnlockedSceneController* reveal = nullptr;
    GameObject* newBadge = nullptr;
};

TEST_F(HatchTest, ANewKindRaisesBothCallbacksOnceAndADiscoveredKindNone) {
    Roster() = {Record(PetTier::Common, 0, true, 1, 0), Record(PetTier::Rare, 0, false, 0, 0)};
    PetManager* m = BuildListening();
    engine::LogCapture log;
    m->HatchPurchasedEgg(PetTier::Rare, false);
    EXPECT_TRUE(m->isHatchingEgg());
    Frames(3);
    EXPECT_FALSE(m->isHatchingEgg());
    EXPECT_EQ(counts, std::vector<int32_t>{2});
    EXPECT_EQ(kinds, std::vector<std::string>{"Otter"});
    EXPECT_TRUE(log.Contains("Total unlocked: 2"));
    EXPECT_EQ(Roster()[1]->petAmount, 1);
    EXPECT_TRUE(ReadSave().storedPetDatas->at(1)->isUnlocked);
    ASSERT_TRUE(reveal->isActive());
    EXPECT_EQ(reveal->shownKind()->petName, "Otter");
    EXPECT_TRUE(newBadge->activeSelf());
    CloseReveal();

    m->HatchPurchasedEgg(PetTier::Rare, false);
    Frames(3);
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(Roster()[1]->petAmount, 2);
    EXPECT_TRUE(reveal->isActive());
    EXPECT_FALSE(newBadge->activeSelf());
    // A hatched pet is owned, not put to work.
    EXPECT_TRUE(AtWork(m, PetTier::Rare).empty());
}

// A kind added after the save was made has no record: it joins the roster discovered, and the doors
// hear about it like any new kind.
TEST_F(HatchTest, AKindWithoutARecordIsDiscoveredWithTheCallbacks) {
    Roster() = {Record(PetTier::Common, 0, true, 1, 0)};
    PetManager* m = BuildListening();
    m->HatchPurchasedEgg(PetTier::Epic, false);
    Frames(3);
    ASSERT_EQ(Roster().size(), 2u);
    EXPECT_EQ(*Roster()[1], *Record(PetTier::Epic, 0, true, 1, 0));
    EXPECT_EQ(counts, std::vector<int32_t>{2});
    EXPECT_EQ(kinds, std::vector<std::string>{"Lynx"});

    // A copy already at work (equipped while the kind had no record) counts in the new record.
    m->EquipPet(m->GetBasePetModel(PetTier::Legendary, 0));
    CloseReveal();
    m->HatchPurchasedEgg(PetTier::Legendary, false);
    Frames(3);
    ASSERT_EQ(Roster().size(), 3u);
    EXPECT_EQ(*Roster()[2], *Record(PetTier::Legendary, 0, true, 1, 1));
}

// Eggs touched in consecutive frames: each later one waits for the hatch before it instead of being
// lost.
TEST_F(HatchTest, ARequestWhileAHatchRunsIsHatchedAfterIt) {
    Roster() = {Record(PetTier::Common, 0, true, 1, 0), Record(PetTier::Rare, 0, false, 0, 0)};
    PetManager* m = BuildListening();
    m->HatchPurchasedEgg(PetTier::Rare, false);
    Step();
    m->HatchPurchasedEgg(PetTier::Rare, true);
    m->HatchPurchasedEgg(PetTier::Legendary, false);
    EXPECT_EQ(m->queuedHatches(), 2u);
    Frames(10);
    EXPECT_EQ(m->queuedHatches(), 0u);
    EXPECT_FALSE(m->isHatchingEgg());
    EXPECT_EQ(Roster()[1]->petAmount, 2);
    ASSERT_EQ(Roster().size(), 3u);
    EXPECT_EQ(Roster()[2]->petTier, PetTier::Legendary);
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 3}));
    // The first reveal is still open: the later pets joined the roster without one of their own.
    EXPECT_EQ(reveal->shownKind()->petName, "Otter");
}

// The hatch that first brings five pets of one tier (a fuse is possible) starts the fusing tutorial,
// once: the sixth does not, and neither does a later run.
TEST_F(HatchTest, TheFifthOwnedPetStartsTheFusingTutorialOnce) {
    Roster() = {Record(PetTier::Rare, 0, true, 4, 0), Record(PetTier::Common, 0, true, 0, 0)};
    PetManager* m = BuildListening();
    static int starts;
    starts = 0;
    m->fusePetsTutorial = [](PetManager&) -> engine::Routine {
        ++starts;
        co_return;
    };
    EXPECT_TRUE(m->checkFoFirstPetFuse());
    m->HatchPurchasedEgg(PetTier::Rare, false);
    Frames(3);
    EXPECT_EQ(m->CurrentPetsTotalAmount(), 5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TextResources::KEY_ONBOARDING_STEP_FIRST_FUSE), 1);
    m->HatchPurchasedEgg(PetTier::Rare, false);
    Frames(3);
    EXPECT_EQ(m->CurrentPetsTotalAmount(), 6);
    EXPECT_EQ(starts, 1);
}

}  // namespace
