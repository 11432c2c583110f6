// The standard numeric "N" format of a single-precision float, digit for digit as the platform's
// formatter prints `value.ToString("N2")`: thousands grouping, a fixed number of decimals and the
// culture's separators.
//
// The float is first taken to its nearest 7-significant-digit decimal, then rounded to the
// requested decimals — both times half away from zero, on exact decimal digits (printf rounds
// differently and must not be used). A result of zero drops its minus sign. NaN prints "NaN",
// infinities "Infinity" and "-Infinity".
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace engine {

class NumberFormat {
public:
    static constexpr int kMaxDecimals = 99;

    // Appends to `out` (no allocation when `out` has room). `decimals` is clamped to 0..99.
    static void AppendN(std::string& out, float value, int decimals, const Culture& culture = Culture::Current());
    static std::string FormatN(float value, int decimals, const Culture& culture = Culture::Current());

    // "N" (two decimals) or "N0".."N99", either case; false for anything else.
    static bool ParseN(std::string_view format, int& decimals);
    // A format string as above; anything else formats as "N0".
    static void Append(std::string& out, float value, std::string_view format, const Culture& culture = Culture::Current());
};

}  // namespace engine
