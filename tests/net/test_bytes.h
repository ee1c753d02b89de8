/*
 * Turns hex or plain text into bytes for the tests, reporting malformed hex as a test failure and
 * carrying on with a usable value.
 */
#pragma once
// Byte values for the crypto tests, written as hex the way the published
// vectors print them.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net::test {

inline std::vector<std::uint8_t> bytesOf(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        ADD_FAILURE() << "not a hex digit: " << c;
        // The bad digit counts as 0, so one typing error doesn't end the run.
        return 0;
    };
    EXPECT_EQ(hex.size() % 2, 0u) << hex;
    std::vector<std::uint8_t> bytes;
    // Stops before a lone last digit: "abc" gives the single byte 0xAB, and the check above has
    // reported it.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(digit(hex[i]) << 4 | digit(hex[i + 1])));
    }
    return bytes;
}

template <std::size_t N>
std::array<std::uint8_t, N> arrayOf(std::string_view hex) {
    std::vector<std::uint8_t> const bytes = bytesOf(hex);
    // Starts as zeros, so hex that is too short leaves a defined tail; surplus bytes are dropped.
    std::array<std::uint8_t, N> out{};
    EXPECT_EQ(bytes.size(), N) << hex;
    for (std::size_t i = 0; i < N && i < bytes.size(); ++i) out[i] = bytes[i];
    return out;
}

inline std::vector<std::uint8_t> textBytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace vastrel::net::test
