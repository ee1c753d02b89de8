/*
 * Pins down the byte layout of the game options and the galaxy in formats 7 to 11, and what
 * decoding does with odd, oversized or missing data. The tests encode a record at a chosen format,
 * then compare sizes, look at bytes at fixed offsets or patch them and decode again. decodeAt
 * returns an empty string on success and otherwise the error with its byte position. The offsets
 * are counted on default records, so a list or text that gains content moves everything behind it,
 * and a new field in the middle shifts the constants too.
 */
#include "game/codec/galaxy.h"
#include "game/codec/options.h"

#include "codec_test_support.h"
#include "sample_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::decodeAt;
using test::encodeAt;
using test::hexBytes;
using test::roundTrip;

// Default options: fields 1 to 32 take 100 bytes, the victory record 34,
// fields 34 to 41 another 17; format 9 adds 53.
constexpr std::size_t kVictoryAt = 100;
constexpr std::size_t kOptionsSizeBefore9 = 151;
constexpr std::size_t kOptionsSizeFrom9 = 204;

// Formats 7 and 8 give 100 + 34 + 17 = 151 bytes, and 9 to 11 add 53 for 204. The sums hold for
// default options only, since filled lists take more room.
TEST(OptionsCodecTest, SizeByFormat) {
    for (std::uint32_t version = 7; version <= 11; ++version) {
        EXPECT_EQ(encodeAt(GameOptions{}, version).size(), version >= 9 ? kOptionsSizeFrom9 : kOptionsSizeBefore9)
            << version;
    }
}

TEST(OptionsCodecTest, RoundTripAtEveryFormat) {
    GameOptions const sample = test::sampleOptions();
    // Older formats cannot carry every value, so the expected record is the sample as that format
    // would return it, not the sample itself.
    for (std::uint32_t version = 7; version <= 11; ++version) {
        EXPECT_EQ(roundTrip(sample, version), test::optionsAsReadAt(sample, version)) << version;
    }
    EXPECT_EQ(roundTrip(GameOptions{}, 11), GameOptions{});
}

// Ten turns make a year, and the division drops the remainder towards zero: 105 turns are stored
// as 10 years and return as 100, while -15 becomes -1 year and returns as -10. From format 10 on
// the turns are stored unchanged.
TEST(OptionsCodecTest, DurationsInYearsBeforeFormat10) {
    GameOptions options;
    options.victory.years_turns = 105;
    options.victory.peace_turns = -15;
    Bytes const at9 = encodeAt(options, 9);
    Bytes const at11 = encodeAt(options, 11);
    // years_turns follows score (1), score_value (8) and years (1).
    std::int32_t stored9 = 0;
    std::int32_t stored11 = 0;
    // The field sits at 100 + 10 = 110, which is not a multiple of four, so it is copied out
    // rather than read through an int pointer.
    std::memcpy(&stored9, at9.data() + kVictoryAt + 10, 4);
    std::memcpy(&stored11, at11.data() + kVictoryAt + 10, 4);
    EXPECT_EQ(stored9, 10);
    EXPECT_EQ(stored11, 105);
    EXPECT_EQ(roundTrip(options, 9).victory.years_turns, 100);
    EXPECT_EQ(roundTrip(options, 9).victory.peace_turns, -10);
    EXPECT_EQ(roundTrip(options, 11).victory.years_turns, 105);
}

// The largest year count that still fits is 214,748,364, giving 2,147,483,640 turns. One more
// would pass the 32-bit limit, so the result stays at the maximum, and likewise at the minimum for
// negative years.
TEST(OptionsCodecTest, OldYearsThatOverflowTurnsSaturate) {
    struct Case {
        std::int32_t years;
        std::int32_t turns;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    for (Case const c : {Case{214'748'364, 2'147'483'640}, Case{214'748'365, kMax}, Case{kMax, kMax},
                         Case{-214'748'364, -2'147'483'640}, Case{-214'748'365, kMin}, Case{kMin, kMin}}) {
        EXPECT_EQ(storedYearsToTurns(c.years), c.turns) << c.years;
        // The years are patched into the bytes because encoding cannot produce them: even the
        // largest turn count divides down to 214,748,364 years.
        Bytes bytes = encodeAt(GameOptions{}, 8);
        std::memcpy(bytes.data() + kVictoryAt + 10, &c.years, 4);  // years_turns, as years
        GameOptions read;
        EXPECT_EQ(decodeAt(bytes, 8, read), "");
        EXPECT_EQ(read.victory.years_turns, c.turns) << c.years;
    }
}

// Format 8 ends before these fields, so they keep what a new GameOptions holds. The limits are
// written out as numbers, so changing a default, and with it what an old state loads with, fails
// here.
TEST(OptionsCodecTest, Format8LeavesTheLaterFieldsAtTheirDefaults) {
    GameOptions read;
    EXPECT_EQ(decodeAt(encodeAt(test::sampleOptions(), 8), 8, read), "");
    GameOptions const fresh;
    EXPECT_FALSE(read.ai_sees_everything);
    EXPECT_EQ(read.ai_planning_budget, fresh.ai_planning_budget);
    EXPECT_EQ(read.ai_call_budget, 5'000'000);
    EXPECT_EQ(read.ai_memory_limit, 1'048'576);
    EXPECT_EQ(read.rules_hook_budget, 50'000'000);
    EXPECT_EQ(read.rules_turn_budget, 2'000'000'000);
    EXPECT_EQ(read.mod_data_limit, 1'048'576);
    EXPECT_TRUE(read.mod_options.empty());
}

TEST(OptionsCodecTest, WireOrderDiffersFromMemory) {
    GameOptions options;
    options.quadrant_size = 0x55;
    options.tech_areas_allowed = {0, 1, 2};
    // Bytes 30 to 33 hold the count of 3, and the three one-byte areas follow at 34 to 36.
    Bytes const bytes = encodeAt(options, 11);
    // tech_areas_allowed right after the four ints that follow the switches.
    EXPECT_EQ(Bytes(bytes.begin() + 30, bytes.begin() + 37), hexBytes("03 00 00 00 00 01 02"));
    // quadrant_size after simultaneous and the (empty) option_flags block.
    std::size_t const quadrantSizeAt = 3 + kVictoryAt + 34 + 1 + 4;
    // The leading 3 in the offset stands for the three areas, which push later fields back: 3 +
    // 100 + 34 + 1 + 4 = 142.
    EXPECT_EQ(bytes[quadrantSizeAt], 0x55);
    EXPECT_EQ(roundTrip(options, 11).tech_areas_allowed, (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST(OptionsCodecTest, ChecksOnlyItsSwitches) {
    Bytes bytes = encodeAt(GameOptions{}, 11);
    GameOptions read;
    bytes[8] = 2;  // all_warp_points_connected
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 9)");
    // Encoded afresh, because the bad switch at byte 8 would otherwise stop the decoder before it
    // reached byte 14.
    bytes = encodeAt(GameOptions{}, 11);
    bytes[14] = 0xFF;  // event_frequency: out of the setup's range, carried as it is
    EXPECT_EQ(decodeAt(bytes, 11, read), "");
    EXPECT_EQ(read.event_frequency, 0xFF);
}

// --- Galaxy. ---

TEST(GalaxyCodecTest, EmptyGalaxy) {
    Galaxy galaxy;
    galaxy.quadrant_type = "Ring";
    // The text's count and its four letters, two further four-byte fields, and the zero counts of
    // systems and objects: 24 bytes.
    EXPECT_EQ(encodeAt(galaxy, 11).size(), 4 + 4 + 4 + 4 + 4 + 4u);
    EXPECT_EQ(roundTrip(galaxy, 7), galaxy);
}

TEST(GalaxyCodecTest, SameAtEveryFormat) {
    Galaxy const galaxy = test::sampleGalaxy();
    Bytes const at11 = encodeAt(galaxy, 11);
    for (std::uint32_t version = 7; version <= 11; ++version) {
        EXPECT_EQ(encodeAt(galaxy, version), at11) << version;
        EXPECT_EQ(roundTrip(galaxy, version), galaxy) << version;
    }
    // 0.1 has no exact binary form, so storing it at a lower precision than double would make this
    // comparison fail.
    EXPECT_EQ(roundTrip(galaxy, 11).objects[1].conditions, 0.1);
}

TEST(GalaxyCodecTest, ObjectKindUpToComet) {
    Object object;
    object.kind = kObjectComet;
    Bytes bytes = encodeAt(object, 11);
    Object read;
    EXPECT_EQ(decodeAt(bytes, 11, read), "");
    EXPECT_EQ(read.kind, kObjectComet);
    // The kind follows the four-byte id and the four-byte slot.
    bytes[8] = 7;
    EXPECT_EQ(decodeAt(bytes, 11, read), "enum value out of range (at byte 9)");
}

// The decoder does not judge these values: a zero id, a none id inside a list and a sector of 13,
// 200 all come back unchanged.
TEST(GalaxyCodecTest, IdsAndSectorsAreTakenAsTheyCome) {
    System system;
    system.id = SystemId(0);
    system.objects = {ObjectId::none()};
    EXPECT_EQ(roundTrip(system, 11), system);
    Object object;
    object.sector = Sector{13, 200};
    EXPECT_EQ(roundTrip(object, 11).sector, (Sector{13, 200}));
}

TEST(GalaxyCodecTest, FreshElementsHoldTheirDefaults) {
    // One object claimed, the bytes end inside its kind.
    Bytes bytes = hexBytes("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  01 00 00 00  00 00 00 00  05 00 00 00");
    Galaxy galaxy;
    // The 28 bytes are four empty leading fields (16), the object count (4), the id (4) and the
    // slot (4). The claimed object is added before its fields are read, so after the failure it
    // stays in the list with id and slot filled in and the rest at their defaults.
    EXPECT_EQ(decodeAt(bytes, 11, galaxy), "unexpected end of data (at byte 28)");
    ASSERT_EQ(galaxy.objects.size(), 1u);
    Object const& object = galaxy.objects[0];
    EXPECT_EQ(object.id, ObjectId(0));
    EXPECT_EQ(object.slot, 5);
    EXPECT_EQ(object.kind, kObjectPlanet);
    EXPECT_EQ(object.system, SystemId::none());
    EXPECT_EQ(object.sector, (Sector{6, 6}));
    EXPECT_EQ(object.conditions, 0.5);
    EXPECT_EQ(object.destination, ObjectId::none());
}

TEST(GalaxyCodecTest, ListCountsAgainstTheBytes) {
    Galaxy galaxy;
    galaxy.systems.edit().resize(3);
    Bytes bytes = encodeAt(galaxy, 11);
    // Claim five systems: each takes 4+4+4+4+4+4+4+4 = 32 bytes, and with the
    // object list's four bytes there are enough for the count test.
    bytes[12] = 5;
    Galaxy read;
    // The data is 16 + 3 * 32 + 4 = 116 bytes long. Three systems read whole, and the fourth takes
    // the object count as its first field and then runs out. Systems are added one at a time, so
    // four remain, not five.
    EXPECT_EQ(decodeAt(bytes, 11, read), "unexpected end of data (at byte 116)");
    EXPECT_EQ(read.systems.size(), 4u);
    bytes[12] = 200;
    // A count of 200 cannot fit in the 100 bytes left, so it is refused right after being read, at
    // byte 16. The four systems from the previous decode into the same galaxy are gone as well.
    EXPECT_EQ(decodeAt(bytes, 11, read), "length out of range (at byte 16)");
    EXPECT_TRUE(read.systems.empty());
}

}  // namespace
}  // namespace vastrel::game
