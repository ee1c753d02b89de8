// The new-game form's defaults: the record's own and those a data set gives.

#include "client/classic/new_game/new_game_form.h"

#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vastrel::client::classic {
namespace {

// Pins the new-game form's defaults at two levels: what a record made with no arguments holds, and
// what defaultNewGameForm makes of a rules object and a seed. The first test spells each value
// out, so a changed default fails on its own line. The second starts from that same record,
// overwrites just the fields the data set should give and compares whole forms, so a stray change
// elsewhere shows as well.
TEST(NewGameForm, ARecordMadeWithNoArgumentsHoldsTheSetupScreensDefaults) {
    NewGameForm const form;
    EXPECT_EQ(form.seed, 1U);
    EXPECT_EQ(form.gameId, 0U);
    EXPECT_TRUE(form.empires.empty());
    EXPECT_TRUE(form.randomComputerEmpires);
    EXPECT_EQ(form.randomComputerLevel, kRandomEmpiresMedium);
    EXPECT_TRUE(form.randomNeutralEmpires);
    EXPECT_EQ(form.randomNeutralLevel, kRandomEmpiresMedium);
    EXPECT_FALSE(form.map.has_value());
    EXPECT_EQ(form.computerPlayer, game::ComputerPlayer{});

    // The options a fresh game has are the screens' defaults.
    game::GameOptions const& o = form.options;
    // This shows that the form puts nothing of its own over the options. It would still hold if a
    // default in GameOptions changed, so the literals below pin the values themselves.
    EXPECT_EQ(o, game::GameOptions{});
    EXPECT_EQ(o.event_frequency, 1);
    EXPECT_EQ(o.max_event_severity, 3);
    EXPECT_EQ(o.tech_cost, 1);
    EXPECT_EQ(o.start_tech_level, 0);
    EXPECT_TRUE(o.tech_areas_allowed.empty());
    EXPECT_EQ(o.starting_resources, (game::Resources{20000, 20000, 20000}));
    EXPECT_EQ(o.racial_points, 2000);
    EXPECT_EQ(o.home_planet_value, 1);
    EXPECT_EQ(o.starting_planets, 1);
    EXPECT_FALSE(o.same_system_allowed);
    EXPECT_TRUE(o.evenly_distributed);
    EXPECT_EQ(o.score_display, 1);
    EXPECT_EQ(o.max_units_per_player, 1000);
    EXPECT_EQ(o.max_ships_per_player, 200);
    EXPECT_TRUE(o.allow_gifts && o.allow_tech_trades && o.allow_intel && o.allow_surrender);
    EXPECT_FALSE(o.no_tactical_combat || o.complete_tech_tree || o.team_mode || o.no_ruins || o.only_breathable ||
                 o.only_home_type);
    EXPECT_EQ(o.ai_difficulty, 1);
    EXPECT_EQ(o.ai_bonus, 0);
    EXPECT_EQ(o.victory, game::VictoryConditions{});
    EXPECT_FALSE(o.victory.score || o.victory.years || o.victory.percent_of_second || o.victory.tech_percent ||
                 o.victory.peace || o.victory.delay);
    EXPECT_FALSE(o.ai_sees_everything || o.players_save_map || o.simultaneous);
    EXPECT_EQ(o.autosave_turns, 0);
    EXPECT_EQ(o.quadrant_size, 1);
    EXPECT_EQ(o.systems, 0);
    EXPECT_TRUE(o.all_warp_points_connected && o.all_planets_same_size);
    EXPECT_FALSE(o.no_warp_points || o.warp_points_anywhere || o.all_systems_seen || o.omnipresent ||
                 o.finite_resources);
    EXPECT_EQ(o.ai_planning_budget, 200'000'000);
    EXPECT_EQ(o.ai_call_budget, 5'000'000);
    EXPECT_EQ(o.ai_memory_limit, 1'048'576);
    EXPECT_EQ(o.rules_hook_budget, 50'000'000);
    EXPECT_EQ(o.rules_turn_budget, 2'000'000'000);
    EXPECT_EQ(o.mod_data_limit, 1'048'576);
    EXPECT_TRUE(o.mod_options.empty());
}

TEST(NewGameForm, TheDataSetGivesTheQuadrantTypeAndTheLimits) {
    game::Rules const& sample = testing::sampleRules();
    NewGameForm expected;
    expected.seed = 42;
    // The sample's limits differ from the record's own 200 ships and 1000 units, so a value that
    // was never read from the data set cannot pass.
    expected.options.quadrant_type = "Standard Quadrant";
    expected.options.max_ships_per_player = 400;
    expected.options.max_units_per_player = 800;
    EXPECT_EQ(defaultNewGameForm(sample, 42), expected);
    // Seed 0 is not kept: the form falls back to 1, the record's own seed.
    EXPECT_EQ(defaultNewGameForm(sample, 0).seed, 1U);

    // Without the entries, or with entries that are no whole numbers, the
    // record's own values stay.
    ruleset::Ruleset set;
    // The ships entry is there but is text, so the limit stays 200. The units limit and the
    // quadrant type have no entry at all, which covers the other case.
    set.settings.set("Default Number Of Ships Per Player", "plenty");
    auto const bare = testing::makeRules(std::move(set));
    NewGameForm plain;
    plain.seed = 3;
    EXPECT_EQ(defaultNewGameForm(*bare, 3), plain);
}

}  // namespace
}  // namespace vastrel::client::classic
