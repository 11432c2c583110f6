/*
 * Turns the "rarity" list into tier and colour rows, skipping a row it can't use and going on with
 * the next, so the result can be shorter than the list or empty.
 */
#include "game/ui/RarityColours.h"

#include "game/content/ContentNode.h"

namespace game {

RarityColoursDef RarityColours::Read(const ContentNode& colours) {
    RarityColoursDef def;
    if (!colours.Require("rarity")) return def;
    const size_t n = colours.List("rarity", 16);
    for (size_t i = 0; i < n; ++i) {
        const ContentNode row = colours["rarity"][i];
        if (!row.ExpectObject()) continue;
        const bool hasTier = row.Require("petTier");
        const bool hasColour = row.Require("textColor");
        // Both Require calls have run by now, so a missing tier does not keep the colour from
        // being checked.
        if (!hasTier || !hasColour) continue;
        std::string name;
        if (!row["petTier"].AsString(name, 64)) continue;
        const auto tier = EnumNames<PetTier>::Find(name);
        if (!tier) {
            row["petTier"].Unknown("tier", name);
            continue;
        }
        // A tier listed twice gives two rows, as nothing here merges them.
        def.rows.push_back({*tier, row.Colour("textColor", engine::Color::white())});
    }
    return def;
}

}  // namespace game
