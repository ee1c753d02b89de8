// The construction step of one empire with 500 builders (450 colonies and
// 50 yard ships) whose queues hold twelve items each, over a seeded sample
// game: four empires, 800 planets, 1,200 vehicles, stores to pay for it all.

#include "game/queries/vehicle_queries.h"
#include "game/rules/construction.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace vastrel::game;

constexpr std::int32_t kColonyBuilders = 450;
constexpr std::int32_t kYardShips = 50;
constexpr std::int32_t kQueueLength = 12;

struct ConstructionGame {
    GameState state;
    // Counted by empireBuilders once the game is set up, not taken from the constants, so the
    // counter shows it if the sample game held too few colonies or ships to reach 500.
    std::size_t builders = 0;
    std::size_t reports = 0;  // what one step writes to the empire's log
};

// Facilities and the empire's designs in turn, one to three of each.
std::vector<QueueItem> fullQueue(Rules const& rules, Empire const& empire, std::int32_t seed, bool vehiclesOnly) {
    std::vector<QueueItem> items;
    for (std::int32_t i = 0; i < kQueueLength; ++i) {
        QueueItem item;
        // With seed 0, i = 0 picks facility 0 with a count of 1, and i = 1 gives 13, which is 13
        // modulo the number of designs with a count of 2. The counts cycle through 1, 2 and 3, so
        // each queue holds 24 units whatever the seed.
        std::int32_t const pick = seed * 7 + i * 13;
        if (vehiclesOnly || i % 2 == 1) {
            item.kind = kQueueItemVehicle;
            item.design = empire.designs[static_cast<std::size_t>(pick) % empire.designs.size()];
        } else {
            item.kind = kQueueItemFacility;
            item.facility = pick % static_cast<std::int32_t>(rules.facilities.size());
        }
        item.count = 1 + pick % 3;
        items.push_back(item);
    }
    return items;
}

// Built on the first call and shared as const from then on. Google Benchmark may call the
// benchmark function several times, and each call must start from the same game without paying for
// the setup again.
ConstructionGame const& constructionGame() {
    static ConstructionGame const game = [] {
        using namespace vastrel::game::testing;
        Rules const& rules = *sampleStateRules();
        SampleSizes sizes;
        sizes.systems = 160;
        sizes.planetsPerSystem = 5;
        sizes.empires = 4;
        sizes.vehicles = 1200;
        sizes.colonyPercent = 75;
        ConstructionGame made;
        GameState& state = made.state;
        state = SampleStateBuilder(3601).build(rules, sizes);
        // Even if all 500 queues of 24 units were built, they would add 12,000 vehicles to the
        // sample's 1,200, far below this limit.
        state.options.max_ships_per_player = 100'000;
        Empire& us = state.empires[0];
        us.alive = 1;
        us.stored = Resources{500'000'000, 500'000'000, 500'000'000};
        std::int32_t colonies = 0;
        for (std::optional<Colony>& slot : state.colonies) {
            if (!slot.has_value()) continue;
            // The first 450 colonies found go to empire 0, whoever held them; later ones that were
            // already its own pass to empire 1, so it never holds more than 450.
            if (colonies < kColonyBuilders) {
                slot->owner = us.id;
                slot->population = {PopulationGroup{us.id, 2000}};
                slot->anger = 20;
                slot->queue.on_hold = 0;
                slot->queue.items = fullQueue(rules, us, colonies, false);
                ++colonies;
            } else if (slot->owner == us.id) {
                slot->owner = EmpireId{1};
            }
        }
        // Needs at least four designs in the sample empire.
        std::int32_t const yardDesign = us.designs[3];  // the sample builder's yard ship
        std::int32_t ships = 0;
        for (Vehicle& vehicle : state.vehicles) {
            if (vehicle.owner != us.id) continue;
            // The type is tested while the vehicle still has its old design, because the next line
            // replaces it. Damage recorded under the old design is dropped so that it doesn't
            // carry over to the yard ship.
            if (ships < kYardShips && isShipOrBase(rules.vehicleType(state, vehicle))) {
                vehicle.design = yardDesign;
                vehicle.status = kVehicleNormal;
                vehicle.component_damage.clear();
                vehicle.queue.items = fullQueue(rules, us, ships, true);
                ++ships;
            } else {
                // The empire's other vehicles lose their queues, which leaves the 50 yard ships as
                // its only vehicles with items to build.
                vehicle.queue.items.clear();
            }
        }
        // As every loaded state is: cloaks and sight from the facilities.
        rules.refreshColonyDetection(state);
        made.builders = rules.empireBuilders(state, us.id).size();
        // A trial step on a copy counts the log entries that one step adds, leaving the shared
        // game as it was.
        GameState once = state;
        TurnContext context(rules, once);
        context.constructionPhase(us.id);
        made.reports = once.empires[0].turn_log.size() - state.empires[0].turn_log.size();
        return made;
    }();
    return game;
}

void constructionPhase500Builders(benchmark::State& run) {
    Rules const& rules = *vastrel::game::testing::sampleStateRules();
    ConstructionGame const& game = constructionGame();
    GameState state;
    for (auto _ : run) {
        run.PauseTiming();
        // The step changes the state it works on, so each iteration starts from a fresh copy.
        // Copying, and releasing what the last iteration left, happens with the clock stopped;
        // making the TurnContext is timed.
        state = game.state;
        run.ResumeTiming();
        TurnContext context(rules, state);
        context.constructionPhase(EmpireId{0});
        benchmark::DoNotOptimize(state.empires.data());
    }
    run.counters["builders"] = static_cast<double>(game.builders);
    run.counters["reports"] = static_cast<double>(game.reports);
}
BENCHMARK(constructionPhase500Builders)->Unit(benchmark::kMillisecond);

}  // namespace
