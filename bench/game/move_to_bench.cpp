// The movement phase of a generated turn with the real orders: 255 systems,
// 20 empires, 5,000 ships in 800 fleets, every ship holding a Move To to a
// random sector of a random system across the galaxy. The fleets plan their
// routes through warp points, step round storms and jump for 30 days; the
// combat check answers no, so what is timed is moving toward a destination
// with its route cache. Reports the routes planned per turn.

#include "game/movement/day_loop.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/numbers/random.h"
#include "game/orders/order_expansion.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "route_galaxy.h"
#include "ruleset/ruleset.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vastrel;
using namespace vastrel::game;

constexpr std::int32_t kEmpires = 20;
constexpr std::int32_t kFleets = 800;
constexpr std::int32_t kShips = 5'000;
// Used twice: as the storage each hull provides and as the supply each ship starts with.
constexpr std::int64_t kSupply = 100'000;

// Hull N moves N sectors a turn and stores supply for the whole voyage.
std::shared_ptr<Rules const> travelRules() {
    ruleset::Ruleset set;
    // Hulls are added in order of speed from 0, so a hull's index in the table is also its speed.
    // turnState relies on this when it picks designs by number.
    for (std::int32_t speed = 0; speed <= 8; ++speed) {
        Hull hull;
        hull.name = "Hull " + std::to_string(speed);
        hull.enginesPerMove = 1;
        hull.abilities = {Ability{"Standard Ship Movement", {}, std::to_string(speed), "0"},
                          Ability{"Master Computer", {}, "1", "0"},
                          Ability{"Supply Storage", {}, std::to_string(kSupply), "0"}};
        set.vehicleSizes.push_back(hull);
    }
    return std::make_shared<Rules const>(std::move(set), std::filesystem::path{});
}

// Builds the start state once, from fixed seeds: empires first, then what they know, then designs,
// then fleets with their ships and orders. The draws come from a single generator, so adding,
// dropping or reordering one changes all fleets after it and makes timings incomparable with
// earlier ones.
GameState turnState() {
    GameState state = routebench::galaxy();
    state.options.simultaneous = true;
    Random random = Random::fromSeed(52);
    // A copy, not a reference: the push_back calls below may move the vector's elements.
    Empire const first = state.empires.front();
    // Starts at 1 because the galaxy already brings the first empire; 19 copies follow.
    for (std::int32_t e = 1; e < kEmpires; ++e) {
        Empire empire = first;
        empire.id = EmpireId{e};
        empire.name = "Empire " + std::to_string(e);
        state.empires.push_back(empire);
    }
    for (Empire& empire : state.empires) {
        empire.kind = kEmpireComputer;
        empire.relations.resize(kEmpires);
        // Fleets keep going whoever they meet.
        empire.clear_orders_on_encounter = kClearOrdersNever;
    }
    // Gives all empires the same full map, so that routes do not differ by what an owner has
    // explored.
    for (Empire const& empire : state.empires) {
        for (System const& system : state.galaxy.systems) state.markSystemSeen(empire.id, system.id);
        for (Object const& object : state.galaxy.objects) {
            if (object.kind == kObjectWarpPoint) state.markWarpLinkKnown(empire.id, object.id);
        }
    }
    // Hulls 3 to 8: ships of 3 to 8 sectors a turn.
    for (std::int32_t hull = 0; hull <= 8; ++hull) {
        Design design;
        design.name = "Design " + std::to_string(hull);
        design.hull = hull;
        state.designs.edit().push_back(design);
    }
    state.vehicles.reserve(kShips);
    std::int32_t made = 0;
    for (std::int32_t f = 0; f < kFleets; ++f) {
        // Spreads the remainder over the first fleets: 5,000 / 800 is 6 with 200 left over, so
        // fleets 0 to 199 get 7 ships and the other 600 get 6, which is 1,400 + 3,600 = 5,000.
        std::int32_t const size = kShips / kFleets + (f < kShips % kFleets ? 1 : 0);
        auto const anySystem = [&] { return static_cast<std::int32_t>(random.below(routebench::kSystems)); };
        Location const where = routebench::randomSector(random, anySystem());
        // Drawn independently of the start, so a goal may fall in the fleet's own system.
        Location const goal = routebench::randomSector(random, anySystem());
        Fleet fleet;
        fleet.owner = EmpireId{f % kEmpires};
        fleet.name = "Fleet " + std::to_string(f);
        fleet.location = where;
        // Keeps the id rather than a reference, and looks the fleet up again each time it is
        // needed.
        FleetId const id = state.addFleet(fleet).id;
        for (std::int32_t m = 0; m < size; ++m) {
            Vehicle vehicle;
            vehicle.owner = fleet.owner;
            // below(6) gives 0 to 5, hence designs 3 to 8. Speeds are drawn per ship, so one fleet
            // usually mixes them.
            vehicle.design = 3 + static_cast<std::int32_t>(random.below(6));
            vehicle.location = where;
            vehicle.supply = kSupply;
            vehicle.name = "Ship " + std::to_string(made++);
            state.fleet(id)->add(state.addVehicle(vehicle));
        }
        Order order = orders::newOrder(movement::kOrderMoveTo);
        order.location = goal;
        // Each member holds its own copy of the order, not just the leader; the ships_done counter
        // later looks at the orders of each ship.
        for (VehicleId const member : state.fleet(id)->members) state.findVehicle(member)->orders = {order};
    }
    return state;
}

void BM_MoveToTurn(benchmark::State& bench) {
    std::shared_ptr<Rules const> const rules = travelRules();
    GameState const start = turnState();
    movement::CombatHooks hooks;
    // Both hooks are stubs: check reports no battle at any sector, and start leaves the state as
    // it is.
    hooks.check = [](Rules const&, GameState const&, Location, combat::BattleCheck const&) { return false; };
    hooks.start = [](TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&) {};
    std::uint64_t plans = 0;
    std::uint64_t steps = 0;
    std::uint64_t arrived = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        GameState state = start;
        TurnContext turn(*rules, state);
        // The ships were built without movement points, so they must be given them before the day
        // loop runs.
        movement::resetMovementPoints(turn);
        std::uint64_t planned = 0;
        bench.ResumeTiming();
        // Wraps the real order handler to read its plan counter. The context is only within reach
        // inside this callback, so the count is copied out after each order; it is assigned, not
        // added, because routePlans is itself a running count.
        movement::runMovementDays(turn, hooks, [&planned](movement::MovementContext& c, movement::Mover& m, Order& o) {
            int const outcome = c.carryOutOrder(m, o);
            planned = c.routePlans;
            return outcome;
        });
        benchmark::DoNotOptimize(state.vehicles.data());
        bench.PauseTiming();
        plans += planned;
        steps += turn.movementSteps.size();
        // A ship with no orders left counts as having finished its Move To.
        for (Vehicle const& vehicle : state.vehicles) arrived += vehicle.orders.empty() ? 1 : 0;

        bench.ResumeTiming();
    }
    // The three sums cover all iterations, so dividing by their number gives figures for one turn.
    auto const turns = static_cast<double>(bench.iterations());
    bench.counters["route_plans"] = static_cast<double>(plans) / turns;
    bench.counters["steps"] = static_cast<double>(steps) / turns;
    bench.counters["ships_done"] = static_cast<double>(arrived) / turns;
}
BENCHMARK(BM_MoveToTurn)->Unit(benchmark::kMillisecond);

}  // namespace
