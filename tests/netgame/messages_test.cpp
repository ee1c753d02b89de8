/*
 * Encodes the network messages into payload bytes and decodes them again, holding the reader to
 * exact error texts and byte positions. Most tests go through three helpers: a message is turned
 * into bytes, comes back and must be equal, or a byte at a computed offset is changed and the
 * refusal compared. The sample setups and replays fill optional parts and lists so that those are
 * encoded too. Other tests use ByteWriter and ByteReader directly, compare a login's predicted
 * size with its encoding, or decode the fuzz corpus from disk.
 */
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/empire_setup_wire.h"
#include "netgame/protocol/greeting_head.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/payload_codec.h"
#include "netgame/protocol/sending.h"

#include "game/codec/shared_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using game::ByteReader;
using game::ByteWriter;

template <class M>
Payload encoded(M const& message) {
    Payload bytes;
    encodeMessage(message, bytes);
    return bytes;
}

// Success is reported as the text "decoded", so a test can state acceptance and refusal alike as
// one string comparison.
template <class M>
std::string decodeError(Payload const& bytes) {
    M message;
    std::string error;
    if (decodeMessage(bytes, message, error)) return "decoded";
    return error;
}

// Decodes back equal; no shorter payload decodes, and a longer one fails
// with the bytes it leaves over.
template <class M>
void checkRoundTrip(M const& message) {
    SCOPED_TRACE(static_cast<int>(M::kType));
    Payload const bytes = encoded(message);
    M back;
    std::string error;
    ASSERT_TRUE(decodeMessage(bytes, back, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(back == message);
    // Cutting at each length from 0 to size - 1 falls inside multi-byte fields as well as between
    // them, so a missing bounds check or an optional tail would show up. Each failure must also
    // leave an error text.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        M part;
        std::string partError;
        EXPECT_FALSE(decodeMessage(ByteView(bytes.data(), size), part, partError)) << "prefix of " << size;
        EXPECT_NE(partError, "");
    }
    Payload longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(decodeError<M>(longer), "unexpected data after the end (at byte " + std::to_string(bytes.size()) + ")");
}

// Fills the optional race and settings and puts entries in the lists, so that their branches are
// encoded; the negative experience checks the sign. A field added to the setup should get a value
// here, or the round trips compare only its default.
game::EmpireSetup fullSetup() {
    game::EmpireSetup setup;
    setup.name = "Empire of Tests";
    setup.empireType = "Republic";
    setup.leaderTitle = "Consul";
    setup.leaderName = "Ann";
    setup.preset = "Humans";
    setup.presetTier = 2;
    setup.race = game::Race{};
    setup.race->name = "Testers";
    setup.color = 0x123456;
    setup.kind = game::kEmpireComputer;
    setup.password = "pk2:8:1:00";
    setup.email = "ann@example.org";
    setup.ministerStyle = "Bold";
    setup.useRaceMinisterStyle = true;
    setup.experience = -3;
    game::Design design;
    design.name = "Scout";
    setup.designs = {design, design};
    setup.strategies.resize(1);
    setup.strategies[0].name = "Careful";
    setup.computerPlayer.kind = game::ComputerPlayerKind::External;
    setup.computerPlayer.slot = 4;
    setup.settings = game::EmpireSettings{};
    setup.settings->ministerSwitches = 0x1ffffff;
    setup.settings->ministerAll = 1;
    setup.settings->clearOrdersOnEncounter = 2;
    setup.designTypes = {"Attack", "Scout"};
    setup.colonyTypes = {"Mining"};
    setup.repairPriorities = {"Weapons"};
    return setup;
}

// Builds a step in which nothing moves: origin and destination are equal. It places a vehicle or,
// when none is given, an object.
game::MovementStep start(game::VehicleId vehicle, game::ObjectId object, game::Location where) {
    game::MovementStep step;
    step.empire = game::EmpireId{1};
    step.vehicle = vehicle;
    step.fleet = vehicle.isSome() ? game::FleetId{3} : game::FleetId::none();
    step.object = object;
    step.origin = where;
    step.destination = where;
    // The short form on the wire carries no member list, so the reader rebuilds it as the vehicle
    // alone; the sample must look the same to compare equal.
    if (vehicle.isSome()) step.members = {vehicle};
    return step;
}

game::MovementStep moverStep(game::Location from, game::Location to, game::ObjectId warpPoint = {}) {
    game::MovementStep step;
    step.empire = game::EmpireId{1};
    step.members = {game::VehicleId{7}, game::VehicleId{8}};
    step.vehicle = game::VehicleId{7};
    step.fleet = game::FleetId{3};
    step.origin = from;
    step.destination = to;
    step.warpPoint = warpPoint;
    // The long form has no field for this flag, so it has to agree with the warp point, or the
    // step would not come back equal.
    step.warp = warpPoint.isSome();
    step.heading = 3;
    return step;
}

Replay sampleReplay() {
    game::Location const a{game::SystemId{0}, game::Sector{1, 2}};
    game::Location const b{game::SystemId{0}, game::Sector{2, 2}};
    game::Location const c{game::SystemId{1}, game::Sector{10, 10}};
    // Begins and ends in b as an actor's start does, yet it must travel in the long form, because
    // the short one carries no mine count.
    game::MovementStep mines = moverStep(b, b);
    mines.minefield = true;
    mines.destroyedByMines = 1;
    mines.day = 0;
    mines.heading = 0;
    // One start comes before the steps and two come after the last one, so both the positions
    // stored in the steps and the starts left over at the end are exercised.
    return Replay{{start(game::VehicleId{7}, {}, a), moverStep(a, b), mines, moverStep(b, c, game::ObjectId{12}),
                   start({}, game::ObjectId{4}, c), start(game::VehicleId{9}, {}, c)}};
}

TEST(Messages, EveryMessageRoundTripsAndNoPrefixDecodes) {
    Greeting greeting;
    greeting.version = std::string(versionText());
    greeting.handshakeKey = std::string(32, 'k');
    greeting.reserved[2] = "later";
    checkRoundTrip(greeting);

    Login login;
    login.dataSet = "Sample#0123456789abcdef";
    login.mods = {mods::ModRef{"m", "1.0", "abc", true}, mods::ModRef{"n", "2", "", false}};
    login.playerName = "Ann";
    login.sessionToken = 0x0102030405060708;
    login.verifier = "pk2:8:1:ff";
    login.playerProof[0] = 1;
    login.master = true;
    login.masterProof[63] = 9;
    login.oldPassword = std::string(64, 'a');
    checkRoundTrip(login);

    checkRoundTrip(SetEmpire{fullSetup()});
    checkRoundTrip(SetEmpire{});
    checkRoundTrip(Ready{true});
    checkRoundTrip(Orders{4, {1, 2, 3}, 7, 0xfeedface, {1, 2, 3}});
    checkRoundTrip(Chat{"hello"});
    // The setup is optional here: one action carries it and the next leaves it out, with a
    // negative number in each.
    checkRoundTrip(HostAction{1, -1, 0, fullSetup(), ""});
    checkRoundTrip(HostAction{9, 3, -7, {}, "why"});
    checkRoundTrip(LiveCommands{4, 12, {9, 9}, 3, 5, {}});
    checkRoundTrip(EndTurn{4, 13});

    HostGreeting hostGreeting;
    hostGreeting.version = "Vastrel 0.15.1";
    hostGreeting.ephemeralKey[0] = 5;
    hostGreeting.hostKey[31] = 6;
    hostGreeting.password = true;
    hostGreeting.gameId = 99;
    checkRoundTrip(hostGreeting);
    checkRoundTrip(Welcome{10, "Vastrel 0.15.1", "Game", 77, 2, true, "Sample#00"});
    checkRoundTrip(Refusal{9, "Your mods differ."});

    Lobby lobby;
    lobby.gameName = "Game";
    lobby.gameId = 77;
    lobby.playerSlots = 3;
    lobby.started = true;
    lobby.turnTimeout = 120;
    lobby.options.simultaneous = false;
    lobby.slots = {LobbySlot{0, 0, "Ann", true, true, false, false, fullSetup()},
                   LobbySlot{4, 1, "", false, false, true, true, {}}};
    lobby.mods = login.mods;
    checkRoundTrip(lobby);

    checkRoundTrip(State{5, 1, true, {1, 2, 3, 4}, 8, true, sampleReplay()});
    checkRoundTrip(State{});
    TurnStatus status{5, true, 30, true, 1, {}};
    status.empires = {TurnStatusEntry{0, "A", "Ann", true, true, true, false, true, false},
                      TurnStatusEntry{1, "B", "", false, true, false, true, false, true}};
    checkRoundTrip(status);
    checkRoundTrip(OrdersAnswer{5, true, "Orders for turn 5 received (3 commands)."});
    checkRoundTrip(ChatLine{"Ann", "hi"});
    checkRoundTrip(Notice{"note"});
    checkRoundTrip(CommandsAnswer{12, 5, false, "refused", {"a", "", "b"}});
    checkRoundTrip(DesyncReport{5, {"galaxy", "empires"}, "differs"});
    checkRoundTrip(Ping{0xffffffffffffffff});
    checkRoundTrip(Pong{1});
    checkRoundTrip(Goodbye{"bye"});
    checkRoundTrip(Goodbye{});
}

TEST(Messages, ReadyPayloadsOfThePart) {
    EXPECT_EQ(decodeError<Ready>({1}), "decoded");
    // The position tells how far the reader got: an invalid boolean is reported after its byte, at
    // 1, and missing data where the field would begin, at 0.
    EXPECT_EQ(decodeError<Ready>({2}), "invalid boolean (at byte 1)");
    EXPECT_EQ(decodeError<Ready>({}), "unexpected end of data (at byte 0)");
    EXPECT_EQ(decodeError<Ready>({1, 0}), "unexpected data after the end (at byte 1)");
}

// Four empty texts and the empty mod list take 4 bytes each for their counts, 20 in all; the
// session token takes 8, the master flag 1 and the two 64-byte proofs 128: 20 + 8 + 1 + 128 = 157.
// A different sum means a changed wire format.
TEST(Messages, AnEmptyLoginIs157Bytes) { EXPECT_EQ(encoded(Login{}).size(), 157u); }

TEST(Messages, ATextCountPastTheEndFailsAfterItsCount) {
    Payload bytes = encoded(Welcome{10, "Vastrel", "Game", 1, 0, false, ""});
    // The game name's count sits after the protocol and the version text.
    std::size_t const countAt = 4 + 4 + 7;
    // Numbers are little-endian, so this low byte turns the count 4 of "Game" into 200, more than
    // is left. countAt is 15, and the error stands at 19, past the count.
    bytes[countAt] = 200;
    EXPECT_EQ(decodeError<Welcome>(bytes), "length out of range (at byte " + std::to_string(countAt + 4) + ")");
}

TEST(Messages, AHugeListCountReservesNothing) {
    Payload bytes;
    ByteWriter w(bytes, kMessageFormat);
    w.writeU32(0xffffffff);
    w.writeU64(1);
    ByteReader r(bytes, kMessageFormat);
    std::vector<std::uint64_t> numbers;
    // Only 8 bytes follow a count of 0xffffffff. The count has to be checked against the bytes
    // left before storage is reserved or charged; otherwise a payload of 12 bytes could ask for
    // some 34 GB.
    readU64List(r, numbers);
    EXPECT_EQ(r.error(), "length out of range");
    EXPECT_EQ(numbers.capacity(), 0u);
    EXPECT_EQ(r.memoryCharged(), 0u);

    Payload orders = encoded(Orders{});
    // The last field of Orders is a list, empty here, so its count is the final 4 bytes.
    std::size_t const countAt = orders.size() - 4;
    for (std::size_t i = 0; i < 4; ++i) orders[countAt + i] = 0xff;
    EXPECT_EQ(decodeError<Orders>(orders), "length out of range (at byte " + std::to_string(countAt + 4) + ")");
}

TEST(Messages, AWelcomeAdminByteOf2IsNoBoolean) {
    Payload bytes = encoded(Welcome{10, "V", "G", 1, 0, false, "D"});
    // Protocol 4, "V" and "G" with their counts 5 each, game id 8 and one more number 4 make 26.
    // The error is expected at 27, after the byte.
    std::size_t const adminAt = 4 + 5 + 5 + 8 + 4;
    ASSERT_EQ(bytes[adminAt], 0);
    bytes[adminAt] = 2;
    EXPECT_EQ(decodeError<Welcome>(bytes), "invalid boolean (at byte " + std::to_string(adminAt + 1) + ")");
}

TEST(Messages, StepKindsAboveOneAreRefused) {
    Replay replay;
    replay.steps = {moverStep({}, {game::SystemId{0}, {1, 1}})};
    Payload bytes = encoded(State{1, 0, false, {}, 1, false, replay});
    // The kind byte is the step's last field but its mine count: 5 bytes from
    // the end of the step list, which the empty start list (4 bytes) follows.
    std::size_t const kindAt = bytes.size() - 4 - 4 - 1;
    for (std::uint8_t const kind : {0, 1, 2, 255}) {
        // The same payload is altered in place, so the cases differ in this byte alone.
        bytes[kindAt] = kind;
        std::string const error = decodeError<State>(bytes);
        if (kind <= 1) {
            EXPECT_EQ(error, "decoded") << int(kind);
        } else {
            EXPECT_EQ(error.rfind("unknown kind of step (at byte ", 0), 0u) << error;
        }
    }
}

// The writer sends every start in the short form; one among the long steps
// is no replay this program made, and reading it back as a start would not
// give the same record.
TEST(Messages, AStartAmongTheLongStepsIsRefused) {
    game::Location const a{game::SystemId{0}, game::Sector{1, 1}};
    Replay replay;
    replay.steps = {moverStep(a, {game::SystemId{0}, {1, 2}})};
    Payload bytes = encoded(State{1, 0, false, {}, 1, false, replay});
    // The step's destination becomes its origin: y is the byte before the
    // warp point, heading, position, kind and mine count.
    std::size_t const destinationY = bytes.size() - 4 - 4 - 1 - 4 - 4 - 4 - 1;
    // The 22 bytes counted back are the start count 4, mine count 4, kind 1, position 4, heading
    // 4, warp point 4 and y itself. Finding 2 confirms the offset before the change makes the step
    // run from (1, 1) to (1, 1).
    ASSERT_EQ(bytes[destinationY], 2);
    bytes[destinationY] = 1;
    std::string const error = decodeError<State>(bytes);
    EXPECT_EQ(error.rfind("an actor's start among the movement steps (at byte ", 0), 0u) << error;
}

TEST(Messages, PingsAreExactlyEightBytes) {
    EXPECT_EQ(decodeError<Ping>(Payload(8, 1)), "decoded");
    // The eight bytes are read as one number, so a short payload fails at byte 0 with none of them
    // consumed.
    EXPECT_EQ(decodeError<Ping>(Payload(7, 1)), "unexpected end of data (at byte 0)");
    EXPECT_EQ(decodeError<Ping>(Payload(9, 1)), "unexpected data after the end (at byte 8)");
    // Fixes the byte order as little-endian: the lowest byte, 1, goes first.
    EXPECT_EQ(encoded(Pong{0x0807060504030201}), (Payload{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Messages, ALobbyOf33SlotsDecodes) {
    Lobby lobby;
    // One slot more than 32 must pass, so the decoder may not cap the list there.
    for (std::uint32_t id = 0; id < 33; ++id)
        lobby.slots.push_back(LobbySlot{id, 0, "p", false, false, false, false, {}});
    Lobby back;
    std::string error;
    ASSERT_TRUE(decodeMessage(encoded(lobby), back, error)) << error;
    EXPECT_EQ(back.slots.size(), 33u);
}

TEST(Messages, EmpireSetupsKeepWhatIsPresentAndAbsent) {
    for (bool const race : {false, true}) {
        for (bool const settings : {false, true}) {
            game::EmpireSetup setup = fullSetup();
            if (!race) setup.race.reset();
            if (!settings) setup.settings.reset();
            Payload bytes;
            ByteWriter w(bytes, kMessageFormat);
            writeEmpireSetup(w, setup);
            ByteReader r(bytes, kMessageFormat);
            game::EmpireSetup back;
            // Filled beforehand so that a payload without a race makes the reader clear the old
            // value and not merely skip it.
            back.race = game::Race{};
            readEmpireSetup(r, back);
            ASSERT_TRUE(r.finish()) << r.error();
            EXPECT_EQ(back.race.has_value(), race);
            EXPECT_EQ(back.settings.has_value(), settings);
            EXPECT_TRUE(back == setup);
        }
    }
}

TEST(Messages, GreetingsOfAnyKeyLengthDecodeAndTheHeadReadsAlone) {
    // The key's length is not judged while decoding: 31 and 33 pass like 32. A decoded greeting
    // therefore does not prove that its key has a usable length.
    for (std::size_t const length : {31u, 32u, 33u}) {
        Greeting greeting;
        greeting.handshakeKey = std::string(length, 'k');
        EXPECT_EQ(decodeError<Greeting>(encoded(greeting)), "decoded");
    }
    Greeting greeting;
    greeting.protocol = 9;
    greeting.version = "Vastrel 0.14";
    Payload const bytes = encoded(greeting);
    // Magic, protocol and version stand at the front of the greeting and are read without the
    // rest, so a peer that speaks another protocol can still be identified.
    GreetingHead head;
    ASSERT_TRUE(readGreetingHead(bytes, head));
    EXPECT_EQ(head.magic, kGreetingMagic);
    EXPECT_EQ(head.protocol, 9u);
    EXPECT_EQ(head.version, "Vastrel 0.14");
    EXPECT_EQ(Payload(bytes.begin(), bytes.begin() + 4), (Payload{'V', 'S', 'T', 'L'}));
    EXPECT_FALSE(readGreetingHead(ByteView(bytes.data(), 7), head));
    // These 12 bytes hold the magic, the protocol and the version's count, which promises 12
    // characters with none of them left.
    Payload cut(bytes.begin(), bytes.begin() + 12);
    EXPECT_FALSE(readGreetingHead(cut, head)) << "a version longer than the rest";
}

// Replays cross as two lists; the reader puts the starts back in place.
TEST(Messages, ReplayStartsGoBackWhereTheirCountsSay) {
    game::Location const a{game::SystemId{0}, game::Sector{1, 1}};
    game::Location const b{game::SystemId{0}, game::Sector{1, 2}};
    // Three starts; steps at positions 2, 1 (lower: no starts) and 9 (past
    // the starts: none), then the last start at the end.
    Payload bytes;
    ByteWriter w(bytes, kMessageFormat);
    // Writes a long step by hand, since positions that fall or exceed the number of starts would
    // not come from encoding a replay. The position counts the starts that belong before the step;
    // the day serves to recognise it later.
    auto step = [&](std::uint32_t position, std::int32_t day) {
        w.writeI32(day);
        w.writeI32(1);
        w.writeU32(0);
        w.writeI32(7);
        w.writeI32(-1);
        game::writeLocation(w, a);
        game::writeLocation(w, b);
        w.writeI32(-1);
        w.writeI32(2);
        w.writeU32(position);
        w.writeU8(0);
        w.writeI32(0);
    };
    w.writeU32(3);
    step(2, 1);
    step(1, 2);
    step(9, 3);
    w.writeU32(3);
    for (std::int32_t vehicle : {20, 21, 22}) {
        w.writeI32(1);
        w.writeI32(vehicle);
        w.writeI32(-1);
        w.writeI32(-1);
        game::writeLocation(w, a);
        w.writeU8(0);
    }
    ByteReader r(bytes, kMessageFormat);
    Replay replay;
    readReplay(r, replay);
    ASSERT_TRUE(r.finish()) << r.error();
    std::vector<std::int32_t> order;
    // Starts are noted by vehicle id and steps by negated day, so the sign tells them apart in one
    // list.
    for (game::MovementStep const& s : replay.steps) order.push_back(game::isActorStart(s) ? s.vehicle.value : -s.day);
    // Position 2 brings 20 and 21 ahead of the first step. Position 1 is already passed and 9
    // exceeds the three starts, so neither places one; 22, left over, goes last.
    EXPECT_EQ(order, (std::vector<std::int32_t>{20, 21, -1, -2, -3, 22}));
    EXPECT_EQ(replay.steps[0].members, std::vector<game::VehicleId>{game::VehicleId{20}});
    EXPECT_EQ(replay.steps[0].destination, a);
}

// The buffer a login is encoded into is reserved for all of it, so no
// growth leaves a copy of the password's old form in freed memory.
TEST(SecretSending, ALoginsSizeIsKnownBeforeItsSecretIsEncoded) {
    for (std::size_t const length : {std::size_t{0}, std::size_t{15}, std::size_t{64}, std::size_t{300}}) {
        Login login;
        login.dataSet = "sample#0123";
        login.mods = {mods::ModRef{"a mod", "1.0", "digest", false}};
        login.playerName = "Ann";
        login.verifier = "pk2:something";
        login.oldPassword = std::string(length, 'f');
        std::vector<std::uint8_t> encoded;
        encodeMessage(login, encoded);
        // Each further password character must add one byte to both figures. A field added to
        // Login has to be counted in encodedLoginBytes as well.
        EXPECT_EQ(encodedLoginBytes(login), encoded.size()) << length;
        EXPECT_EQ(login.oldPassword, std::string(length, 'f')) << "the login keeps its text";
    }
}

// The fuzz target picks the message by the first byte modulo 23: its
// corpus holds a seed for each of them that decodes as that message, so the
// fuzzer starts from well-formed records of every kind.
TEST(FuzzSeeds, TheCorpusHoldsEveryMessageKind) {
    std::filesystem::path const corpus =
        std::filesystem::path(VASTREL_TEST_DATA).parent_path().parent_path() / "fuzz" / "corpus" / "net_messages";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    // The case order has to match the fuzz target's selector. A new message kind needs its own
    // case here, and the modulus and the final count must grow with it.
    auto decodes = [](std::uint8_t selector, ByteView payload) {
        std::string error;
        auto as = [&]<class M>(M message) { return decodeMessage(payload, message, error); };
        switch (selector) {
            case 0: return as(Greeting{});
            case 1: return as(Login{});
            case 2: return as(SetEmpire{});
            case 3: return as(Ready{});
            case 4: return as(Orders{});
            case 5: return as(Chat{});
            case 6: return as(HostAction{});
            case 7: return as(LiveCommands{});
            case 8: return as(EndTurn{});
            case 9: return as(HostGreeting{});
            case 10: return as(Welcome{});
            case 11: return as(Refusal{});
            case 12: return as(Lobby{});
            case 13: return as(State{});
            case 14: return as(TurnStatus{});
            case 15: return as(OrdersAnswer{});
            case 16: return as(ChatLine{});
            case 17: return as(Notice{});
            case 18: return as(CommandsAnswer{});
            case 19: return as(DesyncReport{});
            case 20: return as(Ping{});
            case 21: return as(Pong{});
            // The selector is below 23, so this branch stands for 22 alone.
            default: return as(Goodbye{});
        }
    };
    std::set<int> kinds;
    for (std::filesystem::directory_entry const& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        std::vector<std::uint8_t> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << entry.path();
        // Bytes 23 and 46 select Greeting just as 0 does, and 24 selects Login. The selector byte
        // is not part of the payload, which begins after it.
        std::uint8_t const selector = bytes[0] % 23;
        EXPECT_TRUE(decodes(selector, ByteView(bytes.data() + 1, bytes.size() - 1))) << entry.path();
        kinds.insert(selector);
    }
    // The set ignores duplicates, so 23 entries mean that each kind has a seed, however many files
    // there are.
    EXPECT_EQ(kinds.size(), 23u);
}

}  // namespace
}  // namespace vastrel::net
