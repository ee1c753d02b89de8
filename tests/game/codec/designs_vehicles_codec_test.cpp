// Design, vehicle and fleet records in each format.

#include "game/codec/designs_vehicles.h"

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

// Built on the first call and shared by the tests, so a test that needs other values changes a
// copy.
GameState const& golden() {
    static GameState const state = test::goldenState();
    return state;
}

Bytes tail(Bytes const& bytes, std::size_t count) { return Bytes(bytes.end() - static_cast<long>(count), bytes.end()); }

TEST(DesignCodec, EntryWithoutMountEndsInFF) {
    EXPECT_EQ(encodeAt(DesignEntry{5, -1}, 11), hexBytes("05000000 FFFFFFFF"));
}

TEST(DesignCodec, PictureFromFormat9) {
    Design const& design = golden().designs[0];
    // With an empty picture both formats would read back the same record and the comparisons below
    // would show nothing.
    ASSERT_FALSE(design.picture.empty());
    Design expected = design;
    expected.picture.clear();
    EXPECT_EQ(roundTrip(design, 8), expected);
    EXPECT_EQ(roundTrip(design, 9), design);
    Bytes const format9 = encodeAt(design, 9);
    EXPECT_EQ(format9.size(), encodeAt(design, 8).size() + 4 + design.picture.size());
    EXPECT_EQ(std::string(format9.end() - static_cast<long>(design.picture.size()), format9.end()), design.picture);
}

TEST(DesignCodec, EverBuiltByteTwoFails) {
    Bytes bytes = encodeAt(Design{}, 11);
    ASSERT_EQ(bytes.size(), 63u);
    // Offset 54 holds ever_built. The reader has already passed the byte when it refuses it, so
    // the error says 55.
    bytes[54] = 2;
    Design read;
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 55)");
}

TEST(DesignCodec, NoEntriesIsACountOfZero) {
    Bytes const bytes = encodeAt(Design{}, 11);
    EXPECT_EQ(Bytes(bytes.begin() + 20, bytes.begin() + 24), hexBytes("00000000"));
}

TEST(VehicleCodec, EveryFormatReadsBackWhatItCarries) {
    for (Vehicle const& vehicle : golden().vehicles) {
        for (std::uint32_t version = 7; version <= 11; ++version) {
            Vehicle expected = vehicle;
            // Mod data is carried from format 9, the repeat position and the orders' cargo and
            // planet_size from format 10. Below that they read back as defaults.
            if (version < 9) expected.mod_data.clear();
            if (version < 10) {
                expected.repeat_position = 0;
                for (Order& order : expected.orders) order.cargo = order.planet_size = 0;
            }
            EXPECT_EQ(roundTrip(vehicle, version), expected) << "vehicle " << vehicle.id.value << " format " << version;
        }
    }
}

TEST(VehicleCodec, WhatEndsTheRecordInEachFormat) {
    Vehicle vehicle;
    vehicle.arrival_serial = 0x0102030405060708;
    vehicle.repeat_position = 0x0A0B;
    // Integers are stored low byte first, so the serial's last byte, 08, comes first. Format 9
    // adds a mod data count of four zero bytes, and format 10 two bytes for the repeat position,
    // 0x0A0B as 0B 0A.
    EXPECT_EQ(tail(encodeAt(vehicle, 8), 8), hexBytes("0807060504030201"));
    EXPECT_EQ(tail(encodeAt(vehicle, 9), 12), hexBytes("0807060504030201 00000000"));
    EXPECT_EQ(tail(encodeAt(vehicle, 10), 14), hexBytes("0807060504030201 00000000 0B0A"));
}

// Neither 7 nor 200 is refused on reading, unlike a 2 in a boolean field.
TEST(VehicleCodec, StatusIsTakenAsItStands) {
    Vehicle vehicle;
    vehicle.status = 7;
    vehicle.facing = 200;
    EXPECT_EQ(roundTrip(vehicle, 11), vehicle);
}

TEST(VehicleCodec, CutInsideTheRepeatPosition) {
    Vehicle vehicle;
    vehicle.repeat_position = 3;
    Bytes bytes = encodeAt(vehicle, 11);
    bytes.pop_back();
    Vehicle read;
    // One of the field's two bytes is left. The reader doesn't consume it, so the error names the
    // field's start and the default 0 stays.
    EXPECT_EQ(decodeAt(bytes, 11, read), "unexpected end of data (at byte " + std::to_string(bytes.size() - 1) + ")");
    EXPECT_EQ(read.repeat_position, 0);
}

TEST(FleetCodec, EmptyFleetTakes43Bytes) {
    EXPECT_EQ(encodeAt(Fleet{}, 11).size(), 43u);
    EXPECT_EQ(encodeAt(Fleet{}, 7), encodeAt(Fleet{}, 11));
    EXPECT_EQ(roundTrip(golden().fleets[0], 7), golden().fleets[0]);
}

TEST(FleetCodec, MinisterByteTwoFails) {
    Bytes bytes = encodeAt(Fleet{}, 11);
    bytes[42] = 2;
    Fleet read;
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 43)");
}

TEST(FleetCodec, MemberCountBeyondTheBytesLeft) {
    Bytes bytes = encodeAt(Fleet{}, 11);
    // Those three take 12 bytes, so this makes the count 255 with only 27 bytes left after it. The
    // error comes at 16, just past the count, and the member set beforehand is gone.
    bytes[12] = 0xFF;  // the members count follows the id, the owner and the empty name
    Fleet read;
    read.members = {VehicleId{1}};
    EXPECT_EQ(decodeAt(bytes, 11, read), "length out of range (at byte 16)");
    EXPECT_TRUE(read.members.empty());
}

}  // namespace
}  // namespace vastrel::game
