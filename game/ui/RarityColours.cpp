#include "game/ui/RarityColours.h"

#include <string>

#include "game/content/ContentReader.h"

namespace game {

std::vector<RarityUIConfig> RarityColours::Read(const ContentReader& colours) {
    std::vector<RarityUIConfig> rows;
    const nlohmann::json* list = colours.Node("rarity");
    if (!list || !list->is_array()) {
        colours.Report("rarity", "expected a list of {petTier, textColor}");
        return rows;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        ContentReader row("colours", (*list)[i]);
        std::string tier = row.String("petTier", "");
        RarityUIConfig c;
        bool known = false;
        for (int t = 0; t <= 3; ++t)
            if (tier == ToString(static_cast<PetTier>(t))) {
                c.petTier = static_cast<PetTier>(t);
                known = true;
            }
        if (!known) {
            colours.Report("rarity." + std::to_string(i) + ".petTier", "unknown tier '" + tier + "'; row skipped");
            continue;
        }
        c.textColor = row.Colour("textColor", engine::Color::white());
        rows.push_back(c);
    }
    return rows;
}

}  // namespace game
