// DataManager: loading, fresh progress, when the file is written, and the mended failure paths.
#include "engine/log/Debug.h"
#include "tests/game/progress/ProgressFixtures.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

// Starts a DataManager against save files prepared on disk and checks what it holds in memory,
// what it writes back and what it logs. A test places a file with WriteSave or WriteFile, and
// calls MarkLaunchedBefore when the later-launch path is wanted. StartProgress comes after both,
// because the start step reads the flag and the file. The tests then compare the manager's getters
// with a fresh ReadSave or with the raw bytes, so that a change in memory and a change on disk are
// told apart.
class DataManagerTest : public game::testing::ProgressTestBase {};

// The state shared by a first launch and by the recovery from an undecodable file. The lists must
// exist before they are asked whether they are empty. A failed ASSERT leaves just this helper, so
// the calling test goes on.
void ExpectFreshInMemory(const DataManager* d) {
    EXPECT_FLOAT_EQ(d->GetCurrentMoney(), 7.5f);
    EXPECT_EQ(d->GetTotalEquippingSlotsUnlocked(), 1);
    EXPECT_FLOAT_EQ(d->currentMoneyMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(d->GetCurrentExperience(), 0.0f);
    ASSERT_TRUE(d->storedPetDatas() && d->storedEggPlatformDatas() && d->storedLootableDatas());
    EXPECT_TRUE(d->storedPetDatas()->empty());
    EXPECT_TRUE(d->storedEggPlatformDatas()->empty());
    EXPECT_TRUE(d->storedLootableDatas()->empty());
    EXPECT_TRUE(d->loaded());
    EXPECT_FALSE(d->firstLaunch());
}

TEST_F(DataManagerTest, FirstLaunchCreatesFreshProgressAndWritesItAtOnce) {
    DataManager* d = StartProgress();
    ExpectFreshInMemory(d);
    // The start itself stores the flag, with 0 here standing for a key that was not written. The
    // next launch then takes the path that adopts the file.
    EXPECT_EQ(PlayerPrefs::GetInt(DataManager::KEY_FIRST_LAUNCH, 0), 1);
    // Upgrade tracks come from the base definitions, in their order.
    ASSERT_EQ(d->GetCurrentUpgradeDataModels()->size(), 2u);
    EXPECT_EQ((*d->GetCurrentUpgradeDataModels())[0]->upgradeType, UpgradeType::Damage);

    // The first file holds the balance from before the load (0); 7.5 arrives with the next save.
    GameData file = ReadSave();
    EXPECT_FLOAT_EQ(file.currentMoney, 0.0f);
    EXPECT_FLOAT_EQ(file.moneyMultiplier, 1.0f);
    EXPECT_EQ(file.totalEquippingSlotsUnlocked, 1);
    // The fresh file already carries its lists as objects, not as nulls.
    ASSERT_TRUE(file.storedPetDatas && file.currentUpgradeModels && file.storedEggPlatformDatas && file.storedLootableDatas);
    d->Save();
    EXPECT_FLOAT_EQ(ReadSave().currentMoney, 7.5f);
    EXPECT_EQ(ReadSave().currentUpgradeModels->size(), 2u);
}

// MarkLaunchedBefore is left out on purpose: the flag says first launch while a file exists. The
// old bytes are read before the start because the start replaces the file, and the log capture
// must also exist by then to see the warning.
TEST_F(DataManagerTest, FirstLaunchWithAFilePresentKeepsItAsBakBeforeStartingFresh) {
    WriteSave(fixtures::TypicalProgress());
    const std::vector<uint8_t> old = ReadFile(SavePath());
    LogCapture log;
    DataManager* d = StartProgress();
    ExpectFreshInMemory(d);
    EXPECT_EQ(ReadFile(SavePath() + ".bak"), old);
    EXPECT_TRUE(ReadSave().storedPetDatas->empty());
    EXPECT_TRUE(log.Contains("loc_gd_v2_3.dat.bak", LogLevel::Warning));
}

TEST_F(DataManagerTest, LaterLaunchAdoptsTheFileExactly) {
    GameData saved = fixtures::TypicalProgress();
    // Only a Damage track was saved; the game also defines a Magnet base.
    saved.currentUpgradeModels->pop_back();
    WriteSave(saved);
    MarkLaunchedBefore();
    DataManager* d = StartProgress();
    EXPECT_TRUE(d->loaded());
    EXPECT_EQ(d->GetCurrentMoney(), saved.currentMoney);
    EXPECT_EQ(d->currentMoneyMultiplier(), saved.moneyMultiplier);
    EXPECT_EQ(d->GetCurrentExperience(), saved.currentGameExperience);
    EXPECT_EQ(d->GetTotalEquippingSlotsUnlocked(), saved.totalEquippingSlotsUnlocked);
    // This copy takes its plain numbers from the saved record, so SameProgress can only find
    // differences in the four lists swapped in below. The numbers were compared with the manager's
    // getters just above.
    GameData inMemory = saved;
    inMemory.storedPetDatas = d->storedPetDatas();
    inMemory.currentUpgradeModels = d->GetCurrentUpgradeDataModels();
    inMemory.storedEggPlatformDatas = d->storedEggPlatformDatas();
    inMemory.storedLootableDatas = d->storedLootableDatas();
    EXPECT_TRUE(fixtures::SameProgress(inMemory, saved));

    UpgradesManager* u = UpgradesManager::instance();
    ASSERT_EQ(d->GetCurrentUpgradeDataModels()->size(), 1u);
    EXPECT_EQ((*d->GetCurrentUpgradeDataModels())[0]->upgradeUIModel.upgradeName, "Pet Damage");
    // A saved list with at least one track is adopted as it is. The missing Magnet track is not
    // filled in from its base definition, so the lookup gives null.
    EXPECT_EQ(u->GetUpgradeData(UpgradeType::Magnet), nullptr);
    // The very same list object is shared.
    EXPECT_EQ(u->GetCurrentUpgradeModels(), d->GetCurrentUpgradeDataModels());
}

// A null list in the file must not reach callers, who use the lists without a check. The money of
// 99.5 shows that the file was adopted and not replaced by fresh progress.
TEST_F(DataManagerTest, NullListsInAFileLoadAsEmptyLists) {
    WriteSave(fixtures::NullListProgress());
    MarkLaunchedBefore();
    DataManager* d = StartProgress();
    EXPECT_FLOAT_EQ(d->GetCurrentMoney(), 99.5f);
    ASSERT_TRUE(d->storedPetDatas() && d->storedEggPlatformDatas() && d->storedLootableDatas());
    // An empty upgrade list is filled from the base definitions.
    EXPECT_EQ(d->GetCurrentUpgradeDataModels()->size(), 2u);
}

// An empty file is neither adopted nor treated as undecodable: the balance is 0 instead of the
// fresh 7.5, and loaded() stays false. The lists still exist, so readers need no null check.
TEST_F(DataManagerTest, ZeroLengthFileStartsAtZeroAndIsNotSavedAutomatically) {
    WriteFile(SavePath(), {});
    MarkLaunchedBefore();
    DataManager* d = StartProgress();
    EXPECT_FLOAT_EQ(d->GetCurrentMoney(), 0.0f);
    EXPECT_FALSE(d->loaded());
    ASSERT_TRUE(d->storedPetDatas() && d->GetCurrentUpgradeDataModels() && d->storedEggPlatformDatas() &&
                d->storedLootableDatas());
    // Pause, resume, focus loss and quit each write the file once progress is loaded. With
    // loaded() false they must leave it alone, so its length is still zero afterwards.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyQuit();
    EXPECT_TRUE(ReadFile(SavePath()).empty());
}

TEST_F(DataManagerTest, UndecodableFileIsMovedAsideAndTheGameGoesOnFresh) {
    std::vector<uint8_t> garbage(300, 0x5A);
    // Also a well-formed stream whose root is not a GameData.
    GameData other = fixtures::TypicalProgress();
    for (const auto& bytes : {garbage, std::vector<uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 11}}) {
        // Each pass is a launch of its own, so the singletons and the world from the previous pass
        // have to go first. The files set aside earlier are removed too, or the second pass would
        // count two instead of one.
        ResetSingletons();
        engine::FrameLoop::ResetWorld();
        for (const auto& f : FilesStartingWith("loc_gd_v2_3.dat.corrupt-")) std::filesystem::remove(dir + "/" + f);
        WriteFile(SavePath(), bytes);
        MarkLaunchedBefore();
        LogCapture log;
        DataManager* d = StartProgress();
        ExpectFreshInMemory(d);
        EXPECT_TRUE(log.Contains("cannot be loaded", LogLevel::Error));
        const auto aside = FilesStartingWith("loc_gd_v2_3.dat.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dir + "/" + aside[0]), bytes) << "nothing that was on disk is lost";
        // The save path holds a readable file again, since the fresh progress was written after
        // the bad one had been moved away.
        EXPECT_TRUE(ReadSave().storedPetDatas->empty());
    }
}

TEST_F(DataManagerTest, AFailedWriteLogsKeepsMemoryAndOldFileAndClearsBusy) {
    MarkLaunchedBefore();
    WriteSave(fixtures::TypicalProgress());
    DataManager* d = StartProgress();
    // Taken after the start, so that the comparison below covers the failed save alone.
    const std::vector<uint8_t> before = ReadFile(SavePath());
    // The temporary file's name is taken by a folder: the write cannot happen.
    std::filesystem::create_directory(SavePath() + ".tmp");
    // Makes memory differ from the file. Without a new balance, a write that did happen could
    // leave the same bytes and go unnoticed.
    d->AddMoney(1000);
    const float money = d->GetCurrentMoney();
    LogCapture log;
    d->Save();
    EXPECT_TRUE(log.Contains("Cannot write the save file", LogLevel::Error));
    // The busy mark must be cleared on the failure path as well. The second Save below, once the
    // folder is gone, shows that the manager can still write.
    EXPECT_FALSE(d->isBusy());
    EXPECT_EQ(d->GetCurrentMoney(), money);
    EXPECT_EQ(ReadFile(SavePath()), before);
    std::filesystem::remove(SavePath() + ".tmp");
    d->Save();
    EXPECT_EQ(ReadSave().currentMoney, money);
}

TEST_F(DataManagerTest, TheFileIsWrittenOnPauseFocusLossAndQuitOnceLoaded) {
    DataManager* d = StartProgress();
    // The notify member is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    struct Moment { const char* name; void (*notify)(); bool writes; };
    const Moment moments[] = {
        {"pause", [] { engine::Application::NotifyPause(true); }, true},
        {"resume", [] { engine::Application::NotifyPause(false); }, true},
        {"focus lost", [] { engine::Application::NotifyFocus(false); }, true},
        {"focus gained", [] { engine::Application::NotifyFocus(true); }, false},
        {"quit", [] { engine::Application::NotifyQuit(); }, true},
    };
    float money = 100;
    for (const Moment& m : moments) {
        // A new balance for each moment shows whether this very notification wrote the file. The
        // values run from 101 to 105: at focus gained memory holds 104 while the file still has
        // 103 from the focus loss, and quit then writes 105.
        d->setCurrentMoney(++money);
        m.notify();
        EXPECT_EQ(ReadSave().currentMoney == money, m.writes) << m.name;
    }
    // Quit keeps the registration (DataManager's own quit step).
    EXPECT_EQ(DataManager::instance(), d);
}

TEST_F(DataManagerTest, StartStepRunsBeforeOtherStartSteps) {
    struct Reader : engine::Component {
        // Stays at -1 if Start does not run, which the final comparison would catch.
        float seen = -1;
        void Start() override { seen = DataManager::instance()->GetCurrentMoney(); }
    };
    WriteSave(fixtures::TypicalProgress());
    MarkLaunchedBefore();
    // Created before the managers, so it is enabled first.
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<Reader>();
    // The reader sees the loaded balance although it was enabled first, so the order of the start
    // steps cannot come from the order of creation. Components may therefore read progress in
    // their own Start.
    StartProgress();
    EXPECT_EQ(reader->seen, fixtures::TypicalProgress().currentMoney);
}

// The component is added but no frame is run, so its start step has not loaded anything. Writing
// at this point would replace the player's progress with the manager's initial values.
TEST_F(DataManagerTest, SaveBeforeTheLoadWritesNothing) {
    WriteSave(fixtures::TypicalProgress());
    const std::vector<uint8_t> before = ReadFile(SavePath());
    auto* d = engine::GameObject::Create("Data")->AddComponent<DataManager>();
    d->Save();
    EXPECT_EQ(ReadFile(SavePath()), before);
}

TEST_F(DataManagerTest, MoneyAndRecordAccessors) {
    DataManager* d = StartProgress();
    d->setCurrentMoney(30);
    // 30 - 50 would be -20, and the balance stops at 0. Experience has no such floor: 2 - 5 gives
    // -3 below.
    EXPECT_FLOAT_EQ(d->AddMoney(-50), 0.0f);
    EXPECT_FLOAT_EQ(d->AddMoney(12.5f), 12.5f);
    EXPECT_FLOAT_EQ(d->AddGameExperience(2), 2.0f);
    EXPECT_FLOAT_EQ(d->AddGameExperience(-5), -3.0f);

    // Scattered eggs.
    EXPECT_EQ(d->GetStoredLootableDatas(-1), nullptr);
    ASSERT_NE(d->GetStoredLootableDatas(4), nullptr);
    EXPECT_TRUE(d->GetStoredLootableDatas(4)->empty());
    auto egg = std::make_shared<StoredLootableData>(StoredLootableData{2, 0, false});
    d->SaveLootableData(egg);
    d->SaveLootableData(std::make_shared<StoredLootableData>(StoredLootableData{2, 1, false}));
    d->SaveLootableData(std::make_shared<StoredLootableData>(StoredLootableData{3, 0, false}));
    // Section 2 with id 0 is already stored, so this call updates that record instead of adding
    // one: four calls leave three records. The update goes into the first object, which is why egg
    // itself turns collected.
    d->SaveLootableData(std::make_shared<StoredLootableData>(StoredLootableData{2, 0, true}));
    EXPECT_EQ(d->storedLootableDatas()->size(), 3u);
    EXPECT_TRUE(egg->isCollected) << "the stored record itself changes";
    auto section2 = d->GetStoredLootableDatas(2);
    ASSERT_EQ(section2->size(), 2u);
    EXPECT_EQ((*section2)[0], egg);
    EXPECT_EQ((*section2)[1]->lootableID, 1);

    // Egg platforms.
    EXPECT_EQ(d->GetEggPlatformData(PetTier::Rare), nullptr);
    auto rare = std::make_shared<StoredEggPlatformData>(StoredEggPlatformData{PetTier::Rare, "", 0});
    d->AddOrUpdateEggPlatformData(rare);
    EXPECT_EQ(d->GetEggPlatformData(PetTier::Rare), rare);
    // The tier is the key. The new values are copied into the record already in the list, so the
    // pointer held in rare sees the time and the count of 3.
    d->AddOrUpdateEggPlatformData(
        std::make_shared<StoredEggPlatformData>(StoredEggPlatformData{PetTier::Rare, "01/02/2027 03:04:05", 3}));
    EXPECT_EQ(d->storedEggPlatformDatas()->size(), 1u);
    EXPECT_EQ(rare->lastCollectedTime, "01/02/2027 03:04:05");
    EXPECT_EQ(rare->collectedCount, 3);
    rare->collectedCount = 4;
    // Passing the stored record back must neither add a second entry nor lose the values just set
    // on it.
    d->AddOrUpdateEggPlatformData(rare);  // the very record
    EXPECT_EQ(d->storedEggPlatformDatas()->size(), 1u);
    EXPECT_EQ(rare->collectedCount, 4);

    // The pet list is the same object every time.
    EXPECT_EQ(d->GetPetData(), d->GetPetData());
    // The list handed out is the stored one, so pushing to it changes the progress directly and
    // the next Save writes the new pet.
    d->GetPetData()->push_back(std::make_shared<StoredPetData>(StoredPetData{0, PetTier::Common, true, 1, 0}));
    d->Save();
    EXPECT_EQ(ReadSave().storedPetDatas->size(), 1u);
    EXPECT_EQ(ReadSave().storedLootableDatas->size(), 3u);
}

}  // namespace
