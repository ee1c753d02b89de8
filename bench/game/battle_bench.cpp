// Whole battles as the turn fights them, on the sample data set: two fleets
// of 50 warships and carriers with fighters, seekers and point defense
// fought to the round limit, and a crowd of 300 pieces. Each iteration sets
// up and fights one battle on a fresh copy of the state; the counters give
// the time per round. Goals on one core: under 250 ms and under 2 s.

#include "game/battle/battle.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;

Location const kBattlefield{SystemId{0}, Sector{3, 3}};

std::int32_t componentNamed(Rules const& rules, std::string const& name) {
    Component const* const component = rules.findComponent(name);
    return component == nullptr ? -1 : static_cast<std::int32_t>(component - rules.components.data());
}

std::int32_t hullNamed(Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i)
        if (rules.vehicleSizes[i].name == name) return static_cast<std::int32_t>(i);
    return 0;
}

std::int32_t addDesign(GameState& state, Rules const& rules, EmpireId owner, std::string const& hull,
                       std::vector<std::pair<std::string, std::int32_t>> const& parts) {
    Design design;
    design.owner = owner;
    design.name = hull;
    design.hull = hullNamed(rules, hull);
    for (auto const& [name, copies] : parts)
        for (std::int32_t i = 0; i < copies; ++i) design.entries.push_back(DesignEntry{componentNamed(rules, name), -1});
    return state.addDesign(std::move(design));
}

struct Fleet {
    std::int32_t warships = 0;
    std::int32_t carriers = 0;
    std::int32_t fightersEach = 0;
};

// Two empires at war, their fleets in one sector.
GameState battleState(Rules const& rules, Fleet const& fleet) {
    GameState state;
    state.turn = 40;
    System system;
    system.id = SystemId{0};
    system.name = "Proving Ground";
    state.galaxy.systems.push_back(system);
    for (std::int32_t e = 0; e < 2; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        empire.name = "Empire " + std::to_string(e);
        empire.kind = kEmpireComputer;
        empire.relations.resize(2);
        state.empires.push_back(std::move(empire));
    }
    for (std::int32_t e = 0; e < 2; ++e) {
        EmpireId const owner{e};
        std::int32_t const warship = addDesign(state, rules, owner, "Cruiser",
                                               {{"Ceramite Plating II", 6}, {"Lattice Shield I", 2}, {"Ion Drive II", 3},
                                                {"Pulse Lance I", 3}, {"Needle Torpedo", 2}, {"Flak Screen", 2}});
        std::int32_t const carrier = addDesign(state, rules, owner, "Carrier",
                                               {{"Ceramite Plating I", 4}, {"Ion Drive I", 3}, {"Fighter Bay", 3},
                                                {"Cargo Hold", 4}, {"Flak Screen", 1}});
        std::int32_t const fighter = addDesign(state, rules, owner, "Light Fighter", {{"Pulse Lance I", 1}});
        auto add = [&](std::int32_t design, std::vector<UnitStack> cargo) {
            Vehicle vehicle;
            vehicle.owner = owner;
            vehicle.name = "Ship";
            vehicle.design = design;
            vehicle.supply = 5000;
            vehicle.location = kBattlefield;
            vehicle.cargo.units = std::move(cargo);
            state.addVehicle(std::move(vehicle));
        };
        for (std::int32_t i = 0; i < fleet.warships; ++i) add(warship, {});
        for (std::int32_t i = 0; i < fleet.carriers; ++i) add(carrier, {UnitStack{fighter, fleet.fightersEach}});
    }
    return state;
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
        combat::Battle battle(turn, kBattlefield, random);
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
    combat::Battle battle(turn, kBattlefield, random);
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
