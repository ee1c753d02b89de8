// The cost of a password key: a cache hit (two BLAKE2b runs and a scan of a
// full cache, matching its last entry) against a derivation at the default
// work, which every miss pays.

#include "net/password_work.h"
#include "net/stretch_password.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

namespace vastrel::net {
namespace {

std::array<std::uint8_t, 8> const kSalt{1, 2, 3, 4, 5, 6, 7, 8};

void cacheHitInAFullCache(benchmark::State& state) {
    clearPasswordKeyCache();
    PasswordWork const least{8, 1};
    for (int i = 0; i < 64; ++i) (void)stretchPassword("bench", std::to_string(i), kSalt, least);
    for (auto _ : state) {
        Bytes32 const key = stretchPassword("bench", "63", kSalt, least);
        benchmark::DoNotOptimize(key);
    }
    clearPasswordKeyCache();
}
BENCHMARK(cacheHitInAFullCache);

void missAtTheDefaultWork(benchmark::State& state) {
    PasswordWork const work = defaultPasswordWork();
    for (auto _ : state) {
        clearPasswordKeyCache();
        Bytes32 const key = stretchPassword("bench", "hunter2", kSalt, work);
        benchmark::DoNotOptimize(key);
    }
    clearPasswordKeyCache();
}
BENCHMARK(missAtTheDefaultWork)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vastrel::net
