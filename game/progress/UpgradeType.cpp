/*
 * Turns an upgrade kind into text, using the decimal number for values outside the enum.
 */
#include "game/progress/UpgradeType.h"

namespace game {

std::string ToString(UpgradeType type) {
    switch (type) {
        case UpgradeType::Damage: return "Damage";
        case UpgradeType::Magnet: return "Magnet";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace game
