// MoneyManager: the short money texts, earning and spending through DataManager, and the labels.
#include "engine/platform/Culture.h"
#include "game/progress/MoneyManager.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;

namespace {

// Checks how amounts become short or full texts, then how a running MoneyManager earns, spends and
// keeps its labels in step with DataManager. The format tests call static functions and need no
// world, while the fixture starts DataManager first and MoneyManager after it. The notation is a
// static setting shared by all of them, so whoever changes it has to put it back to short.
std::string Short(float v, const char* locale = "en_US.UTF-8") {
    std::string s;
    MoneyManager::AppendEveryThirdPower(s, v, "N0", engine::Culture::FromLocaleName(locale));
    return s;
}

TEST(MoneyFormatTest, EveryThirdPowerInEnglishUS) {
    struct Row { float target; const char* text; };
    // Thousands get one decimal and larger units two. The unit is chosen with rounding in mind
    // from the thousands up: 999499 is still "999.5k", but 999500 becomes "1.00M" instead of
    // "1000.0k". Below 1000 the whole number is rounded without a unit, so 999.7 reads "1,000".
    // Negative amounts get no unit, and 1e36 and infinity give an empty text.
    const Row rows[] = {
        {0, "0"},           {42.4f, "42"},        {99.6f, "100"},           {999.4f, "999"},
        {999.7f, "1,000"},  {1000, "1.0k"},       {1234, "1.2k"},           {999499, "999.5k"},
        {999500, "1.00M"},  {1500000, "1.50M"},   {123456789.0f, "123.46M"},   {2500000000.0f, "2.50B"},
        {1e35f, "100.00Dc"}, {1e36f, ""},         {std::numeric_limits<float>::infinity(), ""},
        {-5000, "-5,000"},  {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Row& r : rows) EXPECT_EQ(Short(r.target), r.text) << r.target;
    EXPECT_EQ(Short(1234, "de_DE.UTF-8"), "1,2k");
    EXPECT_EQ(Short(999.7f, "de_DE.UTF-8"), "1.000");
}

class MoneyManagerTest : public game::testing::ProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        // The labels are written in the current culture, so it is fixed here to keep the expected
        // separators the same on every machine.
        engine::Culture::SetCurrent(engine::Culture::FromLocaleName("en_US"));
    }
    void TearDown() override {
        // The notation is static and would otherwise carry over into the next test.
        MoneyManager::SetNotation(MoneyNotation::Short);
        ProgressTestBase::TearDown();
    }
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        MoneyManager::ResetSingletonForTests();
    }
    // The stored balance is `balance` when the money manager starts.
    MoneyManager* StartMoney(float balance, bool debugMode = false) {
        DataManager* d = StartProgress();
        // Replaces the balance that the load produced. It must be set before the Step below, in
        // which the money manager starts and reads it.
        d->setCurrentMoney(balance);
        auto* m = engine::GameObject::Create("Money")->AddComponent<MoneyManager>();
        // The flag also has to be in place before that Step, because the bonus is applied at the
        // start.
        m->setDebugMode(debugMode);
        Step();
        return m;
    }
};

TEST_F(MoneyManagerTest, StartShowsTheStoredBalance) {
    MoneyManager* m = StartMoney(1234);
    EXPECT_EQ(m->moneyLabel(), "1.2k");
    // Showing the first balance counts as one pulse of the label.
    EXPECT_EQ(m->animateTriggers(), 1);
    // Having exactly the amount is enough, while half a unit more is not.
    EXPECT_TRUE(m->HasBalance(1234));
    EXPECT_FALSE(m->HasBalance(1234.5f));
}

TEST_F(MoneyManagerTest, SpendingNeverGoesBelowZeroAndTheMultiplierScalesBothWays) {
    MoneyManager* m = StartMoney(30);
    DataManager* d = DataManager::instance();
    m->AddMoney(-50);
    EXPECT_EQ(d->GetCurrentMoney(), 0.0f);
    EXPECT_EQ(m->currentMoney(), 0.0f);
    EXPECT_EQ(m->moneyLabel(), "0");
    m->incomeMultiplier = 2;
    m->AddMoney(100);
    m->AddMoney(10);
    // The multiplier of 2 turns 100 and 10 into 200 and 20, so 220 in all. The spending of 10
    // below is doubled too and leaves 200.
    EXPECT_EQ(d->GetCurrentMoney(), 220.0f);
    m->AddMoney(-10);
    EXPECT_EQ(d->GetCurrentMoney(), 200.0f);
    EXPECT_EQ(m->moneyLabel(), "200");
    // Changes the stored balance without telling the money manager. Adding 0 is enough to make it
    // take over the stored value.
    d->setCurrentMoney(7.5f);
    m->AddMoney(0);
    EXPECT_TRUE(m->HasBalance(7.5f));
}

TEST_F(MoneyManagerTest, DebugModeBonusIsDisplayOnlyUntilTheNextAddMoney) {
    MoneyManager* m = StartMoney(100, true);
    EXPECT_EQ(m->moneyLabel(), "23.23M");
    // Until the next AddMoney the bonus also counts when a price is checked, although DataManager
    // still holds 100. AddMoney(5) then starts from the stored value and gives 105.
    EXPECT_TRUE(m->HasBalance(23232424));
    EXPECT_EQ(DataManager::instance()->GetCurrentMoney(), 100.0f);
    m->AddMoney(5);
    EXPECT_EQ(m->currentMoney(), 105.0f);
    EXPECT_EQ(m->moneyLabel(), "105");
}

TEST_F(MoneyManagerTest, EarningsLabelAndMultiplierClamp) {
    MoneyManager* m = StartMoney(0);
    m->UpdateEarningsPerSecondUI(0);
    EXPECT_EQ(m->earningsLabel(), "+0/s");
    m->UpdateEarningsPerSecondUI(1234);
    EXPECT_EQ(m->earningsLabel(), "+1.2k/s");
    m->IncreaseMoneyMultiplier();
    EXPECT_FLOAT_EQ(m->currentMoneyMultiplier(), 1.0f);
    // A hundred more increases stop at the upper limit of 10.
    for (int i = 0; i < 100; ++i) m->IncreaseMoneyMultiplier();
    EXPECT_FLOAT_EQ(m->currentMoneyMultiplier(), 10.0f);
}

// Every money label follows the player's notation; the full one writes the whole amount in "N0".
TEST(MoneyFormatTest, NotationTable) {
    struct Row { float amount; const char* shortText; const char* fullText; };
    const Row rows[] = {
        {0, "0", "0"},
        {42.4f, "42", "42"},
        {999.7f, "1,000", "1,000"},
        {1234, "1.2k", "1,234"},
        {999500, "1.00M", "999,500"},
        {123456789.0f, "123.46M", "123,456,800"},  // a float holds seven significant digits
        {2500000000.0f, "2.50B", "2,500,000,000"},
        {1e36f, "", "1,000,000,000,000,000,000,000,000,000,000,000,000"},
    };
    const engine::Culture us = engine::Culture::FromLocaleName("en_US.UTF-8");
    for (const Row& r : rows) {
        for (MoneyNotation n : {MoneyNotation::Short, MoneyNotation::Full}) {
            // AppendMoney has no parameter for the notation and reads the static setting, so it
            // must be set before each call.
            MoneyManager::SetNotation(n);
            std::string s;
            MoneyManager::AppendMoney(s, r.amount, us);
            EXPECT_EQ(s, n == MoneyNotation::Short ? r.shortText : r.fullText) << r.amount;
        }
    }
    MoneyManager::SetNotation(MoneyNotation::Full);
    std::string de;
    MoneyManager::AppendMoney(de, 1234567, engine::Culture::FromLocaleName("de_DE.UTF-8"));
    EXPECT_EQ(de, "1.234.567");
    MoneyManager::SetNotation(static_cast<MoneyNotation>(7));  // not a notation: short
    // This also leaves the short notation behind for later tests, as a plain TEST has no TearDown
    // to restore it.
    EXPECT_EQ(MoneyManager::notation(), MoneyNotation::Short);
}

TEST_F(MoneyManagerTest, ChangingTheNotationRewritesBothLabelsWithoutAPulse) {
    MoneyManager* m = StartMoney(1234567);
    m->UpdateEarningsPerSecondUI(4500);
    // Counted before the switch, since the start has already pulsed the label.
    const int pulses = m->animateTriggers();
    MoneyManager::SetNotation(MoneyNotation::Full);
    EXPECT_EQ(m->moneyLabel(), "1,234,567");
    // No new earnings were reported after the switch, so the manager has to remember the last
    // amount, 4500, to write it again.
    EXPECT_EQ(m->earningsLabel(), "+4,500/s");
    EXPECT_EQ(m->animateTriggers(), pulses);
    m->AddMoney(1);
    EXPECT_EQ(m->moneyLabel(), "1,234,568");
    MoneyManager::SetNotation(MoneyNotation::Short);
    EXPECT_EQ(m->moneyLabel(), "1.23M");
    EXPECT_EQ(m->earningsLabel(), "+4.5k/s");
}

}  // namespace

