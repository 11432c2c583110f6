// Text from files is made safe for one log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/LogText.h"

using engine::LogText;

TEST(LogTextTest, EscapesEverythingThatCouldForgeOrRepaintALine) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The NUL case passes its length, since a plain literal would end at the NUL. The CSI literal
    // is split so that \x9b does not swallow "31" as more hex digits.
    const Case cases[] = {
        {"plain key_firstLaunch", "plain key_firstLaunch"},
        {"a\nerror: forged", "a\\nerror: forged"},
        {"cr\rtab\t", "cr\\rtab\\t"},
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f", "del\\x7f"},
        {"quote \" and \\", "quote \\\" and \\\\"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},            // well-formed UTF-8 stays
        {"\xc2\x9b" "31m", "\\u009b31m"},                                    // the 8-bit CSI
        {"line\xe2\x80\xa8sep \xe2\x80\xaertl", "line\\u2028sep \\u202ertl"},
        {"bad \xff\xfe", "bad \\xff\\xfe"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogText::Escape(c.in), c.out) << c.out;
    // Quote adds the outer quotes itself and escapes the one inside.
    EXPECT_EQ(LogText::Quote("a\"b"), "\"a\\\"b\"");
}

TEST(LogTextTest, LongTextIsCutWithItsLengthNoted) {
    const std::string big(10000, 'x');
    const std::string out = LogText::Escape(big, 16);
    // 10000 bytes less the 16 kept leaves 9984.
    EXPECT_EQ(out, std::string(16, 'x') + "...(9984 more bytes)");
}
