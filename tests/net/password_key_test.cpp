/*
 * Tests how a password and a game id become keys. stretchedByHand rebuilds the derivation from
 * Hasher and argon2id, and the results of PasswordKey::derive and joinKey are compared with it, so
 * a changed label, salt layout or byte order shows up. Other tests pin exact output texts and
 * check which work settings a verifier brings with it. The fixture sets the default work to 8 KiB
 * and one pass, which the calls without a work argument depend on. The random password test at the
 * end runs without the fixture.
 */
#include "net/argon2id.h"
#include "net/hasher.h"
#include "net/hex.h"
#include "net/password_key.h"
#include "net/password_labels.h"
#include "net/random.h"
#include "net/verifier.h"

#include "password_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

namespace vastrel::net {
namespace {

using test::kLeastWork;
using test::PasswordTest;

// Eight different bytes, so that a salt written in the wrong byte order cannot match by chance.
constexpr std::uint64_t kGame = 0x0123456789abcdefULL;

// The view borrows the text's memory, so the text has to outlive it. A literal does; a temporary
// string lasts only to the end of the full expression.
ByteView bytesOf(std::string_view text) { return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()}; }

// The stretching done step by step from the pieces it is made of.
Bytes32 stretchedByHand(std::string_view label, std::string_view password, ByteView salt, PasswordWork work) {
    // Label and salt are hashed together into 32 bytes, and that digest is the salt Argon2id gets.
    // The label thus separates the uses: the same password and salt under another label give
    // another key.
    Bytes32 const saltDigest = Hasher(32).add(label).add(salt).finish32();
    Bytes32 key{};
    argon2id(key, bytesOf(password), saltDigest, work.kib, work.passes);
    return key;
}

TEST_F(PasswordTest, AKeyIsTheStretchedPasswordsTwoSubkeys) {
    // The game id as eight bytes, lowest first: 0x0123456789abcdef starts with ef and ends with
    // 01.
    std::array<std::uint8_t, 8> const salt{0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23, 0x01};
    Bytes32 const master = stretchedByHand(labels::kPasswordKey, "hunter2", salt, {16, 2});
    // One slow stretch yields both keys. Each is a hash started from the master key over its own
    // label, so the signing key and the box key differ without a second Argon2id run.
    SigningKey const signing = SigningKey::fromSeed(Hasher(master, 32).add(labels::kSigningSubkey).finish32());
    BoxKey const box = BoxKey::fromSecret(Hasher(master, 32).add(labels::kBoxSubkey).finish32());

    std::optional<PasswordKey> const key = PasswordKey::derive("hunter2", kGame, {16, 2});
    ASSERT_TRUE(key);
    EXPECT_EQ(key->signing.secret, signing.secret);
    EXPECT_EQ(key->signing.publicKey, signing.publicKey);
    EXPECT_EQ(key->box, box);
    EXPECT_EQ(key->work, (PasswordWork{16, 2}));
}

TEST_F(PasswordTest, KeysAndVerifiersKeepTheirValuesAcrossReleases) {
    // Made by this program once and pinned: a change here breaks every
    // verifier and signature that players hold.
    EXPECT_EQ(makeVerifier("hunter2", kGame),
              "pk2:8:1:251db0088e4e638bda3893a9f8033bfe4aab05ae9b37952845b40775759556ce"
              "859fa18c67cbea09497dd7a749e00cd7b67239256654c05b08e1183e4368a174");
    // Bytes32{7} is a host key whose first byte is 7 and whose others are zero. joinKey takes no
    // work argument, so this pinned value also depends on the fixture's default work.
    EXPECT_EQ(toHex(joinKey("hunter2", Bytes32{7}, kGame)),
              "42f0a5d6ad5bc0c47775572bc6eff9b9e5bd1f6aef4df5a8ea43d7173f2b940b");
}

TEST_F(PasswordTest, TheJoinKeyIsSaltedWithTheHostKeyAndTheGame) {
    Bytes32 host{};
    for (std::size_t i = 0; i < host.size(); ++i) host[i] = static_cast<std::uint8_t>(i + 1);
    // The salt is 40 bytes: the 32 of the host key, then the game id in eight bytes, lowest first.
    std::array<std::uint8_t, 40> salt{};
    std::copy(host.begin(), host.end(), salt.begin());
    for (std::size_t i = 0; i < 8; ++i) salt[32 + i] = static_cast<std::uint8_t>(kGame >> (8 * i));
    EXPECT_EQ(joinKey("open sesame", host, kGame), stretchedByHand(labels::kJoinKey, "open sesame", salt, kLeastWork));

    Bytes32 otherHost = host;
    // Changes a single bit in the last host byte, from 32 to 33, to show that the host key counts
    // to its very end.
    otherHost[31] ^= 1;
    EXPECT_NE(joinKey("open sesame", otherHost, kGame), joinKey("open sesame", host, kGame));
    EXPECT_NE(joinKey("open sesame", host, kGame + 1), joinKey("open sesame", host, kGame));
    EXPECT_EQ(joinKey("", host, kGame), Bytes32{});
}

TEST_F(PasswordTest, AnEmptyPasswordHasNoKeyAndSignsNothing) {
    EXPECT_FALSE(PasswordKey::derive("", kGame, kLeastWork));
    EXPECT_FALSE(passwordKey("", kGame));
    // The verifier is a valid one, so the missing key is due to the empty password.
    EXPECT_FALSE(passwordKeyFor(makeVerifier("hunter2", kGame), "", kGame));
    EXPECT_EQ(signWithPasswordKey(std::nullopt, bytesOf("message")), Signature{});
}

TEST_F(PasswordTest, TwoGamesGiveTwoKeys) {
    std::optional<PasswordKey> const one = passwordKey("hunter2", kGame);
    std::optional<PasswordKey> const two = passwordKey("hunter2", kGame + 1);
    EXPECT_NE(one->signing.publicKey, two->signing.publicKey);
    EXPECT_NE(one->box.publicKey, two->box.publicKey);
    EXPECT_NE(one->signing.publicKey, one->box.publicKey);
}

TEST_F(PasswordTest, TheKeyForAVerifierUsesTheVerifiersWork) {
    // 16 KiB and two passes differ from the fixture's default of 8 KiB and one pass, so the work
    // found in the key below can only have come from the verifier text.
    std::string const verifier = verifierText(*PasswordKey::derive("hunter2", kGame, {16, 2}));
    std::optional<PasswordKey> const key = passwordKeyFor(verifier, "hunter2", kGame);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->work, (PasswordWork{16, 2}));
    EXPECT_EQ(verifierText(*key), verifier);

    // A text that is no pk2 verifier falls back on the default work.
    for (std::string_view const other : {"", "fnv1a64:0123456789abcdef", "pk2:8:1:"}) {
        std::optional<PasswordKey> const fallback = passwordKeyFor(other, "hunter2", kGame);
        ASSERT_TRUE(fallback);
        // Even "pk2:8:1:", which has the right prefix but no keys after it, is treated as no
        // verifier. The password still gets a key instead of an error.
        EXPECT_EQ(fallback->work, kLeastWork);
    }
}

TEST(RandomPassword, TwelveDigitsInPairsFrom11To99) {
    for (int i = 0; i < 500; ++i) {
        std::string const password = randomPassword();
        ASSERT_EQ(password.size(), 12u) << password;
        for (std::size_t at = 0; at < 12; at += 2) {
            // The casts are needed because isdigit is undefined for negative values, which a plain
            // char may hold.
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(password[at])) &&
                        std::isdigit(static_cast<unsigned char>(password[at + 1])))
                << password;
            // Only the lower bound needs a check: two digits cannot exceed 99. A pair such as 07
            // or 10 would fail here.
            EXPECT_GE(std::stoi(password.substr(at, 2)), 11) << password;
        }
    }
    EXPECT_NE(randomPassword(), randomPassword());
    EXPECT_NE(randomU64(), 0u);
}

}  // namespace
}  // namespace vastrel::net
