// The money counter: it rolls up to each gain and pops, shows a spend at once, and always settles
// on the exact text of the balance.
#include "engine/platform/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MoneyCounterRoll.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;

namespace {

class MoneyCounterRollTest : public game::testing::ProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::Culture::SetCurrent(engine::Culture::FromLocaleName("en_US"));
    }
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        MoneyManager::ResetSingletonForTests();
    }
    void Start(float balance) {
        DataManager* d = StartProgress();
        d->setCurrentMoney(balance);
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas("Interface");
        pill = engine::ui::CreateUIObject("MoneyPill", canvas->transform());
        label = engine::ui::CreateUIObject("MoneyLabel", pill->transform())->AddComponent<engine::ui::Text>();
        money = engine::GameObject::Create("Money")->AddComponent<MoneyManager>();
        money->setMoneyLabel(label);
        roll = label->gameObject()->AddComponent<MoneyCounterRoll>();
        roll->Bind(pill->transform(), money);
        Step();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    static int RollFrames() { return static_cast<int>(MoneyCounterRoll::kRollTime * 60.0f) + 2; }
    float Scale() const { return pill->transform()->localScale().x; }

    engine::GameObject* pill = nullptr;
    engine::ui::Text* label = nullptr;
    MoneyManager* money = nullptr;
    MoneyCounterRoll* roll = nullptr;
};

}  // namespace

TEST_F(MoneyCounterRollTest, GainRollsUpPopsAndSettlesOnTheExactText) {
    Start(100);
    EXPECT_EQ(label->text(), "100");
    money->AddMoney(900);
    EXPECT_EQ(money->moneyLabel(), "1.0k");  // the exact text at once, for everyone who reads it
    Step();
    EXPECT_TRUE(roll->isRolling());
    EXPECT_NE(label->text(), "1.0k");
    float last = 100.0f, largestScale = 1.0f;
    for (int i = 0; i < RollFrames(); ++i) {
        EXPECT_GE(roll->shownValue(), last);   // only ever up
        EXPECT_LE(roll->shownValue(), 1000.0f);  // never past the balance
        last = roll->shownValue();
        largestScale = std::max(largestScale, Scale());
        Step();
    }
    EXPECT_FALSE(roll->isRolling());
    EXPECT_EQ(label->text(), "1.0k");
    EXPECT_EQ(roll->shownValue(), 1000.0f);
    EXPECT_GT(largestScale, 1.05f);
    EXPECT_EQ(Scale(), 1.0f);  // the pop ends at exactly full size
}

TEST_F(MoneyCounterRollTest, SpendShowsAtOnceAndGainsInARowEndOnTheLast) {
    Start(5000);
    money->AddMoney(-4000);
    Step();
    EXPECT_FALSE(roll->isRolling());
    EXPECT_EQ(label->text(), "1.0k");
    // A stream of gains (strikes every few frames) keeps rolling on and ends on the last balance.
    for (int i = 0; i < 20; ++i) {
        money->AddMoney(37);
        Steps(3);
        EXPECT_LE(roll->shownValue(), money->currentMoney());
    }
    // A spend in the middle of a roll stops it on the new balance.
    money->AddMoney(500);
    Steps(2);
    money->AddMoney(-100);
    Step();
    EXPECT_FALSE(roll->isRolling());
    EXPECT_EQ(label->text(), money->moneyLabel());
    money->AddMoney(1);
    Steps(RollFrames() + 20);
    EXPECT_EQ(label->text(), money->moneyLabel());
    EXPECT_EQ(label->text(), "2.1k");
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(MoneyCounterRollTest, HiddenMidRollComesBackSettled) {
    Start(0);
    money->AddMoney(250);
    Steps(3);
    ASSERT_TRUE(roll->isRolling());
    pill->SetActive(false);
    EXPECT_EQ(label->text(), "250");
    EXPECT_EQ(Scale(), 1.0f);
    pill->SetActive(true);
    Step();
    EXPECT_FALSE(roll->isRolling());
    EXPECT_EQ(label->text(), "250");
}
