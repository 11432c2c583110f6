/*
 * Translates the short names used by scripts by trying their prefixes in turn and looking at the
 * scene afresh on each call, so an answer holds only for the moment it was given. InterfaceName
 * yields a string and falls back to the name it received, which lets a caller pass the result
 * straight on. FindWorldObject yields an object pointer and gives null when a well-formed short
 * name matches nothing. Number and After do the strict digit parsing for both, so a name with a
 * malformed number is treated as an ordinary scene name.
 */
#include "app/HarnessNames.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/EnumNames.h"
#include "game/progress/PetTier.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/PetCellModel.h"
#include "game/ui/PurchaseEggPanelController.h"
#include "game/ui/PurchaseSlotPanelController.h"
#include "game/ui/UpgradePanelController.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"
#include "game/world/SectionController.h"

namespace app::HarnessNames {

namespace {

// A whole number of digits only (no sign, no spaces).
std::optional<int> Number(std::string_view s) {
    int v = 0;
    // from_chars would accept a leading minus for an int, so "-3" has to be refused here. The
    // empty test comes first because s[0] needs a character.
    if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must end exactly at the end of the text: "12a" stops at the letter and is refused.
    // A number too large for int sets ec, so it is refused rather than wrapped.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// The number after `prefix` when the name is exactly prefix + digits.
std::optional<int> After(std::string_view name, std::string_view prefix) {
    // substr clamps its length, so a name shorter than the prefix just compares unequal.
    // "PetCell_12" gives 12, while a bare "PetCell_" leaves an empty rest that Number refuses.
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    return Number(name.substr(prefix.size()));
}

game::SectionController* Section(int id) {
    std::vector<game::SectionController*> all;
    engine::SceneManager::FindObjectsOfType(all, true);
    for (game::SectionController* s : all)
        if (s->GetSectionID() == id) return s;
    return nullptr;
}

std::string HolderName(const game::PetCellModel* cell) {
    // A missing cell or holder becomes an empty string, which InterfaceName reads as "keep the
    // name that was asked for".
    const engine::GameObject* go = cell ? cell->cellHolder.get() : nullptr;
    return go ? go->name() : std::string();
}

// Which purchase pop-up is open: its buy and close buttons' names.
struct OpenPurchase {
    const char* buy;
    const char* close;
};
std::optional<OpenPurchase> OpenPurchasePanel() {
    const game::MenuManager* menu = engine::SceneManager::FindObjectOfType<game::MenuManager>();
    if (const auto* egg = menu ? menu->purchaseEggPanelController() : nullptr; egg && egg->IsPopUpActive())
        return OpenPurchase{"BuyEggButton", "EggCloseButton"};
    if (const auto* up = menu ? menu->upgradePanelController() : nullptr; up && up->IsPopUpActive())
        return OpenPurchase{"BuyUpgradeButton", "UpgradeCloseButton"};
    // The slot panel hangs off a different object from the other two, so it is still checked when
    // there is no menu. The order of the tests decides which pop-up wins if several are active.
    const auto* screen = engine::SceneManager::FindObjectOfType<game::PetCanvasController>();
    if (const auto* slot = screen ? screen->purchaseEquipSlotPanelController() : nullptr; slot && slot->IsPopUpActive())
        return OpenPurchase{"BuySlotButton", "SlotCloseButton"};
    return std::nullopt;
}

}  // namespace

std::string InterfaceName(const std::string& name) {
    if (name == "PurchaseButton" || name == "PurchaseCloseButton") {
        const auto open = OpenPurchasePanel();
        if (!open) return name;
        return name == "PurchaseButton" ? open->buy : open->close;
    }
    const auto* screen = engine::SceneManager::FindObjectOfType<game::PetCanvasController>();
    if (!screen) return name;
    if (const auto id = After(name, "PetCell_")) {
        for (const auto& c : screen->petCellModels())
            if (c && c->cellID == *id) {
                std::string n = HolderName(c.get());
                return n.empty() ? name : n;
            }
        return name;
    }
    // The grid and the fusion row name their shown cells by place: SlotCell.<k>, FuseCell.<k>.
    if (const auto k = After(name, "SlotCell_")) return "SlotCell." + std::to_string(*k);
    if (const auto k = After(name, "FuseCell_")) return "FuseCell." + std::to_string(*k);
    return name;
}

engine::GameObject* FindWorldObject(const std::string& name) {
    auto active = [](engine::GameObject* go) { return go && go->activeInHierarchy() ? go : nullptr; };
    if (const auto tier = After(name, "EggShop_")) {
        // This must come before the cast and the name lookup. Number yields no negatives, so an
        // upper bound is enough.
        if (*tier >= game::EnumNames<game::PetTier>::kCount) return nullptr;
        return engine::SceneManager::Find("EggShop." + std::string(game::EnumNames<game::PetTier>::Name(static_cast<game::PetTier>(*tier))));
    }
    if (name.rfind("Upgrade_", 0) == 0) return engine::SceneManager::Find("Upgrade." + name.substr(8));
    if (const auto s = After(name, "EggPlatform_")) {
        game::SectionController* section = Section(*s);
        game::EggPlatformController* p = section ? section->eggPlatformController() : nullptr;
        return active(p ? p->gameObject() : nullptr);
    }
    if (name.rfind("Lootable_", 0) == 0) {
        const std::string_view rest = std::string_view(name).substr(9);
        // For "Lootable_2_5" the rest is "2_5" and the cut is at 1, giving section 2 and loot 5.
        // Unless both halves are numbers, the whole text is searched for as a plain scene name.
        const size_t cut = rest.find('_');
        const auto s = cut == std::string_view::npos ? std::nullopt : Number(rest.substr(0, cut));
        const auto id = cut == std::string_view::npos ? std::nullopt : Number(rest.substr(cut + 1));
        if (!s || !id) return engine::SceneManager::Find(name);
        game::SectionController* section = Section(*s);
        game::LootableController* egg = section ? section->GetLootableEgg(*id) : nullptr;
        return active(egg ? egg->gameObject() : nullptr);
    }
    return engine::SceneManager::Find(name);
}

}  // namespace app::HarnessNames
