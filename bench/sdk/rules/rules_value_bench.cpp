// The data set as one value over a data set ten times the sample. It is
// built once per game and holder, so it has no goal; the figure shows what
// that first request costs.
#include "sdk/rules/rules_value.h"

#include "game/rules/rules.h"
#include "ruleset/large_data_set.h"
#include "ruleset/load.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

void BM_DescribeLargeRules(benchmark::State& state) {
    vastrel::bench::LargeDataSet const large;
    vastrel::ruleset::LoadResult loaded = vastrel::ruleset::loadRuleset(large.folder());
    if (!loaded.ruleset) {
        state.SkipWithError("the large data set did not load");
        return;
    }
    auto const rules = std::make_shared<vastrel::game::Rules const>(std::move(*loaded.ruleset), std::filesystem::path{});
    for (auto _ : state) {
        vastrel::script::Value value = vastrel::sdk::describeRules(*rules);
        benchmark::DoNotOptimize(value);
    }
    state.counters["components"] = static_cast<double>(rules->components.size());
}
BENCHMARK(BM_DescribeLargeRules)->Unit(benchmark::kMillisecond);

}  // namespace
