// The main window's frame on small hand-built games, drawn on a Dear ImGui
// context without a window: the starting selection, the retries of an
// empty galaxy, the sector list, the latch, the locks and the popups'
// hold on the map, and the ids of the main window's own parts.

#include "client/classic/main_window_state.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/main_window_frame.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/classic_session.h"
#include "client/script/headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;

// Tests build up the inherited state, call start() to make a session over it, and then draw with
// frame(). Once started, they change the game through session->state, which is what the window
// reads by way of ui.
class MainWindowFrame : public MainWindowState {
protected:
    // Simultaneous turns, so that making the session plays nothing.
    MainWindowFrame() {
        state.options.simultaneous = true;
        // The state before any test has added to it, for tests that begin each case anew.
        initial = state;
        // Members are built before this body runs, so the context that GetIO needs already exists.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
    }

    // The session over the state as it stands now, the viewer at the screen.
    ClassicSession& start(game::EmpireId viewer = kViewer) {
        (void)sessionSettings();
        session = std::make_unique<ClassicSession>(rulesHeld, state, viewer, SessionMode::Local);
        // The context holds a bare pointer, and a second start() destroys the session it pointed
        // to, so it has to be set again each time.
        ui.session = session.get();
        return *session;
    }

    // A planet of the system with a colony of the owner, a homeworld when asked.
    game::ObjectId colonyAt(game::SystemId system, Sector sector, game::EmpireId owner, bool homeworld,
                            std::string name) {
        // The planet has to exist before it can be settled; the homeworld mark belongs to the
        // colony that settle returns, not to the planet object.
        game::ObjectId const planet = object(game::kObjectPlanet, sector, std::move(name), "Medium", system);
        settle(planet, owner).homeworld = homeworld ? 1 : 0;
        return planet;
    }

    void frame(bool covered = false) {
        // Dear ImGui takes windows between NewFrame and Render alone. Nothing reaches a screen
        // here; the tests read what the draw left in window and ui.
        ImGui::NewFrame();
        window.draw(ui, covered);
        ImGui::Render();
    }

    game::GameState initial;
    // Declared before session, ui and window, and so destroyed after them.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow window;
};

TEST_F(MainWindowFrame, TheStartingSelectionIsTheHomeworldElseTheFirstSystem) {
    struct Case {
        char const* what;
        std::vector<std::pair<game::SystemId, bool>> colonies;  // the viewer's, in slot order: system, homeworld
        std::optional<game::SystemId> recordedHome;
        std::optional<std::size_t> selected;  // the colony; none: nothing selected
        game::SystemId shown;
    };
    // The selected number is an index into the case's own colonies. In the last case the far
    // homeworld is made first, yet index 1 is expected, because the homeworld in the home system
    // goes first. In the fourth the recorded home system has no homeworld, so the one elsewhere is
    // taken and its system shown.
    std::vector<Case> const cases{
        {"a homeworld in the home system", {{kHome, true}}, std::nullopt, 0, kHome},
        {"no homeworld: the first system, nothing selected", {{kFar, false}}, std::nullopt, std::nullopt, kHome},
        {"no colony at all", {}, std::nullopt, std::nullopt, kHome},
        {"a homeworld outside the recorded home system", {{kFar, true}}, kHome, 0, kFar},
        {"the home system's homeworld before an earlier one elsewhere", {{kFar, true}, {kHome, true}}, kHome, 1,
         kHome},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the planets of the case before.
        state = initial;
        std::vector<game::ObjectId> planets;
        // The number of planets so far gives each its own sector and name: the first is World 0 at
        // row 2, the second World 1 at row 3.
        for (auto const& [system, homeworld] : c.colonies) {
            planets.push_back(colonyAt(system, Sector{3, static_cast<std::uint8_t>(planets.size() + 2)}, kViewer,
                                       homeworld, "World " + std::to_string(planets.size())));
        }
        state.empires[0].home_system = c.recordedHome.value_or(game::SystemId::none());
        start();
        window = MainWindow{};
        // Any number other than the default would do: the starting selection must not count as a
        // selection.
        window.selectionCount = 5;
        window.startingSelection(ui);
        EXPECT_EQ(window.shownSystem, c.shown);
        EXPECT_EQ(window.selectionCount, 5u);
        if (c.selected) {
            EXPECT_EQ(window.object, planets[*c.selected]);
            ASSERT_TRUE(window.sector);
            EXPECT_EQ(*window.sector, state.findObject(planets[*c.selected])->sector);
        } else {
            EXPECT_FALSE(window.object);
            EXPECT_FALSE(window.sector);
            EXPECT_FALSE(window.vehicle);
        }
    }
}

TEST_F(MainWindowFrame, AnEmptyGalaxyKeepsNoSystemAndIsTriedAgainEachFrame) {
    state.galaxy.systems.edit().clear();
    start();
    window.startingSelection(ui);
    // With no system to show, the call leaves the window as it was, and drawing must cope with
    // that too.
    EXPECT_TRUE(window.shownSystem.isNone());
    frame();
    frame();
    EXPECT_TRUE(window.shownSystem.isNone());
    EXPECT_TRUE(window.sectorList.empty());

    // Systems arrive (a host's state): the next frame starts on the first.
    game::System system;
    // Id 0 is a real system and differs from none, so a test for "no system" must use isNone and
    // not compare with zero.
    system.id = game::SystemId{0};
    system.name = "Sol";
    // The change counter is left alone, so the retry cannot depend on it.
    session->state.galaxy.systems.edit().push_back(system);
    frame();
    EXPECT_EQ(window.shownSystem, game::SystemId{0});
}

TEST_F(MainWindowFrame, TheSectorListHoldsWhatTheViewerSeesInOrder) {
    std::int32_t const ours = warship(kViewer);
    std::int32_t const theirs = warship(kOther, "Corvette", {"Shroud Projector"});
    game::ObjectId const planet = object(game::kObjectPlanet, Sector{9, 2}, "Terra", "Medium");
    game::VehicleId const ship = vehicle(kViewer, ours, Sector{2, 7});
    game::VehicleId const hidden = vehicle(kOther, theirs, Sector{5, 5});
    at(hidden).status = game::kVehicleCloaked;
    (void)vehicle(kViewer, ours, Sector{1, 1}, {}, 1, kFar);  // in the other system
    start();
    window.showSystem(kHome);
    window.refreshSectorList(ui);
    // Of the four things placed, two are missing: the cloaked enemy at column 5, row 5, and the
    // ship in the other system.
    ASSERT_EQ(window.sectorList.size(), 2u);
    // The planet was made first, and its row 2 is above row 7, yet the ship comes first: the list
    // is ordered by column before row, not by age.
    EXPECT_EQ(window.sectorList[0].sector, (Sector{2, 7}));
    ASSERT_EQ(window.sectorList[0].vehicles.size(), 1u);
    EXPECT_EQ(window.sectorList[0].vehicles[0].id, ship);
    EXPECT_EQ(window.sectorList[0].marks.leadVehicle, ship);
    EXPECT_EQ(window.sectorList[1].sector, (Sector{9, 2}));
    EXPECT_EQ(window.sectorList[1].marks.planet, planet);
    EXPECT_FALSE(window.sectorListOutdated(ui));
    // The counter alone makes the list outdated; nothing that it shows has changed here.
    session->changeCounter += 1;
    EXPECT_TRUE(window.sectorListOutdated(ui));
}

// A steady frame copies no vehicle: the list is built again only when
// what it shows may have changed.
TEST_F(MainWindowFrame, TheSectorListIsBuiltAgainOnlyOnAChange) {
    std::int32_t const ours = warship(kViewer);
    (void)vehicle(kViewer, ours, Sector{2, 7});
    (void)vehicle(kViewer, ours, Sector{1, 1}, {}, 1, kFar);
    start();
    window.showSystem(kHome);
    frame();
    // Taken after the first frame, which has to build the list, so the steady frames below are
    // measured from a list that is up to date.
    std::uint64_t const built = window.sectorListBuilds;
    for (int steady = 0; steady < 5; ++steady) frame();
    EXPECT_EQ(window.sectorListBuilds, built);
    ASSERT_EQ(window.sectorList.size(), 1u);

    struct Change {
        char const* what;
        std::function<void()> make;
    };
    // The changes run in this order on the same window, each starting from what the one before
    // left. Going back to the first system counts as a change although its list was built earlier,
    // so lists of other systems are not kept.
    Change const changes[] = {
        {"a change of the state", [this] { session->changeCounter += 1; }},
        {"another shown system", [this] { window.showSystem(kFar); }},
        {"the first system again", [this] { window.showSystem(kHome); }},
        {"another viewer", [this] { session->empire = kOther; }},
    };
    for (Change const& change : changes) {
        SCOPED_TRACE(change.what);
        std::uint64_t const before = window.sectorListBuilds;
        change.make();
        frame();
        EXPECT_EQ(window.sectorListBuilds, before + 1);
        // A second frame without a change shows that the rebuild also noted what it was built for;
        // otherwise each later frame would build again.
        frame();
        EXPECT_EQ(window.sectorListBuilds, before + 1);
    }
}

TEST_F(MainWindowFrame, AnUnseenCloakedEnemyLeavesTheSectorListEmpty) {
    game::VehicleId const hidden = vehicle(kOther, warship(kOther, "Corvette", {"Shroud Projector"}), Sector{5, 5});
    at(hidden).status = game::kVehicleCloaked;
    start();
    window.showSystem(kHome);
    frame();
    EXPECT_TRUE(window.sectorList.empty());
    // Once in sight it is listed.
    session->state.empires[0].knowledge.seen_vehicles.push_back(hidden.value);
    // Writing to the viewer's knowledge directly does not move the counter, and without that the
    // window would go on showing its empty list.
    session->changeCounter += 1;
    frame();
    ASSERT_EQ(window.sectorList.size(), 1u);
    EXPECT_EQ(window.sectorList[0].sector, (Sector{5, 5}));
}

TEST_F(MainWindowFrame, TheLatchIsFreedOnlyWithNothingLeftToFinish) {
    struct Case {
        char const* what;
        std::int32_t latch;
        bool moves;
        bool popup;
        std::int32_t after;
    };
    // A waiting list holds any latch as it is. Shown moves keep an order's latch and turn a map
    // click's into an order's. With neither, the latch becomes free, and a free one is never set
    // by this function.
    std::vector<Case> const cases{
        {"an order with nothing to finish", kLatchOrder, false, false, kLatchFree},
        {"a map click", kLatchMapClick, false, false, kLatchFree},
        {"an order while moves are shown", kLatchOrder, true, false, kLatchOrder},
        {"a map click while its moves are shown holds back orders only", kLatchMapClick, true, false, kLatchOrder},
        {"an order while a list waits", kLatchOrder, false, true, kLatchOrder},
        {"a click while a list waits", kLatchMapClick, false, true, kLatchMapClick},
        {"free stays free", kLatchFree, true, true, kLatchFree},
    };
    for (Case const& c : cases) EXPECT_EQ(releasedLatch(c.latch, c.moves, c.popup), c.after) << c.what;

    // An order's 2 over a playback of three frames of moves: held while
    // they run, free on the first frame after the last.
    std::int32_t latch = kLatchOrder;
    std::vector<std::int32_t> seen;
    // Each result is fed back in, as successive frames would do. The literals below are the latch
    // values: 2 is kLatchOrder and 0 is kLatchFree.
    for (bool const moving : {true, true, true, false, false}) {
        latch = releasedLatch(latch, moving, false);
        seen.push_back(latch);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 2, 2, 0, 0}));
}

TEST_F(MainWindowFrame, CoveredOrUnderAListTheMapAndThePanelsTakeNothing) {
    start();
    struct Case {
        char const* what;
        bool covered;
        bool list;
        std::int32_t latch;
        bool locked;
        bool reportLocked;
        bool mapRan;
        std::int32_t latchAfter;
    };
    // In the second case the latch is released before the locks are decided, so an order with
    // nothing left to finish costs no locked frame. A list keeps the latch it found, whichever of
    // the two it is.
    std::vector<Case> const cases{
        {"nothing over it", false, false, kLatchFree, false, false, true, kLatchFree},
        {"an order's latch is freed first", false, false, kLatchOrder, false, false, true, kLatchFree},
        {"another window open", true, false, kLatchFree, true, true, false, kLatchFree},
        {"a list shown", false, true, kLatchOrder, true, true, false, kLatchOrder},
        {"a list shown after a map click", false, true, kLatchMapClick, true, true, false, kLatchMapClick},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window keeps the list and the latch of one case from reaching the next.
        window = MainWindow{};
        window.inputLatch = c.latch;
        if (c.list) window.choiceList = ChoiceList{"Load Cargo", "What should be loaded?", {}, {}};
        // Set beforehand so that the check at the end can tell clearing from never having been
        // set.
        window.galaxySystemHovered = true;
        frame(c.covered);
        EXPECT_EQ(window.panelsLocked, c.locked);
        EXPECT_EQ(window.reportLocked, c.reportLocked);
        EXPECT_EQ(window.mapInputRan, c.mapRan);
        EXPECT_EQ(window.inputLatch, c.latchAfter);
        // The hovered galaxy system is forgotten whenever the map is not
        // asked, and when it is, the pointer is over no system.
        EXPECT_FALSE(window.galaxySystemHovered);
    }
}

TEST_F(MainWindowFrame, TheFrameTagsThePanelsAndTheHomeSector) {
    colonyAt(kHome, Sector{4, 6}, kViewer, true, "Terra");
    colonyAt(kHome, Sector{8, 1}, kViewer, false, "Luna");
    start();
    window.startingSelection(ui);
    // Leaves the tags of the one frame drawn next, so that the list of panels can be compared as a
    // whole.
    ui.tags.clear();
    frame();
    std::vector<std::string> panels;
    TagRecord const* home = nullptr;
    for (TagRecord const& tag : ui.tags) {
        if (tag.text.starts_with("panel:")) panels.push_back(tag.text);
        if (tag.text == "sector:home") {
            EXPECT_EQ(home, nullptr) << "the homeworld alone";
            // Points into ui.tags, so no other frame may be drawn while it is in use.
            home = &tag;
        }
    }
    // The command panel draws before the others, then the report of the
    // homeworld with its tab row.
    EXPECT_EQ(panels, (std::vector<std::string>{"panel:commands", "panel:orders", "panel:report-tabs", "panel:system",
                                                "panel:report", "panel:report-area", "panel:galaxy"}));
    ASSERT_NE(home, nullptr);
    PanelGeometry const& geometry = panelGeometry();
    // The homeworld is at column 4, row 6, so its tag starts four sectors right of and six below
    // the grid's origin.
    EXPECT_FLOAT_EQ(home->min.x, geometry.gridOrigin.x + 4 * geometry.sectorSize);
    EXPECT_FLOAT_EQ(home->min.y, geometry.gridOrigin.y + 6 * geometry.sectorSize);
    EXPECT_FLOAT_EQ(home->max.x - home->min.x, geometry.sectorSize);
}

TEST_F(MainWindowFrame, TheGalaxyCellIsTheLayoutsOrTheWidenedPanelsShare) {
    (void)arrangePanels(0, 1024);
    EXPECT_FLOAT_EQ(window.galaxyPanelCellSide(), classicLayout(false).galaxyCellSide);
    // The window's method takes no geometry and reads the shared arrangement, which outlives this
    // test. The classic arrangement is therefore put back at the end.
    PanelGeometry const& wide = arrangePanels(-288, 1312);
    ASSERT_TRUE(wide.wide);
    auto const width = static_cast<int>(wide.galaxyRect.right - wide.galaxyRect.left);
    auto const height = static_cast<int>(wide.galaxyRect.bottom - wide.galaxyRect.top);
    // Cells are whole pixels and as large as 68 across and 47 down allow. A panel of 500 by 300
    // gives 7 by width and 6 by height, so 6; a panel too small for either still gives 1.
    EXPECT_FLOAT_EQ(window.galaxyPanelCellSide(), static_cast<float>(std::max(1, std::min(width / 68, height / 47))));
    EXPECT_GT(window.galaxyPanelCellSide(), classicLayout(false).galaxyCellSide);
    (void)arrangePanels(0, 1024);
}

TEST_F(MainWindowFrame, TheGalaxyGridSitsAtTheLayoutsOffsetOrCentred) {
    ClassicLayout const& classic = classicLayout(false);
    // A local geometry, so widening its rectangle below leaves the shared arrangement untouched.
    PanelGeometry geometry = panelsFor(classic, 0, 1024);
    ASSERT_FALSE(geometry.wide);
    GalaxyGrid grid = galaxyPanelGeometry(geometry);
    EXPECT_FLOAT_EQ(grid.originX, geometry.galaxyRect.left + classic.galaxyGridOffset.x);
    EXPECT_FLOAT_EQ(grid.originY, geometry.galaxyRect.top + classic.galaxyGridOffset.y);
    EXPECT_FLOAT_EQ(grid.cellWidth, classic.galaxyCellSide);
    EXPECT_FLOAT_EQ(grid.cellHeight, classic.galaxyCellSide);

    // Half a pixel wider is still the layout's panel; more centres the grid
    // across, rounded down, and keeps the offset down.
    geometry.galaxyRect.right += 0.5f;
    EXPECT_FLOAT_EQ(galaxyPanelGeometry(geometry).originX, geometry.galaxyRect.left + classic.galaxyGridOffset.x);
    geometry.galaxyRect.right += 40.5f;
    float const width = geometry.galaxyRect.right - geometry.galaxyRect.left;
    grid = galaxyPanelGeometry(geometry);
    // With 45 pixels to spare the grid would start 22 in, not 22.5, which keeps it on whole pixels
    // relative to the panel's edge.
    EXPECT_FLOAT_EQ(grid.originX, geometry.galaxyRect.left + std::floor((width - 68 * classic.galaxyCellSide) / 2));
    EXPECT_FLOAT_EQ(grid.originY, geometry.galaxyRect.top + classic.galaxyGridOffset.y);

    PanelGeometry const wide = panelsFor(classic, -288, 1312);
    ASSERT_TRUE(wide.wide);
    grid = galaxyPanelGeometry(wide);
    float const side = std::max(grid.cellWidth, grid.cellHeight);
    EXPECT_FLOAT_EQ(grid.cellWidth, grid.cellHeight);
    float const left = grid.originX - wide.galaxyRect.left;
    float const right = wide.galaxyRect.right - (grid.originX + 68 * side);
    float const top = grid.originY - wide.galaxyRect.top;
    float const bottom = wide.galaxyRect.bottom - (grid.originY + 47 * side);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right - left, 1);
    // Rounding down puts an odd pixel on the right or at the bottom: 7 to spare leaves 3 before
    // the grid and 4 after it. The far margin may thus be larger by up to 1, but never smaller.
    EXPECT_GE(right - left, 0);
    EXPECT_LE(bottom - top, 1);
    EXPECT_GE(bottom - top, 0);

    // Without an arranged panel the cell width is 0, so code that divides by it has to check
    // first.
    EXPECT_FLOAT_EQ(galaxyPanelGeometry(PanelGeometry{}).cellWidth, 0);
}

TEST_F(MainWindowFrame, OnlyTheFourPartsAreMainWindowParts) {
    ImGui::NewFrame();
    std::vector<ImGuiID> parts;
    for (char const* name : {"##commands", "##report", "##statusbuttons", "##playernotice"}) {
        ImGui::Begin(name);
        // GetCurrentWindow means the window begun last, so the id is read before End.
        parts.push_back(ImGui::GetCurrentWindow()->ID);
        ImGui::End();
    }
    // Dear ImGui makes the id from the part that starts at ###, so the title before it can change
    // without changing the window's id.
    ImGui::Begin("Empire Status###empire-status");
    ImGuiID const inGame = ImGui::GetCurrentWindow()->ID;
    ImGui::End();
    ImGui::Render();
    for (ImGuiID const id : parts) EXPECT_TRUE(isMainWindowPart(id));
    EXPECT_FALSE(isMainWindowPart(inGame));
    // Dear ImGui uses id 0 for no window, which must not pass for a part of the main window.
    EXPECT_FALSE(isMainWindowPart(0));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
