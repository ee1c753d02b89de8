// Expanding Explore and Resupply for 200 ships of a large game (255 systems,
// 20 empires, 10,000 vehicles, a third of the colonies supply depots), each
// ship's two orders expanded in turn; one iteration is all 400 expansions.
// Also the longest list a command may give, goal orders only.

#include "game/visibility/plausible_states.h"

#include "game/actions/order_kind.h"
#include "game/orders/order_expansion.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace vastrel::game;

// The ships are kept as ids, not pointers, so they stay valid when the whole struct is copied or
// moved.
struct ExpansionGame {
    std::shared_ptr<Rules const> rules = sight::makeSightRules();
    GameState state;
    std::vector<VehicleId> ships;
};

// Built once, on the first call, and shared by the benchmarks below. Each of them fetches it
// before its timed loop, so the building isn't measured, and it is const, so one benchmark can't
// change what the next one sees.
ExpansionGame const& expansionGame() {
    static ExpansionGame const game = [] {
        ExpansionGame made;
        sight::PlausibleSizes sizes;
        sizes.systems = 255;
        sizes.planetsPerSystem = 6;
        sizes.empires = 20;
        sizes.vehicles = 10'000;
        made.state = sight::PlausibleStateBuilder(2035).build(*made.rules, sizes);
        made.rules->updateKnowledge(made.state);
        std::int32_t count = 0;
        for (std::optional<Colony> const& colony : made.state.colonies) {
            // The count goes up only for filled colony slots, since && skips the increment for an
            // empty one. The 3rd, 6th, 9th colony and so on become depots: 10 colonies give 3.
            if (colony && ++count % 3 == 0) {
                // The planet's id serves as its index in the galaxy's objects.
                made.state.galaxy.objects.edit()[static_cast<std::size_t>(colony->planet.value)].abilities.push_back(
                    sight::ability("Supply Generation", "1"));
            }
        }
        for (Vehicle const& vehicle : made.state.vehicles) {
            // The limit is tested before each vehicle, so the list holds the first 200 living
            // ships in vehicle order, or fewer if the state has fewer.
            if (made.ships.size() == 200) break;
            if (vehicle.isAlive() && made.rules->vehicleType(made.state, vehicle) == VehicleType::Ship) {
                made.ships.push_back(vehicle.id);
            }
        }
        return made;
    }();
    return game;
}

void exploreAndResupply200Ships(benchmark::State& run) {
    ExpansionGame const& game = expansionGame();
    OrderList const explore = {orders::newOrder(orderKindValue(OrderKind::Explore))};
    OrderList const resupply = {orders::newOrder(orderKindValue(OrderKind::Resupply))};
    std::int64_t expanded = 0;
    for (auto _ : run) {
        // Reset in every iteration, so that the counter after the loop shows the orders of one
        // pass over the ships and doesn't grow with the iteration count.
        expanded = 0;
        for (VehicleId const id : game.ships) {
            Vehicle const& ship = *game.state.findVehicle(id);
            OrderCursor toExplore = game.state.vehicleCursor(ship);
            expanded += static_cast<std::int64_t>(game.rules->expandOrders(game.state, toExplore, {}, explore).size());
            // A second cursor is taken from the ship itself, so Resupply starts from the ship's
            // own state, whatever the Explore expansion did to the first cursor.
            OrderCursor toResupply = game.state.vehicleCursor(ship);
            expanded +=
                static_cast<std::int64_t>(game.rules->expandOrders(game.state, toResupply, {}, resupply).size());
        }
        benchmark::DoNotOptimize(expanded);
    }
    run.counters["orders_made"] = static_cast<double>(expanded);
}
BENCHMARK(exploreAndResupply200Ships)->Unit(benchmark::kMillisecond);

// Each kind alone, to see where the time goes.
void expandEach200Ships(benchmark::State& run, std::uint8_t kind) {
    // The kind comes from the registrations below, which pass it as an extra argument and add
    // their label to the benchmark's name. The order list is built once, outside the timed loop.
    ExpansionGame const& game = expansionGame();
    OrderList const given = {orders::newOrder(kind)};
    for (auto _ : run) {
        for (VehicleId const id : game.ships) {
            OrderCursor cursor = game.state.vehicleCursor(*game.state.findVehicle(id));
            benchmark::DoNotOptimize(game.rules->expandOrders(game.state, cursor, {}, given));
        }
    }
}
BENCHMARK_CAPTURE(expandEach200Ships, explore, orderKindValue(OrderKind::Explore))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expandEach200Ships, resupply, orderKindValue(OrderKind::Resupply))->Unit(benchmark::kMillisecond);

// The longest list a command may give, goal orders only, for one ship.
void longestListOfGoalOrders(benchmark::State& run) {
    ExpansionGame const& game = expansionGame();
    OrderList given;
    for (std::size_t i = 0; i < 65'535; ++i) {
        // Even positions get Explore and odd ones Resupply: 32,768 of the first and 32,767 of the
        // second, so no two neighbouring orders are of the same kind.
        given.push_back(orders::newOrder(orderKindValue(i % 2 == 0 ? OrderKind::Explore : OrderKind::Resupply)));
    }
    // Needs at least one ship in the shared game, as front() of an empty list is undefined.
    Vehicle const& ship = *game.state.findVehicle(game.ships.front());
    for (auto _ : run) {
        // Made anew in each iteration, so every expansion of the list begins at the same point.
        OrderCursor cursor = game.state.vehicleCursor(ship);
        benchmark::DoNotOptimize(game.rules->expandOrders(game.state, cursor, {}, given));
    }
}
BENCHMARK(longestListOfGoalOrders)->Unit(benchmark::kMillisecond);

}  // namespace
