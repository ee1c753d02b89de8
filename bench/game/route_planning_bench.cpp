// Route planning across the generated galaxy of route_galaxy.h. Timed: one
// cross-galaxy route to a single goal, and the nearest of 50 goals.

#include "game/movement/route_planning.h"
#include "route_galaxy.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace vastrel;
using namespace vastrel::game;
using namespace vastrel::game::routebench;

// From the first system to 254, in column 14 of row 15: 29 jumps by grid links alone, fewer where
// random links cut across.
void BM_RouteAcrossTheGalaxy(benchmark::State& bench) {
    GameState const& state = galaxy();
    std::vector<Location> const goal{Location{SystemId{kSystems - 1}, Sector{12, 12}}};
    for (auto _ : bench) {
        auto route = movement::planRoute(state, EmpireId{0}, Location{SystemId{0}, Sector{0, 0}}, goal,
                                         movement::kRouteWarpPoints);
        benchmark::DoNotOptimize(route);
    }
}
// Each of the nine repetitions is reported as well as their aggregates.
BENCHMARK(BM_RouteAcrossTheGalaxy)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(false);

void BM_NearestOfFiftyGoals(benchmark::State& bench) {
    GameState const& state = galaxy();
    Random random = Random::fromSeed(50);
    std::vector<Location> goals;
    for (std::int32_t i = 0; i < 50; ++i) {
        // The system is drawn before its sector, as the argument is evaluated before the call.
        // With the fixed seed, the 50 goals are the same in every repetition.
        goals.push_back(randomSector(random, static_cast<std::int32_t>(random.below(kSystems))));
    }
    for (auto _ : bench) {
        // The start is system 127, the end of row 7, in the middle sector of the 13 by 13.
        auto route = movement::planRoute(state, EmpireId{0}, Location{SystemId{kSystems / 2}, Sector{6, 6}}, goals,
                                         movement::kRouteWarpPoints);
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(BM_NearestOfFiftyGoals)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(false);

}  // namespace
