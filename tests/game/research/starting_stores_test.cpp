#include "../economy/economy_fixture.h"

#include "game/numbers/saturating.h"

namespace vastrel::game {
namespace {

class StartingStores : public testing::EconomyFixture {
protected:
    Empire& empire(EmpireId id) { return state.empires[static_cast<std::size_t>(id.value)]; }
};

TEST_F(StartingStores, StartingAmountsPlusOneTurnOfDeliveries) {
    ObjectId const home = planet(kHome);
    colony(home, kUs, {kMine, kLab, kSpaceport});  // 800 minerals, 300 research, 100 intelligence
    state.options.starting_resources = Resources{5000, 6000, 7000};
    empire(kUs).intelligence.points = 40;
    rules->initEmpireStores(state);
    // Organics and radioactives deliver nothing: the minimum of 200 each.
    EXPECT_EQ(empire(kUs).stored, (Resources{5800, 6200, 7200}));
    // The research pool holds the research and the starting minerals.
    EXPECT_EQ(empire(kUs).research.points, 300 + 5000);
    EXPECT_EQ(empire(kUs).intelligence.points, 0);
    // Every empire is filled, whether or not it has colonies.
    EXPECT_EQ(empire(kEnemy).stored, (Resources{5200, 6200, 7200}));
    EXPECT_EQ(empire(kEnemy).research.points, 5000);
}

TEST_F(StartingStores, MinimaFromTheSettingsAndNegativeStartingAmounts) {
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.settings.set("Minimum Empire Minerals Generation", "10");
        ruleset.settings.set("Minimum Empire Organics Generation", "-500");
    });
    state.options.starting_resources = Resources{-100, 300, 2'100'000'000};
    empire(kNeighbour).alive = 0;  // the dead are filled too
    rules->initEmpireStores(state);
    for (Empire const& filled : state.empires) {
        // A negative start counts 0; the store is clamped to 0..the cap.
        EXPECT_EQ(filled.stored, (Resources{10, 0, kAmountCap}));
        EXPECT_EQ(filled.research.points, 0);
    }
}

TEST_F(StartingStores, SettingTheStoresLeavesThePoolsAlone) {
    ObjectId const home = planet(kHome);
    colony(home, kUs, {kMine, kLab, kSpaceport});
    state.options.starting_resources = Resources{5000, -6000, 7000};
    empire(kUs).research.points = 11;
    empire(kUs).intelligence.points = 40;
    rules->setStartingStores(state);
    EXPECT_EQ(empire(kUs).stored, (Resources{5800, 200, 7200}));
    EXPECT_EQ(empire(kUs).research.points, 11);
    EXPECT_EQ(empire(kUs).intelligence.points, 40);
}

}  // namespace
}  // namespace vastrel::game
