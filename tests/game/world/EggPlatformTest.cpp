// Free eggs: the stored moment's text form, the platform's tier from the saved roster, its waits
// (first, capped, across a restart — also one in the last minute of a wait — and after a pause),
// the countdown offering the next egg, and eggs that can only be picked up while offered.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/WallClock.h"
#include "game/core/TextResources.h"
#include "game/pets/PetManager.h"
#include "game/world/EggBuilder.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"
#include "game/world/WorldBuilder.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::GameObject;
using engine::WallClock;

namespace {

// A record keeps its moment as this text, so a wait can be measured after a restart only if
// parsing gives back the same second.
TEST(WallClockTest, TheInvariantFormRoundTripsAndRefusesEverythingElse) {
    EXPECT_EQ(WallClock::FormatInvariant(0), "01/01/1970 00:00:00");
    const auto t = WallClock::ParseInvariant("12/30/2026 09:05:03");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(WallClock::FormatInvariant(*t), "12/30/2026 09:05:03");
    // Adding 1 to the last second of 29 February gives 1 March, which shows that the parsed value
    // counts seconds and knows the leap day.
    EXPECT_EQ(WallClock::ParseInvariant("02/29/2024 23:59:59").value() + 1, WallClock::ParseInvariant("03/01/2024 00:00:00").value());
    // Each entry breaks the form in its own way: nothing or a blank, year first, no time of day,
    // month 13, 30 February, hour 24, minute 60, no leading zeros, a letter among the digits.
    for (const char* bad : {"", " ", "2026-12-30 09:05:03", "12/30/2026", "13/01/2026 00:00:00", "02/30/2026 00:00:00",
                            "12/30/2026 24:00:00", "12/30/2026 09:60:00", "1/2/2026 00:00:00", "12/30/2026 09:05:0x"})
        EXPECT_FALSE(WallClock::ParseInvariant(bad).has_value()) << '"' << bad << '"';
}

// Runs one egg platform against a data manager, a pet manager and the wall clock. Tests write
// their records and roster first and call Build afterwards, because the platform takes its tier
// and its wait from the save while it starts.
class EggPlatformTest : public game::testing::ProgressTestBase {
protected:
    EggPlatformController* platform = nullptr;
    PetManager* pets = nullptr;

    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::PhysicsWorld::Reset();
        WallClock::Reset();
        StartProgress();
        pets = GameObject::Create("Pets")->AddComponent<PetManager>();
        // One kind in each of the four tiers, so a hatch finds a pet whichever of them the
        // platform has.
        for (int t = 0; t < 4; ++t) {
            auto kind = std::make_shared<PetModel>();
            kind->petName = "Kind";
            pets->setBasePetModels(static_cast<PetTier>(t), {kind});
        }
    }
    void TearDown() override {
        WallClock::Reset();
        ProgressTestBase::TearDown();
    }
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        PetManager::ResetSingletonForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    EggPlatformController* Build(float baseWait = 5) {
        EggsDef def;
        def.platform.present = true;
        def.platform.baseWaitTime = baseWait;
        WorldLayout world;
        world.sections.push_back({});
        world.sections[0].zMax = 40;
        platform = EggBuilder::BuildPlatform(nullptr, def, world);
        Frames(2);
        EXPECT_TRUE(platform->started());
        return platform;
    }
    // A record of the Common platform collected `count` times, `minutesAgo` minutes ago.
    void Stored(int32_t count, double minutesAgo) {
        auto r = std::make_shared<StoredEggPlatformData>();
        r->platformType = PetTier::Common;
        r->collectedCount = count;
        // The product is cut to whole seconds: 6.5 minutes become 390 seconds before now.
        r->lastCollectedTime = WallClock::FormatInvariant(WallClock::NowUtcSeconds() - static_cast<int64_t>(minutesAgo * 60));
        DataManager::instance()->AddOrUpdateEggPlatformData(r);
    }
    void Discovered(int n) {
        auto list = DataManager::instance()->GetPetData();
        for (int i = 0; i < n; ++i)
            list->push_back(std::make_shared<StoredPetData>(StoredPetData{i, PetTier::Common, true, 1, 0}));
    }
    GameObject* Player(engine::Vector3 at) {
        GameObject* go = GameObject::Create("Player");
        go->setLayer(TextResources::LAYER_PLAYER);
        go->transform()->setPosition(at);
        // Kinematic, so the body stays where a test puts it and does not fall or get pushed off
        // the egg.
        go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        go->AddComponent<engine::CapsuleCollider>(0.45f, 1.4f)->setCenter({0, 0.7f, 0});
        return go;
    }
};

// The tier is counted from the save's own roster: the pet manager has not loaded it yet.
TEST_F(EggPlatformTest, TheTierRisesWithTheKindsInTheSave) {
    // Pairs such as 24 and 25, or 49 and 50, stand on both sides of a step, so a comparison that
    // is off by one fails here.
    struct Case {
        int kinds;
        PetTier tier;
    } cases[] = {{0, PetTier::Common}, {24, PetTier::Common}, {25, PetTier::Rare}, {49, PetTier::Rare},
                 {50, PetTier::Epic}, {100, PetTier::Legendary}, {149, PetTier::Legendary}};
    EggPlatformController probe;
    for (const Case& c : cases) EXPECT_EQ(probe.TierFor(c.kinds), c.tier) << c.kinds;
    // At 150 kinds the count no longer picks a tier and the platform's present one is returned.
    // Epic is set first because it differs from the Legendary that 149 gives.
    probe.platformType = PetTier::Epic;
    EXPECT_EQ(probe.TierFor(150), PetTier::Epic);

    Discovered(30);
    Build();
    EXPECT_EQ(platform->platformType, PetTier::Rare);
    EXPECT_TRUE(platform->canCollect());
    EXPECT_EQ(platform->label(), "AVAILABLE TO COLLECT");
}

TEST_F(EggPlatformTest, PickingUpTheEggStartsAWaitThatGrowsToItsCap) {
    Build(5);
    LootableController* egg = platform->lootableController.get();
    ASSERT_TRUE(egg->isCollectable);
    GameObject* player = Player(egg->transform()->position());
    Frames(3);
    EXPECT_TRUE(pets->isHatchingEgg() || pets->storedPetDatas());
    EXPECT_FALSE(platform->canCollect());
    EXPECT_EQ(platform->remainingMinutes(), 7);  // 5 + 2 x 1
    EXPECT_EQ(platform->label(), "Available in\n7 minutes");
    auto record = DataManager::instance()->GetEggPlatformData(PetTier::Common);
    EXPECT_EQ(record->collectedCount, 1);
    EXPECT_TRUE(WallClock::ParseInvariant(record->lastCollectedTime).has_value());

    // Hidden during the wait: standing on it hatches nothing more.
    player->transform()->setPosition({20, 0, 0});
    // Two frames away end the first contact, so coming back counts as a new touch.
    Frames(2);
    // With the object switched on by force, isCollectable is left to refuse the pick-up.
    egg->gameObject()->SetActive(true);  // even when its object is on
    player->transform()->setPosition(egg->transform()->position());
    Frames(3);
    EXPECT_EQ(record->collectedCount, 1);

    EXPECT_EQ(platform->WaitMinutes(40), 60);  // 5 + 80, cut to the cap
}

TEST_F(EggPlatformTest, TheWaitIsMeasuredAgainAtARestartAndAfterAPause) {
    struct Case {
        // The stored wait is 5 + 2 x 1 = 7 minutes. After 3 minutes 4 remain; after 6.5 the half
        // minute left is rounded up to 1 and the egg is still held back. At 61 minutes and at a
        // day plus 2 the minutes part alone would read 1 and 2, so these cases need the whole
        // elapsed time.
        double minutesAgo;
        bool offered;
        int remaining;
    } cases[] = {{3, false, 4}, {6.5, false, 1}, {7.2, true, 0}, {61, true, 0}, {60 * 24 + 2, true, 0}};
    for (const Case& c : cases) {
        // A restart in small: the world goes first, then the singletons, then progress starts anew
        // so that Stored has a data manager to write to. The old platform pointer must not be used
        // until Build replaces it.
        engine::FrameLoop::ResetWorld();
        ResetSingletons();
        StartProgress();
        Stored(1, c.minutesAgo);  // a 7-minute wait
        Build(5);
        EXPECT_EQ(platform->canCollect(), c.offered) << c.minutesAgo;
        EXPECT_EQ(platform->remainingMinutes(), c.remaining) << c.minutesAgo;
        EXPECT_EQ(platform->lootableController->isCollectable, c.offered) << c.minutesAgo;
    }
    EXPECT_EQ(platform->label(), "AVAILABLE TO COLLECT");

    engine::FrameLoop::ResetWorld();
    ResetSingletons();
    StartProgress();
    Stored(1, 3);
    Build(5);
    ASSERT_EQ(platform->remainingMinutes(), 4);
    // No frame is stepped here, so the countdown cannot have moved; 4 becomes 2 only because the
    // return from the pause reads the clock again.
    WallClock::Advance(2 * 60);  // two minutes in the background
    platform->OnApplicationPause(true);
    platform->OnApplicationPause(false);
    EXPECT_EQ(platform->remainingMinutes(), 2);
    // 3 + 2 + 3 = 8 minutes exceed the 7, and regaining focus alone is enough to offer the egg.
    WallClock::Advance(3 * 60);
    platform->OnApplicationFocus(true);
    EXPECT_TRUE(platform->canCollect());
    EXPECT_TRUE(platform->lootableController->isCollectable);
}

TEST_F(EggPlatformTest, TheCountdownOffersTheNextEggWhenItRunsOut) {
    Stored(1, 5.5);  // a minute and a half of a 7-minute wait left: the counter shows 2
    Build(5);
    ASSERT_EQ(platform->remainingMinutes(), 2);
    Frames(61 * 60 + 30);  // sixty counted seconds (one second and a frame each)
    EXPECT_EQ(platform->remainingMinutes(), 1);
    EXPECT_EQ(platform->label(), "Available in\n1 minute");
    // The second minute ends with the countdown itself offering the egg, with no pause or focus
    // event to trigger a new measurement.
    Frames(61 * 60 + 30);
    EXPECT_TRUE(platform->canCollect());
    EXPECT_TRUE(platform->lootableController->isCollectable);
    EXPECT_EQ(platform->label(), "AVAILABLE TO COLLECT");
}

}  // namespace
