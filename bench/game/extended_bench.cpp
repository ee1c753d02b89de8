/*
 * Times the arithmetic of Extended and two integer helpers, one operation per iteration. Inputs
 * are drawn from fixed seeds before the timed loop, so runs compare like with like, and each
 * result goes through DoNotOptimize so that the work isn't removed.
 */
#include "game/numbers/extended.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using vastrel::game::Extended;

std::vector<Extended> operands(std::size_t count) {
    std::mt19937_64 random(7);
    std::vector<Extended> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Braced initialisers are evaluated left to right, so the three draws keep a fixed order.
        // The middle value runs from -163 to 36, and the forced top bit keeps the last one from
        // ever being zero.
        values.push_back({random() % 2 == 0, static_cast<std::int32_t>(random() % 200) - 163,
                          random() | 0x8000000000000000u});
    }
    return values;
}

template <typename Operation>
void runBinary(benchmark::State& state, Operation operation) {
    const std::vector<Extended> values = operands(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index only because 1024 is a power of two: at i = 1023 the second
        // operand is values[0].
        benchmark::DoNotOptimize(operation(values[i & 1023], values[(i + 1) & 1023]));
        ++i;
    }
}

void BM_ExtendedAdd(benchmark::State& state) { runBinary(state, [](Extended a, Extended b) { return a + b; }); }
void BM_ExtendedMultiply(benchmark::State& state) { runBinary(state, [](Extended a, Extended b) { return a * b; }); }
void BM_ExtendedDivide(benchmark::State& state) { runBinary(state, [](Extended a, Extended b) { return a / b; }); }

void BM_PercentOfRounded(benchmark::State& state) {
    std::mt19937_64 random(11);
    std::vector<std::int64_t> values(1024);
    for (std::int64_t& v : values) {
        // A shift of 0 to 63 bits spreads the values over all magnitudes; an unshifted draw with
        // its top bit set becomes negative.
        v = static_cast<std::int64_t>(random() >> (random() % 64));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vastrel::game::percentOfRounded(values[i & 1023], 118));
        ++i;
    }
}

void BM_HundredthsToDouble(benchmark::State& state) {
    std::int64_t value = 12345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vastrel::game::hundredthsToDouble(value));
        // A changing input keeps the compiler from working out one answer for the whole loop.
        ++value;
    }
}

BENCHMARK(BM_ExtendedAdd);
BENCHMARK(BM_ExtendedMultiply);
BENCHMARK(BM_ExtendedDivide);
BENCHMARK(BM_PercentOfRounded);
BENCHMARK(BM_HundredthsToDouble);

}  // namespace
