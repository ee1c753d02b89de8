/*
 * Checks that the fixed-size crash text writes numbers correctly and cuts whatever goes past its
 * capacity.
 */
#include "client/crash/crash_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vastrel::client {
namespace {

TEST(CrashText, WritesNumbersWithoutLeadingZerosAndCutsWhatDoesNotFit) {
    CrashText<64> text;
    text.appendHex(0);
    text.append(" ");
    text.appendHex(0x10);
    text.append(" ");
    text.appendHex(std::numeric_limits<std::uint64_t>::max());
    text.append(" ");
    text.appendDecimal(0);
    text.append(" ");
    // The lowest value has no positive counterpart in 64 bits, so it tests the sign handling.
    text.appendDecimal(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(text.view(), "0x0 0x10 0xffffffffffffffff 0 -9223372036854775808");

    CrashText<5> small;
    small.append("abc");
    // Three of the five bytes are taken, so just "0x" of the number fits.
    small.appendHex(0xabcdef);
    EXPECT_EQ(small.view(), "abc0x");
    small.append("more");
    EXPECT_EQ(small.view(), "abc0x");
}

}  // namespace
}  // namespace vastrel::client
