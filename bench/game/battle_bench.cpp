// Whole battles as the turn fights them, on the sample data set: two fleets
// of 50 warships and carriers with fighters, seekers and point defense
// fought to the round limit, and a crowd of 300 pieces. Each iteration sets
// up and fights one battle on a fresh copy of the state; the counters give
// the time per round. Goals on one core: under 250 ms and under 2 s.

#include "game/battle/battle.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;

struct Fleet {
    std::int32_t warships = 0;
    std::int32_t carriers = 0;
    std::int32_t fightersEach = 0;
};

GameState battleState(Rules const& rules, Fleet const& fleet) {
    return testing::provingGroundState(rules, {{fleet.warships, fleet.warships}, fleet.carriers, fleet.fightersEach});
}

void fightBattles(benchmark::State& bench, Fleet const& fleet) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    GameState const start = battleState(*rules, fleet);
    std::int64_t rounds = 0;
    std::int64_t pieces = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        GameState state = start;
        TurnContext turn(*rules, state);
        Random random = Random::fromSeed(99);
        bench.ResumeTiming();
        combat::Battle battle(turn, testing::kProvingField, random);
        if (!battle.setUp()) {
            bench.SkipWithError("no battle broke out");
            return;
        }
        battle.run(false);
        rounds += battle.round;
        pieces = static_cast<std::int64_t>(battle.pieces.size());
        benchmark::DoNotOptimize(battle.record);
    }
    bench.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
    bench.counters["per_round"] = benchmark::Counter(static_cast<double>(rounds),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    bench.counters["pieces"] = static_cast<double>(pieces);
}

void BM_FiftyAgainstFifty(benchmark::State& bench) { fightBattles(bench, Fleet{40, 10, 12}); }
BENCHMARK(BM_FiftyAgainstFifty)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ThreeHundredPieces(benchmark::State& bench) { fightBattles(bench, Fleet{120, 30, 15}); }
BENCHMARK(BM_ThreeHundredPieces)->Unit(benchmark::kMillisecond)->Iterations(3);

// The safe square of a ship with 10 squares to move among 300 pieces.
void BM_SafeSquareAmongThreeHundred(benchmark::State& bench) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    GameState state = battleState(*rules, Fleet{120, 30, 0});
    TurnContext turn(*rules, state);
    Random random = Random::fromSeed(99);
    combat::Battle battle(turn, testing::kProvingField, random);
    if (!battle.setUp()) {
        bench.SkipWithError("no battle broke out");
        return;
    }
    std::int32_t const mover = 0;
    battle.pieces[0].movementLeft = 10;
    for (auto _ : bench) benchmark::DoNotOptimize(battle.safeSquare(mover));
    bench.counters["pieces"] = static_cast<double>(battle.pieces.size());
}
BENCHMARK(BM_SafeSquareAmongThreeHundred)->Unit(benchmark::kMicrosecond);

}  // namespace
