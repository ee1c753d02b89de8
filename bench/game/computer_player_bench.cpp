// Setting up one computer player's planning context on a large game: 255
// warp-linked systems, 20 empires, 10,000 vehicles. Every entry copies the
// state and works out the run's figures once, so this is the floor of every
// planning call.

#include "game/ai/ai_context.h"
#include "game/ai/anger_update.h"
#include "game/turn/turn_context.h"
#include "game/visibility/plausible_states.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vastrel::game;

struct LargeGame {
    std::shared_ptr<Rules const> rules = sight::makeSightRules();
    GameState state;
};

LargeGame const& largeGame() {
    static LargeGame const game = [] {
        LargeGame made;
        sight::PlausibleSizes sizes;
        sizes.systems = 255;
        sizes.planetsPerSystem = 6;
        sizes.empires = 20;
        sizes.vehicles = 10'000;
        made.state = sight::PlausibleStateBuilder(4711).build(*made.rules, sizes);
        for (Empire& empire : made.state.empires) empire.kind = kEmpireComputer;
        made.rules->updateEconomySummaries(made.state);
        return made;
    }();
    return game;
}

void setUpContextLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    for (auto _ : run) {
        ai::AiContext context;
        ai::setUpContext(context, *game.rules, game.state, EmpireId{3}, false, 2, std::nullopt);
        benchmark::DoNotOptimize(context.scores.data());
    }
    run.counters["vehicles"] = static_cast<double>(game.state.vehicles.size());
    run.counters["systems"] = static_cast<double>(game.state.galaxy.systems.size());
}
BENCHMARK(setUpContextLargeGame)->Unit(benchmark::kMillisecond);

// The turn start of all 20 computer players as a simultaneous turn runs it:
// the AI state step with its analysis, the anger update, the claims, then
// the settling of every empire. The state is copied outside the timing.
void turnStartAndAngerLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    for (auto _ : run) {
        run.PauseTiming();
        GameState state = game.state;
        run.ResumeTiming();
        TurnContext context(*game.rules, state);
        for (Empire const& empire : game.state.empires) {
            context.updateAiState(empire.id, true);
            context.updateAngerOf(empire.id, simultaneousAngerWindow(state, empire.id));
            state.markMessagesSeen(empire.id);
            context.claimTerritory(empire.id);
        }
        context.settleComputerEmpires();
        benchmark::DoNotOptimize(state.empires.data());
    }
    run.counters["empires"] = static_cast<double>(game.state.empires.size());
}
BENCHMARK(turnStartAndAngerLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace
