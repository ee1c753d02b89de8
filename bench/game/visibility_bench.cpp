// The knowledge update of a large game (20 empires, 255 systems, 10,000
// vehicles, storms, cloaks and Partnerships), and detectsVehicle asked for
// every pair of empire and foreign vehicle, in calls per second.

#include "game/visibility/plausible_states.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace vastrel::game;

// Measures the visibility rules on one generated game that is built once and shared by both
// benchmarks. The update benchmark works on a copy of the state, because updateKnowledge writes to
// it, while the detection benchmark only reads the shared one.
struct LargeGame {
    std::shared_ptr<Rules const> rules = sight::makeSightRules();
    GameState state;
};

// Built on the first call and kept until the program ends. Both benchmarks call it before their
// timed loops, so the building is not part of their times.
LargeGame const& largeGame() {
    static LargeGame const game = [] {
        LargeGame made;
        sight::PlausibleSizes sizes;
        sizes.systems = 255;
        sizes.planetsPerSystem = 6;
        sizes.empires = 20;
        sizes.vehicles = 10'000;
        sizes.stormPercent = 25;
        sizes.cloakedPercent = 20;
        sizes.partnershipPercent = 5;
        made.state = sight::PlausibleStateBuilder(2027).build(*made.rules, sizes);
        // Fills the knowledge once, so both benchmarks start from a state whose knowledge has
        // already been worked out.
        made.rules->updateKnowledge(made.state);
        return made;
    }();
    return game;
}

void updateKnowledgeLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    GameState state = game.state;
    // Each iteration updates the same copy again, so the figure is for bringing known state up to
    // date, not for a first fill.
    for (auto _ : run) {
        game.rules->updateKnowledge(state);
        benchmark::DoNotOptimize(state.empires.data());
    }
    std::size_t listed = 0;
    // A sum over the empires: a vehicle that three empires see counts three times.
    for (Empire const& empire : state.empires) listed += empire.knowledge.seen_vehicles.size();
    run.counters["in_view"] = static_cast<double>(listed);
}
BENCHMARK(updateKnowledgeLargeGame)->Unit(benchmark::kMillisecond);

void detectsVehicleEveryPair(benchmark::State& run) {
    LargeGame const& game = largeGame();
    std::int64_t calls = 0;
    std::int64_t detected = 0;
    for (auto _ : run) {
        for (Empire const& empire : game.state.empires)
            for (Vehicle const& vehicle : game.state.vehicles) {
                // Own vehicles are skipped. With 20 empires and 10,000 vehicles, each owned by one
                // of them, 190,000 of the 200,000 pairs are asked.
                if (vehicle.owner == empire.id) continue;
                detected += game.rules->detectsVehicle(game.state, empire.id, vehicle.id) ? 1 : 0;
                ++calls;
            }
    }
    run.counters["calls_per_second"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    run.counters["detected"] = static_cast<double>(detected);
}
BENCHMARK(detectsVehicleEveryPair)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
