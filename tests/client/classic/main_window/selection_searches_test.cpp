// The next and previous ship, fleet and colony of the viewer, on small
// games of the sample data set.

#include "client/classic/main_window_state.h"

#include "client/classic/main_window/selection_searches.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;

// The fixture keeps one ship search going across calls, so a test reads as a sequence of key
// presses. A test that needs a search without a past puts a fresh ShipStep in place.
class Searches : public MainWindowState {
protected:
    // Carries the search's memory from one call to the next: the viewer it belongs to, the slot
    // chosen last and the places already stopped at.
    ShipStep shipStep;
    std::int32_t ship = warship(kViewer);

    std::optional<game::VehicleId> next(ShipFilter const& filter, int direction = 1) {
        return nextShip(rules, state, kViewer, direction, filter, shipStep);
    }

    // A step that finds nothing adds nothing, so the result can be shorter than `steps`. Comparing
    // it with a full list therefore also checks that no step came back empty.
    std::vector<game::VehicleId> walk(ShipFilter const& filter, std::size_t steps, int direction = 1) {
        std::vector<game::VehicleId> found;
        for (std::size_t i = 0; i < steps; ++i) {
            if (auto const id = next(filter, direction)) found.push_back(*id);
        }
        return found;
    }

    // Only the kind is filled in; the rest of the order keeps its defaults, which is enough for a
    // filter that looks at what a ship is doing.
    static game::Order order(game::OrderKind kind) {
        game::Order made;
        made.kind = game::orderKindValue(kind);
        return made;
    }
};

// Each case has two ships: the first is varied, the second is left as created, idle. Getting the
// second back shows that the first was passed by, not that the search failed.
TEST_F(Searches, ShipsThatMayTakeAnOrderByTheWayTheGameIsPlayed) {
    struct Case {
        char const* what;
        bool turnBased;
        std::optional<game::OrderKind> firstOrder;
        std::int32_t movementLeft;
        bool firstFound;
    };
    // The two ways of playing differ twice. A ship on MoveTo with 2 movement left is offered in
    // turn-based play but not in simultaneous play, and an idle ship with 0 movement is offered in
    // simultaneous play only. Sentry rules a ship out in both.
    std::vector<Case> const cases{
        {"turn-based, on Sentry", true, game::OrderKind::Sentry, 2, false},
        {"turn-based, moving on", true, game::OrderKind::MoveTo, 2, true},
        {"turn-based, no movement left", true, std::nullopt, 0, false},
        {"turn-based, idle", true, std::nullopt, 2, true},
        {"simultaneous, on Sentry", false, game::OrderKind::Sentry, 2, false},
        {"simultaneous, moving on", false, game::OrderKind::MoveTo, 2, false},
        {"simultaneous, idle without movement left", false, std::nullopt, 0, true},
    };
    std::uint8_t column = 0;
    for (Case const& c : cases) {
        // Ships and step are both reset, as a leftover ship or a remembered slot would decide the
        // answer instead of the case's own values.
        state.vehicles.clear();
        shipStep = ShipStep{};
        game::VehicleId const first = vehicle(kViewer, ship, Sector{column, 0});
        // The column is raised only here, after the first ship has used it, so both ships of a
        // case share a column in rows 0 and 1.
        game::VehicleId const second = vehicle(kViewer, ship, Sector{column++, 1});
        if (c.firstOrder) at(first).orders.push_back(order(*c.firstOrder));
        at(first).movement = c.movementLeft;
        ShipFilter filter;
        filter.turnBased = c.turnBased;
        EXPECT_EQ(next(filter), c.firstFound ? first : second) << c.what;
    }
}

TEST_F(Searches, ShipsThatNeverTakeAnOrderArePassedBy) {
    // Each entry is passed by for a reason of its own. The first three differ in owner or design;
    // the last two use the good ship's design and are spoilt below by status and by count.
    std::vector<game::VehicleId> skipped{
        vehicle(kOther, warship(kOther), Sector{0, 0}),
        vehicle(kViewer, design(kViewer, "Light Fighter", {}, false), Sector{1, 0}, {}, 3),
        vehicle(kViewer, design(kViewer, "Outpost Base"), Sector{2, 0}),
        vehicle(kViewer, ship, Sector{3, 0}),
        vehicle(kViewer, ship, Sector{4, 0}),
    };
    at(skipped[3]).status = game::kVehicleMothballed;
    at(skipped[4]).count = 0;
    game::VehicleId const good = vehicle(kViewer, ship, Sector{5, 0});
    // With a single candidate the search wraps round to the ship it has just chosen rather than
    // reporting nothing.
    EXPECT_EQ(walk({}, 3), (std::vector<game::VehicleId>{good, good, good}));
}

TEST_F(Searches, TheViewersOptionsPassShipsBy) {
    game::VehicleId const damaged = vehicle(kViewer, ship, Sector{0, 0});
    at(damaged).component_damage.push_back(5);
    game::VehicleId const member = vehicle(kViewer, ship, Sector{1, 0});
    fleet(kViewer, "F", {member});
    game::VehicleId const plain = vehicle(kViewer, ship, Sector{2, 0});
    struct Case {
        char const* what;
        ShipFilter filter;
        std::vector<game::VehicleId> found;
    };
    // Four steps over three ships make the unfiltered walk wrap to `damaged` again. With both
    // options set only `plain` is left, and it comes back every time.
    std::vector<Case> const cases{
        {"nothing skipped", {}, {damaged, member, plain, damaged}},
        {"skip damaged", {false, true, false, false}, {member, plain, member, plain}},
        {"skip in fleets", {false, false, true, false}, {damaged, plain, damaged, plain}},
        {"both", {false, true, true, false}, {plain, plain, plain, plain}},
    };
    for (Case const& c : cases) {
        shipStep = ShipStep{};
        EXPECT_EQ(walk(c.filter, 4), c.found) << c.what;
    }
}

TEST_F(Searches, ShipsStepBothWaysFromTheLastOneChosen) {
    game::VehicleId const a = vehicle(kViewer, ship, Sector{0, 0});
    game::VehicleId const b = vehicle(kViewer, ship, Sector{1, 0});
    game::VehicleId const c = vehicle(kViewer, ship, Sector{2, 0});
    // Without a last choice, going backward starts at the highest slot. The fourth step wraps from
    // a to c, and c is where the next walk begins.
    EXPECT_EQ(walk({}, 4, -1), (std::vector<game::VehicleId>{c, b, a, c}));
    // Forward from c wraps to a and then reaches b. It has to end on b, because b is the vehicle
    // removed next.
    EXPECT_EQ(walk({}, 2, +1), (std::vector<game::VehicleId>{a, b}));
    // A vehicle chosen last that has gone: the search goes on by its slot.
    state.vehicles.erase(state.vehicles.begin() + 1);
    EXPECT_EQ(next({}), c);
    // The same step used for another empire drops the old viewer's position. The new viewer is
    // recorded and the last slot cleared even though no ship is found.
    EXPECT_EQ(nextShip(rules, state, kOther, 1, {}, shipStep), std::nullopt);
    EXPECT_EQ(shipStep.viewer, kOther);
    EXPECT_FALSE(shipStep.lastSlot);
    state.vehicles.clear();
    EXPECT_EQ(next({}), std::nullopt);
}

TEST_F(Searches, StopOncePerLocationVisitsASectorOncePerPass) {
    game::VehicleId const a = vehicle(kViewer, ship, Sector{5, 5});
    game::VehicleId const b = vehicle(kViewer, ship, Sector{5, 5});
    game::VehicleId const c = vehicle(kViewer, ship, Sector{6, 6});
    ShipFilter once;
    once.stopOncePerLocation = true;
    // b shares sector 5,5 with a, so the pass is a, c. Wrapping round forgets the places visited,
    // otherwise the third step would have nowhere left to stop.
    EXPECT_EQ(walk(once, 5), (std::vector<game::VehicleId>{a, c, a, c, a}));
    shipStep = ShipStep{};
    EXPECT_EQ(walk({}, 4), (std::vector<game::VehicleId>{a, b, c, a}));
    // Turning round starts a new pass.
    shipStep = ShipStep{};
    EXPECT_EQ(walk(once, 1), (std::vector<game::VehicleId>{a}));
    EXPECT_EQ(walk(once, 1, -1), (std::vector<game::VehicleId>{c}));
    // Backward from c, b is the first ship met in sector 5,5 and now stands for it. The next step
    // passes a by for the same reason and wraps to c.
    EXPECT_EQ(walk(once, 1, -1), (std::vector<game::VehicleId>{b}));
    EXPECT_EQ(walk(once, 1, -1), (std::vector<game::VehicleId>{c}));
}

TEST_F(Searches, StopOncePerLocationKeepsAHundredPlacesAtMost) {
    std::vector<game::VehicleId> ships;
    // Eleven by eleven gives 121 ships, each in a sector of its own, so one pass meets more places
    // than the list may hold.
    for (std::uint8_t x = 0; x < 11; ++x) {
        for (std::uint8_t y = 0; y < 11; ++y) ships.push_back(vehicle(kViewer, ship, Sector{x, y}));
    }
    ShipFilter once;
    once.stopOncePerLocation = true;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        // This is an assertion that stops the test, since after one wrong ship the rest of the
        // walk would be out of step and fail at every index.
        ASSERT_EQ(next(once), ships[i]) << i;
        // The list grows by one with each stop and then stays at kMaxShipStops, while the search
        // goes on finding the remaining ships in order.
        EXPECT_EQ(shipStep.stops.size(), std::min(i + 1, kMaxShipStops)) << i;
    }
    // The wrap empties the list.
    EXPECT_EQ(next(once), ships.front());
    EXPECT_EQ(shipStep.stops.size(), 1U);
}

TEST_F(Searches, FleetsWithMovementLeftByFleetId) {
    game::VehicleId const a1 = vehicle(kViewer, ship, Sector{0, 0});
    game::VehicleId const a2 = vehicle(kViewer, ship, Sector{0, 0});
    game::FleetId const first = fleet(kViewer, "First", {a1, a2});
    game::VehicleId const tired = vehicle(kViewer, ship, Sector{1, 0});
    fleet(kViewer, "Tired", {tired});
    at(tired).movement = 0;
    game::VehicleId const theirs = vehicle(kOther, warship(kOther), Sector{2, 0});
    fleet(kOther, "Theirs", {theirs});
    game::VehicleId const c1 = vehicle(kViewer, ship, Sector{3, 0});
    game::FleetId const third = fleet(kViewer, "Third", {c1});
    at(a1).slot = 90;  // a2 now has the lowest slot of the first fleet

    FleetStep step;
    // The search answers with a vehicle, the fleet's ship of lowest slot, while the step remembers
    // the fleet.
    EXPECT_EQ(nextFleet(state, kViewer, 1, step), a2);
    EXPECT_EQ(step.lastFleet, first);
    EXPECT_EQ(nextFleet(state, kViewer, 1, step), c1);
    EXPECT_EQ(step.lastFleet, third);
    EXPECT_EQ(nextFleet(state, kViewer, 1, step), a2);
    // Backward from the first fleet wraps to the third. The step after that passes over the
    // foreign fleet and the one without movement to reach the first again.
    EXPECT_EQ(nextFleet(state, kViewer, -1, step), c1);
    EXPECT_EQ(nextFleet(state, kViewer, -1, step), a2);

    FleetStep fresh;
    EXPECT_EQ(nextFleet(state, kViewer, -1, fresh), c1);
    at(a1).movement = 0;
    at(a2).movement = 0;
    at(c1).movement = 0;
    EXPECT_EQ(nextFleet(state, kViewer, 1, fresh), std::nullopt);
    // A search that finds nothing leaves the remembered fleet alone, so the position is not lost.
    // Only the change of viewer below clears it.
    EXPECT_EQ(fresh.lastFleet, third);
    EXPECT_EQ(nextFleet(state, kThird, 1, fresh), std::nullopt);
    EXPECT_FALSE(fresh.lastFleet);
}

TEST_F(Searches, ColoniesByNameKeepingObjectOrderOnTies) {
    struct Planet {
        char const* name;
        Sector sector;
        game::EmpireId owner;
    };
    std::vector<Planet> const planets{{"Terra", {1, 1}, kViewer}, {"alpha", {2, 2}, kViewer},
                                      {"Zed", {3, 3}, kViewer},   {"Terra", {4, 4}, kViewer},
                                      {"Mars", {5, 5}, kOther},   {"Beta", {6, 6}, kViewer}};
    std::vector<game::ObjectId> ids;
    for (Planet const& planet : planets) {
        ids.push_back(object(game::kObjectPlanet, planet.sector, planet.name, "Medium"));
        settle(ids.back(), planet.owner);
    }
    // Byte order: upper case before lower; equal names in object order.
    std::vector<game::ObjectId> const byName{ids[5], ids[0], ids[3], ids[2], ids[1]};
    ColonyStep step;
    std::vector<game::ObjectId> forward;
    // Six steps over the viewer's five colonies, so the last one shows the wrap. Mars belongs to
    // the other empire and never appears.
    for (std::size_t i = 0; i < 6; ++i) forward.push_back(*nextColony(state, kViewer, 1, step));
    EXPECT_EQ(forward, (std::vector<game::ObjectId>{byName[0], byName[1], byName[2], byName[3], byName[4],
                                                    byName[0]}));
    ColonyStep back;
    EXPECT_EQ(nextColony(state, kViewer, -1, back), byName[4]);
    EXPECT_EQ(nextColony(state, kViewer, -1, back), byName[3]);

    // Two colonies in one sector: forward starts after the later of them,
    // backward before the earlier.
    game::ObjectId const moon = object(game::kObjectPlanet, Sector{3, 3}, "Moon", "Small");
    settle(moon, kViewer);  // between Beta and Terra by name, beside Zed
    ColonyStep shared;
    shared.viewer = kViewer;
    shared.lastPlace = game::Location{kHome, Sector{3, 3}};
    // The order is now Beta, Moon, Terra, Terra, Zed, alpha. Sector 3,3 holds Moon and Zed:
    // forward goes on after Zed to alpha, backward goes before Moon to Beta.
    EXPECT_EQ(nextColony(state, kViewer, 1, shared), ids[1]);
    // The place is set again because the search above has moved the step on.
    shared.lastPlace = game::Location{kHome, Sector{3, 3}};
    EXPECT_EQ(nextColony(state, kViewer, -1, shared), ids[5]);
    // A place no colony stands at counts as none.
    shared.lastPlace = game::Location{kHome, Sector{12, 12}};
    EXPECT_EQ(nextColony(state, kViewer, 1, shared), byName[0]);

    ColonyStep none;
    EXPECT_EQ(nextColony(state, kThird, 1, none), std::nullopt);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
