// The old password check under its game name: the password code's one
// implementation, over the length and then the bytes.

#include "game/commands/checks/old_password.h"

#include "net/old_password_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vastrel::game {
namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ULL;

std::uint64_t valueOf(std::string const& check) { return std::stoull(check.substr(8), nullptr, 16); }

// FNV-1a run backward over one byte: the prime is odd, so it has an inverse
// modulo 2^64.
std::uint64_t undo(std::uint64_t h, std::uint8_t byte) {
    std::uint64_t inverse = kPrime;  // Newton's iteration doubles the good bits each time
    for (int i = 0; i < 6; ++i) inverse *= 2 - kPrime * inverse;
    return (h * inverse) ^ byte;
}

std::uint64_t step(std::uint64_t h, std::uint8_t byte) { return (h ^ byte) * kPrime; }

TEST(PasswordHash, IsTheOldCheckOfTheLengthThenTheBytes) {
    EXPECT_EQ(passwordHash(""), "");
    std::string const one = passwordHash("k");
    ASSERT_TRUE(net::isOldPasswordCheck(one));
    EXPECT_EQ(one, net::oldPasswordCheck("k"));

    // Undoing nine bytes (the length 1 as eight bytes, then "k") from the
    // check of "k" gives the starting state; going forward over nine bytes
    // of "K" from it then gives the check of "K".
    std::uint64_t h = undo(valueOf(one), 'k');
    for (int i = 0; i < 7; ++i) h = undo(h, 0);
    h = undo(h, 1);
    std::uint64_t forward = step(h, 1);
    for (int i = 0; i < 7; ++i) forward = step(forward, 0);
    forward = step(forward, 'K');
    EXPECT_EQ(valueOf(passwordHash("K")), forward);
}

TEST(PasswordHash, LetterCaseAndLengthCount) {
    EXPECT_NE(passwordHash("Secret"), passwordHash("secret"));
    EXPECT_NE(passwordHash("a"), passwordHash(std::string("a\0", 2)));
    EXPECT_EQ(passwordHash("same"), passwordHash("same"));
}

}  // namespace
}  // namespace vastrel::game
