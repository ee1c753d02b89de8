// The random-number state, the player turn, the map and the records that
// later formats append.

#include "game/codec/player_turn.h"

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

// Built on first use and shared by the tests here, which copy what they want to change.
GameState const& golden() {
    static GameState const state = test::goldenState();
    return state;
}

// Four eight-byte words, 32 bytes in all, with no count in front.
TEST(RandomStateCodec, UnseededWords) {
    EXPECT_EQ(encodeAt(RandomState{}, 11), hexBytes("f7d3e4b6b433fdfb 680c8b59c49b2be3 cfbf212b35852a27 e9dfac8ee31b59ac"));
}

TEST(PlayerTurnCodec, SimultaneousGameTakes18BytesFromFormat10) {
    Bytes const expected = hexBytes("FFFFFFFF 00 00000000 00000000 00000000 00");
    EXPECT_EQ(encodeAt(PlayerTurn{}, 11), expected);
    // Format 9 does not carry the last byte, nothing_left, and so takes 17 bytes.
    EXPECT_EQ(encodeAt(PlayerTurn{}, 9), Bytes(expected.begin(), expected.end() - 1));
}

TEST(PlayerTurnCodec, EveryFormatReadsBackWhatItCarries) {
    PlayerTurn const& turn = golden().player_turn;
    // If this list were empty, clearing it for format 7 below would change nothing and the case
    // would prove nothing.
    ASSERT_FALSE(turn.questions.front().tagged.empty());
    for (std::uint32_t version = 7; version <= 11; ++version) {
        PlayerTurn expected = turn;
        if (version < 8) expected.questions.front().tagged.clear();
        if (version < 10) expected.nothing_left = 0;
        EXPECT_EQ(roundTrip(turn, version), expected) << "format " << version;
    }
}

// Two four-byte ids and a six-byte location make 14 bytes. Format 8 adds the tagged list, here a
// four-byte count and one four-byte id, which gives 22.
TEST(PlayerTurnCodec, EntryQuestionOfFormat7Takes14Bytes) {
    TurnQuestion question{VehicleId{1}, FleetId{2}, test::locationAt(3), {VehicleId{4}}};
    EXPECT_EQ(encodeAt(question, 7).size(), 14u);
    EXPECT_EQ(encodeAt(question, 8).size(), 22u);
}

TEST(PlayerTurnCodec, StartedByteTwoFails) {
    PlayerTurn read;
    // The flag is byte 4, and the error gives the position after reading it.
    EXPECT_EQ(decodeAt(hexBytes("FFFFFFFF 02"), 11, read), "invalid boolean (at byte 5)");
}

TEST(PlayerTurnCodec, LaunchCutInsideItsAbility) {
    // One launch whose ability has only its first byte.
    PlayerTurn read;
    // The ability starts at byte 21, after 4 + 1 + 4 + 4 + 4 + 4 bytes. The error names that start
    // although one more byte is present.
    EXPECT_EQ(decodeAt(hexBytes("FFFFFFFF 00 00000000 01000000 01000000 FFFFFFFF 23"), 11, read),
              "unexpected end of data (at byte 21)");
}

TEST(MapCodec, StartingPointOpenToAnyPlayer) {
    EXPECT_EQ(encodeAt(StartingPoint{test::locationAt(2, 3, 4), -1}, 11), hexBytes("02000000 03 04 FFFFFFFF"));
    EXPECT_EQ(roundTrip(golden().left_facilities[0], 7), golden().left_facilities[0]);
}

TEST(ModRefCodec, FieldsInOrder) {
    mods::ModRef const mod{"m", "1", "i", true};
    EXPECT_EQ(encodeAt(mod, 11), hexBytes("01000000 6D 01000000 31 01000000 69 01"));
    EXPECT_EQ(roundTrip(mod, 11), mod);
}

TEST(ModRefCodec, ChangesGameByteTwoFails) {
    std::vector<mods::ModRef> read;
    Bytes const bytes = hexBytes("01000000 00000000 00000000 00000000 02");
    // The list count and three zero text lengths fill 16 bytes, so the flag is byte 16 and is
    // reported at 17. The error is collected from finish().
    ByteReader reader(bytes, 11);
    readModRefs(reader, read);
    auto const result = reader.finish();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "invalid boolean (at byte 17)");
}

TEST(RulesModTurnCodec, FieldsInOrder) {
    ModDataField const turn{"m", 1, 7, -1, {"a"}};
    // Each text and the list start with a four-byte count, and -1 is written as FFFFFFFF.
    EXPECT_EQ(encodeAt(turn, 11), hexBytes("01000000 6D 01 07000000 FFFFFFFF 01000000 01000000 61"));
    EXPECT_EQ(roundTrip(turn, 9), turn);
}

}  // namespace
}  // namespace vastrel::game
