/*
 * Turns the parsed pets node into a PetsDef, reporting mistakes on the node they belong to and
 * carrying on with defaults. Egg prices are read first, then the tiers in enum order, with
 * ReadKind filling one kind at a time. Without a usable "tiers" object the result holds prices but
 * no kinds.
 */
#include "game/pets/PetContent.h"

#include <set>

#include "game/content/ContentNode.h"

namespace game {

namespace {
// The defaults passed here are PetKindDef's own initialisers, so a default is changed in the
// struct, while the bounds are set here.
PetKindDef ReadKind(const ContentNode& k, PetTier tier) {
    PetKindDef kind;
    kind.tier = tier;
    if (k.Require("name")) kind.name = k.String("name", "", PetsDef::kMaxNameLength);
    kind.fireRate = k.Float("fireRate", kind.fireRate, 0.01f, 5.0f);
    kind.baseDamagePower = k.Int("baseDamagePower", kind.baseDamagePower, 1, 1000000);
    kind.petHatchedScaleMultiplier = k.Float("petHatchedScaleMultiplier", kind.petHatchedScaleMultiplier, 0.01f, 2.0f);
    kind.look = AnimalLookContent::Read(k["look"]);
    return kind;
}
}  // namespace

PetsDef PetContent::Read(const ContentNode& pets) {
    PetsDef def;
    if (pets.Require("purchaseEggPrices")) {
        const size_t n = pets.List("purchaseEggPrices", PetsDef::kTierCount);
        if (pets["purchaseEggPrices"].isArray() && n != PetsDef::kTierCount)
            pets.Report("purchaseEggPrices", "needs one price per tier (Common, Rare, Epic, Legendary)");
        // A short list is reported but still used: with the three prices 200, 2500 and 15000, the
        // fourth tier keeps its default of 100000.
        for (size_t i = 0; i < n; ++i) {
            float price = def.purchaseEggPrices[i];
            if (pets["purchaseEggPrices"][i].AsFloat(price, 0.0f, 1.0e9f)) def.purchaseEggPrices[i] = price;
        }
    }
    const ContentNode tiers = pets["tiers"];
    if (!pets.Require("tiers") || !tiers.ExpectObject()) return def;
    // Any other key under "tiers" is named by the file's unknown-key check.
    std::set<std::string> names;
    for (int t = 0; t < PetsDef::kTierCount; ++t) {
        const auto tier = static_cast<PetTier>(t);
        const std::string_view tierName = EnumNames<PetTier>::Name(tier);
        if (!tiers.Require(tierName)) continue;
        const size_t n = tiers.List(tierName, PetsDef::kMaxKindsPerTier);
        if (n == 0 && tiers[tierName].isArray()) tiers.Report(tierName, "needs at least one pet kind");
        for (size_t i = 0; i < n; ++i) {
            const ContentNode k = tiers[tierName][i];
            if (!k.ExpectObject()) continue;
            PetKindDef kind = ReadKind(k, tier);
            // The set spans all tiers, so a Common and an Epic pet cannot share a name unreported.
            // Empty names stay out of it, or two unnamed kinds would also be reported as
            // duplicates.
            if (!kind.name.empty() && !names.insert(kind.name).second)
                k.Report("name", "names a pet that is already listed");
            // Kept even when broken: a kind's position in its tier is its identity in saves.
            def.tiers[t].push_back(std::move(kind));
        }
    }
    return def;
}

}  // namespace game
