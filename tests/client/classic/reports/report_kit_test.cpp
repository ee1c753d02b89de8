// The report kit's names, order texts, design summaries and the seen-vehicle
// test on small games of the sample data set.

#include "client/classic/main_window_state.h"

#include "client/classic/reports/report_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Location;
using game::Sector;

// `kHere` holds a star and a planet, `kThere` a star alone, and `kGate` a warp point. The far warp
// point uses the same sector numbers but lies in system `kFar`.
constexpr Sector kHere{3, 3};
constexpr Sector kThere{9, 2};
constexpr Sector kGate{6, 6};

// The numbers are the values stored in `Order::kind`. `OrderTexts` pins the wording that goes with
// them, so a shifted order list shows up there as wrong texts.
constexpr std::uint8_t kMoveTo = 0;
constexpr std::uint8_t kWarpThrough = 1;
constexpr std::uint8_t kAttack = 2;
constexpr std::uint8_t kColonize = 6;
constexpr std::uint8_t kSentry = 7;
constexpr std::uint8_t kMoveToWaypoint = 17;

class ReportKit : public MainWindowState {
protected:
    // These initialisers add objects to the inherited `state` in the order they are declared, so
    // the star comes before the planet in the same sector. `LocationNames` relies on this to show
    // that the planet names the place although the star was there first.
    game::ObjectId star = object(game::kObjectStar, kHere, "Sol Prime");
    game::ObjectId lonely = object(game::kObjectStar, kThere, "Sol Minor");
    game::ObjectId terra = object(game::kObjectPlanet, kHere, "Terra", "Small");
    // The "%s" is part of the name and must come out unchanged wherever the name is shown.
    game::ObjectId gate = object(game::kObjectWarpPoint, kGate, "Gate of %s");
    game::ObjectId farGate = object(game::kObjectWarpPoint, kGate, "Back Gate", {}, kFar);

    ReportKit() {
        auto& objects = state.galaxy.objects.edit();
        // The two warp points lead to each other, so the destinations can be set only once both
        // exist and have ids.
        objects[static_cast<std::size_t>(gate.value)].destination = farGate;
        objects[static_cast<std::size_t>(farGate.value)].destination = gate;
    }

    // Sets nothing but the kind; a case then fills in the one field its kind reads.
    static game::Order order(std::uint8_t kind) {
        game::Order made;
        made.kind = kind;
        return made;
    }
};

TEST_F(ReportKit, LocationNames) {
    // `kOther` now knows the far system and `kViewer` does not, so the same warp point has two
    // names below.
    state.markSystemSeen(kOther, kFar);
    struct Case {
        char const* what;
        Location location;
        game::EmpireId viewer;
        std::string name;
    };
    // A star alone does not name a sector: (9, 2) holds "Sol Minor" but reads as the system's name
    // with the coordinates. Without a viewer the warp point shows its stored name, "%s" included.
    // A system id of -1 and one past the end both give "-" instead of indexing the list.
    std::vector<Case> const cases = {
        {"only the star", Location{kHome, kThere}, kViewer, "Sol (9, 2)"},
        {"an empty sector", Location{kHome, Sector{0, 12}}, kViewer, "Sol (0, 12)"},
        {"a planet after the star", Location{kHome, kHere}, kViewer, "Terra"},
        {"a warp point to an unexplored system", Location{kHome, kGate}, kViewer, "Warp Point"},
        {"a warp point to an explored system", Location{kHome, kGate}, kOther, "Warp Point Vega"},
        {"a warp point without a viewer", Location{kHome, kGate}, game::EmpireId{-1}, "Gate of %s"},
        {"no system", Location{game::SystemId{-1}, kHere}, kViewer, "-"},
        {"a system the state lacks", Location{game::SystemId{7}, kHere}, kViewer, "-"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(locationName(state, c.location, c.viewer), c.name);
    }
}

TEST_F(ReportKit, ObjectNames) {
    EXPECT_EQ(objectName(state, terra.value, kViewer), "Terra");
    EXPECT_EQ(objectName(state, star.value, kViewer), "Sol Prime");
    // Held against the state's own answer, so the two ways of naming a warp point cannot come to
    // differ.
    EXPECT_EQ(objectName(state, gate.value, kViewer), state.warpPointName(kViewer, gate));
    EXPECT_EQ(objectName(state, gate.value, game::EmpireId{-1}), "Gate of %s");
    // Both an id of -1 and one beyond the object list give an empty name, not a failure.
    EXPECT_EQ(objectName(state, -1, kViewer), "");
    EXPECT_EQ(objectName(state, 4096, kViewer), "");
}

TEST_F(ReportKit, OrderTexts) {
    game::VehicleId const target = vehicle(kOther, warship(kOther), kHere, "Raider %s %d");
    // Takes the order by value, changes that copy and returns it, so a case can be written as one
    // expression and shares nothing with the others.
    auto with = [](game::Order made, auto&& change) {
        change(made);
        return made;
    };
    struct Case {
        char const* what;
        game::Order order;
        std::string text;
    };
    // When the target cannot be found, the verb stands alone without a trailing space, as in
    // "Attack" for vehicle 999. Waypoints are stored from zero and shown from one, so an amount of
    // 2 reads "Move To Waypoint 3". Kind 200 has no name and gives "?".
    std::vector<Case> const cases = {
        {"move to a planet", with(order(kMoveTo), [](game::Order& o) { o.location = Location{kHome, kHere}; }),
         "Move To Terra"},
        {"move to empty space", with(order(kMoveTo), [](game::Order& o) { o.location = Location{kHome, {1, 1}}; }),
         "Move To Sol (1, 1)"},
        {"attack a vehicle", with(order(kAttack), [&](game::Order& o) { o.vehicle = target.value; }),
         "Attack Raider %s %d"},
        {"attack a vehicle that no longer exists", with(order(kAttack), [](game::Order& o) { o.vehicle = 999; }),
         "Attack"},
        {"warp through as the viewer knows it",
         with(order(kWarpThrough), [&](game::Order& o) { o.object = gate.value; }), "Warp Through Warp Point"},
        {"warp through nothing", with(order(kWarpThrough), [](game::Order& o) { o.object = -1; }), "Warp Through"},
        {"colonise a planet", with(order(kColonize), [&](game::Order& o) { o.object = terra.value; }),
         "Colonize Terra"},
        {"colonise an object the state lacks", with(order(kColonize), [](game::Order& o) { o.object = 4096; }),
         "Colonize"},
        {"a waypoint counted from one", with(order(kMoveToWaypoint), [](game::Order& o) { o.amount = 2; }),
         "Move To Waypoint 3"},
        {"a kind that names nothing more", order(kSentry), "Sentry"},
        {"a kind beyond the list", order(200), "?"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(orderText(state, c.order, kViewer), c.text);
    }
}

TEST_F(ReportKit, DesignSummaries) {
    std::int32_t const ship = warship(kViewer);
    game::VehicleId const one = vehicle(kViewer, ship, kHere);
    game::VehicleId const three = vehicle(kViewer, ship, kHere, {}, 3);
    std::string const shipName = state.designs[static_cast<std::size_t>(ship)].name;
    // A single vehicle shows the bare design name; a count is added for the three below.
    EXPECT_EQ(designListSummary(state, at(one), 3), shipName);
    EXPECT_EQ(designListSummary(state, at(three), 3), shipName + " x3");

    // The count of 15 is the sum of the five stacks filled in below, 1 + 2 + 3 + 4 + 5.
    game::VehicleId const group = vehicle(kViewer, design(kViewer, "Light Fighter", {}, false), kHere, {}, 15);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < 5; ++i) {
        std::int32_t const stackDesign = design(kViewer, "Light Fighter", {}, false);
        // The name is read back from the stored design, so the expected texts hold whatever name
        // the helper gives it.
        names.push_back(state.designs[static_cast<std::size_t>(stackDesign)].name);
        at(group).stacks.push_back(game::UnitStack{stackDesign, i + 1});
    }
    struct Case {
        std::int32_t limit;
        std::string text;
    };
    // The limit counts designs, not units: with 3 of the 5 stacks listed, the rest becomes "and 2
    // more designs". A limit above 5 lists the five and adds nothing. Zero and negative limits
    // list none, and the text then begins with the space that would have followed the last name.
    std::vector<Case> const cases = {
        {3, names[0] + " x1, " + names[1] + " x2, " + names[2] + " x3 and 2 more designs"},
        {5, names[0] + " x1, " + names[1] + " x2, " + names[2] + " x3, " + names[3] + " x4, " + names[4] + " x5"},
        {9, names[0] + " x1, " + names[1] + " x2, " + names[2] + " x3, " + names[3] + " x4, " + names[4] + " x5"},
        {0, " and 5 more designs"},
        {-1, " and 5 more designs"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(designListSummary(state, at(group), c.limit), c.text);
    }
}

TEST_F(ReportKit, TheViewerSeesItsOwnAndTheVehiclesInSight) {
    game::VehicleId const own = vehicle(kViewer, warship(kViewer), kHere);
    game::VehicleId const seen = vehicle(kOther, warship(kOther), kHere);
    game::VehicleId const unseen = vehicle(kOther, warship(kOther), kHere);
    // Left out of the viewer's seen list below, which holds a number ten higher instead, so
    // `kViewer` must not see it.
    game::VehicleId const unowned = vehicle(game::EmpireId{-1}, warship(kOther), kHere);
    // A list read from a file may come unsorted.
    state.empires[0].knowledge.seen_vehicles = {unowned.value + 10, seen.value};
    struct Case {
        game::VehicleId vehicle;
        game::EmpireId viewer;
        bool sees;
    };
    // The list below the viewer's name has the higher id first, so a search that expects sorted
    // ids could miss `seen`. Empire -1 matches the vehicle whose owner is also -1, but sees no
    // empire's ships. Empire 9 is not in the game and must get false rather than a read past the
    // empire list.
    for (Case const& c : {Case{own, kViewer, true}, Case{seen, kViewer, true}, Case{unseen, kViewer, false},
                          Case{unowned, kViewer, false}, Case{seen, game::EmpireId{-1}, false},
                          Case{unowned, game::EmpireId{-1}, true}, Case{own, game::EmpireId{9}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.vehicle.value << " by " << c.viewer.value);
        EXPECT_EQ(viewerSeesVehicle(state, c.viewer, at(c.vehicle)), c.sees);
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
