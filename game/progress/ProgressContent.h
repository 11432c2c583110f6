// Applies the designers' values of content/progress.json to the progress managers: DataManager's
// file name and starting balance, MoneyManager's multipliers and debug switch, and UpgradesManager's
// base definitions and names/icons. Bad entries are reported (file and key) and skipped.
#pragma once

#include "game/content/ContentReader.h"

namespace game {

class DataManager;
class MoneyManager;
class UpgradesManager;

struct ProgressContent {
    static constexpr const char* kFileName = "progress";

    static void Configure(DataManager& data, const ContentReader& content);
    static void Configure(MoneyManager& money, const ContentReader& content);
    static void Configure(UpgradesManager& upgrades, const ContentReader& content);
};

}  // namespace game
