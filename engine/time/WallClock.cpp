/*
 * Converts between seconds since 1970 and calendar text with integer arithmetic alone, so neither
 * locale nor time zone plays a part. Formatting splits the moment into a day number and a second
 * of the day; parsing goes the other way and converts the day number back to prove that the date
 * exists.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years, and 719468 shifts day 0 to 1970-01-01: that date has era 4
    // and doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}
// The caller guarantees that `at + n` lies inside `s`; signs and spaces are refused.
bool Digits(std::string_view s, size_t at, size_t n, unsigned& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + static_cast<unsigned>(s[i] - '0');
    }
    return true;
}
}  // namespace

int64_t WallClock::NowUtcSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + offset_;
}

std::string WallClock::FormatInvariant(int64_t utcSeconds) {
    int64_t days = utcSeconds / 86400, rem = utcSeconds % 86400;
    // Division truncates toward zero, so moments before 1970 borrow a day: -1 becomes day -1,
    // second 86399, which is 12/31/1969 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02lld:%02lld:%02lld", m, d, static_cast<long long>(y),
                  static_cast<long long>(rem / 3600), static_cast<long long>(rem / 60 % 60), static_cast<long long>(rem % 60));
    return buf;
}

std::optional<int64_t> WallClock::ParseInvariant(std::string_view s) {
    // MM/dd/yyyy HH:mm:ss
    if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    unsigned mo, d, y, h, mi, se;
    if (!Digits(s, 0, 2, mo) || !Digits(s, 3, 2, d) || !Digits(s, 6, 4, y) || !Digits(s, 11, 2, h) || !Digits(s, 14, 2, mi) ||
        !Digits(s, 17, 2, se))
        return std::nullopt;
    // The day's upper limit is left to the round trip below.
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59 || y < 1) return std::nullopt;
    const int64_t days = DaysFromCivil(y, mo, d);
    int64_t cy;
    unsigned cm, cd;
    // An excess day carries into the next month, so 02/30 comes back as a day in March and
    // differs.
    CivilFromDays(days, cy, cm, cd);
    if (cm != mo || cd != d) return std::nullopt;  // 02/30, 04/31, ...
    return days * 86400 + h * 3600 + mi * 60 + se;
}

}  // namespace engine
