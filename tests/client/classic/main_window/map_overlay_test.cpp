// The map overlay on a Dear ImGui context without a window over small
// hand-built games, read back from the texts it wrote (each is recorded as
// a tag with its rectangle, classic pixels at scale 1): what an unexplored
// system shows, warp and planet names and their stacks, the facility
// markers of a cloaked colony, waypoint numbers, the movement line with and
// without tags and its cache, and the prompt of a pick over an order's
// message.
#include "client/classic/main_window_orders.h"

#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/actions/order_kind.h"
#include "game/model/galaxy.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;

// Base of the overlay tests. A test fills the inherited state, calls start(), sets selection,
// orders or hover on window, then runs frame() and looks up the recorded texts. After start() the
// tests reach the running game through session->state, so what a test adds to the game goes into
// state before that call.
class MapOverlay : public MainWindowOrders {
protected:
    script::test::HeadlessImGui imgui;
    // Copied when the members are initialised, so before the constructor body turns the movement
    // lines on. The destructor writes this copy back, which keeps one test's settings out of the
    // next.
    ClassicSettings const savedClassic = sessionSettings();
    // The state as the constructor leaves it, with the interface settings below already on.
    // reset() copies it back for each case of a table.
    game::GameState fresh;

    // The copy into fresh has to stay last: a setting changed after it would be lost at the first
    // reset().
    MapOverlay() {
        ClassicLayout const& layout = classicLayout(false);
        ui.visibleRight = layout.width;
        ImGui::GetIO().DisplaySize = ImVec2(layout.width, layout.height);
        script::setItemRecording(true);
        game::InterfaceSettings& shown = state.empires[0].interface_settings;
        shown.warp_point_names = 1;
        shown.planet_names = 1;
        shown.coordinate_location = 1;
        shown.facility_markers = 1;
        classicSettings().show_movement_lines = true;
        fresh = state;
    }
    // Settings and item recording outlive the fixture, so both are put back here. The session
    // pointer in ui is cleared while the inherited members still exist, as this body runs before
    // they are destroyed.
    ~MapOverlay() override {
        classicSettings() = savedClassic;
        script::setItemRecording(false);
        ui.session = nullptr;
    }

    // The game as the fixture made it, before a case of a table adds to it.
    void reset() {
        // The session goes first and ui lets go of it at once, so nothing draws from a session
        // that is gone. A case calls this before it touches state, since the assignment from fresh
        // discards whatever was added.
        session.reset();
        ui.session = nullptr;
        ui.lessonRunning = false;
        state = fresh;
        // A new window drops the selection, tags, planned line, order message and any pick left by
        // the case before.
        window = MainWindow{};
    }

    // One whole frame of the main window; what the overlay wrote is read
    // afterwards.
    void frame() {
        // A hovered sector lasts for one call only: draw() leaves window.hoveredSector empty, so a
        // test that wants coordinates sets it again before each frame.
        ImGui::NewFrame();
        window.draw(ui, false);
        ImGui::Render();
        script::beginItemFrame();
    }

    // Matches the whole text, so looking for "1" does not find "10". The result is a copy and may
    // hold several tags, one for each place the text was written.
    [[nodiscard]] static std::vector<script::UiItem> written(std::string_view text) {
        std::vector<script::UiItem> found;
        for (script::UiItem const& tag : script::recordedTags()) {
            if (tag.text == text) found.push_back(tag);
        }
        return found;
    }
    [[nodiscard]] static bool wrote(std::string_view text) { return !written(text).empty(); }
    // Written with its right edge (wroteAt) or its left edge (wroteFrom)
    // and its top there, to the nearest pixel.
    [[nodiscard]] static bool wroteAt(std::string_view text, float right, float top) {
        // One matching tag is enough, and others with the same text elsewhere do not matter.
        // Right-aligned marks are checked by their right edge, so the width of the text plays no
        // part.
        std::vector<script::UiItem> const found = written(text);
        return std::any_of(found.begin(), found.end(), [&](script::UiItem const& tag) {
            return std::abs(tag.rect.right - right) <= 0.5f && std::abs(tag.rect.top - top) <= 0.5f;
        });
    }
    [[nodiscard]] static bool wroteFrom(std::string_view text, float left, float top) {
        std::vector<script::UiItem> const found = written(text);
        return std::any_of(found.begin(), found.end(), [&](script::UiItem const& tag) {
            return std::abs(tag.rect.left - left) <= 0.5f && std::abs(tag.rect.top - top) <= 0.5f;
        });
    }
    [[nodiscard]] static bool wroteStarting(std::string_view start) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(),
                           [&](script::UiItem const& tag) { return tag.text.starts_with(start); });
    }
    // For texts whose rectangle is then measured. Zero or several matches throw, which GoogleTest
    // reports as a failure with the count in the message, rather than measuring the wrong tag.
    [[nodiscard]] static script::UiItem only(std::string_view text) {
        std::vector<script::UiItem> const found = written(text);
        if (found.size() != 1) throw std::runtime_error("\"" + std::string(text) + "\" written " +
                                                        std::to_string(found.size()) + " times");
        return found.front();
    }

    // A colony lists its facilities by their index in rules.facilities, so the name is turned into
    // that index. An unknown name throws instead of returning a number that could pass for a
    // facility.
    [[nodiscard]] std::int32_t facility(std::string_view name) const {
        for (std::size_t i = 0; i < rules.facilities.size(); ++i) {
            if (rules.facilities[i].name == name) return static_cast<std::int32_t>(i);
        }
        throw std::runtime_error("no facility " + std::string(name));
    }

    // Only the near end gets a destination here; leadsTo must already exist, so callers make the
    // far object in the argument. The id's value serves as the index into galaxy.objects.
    game::ObjectId warpPoint(game::SystemId system, Sector at, game::ObjectId leadsTo) {
        game::ObjectId const id = object(game::kObjectWarpPoint, at, "Warp", {}, system);
        state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)].destination = leadsTo;
        return id;
    }

    // The order's system is whichever one the window shows, and it goes to the current selection.
    // Set shownSystem and select the vehicle first.
    void moveTo(Sector to) {
        game::Order order = blankOrder(game::orderKindValue(game::OrderKind::MoveTo));
        order.location = game::Location{window.shownSystem, to};
        window.giveOrder(ui, order);
    }

    [[nodiscard]] static float cellLeft(Sector at) { return sectorCell(at).x; }
    // Screen y grows downwards, so the bottom is the cell's top plus its size.
    [[nodiscard]] static float cellBottom(Sector at) { return sectorCell(at).y + panelGeometry().sectorSize; }
};

// The same game is drawn twice, and only the viewer's knowledge of the far system differs. Checks
// against explored cover what is hidden there; the plain EXPECT_TRUE ones cover what shows in both
// passes.
TEST_F(MapOverlay, AnUnexploredSystemShowsItsTitleCountsFlagsWaypointsAndTagsOnly) {
    for (bool const explored : {true, false}) {
        SCOPED_TRACE(explored ? "explored" : "unexplored");
        reset();
        if (explored) state.markSystemSeen(kViewer, kFar);
        game::ObjectId const world = object(game::kObjectPlanet, Sector{4, 4}, "Far World", "Medium", kFar);
        settle(world, kViewer).facilities = {facility("Supply Depot")};
        (void)warpPoint(kFar, Sector{9, 9}, object(game::kObjectWarpPoint, Sector{1, 1}, "Back", {}, kHome));
        std::int32_t const design = warship(kViewer);
        game::VehicleId const mover = vehicle(kViewer, design, Sector{2, 2}, "Mover", 1, kFar);
        (void)vehicle(kViewer, design, Sector{2, 2}, "Second", 1, kFar);
        (void)vehicle(kViewer, design, Sector{3, 3}, "Ours", 1, kFar);
        game::VehicleId const theirs = vehicle(kOther, warship(kOther), Sector{3, 3}, "Theirs", 1, kFar);
        // The foreign ship is put among those the viewer has seen, so that its flag is expected in
        // both passes.
        state.empires[0].knowledge.seen_vehicles.push_back(theirs.value);
        // Waypoint numbers are the index plus one: index 2 is looked for as "3" below.
        state.empires[0].waypoints[2] = game::Waypoint{"", game::Location{kFar, Sector{5, 5}}, 1};
        state.empires[0].tagged_minefields.push_back(game::Location{kFar, Sector{6, 6}});
        start();
        // Comes before moveTo(), which takes the order's system from it.
        window.shownSystem = kFar;
        window.selectVehicle(ui, mover);
        moveTo(Sector{8, 2});
        window.hoveredSector = Sector{4, 4};
        frame();

        EXPECT_TRUE(wrote("Vega"));
        EXPECT_EQ(wrote("Unexplored"), !explored);
        EXPECT_EQ(wrote("Far World"), explored);
        EXPECT_EQ(wrote("Sol"), explored);  // where the warp point leads
        EXPECT_EQ(wrote("R"), explored);
        EXPECT_EQ(wroteStarting("Coordinates (4, 4)"), explored);
        EXPECT_EQ(window.lineSectors.empty(), !explored);
        EXPECT_EQ(window.lineStart.has_value(), explored);
        // Two of the viewer's ships count 2 at the box's lower right; two
        // owners get a flag each, one flag width apart.
        gfx::Point const pair = sectorPictureBox(Sector{2, 2});
        EXPECT_TRUE(wroteAt("2", pair.x + 36, pair.y + 28));
        gfx::Point const shared = sectorPictureBox(Sector{3, 3});
        // Read after the frame, from the window's own list. The flags stack downwards, yet the
        // step between them is the flag's width: the first count is at shared.y, the second at
        // shared.y + flag.
        float const flag = static_cast<float>(window.sectorList.at(1).marks.flagWidth);
        EXPECT_TRUE(wroteFrom("1", shared.x + 14, shared.y));
        EXPECT_TRUE(wroteFrom("1", shared.x + 14, shared.y + flag));
        float const cell = panelGeometry().sectorSize;
        // The right edge lies one pixel inside the cell and the top ten above its bottom. The
        // minefield's "M" keeps the same place in its own sector.
        EXPECT_TRUE(wroteAt("3", cellLeft(Sector{5, 5}) + cell - 1, cellBottom(Sector{5, 5}) - 10));
        EXPECT_TRUE(wroteAt("M", cellLeft(Sector{6, 6}) + cell - 1, cellBottom(Sector{6, 6}) - 10));
    }
}

TEST_F(MapOverlay, TheCoordinatesGoWhenThePointerLeavesTheMap) {
    start();
    window.hoveredSector = Sector{3, 4};
    frame();
    EXPECT_TRUE(wrote("Coordinates (3, 4)"));
    // No pointer over the map this frame: the next overlay writes none.
    EXPECT_FALSE(window.hoveredSector);
    // hoveredSector is deliberately not set again. The check is on the start of the text, so
    // coordinates of any sector would fail it.
    frame();
    EXPECT_FALSE(wroteStarting("Coordinates"));
}

// The home system is shown, and its warp point leads to the far one, so "Vega" can only be the
// warp point's label. "Sol", the title, is expected in every case and shows that the overlay was
// drawn.
TEST_F(MapOverlay, AWarpPointIsNamedOnlyWhenItsFarSystemIsExploredOrTheGameOmnipresent) {
    struct Case {
        char const* what;
        bool explored;
        bool omnipresent;
        bool named;
    };
    std::vector<Case> const cases{
        {"unexplored", false, false, false},
        {"unexplored but omnipresent", false, true, true},
        {"explored", true, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.explored) state.markSystemSeen(kViewer, kFar);
        state.options.omnipresent = c.omnipresent;
        (void)warpPoint(kHome, Sector{5, 5}, object(game::kObjectWarpPoint, Sector{1, 1}, "Back", {}, kFar));
        start();
        frame();
        EXPECT_TRUE(wrote("Sol"));
        EXPECT_EQ(wrote("Vega"), c.named);
    }
}

// Two planets and a warp point share one sector. The planets' names step down by 12, while the
// warp name starts again at the same top as the first planet's.
TEST_F(MapOverlay, NamesStackTwelveApartEachKindOnItsOwnAndTheCornerSectorHasNone) {
    Sector const at{7, 7};
    (void)object(game::kObjectPlanet, at, "Alpha", "Medium");
    (void)object(game::kObjectPlanet, at, "Beta", "Small");
    (void)warpPoint(kHome, at, object(game::kObjectWarpPoint, Sector{1, 1}, "Back", {}, kFar));
    (void)object(game::kObjectPlanet, Sector{0, 0}, "Corner", "Medium");
    // Lets the warp point be named although the far system was not marked as seen.
    state.options.omnipresent = true;
    start();
    frame();
    script::UiItem const alpha = only("Alpha");
    script::UiItem const beta = only("Beta");
    script::UiItem const warp = only("Vega");
    EXPECT_FLOAT_EQ(alpha.rect.top, cellBottom(at) - 10);
    // With the first top 10 above the cell's bottom, the second name starts 2 below it, outside
    // the sector.
    EXPECT_FLOAT_EQ(beta.rect.top, alpha.rect.top + 12);
    EXPECT_FLOAT_EQ(warp.rect.top, cellBottom(at) - 10);
    // Centred on the sector, the left edge in whole pixels.
    float const centre = cellLeft(at) + panelGeometry().sectorSize / 2;
    // Rounding the left edge to a whole pixel can move the text off centre by less than one pixel,
    // hence the tolerance of 1.
    EXPECT_NEAR((alpha.rect.left + alpha.rect.right) / 2, centre, 1);
    EXPECT_FLOAT_EQ(alpha.rect.left, std::floor(alpha.rect.left));
    EXPECT_FALSE(wrote("Corner"));
}

// All three facilities stand in one colony of the viewer, and cloaking takes away only the yard's
// letter.
TEST_F(MapOverlay, ACloakedColonyShowsItsSupplyAndPortButNotItsYardFromTheBoxsRightEdge) {
    Sector const at{6, 3};
    game::ObjectId const world = object(game::kObjectPlanet, at, "Haven", "Medium");
    game::Colony& colony = settle(world, kViewer);
    colony.facilities = {facility("Orbital Yard Platform"), facility("Starport"), facility("Supply Depot")};
    colony.cloaked = 1;
    start();
    frame();
    script::UiItem const supply = only("R");
    script::UiItem const port = only("S");
    EXPECT_FALSE(wrote("Y"));
    gfx::Point const box = sectorPictureBox(at);
    // Taken from the recorded rectangle, so the check does not depend on the font's letter widths.
    float const supplyWidth = supply.rect.right - supply.rect.left;
    EXPECT_NEAR(supply.rect.left, box.x + 36 - supplyWidth, 0.5);
    // The letters run leftwards from the box's right edge: "R" ends at box.x + 36 and "S" ends
    // where "R" begins.
    EXPECT_NEAR(port.rect.right, supply.rect.left, 0.5);
    EXPECT_FLOAT_EQ(supply.rect.top, box.y + 28);
    EXPECT_FLOAT_EQ(port.rect.top, box.y + 28);
}

TEST_F(MapOverlay, WaypointTenIsWrittenTenAtTheSectorsLowerRight) {
    Sector const at{8, 8};
    state.empires[0].waypoints[9] = game::Waypoint{"", game::Location{kHome, at}, 1};
    state.empires[0].waypoints[0] = game::Waypoint{"", game::Location{kFar, at}, 1};  // not in the shown system
    start();
    frame();
    script::UiItem const ten = only("10");
    EXPECT_NEAR(ten.rect.right, cellLeft(at) + panelGeometry().sectorSize - 1, 0.5);
    EXPECT_FLOAT_EQ(ten.rect.top, cellBottom(at) - 10);
    // Waypoint index 0 would be written "1" in this same sector if its system were ignored. The
    // test adds no ships, whose flag counts could write the same text.
    EXPECT_FALSE(wrote("1"));
}

TEST_F(MapOverlay, TagsHideTheSelectionsLine) {
    std::int32_t const design = warship(kViewer);
    game::VehicleId const mover = vehicle(kViewer, design, Sector{2, 2}, "Mover");
    game::VehicleId const other = vehicle(kViewer, design, Sector{10, 10}, "Other");
    start();
    window.selectVehicle(ui, mover);
    moveTo(Sector{6, 2});
    frame();
    ASSERT_TRUE(window.lineStart);
    EXPECT_EQ(*window.lineStart, (Sector{2, 2}));
    // The line holds both ends: the ship's own sector first and the order's target last.
    EXPECT_EQ(window.lineSectors.front(), (Sector{2, 2}));
    EXPECT_EQ(window.lineSectors.back(), (Sector{6, 2}));
    EXPECT_TRUE(wrote("0"));

    // The tagged ship is not the selected one. The selection and its order stay, so the line goes
    // because of the tag alone.
    window.toggleTag(ui, other);
    ASSERT_FALSE(window.tags.empty());
    frame();
    EXPECT_TRUE(window.lineSectors.empty());
    EXPECT_FALSE(window.lineStart);
    EXPECT_FALSE(wrote("0"));

    // Turned off, no line is drawn at all.
    window.clearTags();
    // The tags are cleared first; otherwise they would hide the line and the setting would not be
    // tested. The destructor restores the setting.
    classicSettings().show_movement_lines = false;
    frame();
    EXPECT_TRUE(window.lineSectors.empty());
}

TEST_F(MapOverlay, TheLineIsPlannedAgainOnlyWhenTheMoverTheStateOrTheTurnChanges) {
    std::int32_t const design = warship(kViewer);
    game::VehicleId const mover = vehicle(kViewer, design, Sector{2, 2}, "Mover");
    start();
    window.selectVehicle(ui, mover);
    moveTo(Sector{5, 2});
    frame();
    // A copy, since the window's own vector is compared with it after the next frame.
    std::vector<Sector> const planned = window.lineSectors;
    ASSERT_EQ(planned.back(), (Sector{5, 2}));

    // A change the session was not told of leaves the kept line.
    auto const aimAt = [&](Sector to) { session->state.findVehicle(mover)->orders.at(0).location.sector = to; };
    // Writes into the session's state directly and leaves changeCounter alone, so the window has
    // no sign that the order now ends at (2, 6).
    aimAt(Sector{2, 6});
    frame();
    EXPECT_EQ(window.lineSectors, planned);
    // Its change count moving on plans it again.
    ++session->changeCounter;
    frame();
    EXPECT_EQ(window.lineSectors.back(), (Sector{2, 6}));
    // So does a new turn.
    aimAt(Sector{8, 8});
    frame();
    EXPECT_EQ(window.lineSectors.back(), (Sector{2, 6}));
    // The counter stays as it was, so the turn alone must bring the new plan. Until here the line
    // still ended at (2, 6), although the order already pointed to (8, 8).
    ++session->state.turn;
    frame();
    EXPECT_EQ(window.lineSectors.back(), (Sector{8, 8}));
}

// Message and prompt share one place on the map. Each case gives the message first, then may begin
// a pick over it, and checks which text is there.
TEST_F(MapOverlay, APickShowsItsPromptInPlaceOfTheOrdersMessage) {
    struct Case {
        char const* what;
        bool pick;
        bool lesson;
        double time;
        char const* shown;  // none: nothing written there
    };
    std::vector<Case> const cases{
        {"the message while it stands", false, false, 11, "Not now"},
        {"nothing once it expired", false, false, 20, nullptr},
        {"the prompt with the way out", true, false, 11, "Move To: pick a sector   (Esc to cancel)"},
        {"in a lesson the prompt alone", true, true, 11, "Move To: pick a sector"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        start();
        window.showOrderMessage(ui, "Not now");
        if (c.pick) window.beginPick(MainWindow::Pick::MoveTo, "Move To: pick a sector");
        ui.lessonRunning = c.lesson;
        // Set after the message was given: 11 falls within the time it stands, 20 lies past it.
        ui.time = c.time;
        frame();
        ClassicRect const& map = panelGeometry().systemRect;
        // The null test has to come first, because a string_view must not be built from a null
        // pointer. With a pick on, the message must be gone even though its time has not run out.
        EXPECT_EQ(wrote("Not now"), c.shown != nullptr && std::string_view(c.shown) == "Not now");
        if (c.shown == nullptr) continue;
        script::UiItem const note = only(c.shown);
        EXPECT_FLOAT_EQ(note.rect.left, map.left + 6);
        EXPECT_FLOAT_EQ(note.rect.top, map.bottom - 40);
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
