// One whole end of turn of a large game: every empire's end-of-turn phases
// (empireEndOfTurn for each, in id order), then the knowledge update and the
// economy summaries the turn flows run after them. The game has 20 empires,
// 255 systems, about 2,000 colonies and 10,000 vehicles over the sample
// data set. Each phase's share of the time is reported as a counter.

#include "game/economy/colony_output.h"
#include "game/economy/production_sheet.h"
#include "game/economy/trade_income.h"
#include "game/queries/system_vehicles.h"
#include "game/score/statistics_sheet.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"
#include "large_turn_game.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;
using Clock = std::chrono::steady_clock;

enum Phase : std::size_t {
    Statistics, Intelligence, Research, Income, Diplomacy, Maintenance, Population, Happiness, Construction,
    Repair, ForgetDesigns, Supply, Storage, SystemAbilities, Training, GroundCombat, Knowledge, Summaries,
    PhaseCount
};

constexpr std::array<char const*, PhaseCount> kPhaseNames = {
    "statistics", "intelligence", "research", "income", "diplomacy", "maintenance", "population",
    "happiness", "construction", "repair", "forget_designs", "supply", "storage", "system_abilities",
    "training", "ground_combat", "knowledge", "summaries"};

// The real phases, each timed.
class TimedSeams : public TurnSeams {
public:
    std::array<Clock::duration, PhaseCount> spent{};

    template <typename F>
    void time(Phase phase, F&& run) {
        Clock::time_point const start = Clock::now();
        run();
        spent[phase] += Clock::now() - start;
    }

#define TIMED(member, phase)                                                                                   \
    void member(TurnContext& context, EmpireId empire) override {                                             \
        time(phase, [&] { TurnSeams::member(context, empire); });                                              \
    }
    TIMED(recordTurnStats, Statistics)
    TIMED(runIntelligence, Intelligence)
    TIMED(runResearch, Research)
    TIMED(collectIncome, Income)
    TIMED(shareStarCharts, Diplomacy)
    TIMED(payMaintenance, Maintenance)
    TIMED(growPopulation, Population)
    TIMED(updateHappiness, Happiness)
    TIMED(runConstruction, Construction)
    TIMED(repairVehicles, Repair)
    TIMED(supplyVehicles, Supply)
    TIMED(updateStorage, Storage)
    TIMED(colonyUpkeep, SystemAbilities)
    TIMED(vehicleUpkeep, Training)
    TIMED(runGroundCombat, GroundCombat)
#undef TIMED
    void pruneDatedRecords(GameState& state, EmpireId empire) override {
        time(ForgetDesigns, [&] { TurnSeams::pruneDatedRecords(state, empire); });
    }
    void updateKnowledge(Rules const& rules, GameState& state) override {
        time(Knowledge, [&] { TurnSeams::updateKnowledge(rules, state); });
    }
    void updateEconomySummaries(Rules const& rules, GameState& state) override {
        time(Summaries, [&] { TurnSeams::updateEconomySummaries(rules, state); });
    }
};

void endOfTurnLargeGame(benchmark::State& run) {
    Rules const& rules = *vastrel::game::testing::sampleStateRules();
    vastrel::bench::LargeTurnGame const& game = vastrel::bench::largeTurnGame();
    TimedSeams seams;
    ScopedTurnSeams const installed(seams);
    for (auto _ : run) {
        run.PauseTiming();
        GameState state = game.state;
        run.ResumeTiming();
        TurnContext context(rules, state);
        vastrel::bench::wholeEndOfTurn(context);
        benchmark::DoNotOptimize(state.empires.data());
        run.PauseTiming();
        {
            GameState const discarded = std::move(state);
        }
        run.ResumeTiming();
    }
    Clock::duration total{};
    for (Clock::duration const each : seams.spent) total += each;
    for (std::size_t phase = 0; phase < PhaseCount; ++phase) {
        double const share = total.count() > 0 ? 100.0 * static_cast<double>(seams.spent[phase].count()) /
                                                      static_cast<double>(total.count())
                                                : 0.0;
        run.counters[std::string("%") + kPhaseNames[phase]] = share;
    }
    run.counters["colonies"] = static_cast<double>(game.colonies);
    run.counters["vehicles"] = static_cast<double>(game.state.vehicles.size());
}
BENCHMARK(endOfTurnLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What most phases and the statistics ask over and over: one empire's
// production, here for each empire of the large game with one vehicle index.
void empireProductionLargeGame(benchmark::State& run) {
    Rules const& rules = *vastrel::game::testing::sampleStateRules();
    GameState const& state = vastrel::bench::largeTurnGame().state;
    SystemVehicles const vehicles(state);
    for (auto _ : run) {
        for (Empire const& empire : state.empires) {
            EmpireProduction const production = rules.empireProduction(state, empire.id, nullptr, &vehicles);
            benchmark::DoNotOptimize(production);
        }
    }
}
BENCHMARK(empireProductionLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same figures for all empires at once, as the statistics and trade
// steps ask for them.
void productionSheetLargeGame(benchmark::State& run) {
    Rules const& rules = *vastrel::game::testing::sampleStateRules();
    GameState const& state = vastrel::bench::largeTurnGame().state;
    SystemVehicles const vehicles(state);
    std::vector<EmpireId> all;
    for (Empire const& empire : state.empires) all.push_back(empire.id);
    for (auto _ : run) {
        std::vector<EmpireProduction> const sheet = productionOfEmpires(rules, state, all, &vehicles);
        benchmark::DoNotOptimize(sheet.data());
    }
}
BENCHMARK(productionSheetLargeGame)->Unit(benchmark::kMillisecond);

// What a human empire's statistics step works out: the statistics of every
// empire, with no index handed in.
void statisticsOfEmpiresLargeGame(benchmark::State& run) {
    Rules const& rules = *vastrel::game::testing::sampleStateRules();
    GameState const& state = vastrel::bench::largeTurnGame().state;
    std::vector<EmpireId> all;
    for (Empire const& empire : state.empires) all.push_back(empire.id);
    for (auto _ : run) {
        std::vector<EmpireStats> const sheet = statisticsOfEmpires(rules, state, all);
        benchmark::DoNotOptimize(sheet.data());
    }
}
BENCHMARK(statisticsOfEmpiresLargeGame)->Unit(benchmark::kMillisecond);

// Every empire's trade step, each with the ledger of its own.
void tradeIncomeLargeGame(benchmark::State& run) {
    Rules const& rules = *vastrel::game::testing::sampleStateRules();
    GameState const& state = vastrel::bench::largeTurnGame().state;
    for (auto _ : run) {
        for (Empire const& empire : state.empires) {
            TradeIncome const trade = tradeIncome(rules, state, empire.id);
            benchmark::DoNotOptimize(trade);
        }
    }
}
BENCHMARK(tradeIncomeLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The vehicle index that most phases make for themselves.
void systemVehiclesLargeGame(benchmark::State& run) {
    GameState const& state = vastrel::bench::largeTurnGame().state;
    for (auto _ : run) {
        SystemVehicles const vehicles(state);
        benchmark::DoNotOptimize(vehicles.positionsIn(SystemId{0}).data());
    }
}
BENCHMARK(systemVehiclesLargeGame)->Unit(benchmark::kMicrosecond);

}  // namespace
