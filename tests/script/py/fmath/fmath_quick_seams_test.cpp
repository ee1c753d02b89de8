// The quick paths of the math library where one method hands over to the
// next: the edges of the erf and erfc tables, of asin's direct table and
// its square-root form, of the far forms of asinh and acosh, of the quick
// lgamma and of log2's and log10's exact cases. Quick and exact paths must
// give the same bits on both sides of each edge and in a seeded sweep of
// each range.
#include "script/py/fmath/argument_sets.h"
#include "script/py/fmath/fast_paths.h"
#include "script/py/fmath/soft_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py::fmath {
namespace {

using Unary = double (*)(double, MathStatus&);

struct Named {
    std::string_view name;
    Unary f;
};

constexpr Named kUnary[] = {
    {"erf", fmath::erf},     {"erfc", fmath::erfc},   {"asin", fmath::asin},   {"acos", fmath::acos},
    {"asinh", fmath::asinh}, {"acosh", fmath::acosh}, {"lgamma", fmath::lgamma}, {"log", fmath::log},
    {"log2", fmath::log2},   {"log10", fmath::log10},
};

Unary lookup(std::string_view name) {
    for (Named const& n : kUnary)
        if (n.name == name) return n.f;
    return nullptr;
}

// Empty when both paths agree, else a description of the difference.
std::string disagreement(std::string_view name, double x) {
    Unary const f = lookup(name);
    if (f == nullptr) return "no such function";
    MathStatus quickStatus = MathStatus::Ok;
    MathStatus exactStatus = MathStatus::Ok;
    fast::setEnabled(true);
    double const quick = f(x, quickStatus);
    fast::setEnabled(false);
    double const exact = f(x, exactStatus);
    fast::setEnabled(true);
    if (std::bit_cast<std::uint64_t>(quick) == std::bit_cast<std::uint64_t>(exact) && quickStatus == exactStatus)
        return {};
    return std::string(name) + " differs";
}

double next(double x, int steps) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(x)) + steps));
}

TEST(FmathQuickSeams, BothSidesOfEachEdgeAgree) {
    struct Edge {
        std::string_view name;
        double x;
    };
    Edge const edges[] = {
        {"erf", 1.0},        {"erf", 1.0 / 64},   {"erf", 6.0},        {"erf", 0x1p-959},   {"erf", 31.0 / 64},
        {"erfc", 1.0},       {"erfc", -1.0},      {"erfc", 2.0},       {"erfc", 9.0},       {"erfc", 16.0},
        {"erfc", 27.3},      {"erfc", -6.0},      {"erfc", 1.0 / 64},  {"asin", 0.75},      {"asin", -0.75},
        {"asin", 0.5},       {"asin", 1.0 / 512}, {"acos", 0.75},      {"acos", -0.75},     {"acos", 0.5},
        {"asinh", 64.0},     {"asinh", -64.0},    {"asinh", 0x1p28},   {"asinh", 0x1p512},  {"acosh", 64.0},
        {"acosh", 0x1p28},   {"acosh", 0x1p1023}, {"lgamma", 12.0},    {"lgamma", 40.0},    {"lgamma", 0x1p52},
        {"log2", 0x1p-1074}, {"log2", 0x1p-1030}, {"log2", 1024.0},    {"log10", 1e22},     {"log10", 1e15},
        {"log", 1.0 + 0x1p-9},
    };
    for (Edge const& e : edges) {
        for (int steps = -2; steps <= 2; ++steps) {
            double const x = next(e.x, steps);
            EXPECT_EQ(disagreement(e.name, x), "") << e.name << "(" << x << ")";
        }
    }
}

TEST(FmathQuickSeams, SeededSweepsOfTheTableRangesAgree) {
    struct Range {
        std::string_view name;
        double low;
        double high;
    };
    Range const ranges[] = {
        {"erf", -6.0, 6.0},     {"erf", -1.0, 1.0},   {"erfc", -6.0, 27.5}, {"erfc", -1.5, 1.5},
        {"asin", -1.0, 1.0},    {"acos", -1.0, 1.0},  {"asinh", -1e4, 1e4}, {"acosh", 1.0, 1e4},
        {"lgamma", 10.0, 60.0}, {"lgamma", 1.0, 1e6},
    };
    sets::Generator g(104);
    for (Range const& r : ranges) {
        for (int i = 0; i < 400; ++i) {
            double const x = r.low + (r.high - r.low) * g.unit();
            EXPECT_EQ(disagreement(r.name, x), "") << r.name << "(" << x << ")";
        }
    }
}

}  // namespace
}  // namespace vastrel::script::py::fmath
