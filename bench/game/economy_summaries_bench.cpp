// The economy summaries of a large game: 20 empires, about 2,000 colonies
// with people and queued items, 10,000 vehicles; once over the sight data
// set and once over the sample data set.

#include "game/support/sample_states.h"
#include "game/visibility/plausible_states.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace vastrel::game;

struct LargeEconomy {
    std::shared_ptr<Rules const> rules = sight::makeSightRules();
    GameState state;
    std::size_t colonies = 0;
};

LargeEconomy const& largeEconomy() {
    static LargeEconomy const game = [] {
        LargeEconomy made;
        sight::PlausibleSizes sizes;
        sizes.systems = 1100;
        sizes.planetsPerSystem = 6;
        sizes.empires = 20;
        sizes.vehicles = 10'000;
        made.state = sight::PlausibleStateBuilder(2031).build(*made.rules, sizes);
        for (std::optional<Colony>& slot : made.state.colonies) {
            if (!slot.has_value()) continue;
            ++made.colonies;
            slot->population.push_back(PopulationGroup{slot->owner, 500 + 97 * (slot->planet.value % 13)});
            QueueItem item;
            item.kind = kQueueItemFacility;
            item.facility = slot->planet.value % 4;
            slot->queue.items.push_back(item);
        }
        for (Empire& empire : made.state.empires) empire.stored = Resources{50'000, 50'000, 50'000};
        return made;
    }();
    return game;
}

void updateEconomySummariesLargeGame(benchmark::State& run) {
    LargeEconomy const& game = largeEconomy();
    GameState state = game.state;
    for (auto _ : run) {
        game.rules->updateEconomySummaries(state);
        benchmark::DoNotOptimize(state.empires.data());
    }
    run.counters["colonies"] = static_cast<double>(game.colonies);
}
BENCHMARK(updateEconomySummariesLargeGame)->Unit(benchmark::kMillisecond);

// The same sizes over the sample data set, with its facilities, yards,
// queues, treaties and unit groups.
void updateEconomySummariesSampleGame(benchmark::State& run) {
    using namespace vastrel::game::testing;
    static GameState const made = [] {
        SampleSizes sizes;
        sizes.systems = 500;
        sizes.planetsPerSystem = 5;
        sizes.colonyPercent = 80;
        sizes.empires = 20;
        sizes.vehicles = 10'000;
        return SampleStateBuilder(2032).build(*sampleStateRules(), sizes);
    }();
    GameState state = made;
    std::size_t colonies = 0;
    for (std::optional<Colony> const& slot : state.colonies) colonies += slot.has_value() ? 1 : 0;
    for (auto _ : run) {
        sampleStateRules()->updateEconomySummaries(state);
        benchmark::DoNotOptimize(state.empires.data());
    }
    run.counters["colonies"] = static_cast<double>(colonies);
}
BENCHMARK(updateEconomySummariesSampleGame)->Unit(benchmark::kMillisecond);

// The same game with every pair of empires in a Partnership at full trade,
// so that every empire trades with every other.
void updateEconomySummariesAllTrading(benchmark::State& run) {
    LargeEconomy const& game = largeEconomy();
    GameState state = game.state;
    for (Empire& empire : state.empires) {
        empire.relations.resize(state.empires.size());
        for (std::size_t other = 0; other < state.empires.size(); ++other) {
            if (other == static_cast<std::size_t>(empire.id.value)) continue;
            empire.relations[other].treaty = static_cast<std::uint8_t>(Treaty::Partnership);
            empire.relations[other].trade_turns = 20;
        }
    }
    for (auto _ : run) {
        game.rules->updateEconomySummaries(state);
        benchmark::DoNotOptimize(state.empires.data());
    }
}
BENCHMARK(updateEconomySummariesAllTrading)->Unit(benchmark::kMillisecond);

}  // namespace
