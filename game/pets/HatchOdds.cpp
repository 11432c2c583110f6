/*
 * Turns a tier's kinds into hatch chances in tenths of a percent. ForTier collects the kinds,
 * gives each the weight 1 and lets Apportion split 1000 tenths among them; PercentText formats one
 * share for display.
 */
#include "game/pets/HatchOdds.h"

#include <algorithm>
#include <numeric>

#include "engine/platform/Culture.h"
#include "engine/platform/NumberFormat.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetModel.h"

namespace game {

std::vector<HatchOdd> HatchOdds::ForTier(const PetManager& pets, PetTier tier) {
    // Kinds carry their position as petIndex, so the tier's list is read back by position.
    std::vector<HatchOdd> odds;
    // The first null model ends the list, so a gap in the positions would hide the kinds after it.
    for (int32_t i = 0; std::shared_ptr<PetModel> kind = pets.GetBasePetModel(tier, i); ++i) odds.push_back({std::move(kind), 0});
    std::vector<int32_t> weights(odds.size(), 1);
    const std::vector<int32_t> shares = Apportion(weights);
    for (size_t i = 0; i < odds.size(); ++i) odds[i].tenths = shares[i];
    return odds;
}

std::vector<int32_t> HatchOdds::Apportion(std::span<const int32_t> weights) {
    std::vector<int32_t> shares(weights.size(), 0);
    int64_t total = 0;
    for (int32_t w : weights) total += std::max(w, 0);
    if (total == 0) return shares;
    std::vector<int64_t> remainder(weights.size(), 0);
    int64_t given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Scaled in 64 bits, because a weight above 2,147,483 times 1000 no longer fits in 32.
        const int64_t scaled = static_cast<int64_t>(std::max(weights[i], 0)) * 1000;
        shares[i] = static_cast<int32_t>(scaled / total);
        remainder[i] = scaled % total;
        given += shares[i];
    }
    std::vector<size_t> order(weights.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return remainder[a] > remainder[b]; });
    // Three equal weights get 333 each with remainder 1, so given is 999 and the first entry
    // becomes 334. Fewer tenths are left over than there are nonzero remainders, so one pass is
    // enough.
    for (size_t k = 0; given < 1000 && k < order.size(); ++k, ++given) ++shares[order[k]];
    return shares;
}

std::string HatchOdds::PercentText(int32_t tenths) {
    std::string s;
    engine::NumberFormat::Append(s, static_cast<float>(tenths) / 10.0f, "N1", engine::Culture::Current());
    s += '%';
    return s;
}

}  // namespace game
