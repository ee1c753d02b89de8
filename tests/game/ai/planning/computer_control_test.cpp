/*
 * Checks who runs an empire and what follows from it: the switch between human and computer, the
 * minister switches, and the difficulty, bonus and noticing that depend on the kind of empire. The
 * tests change fields of `state` directly and then query it, with no planner involved.
 * Out-of-range levels and unknown empires are tried throughout, since the queries answer them with
 * a limit or a default instead of failing.
 */
#include "../ai_fixture.h"

#include "game/ai/planning/ai_economy.h"
#include "game/turn/turn_queries.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// The fixture's own empire starts under computer control, so tests about human players set `kind`
// first.
class ComputerControl : public AiFixture {};

TEST_F(ComputerControl, NeutralEmpireRoundTrip) {
    us().kind = kEmpireNeutral;
    ASSERT_TRUE(state.setComputerControl(kUs, false));
    EXPECT_EQ(us().kind, kEmpireHuman);
    // The human kind replaces the neutral one, so this mark is what remembers it. Handing back
    // uses the mark to restore the kind and then clears it.
    EXPECT_EQ(us().neutral, 1);
    EXPECT_TRUE(us().isNeutral());
    ASSERT_TRUE(state.setComputerControl(kUs, true));
    EXPECT_EQ(us().kind, kEmpireNeutral);
    EXPECT_EQ(us().neutral, 0);
}

TEST_F(ComputerControl, HandingOverSetsMediumOnlyWhenUnset) {
    us().kind = kEmpireHuman;
    // -1 means unset and becomes 1, Medium. The 2 set later survives a round trip, because a level
    // already chosen is left alone.
    us().ai_difficulty = -1;
    ASSERT_TRUE(state.setComputerControl(kUs, true));
    EXPECT_EQ(us().kind, kEmpireComputer);
    EXPECT_EQ(us().ai_difficulty, 1);
    us().ai_difficulty = 2;
    ASSERT_TRUE(state.setComputerControl(kUs, false));
    ASSERT_TRUE(state.setComputerControl(kUs, true));
    EXPECT_EQ(us().ai_difficulty, 2);
}

TEST_F(ComputerControl, UnknownEmpiresAreRefused) {
    GameState const before = state;
    EXPECT_FALSE(state.setComputerControl(EmpireId::none(), true));
    EXPECT_FALSE(state.setComputerControl(EmpireId{3}, true));
    EXPECT_FALSE(state.setComputerControlWithMinisters(EmpireId{3}, false));
    // Comparing the whole state shows that a refused call leaves nothing half changed.
    EXPECT_EQ(state, before);
}

TEST_F(ComputerControl, WithMinistersSwitchesEveryAreaAndMark) {
    us().kind = kEmpireHuman;
    us().minister_areas = 0x5;
    Colony& held = colony(planet(kHome), kUs);
    VehicleId const ship = vehicle(kUs, design(kShipHull), Location{kHome, {}}).id;
    // An enemy vehicle in the same system, to show that marks follow the owner and not the place.
    VehicleId const theirs = vehicle(kEnemy, design(kShipHull), Location{kHome, {}}).id;
    Fleet fleet;
    fleet.owner = kUs;
    FleetId const fleetId = state.addFleet(std::move(fleet)).id;
    ASSERT_TRUE(state.setComputerControlWithMinisters(kUs, true));
    // Twenty-five bits, one for each of the areas 0 to 24.
    EXPECT_EQ(us().minister_areas, 0x1FFFFFFU);
    EXPECT_EQ(us().ministers_on, 1);
    EXPECT_EQ(held.minister, 1);
    EXPECT_EQ(state.findVehicle(ship)->minister, 1);
    EXPECT_EQ(state.findVehicle(theirs)->minister, 0);
    EXPECT_EQ(state.fleet(fleetId)->minister, 1);
    ASSERT_TRUE(state.setComputerControlWithMinisters(kUs, false));
    EXPECT_EQ(us().kind, kEmpireHuman);
    // Switching off clears every area; the 0x5 from before is not brought back.
    EXPECT_EQ(us().minister_areas, 0U);
    EXPECT_EQ(us().ministers_on, 0);
    EXPECT_EQ(held.minister, 0);
    EXPECT_EQ(state.fleet(fleetId)->minister, 0);
}

TEST_F(ComputerControl, MinisterSwitchesSaveAndRestore) {
    us().ministers_on = 0;
    us().minister_areas = 0x30;
    // One call returns the old switches and turns everything on, so the result must be kept for
    // `restoreMinisters`.
    MinisterSwitches const saved = us().allMinistersOn();
    EXPECT_EQ(saved, (MinisterSwitches{0, 0x30}));
    EXPECT_EQ(us().ministers_on, 1);
    EXPECT_EQ(us().minister_areas, 0x1FFFFFFU);
    us().restoreMinisters(saved);
    EXPECT_EQ(us().ministers_on, 0);
    EXPECT_EQ(us().minister_areas, 0x30U);
}

TEST_F(ComputerControl, MinisterWorkNeverForComputers) {
    us().ministers_on = 1;
    // The empire is still a computer here, and that outweighs the main switch being on.
    EXPECT_FALSE(ministersHaveWork(state, kUs));
    us().kind = kEmpireHuman;
    EXPECT_TRUE(ministersHaveWork(state, kUs));
    us().ministers_on = 0;
    us().minister_areas = 0x1FFF800;  // areas 11 to 24 only
    EXPECT_FALSE(ministersHaveWork(state, kUs));
    us().minister_areas = 0;
    // One marked colony is enough, even with the main switch and every area off.
    colony(planet(kHome), kUs).minister = 1;
    EXPECT_TRUE(ministersHaveWork(state, kUs));
}

TEST_F(ComputerControl, MinisterStyleNameEmptyForTheRaceStyle) {
    us().minister_style = "Cautious";
    us().use_race_style = 1;
    // The stored name is kept while the race style is in use; only the answer leaves it out, so it
    // returns once the flag is cleared.
    EXPECT_EQ(us().ministerStyleName(), "");
    us().use_race_style = 0;
    EXPECT_EQ(us().ministerStyleName(), "Cautious");
}

TEST_F(ComputerControl, GameDifficultyIsTheHighestSet) {
    state.empires[1].ai_difficulty = 2;
    // 7 lies above the top level, 2, and cannot lift the result beyond it.
    state.empires[2].ai_difficulty = 7;
    EXPECT_EQ(state.computerDifficulty(), 2);
    state.empires[1].ai_difficulty = 0;
    state.empires[2].ai_difficulty = -1;
    EXPECT_EQ(state.computerDifficulty(), 0);
    state.empires[1].ai_difficulty = -1;
    // With no level set the answer is Medium, which differs from the 0 above, where one empire was
    // set to Low.
    EXPECT_EQ(state.computerDifficulty(), 1);
    state.empires.clear();
    EXPECT_EQ(state.computerDifficulty(), 1);
}

TEST_F(ComputerControl, BonusFactorByLevel) {
    struct Case {
        std::int32_t level;
        std::int64_t factor;
    };
    // Levels are held to 0 to 3 before the factor is chosen: -4 counts as 0 and gives 1, 9 counts
    // as 3 and gives 5. The planners' own function has to agree with the state's.
    for (Case const c : {Case{-4, 1}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 5}, Case{9, 5}}) {
        state.options.ai_bonus = c.level;
        EXPECT_EQ(state.computerBonusFactor(kEnemy), c.factor) << c.level;
        EXPECT_EQ(ai::computerBonusFactor(state, kEnemy), c.factor) << c.level;
    }
    state.empires[1].kind = kEmpireHuman;
    EXPECT_EQ(state.computerBonusFactor(kEnemy), 1);
    // An empire that does not exist gets the neutral factor 1, as a human does.
    EXPECT_EQ(state.computerBonusFactor(EmpireId{5}), 1);
}

TEST_F(ComputerControl, EffectiveDifficulty) {
    us().ai_difficulty = 7;
    EXPECT_EQ(state.effectiveDifficulty(kUs), 2);
    us().ai_difficulty = -1;
    state.options.ai_difficulty = 0;
    // The game-wide level 0 is ignored until the option flag is set below; then it counts, and 5
    // is held to 2.
    EXPECT_EQ(state.effectiveDifficulty(kUs), 1);  // not a random player
    state.options.option_flags = {1};
    EXPECT_EQ(state.effectiveDifficulty(kUs), 0);
    state.options.ai_difficulty = 5;
    EXPECT_EQ(state.effectiveDifficulty(kUs), 2);
    us().kind = kEmpireHuman;
    us().ai_difficulty = 0;
    // A human plays at Medium whatever level is stored, here 0.
    EXPECT_EQ(state.effectiveDifficulty(kUs), 1);
    EXPECT_EQ(state.effectiveDifficulty(EmpireId{8}), 1);
}

TEST_F(ComputerControl, LowEmpiresMissSomeThingsTheSameWayEveryTime) {
    // Seed and turn are pinned because the expected misses below are literal ids that hold for
    // this one setting.
    state.seed = 0xfeedULL;
    state.turn = 12;
    us().ai_difficulty = 0;
    std::vector<bool> first;
    std::int32_t missed = 0;
    for (std::uint64_t id = 0; id < 1000; ++id) {
        bool const noticed = state.computerNotices(kUs, (std::uint64_t{1} << 40) + id);
        first.push_back(noticed);
        missed += noticed ? 0 : 1;
    }
    // Worked out apart from the code.
    for (std::uint64_t id = 0; id < 12; ++id) EXPECT_EQ(first[id], id != 5 && id != 6) << id;
    state.empires[1].ai_difficulty = 0;
    for (std::uint64_t id = 0; id < 20; ++id) {
        bool const missed1 = id == 2 || id == 7 || id == 13 || id == 14 || id == 16 || id == 17 || id == 18;
        EXPECT_EQ(state.computerNotices(kEnemy, (std::uint64_t{1} << 41) + id), !missed1) << id;
    }
    // Between 5 and 15 percent of the thousand ids may be missed.
    EXPECT_GT(missed, 50);
    EXPECT_LT(missed, 150);
    // Asking again must give the same answers, so a query may not advance any random state.
    for (std::uint64_t id = 0; id < 1000; ++id)
        EXPECT_EQ(state.computerNotices(kUs, (std::uint64_t{1} << 40) + id), first[id]);
    // Medium, High and humans notice everything.
    us().ai_difficulty = 1;
    // Kept at level 0 on purpose: being human alone has to be enough to notice everything.
    state.empires[1].kind = kEmpireHuman;
    state.empires[1].ai_difficulty = 0;
    for (std::uint64_t id = 0; id < 200; ++id) {
        EXPECT_TRUE(state.computerNotices(kUs, (std::uint64_t{1} << 40) + id));
        EXPECT_TRUE(state.computerNotices(kEnemy, (std::uint64_t{1} << 40) + id));
    }
}

}  // namespace
}  // namespace vastrel::game::testing
