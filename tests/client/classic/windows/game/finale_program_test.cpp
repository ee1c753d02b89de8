// The built vastrel program under the virtual screen on a small game of two
// empires whose only victory condition is two turns passed, over a copy of
// the sample installation that names one victory picture for the Finale:
// the computer plays both turns, the game reaches its last turn, and after
// the sign-in the Finale stands over the galaxy with that picture, held
// against the stored one. Its Scores open over it and close back to it;
// closing it leaves the game running.
#include "client/classic/session/classic_session.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "game/galaxy/game_setup.h"
#include "game/newgame/new_game.h"
#include "ruleset/load.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// The sample installation copied into `install`, its Settings.txt naming
// one victory picture of the Finale, which it gets.
void writeInstallation(fs::path const& install) {
    fs::copy(classic::testing::kSampleInstall, install, fs::copy_options::recursive);
    fs::path const settingsFile = install / "Data" / "Settings.txt";
    std::string settings = test::readFile(settingsFile);
    std::size_t const end = settings.rfind("*END*");
    ASSERT_NE(end, std::string::npos);
    settings.insert(end, "Num Finale Victory Pictures := 1\r\nFinale Victory Picture 1 := Laurels.bmp\r\n\r\n");
    test::writeFile(settingsFile, settings);
    test::writeFile(install / "Pictures" / "Game" / "Finale" / "Laurels.bmp",
                    test::paintedBmp(160, 96, [](std::uint32_t x, std::uint32_t y) {
                        bool const band = y >= 40 && y < 56;
                        return test::Rgba{static_cast<std::uint8_t>(band ? 230 : 30 + x),
                                          static_cast<std::uint8_t>(band ? 190 : 40 + y),
                                          static_cast<std::uint8_t>(band ? 60 : 120), 255};
                    }));
}

TEST(FinaleProgram, ASmallGameRunToItsVictoryConditionShowsTheFinale) {
    test::TempFolder folder;
    fs::path const install = folder.path() / "install";
    writeInstallation(install);
    if (::testing::Test::HasFatalFailure()) return;
    ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
    ASSERT_TRUE(loaded.ruleset);
    auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), install);

    game::GameSetup setup;
    setup.seed = 7;
    setup.options.systems = 8;
    setup.options.simultaneous = true;
    setup.options.victory.years = true;
    setup.options.victory.years_turns = 2;
    for (std::uint8_t const kind : {classic::testing::kHuman, classic::testing::kComputer}) {
        game::EmpireSetup empire;
        empire.kind = kind;
        setup.empires.push_back(empire);
    }
    auto made = game::newGame(*rules, setup, game::NewGameExtras{});
    ASSERT_TRUE(made.ok()) << made.error();
    game::GameState const state = std::move(made).value();
    ASSERT_EQ(state.turn, 0);
    game::EmpireId const human = classic::testing::firstOfKind(state, classic::testing::kHuman);
    {
        (void)classic::testing::sessionSettings();
        classic::ClassicSession session(rules, state, human, classic::SessionMode::Local);
        ASSERT_TRUE(session.saveGame(folder.path() / "small.gam", "Small").ok());
    }
    // A simultaneous game of one human, without a password, opens straight
    // into the human's empire.
    test::writeFile(folder.path() / "play.txt", "wait 10\n"
                                                    "expect window finale\n"
                                                    "screenshot finale\n"
                                                    "click item Scores\n"
                                                    "wait 3\n"
                                                    "expect window scores\n"
                                                    // The Finale's Close is drawn first.
                                                    "click item Close\n"
                                                    "wait 3\n"
                                                    "expect window finale\n"
                                                    "click item Close\n"
                                                    "wait 3\n"
                                                    "expect screen game\n");
    testing::RunSetup run;
    run.classicDir = install.string();
    testing::Finished const finished =
        testing::runProgram(folder, {"--load=small.gam", "--turns=2", "--open=none", "--input-script=play.txt",
                                     "--script-output=pictures"},
                            run);
    ASSERT_EQ(finished.exitCode, 0) << finished.output << finished.log;
    EXPECT_NE(finished.output.find("input-script play: passed"), std::string::npos) << finished.output;
    EXPECT_EQ(testing::warningsBeyondTheInstallation(finished.log), "") << finished.log;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "finale.png", "client/finale_program.png");
}

}  // namespace
}  // namespace vastrel::client
