// What start-up pays to find and read a data set, on the sample data set.

#include "ruleset/file_no_case.h"
#include "ruleset/game_files.h"
#include "ruleset/load.h"

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;
using namespace vastrel::ruleset;

// The data-set files sit in the Data folder under this root. The benchmarks that load or search
// them append that folder, while those that index or digest game files start from the root itself.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";

void BM_LoadSampleDataSet(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadRuleset(kClassic / "Data"));
}
BENCHMARK(BM_LoadSampleDataSet)->Unit(benchmark::kMillisecond);

void BM_IndexSampleInstallation(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(makeInstallGameFiles(kClassic, fs::path()));
}
BENCHMARK(BM_IndexSampleInstallation)->Unit(benchmark::kMicrosecond);

void BM_DigestSampleInstallation(benchmark::State& state) {
    // The index is made once, before timing starts, so the figure covers the digest taken from a
    // finished index and leaves out the indexing.
    GameFileIndex const index = indexGameFiles(kClassic);
    for (auto _ : state) benchmark::DoNotOptimize(gameFilesDigest(index));
}
BENCHMARK(BM_DigestSampleInstallation)->Unit(benchmark::kMicrosecond);

// Every data-set file is found this way on every load.
void BM_FindFileNoCase(benchmark::State& state) {
    fs::path const data = kClassic / "Data";
    for (auto _ : state) benchmark::DoNotOptimize(findFileNoCase(data, "REPAIRPRIORITIES.TXT"));
}
BENCHMARK(BM_FindFileNoCase);

void BM_LookUpComponentByName(benchmark::State& state) {
    // Loaded outside the timed loop, and kept until it ends because each look-up goes through the
    // ruleset this result holds.
    LoadResult const result = loadRuleset(kClassic / "Data");
    for (auto _ : state) benchmark::DoNotOptimize(result.ruleset->findComponent("lattice  shield II"));
}
BENCHMARK(BM_LookUpComponentByName);

}  // namespace
