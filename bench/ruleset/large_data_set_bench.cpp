// Loading a data set ten times the size of the sample (large_data_set.h).
// The goal is a full-size data set in at most 10 ms on one core, and a peak
// memory of at most three times the files' size (measured apart, on a large
// Components.txt); this shows how the load grows with the records.

#include "large_data_set.h"
#include "ruleset/load.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vastrel::ruleset;
using vastrel::bench::LargeDataSet;

void BM_LoadLargeDataSet(benchmark::State& state) {
    LargeDataSet const large;
    LoadResult const check = loadRuleset(large.folder());
    if (!check.ruleset || !check.problems.errors.empty()) {
        state.SkipWithError(check.problems.errors.empty() ? "no ruleset" : check.problems.errors.front().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(loadRuleset(large.folder()));
    state.counters["components"] = static_cast<double>(check.ruleset->components.size());
}
BENCHMARK(BM_LoadLargeDataSet)->Unit(benchmark::kMillisecond);

}  // namespace
