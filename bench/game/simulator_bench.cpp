// The combat simulator on the sample data set: four sides of 50 ships each
// (cruisers with beams, torpedoes, shields, armor, point defense and supply
// stores, of the player's own design and of a seen enemy's, and carriers)
// and a fighter group per side, built by buildSimulation and fought by the
// built-in tactics to its last round. The set-up is measured on its own. Goal on one
// core: the battle resolved in 50 ms or less.

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/simulator/simulation.h"
#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace vastrel::game;

struct RealGame {
    GameState state;
    combat::SimulatorSetup setup;
};

RealGame realGame(Rules const& rules) {
    RealGame game{testing::provingGroundState(rules, {{0, 0}, 0, 0}), {}};
    GameState& state = game.state;
    EmpireId const player{0};
    state.empires[0].home_system = SystemId{0};
    // The proving ground gives each empire a cruiser, a carrier and a fighter.
    std::int32_t const cruiser = 0;
    std::int32_t const carrier = 1;
    std::int32_t const fighter = 2;
    std::int32_t const enemyCruiser = 3;
    // The proving ground's ships fight on the supply it hands them, which a
    // simulation does not: it fills each ship to what its design stores, so
    // without stores of their own they would manoeuvre and never fire.
    std::int32_t const cask = testing::provingComponent(rules, "Supply Cask");
    for (std::int32_t const design : {cruiser, carrier, enemyCruiser})
        for (int i = 0; i < 2; ++i) state.designs.edit()[static_cast<std::size_t>(design)].entries.push_back(DesignEntry{cask, -1});
    state.empires[0].knowledge.markDesignSeen(enemyCruiser, state.turn);
    combat::SimulatorSetup& setup = game.setup;
    setup.empire = player;
    setup.seed = 7;
    for (std::int32_t side = 0; side < 4; ++side) {
        setup.sides.push_back(combat::SimulatorSide{"", true});
        auto add = [&](std::int32_t design, std::int32_t count) {
            combat::SimulatorItem item;
            item.design = design;
            item.side = side;
            item.count = count;
            setup.items.push_back(item);
        };
        add(side % 2 == 0 ? cruiser : enemyCruiser, 42);
        add(carrier, 8);
        add(fighter, 20);
    }
    return game;
}

struct Fixture {
    std::shared_ptr<Rules const> rules = testing::sampleStateRules();
    RealGame game = realGame(*rules);
};

void BM_SimulationSetup(benchmark::State& bench) {
    Fixture const fixture;
    if (std::string const fault = combat::checkSimulatorSetup(*fixture.rules, fixture.game.state, fixture.game.setup);
        !fault.empty()) {
        bench.SkipWithError(fault.c_str());
        return;
    }
    for (auto _ : bench) {
        combat::Simulation simulation = combat::buildSimulation(*fixture.rules, fixture.game.state, fixture.game.setup);
        benchmark::DoNotOptimize(simulation.itemVehicles);
    }
}
BENCHMARK(BM_SimulationSetup)->Unit(benchmark::kMillisecond);

void BM_SimulatedBattle(benchmark::State& bench) {
    Fixture const fixture;
    std::int64_t rounds = 0;
    std::int64_t losses = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        combat::Simulation simulation = combat::buildSimulation(*fixture.rules, fixture.game.state, fixture.game.setup);
        bench.ResumeTiming();
        combat::TacticalBattle battle = combat::startSimulatedBattle(*fixture.rules, std::move(simulation), false);
        if (!battle.live()) {
            bench.SkipWithError("no battle broke out");
            return;
        }
        battle.finish();
        rounds += battle.round();
        for (BattleRecord::Piece const& piece : battle.currentStep().pieces)
            if ((piece.kind == 0 || piece.kind == 2) && piece.survivor.isNone()) ++losses;
        benchmark::DoNotOptimize(battle.currentStep());
    }
    bench.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
    // Ships and unit groups lost: a battle that loses none has not fought,
    // and its time says nothing of a battle's.
    if (losses == 0) bench.SkipWithError("nothing was lost: the battle was not fought");
    bench.counters["losses"] = benchmark::Counter(static_cast<double>(losses), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulatedBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
