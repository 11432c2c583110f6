// The egg shop's odds: shares that always show as exactly 100 %, read from the tier's kinds in the
// order the hatch draws them, and matching what the hatch actually draws.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <vector>

#include "engine/math/Random.h"
#include "engine/platform/Culture.h"
#include "game/pets/HatchOdds.h"
#include "game/pets/PetBuilder.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetModel.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"
#include "tests/game/progress/ProgressTestBase.h"
#include "tests/game/pets/PetTestSupport.h"

using namespace game;

namespace {

TEST(HatchOddsTest, ApportionAlwaysAddsUpToAThousandTenths) {
    struct Row { std::vector<int32_t> weights; std::vector<int32_t> shares; };
    const Row rows[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1}, {125, 125, 125, 125, 125, 125, 125, 125}},
        {{1, 1, 1}, {334, 333, 333}},                      // ties go to the earlier kind
        {{1, 1, 1, 1, 1, 1, 1}, {143, 143, 143, 143, 143, 143, 142}},
        {{1, 1, 1, 1, 1, 1}, {167, 167, 167, 167, 166, 166}},
        {{5, 3, 2}, {500, 300, 200}},
        {{2, 0, 1}, {667, 0, 333}},
        {{1, -4, 1}, {500, 0, 500}},                       // a negative weight counts as none
        {{1}, {1000}},
        {{0, 0}, {0, 0}},
        {{}, {}},
    };
    for (const Row& r : rows) {
        const std::vector<int32_t> got = HatchOdds::Apportion(r.weights);
        EXPECT_EQ(got, r.shares);
        const int32_t sum = std::accumulate(got.begin(), got.end(), 0);
        EXPECT_TRUE(sum == 1000 || sum == 0) << sum;
    }
    engine::Culture::SetCurrent(engine::Culture::FromLocaleName("en_US"));
    EXPECT_EQ(HatchOdds::PercentText(125), "12.5%");
    EXPECT_EQ(HatchOdds::PercentText(1000), "100.0%");
    EXPECT_EQ(HatchOdds::PercentText(0), "0.0%");
}

class HatchOddsRosterTest : public game::testing::PetProgressTestBase {
protected:
};

using game::testing::Kind;

TEST_F(HatchOddsRosterTest, EveryKindOfTheTierInOrderAndTheHatchDrawsThemSo) {
    StartProgress();
    PetsDef def;
    def.tiers[0] = {Kind("Bunny", PetTier::Common), Kind("Kitten", PetTier::Common), Kind("Puppy", PetTier::Common)};
    def.tiers[1] = {Kind("Otter", PetTier::Rare)};
    def.tiers[2] = {Kind("Lynx", PetTier::Epic), Kind("Wolf", PetTier::Epic)};
    def.tiers[3] = {Kind("Griffin", PetTier::Legendary)};
    PetManager* pets = PetBuilder::BuildManager(nullptr, def);

    const std::vector<HatchOdd> common = HatchOdds::ForTier(*pets, PetTier::Common);
    ASSERT_EQ(common.size(), 3u);
    const char* names[] = {"Bunny", "Kitten", "Puppy"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(common[i].kind->petName, names[i]);
    EXPECT_EQ(common[0].tenths + common[1].tenths + common[2].tenths, 1000);
    EXPECT_EQ(HatchOdds::ForTier(*pets, PetTier::Rare).at(0).tenths, 1000);
    EXPECT_EQ(HatchOdds::ForTier(*pets, static_cast<PetTier>(9)).size(), 0u);  // the shop sells no such egg

    // What the hatch draws agrees with the shares shown (each within a few percent of a third).
    engine::Random::InitState(5);
    std::map<std::string, int> drawn;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) ++drawn[pets->GetRandomPetModelByType(PetTier::Common)->petName];
    for (const HatchOdd& o : common)
        EXPECT_NEAR(drawn[o.kind->petName] * 1000.0 / kDraws, o.tenths, 30.0) << o.kind->petName;
}

}  // namespace
