/*
 * Builds containers, damages chosen bytes and checks what openContainer answers. A container is a
 * 32-byte header and a payload: the magic at offset 0, the format at 8, the flags at 12, the
 * payload length at 16 and the checksum at 24, with numbers little-endian. The tests also fix
 * which problem is named first when there are several: a foreign magic comes before a short
 * header, and the format before the flags. Most cases start from makeContainer, so the one change
 * made by the test is the only thing wrong.
 */
#include "game/codec/container.h"

#include "game/codec/classic_key_header.h"
#include "game/codec/fnv1a.h"

#include "codec_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::hexBytes;

// Success gives "opened" and not an empty string, so a container that opens when an error was
// expected shows up clearly in the failure text.
std::string openError(Bytes const& bytes, std::string_view magic = kSavedGameMagic,
                      std::string_view kind = kSavedGameKind) {
    auto const result = openContainer(bytes, magic, kind);
    return result.ok() ? std::string("opened") : result.error();
}

// Writes the lowest byte first, as the header does. It leaves the checksum alone and does not
// check the offset: four bytes must exist from there on.
void setU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(Fnv1a64Test, PublishedValues) {
    // With no input the hash is its starting value, the FNV offset basis. The same number closes
    // the header of an empty container below.
    EXPECT_EQ(fnv1a64({}), 0xcbf29ce484222325ULL);
    Bytes const a{'a'};
    EXPECT_EQ(fnv1a64(a), 0xaf63dc4c8601ec8cULL);
    Bytes const foobar{'f', 'o', 'o', 'b', 'a', 'r'};
    EXPECT_EQ(fnv1a64(foobar), 0x85944171f73967e8ULL);
}

TEST(ContainerTest, EmptyPayloadHeader) {
    Bytes const bytes = makeContainer(kStateMagic, {});
    // In order: "VSTLSTAT", format 13, flags 0, an eight-byte length of 0, and the checksum of an
    // empty payload.
    EXPECT_EQ(bytes, hexBytes("56 53 54 4C 53 54 41 54  0D 00 00 00  00 00 00 00"
                              "00 00 00 00 00 00 00 00  25 23 22 84 E4 9C F2 CB"));
    auto const opened = openContainer(bytes, kStateMagic, kStateKind);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_TRUE(opened.value().payload.empty());
    EXPECT_EQ(opened.value().format, 13u);
}

TEST(ContainerTest, WrittenInPlaceEqualsMadeFromAPayload) {
    Bytes const payload = hexBytes("01 02 03 04 05");
    Bytes inPlace;
    beginContainer(inPlace);
    inPlace.insert(inPlace.end(), payload.begin(), payload.end());
    // This has to follow the payload, since the length and the checksum depend on it;
    // beginContainer has to come before it, so that the header's 32 bytes lie in front.
    finishContainer(inPlace, kOrdersMagic);
    EXPECT_EQ(inPlace, makeContainer(kOrdersMagic, payload));
    EXPECT_EQ(inPlace.size(), 37u);

    auto const opened = openContainer(inPlace, kOrdersMagic, kOrdersKind);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(Bytes(opened.value().payload.begin(), opened.value().payload.end()), payload);
    // A view, not a copy.
    EXPECT_EQ(opened.value().payload.data(), inPlace.data() + kContainerHeaderSize);
}

TEST(ContainerTest, OlderFormatsOpenWithTheirVersion) {
    for (std::uint32_t format = kOldestFormat; format <= kCurrentFormat; ++format) {
        Bytes bytes = makeContainer(kSavedGameMagic, hexBytes("AA"));
        // The file still opens without a new checksum, because the checksum does not cover the
        // format field.
        setU32(bytes, 8, format);
        auto const opened = openContainer(bytes, kSavedGameMagic, kSavedGameKind);
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_EQ(opened.value().format, format);
    }
}

TEST(ContainerTest, ShortInputIsTruncatedWhateverItHolds) {
    EXPECT_EQ(openError(hexBytes("00 01 02 03 04 05 06")), "the saved game is truncated (7 bytes)");
    EXPECT_EQ(openError(Bytes{'V', 'S', 'T'}), "the saved game is truncated (3 bytes)");
    EXPECT_EQ(openError({}), "the saved game is truncated (0 bytes)");
    Bytes const full = makeContainer(kSavedGameMagic, {});
    // From 8 bytes on the magic is complete and correct, so only the unfinished header is left to
    // report.
    for (std::size_t n = 8; n < 32; ++n) {
        EXPECT_EQ(openError(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))),
                  "the saved game is truncated (" + std::to_string(n) + " bytes)");
    }
}

TEST(ContainerTest, WrongMagics) {
    struct Case {
        std::string_view magic;
        char const* message;
    };
    // The two magics spelled out here are older forms that are recognised only to be named in the
    // message. A draft's magic gets the same general answer as unrelated data.
    Case const cases[] = {
        {kOrdersMagic, "this is a Vastrel order list, not a saved game"},
        {kStateMagic, "this is a Vastrel game state, not a saved game"},
        {kOrdersFileMagic, "this is a Vastrel orders file (.plr), not a saved game"},
        {"VSTLPLRF", "this is a Vastrel orders file (.plr) of Vastrel 0.6, not a saved game"},
        {kTurnFileMagic, "this is a Vastrel player turn file (.turn), not a saved game"},
        {"VSTLTURN",
         "this is a Vastrel player turn file (.turn) of an earlier, unsigned form (ask the host for a new one), not "
         "a saved game"},
        {kDraftMagic, "not a Vastrel saved game"},
        {"PK\x03\x04xxxx", "not a Vastrel saved game"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(openError(makeContainer(c.magic, {})), c.message) << c.magic;
        // With fewer than 32 bytes the wrong magic is still what is reported.
        Bytes const short8(c.magic.begin(), c.magic.end());
        EXPECT_EQ(openError(short8), c.message) << c.magic;
    }
    // The article follows the expected kind.
    EXPECT_EQ(openError(makeContainer(kSavedGameMagic, {}), kOrdersMagic, kOrdersKind),
              "this is a Vastrel saved game, not an order list");
}

TEST(ContainerTest, ClassicSavedGameIsNamed) {
    // Six tagged integers of widths 1, 2, 4, 1, 1, 4, then 12.
    Bytes const classic = hexBytes("02 01  03 01 02  04 01 02 03 04  02 05  02 06  04 00 00 00 00  0C  FF FF");
    // The input is 22 bytes, shorter than a header, so the classic form must be recognised before
    // the size is judged.
    EXPECT_EQ(openError(classic),
              "this is a saved game of the original Farcourt Saga, not a Vastrel saved game: open it with Load Game, "
              "or convert it with vastrel-convert");
}

TEST(ClassicKeyHeaderTest, SixTaggedIntegersThenTwelveOrSix) {
    struct Case {
        char const* hex;
        bool expected;
    };
    // A tag of 2, 3 or 4 is followed by 1, 2 or 4 bytes, so the closing byte has no fixed place.
    // With six tags of 2 it is at offset 12; in the third row the values take 5 + 3 + 4 * 2 = 16
    // bytes, it is at offset 16, and the 99 after it is ignored.
    Case const cases[] = {
        {"02 00 02 00 02 00 02 00 02 00 02 00 0C", true},
        {"02 00 02 00 02 00 02 00 02 00 02 00 06", true},
        {"04 00 00 00 00 03 00 00 02 00 02 00 02 00 02 00 06 99", true},
        {"02 00 02 00 02 00 02 00 02 00 02 00 07", false},  // wrong closing byte
        {"02 00 02 00 02 00 02 00 02 00 05 00 0C", false},  // a tag of 5
        {"02 00 02 00 02 00 02 00 02 00 02 00", false},     // too short for the closing byte
        {"04 00 00", false},                                 // too short for the first value
        {"", false},
    };
    for (Case const& c : cases) EXPECT_EQ(classicfile::hasKeyHeader(hexBytes(c.hex)), c.expected) << c.hex;
}

TEST(ContainerTest, FormatsOutsideTheReadRangeBeforeFlags) {
    Bytes bytes = makeContainer(kSavedGameMagic, {});
    setU32(bytes, 12, 1);  // flags too, which are looked at later
    setU32(bytes, 8, 14);
    EXPECT_EQ(openError(bytes),
              "the saved game was written by a newer version of Vastrel (format 14; this build reads formats 7 to 13)");
    setU32(bytes, 8, 6);
    EXPECT_EQ(openError(bytes),
              "the saved game uses an old format (6) that this build no longer reads (formats 7 to 13)");
    setU32(bytes, 8, 0);
    EXPECT_EQ(openError(bytes),
              "the saved game uses an old format (0) that this build no longer reads (formats 7 to 13)");
    // The format has to be readable again before the flags set above are reached.
    setU32(bytes, 8, 11);
    EXPECT_EQ(openError(bytes), "the saved game uses unsupported features (flags 0x1)");
    setU32(bytes, 12, 0x80000000u);
    EXPECT_EQ(openError(bytes), "the saved game uses unsupported features (flags 0x80000000)");
}

TEST(ContainerTest, PayloadLengthMustMatch) {
    Bytes const payload(100, 7);
    Bytes const full = makeContainer(kSavedGameMagic, payload);
    Bytes shortOne(full.begin(), full.end() - 1);
    // Both numbers count payload only: the header still says 100, and 131 bytes less the 32 of the
    // header leave 99.
    EXPECT_EQ(openError(shortOne), "the saved game is truncated (99 of 100 bytes)");
    Bytes longOne = full;
    longOne.push_back(0);
    EXPECT_EQ(openError(longOne), "the saved game has 1 unexpected bytes at the end");
    // A length field beyond anything that could be there.
    Bytes huge = full;
    // The length becomes 2^64 - 1. Adding the header's 32 to it would wrap round to 31, so a
    // comparison made that way would miss the shortfall.
    for (std::size_t i = 16; i < 24; ++i) huge[i] = 0xFF;
    EXPECT_EQ(openError(huge), "the saved game is truncated (100 of 18446744073709551615 bytes)");
}

TEST(ContainerTest, AnyChangedPayloadOrChecksumByteIsCorrupt) {
    Bytes const full = makeContainer(kSavedGameMagic, hexBytes("00 11 22 33 44 55 66 77"));
    // Offsets 24 to 31 are the checksum and the payload follows. Changing one payload byte always
    // changes an FNV-1a hash, as each of its steps can be undone, so no position can slip through.
    for (std::size_t i = 24; i < full.size(); ++i) {
        Bytes changed = full;
        changed[i] ^= 0x01;
        EXPECT_EQ(openError(changed), "the saved game is corrupt (checksum mismatch)") << i;
    }
}

}  // namespace
}  // namespace vastrel::game
