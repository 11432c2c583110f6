#include "game/ui/PriceTag.h"

#include "game/progress/MoneyManager.h"

namespace game {

bool PriceTag::Covers(float price) {
    const MoneyManager* money = MoneyManager::instance();
    return money && money->HasBalance(price);
}

std::string PriceTag::CoinLabel(float price) {
    std::string label = "<sprite=0>";
    if (const MoneyManager* money = MoneyManager::instance()) label += money->FormatEveryThirdPower(price, "N0");
    return label;
}

}  // namespace game
