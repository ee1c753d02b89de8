// The built vastrel program on a small saved game of the sample data set,
// played by input scripts as a person plays it: the Tech Tree opened by its
// name exports both pages into the run's saves folder, and a right click on
// the home colony's population opens Races On Planet.
#include "client/classic/windows/colony/program_game.h"
#include "client/classic/windows/empire/tech_texts.h"
#include "client/gfx/stored_picture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

TEST(TechTreeProgram, BothPagesAreExportedIntoTheSavesFolder) {
    testing::SmallGame made;
    made.state.options.complete_tech_tree = true;  // the whole tree is exported
    vastrel::test::TempFolder folder;
    std::string const script = made.login() +
                               "wait 3\n"
                               "expect window tech-tree\n"
                               "click item Export\n"
                               "wait 3\n"
                               "click item OK\n"
                               "wait 3\n"
                               "click item \"Tech Levels\"\n"
                               "wait 3\n"
                               "click item Export\n"
                               "wait 3\n"
                               "key Enter\n"
                               "wait 3\n"
                               "screenshot exported\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    (void)made.play(folder, {"--open=tech-tree"}, script);
    std::filesystem::path const saves = folder.path() / "user" / "saves";
    std::string const areas = vastrel::test::readFile(saves / "TechAreas.txt");
    std::string const levels = vastrel::test::readFile(saves / "TechLevels.txt");
    EXPECT_EQ(areas, classic::techTreeCsv(classic::techTreeRows(*made.rules, false)));
    EXPECT_EQ(levels, classic::techTreeCsv(classic::techTreeRows(*made.rules, true)));
    EXPECT_TRUE(levels.starts_with("Hull Architecture,1,Skiff\nHull Architecture,1,Corvette\n")) << levels;
    EXPECT_TRUE(areas.starts_with("Hull Architecture,")) << areas;
    EXPECT_EQ(areas.find('\r'), std::string::npos) << "single line feeds";
    gfx::test::expectStoredPng(folder.path() / "pictures" / "exported.png", "client/classic/tech_tree_exported.png");
}

TEST(RacesOnPlanetProgram, ARightClickOnTheColonysPopulationOpensIt) {
    testing::SmallGame made;
    vastrel::test::TempFolder folder;
    std::string const script = made.login() +
                               "right-click item report:population\n"
                               "wait 5\n"
                               "expect window races-on-planet\n"
                               "screenshot races\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    (void)made.play(folder, {}, script);
    gfx::test::expectStoredPng(folder.path() / "pictures" / "races.png", "client/classic/races_on_planet_program.png");
}

}  // namespace
}  // namespace vastrel::client
