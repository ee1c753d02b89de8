/*
 * Checks the authenticated encryption of network frames, from the bare cipher up to the calls that
 * take a counter. A seal encrypts the text in place and fills a separate tag, and an open checks
 * that tag and turns the same buffer back into plain text. Key, counter and header must match on
 * both sides, though the header itself is not encrypted. Fixed vectors pin the bytes, round trips
 * show that open undoes seal, and altered inputs must be refused.
 */
#include "net/frame.h"
#include "net/hex.h"

#include "test_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::arrayOf;
using test::bytesOf;
using test::textBytes;

// The XChaCha20-Poly1305 example of the IETF draft that defines it (its
// section A.3.1).
TEST(Frame, ConstructionMatchesTheDraftVector) {
    Bytes32 const key = arrayOf<32>("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f");
    auto const nonce = arrayOf<24>("404142434445464748494a4b4c4d4e4f5051525354555657");
    std::vector<std::uint8_t> const ad = bytesOf("50515253c0c1c2c3c4c5c6c7");
    std::vector<std::uint8_t> const plain = textBytes(
        "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, sunscreen would "
        "be it.");
    std::string const cipher =
        "bd6d179d3e83d43b9576579493c0e939572a1700252bfaccbed2902c21396cbb731c7f1b0b4aa6440bf3a82f4eda7e39ae64c6708c54"
        "c216cb96b72e1213b4522f8c9ba40db5d945b11b69b982c1bb9e3f3fac2bc369488f76b2383565d3fff921f9664c97637da9768812f6"
        "15c68b13b52e";

    // Sealing overwrites its buffer, so it works on a copy and plain stays intact for the
    // comparison after opening.
    std::vector<std::uint8_t> text = plain;
    FrameTag tag{};
    detail::sealXChaCha20Poly1305(key, nonce, ad, text, tag);
    EXPECT_EQ(toHex(text), cipher);
    EXPECT_EQ(toHex(tag), "c0875924c1c7987947deafd8780acf49");
    EXPECT_TRUE(detail::openXChaCha20Poly1305(key, nonce, ad, text, tag));
    EXPECT_EQ(text, plain);
}

// The counter fills the first 8 of the 24 nonce bytes, lowest byte first: 0x0102030405060708
// starts with 08 and ends with 01. The other 16 bytes stay zero, so two different counters can't
// give the same nonce.
TEST(Frame, NonceIsTheCounterThenZeros) {
    EXPECT_EQ(toHex(detail::frameNonce(0x0102030405060708)), "080706050403020100000000000000000000000000000000");
    EXPECT_EQ(toHex(detail::frameNonce(0)), std::string(48, '0'));
    EXPECT_EQ(toHex(detail::frameNonce(~0ull)), "ffffffffffffffff00000000000000000000000000000000");
}

// Made with OpenSSL's ChaCha20-Poly1305 under the HChaCha20 subkey, the
// subkey step checked against the draft's HChaCha20 example.
TEST(Frame, SealsWithTheCounterNonce) {
    Bytes32 key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> const header = {240, 1, 2, 3, 4};
    std::vector<std::uint8_t> text = textBytes("frame payload");
    FrameTag tag{};
    sealFrame(key, 0x0102030405060708, header, text, tag);
    // The ciphertext is as long as the text: 13 characters give 26 hex digits. The tag travels
    // apart from it.
    EXPECT_EQ(toHex(text), "36369002f51977b5822d279bbd");
    EXPECT_EQ(toHex(tag), "0917cf874e0cd0de2d83f0358fb0d346");
    EXPECT_TRUE(openFrame(key, 0x0102030405060708, header, text, tag));
    EXPECT_EQ(text, textBytes("frame payload"));
}

TEST(Frame, RefusesAnythingChanged) {
    Bytes32 key;
    key.fill(0x42);
    std::vector<std::uint8_t> const header = {240, 0, 0, 0, 13};
    std::vector<std::uint8_t> const plain = textBytes("turn 12 orders");
    std::vector<std::uint8_t> sealed = plain;
    FrameTag tag{};
    sealFrame(key, 7, header, sealed, tag);
    // Shows that sealing really changed the text; otherwise the refusals below would say little
    // about encrypted data.
    ASSERT_NE(sealed, plain);

    struct Case {
        char const* what;
        std::uint64_t counter;
        std::size_t headerByte;  // flipped when below the header's size
        std::size_t tagByte;     // flipped when below 16
        std::size_t textByte;    // flipped when below the text's size
    };
    // 99 lies beyond the 5 header bytes, the 16 tag bytes and the 14 text bytes, so it means
    // "leave this part alone". Each case thus differs from the sealed frame, made with counter 7,
    // in one place.
    Case const cases[] = {
        {"counter one ahead", 8, 99, 99, 99},   {"counter one behind", 6, 99, 99, 99},
        {"header type byte", 7, 0, 99, 99},     {"header length byte", 7, 4, 99, 99},
        {"first tag byte", 7, 99, 0, 99},       {"last tag byte", 7, 99, 15, 99},
        {"a text byte", 7, 99, 99, 3},
    };
    for (Case const& c : cases) {
        // Fresh copies for each case, because opening writes to the text and a flip must not carry
        // over into the next case.
        std::vector<std::uint8_t> changedHeader = header;
        FrameTag changedTag = tag;
        std::vector<std::uint8_t> text = sealed;
        if (c.headerByte < changedHeader.size()) changedHeader[c.headerByte] ^= 0x01;
        if (c.tagByte < changedTag.size()) changedTag[c.tagByte] ^= 0x80;
        if (c.textByte < text.size()) text[c.textByte] ^= 0x01;
        EXPECT_FALSE(openFrame(key, c.counter, changedHeader, text, changedTag)) << c.what;
        EXPECT_EQ(text, std::vector<std::uint8_t>(text.size(), 0)) << c.what << ": a refused text is not left to read";
    }
    // The untouched frame still opens, so the refusals above come from the changes and not from a
    // bad seal.
    std::vector<std::uint8_t> text = sealed;
    EXPECT_TRUE(openFrame(key, 7, header, text, tag));
    EXPECT_EQ(text, plain);
}

// With no text and no header the tag still depends on the counter: sealed under 0, it opens under
// 0 and is refused under 1.
TEST(Frame, EmptyTextsAndHeadersWork) {
    Bytes32 const key{1};
    FrameTag tag{};
    sealFrame(key, 0, {}, {}, tag);
    EXPECT_NE(tag, FrameTag{});
    EXPECT_TRUE(openFrame(key, 0, {}, {}, tag));
    EXPECT_FALSE(openFrame(key, 1, {}, {}, tag));
}

}  // namespace
}  // namespace vastrel::net
