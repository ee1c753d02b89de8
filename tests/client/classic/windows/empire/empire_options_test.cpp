// The Empire Options window over a small game: the client switches as one
// SetInterfaceOptions at the end of a frame with a click, the game settings
// each as its own command at the click, the two rows over when orders are
// cleared, the marker bits, and what a refusal leaves in the status line.
#include "client/classic/windows/empire/empire_windows.h"
#include "empire_window_frames.h"
#include "game/commands/records/empire_commands.h"
#include "game/commands/records/fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The tests here write settings straight into the empire, click a row of the window by its label
// and read back both the commands the session recorded and the empire's fields. A label therefore
// has to match the window's text exactly. SetUp opens the window before a test body runs, so a
// test that changes the empire first either reopens the window or draws frames before it clicks.
// Refusals are produced by raising turnOver on the session around a click and lowering it again
// afterwards.
constexpr char const* kOnEnemy = "Clear orders on entering a system with an enemy";
constexpr char const* kOnAnyone = "Clear orders on entering a system with any other empire";
constexpr char const* kSlr = "Marker Slr: system-wide long range scanners";
constexpr char const* kFirstRow = "Show the log at the start of each turn";

class EmpireOptions : public testing::EmpireWindowFrames {
protected:
    void SetUp() override { reopen(); }
    void reopen() { open(makeEmpireOptionsScreen, ScreenId::EmpireOptions); }
    // The status line's text is recorded as an item with "error:" in front, so callers pass the
    // bare text.
    [[nodiscard]] static bool shows(std::string const& text) { return item("error:" + text) != nullptr; }
};

TEST_F(EmpireOptions, TheTwoRowsOverClearingOrders) {
    struct Case {
        std::uint8_t before;
        char const* row;
        std::uint8_t after;
    };
    using game::cmd::kEncounterClearAny;
    using game::cmd::kEncounterClearEnemy;
    using game::cmd::kEncounterClearNever;
    // The two boxes show one value of three steps: the enemy row is ticked at Enemy and Any, the
    // anyone row at Any alone. Unticking the enemy row at Any therefore drops both and gives
    // Never, while ticking the anyone row at Never jumps to Any.
    for (Case const& c : {Case{kEncounterClearAny, kOnEnemy, kEncounterClearNever},
                          Case{kEncounterClearAny, kOnAnyone, kEncounterClearEnemy},
                          Case{kEncounterClearNever, kOnAnyone, kEncounterClearAny},
                          Case{kEncounterClearNever, kOnEnemy, kEncounterClearEnemy},
                          Case{kEncounterClearEnemy, kOnEnemy, kEncounterClearNever},
                          Case{kEncounterClearEnemy, kOnAnyone, kEncounterClearAny}}) {
        SCOPED_TRACE(std::string(c.row) + " from " + std::to_string(c.before));
        // The six cases share one session, so commands of the previous case must go or the count
        // of one below would fail.
        session->turnCommands.clear();
        empire().clear_orders_on_encounter = c.before;
        reopen();
        scrollTo(c.row, kFirstRow);
        click(c.row, body());
        std::vector<game::cmd::SetEncounterOptions> const changes = given<game::cmd::SetEncounterOptions>();
        // Only one field is filled in, so comparing the whole struct also fails if the window
        // sends a second setting along with it.
        game::cmd::SetEncounterOptions expected;
        expected.clear_orders_on_encounter = c.after;
        ASSERT_EQ(changes.size(), 1U);
        EXPECT_EQ(changes[0], expected) << "no other setting is given";
        EXPECT_EQ(empire().clear_orders_on_encounter, c.after);
        EXPECT_TRUE(given<game::cmd::SetInterfaceOptions>().empty());
    }
}

TEST_F(EmpireOptions, TheSlrMarkerSetsBitElevenAlone) {
    // The second start value has bits 0, 2 and 10 set: 0x405 with 0x800 added gives 0xC05, which
    // shows that neighbouring markers survive. Starting from 0 shows the bit on its own.
    for (std::int16_t const markers : {std::int16_t{0}, std::int16_t{0x405}}) {
        SCOPED_TRACE(markers);
        session->turnCommands.clear();
        empire().interface_settings.facility_markers = markers;
        // Copied before the click, so the comparison covers the settings this test does not touch.
        game::InterfaceOptions expected = empire().interface_settings;
        expected.facility_markers = static_cast<std::int16_t>(markers | 0x800);
        reopen();
        scrollTo(kSlr, kFirstRow);
        click(kSlr, body());
        std::vector<game::cmd::SetInterfaceOptions> const changes = given<game::cmd::SetInterfaceOptions>();
        ASSERT_EQ(changes.size(), 1U);
        EXPECT_EQ(changes[0].options, expected) << "every other switch as it was";
        // Counts commands of whatever type, so a game setting sent beside the switch would be
        // caught too.
        EXPECT_EQ(session->turnCommands.size(), 1U);
    }
    EXPECT_EQ(empire().interface_settings.facility_markers, 0x405 | 0x800);
}

TEST_F(EmpireOptions, OpeningAndClosingWithoutAClickGivesNothing) {
    // Drawing the boxes must not count as changing them, even over several frames, and closing
    // must not send the unchanged options.
    frames(3, body());
    click("Close", body());
    EXPECT_FALSE(isOpen);
    EXPECT_TRUE(session->turnCommands.empty());
}

TEST_F(EmpireOptions, AClientSwitchIsOneCommandAtTheEndOfTheFrame) {
    // Written after SetUp has opened the window; the frames that follow draw the box ticked, so
    // the click turns 1 into 0.
    empire().interface_settings.confirm_scrap = 1;
    frames(2, body());
    click("Confirm scrapping", body());
    frames(2, body());
    std::vector<game::cmd::SetInterfaceOptions> const changes = given<game::cmd::SetInterfaceOptions>();
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].options.confirm_scrap, 0);
    EXPECT_EQ(empire().interface_settings.confirm_scrap, 0);
}

TEST_F(EmpireOptions, ARefusedGameSettingKeepsItsTextPastALaterSwitch) {
    std::uint8_t const avoided = empire().avoid_tagged_minefields;
    scrollTo("Avoid minefields", kFirstRow);
    session->turnOver = true;
    click("Avoid minefields", body());
    // Lowered directly after the click, because this setting is asked for at the click itself and
    // has already been refused.
    session->turnOver = false;
    frames(2, body());
    std::string refusal;
    // The wording belongs to the session, so the text is found by its prefix and kept, prefix
    // included, for the lookups below.
    for (script::UiItem const& each : script::recordedItems()) {
        if (each.text.starts_with("error:")) refusal = each.text;
    }
    ASSERT_FALSE(refusal.empty()) << "the session's refusal text is shown";
    EXPECT_EQ(empire().avoid_tagged_minefields, avoided);

    // The box still shows the unchanged setting: the next click asks for
    // the other value.
    scrollTo("Warp point names", "Avoid minefields");
    click("Warp point names", body());
    frames(2, body());
    EXPECT_EQ(given<game::cmd::SetInterfaceOptions>().size(), 1U) << "the switch was taken";
    EXPECT_NE(item(refusal), nullptr) << "an accepted switch does not clear the text";
    scrollTo("Avoid minefields", "Warp point names");
    click("Avoid minefields", body());
    std::vector<game::cmd::SetEncounterOptions> const changes = given<game::cmd::SetEncounterOptions>();
    // The row was clicked twice, but the refused request left no command behind.
    ASSERT_EQ(changes.size(), 1U);
    // With a stored 0 both clicks ask for true; had the box kept the refused value, the second
    // click would ask for false.
    EXPECT_EQ(changes[0].avoid_tagged_minefields, std::optional<bool>(avoided == 0));
    frames(2, body());
    EXPECT_EQ(item(refusal), nullptr) << "a command of the window that succeeds clears it";
}

TEST_F(EmpireOptions, ARefusedSwitchSpringsBackWithTheFixedText) {
    game::InterfaceOptions const before = empire().interface_settings;
    session->turnOver = true;
    click("Confirm scrapping", body());
    // The session must still refuse during these frames: a client switch is sent at the end of a
    // frame, later than a game setting.
    frames(2, body());
    session->turnOver = false;
    EXPECT_EQ(empire().interface_settings, before);
    EXPECT_TRUE(shows("The options cannot be changed now."));
    EXPECT_TRUE(session->turnCommands.empty());

    // The colony-type question gives its own command.
    bool const picked = empire().choose_colony_type != 0;
    click("Pick the colony type when a colony is founded", body());
    std::vector<game::cmd::SetEmpireOptions> const changes = given<game::cmd::SetEmpireOptions>();
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].choose_colony_type, std::optional<bool>(!picked));
    // Neither of the command's other two settings may be filled in by this click.
    EXPECT_FALSE(changes[0].ai_minimal_changes || changes[0].password_hash);
    EXPECT_EQ(empire().choose_colony_type != 0, !picked);
}

}  // namespace
}  // namespace vastrel::client::classic
