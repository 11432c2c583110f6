// Upper: a label's text in capitals, as the cells, tier names and pop-up titles show them. Only the
// ASCII letters change, so UTF-8 text (stars, accents) passes through whole.
#pragma once
#include <string>
#include <string_view>

namespace game {

inline std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace game
