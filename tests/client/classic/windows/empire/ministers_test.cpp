// The Ministers window over a small game: each click one SetMinisters or
// SetEmpireOptions with only the field it changes, the style shown by name,
// and the individual ministers switched only after a "Yes".
#include "client/app/no_boxes.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "empire_window_frames.h"
#include "core/log.h"
#include "game/commands/records/empire_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The window is already open when a test begins, so a test that then changes the empire directly
// has to draw frames before the window shows the change. The commands given and the recorded items
// are what the tests check.
class Ministers : public testing::EmpireWindowFrames {
protected:
    void SetUp() override { open(makeMinistersScreen, ScreenId::Ministers); }
    void reopen() { open(makeMinistersScreen, ScreenId::Ministers); }
    // The last item of that text: an entry of the open list, not the
    // preview of the same text drawn before it.
    void clickEntry(std::string_view text) {
        std::vector<script::UiItem> const found = itemsCalled(text);
        // A failed ASSERT leaves only this helper; the test that called it goes on to its own
        // checks.
        ASSERT_FALSE(found.empty()) << text;
        script::Rect const& rect = found.back().rect;
        // Clicked by position, because the text alone fits both the preview and the entry.
        click(ImVec2((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), body());
    }
    // The text of the refusal shown, empty for none.
    [[nodiscard]] static std::string shownRefusal() {
        for (script::UiItem const& each : script::recordedItems()) {
            if (each.text.starts_with("error:")) return each.text;
        }
        return {};
    }
};

TEST_F(Ministers, TickingTroopsFromNothingSetsItsBitAlone) {
    empire().minister_areas = 0;
    scrollTo("Troops", "Facility Construction");
    click("Troops", body());
    std::vector<game::cmd::SetMinisters> const changes = given<game::cmd::SetMinisters>();
    // One field is set on a fresh command and the whole is compared, which also proves that the
    // other fields were left out.
    game::cmd::SetMinisters expected;
    // This is bit 24, the highest of the 25 bits that Select All sets.
    expected.areas = 0x1000000U;
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0], expected) << "no other field is set";
    EXPECT_EQ(empire().minister_areas, 0x1000000U);

    // Unticked again, only that bit goes.
    empire().minister_areas = 0x1000001U;
    // The mask now holds bits 24 and 0. Unticking has to turn 0x1000001 into 0x1, which works only
    // if the window starts from the empire's present mask and not from one remembered earlier.
    frames(2, body());
    ASSERT_NE(item("Troops"), nullptr);
    click("Troops", body());
    ASSERT_EQ(given<game::cmd::SetMinisters>().size(), 2U);
    EXPECT_EQ(given<game::cmd::SetMinisters>()[1].areas, 0x1U);
}

TEST_F(Ministers, SelectAllAndSelectNoneWhateverTheMask) {
    for (std::uint32_t const mask : {0U, 0x1000000U, game::kDefaultMinisterAreas, game::kAllMinisterAreas}) {
        SCOPED_TRACE(mask);
        // The session is shared by all four masks, so the commands of the previous one are dropped
        // before counting.
        session->turnCommands.clear();
        empire().minister_areas = mask;
        frames(2, body());
        click("Select All", body());
        click("Select None", body());
        std::vector<game::cmd::SetMinisters> const changes = given<game::cmd::SetMinisters>();
        ASSERT_EQ(changes.size(), 2U);
        // Both buttons send a complete mask and not a change to the old one, so each starting mask
        // gives the same two values. Select All sends its command even from kAllMinisterAreas.
        EXPECT_EQ(changes[0].areas, std::optional<std::uint32_t>(0x1FFFFFFU));
        EXPECT_EQ(changes[1].areas, std::optional<std::uint32_t>(0U));
        EXPECT_FALSE(changes[0].complete_ai || changes[0].individual || changes[0].style);
    }
}

TEST_F(Ministers, TheSwitchesGiveOneFieldEach) {
    // The three flags start at 0, so each click on a box turns its flag on and the value to expect
    // is true.
    empire().new_vehicles_under_minister = 0;
    empire().ai_minimal_changes = 0;
    empire().use_race_style = 0;
    frames(2, body());
    click("Put newly built vehicles and launched units under their individual ministers", body());
    click("In a simultaneous game, the computer changes nothing when it plays a missed turn for us", body());
    click("Ministers follow our race's own style", body());
    click("Complete AI Off", body());
    std::vector<game::cmd::SetMinisters> const changes = given<game::cmd::SetMinisters>();
    // Four clicks give three of these commands, because the box about missed turns belongs to the
    // empire options. The race style, clicked third, is therefore at index 1.
    ASSERT_EQ(changes.size(), 3U);
    game::cmd::SetMinisters vehicles;
    vehicles.new_vehicles = true;
    game::cmd::SetMinisters race;
    race.use_race_style = true;
    game::cmd::SetMinisters computer;
    computer.complete_ai = false;
    EXPECT_EQ(changes[0], vehicles);
    EXPECT_EQ(changes[1], race);
    EXPECT_EQ(changes[2], computer);
    std::vector<game::cmd::SetEmpireOptions> const options = given<game::cmd::SetEmpireOptions>();
    ASSERT_EQ(options.size(), 1U);
    EXPECT_EQ(options[0].ai_minimal_changes, std::optional<bool>(true));
    EXPECT_FALSE(options[0].password_hash || options[0].choose_colony_type);
}

TEST_F(Ministers, TheStyleShowsByNameAndIsChosenFromTheInstalledOnes) {
    // A folder no longer installed still shows by name.
    empire().minister_style = "Vanished";
    empire().use_race_style = 0;
    frames(2, body());
    ASSERT_NE(item("Vanished"), nullptr);
    EXPECT_FALSE(disabled("Vanished"));

    // Disabled under the race's own style, still showing it.
    empire().use_race_style = 1;
    frames(2, body());
    EXPECT_TRUE(disabled("Vanished"));
    // With no style of its own the empire shows "Race", and that preview is disabled in the same
    // way as a named one.
    empire().minister_style.clear();
    frames(2, body());
    EXPECT_TRUE(disabled("Race"));

    empire().use_race_style = 0;
    frames(2, body());
    click("Race", body());
    // The list has to be drawn before its entries are recorded and can be clicked.
    frames(2, body());
    ASSERT_NE(item("Bold"), nullptr) << "the sample installation's styles are listed";
    clickEntry("Cautious");
    frames(2, body());
    std::vector<game::cmd::SetMinisters> const changes = given<game::cmd::SetMinisters>();
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].style, std::optional<std::string>("Cautious"));
    EXPECT_NE(item("Cautious"), nullptr) << "the preview follows the empire";

    // "Race" gives the empty style.
    click("Cautious", body());
    frames(2, body());
    clickEntry("Race");
    ASSERT_EQ(given<game::cmd::SetMinisters>().size(), 2U);
    EXPECT_EQ(given<game::cmd::SetMinisters>()[1].style, std::optional<std::string>(""));
}

TEST_F(Ministers, TheIndividualMinistersSwitchOnlyAfterYes) {
    // A refusal stands in the status line first.
    session->turnOver = true;
    // With the turn over the command is refused. That leaves an error in the status line and
    // nothing in the turn's commands, so the later check for no commands still holds.
    click("Select All", body());
    session->turnOver = false;
    frames(2, body());
    std::string const refusal = shownRefusal();
    ASSERT_FALSE(refusal.empty());

    click("Indiv. On", body());
    frames(2, body());
    ASSERT_NE(item("Turn individual ministers ON for all ships and planets?"), nullptr);
    click("No", body());
    frames(2, body());
    EXPECT_EQ(item("Turn individual ministers ON for all ships and planets?"), nullptr);
    EXPECT_TRUE(given<game::cmd::SetMinisters>().empty());
    EXPECT_EQ(shownRefusal(), refusal) << "No keeps the status";

    // Off is confirmed before On, so the order of the two commands shows that each question sends
    // its own value.
    click("Indiv. Off", body());
    frames(2, body());
    ASSERT_NE(item("Turn individual ministers OFF for all ships and planets?"), nullptr);
    click("Yes", body());
    frames(2, body());
    click("Indiv. On", body());
    frames(2, body());
    click("Yes", body());
    frames(2, body());
    std::vector<game::cmd::SetMinisters> const changes = given<game::cmd::SetMinisters>();
    ASSERT_EQ(changes.size(), 2U);
    game::cmd::SetMinisters off;
    off.individual = false;
    game::cmd::SetMinisters on;
    on.individual = true;
    EXPECT_EQ(changes[0], off);
    EXPECT_EQ(changes[1], on);
    EXPECT_TRUE(shownRefusal().empty()) << "a success clears the status";
}

TEST_F(Ministers, WithoutBoxesTheQuestionIsAnsweredNo) {
    // The log is shared by the whole process and may already hold this line, so it is counted
    // before and after. ends_with ignores whatever the log puts in front of the message.
    auto const logged = [] {
        std::vector<std::string> const lines = core::recentLogLines();
        return std::count_if(lines.begin(), lines.end(), [](std::string const& line) {
            return line.ends_with("No box (-nd): Confirm: Turn individual ministers ON for all ships and planets? (No)");
        });
    };
    auto const before = logged();
    setNoBoxes(true);
    click("Indiv. On", body());
    frames(3, body());
    // Switched back before the first check, so that boxes work again for later tests whatever the
    // checks find.
    setNoBoxes(false);
    EXPECT_EQ(item("Turn individual ministers ON for all ships and planets?"), nullptr);
    EXPECT_EQ(item("Yes"), nullptr);
    // The entire list is checked here, not just one kind: a question answered No gives no command
    // at all.
    EXPECT_TRUE(session->turnCommands.empty());
    EXPECT_EQ(logged(), before + 1) << "the question is logged once, with its answer";
}

}  // namespace
}  // namespace vastrel::client::classic
