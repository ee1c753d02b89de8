// What a host does around the engine for one live request on the large game
// (255 systems, 20 empires, 6,000 vehicles): the copy kept to undo the
// request, the actor's view encoded once, and its State sent to the actor on
// loopback until every byte has left. The engine's command is stubbed, so
// the figure is the host's own work.

#include "hosted_large_game.h"

#include "game/commands/records/empire_commands.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace vastrel;

void BM_LiveRequest(benchmark::State& run) {
    net::bench::HostedLargeGame& hosted = net::bench::hostedLargeGame();
    if (!hosted.error.empty()) {
        run.SkipWithError(hosted.error.c_str());
        return;
    }
    std::vector<game::cmd::Command> const commands{game::cmd::SetEmpireOptions{}};
    for (auto _ : run) {
        game::TurnResult result = hosted.host->runLive(game::EmpireId(0), commands);
        benchmark::DoNotOptimize(result);
        hosted.drain();
    }
    run.counters["view_MB"] = static_cast<double>(hosted.host->views()[0]->size()) / 1e6;
}
BENCHMARK(BM_LiveRequest)->Unit(benchmark::kMillisecond);

}  // namespace
