/*
 * Checks the byte layout of the records that several codecs share, and of cargo, orders, queues
 * and mod data. Expected bytes are spelled out in hex where the layout matters, and round trips
 * cover the rest. Types with a codec of their own go through encodeAt and decodeAt; bare lists
 * have none, so encodeWith and decodeWith take a function describing them. Decoding yields an
 * empty string on success, otherwise an error with its byte position.
 */
#include "game/codec/cargo_orders.h"
#include "game/codec/shared_records.h"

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

// The describing function takes its reader or writer as `auto&`, so one description serves both
// directions and the order of fields cannot differ between them.
template <class T, class Describe>
Bytes encodeWith(T const& value, std::uint32_t version, Describe describeValue) {
    Bytes bytes;
    ByteWriter writer(bytes, version);
    writeWith(writer, value, describeValue);
    return bytes;
}

// `value` keeps whatever was read before a failure, which the tests of cut lists rely on.
template <class T, class Describe>
std::string decodeWith(Bytes const& bytes, std::uint32_t version, T& value, Describe describeValue) {
    ByteReader reader(bytes, version);
    readWith(reader, value, describeValue);
    auto const result = reader.finish();
    return result.ok() ? std::string() : result.error();
}

auto const kTexts = [](auto& io, std::vector<std::string>& texts) { textList(io, texts); };
auto const kIds = [](auto& io, std::vector<std::int32_t>& ids) { idList(io, ids); };

TEST(SharedRecordsTest, TextLists) {
    EXPECT_EQ(encodeWith(std::vector<std::string>{}, 11, kTexts), hexBytes("00 00 00 00"));
    std::vector<std::string> const two{"a", "bc"};
    Bytes const bytes = encodeWith(two, 11, kTexts);
    EXPECT_EQ(bytes, hexBytes("02 00 00 00  01 00 00 00 61  02 00 00 00 62 63"));
    // Starting with an old entry shows that reading replaces the list instead of adding to it.
    std::vector<std::string> read{"old"};
    EXPECT_EQ(decodeWith(bytes, 11, read, kTexts), "");
    EXPECT_EQ(read, two);
}

TEST(SharedRecordsTest, IdListsStartElementsAsNoneAndNumberListsAsZero) {
    // A count of 2, a whole 5 and a single byte of the second number. The count passes although
    // two numbers need 8 bytes and 5 are left; the failure comes at the second element, which
    // begins at byte 8.
    Bytes const cut = hexBytes("02 00 00 00  05 00 00 00  01");
    std::vector<std::int32_t> ids;
    EXPECT_EQ(decodeWith(cut, 11, ids, kIds), "unexpected end of data (at byte 8)");
    // The element that could not be read stays in the list with its starting value: -1, meaning
    // none, for an id and 0 for a plain number.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, -1}));
    std::vector<std::int32_t> numbers;
    EXPECT_EQ(decodeWith(cut, 11, numbers, [](auto& io, std::vector<std::int32_t>& v) { u32List(io, v); }),
              "unexpected end of data (at byte 8)");
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{5, 0}));
}

TEST(SharedRecordsTest, IdPairLists) {
    std::vector<std::pair<std::int32_t, std::int32_t>> const pairs{{-1, 3}, {2, 0}};
    auto const describePairs = [](auto& io, std::vector<std::pair<std::int32_t, std::int32_t>>& v) {
        idPairList(io, v);
    };
    Bytes const bytes = encodeWith(pairs, 11, describePairs);
    // The two numbers of a pair lie side by side, first then second, under one count of pairs; -1
    // is written as FF FF FF FF.
    EXPECT_EQ(bytes, hexBytes("02 00 00 00 FF FF FF FF 03 00 00 00 02 00 00 00 00 00 00 00"));
    std::vector<std::pair<std::int32_t, std::int32_t>> read;
    EXPECT_EQ(decodeWith(bytes, 11, read, describePairs), "");
    EXPECT_EQ(read, pairs);
}

TEST(SharedRecordsTest, Locations) {
    // A default location has system -1 and sector 6, 6: four bytes for the system and one for each
    // coordinate.
    EXPECT_EQ(encodeAt(Location{}, 11), hexBytes("FF FF FF FF 06 06"));
    Location const far{SystemId(7), Sector{0, 255}};
    EXPECT_EQ(encodeAt(far, 11), hexBytes("07 00 00 00 00 FF"));
    EXPECT_EQ(roundTrip(far, 11), far);  // any sector bytes are read; validation judges them
}

TEST(SharedRecordsTest, FixedSizes) {
    EXPECT_EQ(encodeAt(ResearchProject{}, 11).size(), 12u);
    EXPECT_EQ(encodeAt(IntelProjectOrder{}, 11).size(), 32u);
    EXPECT_EQ(encodeAt(TurnStats{}, 11).size(), 84u);
    // A waypoint slot is 4 bytes, a 6-byte location and one last byte, 11 in all.
    EXPECT_EQ(encodeAt(WaypointSlot{}, 11), hexBytes("00 00 00 00 FF FF FF FF 06 06 00"));
}

TEST(SharedRecordsTest, RaceCharacteristicsHaveNoCount) {
    Bytes const bytes = encodeAt(Race{}, 11);
    // Five empty texts, then the fifteen characteristics.
    Bytes expected(20, 0);
    // Each characteristic defaults to 100, 64 in hex, and takes 4 bytes. A count would put 0F 00
    // 00 00 at byte 20 and shift everything after it.
    for (int i = 0; i < 15; ++i) {
        Bytes const hundred = hexBytes("64 00 00 00");
        expected.insert(expected.end(), hundred.begin(), hundred.end());
    }
    // More of the race follows the characteristics, so only the first 20 + 60 = 80 bytes are
    // compared. The size check keeps the iterators below within the buffer.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    Race const race = test::sampleEmpire().race;
    EXPECT_EQ(roundTrip(race, 11), race);
}

TEST(SharedRecordsTest, ComputerPlayerKinds) {
    ComputerPlayer const bot{ComputerPlayerKind::External, "", "", 4};
    EXPECT_EQ(encodeAt(bot, 11), hexBytes("02 00 00 00 00 00 00 00 00 04 00 00 00"));
    EXPECT_EQ(roundTrip(bot, 11), bot);
    ComputerPlayer read;
    // Kind 3 is one past External, written as 2 above. The error position is the byte after the
    // kind.
    EXPECT_EQ(decodeAt(hexBytes("03 00 00 00 00 00 00 00 00 04 00 00 00"), 11, read),
              "enum value out of range (at byte 1)");
}

TEST(SharedRecordsTest, StrategiesAndQueueTypes) {
    EXPECT_EQ(encodeAt(OwnStrategy{"ab", {}}, 11), hexBytes("02 00 00 00 61 62 00 00 00 00"));
    OwnStrategy const strategy{"Cautious", {StrategySetting{"Break Off", "TRUE"}, StrategySetting{"", ""}}};
    EXPECT_EQ(roundTrip(strategy, 11), strategy);
    QueueType const type{"Defence", {QueueItem{}, QueueItem{2, 3, 4, 5, {6, 7, 8}}}};
    // The name takes 4 + 7 bytes, the count 4 and each item 37, making 89.
    EXPECT_EQ(encodeAt(type, 11).size(), 4 + 7 + 4 + 2 * 37u);
    EXPECT_EQ(roundTrip(type, 11), type);
}

TEST(SharedRecordsTest, InterfaceOptionsSizeByFormat) {
    InterfaceOptions const sample = test::sampleInterface();
    struct Case {
        std::uint32_t version;
        std::size_t size;
    };
    // The record grows by 2 bytes at format 8 and by 10 at format 10. A round trip at an older
    // format cannot return the whole sample, so the expected value comes from interfaceAsReadAt.
    for (Case const c : {Case{7, 66}, Case{8, 68}, Case{9, 68}, Case{10, 78}, Case{11, 78}}) {
        EXPECT_EQ(encodeAt(InterfaceOptions{}, c.version).size(), c.size) << c.version;
        EXPECT_EQ(roundTrip(sample, c.version), test::interfaceAsReadAt(sample, c.version)) << c.version;
    }
    // These three values are given as literals so that the check does not rest on
    // interfaceAsReadAt alone.
    InterfaceOptions const read = roundTrip(sample, 9);
    EXPECT_EQ(read.scenario_page, 1);
    EXPECT_EQ(read.cargo_step, 2);
    EXPECT_EQ(read.designs_hide_obsolete, 1);
}

TEST(SharedRecordsTest, InterfaceOptionsCheckTheirSwitchesOnly) {
    Bytes bytes = encodeAt(InterfaceOptions{}, 11);
    Bytes tab = bytes;
    tab[33] = 250;  // planets_tab: a raw byte
    InterfaceOptions read;
    EXPECT_EQ(decodeAt(tab, 11, read), "");
    EXPECT_EQ(read.planets_tab, 250);
    Bytes flag = bytes;
    flag[34] = 2;  // planets_no_sys_to_avoid: a switch
    EXPECT_EQ(decodeAt(flag, 11, read), "invalid boolean (at byte 35)");
}

// --- Cargo, orders, queues and mod data. ---

TEST(CargoOrdersTest, MoveToOrder) {
    Order order;
    order.location = Location{SystemId(7), Sector{3, 4}};
    Bytes const at11 = encodeAt(order, 11);
    // One byte for the kind, six for the location, three numbers of -1, then eight zero bytes: 27
    // in all.
    EXPECT_EQ(at11, hexBytes("00 07 00 00 00 03 04 FF FF FF FF FF FF FF FF FF FF FF FF 00 00 00 00 00 00 00 00"));
    Bytes const at9 = encodeAt(order, 9);
    // Formats before 10 end after 25 bytes; the two missing ones are planet_size and cargo.
    EXPECT_EQ(at9, Bytes(at11.begin(), at11.begin() + 25));
    order.cargo = 5;
    order.planet_size = 3;
    // Both fields are set but not written at format 9, so they come back as 0. At format 10 they
    // survive.
    Order read = roundTrip(order, 9);
    EXPECT_EQ(read.cargo, 0);
    EXPECT_EQ(read.planet_size, 0);
    EXPECT_EQ(roundTrip(order, 10), order);
}

TEST(CargoOrdersTest, OrderChecks) {
    Bytes bytes = encodeAt(Order{}, 10);
    Order read;
    bytes[25] = 200;  // planet_size: taken as it stands
    bytes[23] = 9;    // from_resource: likewise
    EXPECT_EQ(decodeAt(bytes, 10, read), "");
    EXPECT_EQ(read.planet_size, 200);
    // The cargo byte is checked, unlike the two above: 7 is the highest value accepted.
    bytes[26] = 7;
    EXPECT_EQ(decodeAt(bytes, 10, read), "");
    bytes[26] = 8;
    EXPECT_EQ(decodeAt(bytes, 10, read), "enum value out of range (at byte 27)");
    bytes = encodeAt(Order{}, 10);
    // The same boundary for the order's kind, whose highest value is 29.
    bytes[0] = 29;
    EXPECT_EQ(decodeAt(bytes, 10, read), "");
    bytes[0] = 30;
    EXPECT_EQ(decodeAt(bytes, 10, read), "enum value out of range (at byte 1)");
}

TEST(CargoOrdersTest, OrderListsAtEveryFormat) {
    OrderList orders(3);
    orders[1].kind = 28;
    orders[1].amount = -1;
    orders[2].from_resource = 2;
    orders[2].cargo = 7;
    for (std::uint32_t version = 7; version <= 11; ++version) {
        Bytes bytes;
        ByteWriter writer(bytes, version);
        writeOrders(writer, orders);
        // With three orders the list takes 4 + 81 = 85 bytes from format 10 and 4 + 75 = 79
        // before.
        EXPECT_EQ(bytes.size(), 4 + 3 * (version >= 10 ? 27u : 25u));
        ByteReader reader(bytes, version);
        OrderList read;
        readOrders(reader, read);
        EXPECT_TRUE(reader.finish().ok());
        OrderList expected = orders;
        // Only cargo needs resetting, as planet_size was left at its default; from_resource is
        // kept at every format.
        if (version < 10) expected[2].cargo = 0;
        EXPECT_EQ(read, expected) << version;
    }
}

TEST(CargoOrdersTest, Queues) {
    // A count, three switches and three numbers: 4 + 3 + 12 = 19 bytes. The last number, -1, is
    // auto_waypoint's default.
    EXPECT_EQ(encodeAt(ConstructionQueue{}, 11),
              hexBytes("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF"));
    ConstructionQueue queue;
    queue.items = {QueueItem{3, -1, 7, 1, {}}, QueueItem{}};
    queue.on_hold = 1;
    queue.emergency = 1;
    queue.emergency_turns = 2;
    queue.slow_turns = 3;
    queue.auto_waypoint = 9;
    EXPECT_EQ(encodeAt(queue, 11).size(), 4 + 37 * 2 + 3 + 12u);
    EXPECT_EQ(roundTrip(queue, 11), queue);  // an item of kind 3 is read without error
    Bytes bytes = encodeAt(ConstructionQueue{}, 11);
    // The switches follow the 4-byte count, so byte 5 is the second of them.
    bytes[5] = 2;
    ConstructionQueue read;
    EXPECT_EQ(decodeAt(bytes, 11, read), "invalid boolean (at byte 6)");
}

TEST(CargoOrdersTest, Cargo) {
    // Two empty lists, 4 bytes of count each.
    EXPECT_EQ(encodeAt(Cargo{}, 11), Bytes(8, 0));
    Cargo const cargo{{PopulationGroup{EmpireId(1), 250}, PopulationGroup{}}, {UnitStack{4, 12}}};
    // A population group takes 12 bytes and a unit stack 8, so this cargo is 4 + 24 + 4 + 8 = 40.
    EXPECT_EQ(encodeAt(cargo, 11).size(), 4 + 2 * 12 + 4 + 8u);
    EXPECT_EQ(roundTrip(cargo, 11), cargo);
}

TEST(CargoOrdersTest, ModData) {
    ModData const entries{{"m", "1"}};
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writeModData(writer, entries);
    EXPECT_EQ(bytes, hexBytes("01 00 00 00 01 00 00 00 6D 01 00 00 00 31"));
    ByteReader reader(bytes, 11);
    // The old entry must be gone after reading, as with the text lists.
    ModData read{{"old", "entry"}};
    readModData(reader, read);
    EXPECT_TRUE(reader.finish().ok());
    EXPECT_EQ(read, entries);
}

TEST(CargoOrdersTest, DestroyedFacilities) {
    std::vector<DestroyedFacility> const facilities{{3, 2}, {9, 1}};
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writeDestroyedFacilities(writer, facilities);
    // Each facility is two 4-byte numbers, so two of them and the count make 20 bytes.
    EXPECT_EQ(bytes.size(), 4 + 2 * 8u);
    ByteReader reader(bytes, 11);
    std::vector<DestroyedFacility> read;
    readDestroyedFacilities(reader, read);
    EXPECT_TRUE(reader.finish().ok());
    EXPECT_EQ(read, facilities);
}

}  // namespace
}  // namespace vastrel::game
