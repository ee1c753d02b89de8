// The Game Setup screen's option pages over the sample data set, drawn on a
// Dear ImGui context without a window and clicked through their recorded
// items: the events that may strike as frequency and severity change, the
// technology areas that cannot be removed, the victory rows' years, the
// rows shown for stored values no row has, and the turn style.
#include "client/classic/front/game_setup_pages.h"
#include "game/model/game_options.h"

#include "client/classic/setup_screen_fixture.h"
#include "menu_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// On the whole 1024x768 classic screen, on which the menu is centred.
class Pages : public testing::MenuFrames {
protected:
    // Set before any frame is drawn, so the places recorded for the items and the mouse positions
    // the tests send share one 1024x768 layout.
    Pages() { ImGui::GetIO().DisplaySize = ImVec2(1024, 768); }
};

// The recorded items of that text, in the order drawn, each place once (Dear
// ImGui's hook and the widget may both record one).
std::vector<script::UiItem> itemsCalled(std::string_view text) {
    std::vector<script::UiItem> found;
    for (script::UiItem const& item : script::recordedItems()) {
        // Compared by place alone, and only against items already taken. Two fields with the same
        // text at different places both stay, which is how six "##value" fields give six entries,
        // while a second record of one place is dropped.
        bool const again = std::any_of(found.begin(), found.end(),
                                       [&](script::UiItem const& seen) { return seen.rect == item.rect; });
        if (item.text == text && !again) found.push_back(item);
    }
    return found;
}

TEST(SetupEvents, TheCountAndTheLitRowsFollowSeverityAndFrequencyAtOnce) {
    game::Rules const& rules = *testing::sharedSetupRules();
    // With no event types every comparison below would be "0 of 0" and prove nothing.
    ASSERT_FALSE(rules.eventTypes.empty());
    game::GameOptions options;
    for (std::int32_t severity = 0; severity <= 3; ++severity) {
        options.max_event_severity = severity;
        std::vector<EventRow> const rows = eventRows(rules, options);
        // A row exists for each type whether lit or not; only the lit flag changes with the
        // options. The count below relies on that.
        ASSERT_EQ(rows.size(), rules.eventTypes.size());
        auto const lit = std::count_if(rows.begin(), rows.end(), [](EventRow const& row) { return row.lit; });
        // The text and the rows must agree on what can strike. The expected number is counted from
        // the rows, so the sample events may change without touching this test.
        EXPECT_EQ(possibleEventsText(rules, options),
                  std::to_string(lit) + " of " + std::to_string(rules.eventTypes.size()))
            << severity;
    }
    // The options still hold severity 3 from the last pass, the highest, at which all types must
    // be lit. The frequency is still its default, which has to be other than 0, or the text would
    // be the one expected below.
    EXPECT_EQ(std::to_string(rules.eventTypes.size()) + " of " + std::to_string(rules.eventTypes.size()),
              possibleEventsText(rules, options));
    // Frequency 0 outweighs the severity: that is still 3, yet no row is lit, and the text is
    // words instead of "0 of" the total.
    options.event_frequency = 0;
    EXPECT_EQ(possibleEventsText(rules, options), "none: events are off");
    for (EventRow const& row : eventRows(rules, options)) EXPECT_FALSE(row.lit) << row.title;
}

TEST(SetupEvents, ARowShowsItsFirstTitleElseItsTypeAndASeverityBeyondTheWordsCountsAsLow) {
    auto const rules = testing::setupRules([](ruleset::Ruleset& set) {
        // Exactly two types are left, so "1 of 2" can be written out below.
        set.eventTypes.resize(2);
        set.eventTypes[0].type = "Ship - Damage";
        set.eventTypes[0].severity = "Dire";
        // The first string of a message is its title. An empty one makes the row fall back to the
        // type, here "Ship - Damage".
        set.eventTypes[0].messages = {{"", "text"}};
        set.eventTypes[1].type = "Planet - Plague";
        set.eventTypes[1].severity = "catastrophic";
        set.eventTypes[1].messages = {{"Plague!", "text"}};
    });
    game::GameOptions options;
    // At maximum 0 only the lowest severity passes. "Dire" is no known word, counts as low and is
    // lit; "catastrophic" is recognised despite its small letter, ranks above 0 and stays dark.
    // The row still shows the word as the data set spells it.
    options.max_event_severity = 0;
    std::vector<EventRow> const rows = eventRows(*rules, options);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].title, "Ship - Damage");
    EXPECT_TRUE(rows[0].lit);
    EXPECT_EQ(rows[1].title, "Plague!");
    EXPECT_EQ(rows[1].severity, "catastrophic");
    EXPECT_FALSE(rows[1].lit);
    EXPECT_EQ(possibleEventsText(*rules, options), "1 of 2");
}

TEST_F(Pages, EventsListsAreBoundToFrequencyAndSeverity) {
    game::Rules const& rules = *testing::sharedSetupRules();
    game::GameOptions options;
    // The options are captured by reference, so a choice clicked on the page lands in the object
    // checked below, and the next frame draws it.
    auto const draw = [&](MenuWindow& window) {
        drawEventsPage(window, rules, options);
        return false;
    };
    frame(draw);
    click("None", draw);
    EXPECT_EQ(options.event_frequency, 0);
    click("Catastrophic", draw);
    EXPECT_EQ(options.max_event_severity, 3);
}

TEST_F(Pages, RemoveAllKeepsTheAreasThatCannotBeRemovedCheckedAndDisabled) {
    // The first two rows shown, the first made one that cannot be removed.
    std::vector<std::size_t> const shownOrder = techAreaOrder(*testing::sharedSetupRules());
    // Checked first because both indices are read right after.
    ASSERT_GE(shownOrder.size(), 2U);
    std::size_t const fixedArea = shownOrder[0];
    std::size_t const otherArea = shownOrder[1];
    // Only two flags are changed, not the names or the order of the areas, so indices found in the
    // shared rules still point at the same areas in these.
    auto const rules = testing::setupRules([&](ruleset::Ruleset& set) {
        set.techAreas.at(fixedArea).canBeRemoved = false;
        set.techAreas.at(otherArea).canBeRemoved = true;
    });
    game::GameOptions options;
    auto const draw = [&](MenuWindow& window) {
        drawTechnologyPage(window, *rules, options);
        return false;
    };
    frame(draw);
    click("Remove All", draw);
    std::size_t const areas = rules->techAreas.size();
    // Remove All has to leave one entry for each area, since an area past the end of a short list
    // shows as allowed. The assertion also guards the indexing in the loop.
    ASSERT_EQ(options.tech_areas_allowed.size(), areas);
    for (std::size_t area = 0; area < areas; ++area) {
        // Taken from each area's own flag, because the data set may hold other areas that cannot
        // be removed besides the one fixed above.
        bool const fixed = !rules->techAreas[area].canBeRemoved;
        EXPECT_EQ(options.tech_areas_allowed[area], fixed ? 1 : 0) << area;
        EXPECT_EQ(techAreaShownAllowed(*rules, options, area), fixed) << area;
    }
    EXPECT_EQ(options.tech_areas_allowed[fixedArea], 1);
    script::UiItem const* const fixed = item(rules->techAreas[fixedArea].name);
    ASSERT_NE(fixed, nullptr);
    EXPECT_NE(fixed->flags & script::kUiItemDisabled, 0U);
    // A click on it changes nothing; one on another area allows that one.
    click(rules->techAreas[fixedArea].name, draw);
    EXPECT_EQ(options.tech_areas_allowed[fixedArea], 1);
    // Remove All left this area at 0, so one click turns it to 1.
    click(rules->techAreas[otherArea].name, draw);
    EXPECT_EQ(options.tech_areas_allowed[otherArea], 1);
    click("Allow All", draw);
    EXPECT_EQ(options.tech_areas_allowed, std::vector<std::uint8_t>(areas, 1));
}

TEST(SetupTechnology, AreasSortByTheirLettersAndDigitsAndAShortListShowsTheRestAllowed) {
    // Compared without case, spaces and dashes, the names are "weaponsii", "armor", "weapons" and
    // "armor". The two equal ones keep their index order, 1 before 3, and "weapons" comes before
    // the longer "weaponsii", which gives 1, 3, 2, 0.
    auto const rules = testing::setupRules([](ruleset::Ruleset& set) {
        set.techAreas.resize(4);
        set.techAreas[0].name = "Weapons II";
        set.techAreas[1].name = "armor";
        set.techAreas[2].name = "Weapons";
        set.techAreas[3].name = "A-rmor";
    });
    EXPECT_EQ(techAreaOrder(*rules), (std::vector<std::size_t>{1, 3, 2, 0}));
    game::GameOptions options;
    // One entry for four areas: area 0 reads its stored 0, while area 3 lies past the end and
    // counts as allowed.
    options.tech_areas_allowed = {0};
    EXPECT_FALSE(techAreaShownAllowed(*rules, options, 0));
    EXPECT_TRUE(techAreaShownAllowed(*rules, options, 3));
}

TEST_F(Pages, TheYearsRowShowsTenthsAndStepsWithinItsRange) {
    game::GameOptions options;
    // The row has to be checked, as the box of an unchecked one ignores its arrows.
    options.victory.years = true;
    auto const draw = [&](MenuWindow& window) {
        drawVictoryPage(window, options);
        return false;
    };
    // Row 1 is the years row. A turn is a tenth of a year, so the default of 100 turns shows as
    // "10.0".
    EXPECT_EQ(victoryRows(options.victory).at(1).shown, "10.0");
    frame(draw);
    // The arrows sit beside the value field: "##less" before, "##more" after.
    auto const arrow = [&](bool more) {
        std::vector<script::UiItem> const fields = itemsCalled("##value");
        // One value field for each of the six victory rows; the years field is the second, as in
        // victoryRows.
        EXPECT_EQ(fields.size(), 6U);
        script::UiItem const& years = fields.at(1);
        // Aims 15 pixels beyond the field's edge, inside the arrow button. If the arrows change
        // place or width, this distance has to follow.
        float const x = more ? years.rect.right + 15 : years.rect.left - 15;
        float const y = (years.rect.top + years.rect.bottom) / 2;
        ImGuiIO& io = ImGui::GetIO();
        // Move, press and release each get a frame of their own, so Dear ImGui sees the pointer
        // over the button before the press and the button held before the release.
        io.AddMousePosEvent(x, y);
        frame(draw);
        io.AddMouseButtonEvent(0, true);
        frame(draw);
        io.AddMouseButtonEvent(0, false);
        frame(draw);
    };
    // One step is ten turns, a whole year: 100 becomes 110.
    arrow(true);
    EXPECT_EQ(options.victory.years_turns, 110);
    EXPECT_EQ(victoryRows(options.victory).at(1).shown, "11.0");
    // 30 turns is the bottom of the range. A step down would give 20, so the value stays where it
    // is.
    options.victory.years_turns = 30;
    arrow(false);
    EXPECT_EQ(options.victory.years_turns, 30);
    EXPECT_EQ(victoryRows(options.victory).at(1).shown, "3.0");
    // An unchecked row's box does not react.
    options.victory.years = false;
    // Steps up, not down: a live box would go from 30 to 40, whereas a step down would be stopped
    // by the range and prove nothing.
    arrow(true);
    EXPECT_EQ(options.victory.years_turns, 30);
}

TEST(SetupVictory, RowsAndTheirRanges) {
    game::VictoryConditions victory;
    std::vector<VictoryRow> const rows = victoryRows(victory);
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0].shown, "5000000");
    EXPECT_EQ(rows[0].range, (NumberRange{200'000, 100'000, 10'000'000}));
    EXPECT_EQ(rows[2].shown, "300%");
    EXPECT_EQ(rows[3].shown, "50%");
    EXPECT_EQ(rows[4].shown, "1.0");
    EXPECT_EQ(rows[5].shown, "5.0");
    EXPECT_EQ(rows[5].decimals, 1);
    // The sign is written once. Whole part and remainder of -15 are both negative in C++, and
    // simply joining them would give "-1.-5".
    EXPECT_EQ(yearsText(-15), "-1.5");
    // The index is the row's place in victoryRows, and the value is stored as turns, not years: 42
    // turns are 4.2 years.
    storeVictoryValue(victory, 4, 42);
    EXPECT_EQ(victory.peace_turns, 42);
}

TEST(SetupChoiceRows, StoredValuesOfNoRowShowTheirFallback) {
    game::GameOptions options;
    EXPECT_EQ(startingResourcesRow(options), 1);
    options.starting_resources.minerals = 7777;
    EXPECT_EQ(startingResourcesRow(options), 1);
    // Only the minerals are changed and the other resources keep their defaults, yet the row moves
    // to 2: the minerals alone decide which row is shown. Choosing a row, as below, writes all
    // three.
    options.starting_resources.minerals = 100'000;
    EXPECT_EQ(startingResourcesRow(options), 2);
    options.starting_resources.minerals = 5000;
    EXPECT_EQ(startingResourcesRow(options), 0);
    chooseStartingResources(options, 2);
    EXPECT_EQ(options.starting_resources, (game::Resources{100'000, 100'000, 100'000}));

    struct Case {
        std::int32_t stored;
        int planets;
        int points;
        int autosave;
    };
    // Each stored number goes through three unrelated lookups. 5 is planets row 2 and autosave row
    // 4 but no racial points row, so points fall back to 1. 7 and -1 match nowhere and show the
    // fallbacks 0, 1 and 0.
    Case const cases[] = {{0, 0, 0, 0}, {1, 0, 1, 1}, {3, 1, 1, 3}, {5, 2, 1, 4}, {10, 3, 1, 5},
                          {2000, 0, 1, 0}, {3000, 0, 2, 0}, {5000, 0, 3, 0}, {7, 0, 1, 0}, {-1, 0, 1, 0}};
    for (Case const& c : cases) {
        EXPECT_EQ(startingPlanetsRow(c.stored), c.planets) << c.stored;
        EXPECT_EQ(racialPointsRow(c.stored), c.points) << c.stored;
        EXPECT_EQ(autosaveRow(c.stored), c.autosave) << c.stored;
    }
    // The way back, from row to stored value: planets row 3 gives 10, the number that chose row 3
    // above.
    EXPECT_EQ(startingPlanetsOfRow(3), 10);
    EXPECT_EQ(racialPointsOfRow(0), 0);
    EXPECT_EQ(autosaveTurnsOfRow(4), 5);
}

TEST_F(Pages, ValuesOfNoRowStayStoredUntilARowIsChosen) {
    game::GameOptions options;
    // None of these values has a row, so the page lights fallback rows for them.
    options.starting_resources = {7777, 8, 9};
    options.starting_planets = 7;
    options.racial_points = 1234;
    auto const draw = [&](MenuWindow& window) {
        drawPlayerSettingsPage(window, options);
        return false;
    };
    // Drawn twice without a click: a list that wrote its lit row back into the options would have
    // replaced the stored values by now.
    frame(draw);
    frame(draw);
    EXPECT_EQ(options.starting_resources, (game::Resources{7777, 8, 9}));
    EXPECT_EQ(options.starting_planets, 7);
    EXPECT_EQ(options.racial_points, 1234);
    click("None (0)", draw);
    EXPECT_EQ(options.racial_points, 0);
    click("10", draw);
    EXPECT_EQ(options.starting_planets, 10);
    click("Allowed to start in the same system", draw);
    EXPECT_TRUE(options.same_system_allowed);
}

TEST_F(Pages, TheTurnStyleChoicesSetSimultaneousAndTheOtherMachinesStayOff) {
    // The form is not kept for a later visit; page and test share it through the lambda's
    // reference.
    NewGameForm form = defaultNewGameForm(*testing::sharedSetupRules(), 3);
    SetupPagesState state;
    // Passes on the page's own result, unlike the other draw functions here, so that the last
    // click can report that Restore Defaults was pressed.
    auto const draw = [&](MenuWindow& window) { return drawMechanicsPage(window, form, state); };
    frame(draw);
    // Switched on first, so that the false after the second click comes from that click and not
    // from the default.
    click("Simultaneous Movement", draw);
    EXPECT_TRUE(form.options.simultaneous);
    click("Turn Based Movement", draw);
    EXPECT_FALSE(form.options.simultaneous);
    script::UiItem const* const machines = item("Different Machines");
    ASSERT_NE(machines, nullptr);
    EXPECT_NE(machines->flags & script::kUiItemDisabled, 0U);
    // The option stores the number of turns, 5, not the row's index, which is 4.
    click("Every 5 Turns", draw);
    EXPECT_EQ(form.options.autosave_turns, 5);
    EXPECT_TRUE(click("Restore Defaults", draw));
}

TEST_F(Pages, GameSettingsOfferTheComputerPlayersOnlyWhenModsDo) {
    game::GameOptions options;
    SetupPagesState state;
    auto const draw = [&](MenuWindow& window) {
        drawGameSettingsPage(window, options, state);
        return false;
    };
    frame(draw);
    // The state starts without computer players offered, so the button is left out altogether, not
    // merely disabled.
    EXPECT_EQ(item("Computer Player Limits"), nullptr);
    EXPECT_EQ(item("Mod Options"), nullptr);
    script::UiItem const* const cheats = item("Cheat codes allowed");
    ASSERT_NE(cheats, nullptr);
    EXPECT_NE(cheats->flags & script::kUiItemDisabled, 0U);
    click("No Ruins", draw);
    EXPECT_TRUE(options.no_ruins);
    // The page reads this flag from the state as it draws, so a new frame is needed before the
    // button can be clicked.
    state.computerPlayersOffered = true;
    frame(draw);
    click("Computer Player Limits", draw);
    // The click only marks the limits as open in the state.
    EXPECT_TRUE(state.computerPlayerLimits.open);
}

}  // namespace
}  // namespace vastrel::client::classic
