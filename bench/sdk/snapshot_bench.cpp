// The view of one empire of a large game (255 systems, 20 empires, 5,000
// vehicles): the whole snapshot, and the difference of two snapshots that
// differ in one vehicle, which the engine function that applies a script's
// commands works out after each of them. Goals: the snapshot under 20 ms,
// the difference under 5 ms.
#include "sdk/snapshot.h"
#include "sdk/view_difference.h"

#include "game/large_plausible_game.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using vastrel::script::Value;
using vastrel::sdk::Perspective;

constexpr std::int32_t kVehicles = 5'000;

vastrel::bench::LargePlausibleGame const& game() { return vastrel::bench::largePlausibleGame(kVehicles); }

// An empire with vehicles of its own, so that its view has some.
std::uint32_t viewer() { return 3; }

// The view building included: a script player makes one perspective per
// request.
void BM_SnapshotOfOneEmpire(benchmark::State& state) {
    auto const& large = game();
    for (auto _ : state) {
        Value view = vastrel::sdk::snapshot(*large.rules, large.state, viewer(), Perspective::Options{});
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_SnapshotOfOneEmpire)->Unit(benchmark::kMillisecond);

// The view only, from a perspective already made.
void BM_SnapshotOfAPerspective(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, viewer(), Perspective::Options{});
    for (auto _ : state) {
        Value view = vastrel::sdk::snapshot(perspective);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_SnapshotOfAPerspective)->Unit(benchmark::kMillisecond);

void BM_DifferenceOfOneVehicle(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, vastrel::sdk::kNoId, Perspective::Options{true, false});
    Value const before = vastrel::sdk::snapshot(perspective);
    Value after = before;
    Value::List& vehicles = after.mutableMap()[9].value.mutableList();
    vehicles[vehicles.size() / 2].set("changed", Value(true));
    for (auto _ : state) {
        Value difference = vastrel::sdk::diffViews(before, after);
        benchmark::DoNotOptimize(difference);
    }
    state.counters["vehicles"] = static_cast<double>(vehicles.size());
}
BENCHMARK(BM_DifferenceOfOneVehicle)->Unit(benchmark::kMillisecond);

}  // namespace
