// The long accuracy run of the software math library: per function, a
// seeded set of arguments (a million by default) evaluated with the quick
// double-double paths and again on the exact fixed-point path alone; any
// difference in the bits is a fault of a quick path's error bound. Prints
// the digest of each set (the golden value the tests pin for their shorter
// sets) and, with --oracle, also compares with the system library as a
// rough check of the exact path (counts results more than 1 ulp apart).
// With --count 100000 the digests must match the frozen ones below.
//
//   vastrel_fmath_accuracy [--count N] [--threads T] [--kind K] [--oracle] [name...]
//
// --kind K draws only one kind of argument (0 the usual range, 1 near zero,
// 2 near multiples of pi/2, 3 huge, 4 subnormal).
#include "script/py/fmath/argument_sets.h"
#include "script/py/fmath/fast_paths.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <bit>
#include <chrono>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fm = vastrel::script::py::fmath;
namespace sets = fm::sets;

struct Options {
    std::uint64_t count = 1'000'000;
    unsigned threads = 4;
    bool oracle = false;
    int kind = -1;  // all five kinds of argument in turn, or only this one
    std::vector<std::string> names;
};

// The digests of the first 100,000 cases of each set, frozen.
constexpr std::uint64_t kGoldenCount = 100'000;
std::map<std::string_view, std::uint64_t> const kGolden{
    {"exp", 0x437c50551463efb5ULL},
    {"expm1", 0xa8a3ce95999a6e24ULL},
    {"log", 0xf70921edae543f04ULL},
    {"log1p", 0x76d572b58dfd8cadULL},
    {"log2", 0x5e5f578488c2707bULL},
    {"log10", 0xfaeb7a9fa29ec117ULL},
    {"sin", 0xfd5f4ee3c296e1afULL},
    {"cos", 0xac079ad8da170759ULL},
    {"tan", 0x08433323660a3d4fULL},
    {"asin", 0xf77d6085ba35b837ULL},
    {"acos", 0x4527c3fd7d6e0b66ULL},
    {"atan", 0x53cd1a048ed4c35bULL},
    {"sinh", 0xe39260904051e4c0ULL},
    {"cosh", 0x01f3415a0cbc94ebULL},
    {"tanh", 0xa411ac21ada2a683ULL},
    {"asinh", 0x95b271fc29583849ULL},
    {"acosh", 0x046675bddeb8b9c1ULL},
    {"atanh", 0x7268e69bdcd5ac28ULL},
    {"erf", 0x7628bd5978bc5fa2ULL},
    {"erfc", 0x0af84fa5cbf9f141ULL},
    {"gamma", 0x436c763c28d1ba8dULL},
    {"lgamma", 0x0146912534c334edULL},
    {"atan2", 0xa7b09c1c2f7004c3ULL},
    {"pow", 0xfbab7355c37f1418ULL},
};

// Runs every case on the current paths, spread over the threads.
void computeAll(sets::Function const& f, std::vector<sets::Case>& cases, unsigned threads) {
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < cases.size(); i += threads) sets::compute(f, cases[i]);
        });
    }
    for (std::thread& w : workers) w.join();
}

double system(std::string_view name, double x, double y) {
    if (name == "exp") return std::exp(x);
    if (name == "expm1") return std::expm1(x);
    if (name == "log") return std::log(x);
    if (name == "log1p") return std::log1p(x);
    if (name == "log2") return std::log2(x);
    if (name == "log10") return std::log10(x);
    if (name == "sin") return std::sin(x);
    if (name == "cos") return std::cos(x);
    if (name == "tan") return std::tan(x);
    if (name == "asin") return std::asin(x);
    if (name == "acos") return std::acos(x);
    if (name == "atan") return std::atan(x);
    if (name == "sinh") return std::sinh(x);
    if (name == "cosh") return std::cosh(x);
    if (name == "tanh") return std::tanh(x);
    if (name == "asinh") return std::asinh(x);
    if (name == "acosh") return std::acosh(x);
    if (name == "atanh") return std::atanh(x);
    if (name == "erf") return std::erf(x);
    if (name == "erfc") return std::erfc(x);
    if (name == "gamma") return std::tgamma(x);
    if (name == "lgamma") return std::lgamma(x);
    return std::pow(x, y);
}

std::int64_t ordered(double x) {
    auto const v = std::bit_cast<std::int64_t>(x);
    return v < 0 ? INT64_MIN - v : v;
}

int run(Options const& options) {
    int failures = 0;
    for (sets::Function const& f : sets::kFunctions) {
        if (!options.names.empty() && std::find(options.names.begin(), options.names.end(), f.name) == options.names.end())
            continue;
        sets::Generator g(104);
        std::vector<sets::Case> cases;
        cases.reserve(options.count);
        sets::Digest digest;
        for (std::uint64_t i = 0; i < options.count; ++i)
            cases.push_back(sets::draw(g, f, options.kind < 0 ? i : 5 * i + static_cast<std::uint64_t>(options.kind)));
        std::vector<sets::Case> exact = cases;
        auto const start = std::chrono::steady_clock::now();
        computeAll(f, cases, options.threads);
        auto const middle = std::chrono::steady_clock::now();
        fm::fast::setEnabled(false);
        computeAll(f, exact, options.threads);
        fm::fast::setEnabled(true);
        auto const end = std::chrono::steady_clock::now();
        for (sets::Case const& c : cases) sets::add(digest, c);
        double const quick = std::chrono::duration<double>(middle - start).count();
        double const seconds = std::chrono::duration<double>(end - middle).count();
        std::uint64_t differ = 0;
        std::uint64_t far = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (std::bit_cast<std::uint64_t>(exact[i].result) != std::bit_cast<std::uint64_t>(cases[i].result)) {
                if (differ < 5)
                    fmt::print("  {} {:a} {:a}: quick {:a}, exact {:a}\n", f.name, cases[i].x, cases[i].y, cases[i].result,
                               exact[i].result);
                ++differ;
            }
            if (options.oracle && std::isfinite(exact[i].result)) {
                double const s = system(f.name, cases[i].x, cases[i].y);
                if (std::isfinite(s) && std::llabs(ordered(s) - ordered(exact[i].result)) > 1) ++far;
            }
        }
        fmt::print("{:7} {:>9} cases  digest {:016x}  quick/exact differ {}{}  ({:.2f} s, exact path {:.1f} s)\n",
                   f.name, cases.size(), digest.value(), differ,
                   options.oracle ? fmt::format("  system >1 ulp away {}", far) : "", quick, seconds);
        if (differ != 0) ++failures;
        if (options.count == kGoldenCount && options.kind < 0) {
            auto const it = kGolden.find(f.name);
            bool const same = it != kGolden.end() && it->second == digest.value();
            if (!same) {
                fmt::print("  {}: the digest differs from the frozen one\n", f.name);
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        if (a == "--count" && i + 1 < argc) {
            options.count = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--threads" && i + 1 < argc) {
            options.threads = static_cast<unsigned>(std::max(1L, std::strtol(argv[++i], nullptr, 10)));
        } else if (a == "--kind" && i + 1 < argc) {
            options.kind = static_cast<int>(std::strtol(argv[++i], nullptr, 10) % 5);
        } else if (a == "--oracle") {
            options.oracle = true;
        } else {
            options.names.emplace_back(a);
        }
    }
    return run(options);
}
