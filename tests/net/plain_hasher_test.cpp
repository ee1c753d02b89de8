/*
 * Checks PlainHasher's 16-byte digests against a file of known answers, then checks that cutting
 * the input into pieces does not change the digest and that a finished hasher refuses further use.
 * The message function makes the inputs of a given length, and hex turns digests into the text
 * that the file holds.
 */
#include "net/plain_hasher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

std::string hex(Bytes16 const& digest) {
    std::string text;
    char const* digits = "0123456789abcdef";
    for (std::uint8_t const byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::vector<std::uint8_t> message(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    // The bytes run 3, 10, 17 and so on, wrapping at 256. This pattern is part of the known
    // answers, so changing it here would break the comparison with the file.
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 256);
    return bytes;
}

// Known answers made by tools/blake2b128_vectors.py, whose hashlib is
// independent of the libsodium under PlainHasher.
TEST(PlainHasher, MatchesTheKnownAnswers) {
    std::ifstream file(std::string(VASTREL_TEST_DATA) + "/crypto/blake2b128.txt");
    ASSERT_TRUE(file) << "tests/data/crypto/blake2b128.txt";
    std::string line;
    int vectors = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string length;
        std::string digest;
        fields >> length >> digest;
        PlainHasher hasher;
        // The first field is a message length in decimal, except for the word abc, which stands
        // for those three letters themselves.
        if (length == "abc") {
            hasher.update("abc");
        } else {
            hasher.update(message(std::stoul(length)));
        }
        EXPECT_EQ(hex(hasher.finish16()), digest) << line;
        ++vectors;
    }
    // Without the count, a file that was cut short or held only comments would pass with nothing
    // compared.
    EXPECT_EQ(vectors, 14);
}

TEST(PlainHasher, FeedsBytesAsTheyAreInAnyPieces) {
    std::vector<std::uint8_t> const whole = message(1000);
    PlainHasher one;
    Bytes16 const expected = one.update(whole).finish16();
    PlainHasher pieces;
    // 27 pieces of 37 make 999, so the last piece is a single byte; min keeps subspan inside the
    // vector.
    for (std::size_t at = 0; at < whole.size(); at += 37) {
        pieces.update(ByteView(whole).subspan(at, std::min<std::size_t>(37, whole.size() - at)));
    }
    // An empty piece is allowed and leaves the digest as it was.
    pieces.update(ByteView{});
    EXPECT_EQ(pieces.finish16(), expected);
    EXPECT_THROW(pieces.update("more"), std::logic_error);
    EXPECT_THROW((void)pieces.finish16(), std::logic_error);
}

}  // namespace
}  // namespace vastrel::net
