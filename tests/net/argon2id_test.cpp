/*
 * Compares argon2id's 32-byte tags with three outside sources: published vectors, tags made by a
 * separate Python implementation, and libsodium called at run time. Each source covers salts or
 * memory sizes that another does not. The remaining tests look at failure: a work area that cannot
 * be allocated, and parameters below the algorithm's minimum, which must surface as two different
 * exceptions.
 */
#include "net/argon2id.h"
#include "net/hex.h"

#include "test_bytes.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::arrayOf;
using test::textBytes;

// Runs the function under test and returns its tag in hex, so that a mismatch prints in the same
// form as the expected strings. The memory is given in KiB.
std::string tagOf(std::string const& password, std::vector<std::uint8_t> const& salt, std::uint32_t kib,
                  std::uint32_t passes) {
    Bytes32 out{};
    argon2id(out, textBytes(password), salt, kib, passes);
    return toHex(out);
}

// libargon2's own one-lane examples (version 1.3, 32-byte tags).
TEST(Argon2id, MatchesTheReferenceVectors) {
    struct Case {
        std::uint32_t passes;
        std::uint32_t kib;
        char const* password;
        char const* salt;
        char const* tag;
    };
    // The first case is the base, and each later one changes a single input: the memory, the
    // passes (to 1 and to 4), the password or the salt. A lone failure therefore points to the
    // input that is handled wrongly. 1u << 16 KiB is 64 MiB.
    Case const cases[] = {
        {2, 1u << 16, "password", "somesalt", "093a517b09e7ff154925f8ea3645fdfbe942c8f3ed907bdfc041cb6e4fda7f72"},
        {2, 1u << 8, "password", "somesalt", "9df9e31b1f804a4bd52962bf2012318671234e654f516c614978564a3079865c"},
        {1, 1u << 16, "password", "somesalt", "f6a8406857c092d236e8cedb15d681a50a804be07c4538a28c64388e6cf989b0"},
        {4, 1u << 16, "password", "somesalt", "902b8e72131a86af89dacbec5fee11a83f7d977903df6cd7a6de4e74ad02d4d2"},
        {2, 1u << 16, "differentpassword", "somesalt",
         "0b84d652cf6b0c4beaef0dfe278ba6a80df6696281d7e0d2891b817d8c458fde"},
        {2, 1u << 16, "password", "diffsalt", "bdf070763ea38bcdd7a2d0e36c61814e8116d857a70f144ee53e03d4cdd95361"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(tagOf(c.password, textBytes(c.salt), c.kib, c.passes), c.tag) << c.password << " " << c.kib;
    }
}

// The password keys salt with 32-byte digests. Expected tags come from
// tools/argon2id_vectors.py, a separate implementation of the algorithm in
// Python (checked there against libargon2's example); 102 KiB also covers
// the rounding of the memory down to a multiple of 4 blocks.
TEST(Argon2id, MatchesTheIndependentImplementationWithThirtyTwoByteSalts) {
    std::vector<std::uint8_t> const salt = test::bytesOf(
        "b8625f362249c532d9e81fb6db2b0a1c195105f36d0dcf0a9c8ef0138efc1b11");
    EXPECT_EQ(tagOf("password", salt, 8, 1), "03212fcc4388169b3c04aea6387aff2a21c87a07fceb5374126d1fbd5cdadb17");
    EXPECT_EQ(tagOf("password", salt, 64, 3), "f468aaa1d780e16abe93bb4a79e471030c15f837a7250acb58888a9bfcca4645");
    // An Argon2 block is 1 KiB, so 102 KiB is rounded down to 100 blocks. The password is empty
    // here, which must be accepted as well.
    EXPECT_EQ(tagOf("", salt, 102, 2), "3c17e829f6502a8058d94ab3a39e692e0a7a92aab5a3c3b272428d0373179e14");
    EXPECT_EQ(tagOf("correct horse battery staple", salt, 256, 2),
              "9be15e8ba8af2911c36c41e3e0163b4deeac9d0f5b5ecf869271b57285892495");
}

// libsodium carries an Argon2id of its own (one lane, 16-byte salts only).
TEST(Argon2id, AgreesWithLibsodiumOnSixteenByteSalts) {
    std::vector<std::uint8_t> salt(crypto_pwhash_argon2id_SALTBYTES);
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(0xA0 + i);
    std::string const password = "open sesame";
    // 8 KiB is the least memory for one lane. 9 and 63 are not multiples of 4 and round down to 8
    // and 60 blocks, so both implementations have to round alike.
    for (std::uint32_t kib : {8u, 9u, 63u, 1024u}) {
        for (std::uint32_t passes : {1u, 3u}) {
            Bytes32 expected{};
            // libsodium takes the memory in bytes, hence the factor 1024, and reads exactly
            // crypto_pwhash_argon2id_SALTBYTES bytes of salt without being told a length.
            ASSERT_EQ(crypto_pwhash_argon2id(expected.data(), expected.size(), password.data(), password.size(),
                                             salt.data(), passes, std::size_t{kib} * 1024,
                                             crypto_pwhash_argon2id_ALG_ARGON2ID13),
                      0);
            EXPECT_EQ(tagOf(password, salt, kib, passes), toHex(expected)) << kib << " KiB, " << passes;
        }
    }
}

// Replaces the function that allocates argon2id's work area with one that refuses, and puts the
// former one back after the test. The replacement acts on the whole process, so without that step
// later tests would fail to allocate.
class WorkArea : public ::testing::Test {
protected:
    // Static because refuse is passed as a plain function pointer and has no object to write to.
    static inline std::size_t askedFor = 0;
    static void* refuse(std::size_t bytes) {
        askedFor = bytes;
        return nullptr;
    }
    // gtest runs this after a failed assertion too, so the former allocation function returns in
    // that case as well.
    void TearDown() override { detail::replaceWorkAreaAllocation(previous_); }
    // To be called exactly once in a test on this fixture: previous_ is null before the call, and
    // a second call would store refuse itself as the function to restore.
    void refuseAllocations() {
        askedFor = 0;
        previous_ = detail::replaceWorkAreaAllocation(&refuse);
    }

private:
    detail::WorkAreaAllocation previous_ = nullptr;
};

TEST_F(WorkArea, AnAllocationFailureReachesTheCaller) {
    refuseAllocations();
    Bytes32 out{};
    EXPECT_THROW(argon2id(out, textBytes("password"), textBytes("somesalt"), 1u << 20, 1), std::bad_alloc);
    // 1u << 20 KiB times 1024 is 1u << 30 bytes. A single request for the full size means that no
    // part of the area was taken before the failure.
    EXPECT_EQ(askedFor, std::size_t{1} << 30) << "the whole area at once";
}

// Each call breaks one minimum and keeps the other values acceptable: no passes, 7 KiB where one
// lane needs 8, and a salt of 5 bytes where Argon2 asks for at least 8.
TEST(Argon2id, ParametersArgon2idRefusesAreErrors) {
    Bytes32 out{};
    EXPECT_THROW(argon2id(out, textBytes("password"), textBytes("somesalt"), 8, 0), std::invalid_argument);
    EXPECT_THROW(argon2id(out, textBytes("password"), textBytes("somesalt"), 7, 1), std::invalid_argument);
    EXPECT_THROW(argon2id(out, textBytes("password"), textBytes("short"), 8, 1), std::invalid_argument);
}

}  // namespace
}  // namespace vastrel::net
