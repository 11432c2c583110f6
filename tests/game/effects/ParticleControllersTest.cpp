// The particle controllers: coin texts (at once, or where coins land), glow and smoke levels, the
// sweat drip, and the camera shake effect.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/effects/CameraShakeFXController.h"
#include "tests/game/effects/EffectsTestSupport.h"
#include "game/effects/FXCoinController.h"
#include "game/effects/FXNearInteractableController.h"
#include "game/effects/FXSmokeController.h"
#include "game/effects/SweatDripController.h"

using namespace game;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Builds small particle objects, drives their controllers and reads the result back from the
// engine's components. The coin and camera tests share this fixture: they turn effect models into
// an EffectsManager with Build, request an effect and look at the pooled copies, stepping frames
// where time has to pass. The glow, smoke and sweat tests need no manager; they make their objects
// by hand and call ResetWorld at both ends, so that nothing passes from one test to the next.
class CoinTextTest : public game::testing::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        anchor = GameObject::Create("CoinAnchor");
        // Far above the bursts at y = 1, so that a text's height tells whether it has flown toward
        // the target.
        anchor->transform()->setPosition({0, 8, 0});
        GameObject* money = GameObject::Create("Money");
        money->AddComponent<MoneyManager>()->setCoinCollectTarget(anchor->transform());
        rig = GameObject::Create("Rig");
        rig->AddComponent<CameraController>();
        // The camera is the rig's first child. The shake test fetches it with GetChild(0), so a
        // child added before it would break that test.
        GameObject::Create("Camera", rig->transform());
    }
    // A coin burst of `burst` coins falling from 1 unit onto the ground at y = 0.
    static EffectModel CoinTemplate(EffectType type, bool collisions, int burst) {
        EffectModel m;
        m.effectType = type;
        // Both values are captured by copy, because the lambda outlives this call and runs when a
        // pool copy is built.
        m.prefab.build = [collisions, burst](GameObject& root) {
            auto* ps = root.AddComponent<ParticleSystem>();
            ps->main.loop = false;
            ps->main.duration = 0.1f;
            ps->main.startSpeed = 0.0f;
            ps->main.startLifetime = 3.0f;
            ps->main.gravityModifier = 1.0f;
            ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
            // With no continuous rate, the single burst at time 0 fixes the number of coins at
            // `burst`.
            ps->emission.rateOverTime = 0.0f;
            ps->emission.bursts.push_back(engine::ParticleSystemBurst(0.0f, static_cast<float>(burst)));
            ps->shape.shapeType = engine::ParticleSystemShapeType::Box;
            // The box has no height, so the coins start level and land at about the same time.
            ps->shape.boxSize = {2, 0, 2};
            ps->collision.enabled = true;
            // A loss of 1 uses up a coin's whole lifetime at its first hit, so it lands once
            // instead of bouncing on for the rest of its 3 seconds.
            ps->collision.lifetimeLoss = 1.0f;
            root.AddComponent<FXCoinController>()->useCollisions = collisions;
        };
        return m;
    }
    // Collects the text copies that are switched on at this moment. The list is a snapshot, so ask
    // again after stepping frames. CoinsEarnedText must be among the models given to Build, since
    // the pool is dereferenced unchecked.
    std::vector<GameObject*> ActiveTexts(EffectsManager* fx) {
        std::vector<GameObject*> out;
        for (const EffectModel& m : *fx->pool(EffectType::CoinsEarnedText))
            if (m.obj && m.obj->activeInHierarchy()) out.push_back(m.obj.get());
        return out;
    }
    GameObject* anchor = nullptr;
    GameObject* rig = nullptr;
};

TEST_F(CoinTextTest, WithCollisionsOneBurstOfTenShowsThreeThirdsWhereCoinsLand) {
    EffectsManager* fx = Build({CoinTemplate(EffectType::HitCoin, true, 10), TextTemplate(EffectType::CoinsEarnedText, 0.01f)});
    auto* coins = Controller<FXCoinController>(fx, EffectType::HitCoin, 0);
    EXPECT_FLOAT_EQ(coins->currentParticleCount(), 3.0f);
    fx->RequestEffect(EffectType::HitCoin, {0, 1, 0}, Vector3{}, nullptr, "", 90.0f);
    // The earnings are split over the 3 counted particles, not over the 10 coins: 90 / 3 = 30.
    EXPECT_EQ(coins->earningsPerParticle(), "+30");
    // One second: long enough to fall 1 unit, yet well short of the coins' 3-second lifetime.
    Frames(60);
    std::vector<GameObject*> texts = ActiveTexts(fx);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(coins->spawnedTextsCount(), 3);
    for (GameObject* t : texts) {
        EXPECT_EQ(t->GetComponent<engine::ui::WorldText>()->text(), "+30");
        EXPECT_EQ(t->transform()->parent(), rig->transform());
        EXPECT_EQ(t->GetComponent<AnimatedTextEffectController>()->targetToMove(), anchor->transform());
        EXPECT_LT(t->transform()->position().y, 0.1f);  // started on the ground where a coin hit
    }
}

TEST_F(CoinTextTest, WithoutCollisionsOneWholeTextFliesFromTheBurstAndABurstWithoutEarningsShowsNone) {
    EffectsManager* fx = Build({CoinTemplate(EffectType::Coin, false, 10), CoinTemplate(EffectType::HitCoin, true, 10),
                                TextTemplate(EffectType::CoinsEarnedText, 0.01f)});
    fx->RequestEffect(EffectType::Coin, {3, 1, 0}, Vector3{}, nullptr, "", 1500.0f);
    // Read without stepping a frame, so the text has to appear within the request itself.
    std::vector<GameObject*> texts = ActiveTexts(fx);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetComponent<engine::ui::WorldText>()->text(), "+1.5k");
    EXPECT_EQ(texts[0]->transform()->parent(), rig->transform());
    // The anchor is at x = 0, so an x near 3 shows that the text starts at the burst and not at
    // its target.
    EXPECT_NEAR(texts[0]->transform()->position().x, 3.0f, 1e-3);
    EXPECT_EQ(texts[0]->GetComponent<AnimatedTextEffectController>()->targetToMove(), anchor->transform());
    Frames(60);
    EXPECT_EQ(ActiveTexts(fx).size(), 1u);  // no texts from collisions

    // Without this the text of the first half would still be counted below.
    texts[0]->SetActive(false);
    // This template does use collisions and its coins do land; the negative earnings alone must
    // keep the texts away.
    fx->RequestEffect(EffectType::HitCoin, {0, 1, 0}, Vector3{}, nullptr, "", -1.0f);
    Frames(60);
    EXPECT_TRUE(ActiveTexts(fx).empty());
}

TEST(NearInteractableTest, LevelIsClampedAndDrivesRateAndSize) {
    engine::FrameLoop::ResetWorld();
    GameObject* go = GameObject::Create("Glow");
    // Off while it is filled, so that the controller wakes with its limits already set; the start
    // size checked after waking comes from maxFXScale.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    auto* glow = go->AddComponent<FXNearInteractableController>();
    glow->minRateOverTime = 4;
    glow->maxRateOverTime = 20;
    glow->minFXScale = 0.5f;
    glow->maxFXScale = 1.5f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(ps->main.startSize.constant(), 1.5f);  // created at full size
    struct Case { float level, rate, size; };
    // The level is clamped to 0..1 and then blended between the limits. For 0.5 the rate is 4 +
    // 0.5 * 16 = 12 and the size 0.5 + 0.5 * 1 = 1; -0.5 acts as 0 and 7 acts as 1.
    for (Case c : {Case{-0.5f, 4, 0.5f}, Case{0, 4, 0.5f}, Case{0.5f, 12, 1.0f}, Case{1, 20, 1.5f}, Case{7, 20, 1.5f}}) {
        glow->UpdateFXRate(c.level);
        EXPECT_FLOAT_EQ(ps->emission.rateOverTime.constant(), c.rate) << c.level;
        EXPECT_FLOAT_EQ(ps->main.startSize.constant(), c.size) << c.level;
        EXPECT_FLOAT_EQ(glow->emissionCurve().constant(), c.rate);
    }
    engine::FrameLoop::ResetWorld();
}

TEST(SmokeTest, InverseLevelScalesEachBaseRateAndSwitchingOnRestoresThem) {
    engine::FrameLoop::ResetWorld();
    GameObject* go = GameObject::Create("Smoke");
    go->SetActive(false);
    go->AddComponent<ParticleSystem>()->emission.rateOverTime = 8.0f;
    auto* child = GameObject::Create("Puffs", go->transform())->AddComponent<ParticleSystem>();
    child->emission.rateOverTime = 20.0f;
    auto* smoke = go->AddComponent<FXSmokeController>();
    go->SetActive(true);
    // Both the root's own system and the child's are recorded, each with its own base rate.
    ASSERT_EQ(smoke->baseEmissions().size(), 2u);
    auto* root = go->GetComponent<ParticleSystem>();
    // With true the level is inverted: 1 - 0.25 = 0.75, giving 8 * 0.75 = 6 and 20 * 0.75 = 15.
    smoke->UpdateFX(0.25f, true);
    EXPECT_FLOAT_EQ(root->emission.rateOverTime.constant(), 6.0f);
    EXPECT_FLOAT_EQ(child->emission.rateOverTime.constant(), 15.0f);
    // Taken as it is and clamped to 1. The result is 8 because the base rate is scaled, not the 6
    // left by the call before.
    smoke->UpdateFX(2.0f, false);
    EXPECT_FLOAT_EQ(root->emission.rateOverTime.constant(), 8.0f);
    smoke->UpdateFX(-1.0f, false);
    EXPECT_FLOAT_EQ(child->emission.rateOverTime.constant(), 0.0f);
    EXPECT_TRUE(smoke->needsReset());
    // The rates are 0 by now, so the values after this cycle can come only from the recorded
    // bases.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(smoke->needsReset());
    EXPECT_FLOAT_EQ(root->emission.rateOverTime.constant(), 8.0f);
    EXPECT_FLOAT_EQ(child->emission.rateOverTime.constant(), 20.0f);
    engine::FrameLoop::ResetWorld();
}

TEST(SweatDripTest, AmountRunsAgainstTheRateAndNeedsItsSystem) {
    engine::FrameLoop::ResetWorld();
    GameObject* go = GameObject::Create("Drip");
    auto* ps = go->AddComponent<ParticleSystem>();
    // A marker outside the 2..12 range, so that a write made too early would show.
    ps->emission.rateOverTime = 99.0f;
    auto* drip = go->AddComponent<SweatDripController>();
    drip->minEmission = 2;
    drip->maxEmission = 12;
    drip->UpdateDripAmount(0.5f);  // before its first frame it has not taken the system yet
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime.constant(), 99.0f);
    engine::FrameLoop::Step(1.0f / 60);
    // The amount is clamped and runs backwards from the maximum: 0.5 gives 12 - 0.5 * 10 = 7, -3
    // acts as 0 and 4 acts as 1.
    for (auto [amount, rate] : {std::pair{0.0f, 12.0f}, {1.0f, 2.0f}, {0.5f, 7.0f}, {-3.0f, 12.0f}, {4.0f, 2.0f}}) {
        drip->UpdateDripAmount(amount);
        EXPECT_FLOAT_EQ(ps->emission.rateOverTime.constant(), rate) << amount;
    }
    GameObject* bare = GameObject::Create("NoSystem");
    auto* none = bare->AddComponent<SweatDripController>();
    engine::FrameLoop::Step(1.0f / 60);
    none->UpdateDripAmount(0.5f);  // nothing to drive, nothing happens
    EXPECT_EQ(none->mainPS(), nullptr);
    engine::FrameLoop::ResetWorld();
}

TEST_F(CoinTextTest, CameraShakeJittersTheCameraAndPutsItBack) {
    EffectModel m;
    m.effectType = EffectType::CameraShake;
    // 0.3 s is 18 frames, so the 10 measured frames fall inside the shake and the 20 after them
    // run past its end.
    m.prefab.build = [](GameObject& root) { root.AddComponent<CameraShakeFXController>()->duration = 0.3f; };
    EffectsManager* fx = Build({m}, 1);
    engine::Transform* cam = rig->transform()->GetChild(0);
    // A rest position other than zero, so that putting the camera back at the origin would not
    // pass.
    cam->setLocalPosition({0, 2, -5});
    fx->RequestEffect(EffectType::CameraShake, {}, Vector3{});
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Keeps the largest distance, as a single frame's jitter may happen to be close to zero.
        moved = std::max(moved, Vector3::Distance(cam->localPosition(), {0, 2, -5}));
    }
    EXPECT_GT(moved, 0.0f);
    Frames(20);
    EXPECT_FALSE(Copy(fx, EffectType::CameraShake, 0)->activeSelf());
    EXPECT_EQ(cam->localPosition(), Vector3(0, 2, -5));
}

}  // namespace
