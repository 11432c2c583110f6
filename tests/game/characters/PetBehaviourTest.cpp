// Pets at work: the three searches, the walk-turn-strike routine with its timing and damage, what a
// section change does to a pet in each state, and the pets' leader that tracks the player's section.
// The world: a flat navmesh over two sections along z (0: -20..20, 1: 20..60) with a few crystals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/characters/BasePetController.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/characters/CharacterFactory.h"
#include "game/characters/PetWhispererController.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/core/TextResources.h"
#include "game/effects/EffectsManager.h"
#include "game/pets/PetModel.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/HapticsManager.h"
#include "game/world/CollectableController.h"
#include "game/world/CollectablesManager.h"
#include "game/world/CrystalBuilder.h"
#include "game/world/GoldBuilder.h"
#include "game/world/GoldManager.h"
#include "game/world/SectionController.h"
#include "game/world/SectionsManager.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using State = BasePetController::State;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSectionLength = 40.0f;

class PetBehaviourTest : public game::testing::ProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::PhysicsWorld::Reset();
        engine::NavMesh::Clear();
        engine::Random::InitState(5);
        StartProgress();
        GoldDef gold;
        gold.kinds = {{GoldType::Coin, 1}};
        GoldBuilder::BuildManager(nullptr, gold);
        CrystalsDef crystals;
        CrystalKindDef kind;
        kind.type = CollectableType::GoldCrystal;
        kind.baseHP = 100;
        kind.respawnTime = 10.0f;
        crystals.kinds = {kind};
        CrystalBuilder::BuildManager(nullptr, crystals);
        money_ = GameObject::Create("Money")->AddComponent<MoneyManager>();

        engine::NavMeshBuildInput in;
        in.collectSceneSources = false;
        in.AddWalkable({0, -0.5f, 20}, {30, 1, 84});
        ASSERT_TRUE(engine::NavMesh::Bake(in).success);

        GameObject* playerObj = GameObject::Create("Player");
        leader_ = playerObj->AddComponent<PetWhispererController>();
        Frames(2);
    }
    void TearDown() override {
        ProgressTestBase::TearDown();
        engine::PhysicsWorld::Reset();
        engine::NavMesh::Clear();
    }
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        GoldManager::ResetSingletonForTests();
        CollectablesManager::ResetSingletonForTests();
        MoneyManager::ResetSingletonForTests();
        EffectsManager::ResetSingletonForTests();
        HapticsManager::ResetSingletonForTests();
        SectionsManager::ResetSingletonForTests();
        PlayerCharacterController::ResetSingletonForTests();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Step(kDt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }
    // Runs frames until `done` holds; false after `seconds`.
    template <class F>
    static bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            engine::FrameLoop::Step(kDt);
        }
        return done();
    }

    // Two sections with crystals at (x, z) world spots; `grow` runs the frames their set-up takes.
    void BuildSections(std::vector<Vector2> spots0, std::vector<Vector2> spots1, bool grow = true) {
        auto* manager = GameObject::Create("Sections")->AddComponent<SectionsManager>();
        const std::vector<Vector2>* spots[2] = {&spots0, &spots1};
        for (int i = 0; i < 2; ++i) {
            GameObject* root = GameObject::Create("Section");
            const float centre = kSectionLength * static_cast<float>(i);
            root->transform()->setPosition({0, 0, centre});
            auto* section = root->AddComponent<SectionController>();
            section->setCollectableType(CollectableType::GoldCrystal);
            std::vector<engine::Ref<engine::Transform>> points;
            for (const Vector2 p : *spots[i]) {
                GameObject* point = GameObject::Create("Spawn", root->transform());
                point->transform()->setPosition({p.x, 0, p.y});
                points.emplace_back(point->transform());
            }
            section->setCollectableSpawnPoints(std::move(points));
            sections_[i] = section;
            manager->AddSection(root, kSectionLength, 0);
        }
        if (grow) Frames(12);
    }
    CollectableController* Crystal(int section, size_t index) const {
        return sections_[section]->currentCollectableModels()[index]->collectableController.get();
    }

    // A pet at `at` with an agent, an animator declaring Speed, Moving and Attack, and its model.
    BasePetController* MakePet(Vector3 at, float fireRate = 0.5f, int32_t damage = 10) {
        GameObject* obj = GameObject::Create("Pet");
        obj->SetActive(false);
        obj->setLayer(TextResources::LAYER_PET);
        obj->transform()->setPosition(at);
        auto* agent = obj->AddComponent<engine::NavMeshAgent>();
        agent->setSpeed(8.0f);
        agent->setAcceleration(40.0f);
        agent->setAngularSpeed(720.0f);
        GameObject* model = GameObject::Create("Model", obj->transform());
        auto controller = std::make_shared<engine::AnimatorController>("Pet");
        controller->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
        controller->AddParameter("Moving", engine::AnimatorControllerParameterType::Bool);
        controller->AddParameter("Attack", engine::AnimatorControllerParameterType::Trigger);
        animator_ = model->AddComponent<engine::Animator>(controller);
        auto* driver = model->AddComponent<CharacterAnimationController>();
        driver->animationConfigs = {{AnimationParameter::Speed, AnimatorParameterType::Float},
                                    {AnimationParameter::Moving, AnimatorParameterType::Bool},
                                    {AnimationParameter::Attack, AnimatorParameterType::Trigger}};
        auto* pet = obj->AddComponent<BasePetController>();
        auto petModel = std::make_shared<PetModel>();
        petModel->fireRate = fireRate;
        petModel->baseDamagePower = damage;
        petModel->isUnlocked = true;
        petModel->obj = obj;
        petModel->basePetController = pet;
        pet->InitPet(petModel);
        return pet;
    }
    // Puts the player at z and runs the leader's check, as the door contact would.
    void PlayerTo(float z) {
        leader_->transform()->setPosition({0, 0, z});
        leader_->CheckForSectionChange();
    }
    void SetDamageBonus(float percent) {
        auto track = UpgradesManager::instance()->GetUpgradeData(UpgradeType::Damage);
        ASSERT_NE(track, nullptr);
        track->upgradeLevel = 0;
        track->upgradeBaseSpeed = percent;
    }
    float Speed() const { return animator_->GetFloat("Speed"); }
    bool Moving() const { return animator_->GetBool("Moving"); }

    MoneyManager* money_ = nullptr;
    PetWhispererController* leader_ = nullptr;
    SectionController* sections_[2] = {};
    engine::Animator* animator_ = nullptr;
};

// ---- searches ----------------------------------------------------------------------------------

// A nearer hit lowers the bar even when it is not a crystal of this section, so the buffer order
// decides: [other 2u, ours 3u] gives none, [ours 3u, other 2u] gives ours.
TEST_F(PetBehaviourTest, TheNearestSearchFollowsTheBufferOrder) {
    BuildSections({{0, 3}}, {{0, 22}});
    engine::Collider* ours = Crystal(0, 0)->GetComponent<engine::Collider>();
    engine::Collider* other = Crystal(1, 0)->GetComponent<engine::Collider>();
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(other, nullptr);
    other->transform()->setPosition({0, 0, 2});  // stands 2 units from the pet, still of section 1

    engine::Collider* otherFirst[] = {other, ours};
    engine::Collider* oursFirst[] = {ours, other};
    EXPECT_EQ(BasePetController::NearestInBuffer(otherFirst, 2, 5.0f, Vector3::zero(), 0), nullptr);
    EXPECT_EQ(BasePetController::NearestInBuffer(oursFirst, 2, 5.0f, Vector3::zero(), 0),
              Crystal(0, 0)->GetCollectableModel());
    // Beyond radius + 1 nothing counts.
    EXPECT_EQ(BasePetController::NearestInBuffer(oursFirst, 1, 1.5f, Vector3::zero(), 0), nullptr);
}

// Radii 5, 5, 10, 20, ...: the radius left is 5 when the first query hits, else twice the radius
// that hit; with no crystal anywhere the widening stops and there is no target.
TEST_F(PetBehaviourTest, TheSphereSearchWidensFromFiveAndGivesUp) {
    BuildSections({{0, 3}}, {});
    BasePetController* pet = MakePet({0, 0, 0});
    struct Case {
        float crystalZ;
        int queries;
        float radiusLeft;
    };
    for (const Case k : {Case{3, 1, 5}, Case{8, 3, 20}, Case{14, 4, 40}}) {
        Crystal(0, 0)->transform()->setPosition({0, 0, k.crystalZ});
        const BasePetController::SphereSearchResult r = pet->SphereSearch();
        EXPECT_EQ(r.hits, 1) << k.crystalZ;
        EXPECT_EQ(r.queries, k.queries) << k.crystalZ;
        EXPECT_FLOAT_EQ(r.radius, k.radiusLeft) << k.crystalZ;
    }
    Crystal(0, 0)->DoDamage(1000);  // broken: its collider is off, the layer is empty
    const BasePetController::SphereSearchResult none = pet->SphereSearch();
    EXPECT_EQ(none.hits, 0);
    EXPECT_EQ(none.queries, BasePetController::kMaxSearchQueries);
    EXPECT_EQ(pet->FindNearestCollectable(), nullptr);
    EXPECT_EQ(pet->FindRandomNearbyCollectable(), nullptr);
}

// ---- damage ------------------------------------------------------------------------------------

TEST_F(PetBehaviourTest, DamageAddsTheUpgradePercentageAndTruncates) {
    BuildSections({}, {});
    struct Case {
        int32_t base;
        float bonus;
        int32_t damage;
    };
    for (const Case k : {Case{10, 0, 10}, Case{10, 50, 15}, Case{7, 15, 8}, Case{3, 10, 3}}) {
        SetDamageBonus(k.bonus);
        BasePetController* pet = MakePet({0, 0, 0}, 0.5f, k.base);
        EXPECT_EQ(pet->StrikeDamage(), k.damage) << k.base << " +" << k.bonus << "%";
    }
}

// An older save may have no Damage track: the strike has no bonus, and the track is looked for
// again on the next strike.
TEST_F(PetBehaviourTest, AMissingDamageTrackIsNoBonusAndIsLookedUpAgain) {
    BuildSections({}, {});
    auto list = DataManager::instance()->GetCurrentUpgradeDataModels();
    ASSERT_NE(list, nullptr);
    list->erase(std::remove_if(list->begin(), list->end(),
                               [](const auto& m) { return m && m->upgradeType == UpgradeType::Damage; }),
                list->end());
    ASSERT_EQ(UpgradesManager::instance()->GetUpgradeData(UpgradeType::Damage), nullptr);
    BasePetController* pet = MakePet({0, 0, 0}, 0.5f, 10);
    EXPECT_EQ(pet->StrikeDamage(), 10);
    ASSERT_NE(UpgradesManager::instance()->AddUpgradeData(UpgradeType::Damage, 0), nullptr);
    SetDamageBonus(50);
    EXPECT_EQ(pet->StrikeDamage(), 15);
}

// ---- the striking routine ------------------------------------------------------------------------

// Walks with Moving on and Speed ramping up, turns to face the crystal while slowing to a stand,
// then strikes: the first Attack fireRate after the ramp, damage 0.4 s later; then one strike every
// fireRate + 0.4 s plus a frame. Each strike of 7 with a bonus of 15% pays 8.
TEST_F(PetBehaviourTest, APetWalksTurnsAndStrikesOnTime) {
    BuildSections({{3, 4}}, {});
    SetDamageBonus(15);
    const float fireRate = 0.5f;
    BasePetController* pet = MakePet({0, 0, 0}, fireRate, 7);
    pet->Spawnpet(leader_);
    CollectableController* crystal = Crystal(0, 0);

    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Walking; }, 1.0f));
    EXPECT_TRUE(crystal->GetCollectableModel()->isTargeted);
    EXPECT_TRUE(Moving());
    Seconds(0.3f);
    EXPECT_GT(Speed(), 0.1f);
    EXPECT_GT(pet->transform()->position().magnitude(), 0.5f);  // under way

    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 5.0f));
    const float rampEnd = engine::Time::time();
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    EXPECT_FALSE(Moving());
    Vector3 toCrystal = crystal->transform()->position() - pet->transform()->position();
    toCrystal.y = 0;
    EXPECT_GT(Vector3::Dot(pet->transform()->forward(), toCrystal.normalized()), 0.99f);
    EXPECT_LE(toCrystal.magnitude(), pet->collectableStopDist + 0.05f);

    const float money0 = money_->currentMoney();
    std::vector<float> attacks, hits;
    int hp = crystal->currentHP();
    while (hits.size() < 3 && engine::Time::time() < rampEnd + 5.0f) {
        Frames(1);
        if (animator_->IsTriggerSet(engine::Animator::StringToHash("Attack"))) {
            attacks.push_back(engine::Time::time());
            animator_->ResetTrigger("Attack");
        }
        if (crystal->currentHP() != hp) {
            EXPECT_EQ(hp - crystal->currentHP(), 8);
            hp = crystal->currentHP();
            hits.push_back(engine::Time::time());
        }
    }
    ASSERT_EQ(hits.size(), 3u);
    ASSERT_GE(attacks.size(), 3u);
    EXPECT_NEAR(attacks[0] - rampEnd, fireRate, 2 * kDt);
    EXPECT_NEAR(hits[0] - attacks[0], BasePetController::kWindUp, 2 * kDt);
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(hits[i] - hits[i - 1], fireRate + BasePetController::kWindUp + kDt, 1.5f * kDt);
    EXPECT_FLOAT_EQ(money_->currentMoney() - money0, 24.0f);
}

// A walk shorter than the speed-up ramp: the slow-down ramp takes over at once, so Speed only falls
// while the pet turns (the two ramps do not fight over it) and ends at a stand.
TEST_F(PetBehaviourTest, ASlowDownAfterAShortWalkIsNotFoughtByTheSpeedUp) {
    BuildSections({{0, 1.2f}}, {});
    BasePetController* pet = MakePet({0, 0, 0});
    pet->Spawnpet(leader_);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Turning; }, 2.0f));
    float last = Speed();
    while (pet->state() == State::Turning) {
        Frames(1);
        EXPECT_LE(Speed(), last + 1e-6f);
        last = Speed();
    }
    EXPECT_EQ(pet->state(), State::Striking);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
}

// The crystal breaks under the pet (another pet, or the test): it rests 0.5 s, then picks another.
TEST_F(PetBehaviourTest, APetWhoseTargetBreaksRestsThenPicksAnother) {
    BuildSections({{2, 2}, {-4, 6}}, {});
    BasePetController* pet = MakePet({0, 0, 0});
    pet->Spawnpet(leader_);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 5.0f));
    const std::shared_ptr<CollectableModel> first = pet->currentTarget();
    ASSERT_NE(first, nullptr);
    first->collectableController->DoDamage(1000);

    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Resting; }, 2 * kDt));
    EXPECT_FALSE(first->isTargeted);
    const float restStart = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return pet->state() != State::Resting; }, 1.0f));
    EXPECT_NEAR(engine::Time::time() - restStart, BasePetController::kRestTime, 2 * kDt);
    // A broken crystal may be drawn again (it still counts); it is given up at once each time.
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 6.0f));
    EXPECT_NE(pet->currentTarget(), first);
    EXPECT_TRUE(pet->currentTarget()->collectableController->IsAlive());
}

// ---- section changes ---------------------------------------------------------------------------

// The player crosses into section 1 while the pet walks to a crystal of section 0: the pet stops
// waiting for arrival, slows to a stand, strikes nothing, frees the crystal and, with no rest,
// hunts in section 1.
TEST_F(PetBehaviourTest, CrossingADoorMidWalkSendsThePetToTheNewSection) {
    BuildSections({{0, 16}}, {{0, 26}});
    BasePetController* pet = MakePet({0, 0, 0});
    pet->Spawnpet(leader_);
    CollectableController* old = Crystal(0, 0);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Walking; }, 1.0f));
    Seconds(0.5f);
    ASSERT_EQ(pet->state(), State::Walking);

    PlayerTo(30);
    EXPECT_TRUE(pet->didChangeSection());
    EXPECT_EQ(pet->sectionID(), 1);
    Frames(1);
    EXPECT_EQ(pet->state(), State::Turning);
    std::vector<State> seen;
    ASSERT_TRUE(RunUntil([&] {
        seen.push_back(pet->state());
        return pet->state() == State::Walking;
    }, 2.0f));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), State::Striking), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), State::Resting), 0);
    EXPECT_LE(seen.size(), static_cast<size_t>(1.0f / pet->accelerationSpeed / kDt) + 8);  // the ramp and a few frames
    EXPECT_FALSE(old->GetCollectableModel()->isTargeted);
    EXPECT_EQ(old->currentHP(), 100);
    EXPECT_FALSE(pet->didChangeSection());
    EXPECT_EQ(pet->currentTarget(), Crystal(1, 0)->GetCollectableModel());
    ASSERT_TRUE(RunUntil([&] { return Crystal(1, 0)->currentHP() < 100; }, 8.0f));
}

// A check that finds the same section, or none (the player on the boundary between two sections),
// changes nothing: the pet keeps striking its crystal.
TEST_F(PetBehaviourTest, SameSectionAndNoSectionNoticesAreIgnored) {
    BuildSections({{0, 2}}, {{0, 30}});
    BasePetController* pet = MakePet({0, 0, 0});
    pet->Spawnpet(leader_);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 5.0f));
    const auto target = pet->currentTarget();
    for (const float z : {5.0f, kSectionLength * 0.5f}) {
        const int hp = target->collectableController->currentHP();
        PlayerTo(z);
        EXPECT_FALSE(pet->didChangeSection()) << z;
        Seconds(1.0f);
        EXPECT_EQ(pet->state(), State::Striking) << z;
        EXPECT_EQ(pet->currentTarget(), target) << z;
        EXPECT_EQ(pet->sectionID(), 0) << z;
        EXPECT_LT(target->collectableController->currentHP(), hp) << z;
    }
}

// A pet hunting near the player by sphere search, left among the old section's crystals when the
// player moves on, takes a crystal from the new section's own list instead of searching in place.
TEST_F(PetBehaviourTest, APetLeftBehindGoesToTheNewSection) {
    BuildSections({{0, 2}, {3, 3}}, {{0, 28}});
    BasePetController* pet = MakePet({0, 0, 0});
    pet->findNearestCollectables = true;
    pet->Spawnpet(leader_);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 5.0f));
    EXPECT_EQ(pet->sectionID(), 0);

    PlayerTo(35);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Walking; }, 2.0f));
    EXPECT_EQ(pet->currentTarget(), Crystal(1, 0)->GetCollectableModel());
    ASSERT_TRUE(RunUntil([&] { return Crystal(1, 0)->currentHP() < 100; }, 8.0f));
    EXPECT_EQ(pet->sectionID(), 1);
}

// On a returning player's first frames the sections are not set up yet: the pet asks again on
// every pass until it gets one, then hunts.
TEST_F(PetBehaviourTest, APetWithoutASectionAsksAgainOnEveryPass) {
    BuildSections({{2, 2}}, {}, false);
    BasePetController* pet = MakePet({0, 0, 0});
    pet->Spawnpet(leader_);
    Frames(1);
    EXPECT_EQ(pet->sectionID(), -1);
    EXPECT_EQ(pet->state(), State::Searching);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 5.0f));
    EXPECT_EQ(pet->sectionID(), 0);
}

// Put away mid-strike: the routines end and the crystal is free again; spawned again, it hunts.
TEST_F(PetBehaviourTest, SwitchingAPetOffClearsItsMarkAndSpawningRestartsIt) {
    BuildSections({{2, 2}}, {});
    BasePetController* pet = MakePet({0, 0, 0});
    pet->Spawnpet(leader_);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 5.0f));
    const auto target = pet->currentTarget();
    pet->gameObject()->SetActive(false);
    EXPECT_FALSE(target->isTargeted);
    EXPECT_EQ(pet->state(), State::Idle);
    EXPECT_STREQ(pet->stateName(), "Idle");
    const int hp = target->collectableController->currentHP();
    Seconds(2.0f);
    EXPECT_EQ(target->collectableController->currentHP(), hp);

    pet->Spawnpet(leader_);
    pet->Spawnpet(leader_);  // twice: still one behaviour, one listener
    EXPECT_EQ(leader_->onSectionChanged.count(), 1);
    ASSERT_TRUE(RunUntil([&] { return pet->state() == State::Striking; }, 5.0f));
    EXPECT_TRUE(pet->currentTarget()->isTargeted);
    // A new leader takes the pet over.
    auto* other = GameObject::Create("Other")->AddComponent<PetWhispererController>();
    pet->Spawnpet(other);
    EXPECT_EQ(leader_->onSectionChanged.count(), 0);
    EXPECT_EQ(other->onSectionChanged.count(), 1);
    // A destroyed pet leaves its leader's listeners.
    engine::Object::Destroy(pet->gameObject());
    Frames(1);
    EXPECT_EQ(other->onSectionChanged.count(), 0);
    other->CheckForSectionChange();
}

// A pet without an animator driver behaves the same, and no animator call complains.
TEST_F(PetBehaviourTest, APetWithoutAnAnimatorStillHunts) {
    BuildSections({{2, 2}}, {});
    GameObject* bare = GameObject::Create("Bare");
    bare->SetActive(false);
    bare->AddComponent<engine::NavMeshAgent>();
    auto* pet = bare->AddComponent<BasePetController>();
    auto model = std::make_shared<PetModel>();
    pet->InitPet(model);
    EXPECT_EQ(pet->petAnimationController(), nullptr);
    engine::LogCapture log;
    pet->Spawnpet(leader_);
    ASSERT_TRUE(RunUntil([&] { return Crystal(0, 0)->currentHP() < 100; }, 6.0f));
    EXPECT_FALSE(log.Contains("Invalid value type"));
}

// ---- the pets' leader --------------------------------------------------------------------------

// A door contact schedules a check 0.5 s later; leaving the passage checks at once; other layers
// do nothing. Each check reports the section by the leader's position.
TEST_F(PetBehaviourTest, TheLeaderChecksAfterADoorContactAndOnLeaving) {
    BuildSections({}, {});
    GameObject* door = GameObject::Create("Door");
    door->setLayer(TextResources::LAYER_SECTION_DOOR);
    door->transform()->setPosition({0, 1, 20});
    door->AddComponent<engine::BoxCollider>(Vector3{6, 2, 2})->setIsTrigger(true);
    GameObject* wall = GameObject::Create("Other");
    wall->setLayer(TextResources::LAYER_AMBIENT);
    wall->transform()->setPosition({10, 1, 10});
    wall->AddComponent<engine::BoxCollider>(Vector3{2, 2, 2})->setIsTrigger(true);

    GameObject* playerObj = GameObject::Create("Walker");
    playerObj->setLayer(TextResources::LAYER_PLAYER);
    playerObj->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    playerObj->AddComponent<engine::SphereCollider>(0.5f)->setCenter({0, 1, 0});
    auto* leader = playerObj->AddComponent<PetWhispererController>();
    std::vector<int32_t> reports;
    leader->onSectionChanged.Add(this, [&](SectionController* s) { reports.push_back(s ? s->GetSectionID() : -1); });

    playerObj->transform()->setPosition({10, 0, 10});  // the other trigger
    Seconds(1.0f);
    EXPECT_TRUE(reports.empty());

    playerObj->transform()->setPosition({0, 0, 19.5f});
    Frames(3);
    EXPECT_TRUE(reports.empty());
    Seconds(0.5f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], 0);
    EXPECT_EQ(leader->GetCurrentSection(), sections_[0]);

    playerObj->transform()->setPosition({0, 0, 24});
    Frames(3);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], 1);
    EXPECT_EQ(leader->currentSectionController(), sections_[1]);
}

TEST_F(PetBehaviourTest, ThePlayerCarriesTheLeader) {
    PlayerDef def;
    PlayerCharacterController* pc = CharacterFactory::BuildPlayer(nullptr, def);
    ASSERT_NE(pc->playerPetWhispererController(), nullptr);
    EXPECT_EQ(pc->playerPetWhispererController()->gameObject(), pc->gameObject());
    // Before any section exists the leader knows none, and asks again later.
    EXPECT_EQ(pc->playerPetWhispererController()->GetCurrentSection(), nullptr);
}

}  // namespace
