/*
 * Checks how empires and the records inside them are written and read across formats. The two
 * helpers handle a whole section, a count and then its empires, while encodeAt, decodeAt and
 * roundTrip work on single records. Several tests overwrite one byte at a fixed offset, so a
 * change to the layout before that offset means adjusting them.
 */
#include "game/codec/empires.h"
#include "game/codec/formats.h"

#include "codec_test_support.h"
#include "sample_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::decodeAt;
using test::encodeAt;
using test::hexBytes;
using test::roundTrip;

Bytes encodeEmpires(std::vector<Empire> const& empires, std::uint32_t version) {
    Bytes bytes;
    ByteWriter writer(bytes, version);
    writeEmpires(writer, empires);
    return bytes;
}

// Returns an empty string on success and the reader's error otherwise. The list is filled even
// when reading fails, so a test can look at what was read up to the error.
std::string decodeEmpires(Bytes const& bytes, std::uint32_t version, std::vector<Empire>& empires) {
    ByteReader reader(bytes, version);
    readEmpires(reader, empires);
    auto const result = reader.finish();
    return result.ok() ? std::string() : result.error();
}

TEST(EmpiresCodecTest, NoEmpires) {
    EXPECT_EQ(encodeEmpires({}, 11), hexBytes("00 00 00 00"));
    // Two empires are there beforehand to show that reading replaces the list rather than adding
    // to it.
    std::vector<Empire> read(2);
    EXPECT_EQ(decodeEmpires(hexBytes("00 00 00 00"), 11, read), "");
    EXPECT_TRUE(read.empty());
}

TEST(EmpiresCodecTest, DefaultEmpireReadsBackAsDefault) {
    EXPECT_EQ(roundTrip(Empire{}, 11), Empire{});
}

TEST(EmpiresCodecTest, RoundTripAtEveryFormat) {
    Empire const sample = test::sampleEmpire();
    for (std::uint32_t version = kOldestFormat; version <= kCurrentFormat; ++version) {
        EXPECT_EQ(roundTrip(sample, version), test::empireAsReadAt(sample, version)) << version;
    }
}

TEST(EmpiresCodecTest, ASectionOfSeveralEmpires) {
    std::vector<Empire> const empires{test::sampleEmpire(), Empire{}, test::sampleEmpire()};
    std::vector<Empire> read;
    EXPECT_EQ(decodeEmpires(encodeEmpires(empires, kCurrentFormat), kCurrentFormat, read), "");
    EXPECT_EQ(read, empires);
}

TEST(EmpiresCodecTest, ScriptNotesTravelFromFormatTwelve) {
    Empire sample = test::sampleEmpire();
    Bytes const older = encodeAt(sample, 11);
    Bytes const newer = encodeAt(sample, 12);
    // A count, then per note its turn, kind, object and text.
    EXPECT_EQ(newer.size(), older.size() + 4 + (4 + 4 + 6 + 8 + 4 + 12) + (4 + 4 + 4 + 8 + 4 + 6));
    // The notes come after all else, so the format 11 bytes are an unchanged prefix of the format
    // 12 ones. The sum above is 4 + 38 + 30 = 72 bytes more.
    EXPECT_EQ(Bytes(newer.begin(), newer.begin() + static_cast<std::ptrdiff_t>(older.size())), older);
    Empire read;
    EXPECT_EQ(decodeAt(older, 11, read), "");
    EXPECT_TRUE(read.script_notes.empty());
    EXPECT_EQ(decodeAt(newer, 12, read), "");
    EXPECT_EQ(read.script_notes, sample.script_notes);
}

TEST(EmpiresCodecTest, Format8EndsWithTheTurnStartMark) {
    Empire const sample = test::sampleEmpire();
    Bytes const bytes = encodeAt(sample, 8);
    Bytes const mark = encodeAt(sample.last_player_turn, 8);
    ASSERT_GT(bytes.size(), mark.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(mark.size()), bytes.end()), mark);

    Empire read;
    EXPECT_EQ(decodeAt(bytes, 8, read), "");
    EXPECT_EQ(read.computer_player, ComputerPlayer{});
    EXPECT_TRUE(read.queue_types.empty());
    EXPECT_TRUE(read.others_statistics.empty());
    EXPECT_EQ(read.interface_settings.scenario_page, 1);
    EXPECT_EQ(read.fleets_created, 0);
}

TEST(EmpiresCodecTest, SectionCountAboveTheRecordsThere) {
    std::vector<Empire> const two(2);
    Bytes bytes = encodeEmpires(two, 11);
    // The count's low byte goes from 2 to 3, so the reader looks for a third empire where the data
    // ends.
    bytes[0] = 3;
    std::vector<Empire> read;
    std::string const error = decodeEmpires(bytes, 11, read);
    EXPECT_EQ(error, "unexpected end of data (at byte " + std::to_string(bytes.size()) + ")");
    EXPECT_EQ(read.size(), 3u);  // the two read and the one that failed
}

TEST(EmpiresCodecTest, SubRecordSizes) {
    EXPECT_EQ(encodeAt(Relation{}, 11).size(), 59u);
    EXPECT_EQ(encodeAt(EmpireExchange{}, 11).size(), 92u);
    EXPECT_EQ(encodeAt(EconomyReport{}, 9).size(), 280u);
    // Format 10 adds the list of exchanges. An empty one is just its four-byte count: 280 + 4 =
    // 284.
    EXPECT_EQ(encodeAt(EconomyReport{}, 10).size(), 284u);
}

TEST(EmpiresCodecTest, ExchangesTravelFromFormatTen) {
    EconomyReport report;
    report.trade = Resources{7, 8, 9};
    report.exchanges = {EmpireExchange{EmpireId(2), {1, 2, 3}, 4, 5, {6, 7, 8}, {9, 10, 11}},
                        EmpireExchange{EmpireId(5), {}, 0, 0, {}, {1, 0, 0}}};
    EconomyReport read;
    EXPECT_EQ(decodeAt(encodeAt(report, 10), 10, read), "");
    EXPECT_EQ(read, report);
    EXPECT_EQ(encodeAt(report, 10).size(), 284u + 2 * 92u);
    read = EconomyReport{};
    EXPECT_EQ(decodeAt(encodeAt(report, 9), 9, read), "");
    EXPECT_EQ(read.trade, report.trade);
    EXPECT_TRUE(read.exchanges.empty());
}

TEST(EmpiresCodecTest, RelationTreaties) {
    Relation relation;
    relation.treaty = 9;
    Bytes bytes = encodeAt(relation, 11);
    Relation read;
    EXPECT_EQ(decodeAt(bytes, 11, read), "");
    EXPECT_EQ(read.treaty, 9);
    bytes[1] = 10;
    EXPECT_EQ(decodeAt(bytes, 11, read), "enum value out of range (at byte 2)");
    // Encoded afresh each time, because the reader stops at the first bad value and the 10 at
    // offset 1 would hide the next one.
    bytes = encodeAt(relation, 11);
    bytes[28] = 10;  // the remembered treaty
    EXPECT_EQ(decodeAt(bytes, 11, read), "enum value out of range (at byte 29)");
    bytes = encodeAt(relation, 11);
    bytes[19] = 2;  // message_sent_this_turn
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 20)");
}

TEST(EmpiresCodecTest, LogEntryLocation) {
    LogEntry entry;
    Bytes const without = encodeAt(entry, 7);
    EXPECT_EQ(without.size(), 23u);
    EXPECT_EQ(without[13], 0x00);
    entry.location = Location{SystemId(2), Sector{1, 3}};
    Bytes const with = encodeAt(entry, 7);
    // Offset 13 flags whether there is a location. Here it is 01, then system 2 in four bytes and
    // the sector's 1 and 3 in one byte each.
    EXPECT_EQ(Bytes(with.begin() + 13, with.begin() + 20), hexBytes("01 02 00 00 00 01 03"));
    EXPECT_EQ(roundTrip(entry, 7), entry);
}

TEST(EmpiresCodecTest, MinisterAreas) {
    Empire const fresh;
    for (int area = 0; area < kMinisterCount; ++area) {
        EXPECT_EQ(fresh.ministerAreaOn(static_cast<Minister>(area)), area >= 11) << area;
    }
    // Each area has one bit, and those from 11 up are on by default: 0x01FFF800 has bits 11 to 24
    // set and the lower eleven clear.
    EXPECT_EQ(roundTrip(fresh, 11).minister_areas, 0x01FFF800u);
}

TEST(EmpiresCodecTest, IdentityChecks) {
    // A default empire: four empty texts (16 bytes) and id, the race (118
    // bytes), the colour, then kind, neutral and alive.
    Bytes bytes = encodeAt(Empire{}, 11);
    // 16 bytes of text lengths, 4 of id, 118 of race and 4 of colour put kind at 142, neutral at
    // 143 and alive at 144. Checking alive first catches a moved layout before the bytes below are
    // overwritten.
    ASSERT_EQ(bytes[144], 1);  // alive
    Empire read;
    bytes[142] = 9;  // the kind is taken as it stands
    EXPECT_EQ(decodeAt(bytes, 11, read), "");
    EXPECT_EQ(read.kind, 9);
    bytes[144] = 2;
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 145)");
}

}  // namespace
}  // namespace vastrel::game
