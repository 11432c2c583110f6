// Sections and doors: set-up one section per frame from the discovered pet kinds, the section at a
// position (a point on a boundary belongs to neither side), the crystal a pet is offered, the
// scattered eggs, and the doors — opening at their target, in section order, with the biome events —
// whose barrier and navmesh area keep the player and the paths out while they are shut.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/WorldText.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentProblems.h"
#include "game/content/ContentReader.h"
#include "game/core/TextResources.h"
#include "game/pets/PetManager.h"
#include "game/session/SessionManager.h"
#include "game/world/CollectableController.h"
#include "game/world/CollectablesManager.h"
#include "game/world/CollisionMatrix.h"
#include "game/world/CrystalBuilder.h"
#include "game/world/LootableController.h"
#include "game/world/SectionBuilder.h"
#include "game/world/SectionController.h"
#include "game/world/SectionDoorController.h"
#include "game/world/SectionsManager.h"
#include "game/world/WorldBuilder.h"
#include "game/world/WorldContent.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Assembles sections by hand so that each test decides on spawn points, eggs, door and lock state.
// The order matters: Section makes a bare root, Door hangs a door on it, and only then does
// InitSection, given a Model, set the section up. A test with a closed door calls Roster before
// that, since the door subscribes to the pet manager at set-up.
class SectionTest : public game::testing::ProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        // These services are static and outlive the game world, so they are cleared before a test
        // starts and again when it ends.
        engine::PhysicsWorld::Reset();
        engine::Physics::ResetCollisionMatrix();
        engine::NavMesh::Clear();
        engine::AnalyticsService::Reset();
        data_ = StartProgress();
        CrystalsDef def;
        CrystalKindDef kind;
        kind.type = CollectableType::PurpleCrystal;
        kind.baseHP = 300;
        def.kinds = {kind};
        CrystalBuilder::BuildManager(nullptr, def);
    }
    void TearDown() override {
        ProgressTestBase::TearDown();
        // An applied collision matrix, a baked navmesh or an area closed by a door would otherwise
        // leak into whatever test runs next.
        engine::PhysicsWorld::Reset();
        engine::Physics::ResetCollisionMatrix();
        engine::NavMesh::Clear();
        engine::AnalyticsService::Reset();
    }
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        SectionsManager::ResetSingletonForTests();
        CollectablesManager::ResetSingletonForTests();
        PetManager::ResetSingletonForTests();
        SessionManager::ResetSingletonForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // A section root at z = `centre` with `points` spawn points along it, not yet set up.
    static SectionController* Section(float centre, int points) {
        GameObject* root = GameObject::Create("Section");
        root->transform()->setPosition({0, 0, centre});
        auto* section = root->AddComponent<SectionController>();
        std::vector<engine::Ref<engine::Transform>> spots;
        for (int i = 0; i < points; ++i) {
            engine::Transform* t = GameObject::Create("Spot", root->transform())->transform();
            // Four points spread over x -1.5 to 1.5 and step 1 in z from the root: point 2 of a
            // section at 40 lies at x 0.5, z 42.
            t->setLocalPosition({static_cast<float>(i) - 1.5f, 0, static_cast<float>(i)});
            spots.emplace_back(t);
        }
        section->setCollectableType(CollectableType::PurpleCrystal, 0, -1.0f);
        section->setCollectableSpawnPoints(std::move(spots));
        return section;
    }
    static std::shared_ptr<SectionModel> Model(SectionController* section, int32_t id, int32_t target, bool open) {
        auto m = std::make_shared<SectionModel>();
        m->sectionID = id;
        m->obj = section->gameObject();
        m->sectionController = section;
        m->petUnlockTarget = target;
        m->isUnlocked = open;
        return m;
    }
    // Appends to the roster: the first records are unlocked, the rest locked. Indices start at 0
    // on each call, so a second call repeats them; Discover(2, 3) and then Discover(4, 0) leave
    // nine records, six of them unlocked.
    void Discover(int unlocked, int locked) {
        auto pets = data_->GetPetData();
        for (int i = 0; i < unlocked + locked; ++i) {
            auto r = std::make_shared<StoredPetData>();
            r->petIndex = i;
            r->isUnlocked = i < unlocked;
            pets->push_back(r);
        }
    }
    // The roster and the session manager the doors talk to (the session does not leave this scene
    // during a test: its transition waits 2 s).
    PetManager* Roster() {
        auto* session = GameObject::Create("Session")->AddComponent<SessionManager>();
        session->setSceneTransitionDelayTime(2.0f);
        return GameObject::Create("Pets")->AddComponent<PetManager>();
    }
    // A closed door for section `id` with its barrier, passage and label.
    static SectionDoorController* Door(SectionController* section) {
        GameObject* go = GameObject::Create("Door", section->transform());
        auto* door = go->AddComponent<SectionDoorController>();
        door->setLockedHolder(GameObject::Create("Locked", go->transform()));
        GameObject* open = GameObject::Create("Unlocked", go->transform());
        open->SetActive(false);
        door->setUnlockedTriggerHolder(open);
        door->setUnlockTargetTMP(GameObject::Create("Label", go->transform())->AddComponent<engine::ui::WorldText>());
        section->setSectionDoorController(door);
        return door;
    }
    // The analytics lines written so far, as "BIOME_START biome_1".
    static std::vector<std::string> BiomeLines() {
        std::vector<std::string> out;
        auto bytes = engine::FileUtil::ReadAll(engine::AnalyticsService::eventsPath());
        if (!bytes) return out;
        const std::string text(bytes->begin(), bytes->end());
        size_t start = 0;
        // The file holds one JSON object per line. Only text that ends in a newline is taken, so a
        // tail without one is never parsed.
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
            const auto e = nlohmann::json::parse(text.substr(start, nl - start));
            out.push_back(e["progression"][0].get<std::string>() + " " + e["progression"][1].get<std::string>());
        }
        return out;
    }

    DataManager* data_ = nullptr;
};

// With 2 kinds unlocked, targets 0 and 2 are met, -1 is met as well and 3 is not. The 3 locked
// records must not count: with them the total of 5 would open target 3 too.
TEST_F(SectionTest, SectionsAreSetUpOnePerFrameAndOpenByTheKindsDiscoveredAtStart) {
    Discover(2, 3);
    auto* manager = GameObject::Create("Sections")->AddComponent<SectionsManager>();
    const int32_t targets[] = {0, 2, 3, -1};
    for (int i = 0; i < 4; ++i) manager->AddSection(Section(10.0f * i, 0)->gameObject(), 10.0f, targets[i]);
    int setUp = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        // Brings the unlocked records to six, above the target of 3, yet section 2 must stay shut,
        // because the number was taken once at the start.
        if (frame == 2) Discover(4, 0);  // found after the count: opens nothing here
        int now = 0;
        for (const auto& m : manager->sectionModels()) now += m->sectionController ? 1 : 0;
        EXPECT_LE(now - setUp, 1) << "frame " << frame;
        setUp = now;
    }
    ASSERT_TRUE(manager->sectionsReady());
    const bool open[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        const auto& m = manager->sectionModels()[static_cast<size_t>(i)];
        EXPECT_EQ(m->sectionID, i);
        EXPECT_EQ(m->isUnlocked, open[i]) << "target " << targets[i];
        EXPECT_EQ(m->sectionController->GetSectionID(), i);
        EXPECT_EQ(m->sectionController->IsSectionUnlocked(), open[i]);
    }
}

// Sections of length 10 centred at z 5 and 15: only z strictly inside a range counts.
TEST_F(SectionTest, APositionBelongsToTheSectionStrictlyAroundItsZ) {
    auto* manager = GameObject::Create("Sections")->AddComponent<SectionsManager>();
    SectionController* a = Section(5, 0);
    SectionController* b = Section(15, 0);
    manager->AddSection(a->gameObject(), 10.0f, 0);
    manager->AddSection(b->gameObject(), 10.0f, 0);
    // Before the first frame the manager knows the ranges but has no section set up, so the index
    // is already available while the section look-up gives null.
    EXPECT_EQ(manager->GetCurrentSectionByPosition({0, 0, 5}), nullptr) << "not set up yet";
    EXPECT_EQ(manager->SectionIndexAt({0, 0, 5}), 0);
    Frames(4);
    struct Case { float z; SectionController* want; };
    // The ranges are 0 to 10 and 10 to 20. At z 10 both strict comparisons fail, once as an end
    // and once as a start, so the shared boundary yields null and index -1.
    const Case cases[] = {{-3, nullptr}, {0, nullptr}, {0.01f, a}, {5, a}, {9.99f, a}, {10, nullptr},
                          {10.01f, b}, {19.99f, b}, {20, nullptr}, {100, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager->GetCurrentSectionByPosition({0, 0, c.z}), c.want) << "z " << c.z;
        EXPECT_EQ(manager->SectionIndexAt({0, 0, c.z}), c.want == a ? 0 : c.want == b ? 1 : -1) << "z " << c.z;
    }
    EXPECT_EQ(manager->GetCurrentSectionByPosition({-400, 9, 5}), a) << "only z counts";
    // The section was set up and found a moment ago; now the look-up has to notice the destroyed
    // root and not hand out a dead controller.
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(manager->GetCurrentSectionByPosition({0, 0, 5}), nullptr) << "a section whose root is gone";
    EXPECT_EQ(manager->GetRewardedTimedEggPosition(), Vector3::zero()) << "the first section has no platform";
}

// InitSection grows the first crystal itself and each later frame adds one, so the size is checked
// before the step: 1 right after the call, 4 after three frames.
TEST_F(SectionTest, CrystalsGrowOnePerFrameAtTheSpawnPointsWithTheSectionsValues) {
    SectionController* section = Section(40, 4);
    section->setCollectableType(CollectableType::PurpleCrystal, 900, 6.0f);
    section->InitSection(Model(section, 3, 0, true));
    for (size_t grown = 1; grown <= 4; ++grown) {
        ASSERT_EQ(section->currentCollectableModels().size(), grown);
        Step();
    }
    Frames(2);
    EXPECT_TRUE(section->spawningDone());
    for (size_t i = 0; i < 4; ++i) {
        const auto& m = section->currentCollectableModels()[i];
        EXPECT_EQ(m->collectableID, static_cast<int32_t>(i));
        EXPECT_EQ(m->collectableType, CollectableType::PurpleCrystal);
        EXPECT_EQ(m->baseHP, 900);
        EXPECT_FLOAT_EQ(m->respawnTime, 6.0f);
        auto* c = m->collectableController.get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->belongsToSectionID(), 3);
        EXPECT_EQ(c->currentHP(), 900);
        // The spawn point gives only the place; the parent is the section's root, so crystal 3
        // stands at x 1.5, z 43 in world space.
        EXPECT_EQ(c->transform()->parent(), section->transform());
        EXPECT_LT(Vector3::Distance(c->transform()->position(), {static_cast<float>(i) - 1.5f, 0, 40.0f + i}), 1e-4f);
    }
}

// Which crystals a pet may be offered: the untargeted ones when there are any, else any of them;
// none in a section without crystals.
TEST_F(SectionTest, APetIsOfferedAnUntargetedCrystalElseAnyElseNone) {
    SectionController* empty = Section(0, 0);
    empty->InitSection(Model(empty, 0, 0, true));
    SectionController* section = Section(40, 4);
    section->InitSection(Model(section, 1, 0, true));
    Frames(6);
    EXPECT_EQ(empty->GetNonTargetedCollectable(), nullptr);
    const auto& all = section->currentCollectableModels();
    ASSERT_EQ(all.size(), 4u);
    struct Case { std::vector<int> targeted; std::set<int> offered; };
    // With 0 and 2 targeted only 1 and 3 may come up; with all four targeted the rule gives way
    // and all four are offered again, so a pet is not left without a crystal.
    const Case cases[] = {{{}, {0, 1, 2, 3}}, {{0, 2}, {1, 3}}, {{0, 1, 2}, {3}}, {{0, 1, 2, 3}, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        // The models are shared between the cases, so marks from the case before have to be
        // cleared first.
        for (const auto& m : all) m->isTargeted = false;
        for (int t : c.targeted) all[static_cast<size_t>(t)]->isTargeted = true;
        std::set<int> seen;
        // The offer varies from draw to draw. If the four are equally likely, a given one is
        // missed in 200 draws with a chance of 0.75 to the power of 200, about 1e-25, so whole
        // sets can be compared.
        for (int draw = 0; draw < 200; ++draw) {
            auto m = section->GetNonTargetedCollectable();
            ASSERT_NE(m, nullptr);
            seen.insert(m->collectableID);
        }
        EXPECT_EQ(seen, c.offered) << c.targeted.size() << " targeted";
    }
}

// The eggs: a first visit stores one uncollected record per egg and offers them all; the next start
// destroys the collected one and offers the rest. Look-ups outside the list give none; the egg
// position is that of the first egg still there.
TEST_F(SectionTest, ScatteredEggsFollowTheirRecordsAndTheFirstRemainingOneIsShown) {
    // Plays one start of a section: a new root and three new eggs, set up under the given id. The
    // records live in the data manager, which is not reset between the calls, so calling it twice
    // with the same id acts as a restart.
    auto place = [&](int32_t id) {
        SectionController* section = Section(40, 0);
        std::vector<engine::Ref<LootableController>> eggs;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Egg");
            go->transform()->setPosition({static_cast<float>(i), 0, 41});
            go->SetActive(false);
            eggs.emplace_back(go->AddComponent<LootableController>());
        }
        section->setInitialLootableEggs(std::move(eggs));
        section->InitSection(Model(section, id, 0, true));
        Frames(3);
        return section;
    };
    SectionController* first = place(2);
    auto stored = data_->GetStoredLootableDatas(2);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*stored)[static_cast<size_t>(i)]->lootableID, i);
        EXPECT_FALSE((*stored)[static_cast<size_t>(i)]->isCollected);
        LootableController* egg = first->GetLootableEgg(i);
        ASSERT_NE(egg, nullptr);
        EXPECT_TRUE(egg->gameObject()->activeSelf());
        EXPECT_EQ(egg->lootID, i);
        EXPECT_EQ(egg->currentBelongingSection.get(), first);
    }
    EXPECT_EQ(first->GetLootableEgg(-1), nullptr);
    EXPECT_EQ(first->GetLootableEgg(3), nullptr);
    // The id -1 has no egg or record behind it and must not be used as an index; the next call
    // marks the record of egg 0.
    first->LootCollected(-1);
    first->LootCollected(0);
    EXPECT_TRUE((*data_->GetStoredLootableDatas(2))[0]->isCollected);

    // The next start of the same section: egg 0 is gone, 1 and 2 are offered again.
    SectionController* again = place(2);
    Frames(1);
    EXPECT_EQ(again->GetLootableEgg(0), nullptr) << "the collected egg was destroyed";
    EXPECT_TRUE(again->GetLootableEgg(1)->gameObject()->activeSelf());
    EXPECT_EQ(again->GetLootableEggPosition(), Vector3(1, 0, 41)) << "the first egg still there, not the picked one";
    engine::Object::DestroyImmediate(again->GetLootableEgg(1)->gameObject());
    engine::Object::DestroyImmediate(again->GetLootableEgg(2)->gameObject());
    EXPECT_EQ(again->GetLootableEggPosition(), Vector3::zero());
    EXPECT_EQ(Section(0, 0)->GetLootableEggPosition(), Vector3::zero());
}

TEST_F(SectionTest, ADoorOpensOnTheNoticeThatReachesItsTarget) {
    // The pet manager has to exist before InitSection, where the door subscribes to it. Its roster
    // is empty: the door compares the number carried by the notice with its target and does not
    // count kinds itself.
    PetManager* pets = Roster();
    SectionController* section = Section(40, 0);
    SectionDoorController* door = Door(section);
    door->setNavMeshArea(4);
    section->InitSection(Model(section, 1, 3, false));
    EXPECT_TRUE(door->lockedHolder()->activeSelf());
    EXPECT_FALSE(door->unlockedTriggerHolder()->activeSelf());
    EXPECT_EQ(door->unlockTargetTMP()->text(), "3");
    EXPECT_FALSE(engine::NavMesh::IsAreaEnabled(4));
    EXPECT_TRUE(door->listening());
    EXPECT_EQ(pets->onNewPetUnlocked.count(), 1);

    pets->onNewPetUnlocked.Invoke(2);
    EXPECT_FALSE(door->IsSectionUnlocked());
    EXPECT_TRUE(door->lockedHolder()->activeSelf());
    pets->onNewPetUnlocked.Invoke(3);
    EXPECT_TRUE(door->IsSectionUnlocked());
    EXPECT_TRUE(section->IsSectionUnlocked());
    EXPECT_FALSE(door->lockedHolder()->activeSelf());
    EXPECT_TRUE(door->unlockedTriggerHolder()->activeSelf());
    EXPECT_TRUE(engine::NavMesh::IsAreaEnabled(4));
    // The count is 0 as soon as Invoke returns, with no frame in between, so the event must cope
    // with a listener that leaves while its own notice is being handled.
    EXPECT_EQ(pets->onNewPetUnlocked.count(), 0) << "an open door stops listening";

    // A section open at set-up shows its passage and never listens.
    SectionController* open = Section(80, 0);
    SectionDoorController* openDoor = Door(open);
    // The open flag wins over the unmet target of 3: the door shows its passage, leaves the label
    // empty and does not subscribe.
    open->InitSection(Model(open, 2, 3, true));
    EXPECT_FALSE(openDoor->lockedHolder()->activeSelf());
    EXPECT_TRUE(openDoor->unlockedTriggerHolder()->activeSelf());
    EXPECT_EQ(openDoor->unlockTargetTMP()->text(), "");
    EXPECT_FALSE(openDoor->listening());
}

// Doors for sections 1-3 with targets 3, 5, 7; the section reported started last is in the store.
TEST_F(SectionTest, DoorsOpenInSectionOrderWithTheBiomeEvents) {
    struct Case {
        const char* name;
        int32_t stored;  // -1: nothing stored
        std::vector<std::pair<int, int32_t>> notices;  // (door to open directly or -1 for all, count)
        std::vector<std::string> lines;
        int32_t storedAfter;
    };
    // In the first case door 1 finds 0 stored, reports 0 finished and 1 started and stores 1; door
    // 2 then finds 1 and goes on from there. In the second, door 2 has stored 2, so door 1 with
    // its lower id reports nothing and leaves the 2. With -1 there is no earlier section to
    // finish, so only a start is written.
    const Case cases[] = {
        {"one notice of 5 opens sections 1 and 2 in turn", 0, {{-1, 5}},
         {"BIOME_FINISH biome_0", "BIOME_START biome_1", "BIOME_FINISH biome_1", "BIOME_START biome_2"}, 2},
        {"opening 2 after 0 reports them; opening 1 afterwards reports nothing", 0, {{2, 7}, {1, 7}},
         {"BIOME_FINISH biome_0", "BIOME_START biome_2"}, 2},
        {"nothing started yet: no section is reported finished", -1, {{1, 3}}, {"BIOME_START biome_1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameLoop::ResetWorld();
        ResetSingletons();
        engine::AnalyticsService::Reset();
        // Events gather in a file, so BiomeLines would read back lines from the case before if it
        // stayed.
        std::filesystem::remove(engine::AnalyticsService::eventsPath());
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) engine::PlayerPrefs::SetInt(TextResources::KEY_BIOME_START_ID, c.stored);
        data_ = StartProgress();
        PetManager* pets = Roster();
        // The empty slot at 0 lets doors[id] be the door of section id.
        std::vector<SectionDoorController*> doors{nullptr};
        for (int32_t id = 1; id <= 3; ++id) {
            SectionController* s = Section(40.0f * id, 0);
            doors.push_back(Door(s));
            s->InitSection(Model(s, id, 1 + 2 * id, false));
        }
        // A notice to all goes through the event and has to take effect in section order, 1 before
        // 2; a direct call reaches one door, which makes opening out of order possible.
        for (const auto& [which, count] : c.notices) {
            if (which < 0) pets->onNewPetUnlocked.Invoke(count);
            else doors[static_cast<size_t>(which)]->OnNewPetUnlocked(count);
        }
        EXPECT_EQ(BiomeLines(), c.lines);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(TextResources::KEY_BIOME_START_ID, -1), c.storedAfter);
        if (c.notices.size() == 1 && c.notices[0].first < 0) {
            EXPECT_TRUE(doors[2]->IsSectionUnlocked());
            EXPECT_FALSE(doors[3]->IsSectionUnlocked()) << "target 7 stays shut at 5";
        }
    }
}

// The shipped world, fresh start: the first door stops a walking player body and every navmesh route
// into the second section; once the door opens, both go through.
TEST_F(SectionTest, AClosedDoorStopsThePlayerAndTheRoutesUntilItOpens) {
    CollisionMatrix::Apply(ContentReader("physics"));
    Roster();
    GameObject* root = GameObject::Create("World");
    const WorldLayout world = WorldBuilder::Build(root->transform());
    ASSERT_GE(world.sections.size(), 2u);
    const float doorZ = world.sections[1].zMin;
    SectionsManager* manager = SectionBuilder::Build(root->transform(), world, CrystalsDef{});
    engine::NavMeshBuildInput bake;
    bake.settings.agentRadius = 0.4f;
    // Baked once, while the world is standing and before the sections are set up. The doors later
    // switch their areas off and on in this same mesh.
    ASSERT_TRUE(engine::NavMesh::Bake(bake).success);
    // One section is set up per frame, so the wait grows with their number; three frames are to
    // spare.
    Frames(static_cast<int>(world.sections.size()) + 3);
    ASSERT_TRUE(manager->sectionsReady());
    SectionDoorController* door = world.sections[1].door.root->GetComponent<SectionDoorController>();
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->IsSectionUnlocked());
    EXPECT_EQ(door->unlockTargetTMP()->text(), std::to_string(world.sections[1].petUnlockTarget));

    engine::NavMeshPath path;
    const Vector3 from{0, 0, doorZ - 6}, to{0, 0, doorZ + 6};
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, path));
    // CalculatePath succeeds even though the goal is out of reach: the status says partial and the
    // last corner stays more than 0.5 short of the door line.
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().z, doorZ - 0.5f);

    GameObject* walker = GameObject::Create("Walker");
    walker->setLayer(TextResources::LAYER_PLAYER);
    walker->transform()->setPosition(from);
    auto* rb = walker->AddComponent<engine::Rigidbody>();
    // Without this the capsule could tip over when pushed against the barrier, and its resting
    // distance would no longer follow from its radius.
    rb->setFreezeRotation(true);
    walker->AddComponent<engine::CapsuleCollider>(0.45f, 1.4f)->setCenter({0, 0.7f, 0});
    auto walk = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // The forward speed is set anew before each step, since contact with the barrier would
            // use it up, while the vertical part is kept so that gravity goes on working.
            rb->setVelocity({0, rb->velocity().y, 6});
            engine::FrameLoop::Step(0.02f);
        }
    };
    // 90 steps of 0.02 s at speed 6 make 10.8, more than the 6 to the door, so without a barrier
    // the walker would end 4.8 beyond it.
    walk(90);
    // The barrier reaches 0.5 in front of the door line and the capsule's radius of 0.45 adds to
    // it, so the walker's centre rests 0.95 short.
    EXPECT_NEAR(walker->transform()->position().z, doorZ - 0.5f - 0.45f, 0.05f) << "stands at the barrier";

    door->OnNewPetUnlocked(world.sections[1].petUnlockTarget);
    ASSERT_TRUE(door->IsSectionUnlocked());
    // No new bake takes place: enabling the door's area is enough to join the two sides.
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    // 60 steps make 7.2; from 0.95 before the line this ends about 6.25 behind it, well past the 2
    // asked for.
    walk(60);
    EXPECT_GT(walker->transform()->position().z, doorZ + 2.0f) << "walked through the open door";
}

// The sections' targets and the door in world.json are checked like the rest, every problem named;
// the shipped world has six sections whose targets rise from 0.
TEST_F(SectionTest, TargetsAndTheDoorAreCheckedInTheWorldContent) {
    ContentProblems problems;
    // The entries fail in different ways, among them a negative target, a target given as text, a
    // door of 5.5 in a world with a section 6 wide, a malformed colour and a number for the
    // caption. Reading has to go on after each one so that all are reported together.
    ContentFile file = ContentFile::Parse("world", R"({
        "sections": [ {"width": 18}, {"width": 6, "petUnlockTarget": -2}, {"petUnlockTarget": "three"} ],
        "door": {"width": 5.5, "label": "#zz", "colour": "#ffffff", "caption": 4}
    })", problems);
    const WorldDef def = WorldContent::Read(file.root());
    file.ReportUnknownKeys();
    std::string all;
    for (const std::string& line : problems.lines()) all += line + "\n";
    for (const char* path : {"sections[1].petUnlockTarget:", "sections[2].petUnlockTarget:", "door.width:",
                             "door.label:", "door.colour", "door.caption:"})
        EXPECT_NE(all.find(path), std::string::npos) << path << "\n" << all;
    EXPECT_EQ(def.sections[1].petUnlockTarget, 0);
    EXPECT_LE(def.door.width, 5.0f) << "narrowed to leave gate wall beside it";

    ContentProblems shippedProblems;
    ContentFile shipped = ContentFile::Load(SHARDPAWS_CONTENT_DIR, "world", shippedProblems);
    const WorldDef ship = WorldContent::Read(shipped.root());
    shipped.ReportUnknownKeys();
    EXPECT_TRUE(shippedProblems.empty()) << (shippedProblems.empty() ? "" : shippedProblems.lines()[0]);
    ASSERT_EQ(ship.sections.size(), 6u);
    EXPECT_EQ(ship.sections[0].petUnlockTarget, 0);
    // Strictly rising targets mean that a count which opens one section also meets the targets of
    // those before it.
    for (size_t i = 1; i < ship.sections.size(); ++i)
        EXPECT_GT(ship.sections[i].petUnlockTarget, ship.sections[i - 1].petUnlockTarget);
}

}  // namespace
