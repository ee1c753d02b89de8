// FNV-1a 64 over a long input: the plain loop against the block form, in
// bytes per second. The label says which way the block form took.

#include "core/fnv1a.h"
#include "core/fnv1a_blocks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Built on the first call and shared from then on, so the benchmarks hash the same 1,048,576
// bytes. The fixed seed gives the same bytes in every run of the program, which keeps results
// comparable.
std::vector<std::uint8_t> const& input() {
    static std::vector<std::uint8_t> const bytes = [] {
        std::mt19937 random(126);
        std::vector<std::uint8_t> made(1 << 20);
        // The generator yields 32 bits a call, of which the cast keeps the lowest eight.
        for (std::uint8_t& byte : made) byte = static_cast<std::uint8_t>(random());
        return made;
    }();
    return bytes;
}

void fnv1a64Plain(benchmark::State& run) {
    std::vector<std::uint8_t> const& bytes = input();
    for (auto _ : run) {
        // A new hash each round starts from the initial state again, rather than carrying on from
        // the last round's value.
        vastrel::core::Fnv1a64 hash;
        hash.update(bytes);
        benchmark::DoNotOptimize(hash.value());
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(fnv1a64Plain);

void fnv1a64InBlocks(benchmark::State& run) {
    std::vector<std::uint8_t> const& bytes = input();
    for (auto _ : run) {
        // The hash is otherwise unused, so without DoNotOptimize the compiler could drop the work
        // being timed.
        benchmark::DoNotOptimize(vastrel::core::fnv1a64Blocks(vastrel::core::kFnv1a64OffsetBasis, bytes));
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
    // Asked after the loop, so the lookup for the label stays outside the timing.
    switch (vastrel::core::fnv1a64BlockWay()) {
        case vastrel::core::Fnv1a64BlockWay::Plain: run.SetLabel("plain loop"); break;
        case vastrel::core::Fnv1a64BlockWay::Shuffles: run.SetLabel("shuffles"); break;
        case vastrel::core::Fnv1a64BlockWay::ShufflesWideProducts: run.SetLabel("shuffles, wide products"); break;
        case vastrel::core::Fnv1a64BlockWay::WideShuffles: run.SetLabel("wide shuffles"); break;
        case vastrel::core::Fnv1a64BlockWay::WideShufflesDotProducts: run.SetLabel("wide shuffles, dot products"); break;
    }
}
BENCHMARK(fnv1a64InBlocks);

// Each way this processor has, to weigh them against each other here.
void fnv1a64InBlocksBy(benchmark::State& run) {
    // The argument is the enumerator's number, as registered with Arg below.
    auto const way = static_cast<vastrel::core::Fnv1a64BlockWay>(run.range(0));
    // A way the processor lacks is reported as skipped and returns before the loop, so its code is
    // not called.
    if (!vastrel::core::fnv1a64BlockWayAvailable(way)) {
        run.SkipWithError("this processor lacks that way");
        return;
    }
    std::vector<std::uint8_t> const& bytes = input();
    for (auto _ : run) {
        benchmark::DoNotOptimize(
            vastrel::core::fnv1a64BlocksBy(way, vastrel::core::kFnv1a64OffsetBasis, bytes.data(), bytes.size()));
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
// The plain loop is not among the arguments; fnv1a64Plain gives the figure to compare these with.
BENCHMARK(fnv1a64InBlocksBy)
    ->Arg(static_cast<int>(vastrel::core::Fnv1a64BlockWay::Shuffles))
    ->Arg(static_cast<int>(vastrel::core::Fnv1a64BlockWay::ShufflesWideProducts))
    ->Arg(static_cast<int>(vastrel::core::Fnv1a64BlockWay::WideShuffles))
    ->Arg(static_cast<int>(vastrel::core::Fnv1a64BlockWay::WideShufflesDotProducts));

}  // namespace
