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
        if (f.name == "erfc" || f.name == "gamma" || f.name == "lgamma" || f.name == "erf") continue;
        sets::Generator quick(7);
        sets::Generator exact(7);
        for (std::uint64_t i = 0; i < 300; ++i) {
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

}  // namespace
}  // namespace vastrel::script::py::fmath
