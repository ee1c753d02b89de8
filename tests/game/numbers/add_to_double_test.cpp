// Adding to a stored real in Extended: the worked sums, the limits, and the
// x87 long double as the oracle where this compiler has one.

#include "game/numbers/add_to_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>

namespace vastrel::game {
namespace {

Extended tenths(std::int64_t count) { return Extended::fromInteger(count) / Extended::fromInteger(10); }

TEST(AddToDouble, WorkedSumsAndLimits) {
    struct Case {
        double value;
        std::int64_t deltaTenths;
        double expected;
    };
    std::vector<Case> const cases = {
        {0.8, 5, 1.3}, {0.8, 10, 1.5}, {0.8, -20, 0.0}, {0.5, -5, 0.0}, {1.5, 0, 1.5}, {0.0, 0, 0.0}, {0.1, 2, 0.3},
    };
    for (Case const& c : cases) {
        double const sum = addToDouble(c.value, tenths(c.deltaTenths));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sum), std::bit_cast<std::uint64_t>(c.expected))
            << c.value << " + " << c.deltaTenths << "/10";
    }
}

TEST(AddToDouble, BitExactWithTheExtendedSum) {
    for (std::int64_t delta = -30; delta <= 30; ++delta) {
        for (double const value : {0.05, 0.3, 0.7, 0.8, 1.1, 1.49}) {
            Extended const sum = Extended::fromDouble(value) + tenths(delta);
            double const plain = Extended::toDouble(sum);
            double const held = plain <= 0.0 ? 0.0 : plain > 1.5 ? 1.5 : plain;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(addToDouble(value, tenths(delta))),
                      std::bit_cast<std::uint64_t>(held))
                << value << " " << delta;
#if LDBL_MANT_DIG == 64
            // The oracle: the same sum in the x87 format, rounded once to double.
            long double const oracle = static_cast<long double>(value) + static_cast<long double>(delta) / 10.0L;
            double const expected = oracle <= 0.0L ? 0.0 : oracle > 1.5L ? 1.5 : static_cast<double>(oracle);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(addToDouble(value, tenths(delta))),
                      std::bit_cast<std::uint64_t>(expected))
                << value << " " << delta;
#endif
        }
    }
}

}  // namespace
}  // namespace vastrel::game
