// The "N" format's exact digits and the cultures taken from the locale environment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/platform/NumberFormat.h"

using engine::Culture;
using engine::NumberFormat;

namespace {

const Culture& C(const char* name) { return Culture::FromLocaleName(name); }

// Rounding goes in two steps: first to seven significant digits, then to the requested decimals,
// with ties going away from zero. For 1234567.5 with N2 the first step gives 1234568, so the
// decimals come out as 00 and the half is gone. A negative value that rounds to zero loses its
// minus sign, as -0.4 with N0 shows.
TEST(NumberFormatTest, DigitsMatchThePlatformsRounding) {
    struct Case { float value; int decimals; const char* text; };
    const Case cases[] = {
        {0.0f, 0, "0"},
        {0.5f, 0, "1"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {0.125f, 2, "0.13"},
        {2.675f, 2, "2.68"},  // exactly 2.67499995...: the 7-digit step makes it a tie
        {1.005f, 2, "1.01"},
        {16777217.0f, 0, "16,777,220"},
        {123456789.0f, 0, "123,456,800"},
        {-0.4f, 0, "0"},
        {-0.04f, 1, "0.0"},
        {-0.05f, 1, "-0.1"},
        {-1234.5f, 1, "-1,234.5"},
        {999.7f, 0, "1,000"},
        {999999.95f, 0, "1,000,000"},
        {1234567.5f, 2, "1,234,568.00"},
        {0.9995f, 2, "1.00"},
        {999.499f, 1, "999.5"},
        {123.456789f, 2, "123.46"},
        {1.0f, 1, "1.0"},
        {42.0f, 5, "42.00000"},
        {0.1f, 9, "0.100000000"},  // digits past the seventh are zeros
        {1e-45f, 2, "0.00"},
        {3.4028235e38f, 0, "340,282,300,000,000,000,000,000,000,000,000,000,000"},
        {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
        {std::numeric_limits<float>::infinity(), 0, "Infinity"},
        {-std::numeric_limits<float>::infinity(), 0, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::FormatN(c.value, c.decimals, Culture::Invariant()), c.text)
            << c.value << " N" << c.decimals;
}

TEST(NumberFormatTest, CulturesSupplyTheSeparators) {
    struct Case { const char* locale; const char* text; };
    const Case cases[] = {
        {"en_US.UTF-8", "1,234,567.00"}, {"en_GB.UTF-8", "1,234,567.00"}, {"de_DE.UTF-8", "1.234.567,00"},
        {"fr_FR.UTF-8", "1\u00a0234\u00a0567,00"}, {"es_ES.UTF-8", "1.234.567,00"}, {"it_IT", "1.234.567,00"},
        {"pt_BR.utf8", "1.234.567,00"}, {"nl_NL", "1.234.567,00"}, {"ru_RU.UTF-8", "1\u00a0234\u00a0567,00"},
        {"ja_JP.UTF-8", "1,234,567.00"}, {"C", "1,234,567.00"},
        {"de_AT.UTF-8", "1.234.567,00"}, {"fr_CA.UTF-8", "1\u00a0234\u00a0567,00"}, {"pt_PT", "1.234.567,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::FormatN(1234567.0f, 2, C(c.locale)), c.text) << c.locale;
}

// The encoding after the dot and the modifier after @ do not affect the result, nor do letter case
// or the choice of dash or underscore. An unknown language falls back to en-US, with or without a
// territory.
TEST(CultureTest, LocaleNamesMapToCultures) {
    struct Case { const char* locale; const char* culture; };
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"fr_FR@euro", "fr-FR"}, {"fr-FR", "fr-FR"}, {"en_GB", "en-GB"}, {"de", "de-DE"},
        {"JA_jp", "ja-JP"},       {"C", ""},               {"POSIX", ""},      {"C.UTF-8", ""},   {"xx_YY", "en-US"},
        {"", "en-US"},
        // A territory outside the table takes its language's culture.
        {"de_AT.UTF-8", "de-DE"}, {"fr_CA", "fr-FR"}, {"pt_PT.UTF-8", "pt-BR"}, {"en_AU", "en-US"},
        {"es-MX", "es-ES"},       {"xx", "en-US"},
    };
    for (const Case& c : cases) EXPECT_EQ(C(c.locale).name, c.culture) << c.locale;
}

// The first row sets three different locales, so the answer shows which variable won. Later rows
// take the stronger ones away until none is left and en-US is the default.
TEST(CultureTest, EnvironmentOrderIsLcAllThenLcNumericThenLang) {
    struct Env { const char* lcAll; const char* lcNumeric; const char* lang; const char* culture; };
    const Env cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "de-DE"},
        {"", "fr_FR.UTF-8", "ja_JP.UTF-8", "fr-FR"},
        {nullptr, nullptr, "ja_JP.UTF-8", "ja-JP"},
        {nullptr, nullptr, nullptr, "en-US"},
    };
    // A null value removes the variable, which is a different state from setting it to empty text.
    auto set = [](const char* var, const char* v) {
        if (v) setenv(var, v, 1); else unsetenv(var);
    };
    // Put the test process's own locale variables back afterwards.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        // The text is copied because the pointer from getenv may go stale once setenv changes the
        // variable. The optional remembers that a variable was not set at all.
        saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
    }
    for (const Env& e : cases) {
        set("LC_ALL", e.lcAll);
        set("LC_NUMERIC", e.lcNumeric);
        set("LANG", e.lang);
        // The environment has to be read again on each call; a culture cached from the first row
        // would fail the second.
        EXPECT_EQ(Culture::FromEnvironment().name, e.culture);
    }
    // A failed EXPECT does not leave the function, so this still runs after a mismatch.
    for (const auto& [var, v] : saved) set(var, v ? v->c_str() : nullptr);
}

TEST(NumberFormatTest, FormatStrings) {
    // Starts at a value that no accepted format yields, so the first check proves that ParseN
    // wrote its result.
    int d = -1;
    EXPECT_TRUE(NumberFormat::ParseN("N0", d));
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(NumberFormat::ParseN("n2", d));
    EXPECT_EQ(d, 2);
    EXPECT_TRUE(NumberFormat::ParseN("N", d));
    EXPECT_EQ(d, 2);
    // 99 is the highest precision accepted; N100 is among the refused formats below.
    EXPECT_TRUE(NumberFormat::ParseN("N99", d));
    EXPECT_EQ(d, 99);
    for (const char* bad : {"", "F2", "N-1", "N100", "Nx"}) EXPECT_FALSE(NumberFormat::ParseN(bad, d)) << bad;
    std::string s = "x=";
    // Append adds to the end of the string and keeps the text already there.
    NumberFormat::Append(s, 1234.5f, "N1", Culture::Invariant());
    EXPECT_EQ(s, "x=1,234.5");
}

}  // namespace
