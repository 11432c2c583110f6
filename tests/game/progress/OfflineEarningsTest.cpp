// Offline earnings: the share of the earnings per second for the time away, up to the cap; a
// first run, a clock moved back and damaged preferences pay nothing; an offer is paid once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/progress/OfflineEarnings.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

constexpr int64_t kNow = 1798600000;  // a moment in 2026
constexpr int64_t kHour = 3600;

// A data folder of its own, so the preferences never touch a real one.
class OfflineEarningsTest : public game::testing::ProgressTestBase {
protected:
    static void SeenAt(int64_t t) { PlayerPrefs::SetString(OfflineEarnings::KEY_LAST_SEEN, engine::WallClock::FormatInvariant(t)); }
    static int64_t LastSeen() {
        return engine::WallClock::ParseInvariant(PlayerPrefs::GetString(OfflineEarnings::KEY_LAST_SEEN)).value_or(-1);
    }
    OfflineEarningsDef def;  // a quarter, two hours, five minutes at least
};

TEST_F(OfflineEarningsTest, EarnedIsAShareOfTheTimeAwayUpToTheCap) {
    struct Row { int64_t away; float eps; float earned; };
    const Row rows[] = {
        {kHour, 8, 0.25f * 8 * 3600},
        {2 * kHour, 8, 0.25f * 8 * 7200},
        {10 * kHour, 8, 0.25f * 8 * 7200},       // cut to the cap
        {300, 8, 0.25f * 8 * 300},               // exactly the shortest absence
        {299, 8, 0},                             // a quick restart
        {-kHour, 8, 0},
        {kHour, 0, 0},                           // nothing at work
        {kHour, -5, 0},
        {kHour, std::numeric_limits<float>::quiet_NaN(), 0},
        {kHour, std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<int64_t>::max(), 8, 0.25f * 8 * 7200},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(OfflineEarnings::Earned(def, r.away, r.eps), r.earned) << r.away << " " << r.eps;
    EXPECT_FLOAT_EQ(OfflineEarnings::Earned(def, kHour, 3.0e38f), std::numeric_limits<float>::max());  // never infinite
}

TEST_F(OfflineEarningsTest, AFirstRunPaysNothingAndStampsTheClock) {
    const OfflineEarnings::Offer offer = OfflineEarnings::OnReturn(def, 8, kNow);
    EXPECT_TRUE(offer.firstSeen);
    EXPECT_EQ(offer.amount, 0.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(OfflineEarnings::KEY_PENDING));
    EXPECT_EQ(LastSeen(), kNow);
}

TEST_F(OfflineEarningsTest, AReturnOffersOnceAndARestartAfterCollectingPaysNothing) {
    SeenAt(kNow - 10 * kHour);
    const OfflineEarnings::Offer offer = OfflineEarnings::OnReturn(def, 8, kNow);
    EXPECT_EQ(offer.awaySeconds, 10 * kHour);
    EXPECT_FLOAT_EQ(offer.amount, 14400);
    EXPECT_FLOAT_EQ(OfflineEarnings::Pending(), 14400);
    EXPECT_EQ(LastSeen(), kNow);
    EXPECT_FLOAT_EQ(OfflineEarnings::Collect(), 14400);
    EXPECT_EQ(OfflineEarnings::Collect(), 0.0f);
    // Restarted a minute later: too short an absence, and nothing left to collect.
    EXPECT_EQ(OfflineEarnings::OnReturn(def, 8, kNow + 60).amount, 0.0f);
}

// Closed with the pop-up open: the offer comes back, the next absence adds to it, the cap holds.
TEST_F(OfflineEarningsTest, AnUncollectedOfferComesBackWithinTheCap) {
    SeenAt(kNow - kHour);
    EXPECT_FLOAT_EQ(OfflineEarnings::OnReturn(def, 8, kNow).amount, 7200);
    EXPECT_FLOAT_EQ(OfflineEarnings::OnReturn(def, 8, kNow + 30).amount, 7200);  // a quick restart
    EXPECT_FLOAT_EQ(OfflineEarnings::OnReturn(def, 8, kNow + 30 + 1800).amount, 7200 + 3600);
    EXPECT_FLOAT_EQ(OfflineEarnings::OnReturn(def, 8, kNow + 30 + 1800 + 5 * kHour).amount, 14400);
    // Fewer pets at work now: a cap below what is owed never takes it away.
    EXPECT_FLOAT_EQ(OfflineEarnings::OnReturn(def, 1, kNow + 30 + 1800 + 6 * kHour).amount, 14400);
}

// The clock reads earlier than the last stamp: nothing, and the stamp stays where it was, so
// setting the clock forward again pays only for time that really passed after it.
TEST_F(OfflineEarningsTest, AClockMovedBackwardsPaysNothingAndKeepsTheLaterStamp) {
    SeenAt(kNow);
    const OfflineEarnings::Offer back = OfflineEarnings::OnReturn(def, 8, kNow - 5 * kHour);
    EXPECT_TRUE(back.clockBack);
    EXPECT_EQ(back.amount, 0.0f);
    EXPECT_EQ(LastSeen(), kNow);
    OfflineEarnings::Stamp(kNow - 4 * kHour);  // the session ends, still before the stamp
    EXPECT_EQ(LastSeen(), kNow);
    EXPECT_FLOAT_EQ(OfflineEarnings::OnReturn(def, 8, kNow + 600).amount, 0.25f * 8 * 600);
}

TEST_F(OfflineEarningsTest, DamagedValuesPayNothingAndAreReplaced) {
    struct Case { const char* name; void (*damage)(); };
    const Case cases[] = {
        {"not a date", [] { PlayerPrefs::SetString(OfflineEarnings::KEY_LAST_SEEN, "yesterday"); }},
        {"a month 13", [] { PlayerPrefs::SetString(OfflineEarnings::KEY_LAST_SEEN, "13/30/2026 09:05:03"); }},
        {"a number", [] { PlayerPrefs::SetInt(OfflineEarnings::KEY_LAST_SEEN, 12345); }},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        c.damage();
        const OfflineEarnings::Offer offer = OfflineEarnings::OnReturn(def, 8, kNow);
        EXPECT_TRUE(offer.damaged) << c.name;
        EXPECT_FALSE(offer.firstSeen) << c.name;
        EXPECT_EQ(offer.amount, 0.0f) << c.name;
        EXPECT_EQ(LastSeen(), kNow) << c.name;
        EXPECT_FLOAT_EQ(OfflineEarnings::OnReturn(def, 8, kNow + kHour).amount, 7200) << c.name;  // counted again from here
    }
    // A pending amount that is not a usable number is dropped; the absence still pays.
    for (float bad : {-50.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        PlayerPrefs::DeleteAll();
        SeenAt(kNow - kHour);
        PlayerPrefs::SetFloat(OfflineEarnings::KEY_PENDING, bad);
        const OfflineEarnings::Offer offer = OfflineEarnings::OnReturn(def, 8, kNow);
        EXPECT_TRUE(offer.damaged) << bad;
        EXPECT_FLOAT_EQ(offer.amount, 7200) << bad;
    }
}

TEST_F(OfflineEarningsTest, AwayText) {
    struct Row { int64_t s; const char* text; };
    const Row rows[] = {{0, "less than a minute"}, {59, "less than a minute"}, {60, "1m"}, {3599, "59m"},
                        {3600, "1h 00m"}, {7800, "2h 10m"}, {86400 + 4 * 3600 + 59, "1d 4h"}};
    for (const Row& r : rows) EXPECT_EQ(OfflineEarnings::AwayText(r.s), r.text) << r.s;
}

}  // namespace
