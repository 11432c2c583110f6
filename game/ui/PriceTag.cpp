/*
 * Asks the current MoneyManager about the balance on each call and puts the coin tag before the
 * text from FormatMoney.
 */
#include "game/ui/PriceTag.h"

#include "game/progress/MoneyManager.h"

namespace game {

bool PriceTag::Covers(float price) {
    const MoneyManager* money = MoneyManager::instance();
    return money && money->HasBalance(price);
}

std::string PriceTag::CoinLabel(float price) {
    std::string label = "<sprite=0>";
    label += MoneyManager::FormatMoney(price);
    return label;
}

}  // namespace game
