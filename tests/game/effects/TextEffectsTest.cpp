// Floating texts (rise and fade, fly and shrink, when they play) and the typewriter (timing,
// replacement, a label that goes away).
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/effects/EffectsTestSupport.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class FloatingTextTest : public game::testing::EffectsTest {
protected:
    // Built the way the pool builds a copy: filled while off, woken once, switched off.
    AnimatedTextEffectController* MakeText(float animSpeed, Vector3 at = {}, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Text", parent);
        go->SetActive(false);
        go->transform()->setPosition(at);
        label = go->AddComponent<engine::ui::WorldText>();
        label->setColor(engine::Color(1.0f, 0.8f, 0.2f, 0.6f));
        auto* c = go->AddComponent<AnimatedTextEffectController>();
        c->animSpeed = animSpeed;
        go->SetActive(true);
        go->SetActive(false);
        return c;
    }
    // Plays it as the pool does: on, then the text.
    void Play(AnimatedTextEffectController* c, engine::Transform* target = nullptr) {
        c->gameObject()->SetActive(true);
        c->InitText("+5", target);
    }
    engine::ui::WorldText* label = nullptr;
};

TEST_F(FloatingTextTest, RisesFifteenUnitsAndFadesInOneSecondAtSpeedOne) {
    Frames(1);  // a frame of 1/60 s before, as in play
    AnimatedTextEffectController* c = MakeText(1.0f, {2, 1, 0});
    Play(c);
    EXPECT_EQ(label->text(), "+5");
    Frames(29);  // t = 0.5: k = 0.25
    engine::Transform* tr = c->transform();
    EXPECT_NEAR(label->alpha(), 0.75f, 0.02f);
    EXPECT_NEAR(tr->localScale().x, 0.75f, 0.02f);
    EXPECT_NEAR(tr->position().y, 1.0f + 7.5f, 0.3f);
    EXPECT_NEAR(tr->position().x, 2.0f, 1e-4);
    EXPECT_NEAR(label->color().r, 1.0f, 1e-4);  // only the alpha changes
    Frames(28);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    Frames(4);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_NEAR(tr->position().y, 16.0f, 1e-3);
    // Put back for the next use: alpha 1, full size.
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    EXPECT_EQ(tr->localScale(), Vector3::one());
    EXPECT_FALSE(c->playOnActivation());
}

TEST_F(FloatingTextTest, SpeedTwoFinishesInHalfASecond) {
    Frames(1);
    AnimatedTextEffectController* c = MakeText(2.0f);
    Play(c);
    Frames(26);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    Frames(5);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(FloatingTextTest, FliesToAStillTargetShrinkingOnlyNearItAndStopsWithinAThirdOfAUnit) {
    Frames(1);
    GameObject* target = GameObject::Create("Anchor");
    target->transform()->setPosition({10, 0, 0});
    AnimatedTextEffectController* c = MakeText(1.0f);
    Play(c, target->transform());
    engine::Transform* tr = c->transform();
    int frames = 0, shrinkStart = -1;
    float shrinkDistance = 0;
    while (c->gameObject()->activeSelf() && frames < 1200) {
        const float distance = Vector3::Distance(tr->position(), target->transform()->position());
        Frames(1);
        ++frames;
        if (shrinkStart < 0 && tr->localScale().x < 1.0f && c->gameObject()->activeSelf()) {
            shrinkStart = frames;
            shrinkDistance = distance;
        }
        if (c->gameObject()->activeSelf()) {
            EXPECT_FLOAT_EQ(label->alpha(), 0.6f) << "the colour is left alone while flying";
        } else {
            EXPECT_LE(Vector3::Distance(tr->position(), target->transform()->position()), 0.33f);
        }
    }
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_NEAR(frames / 60.0f, 9.7f, 0.1f);  // 10 units at 1 unit/s, ending ~0.32 short
    EXPECT_LE(shrinkDistance, 1.75f);
    EXPECT_GE(shrinkDistance, 1.70f);
    EXPECT_EQ(tr->localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
}

TEST_F(FloatingTextTest, PlaysOnlyWhenSwitchedOnAndNeverOnTheCopysFirstWaking) {
    AnimatedTextEffectController* c = MakeText(1.0f);
    EXPECT_FALSE(c->isAnimating());
    c->InitText("later");
    EXPECT_TRUE(c->playOnActivation());
    EXPECT_FALSE(c->isAnimating());
    Frames(10);
    EXPECT_FALSE(c->isAnimating());
    c->gameObject()->SetActive(true);
    EXPECT_TRUE(c->isAnimating());
    EXPECT_EQ(label->text(), "later");

    // autoActivate replays on every switching-on, except the copy's making.
    GameObject* go = GameObject::Create("Auto");
    go->SetActive(false);
    go->AddComponent<engine::ui::WorldText>();
    auto* a = go->AddComponent<AnimatedTextEffectController>();
    a->autoActivate = true;
    go->SetActive(true);
    EXPECT_FALSE(a->isAnimating());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(a->isAnimating());
}

TEST_F(FloatingTextTest, SwitchedOffMidwayItStopsWhereItIs) {
    Frames(1);
    GameObject* rig = GameObject::Create("Rig");
    AnimatedTextEffectController* c = MakeText(1.0f, {}, rig->transform());
    Play(c);
    Frames(29);
    rig->SetActive(false);
    Frames(30);
    EXPECT_FALSE(c->isAnimating());
    EXPECT_NEAR(label->alpha(), 0.75f, 0.02f);
    EXPECT_NEAR(c->transform()->localScale().x, 0.75f, 0.02f);
}

TEST_F(FloatingTextTest, WithoutALabelOnlyItsOwnObjectGoesOff) {
    GameObject* holder = GameObject::Create("Pool");
    GameObject* go = GameObject::Create("NoLabel", holder->transform());
    go->SetActive(false);
    auto* c = go->AddComponent<AnimatedTextEffectController>();
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
    c->InitText("x");
    EXPECT_FALSE(c->isAnimating());
}

class TypewriterTest : public game::testing::EffectsTest {
protected:
    engine::ui::Text* MakeLabel() {
        GameObject* go = GameObject::Create("Label");
        return go->AddComponent<engine::ui::Text>();
    }
};

TEST_F(TypewriterTest, FiveCharactersAtTheDefaultDelayTypeOverHalfASecond) {
    engine::ui::Text* label = MakeLabel();
    TextWritingEffect* writer = TextWritingEffect::instance();
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(TextWritingEffect::persistOnSceneLoad);
    writer->WriteText(label, "Hello", -1.0f);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->maxVisibleCharacters(), 1);
    std::vector<int> shown;
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        shown.push_back(label->maxVisibleCharacters());
    }
    // A character every 0.1 s (6 frames); fully shown from 0.4 s, the routine ends at 0.5 s.
    EXPECT_EQ(shown[4], 1);
    EXPECT_EQ(shown[6], 2);
    EXPECT_EQ(shown[18], 4);
    EXPECT_EQ(shown[24], 5);
    EXPECT_EQ(shown[27], 5);
    EXPECT_EQ(shown[31], -1);
    EXPECT_FALSE(writer->isWriting());
}

TEST_F(TypewriterTest, ASecondWriteStopsTheFirstAtOnce) {
    engine::ui::Text* first = MakeLabel();
    engine::ui::Text* second = MakeLabel();
    TextWritingEffect* writer = TextWritingEffect::instance();
    writer->WriteText(first, "abcdef", 0.1f);
    Frames(7);
    EXPECT_EQ(first->maxVisibleCharacters(), 2);
    writer->WriteText(second, "xyz", 0.1f);
    Frames(60);
    EXPECT_EQ(first->maxVisibleCharacters(), 2);  // keeps what it showed
    EXPECT_EQ(second->maxVisibleCharacters(), -1);
}

TEST_F(TypewriterTest, ShortDelaysTypeOneCharacterAFrameAndTagsAreNotCharacters) {
    engine::ui::Text* label = MakeLabel();
    TextWritingEffect::instance()->WriteText(label, "<b>ab</b>c<sprite=0>", 0.005f);
    EXPECT_EQ(label->characterCount(), 4);
    Frames(1);
    EXPECT_EQ(label->maxVisibleCharacters(), 2);
    Frames(2);
    EXPECT_EQ(label->maxVisibleCharacters(), 4);
}

TEST_F(TypewriterTest, StopsQuietlyWhenTheLabelIsDestroyed) {
    engine::ui::Text* label = MakeLabel();
    TextWritingEffect* writer = TextWritingEffect::instance();
    writer->WriteText(label, "abcdef", 0.1f);
    engine::Object::Destroy(label->gameObject());
    engine::LogCapture log;
    Frames(20);
    EXPECT_FALSE(writer->isWriting());
    EXPECT_TRUE(log.entries().empty());
    writer->WriteText(nullptr, "abc");
    EXPECT_FALSE(writer->isWriting());
}

}  // namespace
