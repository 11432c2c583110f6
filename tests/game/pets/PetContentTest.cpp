// content/pets.json: every problem of a broken file named with its path, and the shipped kinds —
// enough of each tier, unique names, each tier clearly better than the one below.
#include <gtest/gtest.h>

#include <string>

#include "game/content/ContentFile.h"
#include "game/content/ContentProblems.h"
#include "game/pets/PetContent.h"

using namespace game;

namespace {

// Joins the reported problems into one text, one per line, so a test can search it for a path and
// print it whole when a check fails.
std::string All(const ContentProblems& p) {
    std::string s;
    for (const std::string& line : p.lines()) s += line + "\n";
    return s;
}

TEST(PetContentTest, ABrokenFileNamesEveryProblem) {
    ContentProblems problems;
    // Wrong values, a missing name, a repeated name, an empty tier, an absent tier and unknown
    // keys sit together, so one read has to get past each problem to reach the next.
    ContentFile file = ContentFile::Parse("pets", R"({
        "purchaseEggPrices": [100, -5, 300],
        "tiers": {
            "Common": [ {"name": "Bunny", "fireRate": 9, "baseDamagePower": "big"}, {"fireRate": 1},
                        {"name": "Bunny", "colour": "#fff"} ],
            "Rare": [],
            "Epic": [ {"name": "Lynx", "petHatchedScaleMultiplier": 3} ],
            "Mythic": [ {"name": "Nope"} ]
        }
    })", problems);
    const PetsDef def = PetContent::Read(file.root());
    file.ReportUnknownKeys();
    // Broken kinds keep their places: a position is a kind's identity in saves.
    ASSERT_EQ(def.tiers[0].size(), 3u);
    // A rejected value is replaced, not kept: fireRate 9 reads as 1, the text "big" as 10, the
    // scale 3 as 1 and the price -5 as 1000.
    EXPECT_EQ(def.tiers[0][0].fireRate, 1.0f);
    EXPECT_EQ(def.tiers[0][0].baseDamagePower, 10);
    EXPECT_EQ(def.tiers[2][0].petHatchedScaleMultiplier, 1.0f);
    EXPECT_EQ(def.purchaseEggPrices[1], 1000.0f);
    const std::string all = All(problems);
    // Matched as substrings: the colon straight after purchaseEggPrices tells a problem with the
    // list itself, three prices for four tiers, from one with entry [1].
    for (const char* path : {"purchaseEggPrices:", "purchaseEggPrices[1]:", "tiers.Common[0].fireRate:",
                             "tiers.Common[0].baseDamagePower:", "tiers.Common[1].name: missing",
                             "tiers.Common[2].name:", "tiers.Common[2].colour: unknown key", "tiers.Rare:",
                             "tiers.Epic[0].petHatchedScaleMultiplier:", "tiers.Legendary: missing",
                             "tiers.Mythic: unknown key"})
        EXPECT_NE(all.find(path), std::string::npos) << path << "\n" << all;
}

TEST(PetContentTest, TheShippedKindsGrowGranderTierByTier) {
    ContentProblems problems;
    ContentFile file = ContentFile::Load(SHARDPAWS_CONTENT_DIR, "pets", problems);
    const PetsDef def = PetContent::Read(file.root());
    file.ReportUnknownKeys();
    EXPECT_TRUE(problems.empty()) << All(problems);
    // Indexed by tier, so it needs an entry for each of kTierCount.
    const size_t least[] = {8, 7, 6, 5};
    // Starting bounds for the first tier: power above 0, fireRate at most 5, price above 0.
    int previousBest = 0;
    float previousSlowest = 5.0f, previousPrice = 0.0f;
    for (int t = 0; t < PetsDef::kTierCount; ++t) {
        EXPECT_GE(def.tiers[t].size(), least[t]);
        // An empty tier would leave weakest at this huge start and pass the power check; the size
        // check above is what fails then.
        int weakest = 1 << 30, best = 0;
        float slowest = 0.0f;
        for (const PetKindDef& k : def.tiers[t]) {
            weakest = std::min(weakest, k.baseDamagePower);
            best = std::max(best, k.baseDamagePower);
            // A larger fireRate counts as slower, so the maximum is the tier's slowest kind.
            slowest = std::max(slowest, k.fireRate);
        }
        EXPECT_GT(weakest, previousBest) << t;  // the weakest of a tier beats the best below it
        // Equal is allowed here, while power and price must strictly rise.
        EXPECT_LE(slowest, previousSlowest) << t;
        EXPECT_GT(def.purchaseEggPrices[t], previousPrice) << t;
        previousBest = best;
        previousSlowest = slowest;
        previousPrice = def.purchaseEggPrices[t];
    }
}

}  // namespace
