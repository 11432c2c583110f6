// The number-formatting symbols of a culture (group and decimal separators), and the device's
// culture as the environment's locale names it (LC_ALL, then LC_NUMERIC, then LANG).
#pragma once

#include <string_view>

namespace engine {

class Culture {
public:
    std::string_view name;              // "en-US"; "" for the invariant culture
    std::string_view groupSeparator;    // UTF-8
    std::string_view decimalSeparator;  // UTF-8

    static const Culture& Invariant();
    // From a locale name such as "de_DE.UTF-8", "fr-FR" or "de". A territory the table lacks takes
    // its language's first culture (de_AT: de-DE); an unknown language is en-US.
    // "C" and "POSIX" are the invariant culture.
    static const Culture& FromLocaleName(std::string_view locale);
    // The first of LC_ALL, LC_NUMERIC, LANG that is set and not empty decides; en-US when none is.
    static const Culture& FromEnvironment();

    // The device culture: read from the environment on first use, unless set.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
};

}  // namespace engine
