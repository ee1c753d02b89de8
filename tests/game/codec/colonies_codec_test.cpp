// The colonies section: slot framing and the colony record in each format.

#include "game/codec/colonies.h"

#include "codec_test_support.h"
#include "state_samples.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::decodeAt;
using test::encodeAt;
using test::hexBytes;

// The static is built on the first call and holds its own copy, so the reference stays good for
// the rest of the run. Slot 1 is dereferenced unchecked and has to hold a colony.
Colony const& sampleColony() {
    static Colony const colony = *test::goldenState().colonies[1];
    return colony;
}

// colonySlots takes a non-const reference, so the const is cast away. That holds only while
// writing leaves the slots untouched, since a caller passes a vector declared const.
Bytes slotsAt(std::vector<std::optional<Colony>> const& slots, std::uint32_t version) {
    Bytes bytes;
    ByteWriter writer(bytes, version);
    WriteIo<ByteWriter> io(writer);
    colonySlots(io, const_cast<std::vector<std::optional<Colony>>&>(slots));
    return bytes;
}

std::string readSlots(Bytes const& bytes, std::uint32_t version, std::vector<std::optional<Colony>>& slots) {
    ByteReader reader(bytes, version);
    readColonies(reader, slots);
    // No result is checked before this point: an error met while reading stays in the reader and
    // comes out here.
    auto const result = reader.finish();
    return result.ok() ? std::string() : result.error();
}

// An empty list still costs its four-byte count: destroyed_facilities adds 4 in format 8 and
// mod_data 4 in format 9. The repeat position adds 2 in format 10, so 123 + 4 + 4 + 2 = 133.
TEST(ColonyCodec, EmptyColonyTakes123BytesInFormat7And133InFormat11) {
    EXPECT_EQ(encodeAt(Colony{}, 7).size(), 123u);
    EXPECT_EQ(encodeAt(Colony{}, 8).size(), 127u);
    EXPECT_EQ(encodeAt(Colony{}, 9).size(), 131u);
    EXPECT_EQ(encodeAt(Colony{}, 10).size(), 133u);
    EXPECT_EQ(encodeAt(Colony{}, 11).size(), 133u);
}

TEST(ColonyCodec, MilitiaAndInvaderOfNobodyAreEightBytesOfFF) {
    Colony colony;
    colony.planet = ObjectId{0};
    colony.owner = EmpireId{0};
    // The slice starts four bytes before field 14, so the zeros end field 13 and the FF bytes must
    // begin at offset 65 exactly.
    Bytes const bytes = encodeAt(colony, 11);
    // Fields 1 to 13 of an empty colony take 65 bytes.
    EXPECT_EQ(Bytes(bytes.begin() + 61, bytes.begin() + 73), hexBytes("00000000 FFFFFFFF FFFFFFFF"));
}

TEST(ColonyCodec, CloakLevelsAreWrittenWhenNotCloaked) {
    Bytes const bytes = encodeAt(Colony{}, 7);
    // The five cloak levels, then the five sensor levels, end the record.
    EXPECT_EQ(Bytes(bytes.end() - 40, bytes.end()),
              hexBytes("01000000 01000000 01000000 01000000 01000000 01000000 00000000 00000000 00000000 00000000"));
}

TEST(ColonyCodec, EveryFormatReadsBackWhatItCarries) {
    for (std::uint32_t version = 7; version <= 11; ++version) {
        // Decoding starts from a default record, so a field the format does not carry comes back
        // as its default and is reset here.
        Colony expected = sampleColony();
        if (version < 8) expected.destroyed_facilities.clear();
        if (version < 9) expected.mod_data.clear();
        if (version < 10) expected.repeat_position = 0;
        if (version < 10) {
            for (Order& order : expected.orders) order.cargo = order.planet_size = 0;
        }
        EXPECT_EQ(test::roundTrip(sampleColony(), version), expected) << "format " << version;
    }
}

TEST(ColonyCodec, Format11WithoutModDataIsSixBytesLongerThanFormat8) {
    Colony colony = sampleColony();
    colony.mod_data.clear();
    // Orders go too, because a single order also grows between these formats. What remains is the
    // empty mod_data count (4) and the repeat position (2).
    colony.orders.clear();
    EXPECT_EQ(encodeAt(colony, 11).size(), encodeAt(colony, 8).size() + 6);
}

TEST(ColonySlots, ThreeObjectsWithAColonyOnTheMiddleOne) {
    Colony colony;
    colony.planet = ObjectId{1};
    std::vector<std::optional<Colony>> const slots{std::nullopt, colony, std::nullopt};
    // A four-byte count, then a presence byte for each slot; a record follows only after a 1.
    Bytes expected = hexBytes("03000000 00 01");
    Bytes const record = encodeAt(colony, 11);
    expected.insert(expected.end(), record.begin(), record.end());
    expected.push_back(0);
    EXPECT_EQ(slotsAt(slots, 11), expected);

    std::vector<std::optional<Colony>> read;
    EXPECT_EQ(readSlots(expected, 11, read), "");
    EXPECT_EQ(read, slots);
}

TEST(ColonySlots, NoSlotsTakeFourBytes) {
    // Starting with three slots shows that reading replaces the old contents.
    std::vector<std::optional<Colony>> read(3);
    EXPECT_EQ(readSlots(hexBytes("00000000"), 11, read), "");
    EXPECT_TRUE(read.empty());
}

TEST(ColonySlots, PresenceByteTwoFailsAndLeavesTheSlotEmpty) {
    std::vector<std::optional<Colony>> read;
    // The position is the one after the bad byte: 4 for the count, 1 for the empty slot, 1 for the
    // 02.
    EXPECT_EQ(readSlots(hexBytes("02000000 00 02"), 11, read), "invalid boolean (at byte 6)");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FALSE(read[1].has_value());
}

TEST(ColonySlots, CountAboveTheBytesLeftEmptiesTheSlots) {
    std::vector<std::optional<Colony>> read(2);
    // Five slots need at least five presence bytes and two are left, so the count itself is
    // refused.
    EXPECT_EQ(readSlots(hexBytes("05000000 00 00"), 11, read), "length out of range (at byte 4)");
    EXPECT_TRUE(read.empty());
}

TEST(ColonyCodec, ChecksItsFlags) {
    Colony colony;
    Bytes bytes = encodeAt(colony, 11);
    bytes[59] = 2;  // minister
    Colony read;
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 60)");
}

}  // namespace
}  // namespace vastrel::game
