/*
 * Encodes commands to bytes and reads them back, checking exact layouts, sizes and error texts
 * across the formats. It works at three levels: a single command is an index byte and its fields,
 * a list puts a four-byte count before the commands, and an order list payload puts the empire and
 * the turn before the list. Small helpers wrap each level, so a test compares either bytes or an
 * error string that is empty on success. In the errors, a value that was read and refused is
 * reported at the position just after it, while one that is cut short is reported where it starts.
 */
#include "game/codec/command_codec.h"

#include "codec_test_support.h"
#include "game/codec/command_layouts.h"
#include "game/codec/formats.h"
#include "sample_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::hexBytes;

// Writes one command with no count in front, so offset 0 is the index byte. The cast is needed
// because io.variant takes a non-const reference; writing must leave the command as it was.
Bytes commandBytes(cmd::Command const& command, std::uint32_t version) {
    Bytes bytes;
    ByteWriter writer(bytes, version);
    WriteIo<ByteWriter> io(writer);
    io.variant(const_cast<cmd::Command&>(command));
    return bytes;
}

// Goes through encodeCommands, so the four-byte count is included even when the list is empty.
Bytes listBytes(std::vector<cmd::Command> const& commands, std::uint32_t version) {
    Bytes bytes;
    ByteWriter writer(bytes, version);
    encodeCommands(writer, commands);
    return bytes;
}

// Empty on success, else the reader's text with its position.
std::string readList(Bytes const& bytes, std::uint32_t version, std::vector<cmd::Command>& commands) {
    ByteReader reader(bytes, version);
    readCommands(reader, commands);
    // An error from readCommands stays in the reader until this call. The caller's vector keeps
    // whatever the read left in it, which the tests inspect after a failure.
    auto const finished = reader.finish();
    return finished.ok() ? std::string() : finished.error();
}

// Unlike readList, this leaves the reader to decodeOrderListPayload, which hands back a bool and
// fills the error text itself.
std::string decodePayload(Bytes const& payload, std::uint32_t version, EmpireOrders& orders) {
    std::string error;
    return decodeOrderListPayload(payload, version, orders, error) ? std::string() : error;
}

TEST(CommandCodec, EveryCommandRoundTripsAtEveryFormat) {
    std::vector<cmd::Command> const samples = test::sampleCommands();
    // There has to be one sample for each alternative, in index order, so a command added without
    // a sample stops the test here.
    ASSERT_EQ(samples.size(), cmd::kCommandCount);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        ASSERT_EQ(samples[index].index(), index);
        // A sample equal to the default could round trip even if its fields were never written,
        // because the lost values would come back as defaults.
        EXPECT_NE(samples[index], cmd::defaultCommand(index)) << "sample " << index << " is all defaults";
    }
    for (std::uint32_t version = kOldestFormat; version <= kCurrentFormat; ++version) {
        std::vector<cmd::Command> read;
        // All samples travel in one list, so a command that reads a byte too many or too few also
        // upsets the ones after it.
        ASSERT_EQ(readList(listBytes(samples, version), version, read), "") << "format " << version;
        ASSERT_EQ(read.size(), samples.size());
        for (std::size_t index = 0; index < samples.size(); ++index) {
            // The expected value depends on the format, since older ones carry fewer fields:
            // EnterSector, for one, is four bytes shorter at 7 than at 8.
            EXPECT_EQ(read[index], test::commandAsReadAt(samples[index], version))
                << cmd::commandNameAt(index) << " at format " << version;
        }
    }
}

TEST(CommandCodec, DefaultsRoundTripAndTheIndexByteLeads) {
    for (std::size_t index = 0; index < cmd::kCommandCount; ++index) {
        cmd::Command const command = *cmd::defaultCommand(index);
        Bytes const bytes = commandBytes(command, kCurrentFormat);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.front(), index);
        std::vector<cmd::Command> read;
        // A count of 1, little-endian, turns the single command into a list that readList accepts.
        Bytes list = hexBytes("01 00 00 00");
        list.insert(list.end(), bytes.begin(), bytes.end());
        ASSERT_EQ(readList(list, kCurrentFormat, read), "") << cmd::commandNameAt(index);
        EXPECT_EQ(read.at(0), command) << cmd::commandNameAt(index);
    }
}

TEST(CommandCodec, FixedLayouts) {
    struct Case {
        char const* what;
        cmd::Command command;
        std::uint32_t version;
        char const* hex;
    };
    cmd::SetMinisters fleetsOnly;
    fleetsOnly.fleets = true;
    // Expected as 1B, then 02 00 00 00 for the 2, 01 for a waypoint being present, 01 00 00 00 41
    // for the length and text of "A", 01 00 00 00 for the system, 02 03 for the sector and 01 for
    // the last member. Without a waypoint the command ends after a presence byte of 00.
    cmd::SetWaypoint withWaypoint{2, Waypoint{"A", Location{SystemId{1}, Sector{2, 3}}, 1}};
    // An optional is a presence byte, followed by the value only when that byte is 1.
    // SetEncounterOptions{5, nullopt, false} therefore gives 25, then 01 05, 00 and 01 00, which
    // keeps a false apart from a member that is not set.
    Case const cases[] = {
        {"LeaveFleet", cmd::LeaveFleet{VehicleId{5}}, 11, "03 05 00 00 00"},
        {"SetEmail, empty", cmd::SetEmail{}, 11, "33 00 00 00 00"},
        {"Retrofit at 10", cmd::Retrofit{VehicleId{1}, 2, {}}, 10, "10 01 00 00 00 02 00 00 00"},
        {"Retrofit at 11", cmd::Retrofit{VehicleId{1}, 2, {}}, 11, "10 01 00 00 00 02 00 00 00 FF FF FF FF 06 06"},
        {"Scrap at 7 keeps move_first", cmd::Scrap{}, 7, "08 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 06 06"},
        {"Scrap at 10 adds type_wide", cmd::Scrap{}, 10,
         "08 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 06 06 00"},
        {"EnterSector at 7", cmd::EnterSector{}, 7, "26 FF FF FF FF FF FF FF FF FF FF FF FF 06 06 01"},
        {"EnterSector at 8", cmd::EnterSector{}, 8, "26 FF FF FF FF FF FF FF FF FF FF FF FF 06 06 01 00 00 00 00"},
        {"SetWaypoint clearing", cmd::SetWaypoint{3, std::nullopt}, 11, "1B 03 00 00 00 00"},
        {"SetWaypoint setting", withWaypoint, 11, "1B 02 00 00 00 01 01 00 00 00 41 01 00 00 00 02 03 01"},
        {"SetMinisters, fleets only", fleetsOnly, 11, "24 00 00 00 00 00 00 01 01"},
        {"SetEncounterOptions", cmd::SetEncounterOptions{5, std::nullopt, false}, 11, "25 01 05 00 01 00"},
        {"Mothball", cmd::Mothball{VehicleId{1}, true}, 11, "09 01 00 00 00 01"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(commandBytes(c.command, c.version), hexBytes(c.hex)) << c.what;
    }
}

TEST(CommandCodec, SetOrdersSizeByFormat) {
    cmd::SetOrders orders;
    orders.fleet = FleetId{4};
    orders.orders.push_back(Order{});
    Bytes const at11 = commandBytes(orders, 11);
    // The 13 bytes ahead of the order are the index, two ids and the count, so one default order
    // takes 34 bytes at format 11, 33 at 10 and 30 at 9.
    ASSERT_EQ(at11.size(), 47U);
    EXPECT_EQ(Bytes(at11.begin(), at11.begin() + 13), hexBytes("00 FF FF FF FF 04 00 00 00 01 00 00 00"));
    EXPECT_EQ(Bytes(at11.end() - 9, at11.end()), hexBytes("00 00 00 FF FF FF FF 00 00"));
    EXPECT_EQ(commandBytes(orders, 10).size(), 46U);
    Bytes const at9 = commandBytes(orders, 9);
    ASSERT_EQ(at9.size(), 43U);
    // At format 9 the four FF bytes close the order; at 11 two more bytes follow them.
    EXPECT_EQ(Bytes(at9.end() - 5, at9.end()), hexBytes("00 FF FF FF FF"));
}

TEST(CommandCodec, ListFrame) {
    EXPECT_EQ(listBytes({}, 11), hexBytes("00 00 00 00"));
    // The vector starts with a command in it to show that reading an empty list clears it.
    std::vector<cmd::Command> read{cmd::LeaveFleet{}};
    EXPECT_EQ(readList(hexBytes("00 00 00 00"), 11, read), "");
    EXPECT_TRUE(read.empty());
}

TEST(CommandCodec, OrderListPayloadExample) {
    EmpireOrders orders{EmpireId{2}, 7, {cmd::LeaveFleet{VehicleId{5}}}};
    Bytes payload;
    ByteWriter writer(payload, 11);
    writeEmpireOrders(writer, orders);
    // Empire 2, turn 7, a count of 1, then LeaveFleet (03) for vehicle 5: 4 + 4 + 4 + 5 = 17
    // bytes.
    Bytes const expected = hexBytes("02 00 00 00 07 00 00 00 01 00 00 00 03 05 00 00 00");
    ASSERT_EQ(payload, expected);
    EmpireOrders read;
    ASSERT_EQ(decodePayload(payload, 11, read), "");
    EXPECT_EQ(read, orders);
}

TEST(CommandCodec, ReadingErrors) {
    struct Case {
        char const* what;
        char const* payload;
        std::uint32_t version;
        char const* error;
    };
    // The header takes 12 bytes, so a first command's index byte ends at 13. A count is refused at
    // 12, before any command is read, when it exceeds the bytes left: 5 commands cannot fit in 4
    // bytes, nor 1 in none.
    Case const cases[] = {
        {"index 59", "02 00 00 00 07 00 00 00 01 00 00 00 3B", 11, "unknown variant alternative (at byte 13)"},
        {"index 255", "02 00 00 00 07 00 00 00 01 00 00 00 FF", 11, "unknown variant alternative (at byte 13)"},
        {"count above the bytes left", "02 00 00 00 07 00 00 00 05 00 00 00 03 05 00 00", 11,
         "length out of range (at byte 12)"},
        {"count with no command", "02 00 00 00 07 00 00 00 01 00 00 00", 11, "length out of range (at byte 12)"},
        {"cut before the turn", "02 00 00 00 07 00", 11, "unexpected end of data (at byte 4)"},
        {"cut inside a command", "02 00 00 00 07 00 00 00 01 00 00 00 03 05 00", 11,
         "unexpected end of data (at byte 13)"},
        {"stray byte", "02 00 00 00 07 00 00 00 01 00 00 00 03 05 00 00 00 00", 11,
         "unexpected data after the end (at byte 17)"},
        {"Mothball flag 2", "02 00 00 00 07 00 00 00 01 00 00 00 09 05 00 00 00 02", 11, "invalid boolean (at byte 18)"},
        {"encounter flag value 2", "02 00 00 00 07 00 00 00 01 00 00 00 25 00 01 02 00", 11,
         "invalid boolean (at byte 16)"},
        {"optional presence 2", "02 00 00 00 07 00 00 00 01 00 00 00 25 02 00 00", 11, "invalid boolean (at byte 14)"},
        {"empty payload", "", 11, "unexpected end of data (at byte 0)"},
    };
    for (Case const& c : cases) {
        // Empire 9 and turn 1 occur in none of the payloads, so a partly filled result would show.
        // The stray byte case matters most: everything in it decodes before the failure is found.
        EmpireOrders orders{EmpireId{9}, 1, {}};
        EXPECT_EQ(decodePayload(hexBytes(c.payload), c.version, orders), c.error) << c.what;
        EXPECT_EQ(orders, (EmpireOrders{EmpireId{9}, 1, {}})) << c.what << ": a failure hands nothing over";
    }
}

TEST(CommandCodec, CheckedCodesInCarriedRecords) {
    // Encodes a one-command list, overwrites a single byte and returns the read error. The offset
    // `at` counts from the command's index byte, and the 4 added below skips the list count.
    auto errorOf = [](cmd::Command command, std::uint32_t version, std::size_t at, std::uint8_t value) {
        Bytes list = hexBytes("01 00 00 00");
        Bytes const bytes = commandBytes(command, version);
        list.insert(list.end(), bytes.begin(), bytes.end());
        list.at(4 + at) = value;
        std::vector<cmd::Command> read;
        return readList(list, version, read);
    };
    cmd::SetOrders orders;
    orders.orders.push_back(Order{});
    // Index byte, vehicle, fleet and the count come before the order.
    std::size_t const kind = 1 + 4 + 4 + 4;
    // The position is count + offset + the byte itself: 4 + 13 + 1 = 18, and for the next check 4
    // + 39 + 1 = 44.
    EXPECT_EQ(errorOf(orders, 11, kind, 30), "enum value out of range (at byte 18)");
    EXPECT_EQ(errorOf(orders, 11, kind + 26, 8), "enum value out of range (at byte 44)");
    EXPECT_EQ(errorOf(orders, 11, kind + 23, 200), "") << "resources are taken as they come";
    // 35 is the first value refused and 34 the last one taken, so both sides of the limit are
    // pinned.
    EXPECT_EQ(errorOf(cmd::SendMessage{}, 11, 1 + 16, 35), "enum value out of range (at byte 22)");
    EXPECT_EQ(errorOf(cmd::SendMessage{}, 11, 1 + 16, 34), "");
}

TEST(CommandCodec, ShortestFormsAtFormat7) {
    // The 1U is the index byte; the rest is the size of the options themselves.
    EXPECT_EQ(commandBytes(cmd::SetInterfaceOptions{}, 7).size(), 1U + 66U);
    EXPECT_EQ(commandBytes(cmd::SetInterfaceOptions{}, 8).size(), 1U + 68U);
    EXPECT_EQ(commandBytes(cmd::SetInterfaceOptions{}, 10).size(), 1U + 78U);
    cmd::CreateDesign design{test::sampleDesign()};
    // Format 9 adds the picture to a design as a four-byte length and its characters.
    EXPECT_EQ(commandBytes(design, 9).size() - commandBytes(design, 8).size(), 4U + design.design.picture.size());
}

TEST(CommandCodec, LargeCountsReserveLittle) {
    // 65,536 LeaveFleet commands, the most a list holds: the count passes the
    // bytes-left test and the list grows as it is read.
    Bytes list = hexBytes("00 00 01 00");
    for (int i = 0; i < 65'536; ++i) {
        Bytes const one = hexBytes("03 05 00 00 00");
        list.insert(list.end(), one.begin(), one.end());
    }
    std::vector<cmd::Command> read;
    ASSERT_EQ(readList(list, 11, read), "");
    EXPECT_EQ(read.size(), 65'536U);
    EXPECT_EQ(read.back(), cmd::Command(cmd::LeaveFleet{VehicleId{5}}));

    // One more is refused by its count, before anything is reserved.
    list[0] = 0x01;
    // The count is now 65,537. The extra command supplies enough bytes for it, so the refusal can
    // only come from the limit on commands and not from the bytes-left test.
    list.insert(list.end(), {0x03, 0x05, 0x00, 0x00, 0x00});
    EXPECT_EQ(readList(list, 11, read), "more than 65,536 commands (at byte 4)");
    // The vector still held the 65,536 commands of the previous read, so the refusal has to clear
    // it.
    EXPECT_TRUE(read.empty());

    // A count that lies fails at once, with nothing read.
    Bytes liar = hexBytes("40 42 0F 00 03 05 00 00 00");
    // The count is 0x000F4240, or 1,000,000, with five bytes behind it. It breaks both rules, and
    // the error shows that the bytes-left test comes before the limit.
    EXPECT_EQ(readList(liar, 11, read), "length out of range (at byte 4)");
    EXPECT_TRUE(read.empty());
}

TEST(CommandCodec, AValuelessCommandCannotBeWritten) {
    // A conversion that throws while the variant builds its new alternative
    // leaves it holding none.
    struct Boom {
        explicit operator cmd::SetEmail() const { throw std::runtime_error("boom"); }
    };
    std::vector<cmd::Command> commands(1);
    EXPECT_THROW(commands[0].emplace<cmd::SetEmail>(Boom{}), std::runtime_error);
    // The standard allows a variant to be left without a value here but does not require it, so
    // the state is checked before the test relies on it.
    ASSERT_TRUE(commands[0].valueless_by_exception());
    Bytes bytes;
    ByteWriter writer(bytes, kCurrentFormat);
    // A valueless variant has the index variant_npos, which cut to one byte would be FF, an index
    // the reader refuses. Writing must throw instead of producing such a list.
    EXPECT_THROW(encodeCommands(writer, commands), std::bad_variant_access);
}

}  // namespace
}  // namespace vastrel::game
