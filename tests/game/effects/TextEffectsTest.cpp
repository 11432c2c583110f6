// Floating texts (rise and fade, fly and shrink, when they play) and the typewriter (timing,
// replacement, a label that goes away).
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/game/effects/EffectsTestSupport.h"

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
    label->setText("old words");
    TextWritingEffect* writer = TextWritingEffect::instance();
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(TextWritingEffect::persistOnSceneLoad);
    writer->WriteText(label, "Hello", -1.0f);
    EXPECT_EQ(label->text(), "H");
    std::vector<std::string> shown;
    std::vector<bool> writing;
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        shown.push_back(label->text());
        writing.push_back(writer->isWriting());
    }
    // A character every 0.1 s (6 frames); fully typed from 0.4 s, the routine ends at 0.5 s.
    EXPECT_EQ(shown[4], "H");
    EXPECT_EQ(shown[6], "He");
    EXPECT_EQ(shown[18], "Hell");
    EXPECT_EQ(shown[24], "Hello");
    EXPECT_TRUE(writing[27]);
    EXPECT_EQ(shown[35], "Hello");
    EXPECT_FALSE(writing[31]);
    EXPECT_EQ(label->maxVisibleCharacters(), -1);
}

// An interrupted write must leave nothing on its label that cuts a later text short.
TEST_F(TypewriterTest, ASecondWriteStopsTheFirstAtOnceAndLeavesNoLimitBehind) {
    engine::ui::Text* first = MakeLabel();
    engine::ui::Text* second = MakeLabel();
    TextWritingEffect* writer = TextWritingEffect::instance();
    writer->WriteText(first, "abcdef", 0.1f);
    Frames(7);
    EXPECT_EQ(first->text(), "ab");
    writer->WriteText(second, "xyz", 0.1f);
    Frames(60);
    EXPECT_EQ(first->text(), "ab");  // keeps what it showed
    EXPECT_EQ(second->text(), "xyz");
    first->setText("Hello world");
    EXPECT_EQ(first->maxVisibleCharacters(), -1);
    EXPECT_EQ(first->characterCount(), 11);
    // Interrupted by a write to the same label: the new text types from the start.
    writer->WriteText(first, "abcdef", 0.1f);
    Frames(7);
    writer->WriteText(first, "Hello world", 0.005f);
    Frames(12);
    EXPECT_EQ(first->text(), "Hello world");
    EXPECT_EQ(first->characterCount(), 11);
}

// One step per UTF-16 unit, tags included; an unfinished tag is held back, never shown raw.
TEST_F(TypewriterTest, EveryUnitTakesAStepAndTagsNeverShowHalfTyped) {
    engine::ui::Text* label = MakeLabel();
    const std::string full = "<b>ab</b>c<sprite=0>";
    TextWritingEffect* writer = TextWritingEffect::instance();
    writer->WriteText(label, full, 0.005f);  // shorter than a frame: one unit a frame
    std::vector<std::string> shown{label->text()};
    while (writer->isWriting() && shown.size() < 40) {
        Frames(1);
        shown.push_back(label->text());
    }
    ASSERT_EQ(shown.size(), 21u);  // 20 units, then the routine ends
    const char* expected[] = {"", "", "<b>", "<b>a", "<b>ab", "<b>ab", "<b>ab", "<b>ab", "<b>ab</b>",
                              "<b>ab</b>c"};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(shown[i], expected[i]) << "step " << i + 1;
    for (size_t i = 10; i < 19; ++i) EXPECT_EQ(shown[i], "<b>ab</b>c") << "step " << i + 1;
    EXPECT_EQ(shown[19], full);
    EXPECT_EQ(label->characterCount(), 4);
}

TEST_F(TypewriterTest, TypedPrefixCountsUtf16UnitsAndHoldsBackOnlyRealTags) {
    struct Case { const char* text; int units; bool rich; const char* shown; };
    const Case cases[] = {
        {"ab", 0, true, ""},
        {"ab", 5, true, "ab"},
        {"a\xC3\xA9" "b", 2, true, "a\xC3\xA9"},                  // é is one unit
        {"a\xF0\x9F\x98\x80" "b", 2, true, "a"},                  // half of a surrogate pair: nothing yet
        {"a\xF0\x9F\x98\x80" "b", 3, true, "a\xF0\x9F\x98\x80"},
        {"x\xFF" "y", 2, true, "x\xFF"},                          // a malformed byte is one unit
        {"hi <color=#ff0000>red</color>", 8, true, "hi "},
        {"hi <color=#ff0000>red</color>", 19, true, "hi <color=#ff0000>r"},
        {"hi <color=#ff0000>red</color>", 22, true, "hi <color=#ff0000>red"},
        {"1 < 2 > 0", 3, true, "1 <"},                           // not a tag: shown as typed
        {"<nope>", 2, true, "<n"},
        {"a<b", 2, true, "a<"},                                  // never closed
        {"<b>x", 2, false, "<b"},                                 // plain text label: no tags at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.text).substr(0, TextWritingEffect::TypedPrefix(c.text, c.units, c.rich)), c.shown)
            << c.text << " @" << c.units;
    EXPECT_EQ(TextWritingEffect::Utf16Length("a\xC3\xA9\xF0\x9F\x98\x80\xFF"), 5);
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
