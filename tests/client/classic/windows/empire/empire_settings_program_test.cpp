// The built vastrel program on a small saved game of the sample data set,
// played by an input script as a person plays it: from Empire Status the
// Ministers window ticks "Troops" alone, Empire Options unticks a client
// switch and Repair Priorities moves a group up; the game saved after the
// turn holds all three. Each window's picture is held against its stored one.
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client {
namespace {

// A game is built in memory, its starting values are noted, and a script made partly from those
// values is played by the real program, which hands back the state it saved. The checks then
// compare that saved state with the noted values. A click that reached the wrong row or a command
// lost before saving therefore shows up as a wrong field, while drawing faults show up in the
// pictures. The order inside the script matters, because each window is opened from Empire Status
// and has to be closed before the next button is clicked.
TEST(EmpireSettingsProgram, MinistersOptionsAndRepairOrderChangedInTheWindowsAreSaved) {
    testing::SmallGame made;
    game::Empire* const before = made.state.findEmpire(made.human);
    ASSERT_NE(before, nullptr);
    // Copied before the game is played, since both the script and the final comparison need the
    // original order. The script clicks the second entry by its name and the check swaps the first
    // two, so a shorter list could not be tested.
    std::vector<std::string> const defaults = before->repair_priorities.list();
    ASSERT_GE(defaults.size(), 2U);
    // The script's click flips this switch, so it has to start at 1 for the 0 expected after the
    // turn to prove a change.
    ASSERT_EQ(before->interface_settings.confirm_scrap, 1);
    vastrel::test::TempFolder folder;
    // The list in the Ministers window is wheeled down before Troops is clicked, and of the two
    // Close clicks at the end the first shuts Repair Priorities and the second Empire Status.
    std::string const script = made.login() +
                               "key F11\n"
                               "wait 3\n"
                               "expect window empire-status\n"
                               "click item Ministers\n"
                               "wait 3\n"
                               "expect window ministers\n"
                               "click item \"Select None\"\n"
                               "wait 3\n"
                               "wheel item \"Facility Construction\" by -10\n"
                               "wait 3\n"
                               "click item Troops\n"
                               "wait 3\n"
                               "screenshot ministers\n"
                               "click item Close\n"
                               "wait 3\n"
                               "click item \"Empire Options\"\n"
                               "wait 3\n"
                               "expect window empire-options\n"
                               "click item \"Confirm scrapping\"\n"
                               "wait 3\n"
                               "screenshot options\n"
                               "click item Close\n"
                               "wait 3\n"
                               "click item \"Repair Priorities\"\n"
                               "wait 3\n"
                               "expect window repair-priorities\n"
                               "click item \"2.  " +
                               defaults[1] +
                               "\"\n"
                               "wait 3\n"
                               "click item \"Move Up\"\n"
                               "wait 3\n"
                               "screenshot repair\n"
                               "click item Close\n"
                               "wait 3\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    game::GameState const after = made.play(folder, {}, script);
    game::Empire const* const empire = after.findEmpire(made.human);
    ASSERT_NE(empire, nullptr);
    // Select None empties the set first, so the single bit 24 left over comes from the click on
    // Troops; a leftover area would add another bit.
    EXPECT_EQ(empire->minister_areas, 0x1000000U) << "only Troops";
    EXPECT_EQ(empire->interface_settings.confirm_scrap, 0);
    std::vector<std::string> moved = defaults;
    // Moving the second entry up exchanges it with the first and leaves the rest of the order
    // alone.
    std::swap(moved[0], moved[1]);
    EXPECT_EQ(empire->repair_priorities.list(), moved);
    std::filesystem::path const pictures = folder.path() / "pictures";
    gfx::test::expectStoredPng(pictures / "ministers.png", "client/classic/ministers.png");
    gfx::test::expectStoredPng(pictures / "options.png", "client/classic/empire_options.png");
    gfx::test::expectStoredPng(pictures / "repair.png", "client/classic/repair_priorities.png");
}

}  // namespace
}  // namespace vastrel::client
