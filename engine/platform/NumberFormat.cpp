#include "engine/platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Enough digits for the exact decimal expansion of any float (at most 112 significant digits).
constexpr int kExactPrecision = 120;
constexpr int kSignificant = 7;

}  // namespace

bool NumberFormat::ParseN(std::string_view format, int& decimals) {
    if (format.empty() || (format[0] != 'N' && format[0] != 'n')) return false;
    if (format.size() == 1) {
        decimals = 2;
        return true;
    }
    if (format.size() > 3) return false;
    int d = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return false;
        d = d * 10 + (c - '0');
    }
    decimals = d;
    return true;
}

void NumberFormat::Append(std::string& out, float value, std::string_view format, const Culture& culture) {
    int decimals = 0;
    if (!ParseN(format, decimals)) decimals = 0;
    AppendN(out, value, decimals, culture);
}

std::string NumberFormat::FormatN(float value, int decimals, const Culture& culture) {
    std::string s;
    AppendN(s, value, decimals, culture);
    return s;
}

void NumberFormat::AppendN(std::string& out, float value, int decimals, const Culture& culture) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    const int k = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    const bool negative = std::signbit(value);

    // Exact digits: d0.d1d2... x 10^exp (a float converts to double exactly, and printf prints the
    // double's exact value when asked for enough digits; the browser's libc++ has no float to_chars).
    char sci[kExactPrecision + 16];
    const int written = std::snprintf(sci, sizeof sci, "%.*e", kExactPrecision, std::fabs(static_cast<double>(value)));
    const char* end = sci + (written > 0 && written < static_cast<int>(sizeof sci) ? written : 0);
    const char* e = end;
    while (e > sci && *(e - 1) != 'e') --e;
    int exp = 0;
    std::from_chars(e + (*e == '+' ? 1 : 0), end, exp);

    // Step 1: the nearest 7-significant-digit decimal, half away from zero.
    int sig[kSignificant + 1];
    sig[0] = sci[0] - '0';
    for (int i = 1; i < kSignificant; ++i) sig[i] = sci[i + 1] - '0';  // skip the '.'
    const bool zero = sig[0] == 0;
    if (!zero && sci[kSignificant + 1] >= '5') {
        int i = kSignificant - 1;
        while (i >= 0 && sig[i] == 9) sig[i--] = 0;
        if (i >= 0) {
            ++sig[i];
        } else {
            sig[0] = 1;  // 9999999 -> 1000000, one power of ten up
            ++exp;
        }
    }

    // Step 2: round that decimal to k decimals, half away from zero. `units` holds the digits of
    // value x 10^k; digit i of sig sits at 10^(exp - i), so the last digit kept is i = exp + k.
    char units[64 + kMaxDecimals + kSignificant];
    int n = 0;
    const int last = zero ? -2 : exp + k;
    if (last >= kSignificant - 1) {
        for (int i = 0; i < kSignificant; ++i) units[n++] = static_cast<char>('0' + sig[i]);
        for (int i = kSignificant - 1; i < last; ++i) units[n++] = '0';
    } else if (last >= 0) {
        for (int i = 0; i <= last; ++i) units[n++] = static_cast<char>('0' + sig[i]);
        if (sig[last + 1] >= 5) {
            int i = n - 1;
            while (i >= 0 && units[i] == '9') units[i--] = '0';
            if (i >= 0) {
                ++units[i];
            } else {
                for (int j = n; j > 0; --j) units[j] = units[j - 1];
                units[0] = '1';
                ++n;
            }
        }
    } else if (last == -1) {
        units[n++] = sig[0] >= 5 ? '1' : '0';
    } else {
        units[n++] = '0';
    }

    bool allZero = true;
    for (int i = 0; i < n; ++i)
        if (units[i] != '0') allZero = false;

    // Pad so there is at least one integer digit.
    char digits[sizeof units + kMaxDecimals + 1];
    int len = 0;
    for (int i = n; i < k + 1; ++i) digits[len++] = '0';
    for (int i = 0; i < n; ++i) digits[len++] = units[i];
    const int intLen = len - k;

    if (negative && !allZero) out += '-';
    for (int i = 0; i < intLen; ++i) {
        if (i > 0 && (intLen - i) % 3 == 0) out += culture.groupSeparator;
        out += digits[i];
    }
    if (k > 0) {
        out += culture.decimalSeparator;
        out.append(digits + intLen, static_cast<size_t>(k));
    }
}

}  // namespace engine
