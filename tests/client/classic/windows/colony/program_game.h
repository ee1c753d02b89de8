#pragma once
// A small simultaneous game of the sample data set for the built program's
// runs by input scripts: saved, played with the program's arguments and a
// script that ends the turn, and opened again from the game saved after it.
#include "client/classic/session/classic_session.h"
#include "client/classic/session/saved_game_open.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client::testing {

struct SmallGame {
    std::shared_ptr<game::Rules const> rules = classic::testing::sharedSampleRules();
    game::GameState state = classic::testing::sampleGame({classic::testing::kHuman, classic::testing::kComputer}, true);
    game::EmpireId human = classic::testing::firstOfKind(state, classic::testing::kHuman);
    std::int32_t turn = state.turn;

    SmallGame() { state.options.autosave_turns = 1; }
    // A simultaneous game of one human, without a password, opens straight
    // into the human's empire.
    [[nodiscard]] std::string login() const { return "wait 10\n"; }
    [[nodiscard]] std::string endTurn() const {
        return "click tag button:end-turn\nclick item Yes\nwait-turn " + std::to_string(turn + 1) +
               " within 3000\nwait 30\n";
    }
    // Saves the game, runs the program on it with the arguments and the
    // script, and opens the game saved after the turn.
    [[nodiscard]] game::GameState play(TempFolder const& folder, std::vector<std::string> arguments,
                                       std::string const& script) {
        {
            auto session = classic::testing::makeSession(state, human);
            if (!session->saveGame(folder.path() / "small.gam", "Small").ok()) throw std::runtime_error("no save");
        }
        vastrel::test::writeFile(folder.path() / "play.txt", script);
        RunSetup setup;
        setup.classicDir = classic::testing::kSampleInstall.string();
        arguments.insert(arguments.begin(), "--load=small.gam");
        arguments.push_back("--input-script=play.txt");
        arguments.push_back("--script-output=pictures");
        Finished const run = runProgram(folder, arguments, setup);
        EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
        EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
        std::filesystem::path const saved = autosaveIn(folder.path() / "user");
        if (saved.empty()) throw std::runtime_error("no autosave: " + run.log);
        classic::OpenedGame opened = classic::openSavedGame(rules, saved, nullptr);
        if (!opened.ok()) throw std::runtime_error(opened.error());
        return opened.value()->state;
    }
};

}  // namespace vastrel::client::testing
