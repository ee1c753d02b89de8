/*
 * Checks the saved game header on its own, with no container or state block around it. Each case
 * writes a header at a chosen format and reads it back through readHeader, which turns the
 * reader's final result into a string that is empty on success. The formats differ in their tail:
 * the mod list is kept from format 9 and the autosave byte from format 10, so a header read at an
 * older format lacks them.
 */
#include "game/codec/saved_game_header.h"

#include "codec_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::encodeAt;
using test::hexBytes;

SavedGameHeader sampleHeader() {
    SavedGameHeader header;
    header.gameName = "AutoSav3";
    header.dataSet = "Farcourt#0123456789abcdef";
    header.turn = 43;
    header.empireNames = {"Ketrani", "Oru"};
    header.gameId = 0x0102030405060708ULL;
    header.playerNames = {"", "ann"};
    header.masterVerifier = "v";
    header.mods = {mods::ModRef{"m", "1.0", "abc", true}};
    header.autosaved = true;
    return header;
}

std::string readHeader(Bytes const& bytes, std::uint32_t version, SavedGameHeader& header) {
    ByteReader reader(bytes, version);
    readSavedGameHeader(reader, header);
    auto const result = reader.finish();
    return result.ok() ? std::string() : result.error();
}

// Three texts and three lists cost a 4-byte length or count each, the turn 4, the game id 8 and
// the autosave byte 1: 24 + 4 + 8 + 1 = 37. Format 9 has no autosave byte, and format 8 no mod
// count either.
TEST(SavedGameHeaderTest, EmptyHeaderIs37Bytes) {
    EXPECT_EQ(encodeAt(SavedGameHeader{}, 11), Bytes(37, 0));
    EXPECT_EQ(encodeAt(SavedGameHeader{}, 10).size(), 37u);
    EXPECT_EQ(encodeAt(SavedGameHeader{}, 9).size(), 36u);
    EXPECT_EQ(encodeAt(SavedGameHeader{}, 8).size(), 32u);
}

TEST(SavedGameHeaderTest, RoundTripAtEveryFormat) {
    SavedGameHeader const sample = sampleHeader();
    for (std::uint32_t version = 7; version <= 11; ++version) {
        Bytes bytes;
        ByteWriter writer(bytes, version);
        writeSavedGameHeader(writer, sample);
        SavedGameHeader read;
        EXPECT_EQ(readHeader(bytes, version, read), "") << version;
        // The header reader leaves `format` alone; decodeSavedGame is what reports it.
        EXPECT_EQ(read.format, 0u);
        SavedGameHeader expected = sample;
        expected.format = 0;
        if (version < 9) expected.mods.clear();
        if (version < 10) expected.autosaved = false;
        EXPECT_EQ(read, expected) << version;
    }
}

TEST(SavedGameHeaderTest, ListCountsAndFlags) {
    Bytes bytes = encodeAt(SavedGameHeader{}, 11);
    bytes[12] = 100;  // 100 empire names, 21 bytes left
    SavedGameHeader read;
    // The count is refused before a name is read, so the position is just past it: 12 + 4.
    EXPECT_EQ(readHeader(bytes, 11, read), "length out of range (at byte 16)");
    EXPECT_TRUE(read.empireNames.empty());
    bytes = encodeAt(SavedGameHeader{}, 11);
    bytes[36] = 2;
    EXPECT_EQ(readHeader(bytes, 11, read), "invalid boolean (at byte 37)");
    EXPECT_FALSE(read.autosaved);
    bytes[36] = 1;
    EXPECT_EQ(readHeader(bytes, 11, read), "");
    EXPECT_TRUE(read.autosaved);
}

TEST(SavedGameHeaderTest, TenThousandNames) {
    SavedGameHeader header;
    header.empireNames.assign(10'000, "x");
    SavedGameHeader read;
    EXPECT_EQ(readHeader(encodeAt(header, 11), 11, read), "");
    EXPECT_EQ(read.empireNames.size(), 10'000u);
}

TEST(SavedGameHeaderTest, StopsCleanlyAtAShortField) {
    SavedGameHeader read;
    // Two empty texts fill bytes 0 to 7, leaving 2 of the turn's 4 bytes. The position stays at
    // the field's start, and the turn keeps 0 instead of a partial 43.
    EXPECT_EQ(readHeader(hexBytes("00 00 00 00 00 00 00 00 2B 00"), 11, read), "unexpected end of data (at byte 8)");
    EXPECT_EQ(read.turn, 0);
    EXPECT_TRUE(read.empireNames.empty());
    EXPECT_EQ(read.gameId, 0u);
}

}  // namespace
}  // namespace vastrel::game
