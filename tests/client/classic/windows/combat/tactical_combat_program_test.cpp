// The built vastrel program under the virtual screen, played by an input
// script: the human's ships wait where the computer's raiders are ordered
// to; the turn meets them in a space battle, the script chooses
// "Tactical", begins, selects a ship by its recorded piece, moves it, fires
// on an enemy and ends the phase, then resolves the rest until "Combat
// Complete". The first phase and the end are held against stored
// pictures, and the game saved after the turn holds the battle.
#include "client/classic/session/classic_session.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/session_fixture.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "game/battle/meeting_state.h"
#include "game/model/empire.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunSetup;
using testing::runProgram;

TEST(TacticalCombatProgram, ASpaceBattleFoughtByHandToItsEnd) {
    std::shared_ptr<game::Rules const> const rules = classic::testing::sharedSampleRules();
    game::GameState state = game::battletest::humanWaitingState(*rules);
    state.options.autosave_turns = 1;
    // The human's raiders go where the computer's ships wait: the move is
    // the human's own, so the computer's plans cannot call the battle off.
    game::Location start;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == game::EmpireId{1}) start = vehicle.location;
    }
    for (game::Vehicle& vehicle : state.vehicles) {
        bool const human = vehicle.owner == game::EmpireId{0};
        vehicle.location = human ? start : game::battletest::kWaiting;
        vehicle.orders.clear();
        if (!human) continue;
        game::Order moveTo;
        moveTo.kind = 0;  // Move To
        moveTo.location = game::battletest::kWaiting;
        vehicle.orders = {moveTo};
    }
    std::int32_t const turn = state.turn;
    testing::TempFolder folder;
    {
        auto session = std::make_unique<classic::ClassicSession>(rules, state, game::EmpireId{0},
                                                                 classic::SessionMode::Local);
        ASSERT_TRUE(session->saveGame(folder.path() / "meeting.gam", "Meeting").ok());
    }
    vastrel::test::writeFile(folder.path() / "play.txt",
                             "wait 5\n"
                             "click tag button:end-turn\n"
                             "click item Yes\n"
                             "wait-until { window = \"strategic-combat\" } within 3000\n"
                             "click item Tactical\n"
                             "wait 5\n"
                             "expect window tactical-combat\n"
                             "click item Begin\n"
                             "wait 120\n"
                             // The overview brings the human's raider into the map's view.
                             "click at 808,657\n"
                             "wait 3\n"
                             "click item piece:own\n"
                             "wait 3\n"
                             "screenshot phase1\n"
                             "click item piece:own offset 0,40\n"
                             "wait 120\n"
                             // And then the computer's ships.
                             "click at 896,655\n"
                             "wait 3\n"
                             "click item piece:enemy\n"
                             "wait 120\n"
                             "click item \"End Turn\"\n"
                             "wait 900\n"
                             "click item Orders\n"
                             "wait 3\n"
                             "click item \"Resolve Combat\"\n"
                             "wait 3\n"
                             "click item Yes\n"
                             // Resolving passes the rest of the battle at once.
                             "wait 30\n"
                             "screenshot complete\n"
                             "click item OK\n"
                             // The other raider, still on its way, is asked whether to attack too.
                             "click item No\n"
                             "wait 30\n"
                             "click tag button:end-turn\n"
                             "click item Yes\n"
                             "wait-turn " + std::to_string(turn + 1) + " within 3000\n"
                             "wait 30\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    Finished const run = runProgram(
        folder, {"--load=meeting.gam", "--input-script=play.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "phase1.png", "client/combat/tactical_phase1.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "complete.png", "client/combat/tactical_complete.png");

    fs::path const saved = testing::autosaveIn(folder.path() / "user");
    ASSERT_FALSE(saved.empty()) << run.log;
    classic::OpenedGame opened = classic::openSavedGame(rules, saved, nullptr);
    ASSERT_TRUE(opened.ok()) << opened.error();
    game::GameState const& after = opened.value()->state;
    ASSERT_GT(after.turn, turn);
    ASSERT_FALSE(after.battles.empty()) << "the battle fought by hand is the turn's";
    EXPECT_EQ(after.battles.back().location, game::battletest::kWaiting);
}

// The practice battle with Auto on: each End Turn has the next round
// played for the player's side, well past the third, and the battle then
// resolved runs to "Combat Complete" and closes. Movement is not animated
// and the pace is fast, so that each round's show ends within its wait.
TEST(TacticalCombatProgram, ThePracticeBattleWithAutoOnGoesRoundByRoundToItsEnd) {
    test::TempFolder folder;
    test::writeFile(folder.path() / "user" / "classic_settings.toml",
                    "[options]\nanimate_combat_movement = false\nfast_tactical_combat = true\n");
    std::string script = "wait 5\nclick item Begin\nwait 30\nclick item Auto\nwait 150\n";
    for (int round = 0; round < 4; ++round) script += "click item \"End Turn\"\nwait 150\n";
    script +=
        "expect { battle_turn = 5 }\n"
        "click item Auto\nwait 10\nclick item \"End Turn\"\nwait 150\n"
        "click item Orders\nwait 3\nclick item \"Resolve Combat\"\nwait 3\nclick item Yes\nwait 30\n"
        "click item OK\nwait 5\n"
        "expect { not = { window = \"tactical-combat\" } }\n";
    test::writeFile(folder.path() / "play.txt", script);
    Finished const run = runProgram(folder, {"--quick-start", "--seed=5", "--systems=12", "--open=tactical",
                                             "--input-script=play.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
}

// A new player has designed no warship: the sample battles that --help
// offers fight with the warships his race's computer player would design,
// and the game itself gains no design.
TEST(TacticalCombatProgram, AQuickStartOpensTheSampleBattles) {
    for (std::string const window : {"tactical", "strategic-combat"}) {
        SCOPED_TRACE(window);
        test::TempFolder folder;
        test::writeFile(folder.path() / "play.txt", "wait 5\n"
                                                    "expect window " +
                                                        std::string(window == "tactical" ? "tactical-combat" : window) +
                                                        "\n"
                                                        "wait 5\n");
        Finished const run = runProgram(folder, {"--quick-start", "--seed=5", "--systems=12", "--open=" + window,
                                                 "--input-script=play.txt"});
        ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
        EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace vastrel::client
