/*
 * Checks SHA-256 against known digests, then the two older password formats built on hashes. The
 * SHA-256 format chains two labelled digests: the password gives a hash, and the hash gives a
 * verifier that legacyVerifierMatches compares as text. The fnv1a64 format is tested by
 * arithmetic: fnvBackward recovers the hidden starting state from the check of a one-byte
 * password, and fnvForward must then predict the checks of longer ones. The helpers sha256Hex,
 * withLength and valueOf supply the expected bytes and numbers for both parts.
 */
#include "net/hex.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/password_labels.h"
#include "net/secrets.h"
#include "net/sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vastrel::net {
namespace {

std::string sha256Hex(std::string_view text) { return toHex(Sha256().add(text).finish()); }

TEST(Sha256, MatchesThePublishedExamples) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Sha256, TakesItsInputInPiecesAndFinishesOnce) {
    std::string const text(1000, 'q');
    Sha256 pieces;
    // 1000 is 142 pieces of 7 and a last piece of 6, which substr cuts to what remains. The pieces
    // therefore do not line up with SHA-256's 64-byte blocks.
    for (std::size_t at = 0; at < text.size(); at += 7) pieces.add(std::string_view(text).substr(at, 7));
    EXPECT_EQ(toHex(pieces.finish()), sha256Hex(text));
    // Finishing ends the object's use: a second finish and a later add both throw, so a digest
    // cannot be continued by mistake.
    EXPECT_THROW((void)pieces.finish(), std::logic_error);
    EXPECT_THROW(pieces.add("more"), std::logic_error);
}

TEST(LegacyPassword, HashAndVerifierAreLabelledSha256) {
    std::string const hash = legacyPasswordHash("hunter2");
    // The label is put directly in front of the password with nothing between them, and the digest
    // is taken over the joined text.
    EXPECT_EQ(hash, sha256Hex(std::string(labels::kLegacyPassword) + "hunter2"));
    EXPECT_TRUE(isLegacyPasswordHash(hash));
    EXPECT_EQ(legacyVerifier(hash), sha256Hex(std::string(labels::kLegacyVerifier) + hash));
    EXPECT_NE(legacyPasswordHash("Hunter2"), hash);
}

TEST(LegacyPassword, NothingIsMadeOfAnEmptyPasswordOrHash) {
    EXPECT_EQ(legacyPasswordHash(""), "");
    EXPECT_EQ(legacyVerifier(""), "");
    // The verifier here is a real one, made from "x", so it is the empty hash alone that has to be
    // turned down.
    EXPECT_FALSE(legacyVerifierMatches(legacyVerifier(legacyPasswordHash("x")), ""));
}

TEST(LegacyPassword, AVerifierMatchesOnlyItsOwnPasswordsHash) {
    std::string const verifier = legacyVerifier(legacyPasswordHash("hunter2"));
    EXPECT_TRUE(legacyVerifierMatches(verifier, legacyPasswordHash("hunter2")));
    EXPECT_FALSE(legacyVerifierMatches(verifier, legacyPasswordHash("hunter3")));
    // The hash itself is not the verifier.
    EXPECT_FALSE(legacyVerifierMatches(legacyPasswordHash("hunter2"), legacyPasswordHash("hunter2")));

    // Turns the first letter among the digits into upper case and stops. The value as a hex number
    // stays the same and only the text differs, so a match would mean that case was being ignored.
    std::string upper = verifier;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
            break;
        }
    }
    // A digest made of decimal digits alone would leave the loop with nothing to change. This
    // stops the test there, because the next check would then compare an unchanged verifier.
    ASSERT_NE(upper, verifier);
    EXPECT_FALSE(legacyVerifierMatches(upper, legacyPasswordHash("hunter2")));
}

TEST(LegacyPassword, TheOldFormIsExactlySixtyFourLowerCaseHexDigits) {
    EXPECT_TRUE(isLegacyPasswordHash(std::string(64, 'a')));
    EXPECT_TRUE(isLegacyPasswordHash(std::string(32, '0') + std::string(32, 'f')));
    EXPECT_FALSE(isLegacyPasswordHash(std::string(63, 'a')));
    EXPECT_FALSE(isLegacyPasswordHash(std::string(65, 'a')));
    EXPECT_FALSE(isLegacyPasswordHash(std::string(63, 'a') + "A"));
    EXPECT_FALSE(isLegacyPasswordHash(std::string(63, 'a') + "g"));
    EXPECT_FALSE(isLegacyPasswordHash(""));
}

TEST(SameTextConstantTime, ComparesLengthAndEveryByte) {
    EXPECT_TRUE(sameTextConstantTime("", ""));
    EXPECT_TRUE(sameTextConstantTime("abc", "abc"));
    EXPECT_FALSE(sameTextConstantTime("abc", "abcd"));
    EXPECT_FALSE(sameTextConstantTime("abcd", "abc"));
    EXPECT_FALSE(sameTextConstantTime("", "a"));
    EXPECT_FALSE(sameTextConstantTime("abc", "abd"));
    // A position past the end counts as zero, yet the lengths still differ.
    EXPECT_FALSE(sameTextConstantTime(std::string_view("ab\0", 3), "ab"));
}

constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

std::uint64_t fnvForward(std::uint64_t h, std::string_view bytes) {
    for (char const c : bytes) {
        // The cast to an unsigned byte matters where char is signed: a byte of 0x80 or more would
        // otherwise be sign-extended and flip the upper 56 bits of the state.
        h ^= static_cast<std::uint8_t>(c);
        h *= kFnvPrime;
    }
    return h;
}

// FNV-1a steps can be undone (the prime is odd, so it has an inverse modulo
// 2^64), which lets a test recover the starting state from one check.
std::uint64_t fnvBackward(std::uint64_t h, std::string_view bytes) {
    // An odd number times itself is 1 modulo 8, so the prime is its own inverse in the lowest 3
    // bits. Each round doubles the correct bits: 6, 12, 24, 48, 96. The fifth round passes 64, so
    // six are enough.
    std::uint64_t inverse = kFnvPrime;  // Newton's iteration for the inverse
    for (int i = 0; i < 6; ++i) inverse *= 2 - kFnvPrime * inverse;
    // Undoes the steps in reverse: last byte first, and for each byte the multiplication before
    // the exclusive or. The index is tested before it is lowered, so the unsigned counter stops at
    // 0 and an empty input leaves h as it was.
    for (std::size_t i = bytes.size(); i-- > 0;) h = (h * inverse) ^ static_cast<std::uint8_t>(bytes[i]);
    return h;
}

// Puts the length in front as eight bytes, lowest first. "a" becomes 01, seven zero bytes and then
// 61, nine bytes in all.
std::string withLength(std::string_view text) {
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>(static_cast<std::uint64_t>(text.size()) >> (8 * i));
    return bytes + std::string(text);
}

// Skips the eight characters of "fnv1a64:" and reads the rest as hex. An empty check would make
// substr throw, so callers pass the check of a password that is not empty.
std::uint64_t valueOf(std::string const& check) { return std::stoull(check.substr(8), nullptr, 16); }

TEST(OldPasswordCheck, HashesTheEightLengthBytesThenTheText) {
    EXPECT_EQ(oldPasswordCheck(""), "");
    std::string const one = oldPasswordCheck("a");
    ASSERT_TRUE(isOldPasswordCheck(one));
    // Nine bytes undone from the check of a one-byte password give the
    // starting state; the same state then predicts every other check.
    std::uint64_t const start = fnvBackward(valueOf(one), withLength("a"));
    EXPECT_NE(start, 0xcbf29ce484222325ULL);  // not FNV-1a's published basis
    for (std::string_view const password : {"hello", "Hello", "correct horse battery staple"}) {
        EXPECT_EQ(valueOf(oldPasswordCheck(password)), fnvForward(start, withLength(password))) << password;
    }
    EXPECT_NE(oldPasswordCheck("Password"), oldPasswordCheck("password"));
}

TEST(OldPasswordCheck, RecognisesOnlyTheExactForm) {
    EXPECT_TRUE(isOldPasswordCheck("fnv1a64:0123456789abcdef"));
    EXPECT_FALSE(isOldPasswordCheck("fnv1a64:0123456789ABCDEF"));
    EXPECT_FALSE(isOldPasswordCheck("fnv1a64:0123456789abcde"));
    EXPECT_FALSE(isOldPasswordCheck("fnv1a64:0123456789abcdef0"));
    EXPECT_FALSE(isOldPasswordCheck("fnv1a64:"));
    EXPECT_FALSE(isOldPasswordCheck("FNV1A64:0123456789abcdef"));
    EXPECT_FALSE(isOldPasswordCheck(""));
}

}  // namespace
}  // namespace vastrel::net
