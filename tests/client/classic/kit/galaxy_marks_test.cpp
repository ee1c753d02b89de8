// How every galaxy view lays out and marks the quadrant: whole cells, the
// system marks, which empires the viewer sees in a system and label places
// at a view's edges.
#include "client/classic/main_window_state.h"

#include "client/classic/kit/galaxy_marks.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::EmpireId;

TEST(GalaxyMarks, GalaxyCellsAreWholeAndNeverBelowOne) {
    struct Case {
        std::int32_t width, height;
        CellSize cell;
    };
    // The expected cells are the sides divided by 68 and 47 with the remainder dropped, each side
    // on its own: 136 by 470 gives 2 by 10, and 137 / 68 still gives 2. A side too short for one
    // whole step, or negative, gives 1.
    for (Case const& c : {Case{67, 46, {1, 1}}, Case{340, 235, {5, 5}}, Case{136, 470, {2, 10}},
                          Case{0, -5, {1, 1}}, Case{68, 47, {1, 1}}, Case{137, 94, {2, 2}}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(galaxyCellSize(c.width, c.height), c.cell);
    }
}

TEST(GalaxyMarks, SystemMarks) {
    EmpireId const viewer{0};
    std::vector<EmpireId> const none;
    std::vector<EmpireId> const alone{EmpireId{3}};
    std::vector<EmpireId> const withViewer{EmpireId{4}, viewer};
    std::vector<EmpireId> const strangers{EmpireId{2}, EmpireId{5}};
    // The same two in the other order, to show that the empire chosen does not hang on the order
    // of the list.
    std::vector<EmpireId> const strangersBackwards{EmpireId{5}, EmpireId{2}};
    struct Case {
        char const* what;
        SystemMark got;
        SystemMark expected;
    };
    // Where a mark here names an empire, its grey is kUnexploredGrey even for an explored system.
    // Among several owners the viewer wins over 4, though its id 0 is lower and it comes second in
    // the list; without the viewer, 5 wins over 2.
    std::vector<Case> const cases{
        {"plain explored", plainSystemMark(true), {kMarkDisc, std::nullopt, kExploredGrey, false}},
        {"plain unexplored", plainSystemMark(false), {kMarkDisc, std::nullopt, kUnexploredGrey, false}},
        {"owners: nobody", ownerSystemMark(true, none, viewer), plainSystemMark(true)},
        {"owners: one", ownerSystemMark(false, alone, viewer), {kMarkDisc, EmpireId{3}, kUnexploredGrey, false}},
        {"owners: the viewer and another", ownerSystemMark(true, withViewer, viewer),
         {kMarkTriangle, viewer, kUnexploredGrey, false}},
        {"owners: 2 and 5", ownerSystemMark(true, strangers, viewer),
         {kMarkTriangle, EmpireId{5}, kUnexploredGrey, false}},
        {"owners: 5 and 2", ownerSystemMark(true, strangersBackwards, viewer),
         {kMarkTriangle, EmpireId{5}, kUnexploredGrey, false}},
        {"own: flagged and explored", ownSystemMark(true, true, viewer), {kMarkDisc, viewer, kUnexploredGrey, false}},
        {"own: flagged, unexplored", ownSystemMark(false, true, viewer), plainSystemMark(false)},
        {"own: explored, not flagged", ownSystemMark(true, false, viewer), plainSystemMark(true)},
        {"sides: none", sideSystemMark(false, none), plainSystemMark(false)},
        {"sides: one", sideSystemMark(true, alone), {kMarkDisc, EmpireId{3}, kUnexploredGrey, false}},
        {"sides: two", sideSystemMark(true, strangers), {kMarkMixedDot, std::nullopt, kMarkYellow, true}},
        {"state: both", stateSystemMark(false, true, true), {kMarkDisc, std::nullopt, kMarkGreen, false}},
        {"state: a only", stateSystemMark(false, true, false), {kMarkDisc, std::nullopt, kMarkYellow, false}},
        {"state: b only", stateSystemMark(true, false, true), plainSystemMark(true)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(GalaxyMarks, LabelsFlipAtTheRightAndTopEdges) {
    struct Case {
        char const* what;
        double x, y;
        LabelCorner corner;
    };
    // A 40 by 10 label, 4 pixels right of or below the point, in 200 by 100.
    for (Case const& c : {Case{"room everywhere: right, above", 50, 50, {54, 40}},
                          Case{"at the top: right, below", 50, 5, {54, 9}},
                          Case{"at the right: left, above", 190, 50, {150, 40}},
                          Case{"top right corner: left, below", 190, 5, {150, 9}},
                          Case{"at the bottom: right, above", 50, 95, {54, 85}}}) {
        SCOPED_TRACE(c.what);
        // The gap of 4 counts only to the right and below: x 50 gives 50 + 4 = 54, y 50 gives 50 -
        // 10 = 40. At x 190 the label would end at 234, past 200, so it goes left to 190 - 40 =
        // 150; at y 5 it would start at -5, so it goes below to 9.
        EXPECT_EQ(placeLabel(c.x, c.y, 4, 4, 40, 10, 200, 100), c.corner);
    }
    // Where nothing fits, left and below all the same.
    EXPECT_EQ(placeLabel(30, 5, 4, 4, 40, 10, 60, 12), (LabelCorner{-10, 9}));
}

class Presence : public MainWindowState {
protected:
    // One list per system, in the order of the galaxy's systems, worked out from the state as it
    // is at the call.
    std::vector<std::vector<EmpireId>> presence() const { return systemPresence(rules, state, kViewer); }
    // Writes the id straight into the first empire's knowledge, so a test decides what is seen
    // without any sensor in reach.
    void seen(game::VehicleId id) {
        state.empires[0].knowledge.seen_vehicles.push_back(id.value);
    }
};

TEST_F(Presence, VehiclesSeenAndColoniesDetectedCountOnceInTheOrderFound) {
    game::System deneb;
    deneb.id = game::SystemId{2};
    deneb.name = "Deneb";
    // Appended behind the fixture's two systems, so Deneb's list is lists[2].
    state.galaxy.systems.edit().push_back(deneb);
    state.markSystemSeen(kViewer, deneb.id);
    game::ObjectId const near = object(game::kObjectPlanet, {2, 2}, "Near Colony", "Small");
    game::ObjectId const own = object(game::kObjectPlanet, {4, 4}, "Home", "Small");
    game::ObjectId const vegan = object(game::kObjectPlanet, {4, 4}, "Vega I", "Small", kFar);
    game::ObjectId const hidden = object(game::kObjectPlanet, {4, 4}, "Deneb I", "Small", deneb.id);
    settle(near, kThird);
    settle(own, kViewer);
    settle(vegan, kViewer);
    settle(hidden, kOther);
    game::VehicleId const theirs = vehicle(kOther, warship(kOther), {1, 1});
    game::VehicleId const again = vehicle(kOther, warship(kOther), {1, 2});
    vehicle(kThird, warship(kThird), {5, 5});  // not seen
    game::VehicleId const far = vehicle(kOther, warship(kOther), {5, 5}, {}, 1, kFar);
    // Not passed to seen: the viewer's own ship counts without it.
    vehicle(kViewer, warship(kViewer), {3, 3});
    // System 7 is not in the galaxy, so this ship must add to no list and bring no fourth one.
    game::Vehicle nowhere;
    nowhere.owner = kViewer;
    nowhere.location = game::Location{game::SystemId{7}, {1, 1}};
    (void)state.addVehicle(nowhere);
    // The owner keeps its default, so this ship must add no entry to the list of kHome.
    game::Vehicle ownerless;
    ownerless.location = game::Location{kHome, {1, 1}};
    (void)state.addVehicle(ownerless);
    seen(theirs);
    seen(again);
    seen(far);

    // Deneb is explored, but nothing of the viewer's detects its planet.
    ASSERT_TRUE(rules.detectsPlanet(state, kViewer, near));
    // Asserted before the lists are built, so that a change in detection fails here and not as a
    // puzzling list below.
    ASSERT_FALSE(rules.detectsPlanet(state, kViewer, hidden));
    auto const lists = presence();
    ASSERT_EQ(lists.size(), 3u);
    // Vehicles come before colonies: kOther by its two seen ships but once, kViewer by its own
    // ship, and kThird last, by Near Colony alone, since its warship was not seen.
    EXPECT_EQ(lists[0], (std::vector<EmpireId>{kOther, kViewer, kThird}));
    EXPECT_EQ(lists[1], (std::vector<EmpireId>{kOther, kViewer}));
    EXPECT_EQ(lists[2], std::vector<EmpireId>{});
    EXPECT_EQ(ownerSystemMark(true, lists[0], kViewer), (SystemMark{kMarkTriangle, kViewer, kUnexploredGrey, false}));
}

TEST_F(Presence, ANobodyViewerSeesNothing) {
    // A ship that kViewer would see, so the empty lists below come from the viewer asked for and
    // not from an empty galaxy.
    vehicle(kViewer, warship(kViewer), {3, 3});
    for (EmpireId const nobody : {EmpireId{}, EmpireId{3}, EmpireId{-2}}) {
        auto const lists = systemPresence(rules, state, nobody);
        // Even a nobody gets one list per system, each empty. The assertion also guards the
        // indexing that follows.
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_TRUE(lists[0].empty());
        EXPECT_TRUE(lists[1].empty());
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
