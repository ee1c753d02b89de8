// The sector and system queries of scripts and lessons over a small
// hand-built game: the sectors and systems each query picks on the panels
// of the classic screen, its errors, and the place under a point. The
// words see what the map shows the viewer and nothing more.
#include "client/classic/main_window_orders.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/ai_notes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;

// Builds one game of two systems and compares the window's answers with rectangles and centres
// worked out here from the panel geometry. The ProbeQueries constructor fills the state before
// start() and then arranges the panels, whose geometry rectOf and centreOf read. A query is split
// at '+', and a word is tried on the sectors that passed the words before it, so a bad word can go
// unnoticed when nothing gets that far. Trouble comes back in the error string, which a good query
// leaves empty. The last test goes the other way, from a point to the sector or system under it.
class ProbeQueries : public MainWindowOrders {
protected:
    game::ObjectId terra;
    game::ObjectId mars;

    // Sol: a star at 6,6 with one of the viewer's ships and another at
    // 0,12, the viewer's homeworld Terra at 9,2, the empty planet Mars at
    // 2,3, asteroids at 11,7 and a warp point at 12,0; the viewer's ship at
    // 4,4, a seen foreign ship at 10,10 and a cloaked one at 5,5. Vega lies
    // three cells right and one down, unexplored.
    ProbeQueries() {
        (void)object(game::kObjectStar, Sector{6, 6}, "Sol");
        (void)object(game::kObjectStar, Sector{0, 12}, "Sol B");
        terra = object(game::kObjectPlanet, Sector{9, 2}, "Terra", "Medium");
        mars = object(game::kObjectPlanet, Sector{2, 3}, "Mars", "Small");
        (void)object(game::kObjectAsteroidField, Sector{11, 7}, "Belt", "Asteroids");
        (void)object(game::kObjectWarpPoint, Sector{12, 0}, "Warp");
        settle(terra, kViewer).homeworld = 1;
        state.empires[0].home_system = kHome;
        (void)ship(Sector{6, 6});
        (void)ship(Sector{4, 4});
        game::VehicleId const seen = ship(Sector{10, 10}, kOther);
        // Puts this foreign ship among those the viewer has seen, so 10,10 answers "enemy"; the
        // cloaked one gets no such entry, and 5,5 counts as empty.
        state.empires[0].knowledge.seen_vehicles.push_back(seen.value);
        game::VehicleId const hidden = vehicle(kOther, warship(kOther, "Corvette", {"Shroud Projector"}), Sector{5, 5});
        at(hidden).status = game::kVehicleCloaked;
        auto& systems = state.galaxy.systems.edit();
        // The second system's cell on the galaxy map, the one centreOf(3, 1) stands for in the
        // tests below.
        systems[1].x = 3;
        systems[1].y = 1;
        start();
        ClassicLayout const& layout = classicLayout(false);
        ui.visibleRight = layout.width;
        (void)arrangePanels(0, layout.width);
    }

    // Sector 3,4 runs from 3 to 4 sector sizes right of the grid's origin and from 4 to 5 below
    // it.
    [[nodiscard]] static script::Rect rectOf(Sector at) {
        PanelGeometry const& geometry = panelGeometry();
        float const left = geometry.gridOrigin.x + static_cast<float>(at.x) * geometry.sectorSize;
        float const top = geometry.gridOrigin.y + static_cast<float>(at.y) * geometry.sectorSize;
        return {left, top, left + geometry.sectorSize, top + geometry.sectorSize};
    }

    // The half puts the point in the middle of its cell: 3,1 lies 3.5 cell widths right of the
    // origin and 1.5 cell heights down.
    [[nodiscard]] static ClassicPoint centreOf(std::int32_t x, std::int32_t y) {
        GalaxyGrid const grid = galaxyPanelGeometry(panelGeometry());
        return {grid.originX + (static_cast<float>(x) + 0.5f) * grid.cellWidth,
                grid.originY + (static_cast<float>(y) + 0.5f) * grid.cellHeight};
    }

    [[nodiscard]] std::vector<script::Rect> sectors(std::string const& query, std::string& error) const {
        return window.sectorQuery(ui, query, error);
    }
};

// The tail of the unknown-word error, compared in full: a word added to the query or moved in its
// list has to change here too.
std::string const kWordList =
    " (empty, home, colony, planet, colonizable, star, warp-point, ship, enemy, selected, marked, noted, gliding, "
    "waiting, line, line-start, any; joined with +, negated with !)";

TEST_F(ProbeQueries, SectorQueriesPickWhatTheViewerSeesOrSayWhyNot) {
    struct Case {
        char const* query;
        std::vector<Sector> found;  // row by row
        std::string error;
    };
    // The grid has 13 sectors a side, 0 to 12. Text that reads as whole numbers is taken as a
    // place, so "5" and "1,2,3" are reported as outside, and 256 is not cut down to 0. 4294967299
    // is 2^32 + 3: too large for 32 bits, it is refused as a word and does not wrap round to 3.
    std::string const outside = "is outside the system (0,0 to 12,12)";
    // Finds come row by row, hence 6,6 before 0,12. "planet" takes in the asteroid field at 11,7,
    // and "ship" means the viewer's own, so "ship+enemy" finds nothing here. Words are
    // case-sensitive and lose one leading '!', which leaves "!ship" of "!!ship" as an unknown
    // word. An empty word, as in "star+" or "!", spoils the whole query.
    std::vector<Case> const cases{
        {"3,4", {{3, 4}}, ""},
        {"0,0", {{0, 0}}, ""},
        {"12,12", {{12, 12}}, ""},
        {"3, 4", {}, "unknown sector word '3, 4'" + kWordList},
        {"13,0", {}, "sector 13,0 " + outside},
        {"-1,5", {}, "sector -1,5 " + outside},
        {"256,3", {}, "sector 256,3 " + outside},
        {"5", {}, "sector 5 " + outside},
        {"1,2,3", {}, "sector 1,2,3 " + outside},
        {"4294967299,3", {}, "unknown sector word '4294967299,3'" + kWordList},
        {"star", {{6, 6}, {0, 12}}, ""},
        {"star+!ship", {{0, 12}}, ""},
        {"!empty", {{12, 0}, {9, 2}, {2, 3}, {4, 4}, {6, 6}, {11, 7}, {10, 10}, {0, 12}}, ""},
        {"home", {{9, 2}}, ""},
        {"colony", {{9, 2}}, ""},
        {"planet", {{9, 2}, {2, 3}, {11, 7}}, ""},
        {"planet+!colony", {{2, 3}, {11, 7}}, ""},
        {"warp-point", {{12, 0}}, ""},
        {"ship", {{4, 4}, {6, 6}}, ""},
        {"enemy", {{10, 10}}, ""},
        {"ship+enemy", {}, ""},
        {"star+bogus", {}, "unknown sector word 'bogus'" + kWordList},
        {"star+!!ship", {}, "unknown sector word '!ship'" + kWordList},
        {"!bogus", {}, "unknown sector word 'bogus'" + kWordList},
        {"Star", {}, "unknown sector word 'Star'" + kWordList},
        {"EMPTY", {}, "unknown sector word 'EMPTY'" + kWordList},
        {"+star", {}, "'+star' is not a sector query"},
        {"star+", {}, "'star+' is not a sector query"},
        {"!", {}, "'!' is not a sector query"},
        {"", {}, "'' is not a sector query"},
        {"selected", {}, ""},
        {"line", {}, ""},
        {"gliding+waiting", {}, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.query);
        // Filled beforehand, so a good query must empty the string and not just leave it alone.
        std::string error = "left over";
        std::vector<script::Rect> const found = sectors(c.query, error);
        std::vector<script::Rect> expected;
        for (Sector const at : c.found) expected.push_back(rectOf(at));
        EXPECT_EQ(found, expected);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // 13 * 13 = 169 sectors, of which the eight listed for "!empty" above hold something the
    // viewer sees, leaving 161 empty.
    EXPECT_EQ(sectors("any", error).size(), 169u);
    EXPECT_EQ(sectors("!any", error).size(), 0u);
    EXPECT_EQ(sectors("empty", error).size(), 161u);
}

TEST_F(ProbeQueries, TheWindowsOwnSectorsAnswerTheirWords) {
    window.selectSector(ui, Sector{4, 4});
    // 5,5 and 7,7 show nothing to the viewer, yet they answer "line": the word goes by this list
    // and not by what stands in the sector.
    window.lineSectors = {Sector{4, 4}, Sector{5, 5}, Sector{7, 7}};
    window.lineStart = Sector{4, 4};
    AiNoteEntry note;
    note.system = kHome.value;
    note.hasSector = true;
    note.sectorX = 2;
    note.sectorY = 3;
    window.aiNotes.push_back(note);
    // The column moves to 8 with hasSector off, so reading the coordinates without the flag would
    // add 8,3 to the answer for "noted".
    note.sectorX = 8;
    note.hasSector = false;  // about the system alone
    window.aiNotes.push_back(note);
    std::string error;
    EXPECT_EQ(sectors("selected", error), std::vector{rectOf({4, 4})});
    EXPECT_EQ(sectors("marked", error), std::vector{rectOf({4, 4})});
    EXPECT_EQ(sectors("line", error), (std::vector{rectOf({4, 4}), rectOf({5, 5}), rectOf({7, 7})}));
    EXPECT_EQ(sectors("line+!line-start", error), (std::vector{rectOf({5, 5}), rectOf({7, 7})}));
    EXPECT_EQ(sectors("noted", error), std::vector{rectOf({2, 3})});
    EXPECT_EQ(error, "");
    // A marked sector counts only with something in it.
    window.selectSector(ui, Sector{1, 1});
    EXPECT_EQ(sectors("selected", error), std::vector{rectOf({1, 1})});
    EXPECT_TRUE(sectors("marked", error).empty());
}

TEST_F(ProbeQueries, ColonizableAsksTheSettlingCheckOfEmptyPlanetsOnly) {
    std::string error;
    std::vector<script::Rect> const found = sectors("colonizable", error);
    EXPECT_EQ(error, "");
    std::vector<script::Rect> expected;
    // Asks the same rules check, so the test holds whether or not the viewer can settle Mars. The
    // asteroid field is expected in neither case, although "planet" finds it.
    if (rules.canColonize(session->state, kViewer, mars)) expected.push_back(rectOf({2, 3}));
    EXPECT_EQ(found, expected);
    // The homeworld is settled, whatever the check would say of it.
    EXPECT_TRUE(sectors("colonizable+home", error).empty());
}

TEST_F(ProbeQueries, AnUnexploredOrMissingSystemAnswersNothingOfItsContents) {
    std::string error;
    window.showSystem(kFar);
    // Nothing visible there: no sector has a star, so the unknown word is
    // never reached.
    EXPECT_TRUE(sectors("star+bogus", error).empty());
    EXPECT_EQ(error, "");
    // Every one of the 169 sectors counts as empty in the unexplored system.
    EXPECT_EQ(sectors("empty", error).size(), 169u);
    // With no system shown the refusal comes before the query is read: "!" and "bogus" get the
    // same error as the good queries.
    window.shownSystem = game::SystemId::none();
    for (char const* query : {"3,4", "any", "!", "bogus"}) {
        SCOPED_TRACE(query);
        EXPECT_TRUE(sectors(query, error).empty());
        EXPECT_EQ(error, "the system view shows no system");
    }
}

TEST_F(ProbeQueries, SystemQueriesPickTheGalaxyPanelsCentres) {
    struct Case {
        char const* query;
        bool vegaShown;
        std::vector<ClassicPoint> found;
        std::string error;
    };
    std::string const words =
        " (home, shown, explored, noted, any, or a system's number; joined with +, negated with !)";
    ClassicPoint const sol = centreOf(0, 0);
    ClassicPoint const vega = centreOf(3, 1);
    // The game has systems 0 and 1, so 2 is the first number with no system. "-1" still reads as a
    // number, while "0,1" is taken for a word. The flag chooses the system on view: "home+!shown"
    // finds nothing while Sol is shown and finds Sol once Vega is.
    std::vector<Case> const cases{
        {"0", false, {sol}, ""},
        {"1", false, {vega}, ""},
        {"2", false, {}, "there is no system 2"},
        {"7", false, {}, "there is no system 7"},
        {"-1", false, {}, "there is no system -1"},
        {"any", false, {sol, vega}, ""},
        {"home", false, {sol}, ""},
        {"home+!shown", false, {}, ""},
        {"home+!shown", true, {sol}, ""},
        {"shown", true, {vega}, ""},
        {"explored", false, {sol}, ""},
        {"!shown+explored", true, {sol}, ""},
        {"noted", false, {vega}, ""},
        {"0,1", false, {}, "unknown system word '0,1'" + words},
        {"Home", false, {}, "unknown system word 'Home'" + words},
        {"home+", false, {}, "'home+' is not a system query"},
        {"!", false, {}, "'!' is not a system query"},
    };
    AiNoteEntry note;
    // The system alone is set here, which is enough for "noted" to find Vega.
    note.system = kFar.value;
    window.aiNotes.push_back(note);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.query);
        // Set anew for each case, so the system shown by the case before does not carry over.
        window.showSystem(c.vegaShown ? kFar : kHome);
        std::string error = "left over";
        EXPECT_EQ(window.systemQuery(ui, c.query, error), c.found);
        EXPECT_EQ(error, c.error);
    }
    // With no systems no word is tried.
    session->state.galaxy.systems.edit().clear();
    std::string error;
    EXPECT_TRUE(window.systemQuery(ui, "bogus", error).empty());
    EXPECT_EQ(error, "");
}

TEST_F(ProbeQueries, APointNamesTheSectorOrSystemUnderIt) {
    PanelGeometry const& geometry = panelGeometry();
    float const size = geometry.sectorSize;
    // The top left corner of sector 3,4, shared with 2,3, 3,3 and 2,4; a hundredth less on both
    // axes falls in 2,3.
    ClassicPoint const corner{geometry.gridOrigin.x + 3 * size, geometry.gridOrigin.y + 4 * size};
    // On a boundary: the sector right of and below it.
    EXPECT_EQ(window.sectorAt(corner), (Sector{3, 4}));
    EXPECT_EQ(window.sectorAt({corner.x - 0.01f, corner.y - 0.01f}), (Sector{2, 3}));
    // The panel's right edge is already outside the sectors, and a point on the galaxy panel names
    // no sector either.
    EXPECT_EQ(window.sectorAt({geometry.systemRect.right, geometry.systemRect.top + 1}), std::nullopt);
    EXPECT_EQ(window.sectorAt({geometry.galaxyRect.left + 1, geometry.galaxyRect.top + 1}), std::nullopt);

    ClassicPoint const vega = centreOf(3, 1);
    EXPECT_EQ(window.systemAt(ui, vega), kFar);
    EXPECT_EQ(window.systemAt(ui, centreOf(0, 0)), kHome);
    // Halfway is a tie: the first in order.
    ClassicPoint const sol = centreOf(0, 0);
    EXPECT_EQ(window.systemAt(ui, {(sol.x + vega.x) / 2, (sol.y + vega.y) / 2}), kHome);
    float const cell = window.galaxyPanelCellSide();
    // Three and a half cells right of Vega is too far to count as pointing at it. The check is
    // made just where that spot is still on the galaxy panel, since past its edge the answer would
    // say nothing about distance.
    ClassicPoint const farOff{vega.x + 3.5f * cell, vega.y};
    if (farOff.x < geometry.galaxyRect.right) {
        EXPECT_EQ(window.systemAt(ui, farOff), std::nullopt);
    }
    EXPECT_EQ(window.systemAt(ui, corner), std::nullopt);  // on the system panel
}

}  // namespace
}  // namespace vastrel::client::classic::testing
