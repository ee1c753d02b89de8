// Golden bits of the software math library: the digest of each function's
// results over a seeded argument set (usual range, near zero, near
// multiples of pi/2, huge, subnormal) is frozen here. Any change of a
// single result bit on any compiler, optimiser or processor shows up as a
// different digest. The long runs (a million arguments, quick paths against
// the exact path) are the vastrel_fmath_accuracy program's job.
#include "script/py/fmath/argument_sets.h"
#include "script/py/fmath/fast_paths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <string_view>

namespace vastrel::script::py::fmath {
namespace {

constexpr std::uint64_t kCases = 1000;

std::map<std::string_view, std::uint64_t> const kGolden{
    {"exp", 0xd6d2cd1cd0b8e0a9ULL},
    {"expm1", 0xa61f4a5525d3a930ULL},
    {"log", 0x9eb880e1d93b8c12ULL},
    {"log1p", 0xa0df4f17a7171cd3ULL},
    {"log2", 0x5a713dcecfdf2302ULL},
    {"log10", 0xb2beff1c5c142c31ULL},
    {"sin", 0x9e9f9fc7c6e9ab4eULL},
    {"cos", 0x927de1f9ecf8b7d1ULL},
    {"tan", 0xcf0a39dea4456480ULL},
    {"asin", 0x6d9278af90ef3a26ULL},
    {"acos", 0xb83282bdc88deaf6ULL},
    {"atan", 0xd70aac699c85371cULL},
    {"sinh", 0xaab10c5f40af5418ULL},
    {"cosh", 0xfd376efdaa939513ULL},
    {"tanh", 0x0d13c46a576e1606ULL},
    {"asinh", 0x8c672baa290ec068ULL},
    {"acosh", 0xd9875a7bb50e08e5ULL},
    {"atanh", 0xcf0e0bec7d2707d9ULL},
    {"erf", 0xcf46d67ba0d4ed98ULL},
    {"erfc", 0x08eda81964da9075ULL},
    {"gamma", 0x3fe2dafeb3899415ULL},
    {"lgamma", 0x5ca89ec7ac272a5aULL},
    {"atan2", 0xf0e076edf367c495ULL},
    {"pow", 0xcad0e3d97ed06c57ULL},
};

TEST(FmathGolden, DigestsOfTheSeededSetsAreFrozen) {
    for (sets::Function const& f : sets::kFunctions) {
        auto const it = kGolden.find(f.name);
        ASSERT_NE(it, kGolden.end()) << f.name;
        EXPECT_EQ(sets::digest(f, kCases), it->second) << f.name << " gives a digest of 0x" << std::hex
                                                         << sets::digest(f, kCases);
    }
}

// The quick paths only save time: with them off, every result of the set
// is the same bit for bit.
TEST(FmathGolden, QuickPathsAgreeWithTheExactPath) {
    for (sets::Function const& f : sets::kFunctions) {
        sets::Generator quick(7);
        sets::Generator exact(7);
        for (std::uint64_t i = 0; i < 200; ++i) {
            sets::Case a = sets::draw(quick, f, i);
            sets::Case b = sets::draw(exact, f, i);
            fast::setEnabled(true);
            sets::compute(f, a);
            fast::setEnabled(false);
            sets::compute(f, b);
            fast::setEnabled(true);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a.result), std::bit_cast<std::uint64_t>(b.result))
                << f.name << "(" << a.x << ", " << a.y << ")";
            EXPECT_EQ(a.status, b.status) << f.name << "(" << a.x << ")";
        }
    }
}

// Arguments where a quick path must hand over to the exact one or take
// care: near multiples of pi/2, huge and subnormal arguments or results,
// exact and midpoint powers, extreme ratios, the zeros of lgamma.
TEST(FmathGolden, QuickPathsAgreeOnHardCases) {
    struct Hard {
        std::string_view name;
        double x;
        double y;
    };
    double const pi = 3.141592653589793;
    double const worstReduction = 0x1.6ac5b262ca1ffp+849;  // 6381956970095103 * 2^797
    double const almostOne = 0x1.fffffcp-1;                // (2^27 - 1) / 2^27, its square a midpoint
    Hard const cases[] = {
        {"sin", pi, 0},          {"cos", pi / 2, 0},          {"tan", pi / 2, 0},
        {"sin", 1e22, 0},        {"cos", worstReduction, 0},  {"sin", -1e300, 0},
        {"tan", 0x1p1023, 0},    {"sin", 355.0, 0},           {"cos", 103993.0, 0},
        {"exp", -740.0, 0},      {"exp", -745.1, 0},          {"exp", 709.7, 0},
        {"exp", 0x1p-60, 0},     {"expm1", -0x1p-30, 0},      {"expm1", 0.34657359027997264, 0},
        {"log", 1.0 + 0x1p-52, 0}, {"log", 0x1p-1074, 0},     {"log1p", -0.5, 0},
        {"pow", 2.0, 3.0},       {"pow", almostOne, 2.0},     {"pow", 10.0, -2.0},
        {"pow", 2.0, -1074.5},   {"pow", 0.5, 1075.0},        {"pow", 1.0000001, 1e9},
        {"atan2", 0x1p-1074, 2.0}, {"atan2", 3e-300, -1e300}, {"atan2", 1e300, 1e-300},
        {"atan", 0x1p61, 0},     {"asin", 0.5, 0},            {"acos", -0.5, 0},
        {"acos", 1.0 - 0x1p-53, 0}, {"tanh", 19.5, 0},        {"sinh", 1.0, 0},
        {"cosh", 708.5, 0},      {"asinh", 0x1p30, 0},        {"acosh", 1.0 + 0x1p-52, 0},
        {"atanh", 0.5, 0},       {"erf", 1.0, 0},             {"erf", 5.9, 0},
        {"erfc", 2.0, 0},        {"erfc", 9.0, 0},            {"erfc", 26.6, 0},
        {"gamma", 0.5, 0},       {"gamma", 23.0, 0},          {"gamma", 171.5, 0},
        {"lgamma", 1.0 + 0x1p-40, 0}, {"lgamma", 2.0 - 0x1p-40, 0}, {"lgamma", 1e300, 0},
    };
    for (Hard const& h : cases) {
        sets::Function const* f = nullptr;
        for (sets::Function const& g : sets::kFunctions)
            if (g.name == h.name) f = &g;
        ASSERT_NE(f, nullptr) << h.name;
        sets::Case a{h.x, h.y, 0.0, MathStatus::Ok};
        sets::Case b = a;
        fast::setEnabled(true);
        sets::compute(*f, a);
        fast::setEnabled(false);
        sets::compute(*f, b);
        fast::setEnabled(true);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.result), std::bit_cast<std::uint64_t>(b.result))
            << h.name << "(" << h.x << ", " << h.y << ")";
        EXPECT_EQ(a.status, b.status) << h.name << "(" << h.x << ", " << h.y << ")";
    }
}

}  // namespace
}  // namespace vastrel::script::py::fmath
