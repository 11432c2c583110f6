// The name and icon shown for one kind of upgrade (designer-set, copied into each track).
#pragma once

#include <string>

#include "game/progress/UpgradeType.h"

namespace game {

struct UpgradeUIModel {
    UpgradeType upgradeType = UpgradeType::Damage;
    std::string upgradeName;  // shown on the purchase button
    std::string upgradeIcon;  // the icon sprite's name in the content data
};

}  // namespace game
