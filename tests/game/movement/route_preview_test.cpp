// Route queries and previews: the turns to a place, a fleet's speed, and
// the paths of movement orders walked on a random state of the caller's.

#include "game/codec/state_digest.h"
#include "game/movement/move_days.h"
#include "game/movement/route_preview.h"
#include "game/movement/route_planning.h"
#include "game/movement/route_queries.h"
#include "game/movement/safe_step.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"
#include "route_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using movement::RoutePreview;
using routetest::at;
using testing::ability;

// Checks route previews on small galaxies, along with the turn counts that rest on the same
// routes. In the fixture a design's index is its hull's index, so design 4 moves four sectors a
// turn, while 7 and 8 are the fighter and the drone. A preview draws its sidesteps from the
// generator the caller passes in, so previews are comparable only from equal generators. The last
// test sets a plainer walk over whole routes against the preview and demands the same path and the
// same draws.
constexpr std::int32_t kFighterHull = 7;
constexpr std::int32_t kDroneHull = 8;
constexpr std::uint8_t kMoveTo = 0;
constexpr std::uint8_t kSentry = 7;
constexpr std::uint8_t kMoveToWaypoint = 17;

// Ship hulls 0 to 6 move as many sectors as their number; then a fighter
// and a drone of speed 3.
Rules const& previewRules() {
    // Built on the first call and kept by the static pointer, so the returned reference stays good
    // for all the tests.
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::Ruleset set;
        // Pushes hulls 0 to 6, so that index and speed agree; the fighter then lands on index 7
        // and the drone on 8, as the constants expect. A hull added in between would shift both.
        for (std::int32_t speed = 0; speed < kFighterHull; ++speed) {
            Hull hull;
            hull.name = "Hull " + std::to_string(speed);
            hull.vehicleType = VehicleType::Ship;
            hull.enginesPerMove = 1;
            hull.abilities = {ability("Standard Ship Movement", std::to_string(speed)),
                              ability("Master Computer", "1")};
            set.vehicleSizes.push_back(hull);
        }
        for (VehicleType const type : {VehicleType::Fighter, VehicleType::Drone}) {
            Hull unit;
            unit.name = type == VehicleType::Fighter ? "Fighter" : "Drone";
            unit.vehicleType = type;
            unit.enginesPerMove = 1;
            unit.abilities = {ability("Standard Ship Movement", "3")};
            set.vehicleSizes.push_back(unit);
        }
        return testing::makeRules(std::move(set));
    }();
    return *rules;
}

Order moveTo(Location where) {
    Order made;
    made.kind = kMoveTo;
    made.location = where;
    return made;
}

Order plainOrder(std::uint8_t kind, std::int32_t amount = 0) {
    Order made;
    made.kind = kind;
    made.amount = amount;
    return made;
}

// A row along y = 6: (0, 0..12) then (1, 0..12) and so on.
std::vector<Location> row(std::int32_t system, std::uint8_t fromX, std::uint8_t toX) {
    std::vector<Location> made;
    // x is signed and wide so that a row running down to 0 can step to -1 and stop, where a byte
    // would wrap to 255. row(0, 3, 1) gives x = 3, 2, 1.
    for (std::int32_t x = fromX; fromX <= toX ? x <= toX : x >= toX; x += fromX <= toX ? 1 : -1) {
        made.push_back(at(system, static_cast<std::uint8_t>(x), 6));
    }
    return made;
}

std::vector<Location> joined(std::vector<std::vector<Location>> const& parts) {
    std::vector<Location> made;
    for (auto const& part : parts) made.insert(made.end(), part.begin(), part.end());
    return made;
}

// Systems 0 and 1 linked from (0, 12, 6) to (1, 0, 6); system 2 lies apart.
// Empire 0 knows everything; empire 1 is a neutral race.
struct RoutePreviews : ::testing::Test {
    Rules const& rules = previewRules();
    GameState state = routetest::galaxyOf(3);

    // The link comes before knowEverything, so that its warp points are there to be known. Designs
    // go in by hull order, which is what lets the tests name a design by its hull.
    RoutePreviews() {
        state.turn = 10;
        routetest::link(state, at(0, 12, 6), at(1, 0, 6));
        routetest::knowEverything(state);
        state.empires[1].kind = kEmpireNeutral;
        for (std::int32_t hull = 0; hull <= kDroneHull; ++hull) {
            Design design;
            design.name = "Design " + std::to_string(hull);
            design.hull = hull;
            state.designs.edit().push_back(design);
        }
    }

    // The reference points into the state; the tests that use a vehicle after adding another keep
    // its id and look it up again.
    Vehicle& vehicle(std::int32_t design, Location where, std::vector<Order> orders = {}, std::int32_t owner = 0) {
        Vehicle made;
        made.owner = EmpireId{owner};
        made.design = design;
        made.location = where;
        made.supply = 1000;
        // The speed is worked out from the half-made vehicle, so its design must be set before
        // this line. It starts with a full turn's points.
        made.movement = rules.vehicleSpeed(state, made);
        made.orders = std::move(orders);
        made.name = "Vehicle " + std::to_string(state.next_vehicle_id);
        return state.addVehicle(made);
    }

    // Owner and location come from the first member, so the list must not be empty.
    Fleet& fleetOf(std::vector<VehicleId> const& members) {
        Fleet made;
        made.owner = state.findVehicle(members.front())->owner;
        made.name = "Fleet";
        made.location = state.findVehicle(members.front())->location;
        FleetId const id = state.addFleet(made).id;
        for (VehicleId const member : members) state.fleet(id)->add(*state.findVehicle(member));
        return *state.fleet(id);
    }

    std::vector<Location> previewPath(Vehicle const& of) {
        Random random = Random::fromSeed(7);
        return movement::vehicleRoutePreview(rules, state, of, random).path;
    }
};

// The points left are spent first, and the rest is divided by the speed and rounded up. With 3
// left at speed 4, 7 steps leave 4 for one turn, and 8 leave 5, which takes two. The rows with
// speed 0 or -2 give 0, and -5 points left count as none: 1 step at speed 4 is one turn, not the
// two that a debt of 5 would make.
TEST(RoutePreviewTurns, TurnsForCountsThePointsLeftThenWholeTurns) {
    struct Case {
        std::int32_t left;
        std::int32_t speed;
        std::int64_t n;
        std::int64_t turn;
    };
    for (Case const c : {Case{3, 4, 3, 0}, Case{3, 4, 4, 1}, Case{3, 4, 7, 1}, Case{3, 4, 8, 2}, Case{3, 4, 0, 0},
                         Case{3, 0, 9, 0}, Case{0, -2, 9, 0}, Case{-5, 4, 1, 1}, Case{0, 1, 5, 5}}) {
        RoutePreview preview;
        preview.movementLeft = c.left;
        preview.speed = c.speed;
        EXPECT_EQ(preview.turnsFor(c.n), c.turn) << c.left << " left, speed " << c.speed << ", n " << c.n;
    }
}

TEST_F(RoutePreviews, RouteBetweenPassesWarpPointsForAnyEmpire) {
    auto const route = movement::routeBetween(state, EmpireId{0}, at(0, 9, 6), at(1, 2, 6));
    ASSERT_TRUE(route);
    // The steps leave out the start and count the jump as one: x = 10, 11, 12, then 0, 1, 2 in the
    // next system, six in all.
    EXPECT_EQ(route->steps, joined({row(0, 10, 12), row(1, 0, 2)}));
    EXPECT_EQ(route->length, 6);
    EXPECT_FALSE(movement::routeBetween(state, EmpireId{0}, at(0, 9, 6), at(2, 2, 6)));
}

TEST_F(RoutePreviews, TurnsToReachTakesTheFleetsSlowestPaceAndLongestWait) {
    state.options.simultaneous = false;  // one step per movement point
    Vehicle const& fast = vehicle(4, at(0, 0, 6));
    VehicleId const fastId = fast.id;
    // 12 steps to the warp point, the jump and 3 more: 16 steps.
    EXPECT_EQ(rules.turnsToReach(state, fast, at(1, 3, 6)), 4);
    EXPECT_EQ(rules.turnsToReach(state, fast, at(0, 0, 6)), 0);
    EXPECT_EQ(rules.turnsToReach(state, fast, at(0, 1, 6)), 1);
    EXPECT_EQ(rules.turnsToReach(state, fast, at(2, 1, 6)), -1);  // no way there

    VehicleId const slow = vehicle(2, at(0, 0, 6)).id;
    Fleet const& fleet = fleetOf({fastId, slow});
    FleetId const fleetId = fleet.id;
    // The fast ship is asked, yet the fleet's speed of 2 decides: 16 steps / 2 = 8 turns.
    EXPECT_EQ(rules.turnsToReach(state, *state.findVehicle(fastId), at(1, 3, 6)), 8);
    EXPECT_EQ(rules.fleetSpeedNow(state, *state.fleet(fleetId)), 2);

    // An immobile member adds its wait, and now moves at speed 0 this turn.
    state.findVehicle(slow)->immobile_until = state.turn + 3;
    // Immobile until turn 13, seen from turn 10, is a wait of 3. The 8 travel turns still use the
    // member's ordinary speed of 2, not the 0 it has now.
    EXPECT_EQ(rules.turnsToReach(state, *state.findVehicle(fastId), at(1, 3, 6)), 3 + 8);
    EXPECT_EQ(rules.fleetSpeedNow(state, *state.fleet(fleetId)), 0);

    // A member without engines holds the fleet.
    VehicleId const still = vehicle(0, at(0, 0, 6)).id;
    state.fleet(fleetId)->add(*state.findVehicle(still));
    EXPECT_EQ(rules.turnsToReach(state, *state.findVehicle(fastId), at(1, 3, 6)), -1);
    // The place where the fleet already stands is 0 turns away, even though this fleet cannot
    // move.
    EXPECT_EQ(rules.turnsToReach(state, *state.findVehicle(fastId), at(0, 0, 6)), 0);

    Fleet empty;
    empty.owner = EmpireId{0};
    EXPECT_EQ(rules.fleetSpeedNow(state, empty), 0);
}

TEST_F(RoutePreviews, TurnsToReachInASimultaneousTurnCountsTheMoveDays) {
    state.options.simultaneous = true;
    Vehicle const& ship = vehicle(4, at(0, 0, 6));
    std::int64_t const moves = movement::movesPerTurn(state, 4);
    // The count of moves is the divisor below, so zero has to stop the test here.
    ASSERT_GT(moves, 0);
    // Integer division rounded up: at 3 moves a turn, say, 16 steps would give 18 / 3 = 6 turns.
    EXPECT_EQ(rules.turnsToReach(state, ship, at(1, 3, 6)), (16 + moves - 1) / moves);
}

TEST_F(RoutePreviews, TurnsToReachThroughTheOwnersPlansAgree) {
    state.options.simultaneous = false;
    VehicleId const ship = vehicle(4, at(0, 0, 6)).id;
    VehicleId const fighter = vehicle(kFighterHull, at(0, 0, 6)).id;
    // One cache for every question, as a caller that plans first would keep.
    movement::RoutePlanCache plans(state, EmpireId{0});
    // The ship asks first, so the fighter meets a cache that has already served routes through the
    // warp point, and must still get the answer it gets without one.
    for (VehicleId const id : {ship, fighter}) {
        Vehicle const* const mover = state.findVehicle(id);
        for (Location const target : {at(1, 3, 6), at(0, 0, 6), at(0, 1, 6), at(2, 1, 6), at(0, 12, 12)}) {
            EXPECT_EQ(rules.turnsToReach(state, *mover, target, &plans), rules.turnsToReach(state, *mover, target));
            EXPECT_EQ(rules.turnsToReach(state, *mover, target, nullptr), rules.turnsToReach(state, *mover, target));
        }
    }
}

// At speed 3, six sectors take 2 turns, and the 16 steps to (1, 3, 6) round up from 5.33 to the
// drone's 6. The fighter gets -1 for that target, not the turns to the warp point.
TEST_F(RoutePreviews, AFighterFindsOnlyRoutesInsideItsSystem) {
    state.options.simultaneous = false;
    Vehicle const& fighter = vehicle(kFighterHull, at(0, 0, 6));
    EXPECT_EQ(rules.turnsToReach(state, fighter, at(0, 6, 6)), 2);
    EXPECT_EQ(rules.turnsToReach(state, fighter, at(1, 3, 6)), -1);
    // A drone of the same speed passes the warp point.
    Vehicle const& drone = vehicle(kDroneHull, at(0, 0, 6));
    EXPECT_EQ(rules.turnsToReach(state, drone, at(1, 3, 6)), 6);
}

TEST_F(RoutePreviews, TwoMoveToOrdersChainFromWhereTheFirstEnded) {
    Vehicle const& ship = vehicle(4, at(0, 0, 6), {moveTo(at(1, 3, 6)), moveTo(at(1, 3, 3))});
    // The path opens with the start and is not cut at one turn's movement: it runs 19 steps at
    // speed 4. The place where the two orders meet, (1, 3, 6), stands in it once.
    std::vector<Location> const expected =
        joined({row(0, 0, 12), row(1, 0, 3), {at(1, 3, 5), at(1, 3, 4), at(1, 3, 3)}});
    EXPECT_EQ(previewPath(ship), expected);
}

// An order without a route adds nothing to the path and does not end the preview; the next one is
// planned from the last place reached.
TEST_F(RoutePreviews, AnUnreachableOrderLeavesTheNextToStartWhereTheWalkStopped) {
    // System 2 cannot be reached: the second order starts from the start.
    Vehicle const& ship = vehicle(4, at(0, 0, 6), {moveTo(at(2, 3, 6)), moveTo(at(0, 3, 6))});
    EXPECT_EQ(previewPath(ship), row(0, 0, 3));
    // A fighter's walk stops at the warp point; the next order goes on from there.
    Vehicle const& fighter = vehicle(kFighterHull, at(0, 9, 6), {moveTo(at(1, 3, 6)), moveTo(at(0, 12, 3))});
    EXPECT_EQ(previewPath(fighter), joined({row(0, 9, 12), {at(0, 12, 5), at(0, 12, 4), at(0, 12, 3)}}));
}

// turnsToReach gives -1 for this same target, but the preview still shows the way up to (0, 12,
// 6), short of the jump.
TEST_F(RoutePreviews, AFightersPreviewEndsAtTheFirstWarpPoint) {
    Vehicle const& fighter = vehicle(kFighterHull, at(0, 0, 6), {moveTo(at(1, 3, 6))});
    EXPECT_EQ(previewPath(fighter), row(0, 0, 12));
}

TEST_F(RoutePreviews, ANeutralShipStaysInItsSystem) {
    // Empire 1 is given system 1 and the links, so that missing knowledge cannot be what holds the
    // ship back.
    state.markSystemSeen(EmpireId{1}, SystemId{1});
    for (Object const& object : state.galaxy.objects) state.markWarpLinkKnown(EmpireId{1}, object.id);
    Vehicle const& ship = vehicle(4, at(0, 9, 6), {moveTo(at(1, 3, 6)), moveTo(at(0, 9, 8))}, 1);
    // Unlike a fighter, the neutral ship does not even set out for the warp point: the first order
    // adds no step, and the second leads from the start.
    EXPECT_EQ(previewPath(ship), (std::vector<Location>{at(0, 9, 6), at(0, 9, 7), at(0, 9, 8)}));
    // The same ship of a computer empire goes through.
    state.empires[1].kind = kEmpireComputer;
    EXPECT_EQ(previewPath(ship).back(), at(0, 9, 8));
    // Places 0 to 3 are x = 9 to 12 in system 0, so place 4 is the far side of the jump.
    EXPECT_EQ(previewPath(ship)[4], at(1, 0, 6));
    // The neutral flag confines the ship by itself, even with the computer kind still set.
    state.empires[1].neutral = 1;
    EXPECT_EQ(previewPath(ship).size(), 3U);
}

// Four of the five orders fall away: slot 3 has a place but is not set, 12 and -1 lie outside the
// slots, and 5 is set without a place. A skipped order does not stop the list, so slot 4 is still
// walked.
TEST_F(RoutePreviews, WaypointOrdersTakeOnlySetSlotsInRange) {
    state.empires[0].waypoints[4].location = at(0, 2, 6);
    state.empires[0].waypoints[4].set = 1;
    state.empires[0].waypoints[3].location = at(0, 0, 0);  // not set
    state.empires[0].waypoints[5].set = 1;                 // set, but nowhere
    Vehicle const& ship = vehicle(4, at(0, 0, 6),
                                  {plainOrder(kMoveToWaypoint, 3), plainOrder(kMoveToWaypoint, 12),
                                   plainOrder(kMoveToWaypoint, -1), plainOrder(kMoveToWaypoint, 5),
                                   plainOrder(kMoveToWaypoint, 4)});
    EXPECT_EQ(previewPath(ship), row(0, 0, 2));
}

TEST_F(RoutePreviews, AMoverWithoutMovementOrdersStaysWhereItIs) {
    Vehicle const& idle = vehicle(4, at(0, 5, 5));
    EXPECT_EQ(previewPath(idle), std::vector<Location>{at(0, 5, 5)});
    // Each order falls away for its own reason: no movement order, no place, system 9 in a galaxy
    // of three, x = 13 where sectors end at 12, and the place the ship is already at. The path
    // still holds the start.
    Vehicle const& busy = vehicle(4, at(0, 5, 5),
                                  {plainOrder(kSentry), moveTo(Location{}), moveTo(at(9, 1, 1)),
                                   moveTo(Location{SystemId{0}, Sector{13, 2}}), moveTo(at(0, 5, 5))});
    RoutePreview preview;
    Random random = Random::fromSeed(1);
    preview = movement::vehicleRoutePreview(rules, state, busy, random);
    EXPECT_EQ(preview.path, std::vector<Location>{at(0, 5, 5)});
    EXPECT_EQ(preview.speed, 4);
    EXPECT_EQ(preview.movementLeft, 4);
}

TEST_F(RoutePreviews, AFleetFollowsItsOrdersAtItsSlowestMember) {
    VehicleId const fast = vehicle(5, at(0, 0, 6)).id;
    VehicleId const slow = vehicle(3, at(0, 0, 6)).id;
    // One point left here against five on the fast ship: the fleet has the least of its members.
    // turnsFor(4) below spends that 1 and needs one turn at speed 3 for the other 3.
    state.findVehicle(slow)->movement = 1;
    Fleet const& fleet = fleetOf({fast, slow});
    Vehicle* const holder = state.findVehicle(state.fleetLeader(fleet)->id);
    holder->orders = {moveTo(at(0, 4, 6))};
    ASSERT_EQ(state.fleetOrderHolder(fleet), holder);
    Random random = Random::fromSeed(3);
    RoutePreview const preview = movement::fleetRoutePreview(rules, state, fleet, random);
    EXPECT_EQ(preview.path, row(0, 0, 4));
    EXPECT_EQ(preview.speed, 3);
    EXPECT_EQ(preview.movementLeft, 1);
    EXPECT_EQ(preview.turnsFor(4), 1);

    // A fighter member keeps the fleet in its system.
    holder->orders = {moveTo(at(1, 1, 6))};
    VehicleId const fighter = vehicle(kFighterHull, at(0, 0, 6)).id;
    state.fleet(fleet.id)->add(*state.findVehicle(fighter));
    // Sets the generator back, so this preview does not depend on what the one before drew.
    random = Random::fromSeed(3);
    EXPECT_EQ(movement::fleetRoutePreview(rules, state, *state.fleet(fleet.id), random).path, row(0, 0, 12));

    // Without members, the fleet's own location is the whole path.
    Fleet empty;
    empty.owner = EmpireId{0};
    empty.location = at(0, 1, 1);
    random = Random::fromSeed(3);
    RoutePreview const none = movement::fleetRoutePreview(rules, state, empty, random);
    EXPECT_EQ(none.path, std::vector<Location>{at(0, 1, 1)});
    EXPECT_EQ(none.speed, 0);
    EXPECT_EQ(none.movementLeft, 0);
}

// Storms across the way make the in-system step draw for its sidesteps.
TEST_F(RoutePreviews, EqualRandomStatesGiveEqualPreviewsAndTheStateStaysAsItWas) {
    // The wall fills y = 3 to 9 at x = 6 and leaves three free rows on either side. The second
    // order leads back to system 0's corner, so the ship has to pass the column twice.
    for (std::uint8_t y = 3; y <= 9; ++y) routetest::storm(state, at(0, 6, y));
    routetest::storm(state, at(1, 2, 6));
    Vehicle const& ship = vehicle(4, at(0, 0, 6), {moveTo(at(1, 5, 6)), moveTo(at(0, 0, 0))});
    Random const given = Random::fromSeed(99);
    std::uint64_t const digest = stateDigest(state);
    Random first = given;
    Random second = given;
    RoutePreview const one = movement::vehicleRoutePreview(rules, state, ship, first);
    RoutePreview const two = movement::vehicleRoutePreview(rules, state, ship, second);
    EXPECT_EQ(one, two);
    EXPECT_EQ(first, second);
    // Without this check the equalities above would also hold for a walk that draws nothing.
    EXPECT_NE(first, given);  // the sidesteps drew from the given state
    EXPECT_EQ(stateDigest(state), digest);
    EXPECT_EQ(one.path.back(), at(0, 0, 0));
    for (std::size_t i = 1; i < one.path.size(); ++i) {
        EXPECT_NE(one.path[i], one.path[i - 1]);
        // No storm is entered on the way.
        Location const& l = one.path[i];
        EXPECT_FALSE(l.system.value == 0 && l.sector.x == 6 && l.sector.y >= 3 && l.sector.y <= 9) << i;
    }
}

// The walk as the preview took it with each plan's whole route laid at
// once: planRoute through one cache, from wherever a step left the route.
std::vector<Location> walkWholeRoutes(Rules const& rules, GameState const& state, movement::RouteMover const& mover,
                                      std::vector<Location> const& targets, Random& random, std::int32_t& leftRoutes) {
    // One cache serves the whole walk. The current place carries over from target to target, and
    // the path gains a place only when it differs from the last one.
    movement::RoutePlanCache plans(state, mover.empire);
    Location at = mover.location;
    std::vector<Location> path{at};
    auto const enter = [&](Location const& next) {
        at = next;
        if (!(path.back() == next)) path.push_back(next);
    };
    for (Location const& target : targets) {
        std::array<Location, 1> const goal{target};
        std::optional<movement::Route> route;
        std::size_t p = 0;
        // The limit starts anew for each target and ends a walk that keeps sidestepping without
        // arriving.
        for (std::int32_t k = 0; !(at == target) && k < movement::kPreviewStepLimit; ++k) {
            // Plans at the start, after a sidestep has dropped the route, and when the steps are
            // used up short of the target. A missing or empty plan gives up this target only.
            if (!route || p >= route->steps.size()) {
                route = movement::planRoute(plans, at, goal, mover.flags);
                p = 0;
                if (!route || route->steps.empty()) break;
            }
            std::vector<Location> const& steps = route->steps;
            // A step into another system is the jump itself: it is taken without a draw, and it is
            // where a fighter's walk toward this target ends.
            if (!(steps[p].system == at.system)) {
                if (mover.fighter) break;
                enter(steps[p]);
                ++p;
                continue;
            }
            // p now moves to the last step inside this system, so the ship steers for the end of
            // the leg, not for the next sector. first keeps the leg's start for the search below.
            std::size_t const first = p;
            while (p + 1 < steps.size() && steps[p + 1].system == at.system) ++p;
            auto const step = movement::safeStepToward(rules, state, mover.empire, at, steps[p].sector, random);
            if (!step) break;
            enter(Location{at.system, *step});
            // Looks for the sector reached among the leg's steps. If the leg is steps 0 to 3 and
            // the ship landed on step 1, p becomes 2. A sector outside the leg means the route was
            // left, so it is dropped and planned anew from there.
            std::size_t q = first;
            while (q <= p && !(steps[q].sector == *step)) ++q;
            if (q <= p) {
                p = q + 1;
            } else {
                route.reset();
                ++leftRoutes;
            }
        }
    }
    return path;
}

// The preview lays each plan's route a leg at a time as the walk reaches
// it; on random galaxies with storms to step around, tagged minefields,
// unknown links and unseen and avoided systems, it walks exactly as the
// walk over whole routes, drawing the same numbers.
TEST(RoutePreviewWalks, LegsLaidAsReachedWalkAsWholeRoutes) {
    Rules const& rules = previewRules();
    Random random = Random::fromSeed(126);
    auto place = [&](std::int32_t systems) {
        // Braced initialisers are evaluated from left to right, so system, x and y are drawn in
        // that order whatever the compiler.
        return Location{SystemId{static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(systems)))},
                        Sector{static_cast<std::uint8_t>(random.below(13)), static_cast<std::uint8_t>(random.below(13))}};
    };
    std::size_t walked = 0;
    std::int32_t jumps = 0;
    std::int32_t leftRoutes = 0;
    for (std::int32_t round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        auto const systems = static_cast<std::int32_t>(2 + random.below(7));
        GameState state = routetest::galaxyOf(systems);
        for (std::int32_t i = 0; i < systems * 3; ++i) routetest::link(state, place(systems), place(systems));
        for (std::int32_t i = 0; i < systems * 6; ++i) routetest::storm(state, place(systems));
        for (std::int32_t i = 0; i < systems * 2; ++i) state.empires[0].tagged_minefields.push_back(place(systems));
        for (System const& system : state.galaxy.systems) {
            // Five in six systems are seen and one in six avoided, by separate draws, so a system
            // can be both unseen and avoided.
            if (random.below(6) != 0) state.markSystemSeen(EmpireId{0}, system.id);
            if (random.below(6) == 0) state.empires[0].systems_to_avoid.push_back(system.id);
        }
        for (Object const& object : state.galaxy.objects) {
            if (object.kind == kObjectWarpPoint && random.below(8) != 0) state.markWarpLinkKnown(EmpireId{0}, object.id);
        }
        movement::RouteMover mover{EmpireId{0}, place(systems), movement::kRouteWarpPoints, random.below(8) == 0};
        if (random.below(3) == 0) mover.flags |= movement::kRouteMineSweeper;
        std::vector<Location> targets;
        std::vector<Order> orders;
        // n is drawn once, as the loop opens, and gives 1 to 4 targets; the growing list ends the
        // loop.
        for (std::uint32_t n = 1 + random.below(4); targets.size() < n;) {
            targets.push_back(place(systems));
            orders.push_back(moveTo(targets.back()));
        }
        // The walks draw from generators of their own, so a change in how they draw leaves the
        // galaxies of later rounds as they were.
        Random const seed = Random::fromSeed(static_cast<std::uint64_t>(round));
        Random byLegs = seed;
        Random byRoutes = seed;
        std::vector<Location> const path = movement::previewOrders(rules, state, mover, orders, byLegs);
        EXPECT_EQ(path, walkWholeRoutes(rules, state, mover, targets, byRoutes, leftRoutes));
        // Equal generators afterwards show that both walks drew alike, which an equal path alone
        // would not prove.
        EXPECT_EQ(byLegs, byRoutes);
        walked += path.size();
        for (std::size_t i = 1; i < path.size(); ++i) jumps += path[i].system == path[i - 1].system ? 0 : 1;
    }
    // Long walks through several systems, with sidesteps that leave routes.
    EXPECT_GT(walked, 400u);
    EXPECT_GT(jumps, 20);
    // Makes sure that planning again after a sidestep was put to the test, not just walks that
    // kept to their routes.
    EXPECT_GT(leftRoutes, 20);
}

}  // namespace
}  // namespace vastrel::game
