// The built vastrel program on a saved simultaneous game of the sample data
// set, played by an input script as a person plays it: a right click on the
// main window's galaxy panel opens the Galaxy Map window, the overlays are
// switched, a click on the map opens a system's notes and a note is typed
// and confirmed; after the turn the saved game holds the note.
#include "client/classic/windows/colony/program_game.h"
#include "game/model/empire.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

TEST(GalaxyMapProgram, ANoteWrittenThroughTheMapIsKeptInTheSavedGame) {
    testing::SmallGame game;
    std::string const note = "Scouted from the galaxy map";
    test::TempFolder folder;
    game::GameState const after = game.play(folder, {},
        game.login() +
        "right-click system home\n"
        "wait 5\n"
        "expect window galaxy-map\n"
        "click item \"Enemy Claimed\"\n"
        "wait 2\n"
        "click item Spaceports\n"
        "wait 2\n"
        "click item Presence\n"
        "wait 2\n"
        "click tag galaxy-map:map\n"
        "wait 5\n"
        "text \"" + note + "\"\n"
        "key Enter\n"
        "wait 5\n"
        "screenshot noted\n"
        "click item Close\n"
        "wait 5\n" +
        game.endTurn());
    game::Empire const& human = *after.findEmpire(game.human);
    std::vector<std::string> const& notes = human.knowledge.notes;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), note), 1) << "one system holds the note";
}

}  // namespace
}  // namespace vastrel::client
