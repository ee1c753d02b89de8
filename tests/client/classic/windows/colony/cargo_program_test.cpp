// The built vastrel program on a saved game of the cargo windows' small
// game, played by an input script as a person plays it: Transfer Cargo
// opened on the home colony moves five troops onto the barge, the main
// window's Jettison order on the selected barge throws two of them away,
// and the turn ends; the game saved after the turn holds both changes.
#include "cargo_game.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/saved_game_open.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "game/model/cargo.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::autosaveIn;
using testing::RunSetup;
using testing::runProgram;

TEST(CargoProgram, FiveTroopsMovedOntoTheBargeAndTwoJettisonedAreInTheSavedGame) {
    classic::testing::CargoGame game;
    game.state.options.autosave_turns = 1;
    std::int32_t const turn = game.state.turn;
    std::uint32_t const barge = static_cast<std::uint32_t>(game.barge.value);
    test::TempFolder folder;
    {
        auto session = classic::testing::makeSession(game.state, game.human);
        ASSERT_TRUE(session->saveGame(folder.path() / "cargo.gam", "Cargo").ok());
    }
    // A simultaneous game of one human, without a password, opens straight
    // into the human's empire.
    test::writeFile(folder.path() / "cargo.txt",
                    "wait 10\n"
                    "click item \"Move Five\"\n"
                    "click item Grunt\n"
                    "click item \"status:Moved 5 Grunt.\"\n"
                    "click item Close\n"
                    "wait 3\n"
                    "click tag order:jettison\n"
                    "wait 3\n"
                    "click item \"Move One\"\n"
                    "click item Grunt\n"
                    "wait 2\n"
                    "click item Grunt\n"
                    "wait 2\n"
                    "click item OK\n"
                    "wait 3\n"
                    "click tag button:end-turn\n"
                    "click item Yes\n"
                    "wait-turn " + std::to_string(turn + 1) + " within 3000\n"
                    "wait 30\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    Finished const run = runProgram(folder,
                                    {"--load=cargo.gam", "--select=" + std::to_string(barge),
                                     "--open=Transfer Cargo", "--input-script=cargo.txt", "--script-output=pictures"},
                                    setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script cargo: passed"), std::string::npos) << run.output;

    fs::path const saved = autosaveIn(folder.path() / "user");
    ASSERT_FALSE(saved.empty()) << run.log;
    classic::OpenedGame opened = classic::openSavedGame(game.rules, saved, nullptr);
    ASSERT_TRUE(opened.ok()) << opened.error();
    game::GameState const& after = opened.value()->state;
    ASSERT_GT(after.turn, turn);
    game::UnitStacks const& aboard = after.findVehicle(game.barge)->cargo.units;
    ASSERT_EQ(aboard.size(), 1u);
    EXPECT_EQ(aboard[0], (game::UnitStack{game.grunt, 3}));
    game::UnitStacks const& stored = after.findColony(game.home)->cargo.units;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], (game::UnitStack{game.grunt, 35}));
}

}  // namespace
}  // namespace vastrel::client
