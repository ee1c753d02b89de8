// Quick-start setups made into games of the sample data set and played by
// the built-in computer players for a few turns: the random game turn by
// turn as the quick-start screen starts it, and a lesson's game, whose own
// options go over the quick start's, in simultaneous turns.

#include "client/classic/new_game/quick_start.h"

#include "game/codec/validation.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/model/vehicle.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"
#include "learn/lesson_setup.h"

#include "client/classic/race_rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Makes games from quick-start setups, plays three turns of each, and checks that the computers
// acted, the human did not and the final state validates. Both tests take one path:
// quickStartSetup gives a setup, newGame makes a state of it, and the turn functions change that
// state in place. The random game goes through advanceLiveGame once and then endLiveTurn per
// round, while the lesson's game needs one processTurn per turn. Refusals are joined into one text
// for the failure messages.
std::string refusalsOf(game::TurnResult const& result) {
    std::string text;
    for (game::Refusal const& refusal : result.refusals) text += refusal.text + "\n";
    return text;
}

// Every computer and neutral empire has designed and built something of its
// own; the human, whose ministers are off, has not.
void expectOnlyComputersActed(game::GameState const& state) {
    for (game::Empire const& empire : state.empires) {
        game::EmpireId const id = empire.id;
        // Vehicles of all empires lie in one list on the state, so an empire's own are found by
        // owner.
        auto const vehicles = std::count_if(state.vehicles.begin(), state.vehicles.end(),
                                            [&](game::Vehicle const& v) { return v.owner == id; });
        if (empire.kind == game::kEmpireHuman) {
            EXPECT_TRUE(empire.designs.empty()) << empire.name;
            EXPECT_EQ(vehicles, 0) << empire.name;
        } else {
            EXPECT_FALSE(empire.designs.empty()) << empire.name;
            EXPECT_GT(vehicles, 0) << empire.name;
        }
    }
}

TEST(QuickStartGame, TheRandomGamePlaysTurnByTurn) {
    game::Rules const& rules = testing::sampleRules();
    std::vector<std::size_t> const styles = quickStartStyles(rules);
    // Stops the test here, since front() of an empty vector is undefined.
    ASSERT_FALSE(styles.empty());
    // The styles are indexes into racePresets, while quickStartSetup takes the style as text, here
    // the preset's folder.
    std::string const style = rules.racePresets[styles.front()].folder;
    game::GameSetup const setup = quickStartSetup(rules, style, 4242, std::nullopt);
    // Without a given count the opponents are drawn at random, so the test asks for the player and
    // at least two more, not for an exact number.
    ASSERT_GE(setup.empires.size(), 3U);
    EXPECT_FALSE(setup.options.simultaneous);

    auto made = game::newGame(rules, setup, game::NewGameExtras{});
    ASSERT_TRUE(made.ok()) << made.error();
    game::GameState state = std::move(made).value();
    ASSERT_EQ(state.empires.size(), setup.empires.size());
    // The player's settings reach its empire in the game.
    EXPECT_EQ(state.empires[0].minister_areas, 0U);
    EXPECT_EQ(state.empires[0].clear_orders_on_encounter, game::kClearOrdersOnAnyEmpire);

    game::TurnResult const started = game::advanceLiveGame(rules, state, game::LiveOptions{}, nullptr);
    ASSERT_TRUE(started.refusals.empty()) << refusalsOf(started);
    // Read after advanceLiveGame, so that the difference checked at the end covers the three
    // rounds alone.
    auto const firstTurn = state.turn;
    for (int round = 0; round < 3; ++round) {
        // Ends the turn of empire 0, the human. Three such calls have to move the turn number on
        // by three, the computers' play included.
        game::TurnResult const result =
            game::endLiveTurn(rules, state, game::EmpireId{0}, game::LiveOptions{}, nullptr);
        ASSERT_TRUE(result.refusals.empty()) << round << ": " << refusalsOf(result);
        // The test has no answer to give to a battle question, so one ends it here.
        ASSERT_FALSE(result.battleQuestion.has_value()) << round;
    }
    EXPECT_EQ(state.turn, firstTurn + 3);
    expectOnlyComputersActed(state);
    game::DataSetSizes const sizes = rules.dataSetSizes();
    // An empty text means that the validator found nothing wrong.
    EXPECT_EQ(game::validateGameState(state, &sizes), "");
}

TEST(QuickStartGame, ALessonsGameIsTheQuickStartWithTheLessonsOptions) {
    game::Rules const& rules = testing::sampleRules();
    learn::LessonSetup lesson;
    lesson.race = "Ulmari";
    lesson.seed = 77;
    lesson.computerPlayers = 2;
    lesson.systems = 14;
    lesson.techLevel = 1;
    lesson.turnBased = false;
    lesson.noRuins = true;

    game::GameSetup const quick =
        quickStartSetup(rules, lesson.race, static_cast<std::uint64_t>(*lesson.seed), lesson.computerPlayers);
    // A copy, so that quick stays as it was and shows below what applyTo changed.
    game::GameSetup setup = quick;
    game::NewGameExtras extras;
    lesson.applyTo(setup, extras);

    EXPECT_EQ(setup.seed, 77U);
    ASSERT_EQ(setup.empires.size(), 3U);
    EXPECT_EQ(setup.empires[0].kind, game::kEmpireHuman);
    ASSERT_TRUE(setup.empires[0].race.has_value());
    EXPECT_EQ(setup.empires[0].race->style, "Ulmari");
    for (std::size_t i = 1; i < setup.empires.size(); ++i) {
        EXPECT_EQ(setup.empires[i].kind, game::kEmpireComputer);
        EXPECT_NE(setup.empires[i].preset, "Ulmari");
    }
    // The lesson changes options only; the empires stay as the quick start drew them.
    EXPECT_EQ(setup.empires, quick.empires);
    // Starting from the quick start's options and overwriting four of them also proves that the
    // lesson leaves the others alone. turnBased = false turns up as simultaneous = true.
    game::GameOptions expected = quick.options;
    expected.systems = 14;
    expected.start_tech_level = 1;
    expected.simultaneous = true;
    expected.no_ruins = true;
    EXPECT_EQ(setup.options, expected);

    // These must be the extras that applyTo was given along with the setup.
    auto made = game::newGame(rules, setup, extras);
    ASSERT_TRUE(made.ok()) << made.error();
    game::GameState state = std::move(made).value();
    EXPECT_EQ(state.galaxy.systems.size(), 14U);
    auto const firstTurn = state.turn;
    for (int turn = 0; turn < 3; ++turn) {
        game::TurnResult const result = game::processTurn(rules, state, {}, game::TurnOptions{});
        ASSERT_TRUE(result.refusals.empty()) << turn << ": " << refusalsOf(result);
    }
    EXPECT_EQ(state.turn, firstTurn + 3);
    expectOnlyComputersActed(state);
    game::DataSetSizes const sizes = rules.dataSetSizes();
    EXPECT_EQ(game::validateGameState(state, &sizes), "");
}

}  // namespace
}  // namespace vastrel::client::classic
