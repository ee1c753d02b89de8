// What a host does around the engine for one simultaneous turn of the large
// game (255 systems, 20 empires, 6,000 vehicles): the kept copy, the 21
// views encoded once each, and a State to each of 20 players reading on
// loopback until every byte has left. The engine's turn is stubbed (it only
// moves the turn on), so the figure is the host's own work.

#include "hosted_large_game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel;

void BM_HostTurn(benchmark::State& run) {
    net::bench::HostedLargeGame& game = net::bench::hostedLargeGame();
    if (!game.error.empty()) {
        run.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : run) {
        if (std::optional<std::string> failure = game.host->runTurn()) {
            run.SkipWithError(failure->c_str());
            return;
        }
        game.drain();
    }
    std::size_t bytes = 0;
    for (net::SharedBytes const& view : game.host->views()) bytes += view->size();
    run.counters["players"] = static_cast<double>(game.players.size());
    run.counters["view_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_HostTurn)->Unit(benchmark::kMillisecond);

// The 21 views alone, the largest share of the turn.
void BM_HostViews(benchmark::State& run) {
    net::bench::HostedLargeGame& game = net::bench::hostedLargeGame();
    if (!game.error.empty()) {
        run.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : run) {
        auto views = game.host->encodeViews();
        benchmark::DoNotOptimize(views);
    }
}
BENCHMARK(BM_HostViews)->Unit(benchmark::kMillisecond);

}  // namespace
