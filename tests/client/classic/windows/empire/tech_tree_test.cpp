// The Tech Tree window over a small data set of our own, on a Dear ImGui
// context without a window: the bands and their headings, the tooltip, each
// page keeping its scroll, the export and its notice.
#include "client/classic/kit/screen.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/session/history_files.h"
#include "client/classic/windows/empire/tech_texts.h"
#include "client/classic/windows/empire/tech_tree_bands.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/classic/windows/user_folder_override.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "game/rules/rules_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Unlike the helper for the tech texts, this one sets a description, which the tooltip shows, and
// no requirements.
game::TechArea area(std::string name, std::string group, std::int32_t maximum, std::string description = {}) {
    game::TechArea made = game::testing::techArea(std::move(name));
    made.group = std::move(group);
    made.maximumLevel = maximum;
    made.description = std::move(description);
    return made;
}

// Physics (0, "Science", to 2, described), Lore (1, no group, to 1, no
// description), Tactics (2, "Arms", level 0 at most), then Field 3 to 32 in
// "Science" to fill more than one view.
std::shared_ptr<game::Rules const> treeRules() {
    ruleset::Ruleset set;
    set.techAreas = {area("Physics", "Science", 2, "Forces and fields."), area("Lore", "", 1),
                     area("Tactics", "Arms", 0, "Ways to fight.")};
    // The number in each name equals the area's index, so Field 4 is area 4. Together with the
    // first three that makes 33 areas.
    for (int i = 3; i < 33; ++i) set.techAreas.push_back(area("Field " + std::to_string(i), "Science", 1));
    set.buildNameIndexes();
    return game::testing::makeRules(std::move(set));
}

// Marks headings with "# ", so that a heading cannot be mistaken for an area of the same name and
// one list of texts shows both kinds of band in order.
std::vector<std::string> firstCells(std::vector<TechTreeBand> const& bands) {
    std::vector<std::string> cells;
    for (TechTreeBand const& band : bands) cells.push_back((band.heading ? "# " : "") + band.cells[0]);
    return cells;
}

TEST(TechTreeBands, GroupsHeadingsAndWhatIsResearchableNow) {
    ruleset::Ruleset plain;
    plain.techAreas = {area("Beta", "", 1), area("Alpha", "", 1)};
    plain.buildNameIndexes();
    auto const ungrouped = game::testing::makeRules(std::move(plain));
    // The second argument lists the areas that can be researched now; an empty one leaves every
    // band unmarked.
    EXPECT_EQ(firstCells(techTreeBands(*ungrouped, {}, false)), (std::vector<std::string>{"# Other", "Beta", "Alpha"}))
        << "no group names: one Other heading over every area";

    auto const rules = treeRules();
    std::vector<TechTreeBand> const areas = techTreeBands(*rules, {}, false);
    std::vector<std::string> const cells = firstCells(areas);
    ASSERT_GE(cells.size(), 6U);
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 6),
              (std::vector<std::string>{"# Other", "Lore", "# Arms", "Tactics", "# Science", "Physics"}))
        << "the empty group sorts first";
    for (TechTreeBand const& band : areas) EXPECT_FALSE(band.researchable) << band.cells[0];

    // Level 0 at most: requirement bands, but none of levels.
    std::vector<TechTreeBand> const levels = techTreeBands(*rules, {}, true);
    // Tactics has a maximum level of 0, so it has one band on the areas page and none on the
    // levels page, where each level from 1 up makes the bands.
    EXPECT_EQ(std::count_if(areas.begin(), areas.end(), [](auto const& b) { return b.cells[0] == "Tactics"; }), 1);
    EXPECT_EQ(std::count_if(levels.begin(), levels.end(), [](auto const& b) { return b.cells[0] == "Tactics"; }), 0);
    // Lore has a single level and so a single band. After the heading Other and that band, the
    // heading Arms is at index 2 even with nothing under it.
    EXPECT_EQ(firstCells(levels)[2], "# Arms") << "the heading of an area without bands stays";

    // Areas 0 and 4 are Physics and Field 4. All bands of these two must be marked, and no heading
    // may be.
    std::vector<std::uint32_t> const now{0, 4};
    for (TechTreeBand const& band : techTreeBands(*rules, now, true)) {
        EXPECT_EQ(band.researchable, !band.heading && (band.area == 0 || band.area == 4)) << band.cells[0];
    }

    // The bands but the headings are the export's rows, in order.
    for (bool const page : {false, true}) {
        // Leaves out the headings and compares the rest with the rows that the export is made
        // from, for both pages, so that the file and the window cannot come to differ.
        std::vector<TechTreeRow> rows;
        for (TechTreeBand const& band : techTreeBands(*rules, {}, page)) {
            if (!band.heading) rows.push_back(TechTreeRow{band.area, band.cells});
        }
        EXPECT_EQ(rows, techTreeRows(*rules, page)) << page;
    }
}

// Keeps one session and one window for a test and draws the window through body(). The session and
// the user folder belong to the test, so options, tech levels and files can be changed between
// frames.
class TechTree : public testing::ShipUiFrames {
protected:
    TechTree() {
        game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
        session = std::make_unique<ClassicSession>(treeRules(), std::move(state), game::EmpireId{0}, SessionMode::Local);
        ui.session = session.get();
        ui.currentScreen = ScreenId::TechTree;
        // The levels are held per area by index, so there must be one for each area of the small
        // rules. At level 0, every area with a higher maximum can be researched.
        empire().research.tech_levels.assign(session->rules->techAreas.size(), 0);
        // The cases below are of the whole tree; the empire's own view has its own.
        session->state.options.complete_tech_tree = true;
    }
    // Looks up empire 0 by its id and not through the session's current empire, so it still works
    // after a test has set the current empire to none.
    [[nodiscard]] game::Empire& empire() { return *session->state.findEmpire(game::EmpireId{0}); }
    // The colours drawn over the rows of the areas named, in the last frame.
    [[nodiscard]] static std::set<ImU32> rowColours(std::vector<std::string> const& names) {
        // Takes the places of the rows from the last frame's record first, then goes through every
        // vertex that ImGui drew and keeps the colours of those inside one of the rows. The draw
        // data is that of the last rendered frame, so a frame must have been drawn before this is
        // called.
        std::vector<script::UiItem> rows;
        for (std::string const& name : names) {
            for (script::UiItem const& each : itemsCalled(name)) rows.push_back(each);
        }
        // A set drops repeats, so comparing it with a single colour also proves that no other
        // colour was drawn there.
        std::set<ImU32> colours;
        ImDrawData const* const data = ImGui::GetDrawData();
        for (ImDrawList const* const list : data->CmdLists) {
            for (ImDrawVert const& vertex : list->VtxBuffer) {
                for (script::UiItem const& row : rows) {
                    if (vertex.pos.x >= row.rect.left && vertex.pos.x <= row.rect.right &&
                        vertex.pos.y >= row.rect.top && vertex.pos.y <= row.rect.bottom) {
                        colours.insert(vertex.col);
                    }
                }
            }
        }
        return colours;
    }
    // Once draw returns false the window counts as closed and is not drawn again, so isOpen keeps
    // that answer for the test to read.
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // Turns the wheel over the list; a negative number scrolls down. Physics is used to find the
    // list, so its row must be in view when this is called.
    void wheel(float rows) {
        script::UiItem const* const list = item("Physics");
        ASSERT_NE(list, nullptr);
        // The wheel scrolls whatever is under the pointer, so the pointer is moved over the list
        // and given a frame there first.
        ImGui::GetIO().AddMousePosEvent(list->rect.left + 5, list->rect.top + 5);
        frame(body());
        ImGui::GetIO().AddMouseWheelEvent(0, rows);
        frames(3, body());
    }
    // The first row in view.
    [[nodiscard]] static std::string topRow() {
        std::string top;
        // Starts far below any row, so the first row found replaces it. With no row in view the
        // result is an empty text.
        float highest = 1e9F;
        for (script::UiItem const& each : script::recordedItems()) {
            // Headings and buttons are recorded as items too, so just the names of areas expected
            // on this list are compared.
            bool const row = each.text == "Lore" || each.text == "Physics" || each.text.starts_with("Field ");
            if (row && each.rect.top < highest) {
                highest = each.rect.top;
                top = each.text;
            }
        }
        return top;
    }

    // The order of these members matters: the override needs the folder's path, so the folder is
    // made before it, and is destroyed after it.
    vastrel::test::TempFolder user;
    testing::UserFolderOverride pointed{user.path()};
    // Made before the constructor's body has set up the session. The window gets the session
    // through ui, when it is drawn.
    std::unique_ptr<Screen> window = makeScreen(ScreenId::TechTree, ScreenArgs{});
    bool isOpen = true;
};

TEST_F(TechTree, TheTooltipShowsOnlyADescription) {
    frames(2, body());
    EXPECT_EQ(item("Forces and fields."), nullptr);
    // The click leaves the pointer resting on the row, and that is what brings up its tooltip.
    click("Physics", body());
    EXPECT_NE(item("Forces and fields."), nullptr);
    // Lore has no description, so the tooltip of Physics must go and no empty one may take its
    // place.
    click("Lore", body());
    EXPECT_EQ(item("Forces and fields."), nullptr);
    for (script::UiItem const& each : script::recordedItems()) EXPECT_NE(each.text, "") << "no empty tooltip";
    EXPECT_TRUE(isOpen);
}

TEST_F(TechTree, EachPageKeepsItsScroll) {
    frames(2, body());
    EXPECT_EQ(topRow(), "Lore");
    wheel(-3);
    std::string const areasTop = topRow();
    EXPECT_NE(areasTop, "Lore") << "the list scrolled";
    click("Tech Levels", body());
    frames(2, body());
    EXPECT_EQ(topRow(), "Lore") << "the levels page has a scroll of its own";
    // Scrolls by one step where the areas page went three, so that the two pages stand at
    // different rows and a shared scroll would be noticed.
    wheel(-1);
    std::string const levelsTop = topRow();
    EXPECT_NE(levelsTop, areasTop);
    // Goes back and forth once, so that each page has been left and shown again with its own place
    // kept.
    click("Tech Areas", body());
    frames(2, body());
    EXPECT_EQ(topRow(), areasTop);
    click("Tech Levels", body());
    frames(2, body());
    EXPECT_EQ(topRow(), levelsTop);
}

TEST_F(TechTree, ExportWritesThePageAndTheNoticeIsModal) {
    frames(2, body());
    std::filesystem::path const folder = savedGamesFolder();
    // Both pages are exported from one window, so the second round also shows that closing the
    // first notice made Export work again.
    for (bool const levels : {false, true}) {
        SCOPED_TRACE(levels);
        if (levels) click("Tech Levels", body());
        frames(2, body());
        click("Export", body());
        frames(2, body());
        std::filesystem::path const path = folder / (levels ? "TechLevels.txt" : "TechAreas.txt");
        // Compares the whole file with the text built from the same rows, so that order,
        // separators and line ends are all checked.
        EXPECT_EQ(vastrel::test::readFile(path), techTreeCsv(techTreeRows(*session->rules, levels)));
        EXPECT_NE(item("Exported to " + path.string() + "."), nullptr);

        // Export behind the notice does nothing.
        std::filesystem::remove(path);
        click("Export", body());
        frames(2, body());
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_NE(item("Exported to " + path.string() + "."), nullptr);
        // One round closes the notice with Escape and the other with OK, so both ways are covered.
        if (levels) {
            press(ImGuiKey_Escape, body());
        } else {
            click("OK", body());
        }
        frames(2, body());
        EXPECT_EQ(item("Exported to " + path.string() + "."), nullptr);
        EXPECT_TRUE(isOpen) << "the key that closes the notice leaves the window";
    }
}

TEST_F(TechTree, AFileThatCannotBeWrittenIsReported) {
    std::filesystem::path const path = savedGamesFolder() / "TechAreas.txt";
    // A folder that already has the file's name cannot be opened as a file for writing, which
    // makes the export fail without changing any permissions.
    std::filesystem::create_directories(path);  // a folder where the file goes
    frames(2, body());
    click("Export", body());
    frames(2, body());
    EXPECT_NE(item("Could not write " + path.string() + "."), nullptr);
    // Enter closes this notice as well, and must leave the window behind it open.
    press(ImGuiKey_Enter, body());
    frames(2, body());
    EXPECT_EQ(item("Could not write " + path.string() + "."), nullptr);
    EXPECT_TRUE(isOpen);
}

TEST_F(TechTree, RowsOfAreasResearchableNowAreWhiteAndTheOthersGrey) {
    ImU32 const white = IM_COL32(255, 255, 255, 255);
    ImU32 const grey = IM_COL32(96, 96, 96, 255);
    frames(2, body());
    // Both areas stand at level 0 with maximums of 2 and 1, so both can be researched.
    EXPECT_EQ(rowColours({"Physics", "Lore"}), std::set<ImU32>{white});
    EXPECT_EQ(rowColours({"Tactics"}), std::set<ImU32>{grey}) << "at its maximum from the start";

    // Every area at its maximum.
    for (std::size_t i = 0; i < session->rules->techAreas.size(); ++i) {
        // Raises each area to its own maximum, after which nothing is left to research and the
        // rows that were white must turn grey.
        empire().research.tech_levels[i] = session->rules->techAreas[i].maximumLevel;
    }
    frames(2, body());
    EXPECT_EQ(rowColours({"Physics", "Lore", "Tactics", "Field 3"}), std::set<ImU32>{grey});

    // No current empire: nothing is researchable now, and the tree shows.
    empire().research.tech_levels.assign(session->rules->techAreas.size(), 0);
    session->empire = game::EmpireId{-1};
    frames(2, body());
    EXPECT_EQ(rowColours({"Physics", "Lore", "Tactics", "Field 3"}), std::set<ImU32>{grey});
    click("Close", body());
    EXPECT_FALSE(isOpen);
}

// Without the option that shows the complete tree the window holds the
// empire's own view of it, what it knows and what it can research next,
// says so in one line, and exports that view.
TEST_F(TechTree, WithoutTheCompleteTreeOnlyTheEmpiresViewShows) {
    session->state.options.complete_tech_tree = false;
    empire().research.tech_levels[0] = 2;  // Physics, at its maximum: known, no longer researchable
    frames(2, body());
    EXPECT_NE(item("Physics"), nullptr);
    // Lore is in view although its level is 0, because it can be researched next.
    EXPECT_NE(item("Lore"), nullptr);
    EXPECT_EQ(item("Tactics"), nullptr) << "neither known nor researchable";
    EXPECT_EQ(item("Arms"), nullptr) << "a group with nothing in view has no heading";
    // Reads the record anew on each call, so the same check serves before and after the option is
    // switched.
    auto const noted = [] {
        return std::ranges::any_of(script::recordedTags(), [](script::UiItem const& tag) {
            return tag.text == "Only what your empire knows or can research next is shown.";
        });
    };
    EXPECT_TRUE(noted());

    click("Export", body());
    frames(2, body());
    std::string const written = vastrel::test::readFile(savedGamesFolder() / "TechAreas.txt");
    // A row of the export starts with the area's name and a comma, so searching for both finds a
    // row of that area.
    EXPECT_NE(written.find("Physics,"), std::string::npos) << written;
    EXPECT_EQ(written.find("Tactics,"), std::string::npos) << written;
    click("OK", body());

    // The option is switched back while the window is open: the whole tree must return and the
    // note must go without the window being opened again.
    session->state.options.complete_tech_tree = true;
    frames(2, body());
    EXPECT_NE(item("Arms"), nullptr);
    EXPECT_FALSE(noted());
}

}  // namespace
}  // namespace vastrel::client::classic
