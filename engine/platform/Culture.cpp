#include "engine/platform/Culture.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr std::string_view kNbsp = "\xC2\xA0";  // U+00A0 NO-BREAK SPACE

// The separators the platform's number formatter uses for these cultures. The first culture of a
// language is the one a bare language name ("de") stands for.
const Culture kCultures[] = {
    {"en-US", ",", "."},  {"en-GB", ",", "."},  {"de-DE", ".", ","},  {"fr-FR", kNbsp, ","},
    {"es-ES", ".", ","},  {"it-IT", ".", ","},  {"pt-BR", ".", ","},  {"nl-NL", ".", ","},
    {"ru-RU", kNbsp, ","}, {"ja-JP", ",", "."},
};
const Culture kInvariant{"", ",", "."};

const Culture* g_current = nullptr;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const Culture& Culture::Invariant() { return kInvariant; }

const Culture& Culture::FromLocaleName(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    if (locale == "C" || locale == "POSIX") return kInvariant;
    const size_t sep = locale.find_first_of("_-");
    std::string language, region;
    for (char c : locale.substr(0, sep)) language += Lower(c);
    if (sep != std::string_view::npos)
        for (char c : locale.substr(sep + 1)) region += Upper(c);
    if (language.empty()) return kCultures[0];
    // A territory outside the table (de_AT, fr_CA) still speaks its language: its separators are
    // far closer to the language's first culture than to en-US.
    const Culture* sameLanguage = nullptr;
    for (const Culture& c : kCultures) {
        const std::string_view n = c.name;
        if (n.substr(0, 2) != language) continue;
        if (region.empty() || n.substr(3) == region) return c;
        if (!sameLanguage) sameLanguage = &c;
    }
    return sameLanguage ? *sameLanguage : kCultures[0];
}

const Culture& Culture::FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return FromLocaleName(v);
    }
    return kCultures[0];
}

const Culture& Culture::Current() {
    if (!g_current) g_current = &FromEnvironment();
    return *g_current;
}

void Culture::SetCurrent(const Culture& culture) { g_current = &culture; }

}  // namespace engine
