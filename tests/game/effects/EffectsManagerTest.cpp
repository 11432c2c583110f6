// The effect pool: building, taking and growing, placing, the hand-offs of each request form, and
// the content-built templates.
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "game/content/ContentReader.h"
#include "game/effects/EffectsDump.h"
#include "tests/game/effects/EffectsTestSupport.h"
#include "game/effects/EquipedItemFXController.h"
#include "game/effects/FXCoinController.h"
#include "game/effects/GrassCutFXController.h"

using namespace game;
using engine::Color;
using engine::GameObject;
using engine::LogCapture;
using engine::Vector3;

namespace {

// Adds nothing to EffectsTest, which gives each test an empty world and cleared singletons. Tests
// build a pool from templates made in code, or from content, then send requests and inspect the
// copies by type and index. Many use one copy per type, so index 0 is the copy that every request
// must take, provided it was freed first.
class EffectsManagerTest : public game::testing::EffectsTest {};

TEST_F(EffectsManagerTest, CreationMakesSwitchedOffCopiesUnderTheManagerAndFindsTheirControllers) {
    // Build makes three copies per type unless told otherwise, which is where the size of 3 below
    // comes from.
    EffectsManager* fx = Build({PlainTemplate(EffectType::Hit), TextTemplate(EffectType::CoinsEarnedText)});
    EXPECT_EQ(EffectsManager::instance(), fx);
    for (EffectType t : {EffectType::Hit, EffectType::CoinsEarnedText}) {
        // These two must stop the test on failure, since the loop below dereferences the pool.
        ASSERT_NE(fx->pool(t), nullptr);
        ASSERT_EQ(fx->pool(t)->size(), 3u);
        for (const EffectModel& m : *fx->pool(t)) {
            EXPECT_EQ(m.effectType, t);
            ASSERT_TRUE(m.obj);
            EXPECT_FALSE(m.obj->activeSelf());
            EXPECT_EQ(m.obj->transform()->parent(), fx->transform());
        }
    }
    // A type without a template has no pool at all, which callers see as a null pointer and not as
    // an empty list.
    EXPECT_EQ(fx->pool(EffectType::Confetti), nullptr);
    // The particle system is the engine's, not a script: the plain template has no controller.
    EXPECT_FALSE((*fx->pool(EffectType::Hit))[0].effectController);
    auto* text = Controller<AnimatedTextEffectController>(fx, EffectType::CoinsEarnedText, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->firstActivation());  // the making of the copy used up its first switching-on
}

TEST_F(EffectsManagerTest, AFourthBusyRequestGrowsThePoolAndLaterRequestsReuseTheLowestFreeCopy) {
    EffectsManager* fx = Build({PlainTemplate(EffectType::Hit)});
    // The plain template loops and never frees its copy, so the first three requests use up the
    // pool and the fourth must add one. The loop index goes into x, so the position tells which
    // request a copy served.
    for (int i = 0; i < 4; ++i) fx->RequestEffect(EffectType::Hit, {static_cast<float>(i), 0, 0}, Vector3{});
    ASSERT_EQ(fx->pool(EffectType::Hit)->size(), 4u);
    EXPECT_EQ(fx->activeCount(EffectType::Hit), 4);
    GameObject* grown = Copy(fx, EffectType::Hit, 3);
    EXPECT_EQ(grown->transform()->parent(), fx->transform());
    EXPECT_FLOAT_EQ(grown->transform()->position().x, 3.0f);

    // Two copies are freed at once to show the order of choice: the next request takes index 1 and
    // leaves index 3 switched off.
    Copy(fx, EffectType::Hit, 1)->SetActive(false);
    Copy(fx, EffectType::Hit, 3)->SetActive(false);
    fx->RequestEffect(EffectType::Hit, {9, 0, 0}, Vector3{});
    EXPECT_FLOAT_EQ(Copy(fx, EffectType::Hit, 1)->transform()->position().x, 9.0f);
    EXPECT_FALSE(Copy(fx, EffectType::Hit, 3)->activeSelf());
    EXPECT_EQ(fx->pool(EffectType::Hit)->size(), 4u);  // never shrinks, grows only when all are busy
}

TEST_F(EffectsManagerTest, ARequestForATypeWithoutTemplateLeavesTheSceneUnchanged) {
    EffectsManager* fx = Build({PlainTemplate(EffectType::Hit)});
    // The child count would reveal a copy made for an unknown type, since new copies are placed
    // under the manager.
    const size_t before = fx->transform()->children().size();
    LogCapture log;
    // The explicit Vector3 picks the form with a rotation, just as the Color in the next call
    // picks the coloured form. All the request forms have to cope with a type that has no pool.
    fx->RequestEffect(EffectType::Confetti, {}, Vector3{});
    fx->RequestEffect(EffectType::GrassCut, {}, Color::white());
    fx->RequestEffect(EffectType::EquipedItem, {}, {}, 2);
    // 99 lies outside the named values, so the pool lookup has to reject it as quietly as a known
    // type without a template.
    fx->RequestEffect(static_cast<EffectType>(99), {}, Vector3{});
    EXPECT_EQ(fx->transform()->children().size(), before);
    EXPECT_EQ(fx->activeCount(EffectType::Hit), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(EffectsManagerTest, TheGeneralFormPlacesTheCopyAndParentsItForGood) {
    EffectsManager* fx = Build({PlainTemplate(EffectType::Hit)}, 1);
    GameObject* rig = GameObject::Create("Rig");
    // The rig is moved off the origin so that world and local positions differ. The copy must end
    // up at world y = 2 although its parent is at y = 10.
    rig->transform()->setPosition({0, 10, 0});
    fx->RequestEffect(EffectType::Hit, {1, 2, 3}, {0, 90, 0}, rig->transform());
    GameObject* copy = Copy(fx, EffectType::Hit, 0);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform()->parent(), rig->transform());
    const Vector3 p = copy->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    // A turn of 90 degrees about y carries forward (0, 0, 1) to right (1, 0, 0).
    EXPECT_NEAR(Vector3::Distance(copy->transform()->forward(), Vector3::right()), 0.0f, 1e-4);

    // Freed and requested again without a parent: it stays under the rig and moves with it.
    copy->SetActive(false);
    fx->RequestEffect(EffectType::Hit, {5, 0, 0}, Vector3{});
    EXPECT_EQ(copy->transform()->parent(), rig->transform());
    // The copy was placed at world y = 0 while the rig was at 10. Raising the rig by 1 carries the
    // copy to y = 1, which shows it is still a child.
    rig->transform()->setPosition({0, 11, 0});
    EXPECT_NEAR(copy->transform()->position().y, 1.0f, 1e-4);

    // A copy switched off with its parent counts as free, though its own flag is on.
    rig->SetActive(false);
    EXPECT_EQ(fx->activeCount(EffectType::Hit), 0);
}

TEST_F(EffectsManagerTest, ACopyDestroyedWithItsParentIsReplacedByAFreshOne) {
    EffectsManager* fx = Build({PlainTemplate(EffectType::Hit)}, 1);
    GameObject* rig = GameObject::Create("Rig");
    // Parenting the copy to the rig ties its life to the rig's: destroying the rig takes the
    // pooled object with it while the pool still has its entry.
    fx->RequestEffect(EffectType::Hit, {}, {}, rig->transform());
    engine::Object::Destroy(rig);
    // The frame lets the destruction take place before the next request looks at the pool.
    Frames(1);
    LogCapture log;
    fx->RequestEffect(EffectType::Hit, {4, 0, 0}, Vector3{});
    // The dead entry is refilled in place, so the size stays 1 and index 0 holds the new copy. It
    // starts under the manager again, not under the lost parent.
    ASSERT_EQ(fx->pool(EffectType::Hit)->size(), 1u);
    GameObject* fresh = Copy(fx, EffectType::Hit, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->transform()->parent(), fx->transform());
    EXPECT_TRUE(log.Contains("copy was destroyed", engine::LogLevel::Warning));
}

TEST_F(EffectsManagerTest, TextHandOffNeedsATextEffectTypeANonEmptyTextAndATextController) {
    EffectModel labelOnly;  // a label but no controller
    labelOnly.effectType = EffectType::DamageText;
    labelOnly.prefab.build = [](GameObject& root) { root.AddComponent<engine::ui::WorldText>()->setText("old"); };
    // The templates each leave out something different, so every case below fails just one
    // condition for the hand-off. All labels start as "old", and a label still reading "old" means
    // nothing was handed over.
    EffectsManager* fx = Build({TextTemplate(EffectType::CoinsEarnedText), TextTemplate(EffectType::ExperienceEarnedText),
                                labelOnly, PlainTemplate(EffectType::Hit)},
                               1);
    GameObject* target = GameObject::Create("Target");
    // Reads copy 0 each time, which is enough because each type has a single copy here.
    auto label = [&](EffectType t) { return Copy(fx, t, 0)->GetComponent<engine::ui::WorldText>()->text(); };

    // An empty text blocks the whole hand-off: the effect still plays, but the controller receives
    // neither the text nor the target.
    fx->RequestEffect(EffectType::CoinsEarnedText, {}, {}, nullptr, "", -1, target->transform());
    GameObject* copy = Copy(fx, EffectType::CoinsEarnedText, 0);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(label(EffectType::CoinsEarnedText), "old");
    EXPECT_EQ(Controller<AnimatedTextEffectController>(fx, EffectType::CoinsEarnedText, 0)->targetToMove(), nullptr);

    // Freed first so that the next request takes this same copy; otherwise the pool would grow and
    // index 0 would still show the old text.
    copy->SetActive(false);
    fx->RequestEffect(EffectType::CoinsEarnedText, {}, {}, nullptr, "+12", -1, target->transform());
    EXPECT_EQ(label(EffectType::CoinsEarnedText), "+12");
    EXPECT_EQ(Controller<AnimatedTextEffectController>(fx, EffectType::CoinsEarnedText, 0)->targetToMove(),
              target->transform());

    // This copy has the same label and controller as the coins text, so the type alone keeps the
    // text from it.
    fx->RequestEffect(EffectType::ExperienceEarnedText, {}, {}, nullptr, "+5");
    EXPECT_EQ(label(EffectType::ExperienceEarnedText), "old");  // not a text effect type
    // The manager hands the text to the controller and never writes the label itself, so a copy
    // with only a label plays unchanged.
    fx->RequestEffect(EffectType::DamageText, {}, {}, nullptr, "7");
    EXPECT_TRUE(Copy(fx, EffectType::DamageText, 0)->activeSelf());
    EXPECT_EQ(label(EffectType::DamageText), "old");  // no controller to hand it to
}

TEST_F(EffectsManagerTest, CoinHandOffOnlyForAPositiveValueOnACoinType) {
    // Both types get the same coin controller, so a different outcome for them can only come from
    // the effect type.
    auto coinTemplate = [](EffectType t) {
        EffectModel m;
        m.effectType = t;
        m.prefab.build = [](GameObject& root) {
            auto* ps = root.AddComponent<engine::ParticleSystem>();
            ps->emission.bursts.push_back(engine::ParticleSystemBurst(0.0f, 10.0f));
            root.AddComponent<FXCoinController>()->useCollisions = true;
        };
        return m;
    };
    EffectsManager* fx = Build({coinTemplate(EffectType::HitCoin), coinTemplate(EffectType::Hit)}, 1);
    auto earnings = [&](EffectType t) { return Controller<FXCoinController>(fx, t, 0)->earningsPerParticle(); };

    // A value that is not positive means there are no earnings to show. The copy plays and its
    // earnings text stays empty.
    fx->RequestEffect(EffectType::HitCoin, {}, {}, nullptr, "", -1.0f);
    EXPECT_TRUE(Copy(fx, EffectType::HitCoin, 0)->activeSelf());
    EXPECT_EQ(earnings(EffectType::HitCoin), "");
    // Switching it off lets the next request reuse copy 0, the one that earnings reads.
    Copy(fx, EffectType::HitCoin, 0)->SetActive(false);
    fx->RequestEffect(EffectType::HitCoin, {}, {}, nullptr, "", 90.0f);
    EXPECT_EQ(earnings(EffectType::HitCoin), "+30");
    fx->RequestEffect(EffectType::Hit, {}, {}, nullptr, "", 90.0f);
    EXPECT_EQ(earnings(EffectType::Hit), "");  // Hit is not a coin type
}

TEST_F(EffectsManagerTest, EquippedAndColouredFormsTintTheirControllersOnly) {
    // The root and child systems start with different alphas, 0.5 and 0.25, so the checks can tell
    // whether a tint keeps each system's own alpha. The flag is captured by value because the
    // build function is run after this lambda has returned.
    auto tinted = [](EffectType t, bool equipped) {
        EffectModel m;
        m.effectType = t;
        m.prefab.build = [equipped](GameObject& root) {
            if (equipped) root.AddComponent<EquipedItemFXController>();
            else root.AddComponent<GrassCutFXController>();
            root.AddComponent<engine::ParticleSystem>()->main.startColor = Color(0.2f, 0.3f, 0.4f, 0.5f);
            GameObject* child = GameObject::Create("Child", root.transform());
            child->AddComponent<engine::ParticleSystem>()->main.startColor = Color(0.1f, 0.1f, 0.1f, 0.25f);
        };
        return m;
    };
    EffectsManager* fx = Build({tinted(EffectType::EquipedItem, true), tinted(EffectType::GrassCut, false)}, 1);
    GameObject* rig = GameObject::Create("Rig");
    // The equipped form takes a number in fourth place and the parent after it. With 3 both
    // systems turn white, each with the alpha it had before.
    fx->RequestEffect(EffectType::EquipedItem, {1, 0, 0}, {0, 45, 0}, 3, rig->transform());
    GameObject* eq = Copy(fx, EffectType::EquipedItem, 0);
    EXPECT_EQ(eq->transform()->parent(), rig->transform());
    std::vector<engine::ParticleSystem*> systems;
    // The checks below rely on the order of this list: the root's system first, then the child's.
    eq->GetComponentsInChildren(systems, true);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0]->main.startColor.color(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(systems[1]->main.startColor.color(), Color(1, 1, 1, 0.25f));

    GameObject* grass = Copy(fx, EffectType::GrassCut, 0);
    // Turned while the copy is still free, so the check further down can tell that the coloured
    // request left the rotation alone.
    grass->transform()->setRotation(engine::Quaternion::Euler({0, 30, 0}));
    // Only red, green and blue are taken from the request. Had its alpha of 0 been applied, both
    // systems would have become invisible.
    fx->RequestEffect(EffectType::GrassCut, {2, 0, 0}, Color(0, 1, 0, 0));  // alpha 0 is never used
    systems.clear();
    grass->GetComponentsInChildren(systems, true);
    EXPECT_EQ(systems[0]->main.startColor.color(), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(systems[1]->main.startColor.color(), Color(0, 1, 0, 0.25f));
    EXPECT_NEAR(grass->transform()->eulerAngles().y, 30.0f, 1e-3);  // the coloured form sets no rotation
    EXPECT_FLOAT_EQ(grass->transform()->position().x, 2.0f);
}

TEST_F(EffectsManagerTest, ContentBuildsEveryTypeWithoutErrorsAndParticleCopiesHandThemselvesBack) {
    // Capturing starts before the build, since the messages checked below would be logged while
    // the content is read and the managers are made.
    LogCapture log;
    EffectsManager* fx = BuildEffects(nullptr);
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(log.Contains("content/effects.json", engine::LogLevel::Error));
    // The typewriter comes with it, registered without a temporary stand-in.
    auto* writer = engine::SceneManager::FindObjectOfType<TextWritingEffect>();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(TextWritingEffect::instance(), writer);
    EXPECT_FLOAT_EQ(writer->delayBetweenCharacters, 0.1f);
    EXPECT_FALSE(log.Contains("temporary", engine::LogLevel::Warning));
    // Walks the values from 0 up to the count, so a type added to the enum without a template in
    // the content fails here, with its name in the message.
    for (int32_t i = 0; i < kEffectTypeCount; ++i) {
        ASSERT_NE(fx->pool(static_cast<EffectType>(i)), nullptr) << EffectTypeName(static_cast<EffectType>(i));
        EXPECT_EQ(fx->pool(static_cast<EffectType>(i))->size(), 3u);
    }
    // Every request kind the game makes plays and then frees its copy.
    fx->RequestEffect(EffectType::Hit, {0, 1, 0}, Vector3{});
    fx->RequestEffect(EffectType::HitCoin, {0, 1, 0}, {}, nullptr, "", -1.0f);
    fx->RequestEffect(EffectType::CoinsEarnedText, {0, 1, 0}, {}, nullptr, "12");
    fx->RequestEffect(EffectType::CollectableDestroyed, {0, 1, 0}, Vector3{});
    fx->RequestEffect(EffectType::Confetti, {0, 1, 0}, Vector3{});
    nlohmann::json dump;
    DumpEffects(dump);
    EXPECT_EQ(dump["effects"]["active"], 5);
    EXPECT_EQ(dump["effects"]["types"]["Hit"]["active"], 1);
    EXPECT_EQ(dump["effects"]["types"]["Hit"]["pooled"], 3);
    // 240 steps of 1/60 s make 4 seconds. Each effect requested above must end and free its copy
    // within that time.
    Frames(60 * 4);
    DumpEffects(dump);
    EXPECT_EQ(dump["effects"]["active"], 0);
    // Three per type in total means none of the requests made a pool grow.
    EXPECT_EQ(dump["effects"]["pooled"], 3 * kEffectTypeCount);
}

TEST_F(EffectsManagerTest, ContentWithoutTheRequestedTypesStillGivesThemALook) {
    LogCapture log;
    // The content holds nothing but the pool size. The four types checked below get a built-in
    // template, while Confetti is left without a pool.
    EffectsManager* fx = BuildEffects(nullptr, ContentReader("effects", nlohmann::json{{"effectPerType", 2}}));
    for (EffectType t : {EffectType::Hit, EffectType::HitCoin, EffectType::CoinsEarnedText, EffectType::CollectableDestroyed}) {
        ASSERT_NE(fx->pool(t), nullptr);
        EXPECT_EQ(fx->pool(t)->size(), 2u);
    }
    EXPECT_EQ(fx->pool(EffectType::Confetti), nullptr);
    // The fallback does not hide the gap: the missing entry is still logged as an error.
    EXPECT_TRUE(log.Contains("effects.Hit: missing", engine::LogLevel::Error));
    // The built-in text template must carry both a label and a text controller, or the "3" would
    // never reach the label.
    fx->RequestEffect(EffectType::CoinsEarnedText, {}, {}, nullptr, "3");
    EXPECT_EQ(Copy(fx, EffectType::CoinsEarnedText, 0)->GetComponent<engine::ui::WorldText>()->text(), "3");
}

TEST_F(EffectsManagerTest, DumpWithoutManagersReadsNull) {
    nlohmann::json dump;
    DumpEffects(dump);
    EXPECT_TRUE(dump["effects"].is_null());
    EXPECT_TRUE(dump["typewriter"].is_null());
    // Searched for after the dump, so reading the state must not bring a manager into being.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<EffectsManager>(), nullptr);
}

TEST(EffectTypeTest, NamesRoundTripAndKeepTheirValues) {
    // Pins the numbers of a few entries, so inserting or reordering names ahead of them is
    // noticed.
    EXPECT_EQ(static_cast<int>(EffectType::Confetti), 0);
    EXPECT_EQ(static_cast<int>(EffectType::CoinsEarnedText), 8);
    EXPECT_EQ(static_cast<int>(EffectType::CollectableDestroyed), 22);
    for (int32_t i = 0; i < kEffectTypeCount; ++i)
        EXPECT_EQ(EffectTypeFromName(EffectTypeName(static_cast<EffectType>(i))), static_cast<EffectType>(i));
    // 23 is one past CollectableDestroyed and gives an empty name. Looking up a name is
    // case-sensitive, so "hit" finds nothing.
    EXPECT_EQ(EffectTypeName(static_cast<EffectType>(23)), "");
    EXPECT_FALSE(EffectTypeFromName("hit"));
}

}  // namespace
