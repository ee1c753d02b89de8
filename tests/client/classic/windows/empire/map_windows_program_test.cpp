// The built vastrel program on a small saved game of the sample data set,
// played by an input script as a person plays it: a claim made in the
// Borders window, waypoint 3 set on a sector picked in the main window and
// renamed in the Waypoints window (opened from Empire Status), two systems
// marked in Systems To Avoid; the game saved after the turn holds all
// three. Each window's picture is held against the stored one.
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using game::SystemId;

// Two systems of the galaxy on cells of their own, the home system first
// when it is one.
std::vector<SystemId> twoApart(game::GameState const& state, SystemId home) {
    std::vector<game::System> systems = state.galaxy.systems.list();
    std::stable_partition(systems.begin(), systems.end(), [&](game::System const& each) { return each.id == home; });
    std::vector<SystemId> chosen;
    for (game::System const& system : systems) {
        bool const alone = std::count_if(systems.begin(), systems.end(), [&](game::System const& each) {
                               return std::abs(each.x - system.x) <= 1 && std::abs(each.y - system.y) <= 1;
                           }) == 1;
        if (alone) chosen.push_back(system.id);
        if (chosen.size() == 2) break;
    }
    return chosen;
}

TEST(MapWindowsProgram, AWaypointTwoMarksAndAClaimAreKeptInTheSavedGame) {
    testing::SmallGame made;
    vastrel::test::TempFolder folder;
    game::Empire const& human = *made.state.findEmpire(made.human);
    std::vector<SystemId> const systems = twoApart(made.state, human.home_system);
    ASSERT_EQ(systems.size(), 2U);
    std::string const first = std::to_string(systems[0].value);
    std::string const second = std::to_string(systems[1].value);
    std::string const script = made.login() +
                               "wait 3\n"
                               "expect window borders\n"
                               "click item borders:system-" + second + "\n"
                               "wait 3\n"
                               "screenshot borders\n"
                               "click item Close\n"
                               "wait 3\n"
                               "key F11\n"
                               "wait 3\n"
                               "click item Waypoints\n"
                               "wait 3\n"
                               "expect window waypoints\n"
                               "click item \"3 - \"\n"
                               "wait 2\n"
                               "click item Set\n"
                               "wait 3\n"
                               "click sector 3,4\n"
                               "wait 5\n"
                               "expect window waypoints\n"
                               "click item Rename\n"
                               "wait 3\n"
                               "text \"Forward Base\"\n"
                               "key Enter\n"
                               "wait 3\n"
                               "screenshot waypoints\n"
                               "click item Close\n"
                               "wait 3\n"
                               "key F11\n"
                               "wait 3\n"
                               "click item \"Systems To Avoid\"\n"
                               "wait 3\n"
                               "expect window systems-to-avoid\n"
                               "click item systems-to-avoid:system-" + first + "\n"
                               "wait 2\n"
                               "click item systems-to-avoid:system-" + second + "\n"
                               "wait 2\n"
                               "click item \"Ally Claimed\"\n"
                               "wait 3\n"
                               "screenshot avoid\n"
                               // The Close in front: Empire Status's own lies under the window.
                               "click item Close\n"
                               "wait 3\n"
                               "expect window empire-status\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    game::GameState const after = made.play(folder, {"--open=borders"}, script);
    game::Empire const* const empire = after.findEmpire(made.human);
    ASSERT_NE(empire, nullptr);
    game::Waypoint const& third = empire->waypoints[2];
    EXPECT_EQ(third.set, 1);
    EXPECT_EQ(third.name, "Forward Base");
    EXPECT_EQ(third.location.sector, (game::Sector{3, 4}));
    std::vector<SystemId> avoided = empire->systems_to_avoid;
    std::sort(avoided.begin(), avoided.end(), [](SystemId a, SystemId b) { return a.value < b.value; });
    std::vector<SystemId> expected = systems;
    std::sort(expected.begin(), expected.end(), [](SystemId a, SystemId b) { return a.value < b.value; });
    EXPECT_EQ(avoided, expected);
    EXPECT_NE(std::find(empire->claimed_systems.begin(), empire->claimed_systems.end(), systems[1]),
              empire->claimed_systems.end());
    gfx::test::expectStoredPng(folder.path() / "pictures" / "borders.png", "client/classic/borders_claimed.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "waypoints.png", "client/classic/waypoints_renamed.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "avoid.png", "client/classic/systems_to_avoid_marked.png");
}

}  // namespace
}  // namespace vastrel::client
