// Encoding, decoding and digesting a large game state (255 systems, 20
// empires, thousands of vehicles), in bytes per second of the encoded state.
// The decode includes the consistency check, as every real decode does.

#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/codec/validation.h"
#include "large_state.h"
#include "game/codec/state_samples.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;
using vastrel::game::bench::largeState;

void encodeLargeState(benchmark::State& run) {
    GameState const& state = largeState();
    std::size_t size = 0;
    for (auto _ : run) {
        std::vector<std::uint8_t> bytes = encodeGameState(state).value();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(size));
    run.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(encodeLargeState)->Unit(benchmark::kMillisecond);

void decodeLargeState(benchmark::State& run) {
    std::vector<std::uint8_t> const bytes = encodeGameState(largeState()).value();
    for (auto _ : run) {
        auto decoded = decodeGameState(bytes);
        if (!decoded.ok()) {
            run.SkipWithError(decoded.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(decoded.value().vehicles.data());
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(decodeLargeState)->Unit(benchmark::kMillisecond);

// The consistency check alone, which every decode ends with, over a state
// whose records the last decode has just made (so partly still in cache).
void checkLargeState(benchmark::State& run) {
    std::vector<std::uint8_t> const bytes = encodeGameState(largeState()).value();
    GameState decoded;
    for (auto _ : run) {
        run.PauseTiming();
        decoded = decodeGameState(bytes).value();
        run.ResumeTiming();
        std::string const problem = validateGameState(decoded, nullptr);
        if (!problem.empty()) {
            run.SkipWithError(problem.c_str());
            break;
        }
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(checkLargeState)->Unit(benchmark::kMillisecond);

void digestLargeState(benchmark::State& run) {
    GameState const& state = largeState();
    std::size_t const size = encodeGameState(state).value().size();
    for (auto _ : run) {
        benchmark::DoNotOptimize(stateDigest(state));
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(digestLargeState)->Unit(benchmark::kMillisecond);

}  // namespace
