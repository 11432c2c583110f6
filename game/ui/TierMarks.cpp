/*
 * Picks the stars from a fixed table by the tier's number; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "game/ui/TierMarks.h"

#include <array>

namespace game {

std::string_view TierMarks::Stars(PetTier tier) {
    static constexpr std::array<std::string_view, 4> kStars = {"\u2605", "\u2605\u2605", "\u2605\u2605\u2605",
                                                               "\u2605\u2605\u2605\u2605"};
    const auto i = static_cast<int32_t>(tier);
    return i >= 0 && i < 4 ? kStars[static_cast<size_t>(i)] : kStars[0];
}

}  // namespace game
