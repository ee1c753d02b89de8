// The built vastrel program under the virtual screen, played by an input
// script: a saved game whose last turn had a battle opens the combat
// replay by its name; the script turns the event list on in the options
// window, then plays the battle with Next and Space, one combat turn each,
// the card of a ship under the mouse after the first.
// The options window and both combat turns are held against stored
// pictures, and so is the message of a turn without battles (its dialog
// alone).
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "game/model/empire.h"

#include "replay_battles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunSetup;
using testing::runProgram;

// The rectangle of a picture, from (left, top) up to (right, bottom).
gfx::test::PngPicture cropped(gfx::test::PngPicture const& whole, int left, int top, int right, int bottom) {
    gfx::test::PngPicture part;
    part.width = std::max(0, std::min(right, whole.width) - left);
    part.height = std::max(0, std::min(bottom, whole.height) - top);
    for (int y = top; y < top + part.height; ++y) {
        auto const row = whole.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * whole.width + left) * 4;
        part.pixels.insert(part.pixels.end(), row, row + static_cast<std::ptrdiff_t>(part.width) * 4);
    }
    return part;
}

// The stored picture's match within the small dialog of the 800 by 600
// screen alone: the main window behind it shows the game's own figures.
void expectStoredSmallDialog(fs::path const& drawn, std::string const& storedName) {
    std::optional<gfx::test::PngPicture> const picture = gfx::test::readPng(drawn.string());
    ASSERT_TRUE(picture) << drawn;
    std::optional<gfx::test::PngPicture> const expected =
        gfx::test::readPng(std::string(VASTREL_TEST_DATA) + "/" + storedName);
    ASSERT_TRUE(expected) << storedName << " cannot be read; the run drew " << drawn;
    constexpr int kLeft = 240;
    constexpr int kTop = 224;
    constexpr int kRight = 560;
    constexpr int kBottom = 376;
    gfx::test::expectSimilarPictures(cropped(*picture, kLeft, kTop, kRight, kBottom),
                                     cropped(*expected, kLeft, kTop, kRight, kBottom),
                                     drawn.string() + " with " + storedName);
}

TEST(CombatReplayProgram, TheLastTurnsBattleIsPlayedTurnByTurn) {
    testing::SmallGame made;
    game::EmpireId const other = classic::testing::firstOfKind(made.state, classic::testing::kComputer);
    made.state.battles = {classic::test::shipsAgainstColony(made.state, made.human, other)};
    testing::TempFolder folder;
    {
        auto session = classic::testing::makeSession(made.state, made.human);
        ASSERT_TRUE(session->saveGame(folder.path() / "battle.gam", "Battle").ok());
    }
    vastrel::test::writeFile(folder.path() / "play.txt",
                             made.login() +
                                 "expect window combat-replay\n"
                                 "click item Options\n"
                                 "wait 3\n"
                                 "expect window combat-replay-options\n"
                                 "click item \"List each combat turn's events and the summary\"\n"
                                 "wait 3\n"
                                 "screenshot options\n"
                                 "click item Close\n"
                                 "wait 3\n"
                                 "click item Next\n"
                                 "wait 400\n"
                                 // The mouse left on the second ship shows its card.
                                 "click at 410,400\n"
                                 "wait 3\n"
                                 "screenshot turn1\n"
                                 "key Space\n"
                                 "wait 500\n"
                                 "screenshot turn2\n"
                                 "key Escape\n"
                                 "wait 3\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    Finished const run =
        runProgram(folder,
                   {"--load=battle.gam", "--open=combat-replay", "--input-script=play.txt", "--script-output=pictures"},
                   setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "options.png", "client/combat/replay_options.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "turn1.png", "client/combat/replay_turn1.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "turn2.png", "client/combat/replay_turn2.png");
}

TEST(CombatReplayProgram, ATurnWithoutBattlesHasOnlyItsMessage) {
    testing::SmallGame made;
    made.state.battles.clear();
    testing::TempFolder folder;
    {
        auto session = classic::testing::makeSession(made.state, made.human);
        ASSERT_TRUE(session->saveGame(folder.path() / "calm.gam", "Calm").ok());
    }
    vastrel::test::writeFile(folder.path() / "play.txt", made.login() +
                                                             "expect window combat-replay\n"
                                                             "screenshot none\n"
                                                             "click item Close\n"
                                                             "wait 3\n"
                                                             "expect { not = { window = \"combat-replay\" } }\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    Finished const run = runProgram(
        folder, {"--load=calm.gam", "--open=combat-replay", "--input-script=play.txt", "--script-output=pictures"},
        setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    expectStoredSmallDialog(folder.path() / "pictures" / "none.png", "client/combat/replay_none.png");
}

}  // namespace
}  // namespace vastrel::client
