// Gold pickups: the pools and their reuse, drops that run a pool dry, the drop arc's landing height,
// collection by the player (text, money, counts), self-collection restoring the pickup's size on its
// next spawn, and the magnet's radius from the Magnet upgrade.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/TextResources.h"
#include "game/effects/EffectsManager.h"
#include "game/progress/MoneyManager.h"
#include "tests/game/progress/ProgressTestBase.h"
#include "game/ui/HapticsManager.h"
#include "game/world/DroppedGoldController.h"
#include "game/world/GoldBuilder.h"
#include "game/world/GoldManager.h"
#include "game/world/MagnetCoinCollector.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

GoldDef Def(std::vector<GoldKindDef> kinds) {
    GoldDef d;
    d.kinds = std::move(kinds);
    d.dropAnimSpeed = 2.0f;  // half a second per arc
    d.dropRadius = 2.0f;
    return d;
}

class GoldTest : public game::testing::ProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::PhysicsWorld::Reset();
        engine::Random::InitState(7);
        StartProgress();
    }
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        GoldManager::ResetSingletonForTests();
        MoneyManager::ResetSingletonForTests();
        EffectsManager::ResetSingletonForTests();
        HapticsManager::ResetSingletonForTests();
    }
    GoldManager* Build(const GoldDef& def) {
        GoldManager* g = GoldBuilder::BuildManager(nullptr, def);
        Frames(30);
        EXPECT_TRUE(g->poolsReady());
        return g;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    static DroppedGoldController* Out(GoldManager* g, GoldType type, int index) {
        return g->spawnedGoldModels().at(type)[index].droppedGoldController.get();
    }
};

TEST_F(GoldTest, PoolsHoldTenPerKindAndHandOutTheFirstFreePickup) {
    GoldManager* g = Build(Def({{GoldType::Coin, 1}, {GoldType::Safe, 100}}));
    ASSERT_EQ(g->spawnedGoldModels().size(), 2u);
    for (const auto& [type, list] : g->spawnedGoldModels()) {
        EXPECT_EQ(list.size(), 10u);
        for (const GoldModel& m : list) EXPECT_FALSE(m.obj->activeSelf());
    }
    EXPECT_EQ(g->outCount(), 0);
    EXPECT_EQ(g->GetGoldModel(GoldType::Bag), nullptr);  // no pool for it
    EXPECT_EQ(g->GetGoldValue(GoldType::Safe), 100.0f);
    EXPECT_EQ(g->GetGoldValue(GoldType::Bag), 1.0f);

    GoldModel* first = g->GetGoldModel(GoldType::Coin);
    first->droppedGoldController->SpawnItem({0, 0, 0});
    EXPECT_NE(g->GetGoldModel(GoldType::Coin), first);
    EXPECT_EQ(g->outCount(), 1);
    EXPECT_EQ(g->GetGoldDroppedPos(), first->obj->transform()->position());
}

// Only the coin has a pool, so every draw is a coin (a kind without a pool never ends a drop); with
// three coins free, a drop of five gives three and stops.
TEST_F(GoldTest, ADropDrawsOnlyPooledKindsAndEndsWhenThePoolRunsDry) {
    GoldManager* g = Build(Def({{GoldType::Coin, 1}}));
    for (int i = 0; i < 7; ++i) g->GetGoldModel(GoldType::Coin)->droppedGoldController->SpawnItem({0, 0, 0});
    g->DropGold({3, 0, 3}, 5);
    Frames(10);
    EXPECT_EQ(g->outCount(), 10);
    EXPECT_EQ(g->GetGoldModel(GoldType::Coin), nullptr);

    g->DropGold({3, 0, 3}, 2);  // nothing free: nothing happens
    Frames(3);
    EXPECT_EQ(g->outCount(), 10);
}

TEST_F(GoldTest, TheArcLandsWithinTheRadiusAndNeverBelowTheGround) {
    GoldManager* g = Build(Def({{GoldType::Coin, 1}}));
    struct Case {
        Vector3 from;
        float landY;
    };
    for (const Case c : {Case{{0, 2, 0}, 2.0f}, Case{{10, -1, 0}, 0.0f}}) {
        DroppedGoldController* p = g->GetGoldModel(GoldType::Coin)->droppedGoldController.get();
        p->SpawnItem(c.from);
        Frames(45);
        const Vector3 at = p->transform()->position();
        EXPECT_FLOAT_EQ(at.y, c.landY);
        EXPECT_LE(std::hypot(at.x - c.from.x, at.z - c.from.z), 2.0f + 1e-4f);
        EXPECT_TRUE(p->canCollect());  // lying, waiting for the player
    }
}

// The player's body touches a pickup in mid-arc: it stops arcing, flies to the player, pays its value
// once with "+25", and goes back to its pool for the next drop.
TEST_F(GoldTest, ThePlayerCollectsAPickupOnceAndItReturnsToItsPool) {
    GoldManager* g = Build(Def({{GoldType::Pouch, 25}}));
    GameObject* player = GameObject::Create("Player");
    player->setLayer(TextResources::LAYER_PLAYER);
    player->transform()->setPosition({0, 0, 0});
    player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    player->AddComponent<engine::CapsuleCollider>(0.45f, 1.4f)->setCenter({0, 0.7f, 0});

    const float before = MoneyManager::instance()->currentMoney();
    GoldModel* model = g->GetGoldModel(GoldType::Pouch);
    DroppedGoldController* p = model->droppedGoldController.get();
    EXPECT_EQ(p->formattedStringValue(), "+25");
    p->SpawnItem({0, 0.5f, 0});
    Frames(3);
    EXPECT_FALSE(p->canCollect());
    Frames(60);
    EXPECT_FALSE(model->obj->activeSelf());
    EXPECT_EQ(g->collectedCount(), 1);
    EXPECT_FLOAT_EQ(g->collectedValue(), 25.0f);
    EXPECT_FLOAT_EQ(MoneyManager::instance()->currentMoney(), before + 25.0f);
    EXPECT_EQ(g->GetGoldModel(GoldType::Pouch), model);  // first in pool order again
}

// A self-collecting pickup shrinks on its way to the indicator; back from the pool it is whole again.
TEST_F(GoldTest, ASelfCollectedPickupPaysAndComesBackFullSize) {
    GoldDef def = Def({{GoldType::Coin, 3}});
    def.autoCollect = true;
    def.autoCollectAnimationSpeed = 30.0f;
    GoldManager* g = Build(def);
    GoldModel* model = g->GetGoldModel(GoldType::Coin);
    DroppedGoldController* p = model->droppedGoldController.get();
    const Vector3 full = p->transform()->localScale();
    p->SpawnItem({20, 0, 0});  // no indicator: it flies to the zero vector
    Frames(180);
    ASSERT_FALSE(model->obj->activeSelf());
    EXPECT_EQ(g->collectedCount(), 1);
    EXPECT_LT(p->transform()->localScale().x, full.x);

    ASSERT_EQ(g->GetGoldModel(GoldType::Coin), model);
    p->SpawnItem({20, 0, 0});
    EXPECT_EQ(p->transform()->localScale(), full);
}

TEST_F(GoldTest, TheMagnetRadiusFollowsTheUpgradeLevel) {
    GameObject* sphere = GameObject::Create("Magnet");
    auto* coll = sphere->AddComponent<engine::SphereCollider>(0.5f);
    GoldDef def;
    def.baseRadius = 3.0f;
    def.radiusMultiplier = 1.5f;
    MagnetCoinCollector* magnet = GoldBuilder::AttachMagnet(sphere, def);
    Frames(1);
    EXPECT_FLOAT_EQ(coll->radius(), 3.0f);  // level 0: the base radius whatever the multiplier

    struct Case {
        int level;
        float radius;
    };
    UpgradesManager* u = UpgradesManager::instance();
    for (const Case c : {Case{1, 4.5f}, Case{2, 6.0f}, Case{4, 9.0f}}) {
        while (u->GetUpgradeData(UpgradeType::Magnet)->upgradeLevel < c.level) u->DidUpgrade(UpgradeType::Magnet, 1);
        EXPECT_FLOAT_EQ(magnet->radius(), c.radius) << "level " << c.level;
    }
    u->DidUpgrade(UpgradeType::Damage, 0);  // another track leaves the sphere alone
    EXPECT_FLOAT_EQ(magnet->radius(), 9.0f);

    engine::LogCapture log;
    GameObject::Create("Bare")->AddComponent<MagnetCoinCollector>();
    Frames(1);
    EXPECT_TRUE(log.Contains("No Sphere Collider assigned!", engine::LogLevel::Error));
}

}  // namespace
