// The software math library against the system's: each function over a
// fixed set of seeded arguments in its usual range. The system library is
// only the yardstick here; the runtime never calls it.
#include "script/py/fmath/exact.h"
#include "script/py/fmath/soft_math.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

namespace fm = vastrel::script::py::fmath;

std::vector<double> arguments(double low, double high) {
    std::mt19937_64 rng(104);
    std::uniform_real_distribution<double> d(low, high);
    std::vector<double> out(4096);
    for (double& x : out) x = d(rng);
    return out;
}

template <double (*F)(double, fm::MathStatus&)>
void soft(benchmark::State& state, double low, double high) {
    std::vector<double> const xs = arguments(low, high);
    std::size_t i = 0;
    for (auto _ : state) {
        fm::MathStatus s = fm::MathStatus::Ok;
        benchmark::DoNotOptimize(F(xs[i++ & 4095], s));
    }
    state.SetItemsProcessed(state.iterations());
}

template <double (*F)(double)>
void system(benchmark::State& state, double low, double high) {
    std::vector<double> const xs = arguments(low, high);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(F(xs[i++ & 4095]));
    state.SetItemsProcessed(state.iterations());
}

double sysExp(double x) { return std::exp(x); }
double sysLog(double x) { return std::log(x); }
double sysSin(double x) { return std::sin(x); }
double sysAtan(double x) { return std::atan(x); }
double sysErf(double x) { return std::erf(x); }
double sysGamma(double x) { return std::tgamma(x); }
double sysFloor(double x) { return std::floor(x); }
double softFloor(double x, fm::MathStatus&) { return fm::floor(x); }

#define VASTREL_PAIR(name, softFn, systemFn, low, high)                          \
    void BM_soft_##name(benchmark::State& state) { soft<softFn>(state, low, high); } \
    void BM_system_##name(benchmark::State& state) { system<systemFn>(state, low, high); } \
    BENCHMARK(BM_soft_##name);                                                    \
    BENCHMARK(BM_system_##name)

VASTREL_PAIR(exp, fm::exp, sysExp, -700.0, 700.0);
VASTREL_PAIR(log, fm::log, sysLog, 1e-3, 1e6);
VASTREL_PAIR(sin, fm::sin, sysSin, -1e3, 1e3);
VASTREL_PAIR(atan, fm::atan, sysAtan, -1e3, 1e3);
VASTREL_PAIR(erf, fm::erf, sysErf, -5.0, 5.0);
VASTREL_PAIR(gamma, fm::gamma, sysGamma, 0.1, 170.0);
VASTREL_PAIR(floor, softFloor, sysFloor, -1e6, 1e6);

#undef VASTREL_PAIR

}  // namespace

BENCHMARK_MAIN();
