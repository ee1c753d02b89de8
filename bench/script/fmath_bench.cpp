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

// Times functions of the software math library against their system counterparts over tables of
// 4096 seeded arguments. Each VASTREL_PAIR line defines and registers two benchmarks with one
// range, one running through the template soft and the other through system. Both templates fill
// their table here before the timed loop starts, then walk it cyclically with one call per
// iteration. The loops have the same form, so a pair differs mainly in the function called.
std::vector<double> arguments(double low, double high) {
    // The generator is made anew with a constant seed on each call, so equal bounds give equal
    // tables. Both halves of a pair rely on this to be timed on identical arguments.
    std::mt19937_64 rng(104);
    std::uniform_real_distribution<double> d(low, high);
    // The size must stay a power of two that matches the mask 4095 in both timed loops; with
    // another size the mask would skip entries or read past the end.
    std::vector<double> out(4096);
    for (double& x : out) x = d(rng);
    return out;
}

// The function is a template argument rather than a runtime pointer, so the compiler knows the
// target and can call it directly.
template <double (*F)(double, fm::MathStatus&)>
void soft(benchmark::State& state, double low, double high) {
    std::vector<double> const xs = arguments(low, high);
    std::size_t i = 0;
    for (auto _ : state) {
        // The status starts at Ok for every call, so nothing one argument leaves in it carries
        // over to the next.
        fm::MathStatus s = fm::MathStatus::Ok;
        // The mask wraps the index: i = 4095 reads the last entry and i = 4096 reads entry 0
        // again. DoNotOptimize keeps the otherwise unused result from being dropped along with the
        // call.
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

// The standard functions are overloaded, so these wrappers give the template one plain
// double(double) function each.
double sysExp(double x) { return std::exp(x); }
double sysExpm1(double x) { return std::expm1(x); }
double sysLog(double x) { return std::log(x); }
double sysLog1p(double x) { return std::log1p(x); }
double sysLog2(double x) { return std::log2(x); }
double sysLog10(double x) { return std::log10(x); }
double sysSin(double x) { return std::sin(x); }
double sysCos(double x) { return std::cos(x); }
double sysTan(double x) { return std::tan(x); }
double sysAsin(double x) { return std::asin(x); }
double sysAcos(double x) { return std::acos(x); }
double sysAtan(double x) { return std::atan(x); }
// The harness passes a single argument, so the second one is fixed; it must equal the 1.75 in
// softAtan2, or the pair would time different work. The same holds for 2.375 in sysPow and
// softPow.
double sysAtan2(double x) { return std::atan2(x, 1.75); }
double sysSinh(double x) { return std::sinh(x); }
double sysCosh(double x) { return std::cosh(x); }
double sysTanh(double x) { return std::tanh(x); }
double sysAsinh(double x) { return std::asinh(x); }
double sysAcosh(double x) { return std::acosh(x); }
double sysAtanh(double x) { return std::atanh(x); }
double sysPow(double x) { return std::pow(x, 2.375); }
double sysErf(double x) { return std::erf(x); }
double sysErfc(double x) { return std::erfc(x); }
double sysGamma(double x) { return std::tgamma(x); }
double sysLgamma(double x) { return std::lgamma(x); }
double sysFloor(double x) { return std::floor(x); }
double softFloor(double x, fm::MathStatus&) { return fm::floor(x); }
double softAtan2(double x, fm::MathStatus& s) { return fm::atan2(x, 1.75, s); }
double softPow(double x, fm::MathStatus& s) { return fm::pow(x, 2.375, s); }

// Token pasting gives each pair its own two function names, so a name may be used only once. The
// last BENCHMARK has no semicolon because the line using the macro supplies it.
#define VASTREL_PAIR(name, softFn, systemFn, low, high)                          \
    void BM_soft_##name(benchmark::State& state) { soft<softFn>(state, low, high); } \
    void BM_system_##name(benchmark::State& state) { system<systemFn>(state, low, high); } \
    BENCHMARK(BM_soft_##name);                                                    \
    BENCHMARK(BM_system_##name)

// The bounds keep results finite and normal: exp overflows a double just above 709.78, and
// exp(-700) is about 1e-304.
VASTREL_PAIR(exp, fm::exp, sysExp, -700.0, 700.0);
VASTREL_PAIR(expm1, fm::expm1, sysExpm1, -2.0, 2.0);
VASTREL_PAIR(log, fm::log, sysLog, 1e-3, 1e6);
VASTREL_PAIR(log1p, fm::log1p, sysLog1p, -0.5, 1e3);
VASTREL_PAIR(log2, fm::log2, sysLog2, 1e-3, 1e6);
VASTREL_PAIR(log10, fm::log10, sysLog10, 1e-3, 1e6);
VASTREL_PAIR(sin, fm::sin, sysSin, -1e3, 1e3);
VASTREL_PAIR(cos, fm::cos, sysCos, -1e3, 1e3);
VASTREL_PAIR(tan, fm::tan, sysTan, -1e3, 1e3);
VASTREL_PAIR(asin, fm::asin, sysAsin, -1.0, 1.0);
VASTREL_PAIR(acos, fm::acos, sysAcos, -1.0, 1.0);
// Beyond 3/4 both take another form than below, so that range on its own.
VASTREL_PAIR(asin_near_one, fm::asin, sysAsin, 0.75, 1.0);
VASTREL_PAIR(acos_near_one, fm::acos, sysAcos, 0.75, 1.0);
VASTREL_PAIR(atan, fm::atan, sysAtan, -1e3, 1e3);
VASTREL_PAIR(atan2, softAtan2, sysAtan2, -1e3, 1e3);
VASTREL_PAIR(sinh, fm::sinh, sysSinh, -20.0, 20.0);
VASTREL_PAIR(cosh, fm::cosh, sysCosh, -20.0, 20.0);
VASTREL_PAIR(tanh, fm::tanh, sysTanh, -5.0, 5.0);
VASTREL_PAIR(asinh, fm::asinh, sysAsinh, -1e3, 1e3);
VASTREL_PAIR(acosh, fm::acosh, sysAcosh, 1.0, 1e3);
// The range stops short of the poles at -1 and 1.
VASTREL_PAIR(atanh, fm::atanh, sysAtanh, -0.99, 0.99);
// Bases are positive because a negative base with the exponent 2.375 has no real result.
VASTREL_PAIR(pow, softPow, sysPow, 1e-3, 1e3);
VASTREL_PAIR(erf, fm::erf, sysErf, -5.0, 5.0);
VASTREL_PAIR(erfc, fm::erfc, sysErfc, -5.0, 20.0);
// gamma(170) is about 4.3e304, while the result overflows a little above 171.6.
VASTREL_PAIR(gamma, fm::gamma, sysGamma, 0.1, 170.0);
VASTREL_PAIR(lgamma, fm::lgamma, sysLgamma, 0.1, 1e3);
VASTREL_PAIR(floor, softFloor, sysFloor, -1e6, 1e6);

#undef VASTREL_PAIR

}  // namespace

BENCHMARK_MAIN();
