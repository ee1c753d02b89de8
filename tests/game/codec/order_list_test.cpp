/*
 * Drives encodeOrders and decodeOrders over whole containers, in which a 32-byte header is
 * followed by empire, turn, command count and the commands. The helper encoded goes through the
 * real writer, while containerOf wraps payloads made by hand or at an older format, so that a test
 * gets past the header and reaches the payload reader. errorOf reduces a decode to its message,
 * with an empty text for success. Offsets in the expected messages count from the start of the
 * payload, not of the container.
 */
#include "game/codec/order_list.h"

#include "codec_test_support.h"
#include "game/codec/byte_reader.h"
#include "game/codec/command_codec.h"
#include "game/codec/command_layouts.h"
#include "game/codec/container.h"
#include "game/codec/formats.h"
#include "sample_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::hexBytes;

// A failed encode is recorded as a test failure but does not stop the caller, which then goes on
// with empty bytes.
Bytes encoded(EmpireOrders const& orders) {
    auto result = encodeOrders(orders);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    return result.ok() ? result.value() : Bytes{};
}

// A container around a payload written by hand, at any format.
Bytes containerOf(Bytes const& payload, std::uint32_t format = kCurrentFormat) {
    Bytes bytes = makeContainer(kOrdersMagic, payload);
    // The format sits in bytes 8 to 11, lowest byte first, so format 10 becomes 0A 00 00 00. It is
    // overwritten after makeContainer has filled in the header for this payload.
    for (std::size_t i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(format >> (8 * i));
    return bytes;
}

std::string errorOf(Bytes const& bytes) {
    auto const result = decodeOrders(bytes);
    return result.ok() ? std::string() : result.error();
}

TEST(OrderListCodec, EmptyListIs44Bytes) {
    EmpireOrders const orders{EmpireId{3}, 12, {}};
    Bytes const bytes = encoded(orders);
    ASSERT_EQ(bytes.size(), 32U + 12U);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), hexBytes("56 53 54 4C 4F 52 44 52"));  // "VSTLORDR"
    // Three four-byte numbers, lowest byte first: empire 3, turn 12 (0C) and a count of zero.
    EXPECT_EQ(Bytes(bytes.begin() + 32, bytes.end()), hexBytes("03 00 00 00 0C 00 00 00 00 00 00 00"));
    auto const decoded = decodeOrders(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), orders);
}

TEST(OrderListCodec, EveryCommandRoundTrips) {
    EmpireOrders const orders{EmpireId{1}, 40, test::sampleCommands()};
    auto const decoded = decodeOrders(encoded(orders));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), orders);
}

TEST(OrderListCodec, OlderFormatsAreRead) {
    EmpireOrders const orders{EmpireId{1}, 40, test::sampleCommands()};
    for (std::uint32_t version = kOldestFormat; version < kCurrentFormat; ++version) {
        Bytes payload;
        // The writer's version and the one containerOf puts in the header must agree, or the
        // reader would look for fields that were not written, or miss some that were.
        ByteWriter writer(payload, version);
        writeRecord(writer, orders);
        auto const decoded = decodeOrders(containerOf(payload, version));
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        ASSERT_EQ(decoded.value().commands.size(), orders.commands.size());
        for (std::size_t i = 0; i < orders.commands.size(); ++i) {
            EXPECT_EQ(decoded.value().commands[i], test::commandAsReadAt(orders.commands[i], version))
                << cmd::commandNameAt(i) << " at format " << version;
        }
    }
}

TEST(OrderListCodec, Failures) {
    struct Case {
        char const* what;
        Bytes bytes;
        char const* error;
    };
    Bytes const save = makeContainer(kSavedGameMagic, hexBytes("00"));
    // In the payloads below, empire, turn and count fill bytes 0 to 11, so the first command's
    // index is byte 12. Index 59 (3B) is one past the last alternative and is reported at 13, once
    // read. 40 42 0F 00 is 1,000,000, refused right after the count. Command 3 with its four-byte
    // id ends at byte 17, which leaves one byte over; with the id cut to two bytes, the error
    // names byte 13, where the id starts.
    Case const cases[] = {
        {"a saved game", save, "this is a Vastrel saved game, not an order list"},
        {"index 59", containerOf(hexBytes("02 00 00 00 07 00 00 00 01 00 00 00 3B")),
         "the order list is corrupt: unknown variant alternative (at byte 13)"},
        {"a million commands in a few bytes", containerOf(hexBytes("02 00 00 00 07 00 00 00 40 42 0F 00 03 05")),
         "the order list is corrupt: length out of range (at byte 12)"},
        {"a stray byte", containerOf(hexBytes("02 00 00 00 07 00 00 00 01 00 00 00 03 05 00 00 00 00")),
         "the order list is corrupt: unexpected data after the end (at byte 17)"},
        {"cut inside a command", containerOf(hexBytes("02 00 00 00 07 00 00 00 01 00 00 00 03 05 00")),
         "the order list is corrupt: unexpected end of data (at byte 13)"},
    };
    for (Case const& c : cases) EXPECT_EQ(errorOf(c.bytes), c.error) << c.what;
}

// Cut anywhere, an order list fails with a message and never crashes: a
// cut container fails its header checks, and a payload cut inside (with its
// header fixed to match) fails in the reader.
TEST(OrderListCodec, TruncationAtEveryOffsetFailsCleanly) {
    EmpireOrders const orders{EmpireId{1}, 40, test::sampleCommands()};
    Bytes const whole = encoded(orders);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Bytes const cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(errorOf(cut).empty()) << "cut at " << size;
    }
    Bytes const payload(whole.begin() + 32, whole.end());
    for (std::size_t size = 0; size < payload.size(); ++size) {
        Bytes const cut(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(size));
        std::string const error = errorOf(containerOf(cut));
        EXPECT_TRUE(error.starts_with("the order list is corrupt: ")) << "payload cut at " << size << ": " << error;
    }
}

TEST(OrderListCodec, AFullListOfTheSmallestCommandsStaysWithinItsBudget) {
    EmpireOrders orders{EmpireId{1}, 2, {}};
    // On the wire this command is five bytes, an index and a four-byte id, but in memory it takes
    // a whole cmd::Command. 327,680 bytes of commands therefore grow considerably when read.
    orders.commands.assign(65'536, cmd::Command{cmd::LeaveFleet{VehicleId{4}}});
    auto const full = encodeOrders(orders);
    ASSERT_TRUE(full.ok());
    Bytes const payload(full.value().begin() + 32, full.value().end());
    ByteReader reader(payload, kCurrentFormat);
    EmpireOrders read;
    readEmpireOrders(reader, read);
    EXPECT_TRUE(reader.finish().ok());
    EXPECT_EQ(read, orders);
    // Without this lower bound, a reader that charged nothing would pass the budget check below.
    EXPECT_GE(reader.memoryCharged(), orders.commands.size() * sizeof(cmd::Command));
    EXPECT_LE(reader.memoryCharged(), reader.memoryBudget());

    // One more is neither written nor read.
    orders.commands.push_back(cmd::LeaveFleet{VehicleId{4}});
    auto const over = encodeOrders(orders);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error(), "the order list cannot be written: it holds 65537 commands, at most 65536 are read back");
    Bytes longer = full.value();
    // 65,536 is stored as 00 00 01 00 and 65,537 as 01 00 01 00, so the lowest byte alone has to
    // change. It lies 8 bytes into the payload, after empire and turn.
    longer[32 + 8] = 0x01;  // the count, 65,537
    longer.insert(longer.end(), {0x03, 0x04, 0x00, 0x00, 0x00});
    EXPECT_EQ(errorOf(containerOf(Bytes(longer.begin() + 32, longer.end()))),
              "the order list is corrupt: more than 65,536 commands (at byte 12)");
}

TEST(OrderListCodec, UnreadableOrdersAreNotWritten) {
    EmpireOrders orders{EmpireId{1}, 2, {cmd::SetEmail{std::string(kMaxTextBytes + 1, 'a')}}};
    auto const result = encodeOrders(orders);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(),
              "the order list cannot be written: a command holds a text longer than 16777216 bytes or a list too "
              "long to count");
    // Dropping one byte brings the text to exactly the limit, which must be both written and read
    // back.
    std::get<cmd::SetEmail>(orders.commands[0]).email.resize(kMaxTextBytes);
    auto const largest = encodeOrders(orders);
    ASSERT_TRUE(largest.ok());
    EXPECT_TRUE(decodeOrders(largest.value()).ok());
}

}  // namespace
}  // namespace vastrel::game
