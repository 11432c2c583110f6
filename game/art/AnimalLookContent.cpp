#include "game/art/AnimalLookContent.h"

#include <cctype>
#include <string>

#include "game/content/ContentNode.h"

namespace game {

namespace {

bool SameName(std::string_view a, std::string_view b, bool anyCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && !(anyCase && std::tolower(x) == std::tolower(y))) return false;
    }
    return true;
}

// A name of E at `n` (present), or `def` with the problem reported. Ear and tail names are written
// either as the enumeration spells them or in lower case like the rest of the look.
template <class E>
E NameOf(const ContentNode& n, E def, std::string_view what, bool anyCase) {
    std::string s;
    if (!n.AsString(s, 64)) return def;
    for (int32_t i = 0; i < EnumNames<E>::kCount; ++i)
        if (SameName(EnumTable<E>::names[i], s, anyCase)) return static_cast<E>(i);
    n.Unknown(what, s);
    return def;
}

template <class E>
E Field(const ContentNode& look, std::string_view key, E def, std::string_view what, bool anyCase = false) {
    const ContentNode n = look[key];
    return n.present() ? NameOf(n, def, what, anyCase) : def;
}

}  // namespace

AnimalLookDef AnimalLookContent::Read(const ContentNode& look) {
    AnimalLookDef d;
    if (!look.present() || !look.ExpectObject()) return d;
    d.body = Field(look, "body", d.body, "body shape");
    d.fur = look.Colour("fur", d.fur);
    d.belly = look.Colour("belly", d.belly);
    d.ears = Field(look, "ears", d.ears, "ear style", true);
    d.tail = Field(look, "tail", d.tail, "tail style", true);
    d.size = look.Float("size", d.size, kMinSize, kMaxSize);
    const size_t n = look.List("extras", 16);
    for (size_t i = 0; i < n; ++i) {
        const ContentNode e = look["extras"][i];
        // Start from an impossible value so an unknown name adds nothing.
        const auto x = NameOf(e, static_cast<AnimalExtra>(kAnimalExtraCount), "extra", false);
        if (static_cast<int>(x) < kAnimalExtraCount) d.Add(x);
    }
    return d;
}

}  // namespace game
