#include <gtest/gtest.h>

#include "app/PlayerBot.h"

// The bot reads its balance from the money label, as a player reads it.
TEST(PlayerBotTest, ReadsTheMoneyLabelsShortNotation) {
    struct Case {
        const char* text;
        double value;
    } good[] = {
        {"0", 0}, {"8", 8}, {"950", 950}, {"1.2k", 1200}, {"3.45M", 3.45e6}, {"12Qa", 12e15}, {"1,234", 1234},
    };
    for (const auto& c : good) {
        auto v = app::PlayerBot::ParseShortNumber(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_NEAR(*v, c.value, c.value * 1e-9) << c.text;
    }
    for (const char* bad : {"", "k", "1.2x", "abc", "1.2kk"}) EXPECT_FALSE(app::PlayerBot::ParseShortNumber(bad)) << bad;
}
