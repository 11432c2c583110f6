// The health bar: its value and gradient colour, the emptied bar that hides half a second later, a
// bar shown again, and the pool that lends the world's bars and pins them over their objects.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"
#include "engine/ui/WorldText.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentProblems.h"
#include "game/effects/HealthBarController.h"
#include "game/effects/HealthBarPool.h"
#include "game/effects/WorldFxBuilder.h"
#include "tests/game/core/CoreTestSupport.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The hand-wired bar uses these as its gradient keys at 0, 0.5 and 1, so the colour at any fill
// can be worked out by linear blending.
const Color kRed{1, 0, 0, 1}, kYellow{1, 1, 0, 1}, kGreen{0, 1, 0, 1};

// Tests the controller in two set-ups. WiredBar gives it a slider, fill and label directly, while
// the pool tests leave those empty so that InitHealthBar has to borrow a bar. Time passes only
// through Frames, which drives both the delayed hide and the placing of the bars on screen.
class HealthBarTest : public testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        HealthBarPool::ResetSingletonForTests();
        engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    }
    void TearDown() override {
        // The projector is set through a static call and would otherwise stay in place for the
        // tests that follow.
        engine::ui::WorldText::SetProjector(nullptr);
        WorldTest::TearDown();
        HealthBarPool::ResetSingletonForTests();
    }

    // A bar wired by hand, as a scene would: a slider with a fill and a level label.
    HealthBarController* WiredBar() {
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
        GameObject* sliderObj = engine::ui::CreateUIObject("Bar", canvas->transform());
        auto* slider = sliderObj->AddComponent<engine::ui::Slider>();
        GameObject* fillObj = engine::ui::CreateUIObject("Fill", sliderObj->transform());
        auto* fill = fillObj->AddComponent<engine::ui::Image>();
        slider->setFillRect(engine::ui::RectOf(fillObj));
        auto* label = engine::ui::CreateUIObject("Level", sliderObj->transform())->AddComponent<engine::ui::Text>();
        // Starts switched off, so isShown() is false until InitHealthBar turns the slider on.
        sliderObj->SetActive(false);

        // The controller sits on an object of its own outside the canvas, so switching the slider
        // off does not switch the controller off with it.
        auto* bar = GameObject::Create("Crystal")->AddComponent<HealthBarController>();
        bar->healthBar = slider;
        bar->healthBarImg = fill;
        bar->levelTMP = label;
        bar->healthBarColorGradient.keys = {{0.0f, kRed}, {0.5f, kYellow}, {1.0f, kGreen}};
        return bar;
    }
    // Compares red, green and blue only; alpha is left out.
    static void ExpectColour(Color a, Color b, const char* what) {
        EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
        EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
        EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
    }
};

TEST_F(HealthBarTest, HalfHealthShowsHalfTheBarInTheGradientsMiddleColour) {
    HealthBarController* bar = WiredBar();
    EXPECT_FALSE(bar->isShown());
    // Without a maximum there is nothing to divide by, so an update before InitHealthBar must
    // neither show the bar nor change it.
    bar->UpdateHealthUI(50.0f);  // not initialised: ignored
    EXPECT_FALSE(bar->isShown());

    bar->InitHealthBar(200.0f, 3);
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(bar->levelTMP->text(), "Level 3");
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 1.0f);
    ExpectColour(bar->healthBarImg->color(), kGreen, "full");

    struct Case {
        float health, value;
        Color colour;
    };
    // With a maximum of 200, health 100 gives 0.5, which is exactly the yellow key. Health 150
    // gives 0.75, halfway between yellow and green, so red is 0.5. Health 400 would give 2 and is
    // clamped to 1.
    for (const Case& c : {Case{100.0f, 0.5f, kYellow}, Case{150.0f, 0.75f, Color{0.5f, 1, 0, 1}}, Case{400.0f, 1.0f, kGreen}}) {
        bar->UpdateHealthUI(c.health);
        EXPECT_FLOAT_EQ(bar->healthBar->value(), c.value) << c.health;
        ExpectColour(bar->healthBarImg->color(), c.colour, "gradient");
    }
}

TEST_F(HealthBarTest, AnEmptiedBarIgnoresUpdatesAndHidesHalfASecondLater) {
    HealthBarController* bar = WiredBar();
    bar->InitHealthBar(100.0f, 1);
    // 1 of 100 fills the bar to 0.01, which already counts as empty, so the limit lies above zero.
    // The value is still written before the bar stops taking updates.
    bar->UpdateHealthUI(1.0f);  // 0.01: emptied
    EXPECT_FALSE(bar->isHealthBarActive());
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 0.01f);
    bar->UpdateHealthUI(80.0f);
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 0.01f) << "updates are ignored while the hide is pending";
    Frames(29);  // 0.483 s
    EXPECT_TRUE(bar->isShown());
    // 31 frames in all make about 0.517 s, just past the half second.
    Frames(2);
    EXPECT_FALSE(bar->isShown());
    // The hide also clears the initialised state, so the controller can be set up again with new
    // values.
    EXPECT_FALSE(bar->isInitedValue());
}

TEST_F(HealthBarTest, ABarInitialisedAgainShowsAndItsPendingHideIsCancelled) {
    HealthBarController* bar = WiredBar();
    // Shown again after it was hidden: the slider is switched back on.
    bar->InitHealthBar(100.0f, 1);
    // Called directly, this hides the bar at once, without the half-second delay that follows an
    // emptied bar.
    bar->DeactivateHealthBar();
    EXPECT_FALSE(bar->isShown());
    bar->InitHealthBar(100.0f, 2);
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(bar->levelTMP->text(), "Level 2");

    // Shown again while its hide is pending: the hide no longer comes.
    bar->UpdateHealthUI(0.0f);
    // Ten frames are about 0.17 s, so the hide is still pending when the bar is set up again.
    Frames(10);
    bar->InitHealthBar(300.0f, 2);
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 1.0f);
    // A full second runs well past the moment the old hide was due. If it had survived, it would
    // switch off the newly shown bar here.
    Frames(60);
    EXPECT_TRUE(bar->isShown());
    bar->UpdateHealthUI(150.0f);
    EXPECT_FLOAT_EQ(bar->healthBar->value(), 0.5f) << "takes updates again";

    // A second init while active changes nothing.
    bar->InitHealthBar(10.0f, 9);
    EXPECT_EQ(bar->levelTMP->text(), "Level 2");
    EXPECT_FLOAT_EQ(bar->maxHealthValue(), 300.0f);
}

TEST_F(HealthBarTest, ThePoolLendsBarsPinnedOverTheirObjectsAndGrowsWhenAllAreOut) {
    // Screen pixels = world x, z lifted by 100 (in front of the camera for z >= 0).
    engine::ui::WorldText::SetProjector([](Vector3 w, Vector3& s) {
        s = {w.x * 100.0f, w.y * 100.0f, w.z};
        return true;
    });
    WorldFxDef def;
    // Two bars for three crystals, so the third InitHealthBar has to make the pool grow.
    def.healthBarPool = 2;
    def.healthBarHeight = 2.0f;
    def.levelText = "Lv {0}!";
    def.healthBarGradient.keys = {{0.0f, kRed}, {1.0f, kGreen}};
    auto layout = std::make_shared<const LayoutFile>(LayoutReader::Read("healthbar", LayoutStyles::Load()));
    HealthBarPool* pool = WorldFxBuilder::BuildHealthBars(def, layout);
    ASSERT_EQ(pool->bars().size(), 2u);
    Frames(1);

    HealthBarController* users[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* crystal = GameObject::Create("Crystal" + std::to_string(i));
        crystal->transform()->setPosition({2.0f + 3.0f * i, 1.0f, 4.0f});  // far enough apart not to stack
        // No slider, fill or label is set here, which is what makes the controller ask the pool
        // for a bar.
        users[i] = crystal->AddComponent<HealthBarController>();
    }
    users[0]->InitHealthBar(100.0f, 4);
    users[1]->InitHealthBar(100.0f, 5);
    EXPECT_EQ(pool->lentCount(), 2);
    {
        // The inner scope limits the capture to the one call that should report the growth.
        engine::LogCapture log;
        users[2]->InitHealthBar(100.0f, 6);
        EXPECT_TRUE(log.Contains("the pool grows to 3"));
    }
    EXPECT_EQ(pool->bars().size(), 3u);
    for (HealthBarController* u : users) EXPECT_TRUE(u->isShown());
    // The pool's own caption pattern is used, with {0} replaced by the level.
    EXPECT_EQ(users[0]->levelTMP->text(), "Lv 4!");
    // Zero health falls on the gradient's first key, red. It also starts the half-second hide that
    // the later part of this test waits for.
    users[0]->UpdateHealthUI(0.0f);
    ExpectColour(users[0]->healthBarImg->color(), kRed, "the pool's gradient");

    // Pinned over (x, y + 2) of its object, and it never catches a press.
    Frames(1);
    // Bar 1 was lent to the second crystal at x = 5, y = 1. With the bar height of 2 it belongs
    // over (5, 3), which is pixel (500, 300).
    const engine::ui::WorldAnchor* anchor = pool->bars()[1].anchor.get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(anchor->onScreen());
    EXPECT_NEAR(anchor->screenPosition().x, 500.0f, 1e-3f);
    EXPECT_NEAR(anchor->screenPosition().y, 300.0f, 1e-3f);
    const engine::Rect r = engine::ui::RectOf(users[1]->healthBar.get())->screenRect();
    EXPECT_NEAR(r.x + r.width * 0.5f, 500.0f, 1.0f);
    EXPECT_NEAR(r.y + r.height * 0.5f, 300.0f, 1.0f);
    // The point lies in the middle of the bar, and still nothing is hit, so the bar does not take
    // presses meant for what lies behind it.
    EXPECT_EQ(engine::ui::EventSystem::RaycastTopmost({500.0f, 300.0f}), nullptr);

    // Hidden bars go back and are lent again, with no new bar.
    Frames(31);
    EXPECT_FALSE(users[0]->isShown());
    // The controller drops its reference when the bar goes back; otherwise it could go on changing
    // a bar lent to someone else.
    EXPECT_EQ(users[0]->healthBar.get(), nullptr);
    EXPECT_EQ(pool->lentCount(), 2);
    GameObject* late = GameObject::Create("Late");
    // Takes the bar just returned, so the pool stays at three bars and all three are out again.
    late->AddComponent<HealthBarController>()->InitHealthBar(10.0f, 1);
    EXPECT_EQ(pool->bars().size(), 3u);
    EXPECT_EQ(pool->lentCount(), 3);

    // Behind the camera the bar is faded out.
    users[1]->transform()->setPosition({0, 0, -5});
    Frames(1);
    EXPECT_FALSE(anchor->onScreen());
}

// Three neighbouring crystals struck at once: the nearest bar stays over its crystal, the farther
// ones are lifted just clear of the bars in front, so no bar or caption covers another; once the
// crowd thins, a bar drops back over its own crystal.
TEST_F(HealthBarTest, BarsOfNeighbouringCrystalsStackInsteadOfOverlapping) {
    engine::ui::WorldText::SetProjector([](Vector3 w, Vector3& s) {
        s = {w.x * 100.0f, w.y * 100.0f, w.z};
        return true;
    });
    WorldFxDef def;
    def.healthBarPool = 4;
    def.healthBarHeight = 2.0f;
    auto layout = std::make_shared<const LayoutFile>(LayoutReader::Read("healthbar", LayoutStyles::Load()));
    HealthBarPool* pool = WorldFxBuilder::BuildHealthBars(def, layout);
    Frames(1);
    HealthBarController* users[3];
    // Projected with the bar height of 2 the bars would sit at (300, 320), (340, 300) and (380,
    // 310). They are so close that they would cover each other if each stayed over its crystal.
    const Vector3 at[] = {{3.0f, 1.2f, 6.0f}, {3.4f, 1.0f, 4.0f}, {3.8f, 1.1f, 5.0f}};  // the second is nearest
    for (int i = 0; i < 3; ++i) {
        GameObject* crystal = GameObject::Create("Crystal" + std::to_string(i));
        crystal->transform()->setPosition(at[i]);
        users[i] = crystal->AddComponent<HealthBarController>();
        users[i]->InitHealthBar(100.0f, 1);
    }
    Frames(2);
    engine::Rect blocks[3];
    for (int i = 0; i < 3; ++i) {
        const engine::Rect bar = engine::ui::RectOf(users[i]->healthBar.get())->screenRect();
        const engine::Rect caption = users[i]->levelTMP->rectTransform()->screenRect();
        // A block reaches from the bottom of the bar to the top of its caption, so the overlap
        // check covers both. Screen y grows upwards here.
        blocks[i] = {bar.x, bar.y, bar.width, caption.yMax() - bar.y};
    }
    const engine::Rect nearest = engine::ui::RectOf(users[1]->healthBar.get())->screenRect();
    EXPECT_NEAR(nearest.center().x, 340.0f, 1.0f);
    EXPECT_NEAR(nearest.center().y, 300.0f, 1.0f) << "the nearest keeps its place";
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(blocks[i].Overlaps(blocks[j])) << i << " and " << j;
    // The depths are 6, 4 and 5, so the stack runs from the second crystal through the third to
    // the first, bottom to top. The order follows the depth and not the order in which the bars
    // were lent.
    EXPECT_GT(blocks[2].y, blocks[1].y) << "the middle one is lifted over the nearest";
    EXPECT_GT(blocks[0].y, blocks[2].y) << "the farthest over both";
    // Stacking may only move a bar up; its x must still match the crystal.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(blocks[i].center().x, at[i].x * 100.0f, 1.0f) << "still over its crystal";

    // The two bars in front go back at once. The first one then has nothing to clear and returns
    // to (1.2 + 2) * 100 = 320.
    users[1]->DeactivateHealthBar();
    users[2]->DeactivateHealthBar();
    Frames(1);
    EXPECT_NEAR(engine::ui::RectOf(users[0]->healthBar.get())->screenRect().center().y, 320.0f, 1.0f);
    EXPECT_EQ(pool->lentCount(), 1);
}

TEST_F(HealthBarTest, WorldFxContentIsCheckedWithEveryProblemNamed) {
    ContentProblems problems;
    // Mixes usable and unusable entries: a pool of 0, a gradient key earlier than the one before
    // it, a key without a time, a negative speed and an unknown key.
    ContentFile file = ContentFile::Parse("worldfx", R"({
        "healthBars": {"pool": 0, "levelText": "Lv {0}", "gradient": [
            {"time": 0.6, "colour": "#ff0000"}, {"time": 0.2, "colour": "#00ff00"}, {"colour": "#0000ff"}]},
        "eggs": {"spinSpeed": -5, "bobHeight": 0.1},
        "shopEmblems": {"wobble": 1}
    })", problems);
    const WorldFxDef def = WorldFxContent::Read(file.root());
    // Comes after Read, which has asked for the keys it knows by then, so what is left, such as
    // shopEmblems.wobble, can be reported.
    file.ReportUnknownKeys();
    // A pool of 0 is refused and the default of 6 stands in for it.
    EXPECT_EQ(def.healthBarPool, 6);
    EXPECT_EQ(def.levelText, "Lv {0}");
    ASSERT_EQ(def.healthBarGradient.keys.size(), 1u) << "keys out of order or without a time are left out";
    EXPECT_FLOAT_EQ(def.healthBarGradient.keys[0].time, 0.6f);
    // The bad speed ends as 0 while the valid bobHeight beside it is kept, so one wrong value does
    // not spoil its section.
    EXPECT_FLOAT_EQ(def.eggs.spinSpeed, 0.0f);
    EXPECT_FLOAT_EQ(def.eggs.bobHeight, 0.1f);
    // Joined into one text so that each expected path can be searched for without depending on the
    // order of the reports.
    std::string all;
    for (const std::string& line : problems.lines()) all += line + "\n";
    for (const char* path : {"healthBars.pool:", "healthBars.gradient[1].time:", "healthBars.gradient[2]", "eggs.spinSpeed:",
                             "shopEmblems.wobble"})
        EXPECT_NE(all.find(path), std::string::npos) << path << "\n" << all;

    // A second list keeps the deliberate problems above out of the check that the game's own file
    // has none.
    ContentProblems shippedProblems;
    ContentFile shipped = ContentFile::Load(SHARDPAWS_CONTENT_DIR, "worldfx", shippedProblems);
    const WorldFxDef ship = WorldFxContent::Read(shipped.root());
    shipped.ReportUnknownKeys();
    EXPECT_TRUE(shippedProblems.empty()) << (shippedProblems.empty() ? "" : shippedProblems.lines()[0]);
    EXPECT_EQ(ship.healthBarGradient.keys.size(), 3u);
}

}  // namespace
}  // namespace game
