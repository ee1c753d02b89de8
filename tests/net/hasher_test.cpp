/*
 * Pins the output of the BLAKE2b wrapper to known digests and checks its rules for framing, sizes
 * and state. A hasher is built with a digest size and optionally a key, takes inputs through
 * chained add calls, and is finished once. Every text or byte input goes in behind its length, so
 * the boundaries between inputs affect the digest. The size given at construction and the finish
 * call chosen are independent, and several tests cover pairs that don't match.
 */
#include "net/hasher.h"
#include "net/hex.h"

#include "test_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vastrel::net {
namespace {

using test::bytesOf;

// Bytes counting up from 0, so a shorter sequence is a prefix of a longer one. The long key test
// relies on that.
std::vector<std::uint8_t> sequence(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// With nothing added the hasher is plain BLAKE2b of the empty message: the
// published digests (RFC 7693's reference code and the BLAKE2 known-answer
// file, whose keyed vectors use the key 00 01 ... 3f).
TEST(Hasher, EmptyInputGivesTheStandardDigests) {
    EXPECT_EQ(toHex(Hasher(64).finish64()),
              "786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419"
              "d25e1031afee585313896444934eb04b903a685b1448b755d56f701afe9be2ce");
    EXPECT_EQ(toHex(Hasher(32).finish32()), "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8");
    EXPECT_EQ(toHex(Hasher(sequence(64), 64).finish64()),
              "10ebb67700b1868efb4417987acf4690ae9d972fb7a590c2f02871799aaa4786"
              "b5e996e8f0f4eb981fc214b005f42d2ff4233499391653df7aefcbc13fc51568");
}

// Expected digests of length-prefixed inputs computed with Python's
// hashlib.blake2b over the prefixed bytes.
TEST(Hasher, PrefixesEveryInputWithItsLength) {
    EXPECT_EQ(toHex(Hasher(32).add("abc").finish32()),
              "3bdc62cfd65e3b78e3d90e32e0a91ebfbc229c30abe54e6abd16c5d4def0db7b");
    std::vector<std::uint8_t> const key = {'k', 'e', 'y'};
    EXPECT_EQ(toHex(Hasher(key, 64).add("label").add(sequence(32)).addU64(0x0102030405060708).finish64()),
              "ce91c90854ce1b50b4abfd6f501a87867e2e82760bacd8f3729f6716f4093dcf"
              "3dd25d3053c5096793b2c70d4de197fa6fe78b47a85040322ab6b6885a44a659");
}

// No type marker goes into the hash: a text and a byte vector with equal content can't be told
// apart by their digests.
TEST(Hasher, TextAndBytesOfTheSameContentHashAlike) {
    std::vector<std::uint8_t> const bytes = {'a', 'b', 'c'};
    EXPECT_EQ(Hasher(32).add("abc").finish32(), Hasher(32).add(bytes).finish32());
}

// Without the prefixes both sides would hash the same three bytes, "abc".
TEST(Hasher, LengthPrefixesSeparateTheInputs) {
    EXPECT_NE(Hasher(32).add("ab").add("c").finish32(), Hasher(32).add("a").add("bc").finish32());
}

// An empty text still feeds its length, eight zero bytes, so adding it is not the same as adding
// nothing. addU64 feeds its eight bytes with no prefix, which is why addU64(0) gives the same
// digest.
TEST(Hasher, EmptyTextFeedsEightZeroBytes) {
    EXPECT_EQ(Hasher(32).add("").finish32(), Hasher(32).addU64(0).finish32());
    EXPECT_EQ(toHex(Hasher(32).add("").finish32()),
              "81e47a19e6b29b0a65b9591762ce5143ed30d0261e5d24a3201752506b20f15c");
}

// 64 selects the long digest and the other sizes tried here, 0 and 1000 included, fall back to 32
// bytes without an error.
TEST(Hasher, AnySizeButSixtyFourGivesThirtyTwoBytes) {
    Bytes32 const of32 = Hasher(32).add("abc").finish32();
    for (std::size_t size : {0u, 16u, 48u, 63u, 65u, 1000u}) {
        EXPECT_EQ(Hasher(size).add("abc").finish32(), of32) << size;
    }
    // Not a prefix of the 64-byte digest: BLAKE2b's output size is hashed in.
    Bytes64 const of64 = Hasher(64).add("abc").finish64();
    EXPECT_FALSE(std::equal(of32.begin(), of32.end(), of64.begin()));
}

// Finishing with the other length is allowed. finish32 on a 64-byte hasher returns the first half
// of its digest; finish64 on a 32-byte hasher returns the digest followed by 32 zero bytes, which
// add no strength.
TEST(Hasher, FinishGivesPartsOfTheScratchBuffer) {
    Bytes64 const full = Hasher(64).add("abc").finish64();
    Bytes32 const first = Hasher(64).add("abc").finish32();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), full.begin()));

    Bytes32 const digest = Hasher(32).add("abc").finish32();
    Bytes64 const padded = Hasher(32).add("abc").finish64();
    EXPECT_TRUE(std::equal(digest.begin(), digest.end(), padded.begin()));
    EXPECT_TRUE(std::all_of(padded.begin() + 32, padded.end(), [](std::uint8_t b) { return b == 0; }));
}

// hashlib.blake2b(..., key=bytes(range(64))): only the first 64 key bytes count.
TEST(Hasher, LongKeysAreCutToSixtyFourBytes) {
    EXPECT_EQ(toHex(Hasher(sequence(80), 64).add("x").finish64()),
              "19ea15b67caceb7638581339a28ccde1e33e48c447dfcab4fcd6d7e754f80841"
              "623a6e59063af7ca8f7920a4b49d278fc9fcb453e8b12c529390b526ca8234ec");
    EXPECT_EQ(toHex(Hasher(sequence(80), 32).add("x").finish32()),
              "35bc382d59125c47a0f86168e7a9273da91e7097efa07c02b278d45a599f3b29");
    // The first 64 bytes of both keys are equal, so bytes 65 to 80 make no difference. The next
    // check shows the 64th byte does count.
    EXPECT_EQ(Hasher(sequence(80), 64).add("x").finish64(), Hasher(sequence(64), 64).add("x").finish64());
    EXPECT_NE(Hasher(sequence(63), 64).add("x").finish64(), Hasher(sequence(64), 64).add("x").finish64());
}

// Finishing ends the hasher's use: a second finish and a later add both throw logic_error, so
// neither can yield a wrong digest unnoticed.
TEST(Hasher, FinishesOnce) {
    Hasher hasher(32);
    hasher.add("abc");
    Bytes32 const digest = hasher.finish32();
    EXPECT_EQ(digest, Hasher(32).add("abc").finish32());
    EXPECT_THROW((void)hasher.finish32(), std::logic_error);
    EXPECT_THROW(hasher.add("more"), std::logic_error);
}

TEST(Hasher, MovesItsState) {
    Hasher first(32);
    first.add("abc");
    Hasher second = std::move(first);
    EXPECT_EQ(second.finish32(), Hasher(32).add("abc").finish32());
    // Starts with size 64 and is assigned a 32-byte hasher, so the digest size must move along
    // with the state for the results to agree.
    Hasher third(64);
    third = Hasher(32);
    third.add("abc");
    EXPECT_EQ(third.finish32(), Hasher(32).add("abc").finish32());
}

}  // namespace
}  // namespace vastrel::net
