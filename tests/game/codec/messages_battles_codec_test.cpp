// Diplomatic messages, pending events and battle records.

#include "game/codec/messages_battles.h"

#include "codec_test_support.h"
#include "state_samples.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::decodeAt;
using test::encodeAt;
using test::hexBytes;
using test::roundTrip;

// Built once, on the first call, and then shared by the tests below as a const reference, so no
// test can alter what another one sees.
GameState const& golden() {
    static GameState const state = test::goldenState();
    return state;
}

// Encodes a battle in its list form, which battleEntry writes, whereas encodeAt gives the record
// alone. The two differ by four bytes: 34 against 30 for an empty battle. The cast is needed
// because battleEntry takes a non-const record; here it is paired with a writing io.
Bytes entryAt(BattleRecord const& battle, std::uint32_t version) {
    Bytes bytes;
    ByteWriter writer(bytes, version);
    WriteIo<ByteWriter> io(writer);
    battleEntry(io, const_cast<BattleRecord&>(battle));
    return bytes;
}

TEST(MessageCodec, EmptyMessageTakes56BytesWithTwoZeroCountsAfterTheTreaty) {
    Bytes const bytes = encodeAt(Message{}, 11);
    // The slice below starts on the treaty at byte 25, takes in the two four-byte counts at 26 to
    // 33 and ends on byte 34, the first one after them.
    ASSERT_EQ(bytes.size(), 56u);
    // id, sender, recipient, turn, type, tone, empty text, treaty: 26 bytes.
    EXPECT_EQ(Bytes(bytes.begin() + 25, bytes.begin() + 35), hexBytes("02 00000000 00000000 FF"));
}

TEST(MessageCodec, RoundTripWithItems) { EXPECT_EQ(roundTrip(golden().messages[0], 7), golden().messages[0]); }

struct BoundCase {
    char const* name;
    std::size_t offset;  // in a message with one offered item
    std::uint8_t byte;
    char const* error;   // empty: accepted
};

class MessageBounds : public ::testing::TestWithParam<BoundCase> {};

// Starts from a valid message and replaces a single byte, so the outcome depends on that byte
// alone.
TEST_P(MessageBounds, TypeAndTreatiesAreChecked) {
    Message message;
    message.offer.push_back(PackageItem{});
    Bytes bytes = encodeAt(message, 11);
    bytes[GetParam().offset] = GetParam().byte;
    Message read;
    std::string const error = decodeAt(bytes, 11, read);
    if (*GetParam().error == '\0') {
        EXPECT_EQ(error, "");
    } else {
        // An error names the position after the byte that was read, hence the offset plus one: a
        // bad type at offset 16 is reported at byte 17.
        EXPECT_EQ(error, std::string(GetParam().error) + " (at byte " + std::to_string(GetParam().offset + 1) + ")");
    }
}

// The type is byte 16, the message's treaty byte 25, the item's kind byte
// 30 and its treaty byte 30 + 1 + 24 + 16 = 71.
INSTANTIATE_TEST_SUITE_P(Messages, MessageBounds,
                         ::testing::Values(BoundCase{"RefuseDemand", 16, 34, ""},
                                           BoundCase{"TypeBeyond", 16, 35, "enum value out of range"},
                                           BoundCase{"Partnership", 25, 9, ""},
                                           BoundCase{"TreatyBeyond", 25, 10, "enum value out of range"},
                                           BoundCase{"ItemKindNine", 30, 9, ""},
                                           BoundCase{"ItemTreatyBeyond", 71, 10, "enum value out of range"}),
                         [](auto const& info) { return std::string(info.param.name); });

// The item offsets above rest on this size: a first item fills bytes 30 to 75 of a message, after
// the 26-byte head and the offer's count.
TEST(PackageItemCodec, Takes46Bytes) { EXPECT_EQ(encodeAt(PackageItem{}, 11).size(), 46u); }

// Six little-endian four-byte fields in declaration order, so the closing 60 is written as
// 3C000000. A default event has all bits set in the first five and zero in the last.
TEST(PendingEventCodec, FreeEntry) {
    EXPECT_EQ(encodeAt(PendingEvent{}, 11), hexBytes("FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00000000"));
    PendingEvent const event{4, 1, 2, 3, 5, 60};
    EXPECT_EQ(encodeAt(event, 11), hexBytes("04000000 01000000 02000000 03000000 05000000 3C000000"));
}

TEST(BattleCodec, EmptyEntryTakes34BytesEndingInItsNumber) {
    EXPECT_EQ(entryAt(BattleRecord{}, 11),
              hexBytes("00000000 FFFFFFFF 0606 00000000 00000000 00000000 00000000 00000000 FFFFFFFF"));
    EXPECT_EQ(encodeAt(BattleRecord{}, 11).size(), 30u);
}

// The eight extra bytes from format 10 on are value2 and value3. Format 9 has no room for them, so
// they read back as 0 while the other fields survive.
TEST(BattleCodec, EventTakes23BytesBeforeFormat10And31After) {
    BattleRecord::Event const event{2, 3, 0, 1, 4, 5, 25, 7, 1, 5, 20};
    EXPECT_EQ(encodeAt(event, 9).size(), 23u);
    EXPECT_EQ(encodeAt(event, 10).size(), 31u);
    BattleRecord::Event expected = event;
    expected.value2 = expected.value3 = 0;
    EXPECT_EQ(roundTrip(event, 9), expected);
    EXPECT_EQ(roundTrip(event, 10), event);
}

TEST(BattleCodec, EmptyGroundCombatTakes70Bytes) {
    EXPECT_EQ(encodeAt(BattleRecord::GroundCombat{}, 11).size(), 70u);
}

TEST(BattleCodec, GroundCombatOutcomeByteTwoFails) {
    Bytes bytes = encodeAt(BattleRecord::GroundCombat{}, 11);
    // Byte 65 is read as a boolean, which accepts 0 and 1 only.
    bytes[65] = 2;
    BattleRecord::GroundCombat read;
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 66)");
}

// Unlike the treaties above, this kind has no range check in the decoder: 9 is read without an
// error and comes back unchanged.
TEST(BattleCodec, PieceKindIsTakenAsItStands) {
    BattleRecord::Piece piece;
    piece.kind = 9;
    EXPECT_EQ(roundTrip(piece, 11), piece);
}

TEST(BattleCodec, WholeBattleRoundTrips) {
    BattleRecord const& battle = golden().battles[0];
    Bytes const bytes = entryAt(battle, 11);
    std::vector<BattleRecord> read;
    // readBattles expects a whole list, so a little-endian count of 1 is put in front of the
    // single entry.
    Bytes counted = hexBytes("01000000");
    counted.insert(counted.end(), bytes.begin(), bytes.end());
    ByteReader listReader(counted, 11);
    readBattles(listReader, read);
    ASSERT_TRUE(listReader.finish().ok());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], battle);
}

}  // namespace
}  // namespace vastrel::game
