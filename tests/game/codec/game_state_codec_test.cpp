// The whole game state: the top level, its tail by format, the fleet
// counters older formats lack, and what decodeGameState reports.

#include "game/codec/container.h"
#include "game/codec/fnv1a.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"

#include "state_compare.h"
#include "state_samples.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::stateContainerAt;

std::string decodeError(Bytes const& bytes) {
    auto const result = decodeGameState(bytes);
    return result.ok() ? std::string() : result.error();
}

GameState decoded(Bytes const& bytes) {
    auto result = decodeGameState(bytes);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? std::move(result).value() : GameState{};
}

// Reads `input` into both records, by runs and field by field, and asserts
// that the two readers stop alike: both ok or not, with the same error, at
// the same byte, with the same memory charged. `ok` is whether they read it.
// A budget, where given, is each reader's memory budget.
template <class Record>
void readBothWays(Bytes const& input, std::uint32_t version, Record& byRuns, Record& byFields, bool& ok,
                  std::optional<std::size_t> budget = std::nullopt) {
    ByteReader runs(input, version);
    ByteReader fields(input, version);
    if (budget) {
        runs.setMemoryBudget(*budget);
        fields.setMemoryBudget(*budget);
    }
    ReadIo runsIo(runs);
    FieldByFieldReadIo fieldsIo(fields);
    describe(runsIo, byRuns);
    describe(fieldsIo, byFields);
    ASSERT_EQ(runs.ok(), fields.ok());
    ASSERT_EQ(runs.error(), fields.error());
    ASSERT_EQ(runs.position(), fields.position());
    ASSERT_EQ(runs.memoryCharged(), fields.memoryCharged());
    ok = runs.ok();
}

TEST(GameStateCodec, EncodesAFormat13Container) {
    Bytes const bytes = encodeGameState(GameState{}).value();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "VSTLSTAT");
    EXPECT_EQ(bytes[8], 13);
    EXPECT_EQ(stateContainerAt(GameState{}, 13), bytes);
}

TEST(GameStateCodec, GoldenStateRoundTrips) {
    GameState const golden = test::goldenState();
    test::expectSameState(decoded(encodeGameState(golden).value()), golden);
}

TEST(GameStateCodec, GeneratedStatesRoundTrip) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        GameState const state = test::StateGenerator(seed).generate(test::GeneratedSizes{});
        ASSERT_EQ(validateGameState(state, nullptr), "");
        test::expectSameState(decoded(encodeGameState(state).value()), state);
    }
}

// The encoder sizes its room in one pass and writes and hashes the payload
// in a second; the plain writer appends every field to a vector and the
// container hashes the payload after it. Both give the same bytes.
TEST(GameStateCodec, EncodingWritesWhatThePlainWriterWrites) {
    EXPECT_EQ(encodeGameState(test::goldenState()).value(), stateContainerAt(test::goldenState(), kCurrentFormat));
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        GameState const state = test::StateGenerator(seed).generate(test::GeneratedSizes{});
        EXPECT_EQ(encodeGameState(state).value(), stateContainerAt(state, kCurrentFormat));
    }
}

// The decoder checks the checksum over the whole payload before reading.
// Whatever byte of the payload or of the stored checksum changes, and
// whether or not the changed payload still reads, the checksum is what is
// reported; and the checksum the header holds is the plain hash of the
// payload that reads whole.
TEST(GameStateCodec, AChangedByteIsACorruptChecksumWhereverItIs) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        Bytes const bytes = encodeGameState(test::StateGenerator(seed).generate(test::GeneratedSizes{})).value();
        std::span<std::uint8_t const> const payload(bytes.data() + kContainerHeaderSize,
                                                    bytes.size() - kContainerHeaderSize);
        ByteReader reader(payload, kCurrentFormat);
        GameState read;
        readGameState(reader, read);
        ASSERT_TRUE(reader.finish().ok());
        auto const opened = openContainerUnchecked(bytes, kStateMagic, kStateKind);
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened.value().checksum, fnv1a64(payload));
        std::size_t readsAfterChange = 0;
        for (std::size_t at = 24; at < bytes.size(); at += at < 32 ? 1 : 29) {
            Bytes changed = bytes;
            changed[at] ^= 0x5a;
            if (at >= 32) {
                ByteReader changedReader(std::span<std::uint8_t const>(changed).subspan(32), kCurrentFormat);
                GameState ignored;
                readGameState(changedReader, ignored);
                readsAfterChange += changedReader.finish().ok() ? 1 : 0;
            }
            EXPECT_EQ(decodeError(changed), "the game state is corrupt (checksum mismatch)") << "byte " << at;
        }
        EXPECT_GT(readsAfterChange, 10u) << "most changes of a value still read";
    }
}

// The reader takes runs of fixed-width fields after one bounds test; the
// reader without runs takes every field on its own. On payloads of
// generated states at several formats, whole, cut anywhere or with a byte
// changed, both fill the same state and stop at the same byte with the
// same error and the same memory charged.
TEST(GameStateCodec, RunsReadWhatFieldByFieldReads) {
    std::size_t failed = 0;
    std::size_t read = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        GameState const state = test::StateGenerator(seed).generate(test::GeneratedSizes{});
        for (std::uint32_t const version : {7u, 10u, kCurrentFormat}) {
            Bytes const container = stateContainerAt(state, version);
            Bytes const payload(container.begin() + kContainerHeaderSize, container.end());
            std::mt19937_64 random(seed * 100 + version);
            for (int trial = 0; trial < 80; ++trial) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << " format " << version << " trial " << trial);
                Bytes input = payload;
                if (trial % 2 == 1) {
                    input.resize(random() % payload.size());
                } else if (trial > 0) {
                    input[random() % input.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
                }
                GameState byRuns;
                GameState byFields;
                bool ok = false;
                ASSERT_NO_FATAL_FAILURE(readBothWays(input, version, byRuns, byFields, ok));
                test::expectSameState(byRuns, byFields);
                (ok ? read : failed) += 1;
            }
        }
    }
    EXPECT_GT(read, 100u);
    EXPECT_GT(failed, 500u);
}

// A vehicle whose lists each hold a few elements of any value its fields'
// checks allow.
Vehicle vehicleWithLists(std::mt19937_64& random) {
    auto const below = [&](std::uint64_t n) { return static_cast<std::int32_t>(random() % n); };
    Vehicle vehicle;
    vehicle.id = VehicleId(below(100));
    vehicle.name = below(2) == 0 ? "Scout" : "A name too long for the string itself";
    for (std::int32_t i = below(5); i > 0; --i) vehicle.stacks.push_back(UnitStack{below(9), below(50)});
    for (std::int32_t i = below(5); i > 0; --i) vehicle.component_damage.push_back(below(100));
    for (std::int32_t i = below(6); i > 0; --i) {
        Order order;
        order.kind = static_cast<std::uint8_t>(below(kLargestOrderKind + 1));
        order.location.system = SystemId(below(20));
        order.object = below(30);
        order.amount = below(1000);
        order.from_resource = static_cast<std::uint8_t>(below(256));
        order.planet_size = static_cast<std::uint8_t>(below(256));
        order.cargo = static_cast<std::uint8_t>(below(kLargestCargoKind + 1));
        vehicle.orders.push_back(order);
    }
    for (std::int32_t i = below(4); i > 0; --i) {
        vehicle.cargo.population.push_back(PopulationGroup{EmpireId(below(8)), below(100000)});
    }
    for (std::int32_t i = below(4); i > 0; --i) vehicle.cargo.units.push_back(UnitStack{below(9), below(50)});
    for (std::int32_t i = below(3); i > 0; --i) {
        QueueItem item;
        item.design = below(9);
        item.count = below(5);
        item.spent.minerals = below(500);
        vehicle.queue.items.push_back(item);
    }
    return vehicle;
}

// The lists of fixed-width records, order lists among them, are read a
// whole list at a time when the bytes left hold it. On vehicles cut at
// every byte or with every byte set to each value that a check refuses or
// just allows, that reads what reading field by field reads, and stops at
// the same byte with the same error and the same memory charged.
TEST(GameStateCodec, ListsReadAtOnceReadWhatFieldByFieldReads) {
    std::mt19937_64 random(126);
    std::size_t failed = 0;
    for (int sample = 0; sample < 12; ++sample) {
        Vehicle const vehicle = vehicleWithLists(random);
        for (std::uint32_t const version : {7u, 10u, kCurrentFormat}) {
            Bytes payload;
            ByteWriter writer(payload, version);
            writeRecord(writer, vehicle);
            std::vector<Bytes> inputs;
            for (std::size_t at = 0; at <= payload.size(); ++at) {
                inputs.emplace_back(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(at));
            }
            for (std::size_t at = 0; at < payload.size(); ++at) {
                for (std::uint8_t const value :
                     {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}, kLargestCargoKind,
                      std::uint8_t{kLargestCargoKind + 1}, kLargestOrderKind, std::uint8_t{kLargestOrderKind + 1},
                      std::uint8_t{0xFF}}) {
                    inputs.push_back(payload);
                    inputs.back()[at] = value;
                }
            }
            for (Bytes const& input : inputs) {
                Vehicle byRuns;
                Vehicle byFields;
                bool ok = false;
                ASSERT_NO_FATAL_FAILURE(readBothWays(input, version, byRuns, byFields, ok));
                ASSERT_EQ(byRuns, byFields);
                if (!ok) ++failed;
            }
            if (version == kCurrentFormat) {
                Vehicle read;
                ByteReader whole(payload, version);
                readRecord(whole, read);
                EXPECT_TRUE(whole.finish().ok());
                EXPECT_EQ(read, vehicle);
            }
        }
    }
    EXPECT_GT(failed, 1000u);
}

// Every input made of a record's payload at `version`: cut at every byte,
// and with every byte set to each value that a check refuses or just allows.
Bytes recordPayload(std::uint32_t version, auto const& record) {
    Bytes payload;
    ByteWriter writer(payload, version);
    writeRecord(writer, record);
    return payload;
}
std::vector<Bytes> cutAndChanged(Bytes const& payload, std::vector<std::uint8_t> const& values) {
    std::vector<Bytes> inputs;
    for (std::size_t at = 0; at <= payload.size(); ++at) {
        inputs.emplace_back(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (std::size_t at = 0; at < payload.size(); ++at) {
        for (std::uint8_t const value : values) {
            inputs.push_back(payload);
            inputs.back()[at] = value;
        }
    }
    return inputs;
}

// Reads each input both ways into default records and asserts that they
// fill the same record and stop alike; counts the inputs that fail.
template <class Record>
void expectBothWaysAlike(std::vector<Bytes> const& inputs, std::uint32_t version, std::size_t& failed) {
    for (Bytes const& input : inputs) {
        Record byRuns;
        Record byFields;
        bool ok = false;
        ASSERT_NO_FATAL_FAILURE(readBothWays(input, version, byRuns, byFields, ok));
        ASSERT_EQ(byRuns, byFields);
        if (!ok) ++failed;
    }
}

// Runs that hold booleans and enumerations are read at once after their
// checks. On an object, a design, a fleet and a construction queue with
// flags set and clear, cut at every byte or with every byte set to each
// value that a check refuses or just allows, that reads what reading field
// by field reads, and stops at the same byte with the same error and the
// same memory charged.
TEST(GameStateCodec, CheckedRunsReadWhatFieldByFieldReads) {
    std::vector<std::uint8_t> const values{0, 1, 2, kLargestObjectKind, kLargestObjectKind + 1, 0x7F, 0xFF};
    std::size_t failed = 0;
    for (std::uint8_t const flag : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(flag));
        Object object;
        object.id = ObjectId(3);
        object.slot = 17;
        object.kind = kLargestObjectKind;
        object.system = SystemId(2);
        object.sector = Sector{4, 9};
        object.sector_type = 6;
        object.name = "Object";
        object.conditions = 0.75;
        object.minerals = 40;
        Design design;
        design.id = 5;
        design.owner = EmpireId(1);
        design.entries.push_back(DesignEntry{3, -1});
        design.strategy = 2;
        design.obsolete = flag;
        design.created_turn = 31;
        design.retrofitted = static_cast<std::uint8_t>(1 - flag);
        design.built = 8;
        design.lost = 3;
        design.enemy_tonnage_destroyed = 123456789;
        design.ever_built = flag;
        design.scrapped = 2;
        Fleet fleet;
        fleet.id = FleetId(4);
        fleet.owner = EmpireId(2);
        fleet.members = {VehicleId(1), VehicleId(6)};
        fleet.chosen_leader = VehicleId(6);
        fleet.location = Location{SystemId(7), Sector{1, 2}};
        fleet.formation = 1;
        fleet.experience = 12;
        fleet.minister = flag;
        ConstructionQueue queue;
        queue.items.push_back(QueueItem{});
        queue.on_hold = flag;
        queue.repeat = static_cast<std::uint8_t>(1 - flag);
        queue.emergency = flag;
        queue.emergency_turns = 2;
        queue.slow_turns = 5;
        queue.auto_waypoint = -1;
        for (std::uint32_t const version : {7u, 10u, kCurrentFormat}) {
            SCOPED_TRACE(version);
            ASSERT_NO_FATAL_FAILURE(
                expectBothWaysAlike<Object>(cutAndChanged(recordPayload(version, object), values), version, failed));
            ASSERT_NO_FATAL_FAILURE(
                expectBothWaysAlike<Design>(cutAndChanged(recordPayload(version, design), values), version, failed));
            ASSERT_NO_FATAL_FAILURE(
                expectBothWaysAlike<Fleet>(cutAndChanged(recordPayload(version, fleet), values), version, failed));
            ASSERT_NO_FATAL_FAILURE(expectBothWaysAlike<ConstructionQueue>(
                cutAndChanged(recordPayload(version, queue), values), version, failed));
        }
    }
    EXPECT_GT(failed, 1000u);
}

// The data mods keep on things, (text, text) pairs, are made straight from
// the bytes when every text is short. On vehicles whose mod data holds
// short texts, empty ones, or one too long to live inside its string, cut
// at every byte or with every byte set to values about the longest short
// text, that reads what reading field by field reads, and stops at the
// same byte with the same error and the same memory charged.
TEST(GameStateCodec, TextPairsReadAtOnceReadWhatFieldByFieldReads) {
    std::vector<ModData> const cases{
        {{"rules-mod", "{\"v\":1}"}},
        {{"a", ""}, {"", "b"}, {"fifteen letters", "{}"}},
        {{"rules-mod", "{\"crew\":\"veteran\"}"}, {"other", "{}"}},
    };
    std::vector<std::uint8_t> const values{0, 1, 2, 15, 16, 0x7F, 0xFF};
    std::size_t failed = 0;
    for (ModData const& data : cases) {
        Vehicle vehicle;
        vehicle.id = VehicleId(4);
        vehicle.mod_data = data;
        for (std::uint32_t const version : {9u, 10u, kCurrentFormat}) {
            SCOPED_TRACE(version);
            Bytes const payload = recordPayload(version, vehicle);
            ASSERT_NO_FATAL_FAILURE(expectBothWaysAlike<Vehicle>(cutAndChanged(payload, values), version, failed));
            Vehicle read;
            ByteReader whole(payload, version);
            readRecord(whole, read);
            EXPECT_TRUE(whole.finish().ok());
            EXPECT_EQ(read, vehicle);
        }
    }
    EXPECT_GT(failed, 1000u);
}

// A list of runs is made where its record is read, charged the room its
// reader charges. On vehicles with such lists (stacks, damage, cargo, queue
// items) of every length up to beyond what the inline ones keep inside,
// read under every memory budget up to what the whole read takes, that
// reads what reading field by field reads, and stops at the same byte with
// the same error and the same memory charged.
TEST(GameStateCodec, ListsOfRunsReadUnderEveryBudgetWhatFieldByFieldReads) {
    std::mt19937_64 random(246);
    std::size_t failed = 0;
    for (int sample = 0; sample < 12; ++sample) {
        Vehicle const vehicle = vehicleWithLists(random);
        Bytes const payload = recordPayload(kCurrentFormat, vehicle);
        ByteReader whole(payload, kCurrentFormat);
        Vehicle read;
        readRecord(whole, read);
        ASSERT_TRUE(whole.finish().ok());
        ASSERT_EQ(read, vehicle);
        for (std::size_t budget = 0; budget <= whole.memoryCharged(); ++budget) {
            Vehicle byRuns;
            Vehicle byFields;
            bool ok = false;
            ASSERT_NO_FATAL_FAILURE(readBothWays(payload, kCurrentFormat, byRuns, byFields, ok, budget));
            ASSERT_EQ(byRuns, byFields);
            if (!ok) ++failed;
        }
    }
    EXPECT_GT(failed, 100u);
}

// The writer hands runs of fixed-width fields to its output a run at a
// time; the writer without runs writes every field on its own. On generated
// states at several formats both write the same bytes into every kind of
// output: a byte vector, the encoder's room and the digest's hasher.
TEST(GameStateCodec, RunsWriteWhatFieldByFieldWrites) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        test::GeneratedSizes sizes;
        sizes.vehicles += static_cast<std::int32_t>(seed) * 40;
        GameState state = test::StateGenerator(seed).generate(sizes);
        for (std::uint32_t const version : {7u, 10u, kCurrentFormat}) {
            SCOPED_TRACE(version);
            Bytes byRuns;
            ByteWriter runsWriter(byRuns, version);
            writeRecord(runsWriter, state);
            Bytes byFields;
            ByteWriter fieldsWriter(byFields, version);
            FieldByFieldWriteIo<ByteWriter> fieldsIo(fieldsWriter);
            describe(fieldsIo, state);
            ASSERT_EQ(byRuns, byFields);
            if (version == kCurrentFormat) {
                Bytes const encoded = encodeGameState(state).value();
                ASSERT_EQ(Bytes(encoded.begin() + kContainerHeaderSize, encoded.end()), byFields);
                EXPECT_EQ(stateDigest(state), fnv1a64(byFields));
            }
        }
    }
}

TEST(GameStateCodec, InMemoryPartsComeBackEmpty) {
    GameState state = test::goldenState();
    state.turn_notices.push_back(TurnNotice{7, "noted"});
    state.player_notices.first.push_back(PlayerNotice{.turn = 1, .empire = 2, .call = "a", .answer = "b"});
    GameState const read = decoded(encodeGameState(state).value());
    EXPECT_TRUE(read.turn_notices.empty());
    EXPECT_EQ(read.player_notices, PlayerNotices{});
}

// The payload ends after the last member its format has; one byte more is
// refused.
TEST(GameStateCodec, PayloadEndsWithItsFormat) {
    GameState const golden = test::goldenState();
    for (std::uint32_t version = 7; version <= 11; ++version) {
        SCOPED_TRACE(version);
        Bytes bytes = stateContainerAt(golden, version);
        EXPECT_EQ(decodeError(bytes), "");
        Bytes payload(bytes.begin() + 32, bytes.end());
        payload.push_back(0);
        Bytes rebuilt = makeContainer(kStateMagic, payload);
        for (std::size_t i = 0; i < 4; ++i) rebuilt[8 + i] = static_cast<std::uint8_t>(version >> (8 * i));
        EXPECT_EQ(decodeError(rebuilt), "the game state is corrupt: unexpected data after the end (at byte " +
                                            std::to_string(payload.size() - 1) + ")");
    }
}

TEST(GameStateCodec, TailByFormat) {
    GameState const golden = test::goldenState();
    GameState const eight = decoded(stateContainerAt(golden, 8));
    EXPECT_TRUE(eight.mods.empty());
    EXPECT_TRUE(eight.mod_data.empty());
    EXPECT_TRUE(eight.mod_data_fields.empty());
    EXPECT_EQ(eight.scenario, "");
    EXPECT_TRUE(eight.reached_objectives.empty());
    EXPECT_EQ(eight.arrival_serial, golden.arrival_serial);

    GameState const nine = decoded(stateContainerAt(golden, 9));
    EXPECT_EQ(nine.mods, golden.mods);
    EXPECT_EQ(nine.mod_data_fields, golden.mod_data_fields);
    EXPECT_EQ(nine.end_reason, golden.end_reason);
    EXPECT_EQ(nine.classic_scenario, 0);
    EXPECT_EQ(nine.classic_scenario_name, "");
    EXPECT_EQ(nine.player_turn.nothing_left, 0);

    GameState const ten = decoded(stateContainerAt(golden, 10));
    EXPECT_EQ(ten.classic_scenario, 1);
    EXPECT_EQ(ten.classic_scenario_name, golden.classic_scenario_name);
    EXPECT_EQ(ten.player_turn.nothing_left, 1);
}

TEST(GameStateCodec, FleetCountersBeforeFormat11AreDerived) {
    GameState state = test::goldenState();
    Fleet second = state.fleets[0];
    second.id = FleetId{1};
    second.members.clear();
    state.fleets.push_back(second);
    Fleet third = second;
    third.id = FleetId{2};
    third.owner = EmpireId{1};
    state.fleets.push_back(third);
    state.next_fleet_id = 3;
    state.empires[0].fleets_created = 9;
    state.empires[1].fleets_created = 9;
    for (std::uint32_t version = 7; version <= 10; ++version) {
        GameState const read = decoded(stateContainerAt(state, version));
        EXPECT_EQ(read.empires[0].fleets_created, 2) << "format " << version;
        EXPECT_EQ(read.empires[1].fleets_created, 1) << "format " << version;
        EXPECT_EQ(read.empires[2].fleets_created, 0) << "format " << version;
    }
    GameState const current = decoded(stateContainerAt(state, 11));
    EXPECT_EQ(current.empires[0].fleets_created, 9);
    EXPECT_EQ(current.empires[1].fleets_created, 9);
}

TEST(GameStateCodec, BadColonySlotFlagIsCorrupt) {
    GameState state;
    Object object;
    object.id = ObjectId{0};
    object.system = SystemId{0};
    System system;
    system.id = SystemId{0};
    system.objects = {ObjectId{0}};
    state.galaxy.systems.edit().push_back(system);
    state.galaxy.objects.edit().push_back(object);
    state.colonies.resize(1);
    Bytes const clean = encodeGameState(state).value();
    // The slot's flag is the first byte in which the state differs from the
    // same state with a colony on the object.
    state.colonies[0] = Colony{};
    state.colonies[0]->planet = ObjectId{0};
    Bytes const colonised = encodeGameState(state).value();
    std::size_t flag = 32;
    while (clean[flag] == colonised[flag]) ++flag;
    Bytes payload(clean.begin() + 32, clean.end());
    payload[flag - 32] = 2;
    EXPECT_EQ(decodeError(makeContainer(kStateMagic, payload)),
              "the game state is corrupt: invalid boolean (at byte " + std::to_string(flag - 32 + 1) + ")");
}

TEST(GameStateCodec, MoreColonySlotsThanObjectsAreRefusedBeforeRoomIsMade) {
    // The golden state up to its colonies, then a million empty slots: a
    // megabyte that would take hundreds in memory.
    GameState const golden = test::goldenState();
    Bytes payload;
    ByteWriter writer(payload, kCurrentFormat);
    writeWith(writer, golden, [](auto& io, GameState& s) {
        io.i32(s.turn);
        io.u64(s.seed);
        io.record(s.options);
        io.record(s.galaxy);
    });
    std::size_t const count = payload.size();
    writer.writeU32(1'000'000);
    payload.resize(payload.size() + 1'000'000, 0);
    EXPECT_EQ(decodeError(makeContainer(kStateMagic, payload)),
              "the game state is corrupt: there are more colony slots than objects (at byte " +
                  std::to_string(count + 4) + ")");
    ByteReader reader(payload, kCurrentFormat);
    GameState read;
    readGameState(reader, read);
    EXPECT_LT(reader.memoryCharged(), std::size_t{1} << 20);

    // As many slots as objects read.
    Bytes const whole = encodeGameState(golden).value();
    ASSERT_EQ(golden.colonies.size(), golden.galaxy.objects.size());
    EXPECT_EQ(decodeError(whole), "");
}

TEST(GameStateCodec, AStateNoReaderWouldTakeBackIsNotWritten) {
    GameState state = test::goldenState();
    state.empires[0].script_memory.assign(kMaxTextBytes + 1, 'x');
    auto const refused = encodeGameState(state);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(),
              "the game state cannot be written: it holds a text longer than 16777216 bytes or a list too long to "
              "count");
    state.empires[0].script_memory.resize(kMaxTextBytes);
    auto const largest = encodeGameState(state);
    ASSERT_TRUE(largest.ok());
    EXPECT_EQ(decodeError(largest.value()), "");
}

TEST(GameStateCodec, WellFormedButInconsistentIsRefused) {
    GameState state = test::goldenState();
    state.winner = EmpireId{3};
    EXPECT_EQ(decodeError(encodeGameState(state).value()), "the game state is inconsistent: the winner does not exist");
}

TEST(GameStateCodec, APlayerTurnOfAMissingEmpireIsRefused) {
    GameState state = test::goldenState();
    state.options.simultaneous = false;
    for (std::int32_t const empire : {9, -2}) {
        state.player_turn.empire = EmpireId{empire};
        std::string const problem = "the game state is inconsistent: the player turn names a missing empire";
        EXPECT_EQ(decodeError(encodeGameState(state).value()), problem) << empire;
        DataSetSizes const sizes{
            .system_types = 3, .facilities = 5, .hulls = 4, .components = 8, .mounts = 3, .tech_areas = 3};
        auto const withDataSet = decodeGameState(encodeGameState(state).value(), sizes);
        ASSERT_FALSE(withDataSet.ok());
        EXPECT_EQ(withDataSet.error(), problem);
    }
}

TEST(GameStateCodec, ContainerProblemsAreReportedUnchanged) {
    EXPECT_EQ(decodeError(Bytes{}), "the game state is truncated (0 bytes)");
    Bytes orders = encodeGameState(GameState{}).value();
    std::copy_n("VSTLORDR", 8, orders.begin());
    EXPECT_EQ(decodeError(orders), "this is a Vastrel order list, not a game state");
}

TEST(GameStateCodec, DecodingAgainstTheDataSetInUse) {
    GameState state = test::goldenState();
    DataSetSizes sizes{.system_types = 3, .facilities = 5, .hulls = 4, .components = 8, .mounts = 3, .tech_areas = 3};
    Bytes const bytes = encodeGameState(state).value();
    auto const fits = decodeGameState(bytes, sizes);
    EXPECT_TRUE(fits.ok()) << fits.error();
    sizes.hulls = 3;
    auto const lacks = decodeGameState(bytes, sizes);
    ASSERT_FALSE(lacks.ok());
    EXPECT_EQ(lacks.error(), "the game state is inconsistent: design 2 uses a hull the data set lacks");
    EXPECT_TRUE(decodeGameState(bytes).ok());
}

}  // namespace
}  // namespace vastrel::game
