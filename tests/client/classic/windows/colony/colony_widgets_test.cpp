// The colony windows' widgets on a Dear ImGui context without a window, over
// a small simultaneous game of the sample data set: the status line, the
// report popups, the notices, the button row, the table row and the
// mini-map's marks.

#include "client/app/no_boxes.h"
#include "client/classic/host_frames.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/design_report.h"
#include "client/classic/windows/parts/galaxy_mini_map.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/parts/table_row.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/model/design.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::firstColonyOf;
using testing::firstOfKind;
using testing::firstVehicleOf;
using testing::kComputer;
using testing::kHuman;

// Drives the colony popups, button row, table row and mini-map one frame at a time, and reads the
// outcome from the recorded items and tags, from return values and from the widgets' own fields.
// Most tests put the drawing in a body lambda that also copies the popup state out, because ImGui
// answers such questions within a frame. A click needs a position, so the item must have been
// drawn and recorded before centreOf can aim at it. Tests change the session's game state directly
// to stage a case. The geometry and marker tests call plain functions and need neither frames nor
// a game.
class ColonyWidgets : public testing::HostFrames {
protected:
    [[nodiscard]] static bool shown(std::string_view text) {
        auto const& items = script::recordedItems();
        return std::any_of(items.begin(), items.end(), [&](script::UiItem const& item) { return script::itemCalled(item, text); });
    }
    // Gives the first match in recording order. A miss marks the test as failed but does not stop
    // it, so the caller goes on with a default item.
    [[nodiscard]] static script::UiItem item(std::string_view text) {
        for (script::UiItem const& each : script::recordedItems()) {
            if (script::itemCalled(each, text)) return each;
        }
        ADD_FAILURE() << "no item " << text;
        return {};
    }
    [[nodiscard]] static ImVec2 centreOf(script::UiItem const& each) {
        return ImVec2((each.rect.left + each.rect.right) / 2, (each.rect.top + each.rect.bottom) / 2);
    }

    // Both initialisers need the session, which the base class has set up by then, and home reads
    // human, so human has to stay declared first.
    game::EmpireId human = firstOfKind(session->state, kHuman);
    game::ObjectId home = firstColonyOf(session->state, human);
};

// A refusal writes the text and sets the error flag, while a later accepted command leaves both as
// they were, so the player can still read what went wrong.
TEST_F(ColonyWidgets, AStatusTextOutlivesLaterSuccesses) {
    ASSERT_EQ(session->empire, human);
    game::QueueTarget const target{home, game::VehicleId::none()};
    StatusText status;
    // The queue has no item 99, so the command is refused and its text becomes the status.
    EXPECT_FALSE(status.submit(ui, game::cmd::QueueRemove{target, 99}));
    EXPECT_TRUE(status.error);
    EXPECT_EQ(status.text, "No such item");
    EXPECT_TRUE(status.submit(ui, game::cmd::QueueFlags{target, true, false, false, -1}));
    EXPECT_EQ(status.text, "No such item");
    EXPECT_TRUE(status.error);
    // Shows that the second command did reach the colony, so the unchanged text is not the result
    // of a submit that did nothing.
    EXPECT_EQ(session->state.findColony(home)->queue.on_hold, 1);
}

// The popup is given an id, not a vehicle, so the vehicle can vanish between two frames while the
// popup stays up. It must then say so and still close by its button and by Escape.
TEST_F(ColonyWidgets, AVehicleGoneWhileShownIsNoLongerKnownAndStillCloses) {
    game::VehicleId const ship = firstVehicleOf(session->state, human);
    ColonyReportPopup popup;
    popup.showVehicle(ship);
    bool open = false;
    auto const body = [&] {
        popup.draw(ui);
        // ImGui takes the id from the three hash signs on, so the test finds the popup without
        // knowing the title in front of them.
        open = ImGui::IsPopupOpen("###colreport");
    };
    // The popup gets a second frame after the one that opens it, so its contents are laid out
    // before the recorded items are read.
    frame(body);
    frame(body);
    EXPECT_TRUE(open);
    EXPECT_FALSE(shown("No longer known"));
    // The ship goes from the state without the popup being told. The next draw has to cope with an
    // id that finds nothing.
    std::erase_if(session->state.vehicles, [&](game::Vehicle const& each) { return each.id == ship; });
    frame(body);
    EXPECT_TRUE(shown("No longer known"));
    EXPECT_TRUE(open);
    click(centreOf(item("Close")), body);
    frame(body);
    EXPECT_FALSE(open);

    // Shows the same popup object again for the vehicle that is already gone, so a closed popup
    // must be reusable and Escape must work with nothing to report.
    popup.showVehicle(ship);
    frame(body);
    frame(body);
    ASSERT_TRUE(open);
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(open);
}

// The body draws nothing but the colony report, so the item report is drawn from within it and
// both see the same key press. One Escape must close the inner one alone.
TEST_F(ColonyWidgets, EscapeGoesToTheItemReportFirst) {
    ColonyReportPopup popup;
    popup.showPlanet(home);
    bool open = false;
    bool itemOpen = false;
    auto const body = [&] {
        popup.draw(ui);
        open = ImGui::IsPopupOpen("###colreport");
    };
    frame(body);
    frame(body);
    ASSERT_TRUE(open);
    popup.itemReport.show(ItemRef{ItemKind::Facility, 0, -1});
    frame(body);
    frame(body);
    // Copied and asserted before the key goes out. Without an open item report the first Escape
    // would belong to the colony report, and the test would prove nothing.
    itemOpen = popup.itemReportWasOpen;
    ASSERT_TRUE(itemOpen);
    press(ImGuiKey_Escape, body);
    // Gives the outer popup one more draw with the item report gone before its flag is checked.
    frame(body);
    EXPECT_TRUE(open) << "the first Escape is the item report's";
    EXPECT_FALSE(popup.itemReportWasOpen);
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(open);
}

TEST_F(ColonyWidgets, NoticesOfDifferentTitlesAreDifferentPopups) {
    Notice first;
    Notice second;
    // ImGui ignores what stands before three hash signs when it makes an id, so two titles simply
    // put in front of the same suffix would share one popup. The test holds popupLabel to making
    // the title count.
    std::string const firstLabel = popupLabel("First", "###notice");
    std::string const secondLabel = popupLabel("Second", "###notice");
    bool firstOpen = false;
    bool secondOpen = false;
    auto const body = [&] {
        first.draw(ui);
        second.draw(ui);
        firstOpen = ImGui::IsPopupOpen(firstLabel.c_str());
        secondOpen = ImGui::IsPopupOpen(secondLabel.c_str());
    };
    first.open("One", "First");
    frame(body);
    EXPECT_TRUE(firstOpen);
    EXPECT_FALSE(secondOpen);
    // Opening a notice that is still up replaces its text in place. A single Enter then closes it,
    // so no second notice was left waiting behind the first.
    first.open("One again", "First");
    EXPECT_EQ(first.text, "One again");
    frame(body);
    press(ImGuiKey_Enter, body);
    EXPECT_FALSE(firstOpen);
}

TEST_F(ColonyWidgets, WithoutBoxesNoticesAndQuestionsOnlyLog) {
    // The switch is set by a free function and belongs to no fixture, so it would carry over into
    // later tests if it were not set back right after the frame.
    setNoBoxes(true);
    Notice notice;
    notice.open("Text", "Title");
    Confirmation question;
    question.open("Sure?", "Asking");
    // Starts as true so that the false expected below has to come from draw.
    bool yes = true;
    frame([&] {
        notice.draw(ui);
        yes = question.draw(ui);
    });
    setNoBoxes(false);
    EXPECT_FALSE(notice.openRequest);
    EXPECT_FALSE(question.openRequest);
    EXPECT_FALSE(yes);
}

// The caller acts when draw returns true, so a yes reported in two frames would carry out the
// action twice. The test keeps the answer of each frame and wants exactly one true among them.
TEST_F(ColonyWidgets, AConfirmationAnswersYesInOneFrame) {
    Confirmation question;
    question.open("Scrap it?", "Scrap");
    std::vector<bool> answers;
    auto const body = [&] { answers.push_back(question.draw(ui)); };
    frame(body);
    frame(body);
    press(ImGuiKey_Y, body);
    frame(body);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), 1);
    std::string const label = popupLabel("Scrap", "###confirm");
    bool open = true;
    // Asks ImGui without drawing the question again. The flag starts as true, so the false must
    // come from this frame.
    frame([&] { open = ImGui::IsPopupOpen(label.c_str()); });
    EXPECT_FALSE(open);
}

TEST_F(ColonyWidgets, ButtonRows) {
    struct Case {
        std::vector<PopupButton> buttons;
        int clicked;  // the button clicked in the row, -1 none
    } const cases[] = {
        {{}, -1},
        {{{"Only", true}}, 0},
        {{{"Yes", true}, {"No", true}}, 1},
        {{{"Yes", true}, {"No", false}}, -1},
    };
    // The last button of each row is the one clicked. With Yes and No both enabled that gives
    // index 1, while a No whose flag is false gives nothing, so seen stays at -1.
    for (Case const& each : cases) {
        int result = -1;
        int seen = -1;
        auto const body = [&] {
            result = popupButtonRow(ui, each.buttons.data(), static_cast<int>(each.buttons.size()));
            // The result is overwritten in each frame the body runs, so a hit could be gone again
            // by the time the click helper returns. This keeps the last index that was reported.
            if (result >= 0) seen = result;
        };
        frame(body);
        if (each.buttons.empty()) {
            // The data pointer of an empty vector may be null, so the row has to go by the count
            // and answer -1.
            EXPECT_EQ(result, -1);
            EXPECT_FALSE(shown("Yes"));
            continue;
        }
        script::UiItem const last = item(each.buttons.back().label);
        if (each.buttons.size() == 1) {
            EXPECT_GT(last.rect.right - last.rect.left, 900) << "the full width";
        }
        click(centreOf(last), body);
        EXPECT_EQ(seen, each.clicked);
    }
}

// A row reports the second press as a double click and not as a further click, so a caller that
// selects on one and opens on the other does not do both.
TEST_F(ColonyWidgets, ADoubleClickOnATableRowIsNoClick) {
    std::vector<RowClick> clicks;
    auto const body = [&] {
        if (ImGui::BeginTable("rows", 2)) {
            clicks.push_back(ui.tableRow(7, false));
            ImGui::TextUnformatted("cell");
            ImGui::EndTable();
        }
    };
    frame(body);
    // A point chosen by hand to lie on the table's row. The hover check at the end confirms that
    // it does.
    ImVec2 const at(100, 12);
    // ImGui pairs two presses by their time and distance, so both go to the same point with no
    // idle frames between them.
    click(at, body);
    click(at, body);
    int single = 0;
    int doubles = 0;
    for (RowClick const& each : clicks) {
        EXPECT_FALSE(each.clicked && each.doubleClicked);
        single += each.clicked ? 1 : 0;
        doubles += each.doubleClicked ? 1 : 0;
    }
    EXPECT_EQ(single, 1) << "only the first click of the two";
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(clicks.back().hovered);
}

TEST_F(ColonyWidgets, DesignReportCountsComponentsByName) {
    game::Rules const& rules = *session->rules;
    // Looks the index up by name, so the test does not depend on the order of the data set. An
    // unknown name fails the test and index 0 stands in for it.
    auto const component = [&](std::string_view name) {
        for (std::size_t i = 0; i < rules.components.size(); ++i) {
            if (rules.components[i].name == name) return static_cast<std::int32_t>(i);
        }
        ADD_FAILURE() << name;
        return 0;
    };
    game::Design design;
    std::int32_t const drive = component("Ion Drive I");
    std::int32_t const berths = component("Crew Berths");
    // The three drives fold into one line with x3, the single berths get no count, and index
    // 100000, which names no component, is left out. Crew Berths comes first although a drive was
    // entered first, so the lines do not follow the entries.
    design.entries = {{drive, -1}, {berths, -1}, {drive, -1}, {drive, -1}, {100000, -1}};
    EXPECT_EQ(designComponentLines(rules, design), (std::vector<std::string>{"Crew Berths", "Ion Drive I x3"}));
}

TEST_F(ColonyWidgets, ADesignOfAnUnknownHullIsNoLongerKnown) {
    game::Design odd;
    odd.owner = human;
    odd.name = "Odd";
    // An index past the end of the hull table, so the design itself is found but its hull is not.
    odd.hull = 100000;
    std::int32_t const id = session->state.addDesign(odd);
    DesignReportPopup popup;
    auto const body = [&] { popup.draw(ui); };
    // Three ways to have nothing to report: a stored design with an unknown hull, a negative index
    // and an index past the designs. Escape ends each round so that the next one starts with the
    // popup closed.
    for (std::int32_t const design : {id, -1, 100000}) {
        popup.show(design);
        frame(body);
        frame(body);
        EXPECT_TRUE(shown("No longer known")) << design;
        press(ImGuiKey_Escape, body);
    }
    // The counter-case, a design in use by a real ship, which shows that the text above is not
    // simply always drawn.
    popup.show(session->state.findVehicle(firstVehicleOf(session->state, human))->design);
    frame(body);
    frame(body);
    EXPECT_FALSE(shown("No longer known"));
    auto const& tags = script::recordedTags();
    EXPECT_TRUE(std::any_of(tags.begin(), tags.end(), [](script::UiItem const& tag) { return tag.text == "Movement"; }))
        << "a label of the report";
}

TEST(MiniMapGeometry, EmptyGalaxiesDivideByOne) {
    // The padding of 6 leaves 250 by 178. A size of 0 by 0 counts as one cell, whose side is the
    // smaller of the two, 178. The spare width is shared, so the left edge is 6 + (250 - 178) / 2
    // = 42, and the centre is 6 + 89 = 95 down.
    MiniMapCells const cells = miniMapCells(ImVec2(0, 0), ImVec2(262, 190), 6, 0, 0);
    EXPECT_EQ(cells.columns, 1);
    EXPECT_EQ(cells.rows, 1);
    EXPECT_FLOAT_EQ(cells.cell, 178);
    EXPECT_FLOAT_EQ(cells.origin.x, 42);
    EXPECT_FLOAT_EQ(cells.centre(0, 0).y, 95);
    // The same inner 250 by 178, now moved by 10. Width allows 250 / 25 = 10 and height 178 / 10 =
    // 17.8, so the width decides. No width is left to share, and the left edge is 10 + 6 = 16.
    MiniMapCells const wide = miniMapCells(ImVec2(10, 10), ImVec2(272, 200), 6, 25, 10);
    EXPECT_FLOAT_EQ(wide.cell, 10);
    EXPECT_FLOAT_EQ(wide.origin.x, 16);
}

// The number of occupants is looked at first: two or more give the triangle, marked or not. Below
// that a marked system is filled and an unmarked one is an outline, and a system past the end of
// the vector counts as unmarked.
TEST(MiniMapMarks, TwoOccupantsGiveTheTriangleEvenWhenMarked) {
    std::vector<std::uint8_t> const marked{1, 0, 1};
    struct Case {
        std::size_t occupants;
        std::size_t system;
        SystemMarker marker;
    } const cases[] = {
        {0, 0, SystemMarker::Filled}, {1, 1, SystemMarker::Outline}, {2, 0, SystemMarker::Triangle},
        {3, 1, SystemMarker::Triangle}, {1, 2, SystemMarker::Filled},
        {0, 5, SystemMarker::Outline},  // beyond a short marked vector
    };
    for (Case const& each : cases) EXPECT_EQ(systemMarker(each.occupants, marked, each.system), each.marker);
}

TEST_F(ColonyWidgets, MiniMapOccupantsAndTheSystemUnderTheMouse) {
    game::GameState& state = session->state;
    // The outer vector is indexed by the system's id value, and the empire passed in comes first
    // in the list of its home system.
    std::vector<std::vector<game::EmpireId>> const present = systemOccupants(state, human);
    game::SystemId const homeSystem = state.findObject(home)->system;
    ASSERT_FALSE(present[static_cast<std::size_t>(homeSystem.value)].empty());
    EXPECT_EQ(present[static_cast<std::size_t>(homeSystem.value)].front(), human);

    std::optional<game::SystemId> hovered;
    std::vector<std::uint8_t> const marked{1};
    ImVec2 mapMin;
    auto const body = [&] {
        // Read before the map is drawn, because drawing moves the cursor on. The test needs the
        // map's corner to work out the same cells.
        mapMin = ImGui::GetCursorScreenPos();
        hovered = ui.galaxyMiniMap("##map", ImVec2(262, 190), marked, 0U);
    };
    frame(body);
    // Uses the corner, size and padding the widget is expected to use. Were they to differ, the
    // point below could fall on another cell.
    MiniMapCells const cells = miniMapCells(mapMin, ImVec2(mapMin.x + 262, mapMin.y + 190), 6, state.galaxy.width,
                                            state.galaxy.height);
    game::System const& system = state.galaxy.systems[static_cast<std::size_t>(homeSystem.value)];
    ImVec2 const at = cells.centre(system.x, system.y);
    // One pixel beside the centre, so the hit does not depend on the exact point. ImGui queues the
    // event and applies it when the next frame begins.
    ImGui::GetIO().AddMousePosEvent(at.x + 1, at.y);
    frame(body);
    frame(body);
    ASSERT_TRUE(hovered);
    EXPECT_EQ(*hovered, homeSystem);

    // The systems stay in the list with their old coordinates, so the map has to draw them
    // although they may lie outside its one remaining cell.
    state.galaxy.width = 0;
    state.galaxy.height = 0;
    frame(body);  // draws on one cell, not a division by zero
    // Far outside the map, where the result must be empty again instead of keeping the last
    // system.
    ImGui::GetIO().AddMousePosEvent(1000, 700);
    frame(body);
    EXPECT_FALSE(hovered);
}

}  // namespace
}  // namespace vastrel::client::classic
