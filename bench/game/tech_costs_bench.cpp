// Research screens and computer players price every level of every tech
// area; so does the research phase for each empire every turn.

#include "game/rules/rules.h"
#include "game/support/sample_states.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using vastrel::game::Rules;

void techCostsOfAllAreasAndLevels(benchmark::State& state) {
    std::shared_ptr<Rules const> const rules = vastrel::game::testing::sampleStateRules();
    auto const method = static_cast<std::int32_t>(state.range(0));
    std::int64_t priced = 0;
    for (auto _ : state) {
        for (std::uint32_t area = 0; area < rules->techAreas.size(); ++area) {
            std::int32_t const levels = std::max(rules->techAreas[area].maximumLevel, 1);
            for (std::int32_t level = 1; level <= levels; ++level) {
                benchmark::DoNotOptimize(rules->techLevelCost(area, level, method));
                ++priced;
            }
        }
    }
    state.SetItemsProcessed(priced);
}
BENCHMARK(techCostsOfAllAreasAndLevels)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
