/*
 * Reads the data, money and upgrades sections of a content document into a ProgressDef, then hands
 * its values to the three managers. Read starts from the defaults of ProgressDef and replaces them
 * field by field, so a section that is not an object leaves its defaults standing. Problems are
 * reported on the node where they occur, and reading goes on. ReadLogged wraps Read and logs what
 * was gathered; the Configure overloads then copy the finished values and never touch the
 * document.
 */
#include "game/progress/ProgressContent.h"

#include <string>

#include "game/content/ContentFile.h"
#include "game/content/ContentReader.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradesManager.h"

namespace game {

namespace {

// Passed to List as the limit for both upgrade lists.
constexpr size_t kMaxUpgrades = 16;
constexpr float kMaxPrice = 1.0e12f;

// A name ("Damage") or its stored number.
bool ReadUpgradeType(const ContentNode& entry, UpgradeType& out) {
    // On each failing path `out` is left as it was, so the caller has to heed the result.
    if (!entry.Require("upgradeType")) return false;
    const ContentNode n = entry["upgradeType"];
    if (n.value()->is_number_integer()) {
        const int64_t v = n.value()->get<int64_t>();
        // Checked on the 64-bit value before the cast, so a large number cannot be narrowed into a
        // valid type.
        if (v < 0 || v >= EnumNames<UpgradeType>::kCount) {
            n.Report("unknown upgrade type " + std::to_string(v));
            return false;
        }
        out = static_cast<UpgradeType>(v);
        return true;
    }
    std::string name;
    if (!n.AsString(name, 64)) return false;
    if (auto t = EnumNames<UpgradeType>::Find(name)) {
        out = *t;
        return true;
    }
    n.Unknown("upgrade type", name);
    return false;
}

// The save file's name: a plain name in the data folder, never a path out of it.
bool SafeFileName(const std::string& name) {
    // Dots pass the character test below, so the two directory names are refused here. "save.dat"
    // is accepted, while "../save" fails at the slash.
    if (name.empty() || name == "." || name == "..") return false;
    // The cast matters for bytes above 127: where char is signed they would be negative, which is
    // undefined for isalnum.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

ProgressDef ProgressContent::Read(const ContentNode& c) {
    ProgressDef def;
    if (const ContentNode data = c["data"]; data.ExpectObject()) {
        const std::string name = data.String("fileName", def.fileName, 64);
        // A refused name is reported and the default file name stays in force.
        if (SafeFileName(name)) def.fileName = name;
        else data["fileName"].Report("must be a plain file name (letters, digits, _ - .), found " + ContentNode::Quote(name));
        def.initialMoneyAmount = data.Float("initialMoneyAmount", def.initialMoneyAmount, 0.0f, kMaxPrice);
        def.defaultGridWidth = data.Int("defaultGridWidth", def.defaultGridWidth, 1, 10);
    }
    if (const ContentNode money = c["money"]; money.ExpectObject()) {
        def.debugMode = money.Bool("debugMode", def.debugMode);
        def.incomeMultiplier = money.Float("incomeMultiplier", def.incomeMultiplier, 0.0f, 1000.0f);
        def.moneyMultiplierStep = money.Float("moneyMultiplierStep", def.moneyMultiplierStep, 0.0f, 1000.0f);
    }
    const ContentNode upgrades = c["upgrades"];
    // Leaves early with the data and money values already read.
    if (!upgrades.ExpectObject()) return def;
    def.baseMajorUpgradeStep = upgrades.Int("baseMajorUpgradeStep", def.baseMajorUpgradeStep, 1, 5);

    // This list may be left out without a report, unlike upgradeUIModels, which is required below.
    for (size_t i = 0, n = upgrades.List("baseUpgradeModels", kMaxUpgrades); i < n; ++i) {
        const ContentNode e = upgrades["baseUpgradeModels"][i];
        UpgradeModel m;
        if (!e.ExpectObject()) continue;
        // The other fields are checked even when the type is wrong, so every problem shows at once.
        const bool typed = ReadUpgradeType(e, m.upgradeType);
        m.upgradableItemID = e.Int("upgradableItemID", m.upgradableItemID, 0, 1000);
        m.upgradeLevel = e.Int("upgradeLevel", m.upgradeLevel, 0, 100000);
        m.upgradeBasePrice = e.Float("upgradeBasePrice", m.upgradeBasePrice, 0.0f, kMaxPrice);
        m.upgradePriceMultiplier = e.Float("upgradePriceMultiplier", m.upgradePriceMultiplier, 0.0f, 1000.0f);
        m.upgradeBaseIncome = e.Float("upgradeBaseIncome", m.upgradeBaseIncome, 0.0f, kMaxPrice);
        m.upgradeIncomeMultiplier = e.Float("upgradeIncomeMultiplier", m.upgradeIncomeMultiplier, 0.0f, 1000.0f);
        m.upgradeBaseSpeed = e.Float("upgradeBaseSpeed", m.upgradeBaseSpeed, 0.0f, 1.0e6f);
        m.upgradeSpeedMultiplier = e.Float("upgradeSpeedMultiplier", m.upgradeSpeedMultiplier, 0.0f, 1000.0f);
        // An entry without a readable type is dropped whole: m.upgradeType would still hold its
        // default, and the entry would pass for a different upgrade.
        if (typed) def.baseUpgradeModels.push_back(m);
    }

    if (upgrades.Require("upgradeUIModels")) {
        const size_t n = upgrades.List("upgradeUIModels", kMaxUpgrades);
        // The array test comes first so that a value of another kind is not described as an empty
        // list.
        if (upgrades["upgradeUIModels"].isArray() && upgrades["upgradeUIModels"].value()->empty())
            upgrades["upgradeUIModels"].Report("needs at least one entry");
        for (size_t i = 0; i < n; ++i) {
            const ContentNode e = upgrades["upgradeUIModels"][i];
            UpgradeUIModel m;
            if (!e.ExpectObject()) continue;
            const bool typed = ReadUpgradeType(e, m.upgradeType);
            m.upgradeName = e.String("upgradeName", m.upgradeName, 64);
            m.upgradeIcon = e.String("upgradeIcon", m.upgradeIcon, 64);
            // Moved because m owns two strings and is built anew for each entry.
            if (typed) def.upgradeUIModels.push_back(std::move(m));
        }
    }
    return def;
}

ProgressDef ProgressContent::ReadLogged(const ContentReader& content) {
    ContentProblems problems;
    // The temporary ContentFile lives until the end of this statement, so its root stays valid
    // throughout Read. Nodes report into `problems` while being read, which is why logging waits
    // until afterwards.
    ProgressDef def = Read(ContentFile::FromDocument(kFileName, content.document(), problems).root());
    problems.LogAll();
    return def;
}

void ProgressContent::Configure(DataManager& data, const ProgressDef& def) {
    data.setFileName(def.fileName);
    data.setInitialMoneyAmount(def.initialMoneyAmount);
    data.setDefaultGridWidth(def.defaultGridWidth);
}

// MoneyManager looks at the debug flag only in LoadMergeConfig, so this has to run before its
// Start for the bonus to show. incomeMultiplier is read on each AddMoney and moneyMultiplierStep
// on each IncreaseMoneyMultiplier, so those two take effect from the next call.
void ProgressContent::Configure(MoneyManager& money, const ProgressDef& def) {
    money.setDebugMode(def.debugMode);
    money.incomeMultiplier = def.incomeMultiplier;
    money.moneyMultiplierStep = def.moneyMultiplierStep;
}

// `def` is const, so baseUpgradeModels is copied: later changes in the manager do not reach the
// definition, which can be used again.
void ProgressContent::Configure(UpgradesManager& upgrades, const ProgressDef& def) {
    upgrades.baseMajorUpgradeStep = def.baseMajorUpgradeStep;
    upgrades.baseUpgradeModels = def.baseUpgradeModels;
    upgrades.setUpgradeUIModels(def.upgradeUIModels);
}

}  // namespace game
