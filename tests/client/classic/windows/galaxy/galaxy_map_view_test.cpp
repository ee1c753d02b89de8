// The galaxy map view over a small game of the sample data set, drawn alone
// in a host window on a Dear ImGui context without a window: the grid fitted
// to its area, the hover and the click, the warp links, the light years, the
// marks of every overlay as the main window's galaxy panel gives them, and
// the Goto System order.
#include "galaxy_game.h"

#include "client/classic/kit/galaxy_marks.h"
#include "game/model/colony.h"
#include "game/abilities/ability_totals.h"
#include "game/model/galaxy.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vastrel::client::classic::galaxytest {
namespace {

using game::EmpireId;
using game::SystemId;

// Checks the galaxy map from two sides: the pure functions that compute its layout, nearest
// system, links, distances and marks, and whole frames drawn with the pointer at a chosen point. A
// case first shapes the small game by placing systems, setting explored flags or writing claims,
// then calls the function or draws the frame. The layout cases use the same area origin and sizes
// as the drawn frames, so points computed from a layout can be used as pointer positions. The
// state is changed in place between checks, which makes the order of the steps inside a case
// matter.
class GalaxyMapView : public GalaxyGame {};

// The cases imply a grid of 68 by 47 square cells. The cell is the largest whole number that fits,
// at least 1, and the space left over is halved on each side. For 700 by 480 the cell is 10, 20
// and 10 points are left, and the origin moves from (100, 50) to (110, 55).
TEST_F(GalaxyMapView, TheGridIsFittedToTheAreaCentredAndClipped) {
    struct Case {
        char const* what;
        ImVec2 size;
        // Cell and origin are compared exactly below, which works because the expected values are
        // whole numbers. In the 50 by 20 case the leftover is negative: 50 - 68 gives -9 across,
        // and 20 - 47 gives -13.5 down, which lands on 36 and not 37.
        ImVec2 cell;
        ImVec2 origin;
    };
    for (Case const& c : {Case{"680 by 470: cells of 10, flush", {680, 470}, {10, 10}, {100, 50}},
                          Case{"50 by 20: the least cell, centred", {50, 20}, {1, 1}, {91, 36}},
                          Case{"544 by 376 of the Galaxy Map: 8 by 8", {544, 376}, {8, 8}, {100, 50}},
                          Case{"700 by 480: whole cells, the rest shared", {700, 480}, {10, 10}, {110, 55}}}) {
        SCOPED_TRACE(c.what);
        GalaxyMapLayout const layout = galaxyMapLayout(kAt, c.size, 1);
        EXPECT_EQ(layout.cell.x, c.cell.x);
        EXPECT_EQ(layout.cell.y, c.cell.y);
        EXPECT_EQ(layout.origin.x, c.origin.x);
        EXPECT_EQ(layout.origin.y, c.origin.y);
    }
    // Drawn, the small grid overflows its area and is clipped to it.
    (void)viewFrame(ImVec2(50, 20), {}, ImVec2(900, 700));
    ImVec4 const area(kAt.x, kAt.y, kAt.x + 50, kAt.y + 20);
    // One clip rectangle of the frame must equal the area itself, not the larger grid, or the
    // overflowing cells would paint over whatever lies around the map.
    EXPECT_NE(std::find_if(clipRects.begin(), clipRects.end(),
                           [&](ImVec4 const& clip) {
                               return clip.x == area.x && clip.y == area.y && clip.z == area.z && clip.w == area.w;
                           }),
              clipRects.end());
}

// The absence and presence of the distance text is seen only through the vertex count of the last
// frame, so each count must be read before the next frame is drawn.
TEST_F(GalaxyMapView, ThePointerOutsideHoversNothingAndDrawsNoDistances) {
    clearTheMap();
    place(0, 10, 10);
    place(1, 20, 10);
    GalaxyMapViewOptions options;
    options.hoverAnywhere = true;
    options.showDistances = true;
    ImVec2 const outside(900, 700);
    // Even with hoverAnywhere set, a pointer outside the area picks no system. The option lifts
    // the distance limit, not the bounds of the map.
    EXPECT_FALSE(hoverAt(ImVec2(680, 470), options, outside).hovered);
    int const withDistances = drawnVertices;
    options.showDistances = false;
    (void)hoverAt(ImVec2(680, 470), options, outside);
    EXPECT_EQ(drawnVertices, withDistances) << "no distance text";

    // Inside, anywhere: the nearest system, and its distances drawn.
    GalaxyMapLayout const layout = galaxyMapLayout(kAt, ImVec2(680, 470), 1);
    // Cell (30, 5) is about 11.2 cells from system 1 at (20, 10) and about 20.6 from system 0 at
    // (10, 10). System 1 is therefore the nearest, yet far outside the normal hover radius.
    ImVec2 const far(layout.centre(30, 5));
    EXPECT_EQ(hoverAt(ImVec2(680, 470), options, far).hovered, SystemId{1});
    int const without = drawnVertices;
    // Only this option differs between the two frames with the same hovered system, so the extra
    // vertices can be put down to the distances.
    options.showDistances = true;
    EXPECT_EQ(hoverAt(ImVec2(680, 470), options, far).hovered, SystemId{1});
    EXPECT_GT(drawnVertices, without);
    // Without hoverAnywhere that far is too far.
    options.hoverAnywhere = false;
    EXPECT_FALSE(hoverAt(ImVec2(680, 470), options, far).hovered);
}

// The three systems stand two cells apart, 20 points at this size, so a point halfway between
// neighbours is exactly 10 points from both and the tie has to be settled by list order.
TEST_F(GalaxyMapView, EqualDistancesGoToTheEarlierSystemAndAFarClickClicksNothing) {
    clearTheMap();
    place(0, 10, 10);
    place(1, 12, 10);
    place(2, 14, 10);
    GalaxyMapLayout const layout = galaxyMapLayout(kAt, ImVec2(680, 470), 1);
    ImVec2 const a = layout.centre(10, 10);
    ImVec2 const b = layout.centre(12, 10);
    ImVec2 const between((a.x + b.x) / 2, a.y);
    std::vector<game::System> const& systems = state().galaxy.systems.list();
    EXPECT_EQ(nearestSystem(systems, layout, between, 1000), SystemId{0});
    EXPECT_EQ(nearestSystem(systems, layout, ImVec2(b.x + 10, b.y), 1000), SystemId{1}) << "halfway to the third";
    // The distance here is 0 and the limit is 0. A system counts only when its distance is less
    // than the limit, so even a direct hit finds nothing.
    EXPECT_EQ(nearestSystem(systems, layout, a, 0), std::nullopt) << "strictly within the limit";

    GalaxyMapViewOptions const options;
    // The point is 10 points from systems 0 and 1, inside the radius of 20, so the click must
    // settle the tie the same way as nearestSystem does.
    GalaxyMapViewResult const near = clickAt(ImVec2(680, 470), options, between);
    EXPECT_EQ(near.hovered, SystemId{0});
    EXPECT_EQ(near.clicked, SystemId{0});
    // The radius is 2 cells (20 points) here: 25 points below is beyond it.
    GalaxyMapViewResult const far = clickAt(ImVec2(680, 470), options, ImVec2(a.x, a.y + 25));
    EXPECT_FALSE(far.hovered);
    EXPECT_FALSE(far.clicked);
    EXPECT_FALSE(hoverAt(ImVec2(680, 470), options, ImVec2(a.x, a.y + 25)).clicked) << "no click without a press";
}

// A link is judged from its starting side: whether the starting system is explored decides if it
// is drawn at all, and whether the far system is explored decides how long it is. The two flags
// are switched in turn over one pair of linked systems.
TEST_F(GalaxyMapView, LinksLeaveOnlyExploredSystemsAndStopShortOfUnexploredOnes) {
    game::Object const* warp = nullptr;
    // Any warp point with a destination will do, so the case does not depend on particular ids in
    // the sample data. The destination is another object, and its system is the far end of the
    // link.
    for (game::Object const& object : state().galaxy.objects) {
        if (object.kind == game::kObjectWarpPoint && !object.destination.isNone()) {
            warp = &object;
            break;
        }
    }
    ASSERT_NE(warp, nullptr) << "the sample galaxy has warp links";
    SystemId const from = warp->system;
    SystemId const to = state().findObject(warp->destination)->system;
    ASSERT_NE(from, to);
    clearTheMap();
    place(from.value, 10, 10);
    place(to.value, 30, 25);
    GalaxyMapLayout const layout = galaxyMapLayout(kAt, ImVec2(680, 470), 1);
    ImVec2 const start = layout.centre(10, 10);
    ImVec2 const end = layout.centre(30, 25);
    // Keeps the segments that begin exactly at the centre of the given system. The position is
    // read from the state at each call, so the helper stays right after the far system has been
    // moved with place.
    auto const linksFrom = [&](SystemId system) {
        std::vector<MapSegment> found;
        for (MapSegment const& link : warpLinkSegments(state(), viewer(), layout)) {
            ImVec2 const centre = layout.centre(this->system(system.value).x, this->system(system.value).y);
            if (link.from.x == centre.x && link.from.y == centre.y) found.push_back(link);
        }
        return found;
    };

    explore(to.value);
    EXPECT_TRUE(linksFrom(from).empty()) << "an unexplored system draws no link, its far end explored or not";

    explore(from.value);
    explore(to.value, false);
    std::vector<MapSegment> stub = linksFrom(from);
    ASSERT_FALSE(stub.empty());
    // The centres are 20 and 15 cells apart, 25 cells or 250 points along the line. A stub of 20
    // points therefore runs 16 points across and 12 down.
    float const length = std::hypot(stub[0].to.x - start.x, stub[0].to.y - start.y);
    EXPECT_NEAR(length, 2 * layout.cell.x, 0.01) << "a stub of two cells toward the unexplored system";
    // The dot product over both lengths is the cosine of the angle between stub and link. A value
    // of 1 means the same direction, while a stub pointing backwards would give -1 and still pass
    // the length check.
    float const along = ((stub[0].to.x - start.x) * (end.x - start.x) + (stub[0].to.y - start.y) * (end.y - start.y)) /
                        (length * std::hypot(end.x - start.x, end.y - start.y));
    EXPECT_NEAR(along, 1, 1e-4) << "pointing at it";

    // A neighbour nearer than two cells gets no longer a stub than the way.
    place(to.value, 11, 10);
    stub = linksFrom(from);
    ASSERT_FALSE(stub.empty());
    // The neighbour is now one cell, 10 points, away. A full stub of 20 points would run past it,
    // so the segment must end on its centre.
    EXPECT_NEAR(stub[0].to.x, layout.centre(11, 10).x, 0.01);

    // The system goes back to the place for which end was computed, because the whole link is
    // compared with that point exactly.
    place(to.value, 30, 25);
    explore(to.value);
    std::vector<MapSegment> const whole = linksFrom(from);
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole[0].to.x, end.x);
    EXPECT_EQ(whole[0].to.y, end.y);
}

// The straight distance in cells is multiplied by ten and rounded to the nearest whole number at
// the end. For (67, 46) the distance is about 81.27 cells, so 812.7 becomes 813, where cutting off
// the fraction would give 812. Rounding the cells first would give 810.
TEST_F(GalaxyMapView, LightYearsAreTenACellRounded) {
    struct Case {
        std::int32_t dx, dy, ly;
    };
    for (Case const& c : {Case{3, 4, 50}, Case{1, 1, 14}, Case{0, 0, 0}, Case{-2, 0, 20}, Case{1, 2, 22},
                          Case{67, 46, 813}}) {
        game::System a;
        game::System b;
        b.x = c.dx;
        b.y = c.dy;
        EXPECT_EQ(systemDistanceLy(a, b), c.ly) << c.dx << "," << c.dy;
        // The distance must not depend on which system is named first, nor on the sign of an
        // offset.
        EXPECT_EQ(systemDistanceLy(b, a), c.ly);
    }
}

// Prepares a game for the overlay marks: every system is explored, home holds a colony of the
// viewer, and other is a different system. Explored is therefore the starting point of each case,
// and a case that needs the unexplored look has to take the flag away itself. At least two systems
// are needed for other to exist.
class GalaxyMapMarks : public GalaxyGame {
protected:
    GalaxyMapMarks() {
        for (std::size_t i = 0; i < systemCount(); ++i) explore(static_cast<std::int32_t>(i));
        home = homeSystem();
        other = home.value == 0 ? SystemId{1} : SystemId{0};
    }
    // Takes the system of the first colony the viewer owns, found through the colony's planet
    // object. Empty colony slots are skipped. Without a colony the result is none, which has to be
    // ruled out before its value is used as an index.
    SystemId homeSystem() {
        for (std::optional<game::Colony> const& colony : state().colonies) {
            if (colony && colony->owner == viewer()) return state().findObject(colony->planet)->system;
        }
        return SystemId::none();
    }
    // The second empire in the list. The cases also read the viewer's relation at index 1, so the
    // two must keep meaning the same empire.
    game::Empire& them() { return state().empires[1]; }
    // The claims as the state keeps them, ascending.
    static void claim(game::Empire& empire, std::vector<SystemId> systems) {
        std::sort(systems.begin(), systems.end(), [](SystemId a, SystemId b) { return a.value < b.value; });
        empire.claimed_systems = std::move(systems);
    }
    // Presence is computed afresh at each call, so a change made to the state between two marks is
    // seen by the second one.
    SystemMark mark(SystemId system, GalaxyMapOverlay overlay) {
        std::vector<std::vector<EmpireId>> const presence = currentSystemPresence(ui);
        return systemMarker(ui, system, overlay, presence);
    }

    // The home colony's facilities: one with the Spaceport ability only.
    void giveHomeASpaceport() {
        game::Rules const& rules = *session->rules;
        std::int32_t port = -1;
        for (std::size_t i = 0; i < rules.facilityAbilities.size() && port < 0; ++i) {
            game::AbilityList const list = rules.abilitiesOfFacility(static_cast<std::uint32_t>(i));
            if (game::hasAbility(list, game::AbilityType::Spaceport) &&
                !game::hasAbility(list, game::AbilityType::SupplyGeneration)) {
                port = static_cast<std::int32_t>(i);
            }
        }
        ASSERT_GE(port, 0) << "the sample data set has a spaceport";
        for (std::optional<game::Colony>& colony : state().colonies) {
            if (colony && colony->owner == viewer()) colony->facilities = {port};
        }
    }

    SystemId home;
    SystemId other;
};

// Expected marks are built with the shared mark functions from galaxy_marks.h, so each case checks
// which facts an overlay passes on, not how a mark looks. Both empires claim home and only the
// other one claims the second system, which gives the ally and enemy overlays different claimants
// to pick out.
TEST_F(GalaxyMapMarks, EveryOverlayMarksAsTheGalaxyPanelsRulesDo) {
    ASSERT_FALSE(home.isNone());
    giveHomeASpaceport();
    empire().systems_to_avoid = {other};
    claim(empire(), {home});
    claim(them(), {home, other});
    them().alive = 1;
    std::vector<std::vector<EmpireId>> const presence =
        systemPresence(*session->rules, state(), viewer());
    std::vector<EmpireId> const both{viewer(), them().id};
    std::vector<EmpireId> const us{viewer()};
    std::vector<EmpireId> const none;
    bool const contact = empire().relations[1].contact != 0;
    bool const hostile = state().hostile(viewer(), them().id);
    // Whether the two have met and are hostile is read from the game instead of assumed, so the
    // enemy case holds for either starting relation.
    std::vector<EmpireId> const enemies =
        contact && hostile ? std::vector<EmpireId>{them().id} : std::vector<EmpireId>{};
    struct Case {
        char const* what;
        SystemId system;
        GalaxyMapOverlay overlay;
        SystemMark expected;
    };
    // Home is claimed by both, but without an alliance the ally overlay counts the viewer alone.
    // On the facility overlays the second flag tells of a colony and the third of the facility, so
    // home with its spaceport gives true, true for Spaceports and true, false for ResupplyDepots.
    std::vector<Case> const cases{
        {"presence at home: the main window's panel", home, GalaxyMapOverlay::Presence,
         ownerSystemMark(true, presence[static_cast<std::size_t>(home.value)], viewer())},
        {"presence elsewhere", other, GalaxyMapOverlay::Presence,
         ownerSystemMark(true, presence[static_cast<std::size_t>(other.value)], viewer())},
        {"an overlay past the last acts as presence", home, static_cast<GalaxyMapOverlay>(9),
         ownerSystemMark(true, presence[static_cast<std::size_t>(home.value)], viewer())},
        {"avoided", other, GalaxyMapOverlay::Avoid, ownSystemMark(true, true, viewer())},
        {"not avoided", home, GalaxyMapOverlay::Avoid, plainSystemMark(true)},
        {"claimed by us alone among allies", home, GalaxyMapOverlay::AllyClaimed, sideSystemMark(true, us)},
        {"claimed by them only, not allied", other, GalaxyMapOverlay::AllyClaimed, sideSystemMark(true, none)},
        {"enemy claims: theirs when met and hostile", other, GalaxyMapOverlay::EnemyClaimed,
         sideSystemMark(true, enemies)},
        {"a spaceport at home", home, GalaxyMapOverlay::Spaceports, stateSystemMark(true, true, true)},
        {"a spaceport is no depot", home, GalaxyMapOverlay::ResupplyDepots, stateSystemMark(true, true, false)},
        {"no colony there", other, GalaxyMapOverlay::ResupplyDepots, stateSystemMark(true, false, false)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mark(c.system, c.overlay), c.expected);
    }
    // Allied, both claim home: the mixed dot.
    empire().relations[1].treaty = static_cast<std::uint8_t>(game::Treaty::Partnership);
    EXPECT_EQ(mark(home, GalaxyMapOverlay::AllyClaimed), sideSystemMark(true, both));
    EXPECT_EQ(mark(home, GalaxyMapOverlay::AllyClaimed).shape, kMarkMixedDot);
    // A dead claimant counts no more.
    them().alive = 0;
    EXPECT_EQ(mark(home, GalaxyMapOverlay::AllyClaimed), sideSystemMark(true, us));
}

// Looking up a system must not rely on the list being sorted. In the list {high, low} a binary
// search for low would stop at high and miss it.
TEST_F(GalaxyMapMarks, ListsInTheOrderTheCommandsLeaveThemMarkEverySystem) {
    // A claim or a mark is added at the end of its list.
    SystemId const low{0};
    SystemId const high{static_cast<std::int32_t>(systemCount() - 1)};
    ASSERT_NE(low, high);
    // Both lists are assigned directly and not through claim, which would sort them and take away
    // the order that matters here.
    empire().systems_to_avoid = {high, low};
    empire().claimed_systems = {high, low};
    for (SystemId const system : {low, high}) {
        SCOPED_TRACE(system.value);
        EXPECT_EQ(mark(system, GalaxyMapOverlay::Avoid), ownSystemMark(true, true, viewer()));
        EXPECT_EQ(mark(system, GalaxyMapOverlay::AllyClaimed), sideSystemMark(true, std::vector<EmpireId>{viewer()}));
        EXPECT_EQ(claimantsMarker(ui, system, std::vector<EmpireId>{viewer()}),
                  sideSystemMark(true, std::vector<EmpireId>{viewer()}));
    }
}

// A colony that lacks the facility has a look of its own, distinct from a system without a colony,
// which stays grey.
TEST_F(GalaxyMapMarks, AColonyWithoutFacilitiesIsYellowOnTheSpaceportAndDepotOverlays) {
    for (std::optional<game::Colony>& colony : state().colonies) {
        if (colony && colony->owner == viewer()) colony->facilities.clear();
    }
    for (GalaxyMapOverlay const overlay : {GalaxyMapOverlay::Spaceports, GalaxyMapOverlay::ResupplyDepots}) {
        SystemMark const got = mark(home, overlay);
        EXPECT_EQ(got.colour, kMarkYellow);
        EXPECT_FALSE(got.empire);
        EXPECT_EQ(got.shape, kMarkDisc);
    }
    explore(home.value, false);
    // Hiding home leaves the other system alone: it is still explored and has no colony of the
    // viewer, so it takes the grey of an explored system.
    EXPECT_EQ(mark(other, GalaxyMapOverlay::Spaceports).colour, kExploredGrey);
}

// The caller's list decides whose claims count, with no regard to treaties. That is why both
// empires at home give the mixed dot here without an alliance. The explored flag is passed on
// separately, so a claim on an unexplored system still shows.
TEST_F(GalaxyMapMarks, EmptyClaimantsGiveGreyMarksWhateverTheClaims) {
    claim(empire(), {home});
    claim(them(), {home, other});
    explore(other.value, false);
    EXPECT_EQ(claimantsMarker(ui, home, {}), plainSystemMark(true));
    EXPECT_EQ(claimantsMarker(ui, other, {}), plainSystemMark(false));
    std::vector<EmpireId> const listed{them().id, EmpireId{7}};
    EXPECT_EQ(claimantsMarker(ui, other, listed), sideSystemMark(false, std::vector<EmpireId>{them().id}))
        << "an id that names no empire is passed over";
    std::vector<EmpireId> const all{viewer(), them().id};
    EXPECT_EQ(claimantsMarker(ui, home, all).shape, kMarkMixedDot);
}

// Names are ordered by character code, so capitals come before small letters and "alto" ends up
// last, after "Vegas". A name that begins another one comes first, and the two called "Alto" are
// ordered by id, 1 before 3.
TEST_F(GalaxyMapView, ExploredSystemsComeByNameThenId) {
    ASSERT_GE(systemCount(), 5u);
    system(0).name = "Vega";
    system(1).name = "Alto";
    system(2).name = "Vegas";
    system(3).name = "Alto";
    system(4).name = "alto";
    for (std::int32_t id : {0, 1, 2, 3, 4}) explore(id);
    std::vector<SystemId> const expected{SystemId{1}, SystemId{3}, SystemId{0}, SystemId{2}, SystemId{4}};
    EXPECT_EQ(exploredSystemsByName(ui), expected);
    explore(2, false);
    EXPECT_EQ(exploredSystemsByName(ui), (std::vector<SystemId>{SystemId{1}, SystemId{3}, SystemId{0}, SystemId{4}}));
    // Only the flag of system 0 is left. Ids past the end of the flags count as unexplored and
    // must not be read from the list.
    empire().knowledge.systems_explored.resize(1);
    EXPECT_EQ(exploredSystemsByName(ui), std::vector<SystemId>{SystemId{0}}) << "a short flag list";
}

}  // namespace
}  // namespace vastrel::client::classic::galaxytest
