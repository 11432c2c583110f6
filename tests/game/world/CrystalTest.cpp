// Crystals: strikes that shrink in proportion to the hit points lost, an overkill that breaks and
// drops gold, growing back after the respawn time or 15 s after the last strike, and the checks of
// content/crystals.json.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentProblems.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HealthBarController.h"
#include "game/effects/HealthBarPool.h"
#include "game/effects/WorldFxBuilder.h"
#include "game/progress/MoneyManager.h"
#include "tests/game/progress/ProgressTestBase.h"
#include "game/ui/HapticsManager.h"
#include "game/world/CollectableController.h"
#include "game/world/CollectablesManager.h"
#include "game/world/CrystalBuilder.h"
#include "game/world/CrystalContent.h"
#include "game/world/GoldBuilder.h"
#include "game/world/GoldManager.h"
#include "game/world/SectionController.h"
#include "game/world/Spawner.h"

using namespace game;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Runs crystals against real gold, section and collectable managers instead of mocks, moving time
// on by hand one step at a time. SetUp registers the managers first, then a test calls Grow to
// place one crystal through a section, strikes it with DoDamage and steps frames until the timed
// result is due. Grow relies on the kind registered in SetUp, so the expected hit points and times
// follow from the numbers there. The content tests use none of this and feed JSON text or the
// shipped file straight to the reader.
class CrystalTest : public game::testing::ProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::PhysicsWorld::Reset();
        // A fixed seed makes the random draws repeat from run to run; the tests still check ranges
        // where a value is drawn, so they don't depend on the exact sequence.
        engine::Random::InitState(11);
        StartProgress();
        GoldDef gold;
        gold.kinds = {{GoldType::Coin, 1}, {GoldType::Bag, 30}};
        gold_ = GoldBuilder::BuildManager(nullptr, gold);
        CrystalsDef def;
        CrystalKindDef kind;
        kind.type = CollectableType::BlueCrystal;
        // The tests' arithmetic rests on these two values: with 100 hit points a strike's damage
        // reads as a percentage, and 2 s is 120 steps.
        kind.baseHP = 100;
        kind.respawnTime = 2.0f;
        def.kinds = {kind};
        CrystalBuilder::BuildManager(nullptr, def);
        Frames(30);  // gold pools filled
    }
    // Adds the managers these tests reach to the base's own reset, so that no test finds an
    // instance registered by the one before. A new singleton used by a crystal test belongs in
    // this list.
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        GoldManager::ResetSingletonForTests();
        CollectablesManager::ResetSingletonForTests();
        MoneyManager::ResetSingletonForTests();
        EffectsManager::ResetSingletonForTests();
        HapticsManager::ResetSingletonForTests();
        HealthBarPool::ResetSingletonForTests();
    }
    // One step is a sixtieth of a second, so Frames(60) moves the game on by one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // One crystal of section 2, grown at (3, 0, 5); `respawnTime` overrides the kind's when >= 0.
    CollectableController* Grow(float respawnTime = -1.0f) {
        root_ = GameObject::Create("Section")->transform();
        engine::Transform* point = GameObject::Create("Spawn", root_)->transform();
        point->setPosition({3, 0, 5});
        auto* section = root_->gameObject()->AddComponent<SectionController>();
        // The 0 and the default -1 leave the values to the kind: the crystal then stands with 100
        // hit points and a 2 s respawn.
        section->setCollectableType(CollectableType::BlueCrystal, 0, respawnTime);
        section->setCollectableSpawnPoints({point});
        auto model = std::make_shared<SectionModel>();
        model->sectionID = 2;
        model->obj = root_->gameObject();
        // Type and spawn points have to be set by now, because InitSection grows the crystals and
        // their records are read straight after it.
        section->InitSection(model);
        const auto& grown = section->currentCollectableModels();
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns one; the next line therefore handles the empty list itself and
        // gives null.
        EXPECT_EQ(grown.size(), 1u);
        return grown.empty() ? nullptr : grown[0]->collectableController.get();
    }
    GoldManager* gold_ = nullptr;
    engine::Transform* root_ = nullptr;
};

TEST_F(CrystalTest, AGrownCrystalStandsWholeWithItsRecord) {
    CollectableController* c = Grow();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->currentHP(), 100);
    EXPECT_TRUE(c->IsAlive());
    EXPECT_TRUE(c->IsInSameSection(2));
    // -1 is the section of a crystal that was never set up, so one that was must not match it.
    EXPECT_FALSE(c->IsInSameSection(-1));
    EXPECT_EQ(c->transform()->position(), Vector3(3, 0, 5));
    // Effects play one unit above the spawn point, not at the crystal's foot.
    EXPECT_EQ(c->effectPos(), Vector3(3, 1, 5));
    const float s = c->initScale().x;
    // The full size is drawn per crystal between 1 and 1.5, which is why the other tests compare
    // with initScale() and not with a fixed size.
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, 1.5f);
    EXPECT_EQ(c->transform()->localScale(), c->initScale());
    EXPECT_EQ(c->GetCollectableModel()->respawnTime, 2.0f);
    EXPECT_EQ(c->GetCollectableModel()->collectableID, 0);

    // Never set up: belongs to no section, and cannot grow.
    auto* bare = GameObject::Create("Bare")->AddComponent<CollectableController>();
    EXPECT_TRUE(bare->IsInSameSection(-1));
    engine::LogCapture log;
    bare->SpawnCollectable({1, 0, 1});
    EXPECT_TRUE(log.Contains("Collectable not initialized!", engine::LogLevel::Error));
    EXPECT_FALSE(bare->IsAlive());
}

// 25 damage of 100 leaves three quarters of the full size on every axis (not nothing, as whole-number
// division would give), 50 leaves half.
TEST_F(CrystalTest, StrikesShrinkInProportionToTheHitPointsLost) {
    CollectableController* c = Grow();
    const Vector3 full = c->initScale();
    struct Case {
        int dmg;
        int hpLeft;
        float fraction;
    };
    // The strikes add up on one crystal: 100 - 10 = 90, 90 - 15 = 75, 75 - 25 = 50. Each size is
    // measured against the full one, not against the size before the strike.
    for (const Case k : {Case{10, 90, 0.9f}, Case{15, 75, 0.75f}, Case{25, 50, 0.5f}}) {
        EXPECT_TRUE(c->DoDamage(k.dmg));
        EXPECT_EQ(c->currentHP(), k.hpLeft);
        const Vector3 s = c->transform()->localScale();
        EXPECT_NEAR(s.x, full.x * k.fraction, 1e-5f);
        EXPECT_NEAR(s.y, full.y * k.fraction, 1e-5f);
        EXPECT_NEAR(s.z, full.z * k.fraction, 1e-5f);
    }
    // Strikes that leave the crystal standing drop no gold.
    EXPECT_EQ(gold_->outCount(), 0);
}

// 150 on 40 left: broken, hit points 0 (not -110), zero size, collider off, 2-5 gold pickups out;
// a further strike changes nothing; it grows back whole after its respawn time.
TEST_F(CrystalTest, AnOverkillBreaksItDropsGoldAndItGrowsBackAfterItsRespawnTime) {
    CollectableController* c = Grow();
    ASSERT_TRUE(c->DoDamage(60));
    // DoDamage returns true while the crystal survives the strike, and false when the strike
    // breaks it or it is already broken.
    EXPECT_FALSE(c->DoDamage(150));
    EXPECT_EQ(c->currentHP(), 0);
    EXPECT_FALSE(c->IsAlive());
    EXPECT_EQ(c->transform()->localScale(), Vector3::zero());
    EXPECT_FALSE(c->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(c->DoDamage(10));
    Frames(8);
    // Counted some frames after the break and as a range, because the number of pickups is drawn
    // at random.
    EXPECT_GE(gold_->outCount(), 2);
    EXPECT_LE(gold_->outCount(), 5);

    Frames(60);  // 1.1 s of the 2 s
    EXPECT_FALSE(c->IsAlive());
    // 8 + 60 + 60 = 128 steps since the break, about 2.13 s, just past the 120 steps of the
    // respawn time.
    Frames(60);
    EXPECT_TRUE(c->IsAlive());
    EXPECT_EQ(c->currentHP(), 100);
    EXPECT_TRUE(c->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(c->transform()->localScale(), c->initScale());
    EXPECT_EQ(c->transform()->position(), Vector3(3, 0, 5));
}

TEST_F(CrystalTest, ABrokenCrystalWithRespawnTimeZeroGrowsBackInTheNextFrame) {
    // Zero counts as an override; only a negative value falls back to the kind's 2 s.
    CollectableController* c = Grow(0.0f);
    // Damage equal to the hit points left is enough to break it.
    EXPECT_FALSE(c->DoDamage(100));
    Frames(1);
    EXPECT_TRUE(c->IsAlive());
}

// Left damaged, it heals whole 15 s after the last strike; a second strike re-arms the 15 s.
TEST_F(CrystalTest, ADamagedCrystalHealsFifteenSecondsAfterTheLastStrike) {
    CollectableController* c = Grow();
    c->DoDamage(30);
    Frames(60 * 10);
    c->DoDamage(30);
    EXPECT_EQ(c->currentHP(), 40);
    Frames(60 * 10);  // 20 s after the first strike, 10 s after the second
    EXPECT_EQ(c->currentHP(), 40);
    // 905 steps since the second strike; the five beyond 15 s keep the check off the exact frame
    // on which the heal falls due.
    Frames(60 * 5 + 5);
    EXPECT_EQ(c->currentHP(), 100);
    EXPECT_EQ(c->transform()->localScale(), c->initScale());
}

TEST_F(CrystalTest, ItsHealthBarShowsFromTheFirstStrikeHidesAfterTheBreakAndStartsFullWhenGrownBack) {
    WorldFxDef fx;
    fx.healthBarPool = 2;
    HealthBarPool* pool = WorldFxBuilder::BuildHealthBars(fx, std::make_shared<const LayoutFile>(LayoutReader::Read("healthbar", LayoutStyles::Load())));
    CollectableController* c = Grow();
    ASSERT_NE(c, nullptr);
    HealthBarController* bar = c->GetComponent<HealthBarController>();
    ASSERT_NE(bar, nullptr) << "every crystal carries one";
    EXPECT_FALSE(bar->isShown()) << "a whole crystal shows no bar";

    ASSERT_TRUE(c->DoDamage(25));
    ASSERT_TRUE(bar->isShown());
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 0.75f);
    // Sections count from 0 and the label from 1, so section 2 reads as level 3.
    EXPECT_EQ(bar->levelTMP->text(), "Level 3") << "section 2";
    ASSERT_TRUE(c->DoDamage(25));
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 0.5f);
    // The second strike goes on with the bar already lent and takes no other from the pool.
    EXPECT_EQ(pool->lentCount(), 1);

    EXPECT_FALSE(c->DoDamage(80));
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 0.0f);
    // 31 steps are just over the half second (30 steps) for which the empty bar stays up.
    Frames(31);
    EXPECT_FALSE(bar->isShown()) << "hidden half a second after the break";
    EXPECT_EQ(pool->lentCount(), 0);

    Frames(100);  // grown back after 2 s
    ASSERT_TRUE(c->IsAlive());
    EXPECT_FALSE(bar->isShown());
    ASSERT_TRUE(c->DoDamage(10));
    ASSERT_TRUE(bar->isShown());
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 0.9f) << "a fresh bar for the grown-back crystal";

    // Healed while its bar shows (15 s after the last strike): the next strike starts a full bar.
    Frames(15 * 60 + 5);
    EXPECT_EQ(c->currentHP(), 100);
    EXPECT_FALSE(bar->isShown());
    // bars() holds the pool's bars whether lent or not, so a size still at the 2 of healthBarPool
    // shows that they were reused.
    EXPECT_EQ(pool->bars().size(), 2u) << "no bar made for any strike";
}

TEST_F(CrystalTest, ContentIsCheckedWithEveryProblemNamed) {
    ContentProblems problems;
    ContentFile file = ContentFile::Parse("crystals", R"({
        "kinds": [ {"type": "BlueCrystal", "baseHP": 0, "shape": "donut"}, {"type": "BlueCrystal"} ],
        "sections": [ {"type": "NeonCrystal", "spawnPoints": [[1, 2], [3]]} ]
    })", problems);
    const CrystalsDef def = CrystalContent::Read(file.root());
    // The second BlueCrystal is dropped as a duplicate, while the first stays and takes defaults
    // for its bad values: 100 hit points and the "spire" shape.
    EXPECT_EQ(def.kinds.size(), 1u);
    EXPECT_EQ(def.kinds[0].baseHP, 100);
    EXPECT_EQ(def.kinds[0].shape, "spire");
    ASSERT_EQ(def.sections.size(), 1u);
    // Only the point [3] is left out; the section keeps [1, 2] in spite of its unknown type.
    EXPECT_EQ(def.sections[0].spawnPoints.size(), 1u);
    std::string all;
    for (const std::string& line : problems.lines()) all += line + "\n";
    // The "json: " in front ties each path to the start of the key path, right after the file
    // name, so a match deeper in another path doesn't count.
    for (const char* path : {"json: kinds[0].baseHP:", "json: kinds[0].shape:", "json: kinds[1].type:",
                             "json: sections[0].type:", "json: sections[0].spawnPoints[1]:"})
        EXPECT_NE(all.find(path), std::string::npos) << path << "\n" << all;

    // The shipped file: every kind defined, 8 to 14 points per section, hit points growing.
    ContentProblems shippedProblems;
    ContentFile shipped = ContentFile::Load(SHARDPAWS_CONTENT_DIR, "crystals", shippedProblems);
    const CrystalsDef ship = CrystalContent::Read(shipped.root());
    // Has to come before the problem list is checked, so that a misspelt key in the shipped file
    // fails the test too.
    shipped.ReportUnknownKeys();
    EXPECT_TRUE(shippedProblems.empty()) << (shippedProblems.empty() ? "" : shippedProblems.lines()[0]);
    EXPECT_EQ(ship.kinds.size(), 4u);
    int previousHP = 0;
    for (const CrystalSectionDef& s : ship.sections) {
        EXPECT_GE(s.spawnPoints.size(), 8u);
        EXPECT_LE(s.spawnPoints.size(), 14u);
        // Strictly above the section before, starting from 0, so equal hit points or a section
        // with none fail.
        EXPECT_GT(s.baseHP, previousHP);
        previousHP = s.baseHP;
    }
    // Every section's crystals look their own: no two share both shape and colour.
    for (size_t i = 0; i < ship.sections.size(); ++i)
        for (size_t j = i + 1; j < ship.sections.size(); ++j)
            EXPECT_FALSE(ship.sections[i].look.shape == ship.sections[j].look.shape &&
                         ship.sections[i].look.colour == ship.sections[j].look.colour)
                << "sections " << i << " and " << j << " grow look-alike crystals";
}

// A section's "look" is set over its kind's: what it names changes, the rest (and the kind's hit
// points) stays; a bad key in it is reported with its path.
TEST_F(CrystalTest, ASectionLookSitsOverItsKindsLook) {
    ContentProblems problems;
    ContentFile file = ContentFile::Parse("crystals", R"({
        "kinds": [ {"type": "GoldCrystal", "shape": "cluster", "radius": 0.5, "colour": "#ffc93a"} ],
        "sections": [ {"type": "GoldCrystal", "spawnPoints": [[1, 2]]},
                      {"type": "GoldCrystal", "look": {"shape": "fan", "colour": "#ff0000", "facets": 99}, "spawnPoints": [[1, 2]]} ]
    })", problems);
    const CrystalsDef def = CrystalContent::Read(file.root());
    ASSERT_EQ(def.sections.size(), 2u);
    // A section without a look of its own still carries a complete one, copied from its kind, so
    // readers of look need not go back to the kind.
    EXPECT_FALSE(def.sections[0].ownLook);
    EXPECT_EQ(def.sections[0].look.shape, "cluster");
    const CrystalKindDef& look = def.sections[1].look;
    EXPECT_TRUE(def.sections[1].ownLook);
    EXPECT_EQ(look.shape, "fan");
    EXPECT_EQ(look.colour, Color::Hex(0xff0000));
    EXPECT_FLOAT_EQ(look.radius, 0.5f);
    // 99 is refused, and since the kind names no facets either, the default of 6 stands.
    EXPECT_EQ(look.facets, 6);
    // Just one problem: the bad facets spoil neither the shape nor the colour set beside them.
    ASSERT_EQ(problems.lines().size(), 1u);
    EXPECT_NE(problems.lines()[0].find("sections[1].look.facets"), std::string::npos) << problems.lines()[0];
}

TEST_F(CrystalTest, TheSpawnerScattersScaledCopiesInItsBox) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    engine::LogCapture log;
    // Without a prefab the call warns and spawns nothing; the exact count of 20 further down would
    // show any child left by it.
    spawner->SpawnTarget();
    EXPECT_TRUE(log.Contains("Target Prefab is not assigned.", engine::LogLevel::Warning));

    engine::Prefab rock;
    rock.name = "Rock";
    rock.build = [](GameObject&) {};
    spawner->targetPrefab = std::make_shared<const engine::Prefab>(rock);
    spawner->spawnAreaCenter = {10, 0, 10};
    spawner->spawnAreaSize = {4, 0, 2};
    spawner->spawnAmount = 20;
    spawner->SpawnTarget();
    ASSERT_EQ(spawner->transform()->childCount(), 20);
    for (engine::Transform* t : spawner->transform()->children()) {
        EXPECT_EQ(t->gameObject()->name(), "Rock");
        const Vector3 p = t->position();
        // spawnAreaSize is the full extent, so copies lie within half of it on either side of the
        // centre: x from 8 to 12, z from 9 to 11.
        EXPECT_LE(std::abs(p.x - 10), 2.0f);
        EXPECT_LE(std::abs(p.z - 10), 1.0f);
        EXPECT_GE(t->localScale().x, 0.8f);
        EXPECT_LE(t->localScale().x, 1.2f);
    }
}

}  // namespace
