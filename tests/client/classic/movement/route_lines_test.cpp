// The movement line of the selection: which ship or fleet has one, its
// route planned on a random state of its own, and the rings, lines and turn
// numbers cut from the route for the shown system.
#include "client/classic/main_window_state.h"

#include "client/classic/movement/route_lines.h"
#include "game/codec/state_digest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::FleetId;
using game::VehicleId;
using game::movement::RoutePreview;

// Follows a movement line from the selection to what is drawn: movingSelection turns the selected
// vehicle or fleet into a MoverKey or nothing, lineRoute plans that mover's path, and
// routeSegments cuts the path into rings, lines and labels. A MoverKey names either a vehicle or a
// fleet and leaves the other id at its default. Planning draws from the generator lineRandom makes
// from the turn and the mover, so it repeats exactly and leaves the game's own generator
// untouched. The selection and planning tests share the fixture's game state; the seed and segment
// tests build their own small inputs.
constexpr std::uint8_t kMoveTo = 0;

class RouteLines : public MainWindowState {
protected:
    // Appends to the vehicle's orders, so calling it twice gives a route through both targets in
    // that order.
    void moveTo(VehicleId id, game::Sector where, game::SystemId system = kHome) {
        game::Order order;
        order.kind = kMoveTo;
        order.location = game::Location{system, where};
        at(id).orders.push_back(order);
    }
    // Asks as kViewer whoever owns the vehicle or fleet, which is what lets the tests check
    // foreign ones.
    std::optional<MoverKey> selection(std::optional<VehicleId> vehicle, std::optional<FleetId> fleet) const {
        return movingSelection(rules, state, kViewer, vehicle, fleet);
    }
};

TEST_F(RouteLines, OnlyTheViewersMoversWithOrdersGetALine) {
    VehicleId const ship = vehicle(kViewer, warship(kViewer), {1, 1});
    moveTo(ship, {5, 1});
    VehicleId const idle = vehicle(kViewer, warship(kViewer), {2, 2});
    VehicleId const foreign = vehicle(kOther, warship(kOther), {3, 3});
    // The foreign ship gets an order too, so its owner alone can be the reason it has no line.
    moveTo(foreign, {5, 3});
    EXPECT_EQ(selection(ship, std::nullopt), (MoverKey{ship, FleetId{}}));
    EXPECT_EQ(selection(idle, std::nullopt), std::nullopt);
    EXPECT_EQ(selection(foreign, std::nullopt), std::nullopt);
    EXPECT_EQ(selection(VehicleId{999}, std::nullopt), std::nullopt);
    EXPECT_EQ(selection(std::nullopt, std::nullopt), std::nullopt);

    // Bases, fighters and drones move; the rest never get a line alone.
    struct Case {
        char const* hull;
        bool line;
    };
    for (Case const& c : {Case{"Outpost Base", true}, Case{"Light Fighter", true}, Case{"Scout Drone", true},
                          Case{"Watch Satellite", false}, Case{"Pocket Mine", false}, Case{"Infantry Troop", false},
                          Case{"Ground Battery", false}}) {
        SCOPED_TRACE(c.hull);
        VehicleId const made = vehicle(kViewer, design(kViewer, c.hull, {}, false), {6, 6});
        // Every hull gets the same order, so the kind of vehicle alone decides the result.
        moveTo(made, {7, 7});
        EXPECT_EQ(selection(made, std::nullopt).has_value(), c.line);
    }
}

TEST_F(RouteLines, AFleetGivenDecidesEvenWithoutOrders) {
    VehicleId const leader = vehicle(kViewer, warship(kViewer), {1, 1});
    VehicleId const wing = vehicle(kViewer, warship(kViewer), {1, 1});
    FleetId const group = fleet(kViewer, "Wing", {leader, wing});
    // The leader's orders count for the fleet only while it stands with it.
    moveTo(leader, {4, 4});
    // With the leader away from its fleet, the result is nothing: although the leader is passed as
    // the vehicle and has orders of its own, there is no falling back to it once a fleet is given.
    at(leader).location.sector = {2, 2};
    EXPECT_EQ(selection(leader, group), std::nullopt);
    at(leader).location.sector = {1, 1};
    // The key names the fleet and leaves the vehicle id empty, even though a vehicle was selected
    // as well.
    EXPECT_EQ(selection(leader, group), (MoverKey{VehicleId{}, group}));
    EXPECT_EQ(selection(std::nullopt, FleetId{77}), std::nullopt);
    FleetId const foreign = fleet(kOther, "Raiders", {vehicle(kOther, warship(kOther), {8, 8})});
    // The order rules out idleness as the reason, so the refusal comes from the owner.
    moveTo(state.fleet(foreign)->members.front(), {9, 9});
    EXPECT_EQ(selection(std::nullopt, foreign), std::nullopt);
}

TEST_F(RouteLines, PlanningLeavesTheStateAndItsGeneratorAlone) {
    VehicleId const ship = vehicle(kViewer, warship(kViewer), {1, 1});
    moveTo(ship, {7, 4});
    moveTo(ship, {2, 9});
    VehicleId const wing = vehicle(kViewer, warship(kViewer), {10, 10});
    FleetId const group = fleet(kViewer, "Wing", {wing});
    moveTo(wing, {12, 12});
    state.random_state = game::RandomState::fromSeed(41);
    state.turn = 9;
    // Both snapshots are taken after the last change to the state, so a difference at the end can
    // come only from planning.
    game::RandomState const before = state.random_state;
    std::uint64_t const digest = game::stateDigest(state);

    RoutePreview const route = lineRoute(rules, state, MoverKey{ship, FleetId{}});
    ASSERT_GE(route.path.size(), 2u);
    EXPECT_EQ(route.path.front(), at(ship).location);
    // The path ends at the last order's target and not at (7, 4), the first one: the whole list of
    // orders is planned.
    EXPECT_EQ(route.path.back(), (game::Location{kHome, {2, 9}}));
    // An equal second route shows that planning does not carry a generator on from call to call.
    EXPECT_EQ(lineRoute(rules, state, MoverKey{ship, FleetId{}}), route);
    RoutePreview const fleetRoute = lineRoute(rules, state, MoverKey{VehicleId{}, group});
    EXPECT_EQ(fleetRoute.path.back(), (game::Location{kHome, {12, 12}}));
    // A mover that does not exist gives an empty route and no failure.
    EXPECT_EQ(lineRoute(rules, state, MoverKey{VehicleId{55}, FleetId{}}), RoutePreview{});
    EXPECT_EQ(lineRoute(rules, state, MoverKey{VehicleId{}, FleetId{55}}), RoutePreview{});

    EXPECT_EQ(state.random_state, before);
    EXPECT_EQ(game::stateDigest(state), digest);
}

TEST(RouteLineSeed, DependsOnTheTurnAndTheMoverOnly) {
    game::GameState state;
    state.turn = 3;
    MoverKey const ship{VehicleId{5}, FleetId{}};
    MoverKey const group{VehicleId{}, FleetId{5}};
    // "moveline" xor (turn << 33 | k), k the vehicle id or 2^32 + the fleet id.
    EXPECT_EQ(lineRandom(state, ship), game::RandomState::fromSeed(0x6D6F76656C696E65ULL ^ ((3ULL << 33) | 5)));
    // The shift by 33 leaves bits 0 to 32 to k. Vehicle 5 gives k = 5 and fleet 5 gives
    // 4294967301, so equal ids of the two kinds get different seeds and neither reaches the bits
    // of the turn.
    EXPECT_EQ(lineRandom(state, group),
              game::RandomState::fromSeed(0x6D6F76656C696E65ULL ^ ((3ULL << 33) | ((1ULL << 32) + 5))));
    // The game's generator changes here, yet the expected seed below is the same as before.
    state.random_state = game::RandomState::fromSeed(99);
    EXPECT_EQ(lineRandom(state, ship), game::RandomState::fromSeed(0x6D6F76656C696E65ULL ^ ((3ULL << 33) | 5)));
}

TEST(RouteSegments, CutTheRouteIntoRunsOfTheShownSystem) {
    game::SystemId const shown{2};
    game::SystemId const other{3};
    auto const step = [](game::SystemId system, std::uint8_t x) { return game::Location{system, {x, 0}}; };
    // Stands in for the map's scaling: column 2 becomes the point (20, 5).
    auto const point = [](game::Sector sector) { return std::pair<std::int32_t, std::int32_t>{sector.x * 10, 5}; };
    using P = std::pair<std::int32_t, std::int32_t>;
    auto const ring = [](P at) { return RouteSegment{RouteSegment::Ring, at, {}, 0}; };
    auto const line = [](P from, P to) { return RouteSegment{RouteSegment::Line, from, to, 0}; };
    auto const label = [](P at, std::int32_t turn) { return RouteSegment{RouteSegment::Label, at, {}, turn}; };

    struct Case {
        char const* what;
        std::vector<game::Location> path;
        std::vector<RouteSegment> segments;
    };
    // The order of the segments counts. Within a run, each further step adds a ring at its end, a
    // line to it and the label of the step before; the last label closes the run. A run entered
    // from another system also rings its first sector, but the start of the route gets none.
    std::vector<Case> const cases{
        {"no steps", {}, {}},
        {"standing alone", {step(shown, 1)}, {label({10, 5}, 0)}},
        {"elsewhere", {step(other, 1), step(other, 2)}, {}},
        {"one run",
         {step(shown, 1), step(shown, 2), step(shown, 3)},
         {ring({20, 5}), line({10, 5}, {20, 5}), label({10, 5}, 0), ring({30, 5}), line({20, 5}, {30, 5}),
          label({20, 5}, 0), label({30, 5}, 1)}},
        {"out and back: two runs",
         {step(shown, 1), step(shown, 2), step(other, 3), step(shown, 4), step(shown, 5)},
         {ring({20, 5}), line({10, 5}, {20, 5}), label({10, 5}, 0), label({20, 5}, 0), ring({40, 5}), ring({50, 5}),
          line({40, 5}, {50, 5}), label({40, 5}, 2), label({50, 5}, 3)}},
        {"arriving from elsewhere", {step(other, 1), step(shown, 2)}, {ring({20, 5}), label({20, 5}, 0)}},
        {"leaving at once", {step(shown, 1), step(other, 2)}, {label({10, 5}, 0)}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        RoutePreview route;
        route.path = c.path;
        // With one move left and a speed of 1, the first step still falls in turn 0 and each later
        // one takes a turn more. Steps in other systems count too, so the way out and back resumes
        // with label 2.
        route.movementLeft = 1;
        route.speed = 1;
        EXPECT_EQ(routeSegments(route, shown, point), c.segments);
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
