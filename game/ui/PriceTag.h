// PriceTag: what the purchase pop-ups share about a price — whether the balance covers it, and its
// button text with the coin icon ("<sprite=0>1.5K").
#pragma once
#include <string>

namespace game {

struct PriceTag {
    // The balance covers `price` (false without a money manager).
    static bool Covers(float price);
    // "<sprite=0>" and the price in the short money notation.
    static std::string CoinLabel(float price);
};

}  // namespace game
