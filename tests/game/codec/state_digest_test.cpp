/*
 * Checks the digest of a game state against the bytes the encoder writes for that state. Two
 * helpers supply reference values: one reads the checksum stored in a container's header, the
 * other writes a single section into a buffer of its own. The tests compare whole digests with
 * hashes of the payload, then section bytes with stretches of it, and then check which sections
 * are reported as different. The section numbers 0 to 13 mean the same in sectionBytes,
 * sectionDigests and digestSectionNames.
 */
#include "game/codec/state_digest.h"

#include "game/codec/container.h"
#include "game/codec/fnv1a.h"
#include "game/codec/game_state_codec.h"
#include "state_samples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The checksum fills header bytes 24 to 31, least significant byte first, so 01 02 followed by six
// zeros reads as 0x0201. A container shorter than 32 bytes makes at() throw.
std::uint64_t storedChecksum(Bytes const& container) {
    std::uint64_t value = 0;
    // The cast comes before the shift because a byte would otherwise be promoted to int, and a
    // shift by up to 56 bits needs a 64-bit operand.
    for (std::size_t i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(container.at(24 + i)) << (8 * i);
    return value;
}

// Runs describeSection alone through a ByteWriter on an empty buffer. It writes kCurrentFormat, so
// the result can be matched byte for byte with a payload from encodeGameState.
Bytes sectionBytes(GameState const& state, std::size_t section) {
    Bytes bytes;
    ByteWriter writer(bytes, kCurrentFormat);
    writeWith(writer, state, [section](auto& io, GameState& s) { describeSection(io, s, section); });
    return bytes;
}

TEST(StateDigest, EqualsTheContainerChecksum) {
    std::vector<GameState> states{GameState{}, test::goldenState()};
    for (std::uint64_t seed = 1; seed <= 3; ++seed) states.push_back(test::StateGenerator(seed).generate({}));
    for (GameState const& state : states) {
        Bytes const container = encodeGameState(state).value();
        std::span<std::uint8_t const> const payload(container.data() + kContainerHeaderSize,
                                                    container.size() - kContainerHeaderSize);
        EXPECT_EQ(stateDigest(state), storedChecksum(container));
        // The payload is hashed again here, so the digest has to agree with the bytes themselves
        // and not just with the number in the header.
        EXPECT_EQ(stateDigest(state), fnv1a64(payload));
    }
}

TEST(StateDigest, LargeStatesEqualTheSerialHashOfTheirPayload) {
    // Payloads of many of the digest's gathered chunks, so that its buffer
    // fills and refills at every kind of field; the encoder's checksum and
    // the decoder's check take the same block form.
    test::GeneratedSizes sizes;
    sizes.systems = 40;
    sizes.empires = 8;
    sizes.designsPerEmpire = 10;
    sizes.vehicles = 600;
    sizes.fleets = 60;
    sizes.messages = 40;
    sizes.battles = 8;
    for (std::uint64_t seed = 11; seed <= 14; ++seed) {
        GameState const state = test::StateGenerator(seed).generate(sizes);
        Bytes const container = encodeGameState(state).value();
        std::span<std::uint8_t const> const payload(container.data() + kContainerHeaderSize,
                                                    container.size() - kContainerHeaderSize);
        // Stops the test if the sizes above no longer give a payload that fills the buffer many
        // times; the comparisons below would then prove little.
        ASSERT_GT(payload.size(), std::size_t{100000});
        Fnv1a64 serial;
        // One byte per update keeps this reference free of any block handling.
        for (std::uint8_t const byte : payload) serial.update(&byte, 1);
        EXPECT_EQ(stateDigest(state), serial.value()) << "seed " << seed;
        EXPECT_EQ(storedChecksum(container), serial.value()) << "seed " << seed;
        EXPECT_TRUE(decodeGameState(container).ok()) << "seed " << seed;
    }
}

// Sections 0 to 9 are the payload's first bytes; the four counters, the
// game-over flag and the winner follow; then the random numbers, the player
// turn and the map, one after the other.
TEST(StateDigest, SectionsCoverThePayloadInItsOrder) {
    GameState const state = test::goldenState();
    Bytes const container = encodeGameState(state).value();
    Bytes const payload(container.begin() + kContainerHeaderSize, container.end());
    Bytes head;
    for (std::size_t section = 0; section < 10; ++section) {
        Bytes const bytes = sectionBytes(state, section);
        head.insert(head.end(), bytes.begin(), bytes.end());
    }
    ASSERT_LE(head.size(), payload.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), payload.begin()));
    // Skips what lies between battles and random numbers: four 4-byte counters, one flag byte and
    // a 4-byte winner, 21 bytes in all.
    std::size_t const afterCounters = head.size() + 4 * 4 + 1 + 4;
    Bytes after;
    for (std::size_t section : {11U, 12U, 13U}) {
        Bytes const bytes = sectionBytes(state, section);
        after.insert(after.end(), bytes.begin(), bytes.end());
    }
    ASSERT_LE(afterCounters + after.size(), payload.size());
    EXPECT_TRUE(std::equal(after.begin(), after.end(), payload.begin() + static_cast<std::ptrdiff_t>(afterCounters)));
    // Section 10 has 30 bytes, nine more than the 21 skipped above: a second flag and an 8-byte
    // serial. Those are not in that stretch of the payload, so this section is checked by size and
    // not by position.
    EXPECT_EQ(sectionBytes(state, 10).size(), 4U * 4 + 1 + 1 + 4 + 8);
}

TEST(StateDigest, EmptyStateStillFeedsItsCounts) {
    // An empty list still writes its 4-byte count, so a state without designs feeds four zero
    // bytes.
    EXPECT_EQ(sectionBytes(GameState{}, 4), Bytes({0, 0, 0, 0}));
    GameState state;
    state.colonies.resize(2);
    state.colonies[1] = Colony{};
    Bytes const colonies = sectionBytes(state, 2);
    // After the count of 2 comes a presence byte for each slot: 0 for the empty first slot, then 1
    // ahead of the second colony's own fields.
    EXPECT_EQ(Bytes(colonies.begin(), colonies.begin() + 6), Bytes({2, 0, 0, 0, 0, 1}));
}

// Each case changes a copy of the golden state. The whole digest must change, and exactly the
// named section must be reported, or none for -1. A case that assigns a value works because the
// golden state holds another one, such as mod version 1.2.0 against 9.9.
TEST(StateDigest, ChangingOneFieldChangesExactlyItsSection) {
    struct Case {
        char const* what;
        std::function<void(GameState&)> change;
        int section;  // -1: in no section, only in the whole digest
    };
    Case const cases[] = {
        {"turn", [](GameState& s) { ++s.turn; }, 0},
        {"seed", [](GameState& s) { s.seed ^= 1; }, 0},
        {"an option", [](GameState& s) { s.options.systems += 1; }, 0},
        {"a system's name", [](GameState& s) { s.galaxy.systems.edit().at(0).name += "!"; }, 1},
        {"a colony's anger", [](GameState& s) { s.colonies.at(1)->anger += 1; }, 2},
        {"an empire's name", [](GameState& s) { s.empires.at(0).name += "!"; }, 3},
        {"a design's name", [](GameState& s) { s.designs.edit().at(0).name += "!"; }, 4},
        {"a vehicle's name", [](GameState& s) { s.vehicles.at(0).name += "!"; }, 5},
        {"a fleet's name", [](GameState& s) { s.fleets.at(0).name += "!"; }, 6},
        {"a message's text", [](GameState& s) { s.messages.at(0).text += "!"; }, 7},
        {"an event's turn", [](GameState& s) { s.events.at(0).turn += 1; }, 8},
        {"a battle's turn player", [](GameState& s) { s.battles.at(0).pieces.at(0).count += 1; }, 9},
        {"next fleet id", [](GameState& s) { s.next_fleet_id += 1; }, 10},
        {"game over", [](GameState& s) { s.game_over = 1; }, 10},
        {"last turn", [](GameState& s) { s.last_turn = 1; }, 10},
        {"winner", [](GameState& s) { s.winner = EmpireId{1}; }, 10},
        {"build serial", [](GameState& s) { s.arrival_serial += 1; }, 10},
        {"random numbers", [](GameState& s) { s.random_state.next(); }, 11},
        {"player turn", [](GameState& s) { s.player_turn.started ^= 1; }, 12},
        {"started with nothing", [](GameState& s) { s.player_turn.nothing_left ^= 1; }, 12},
        {"a starting point", [](GameState& s) { s.starting_points.at(0).player += 1; }, 13},
        {"a mod in use", [](GameState& s) { s.mods.at(0).version = "9.9"; }, -1},
        {"the scenario", [](GameState& s) { s.scenario = "other"; }, -1},
        {"the tutorial flag", [](GameState& s) { s.tutorial ^= 1; }, -1},
    };
    GameState const base = test::goldenState();
    std::vector<std::uint64_t> const baseSections = sectionDigests(base);
    ASSERT_EQ(baseSections.size(), kDigestSectionCount);
    for (Case const& c : cases) {
        GameState changed = base;
        c.change(changed);
        // The base is digested again after the change. If the change reached base through the
        // copy, both digests would match and this would fail.
        EXPECT_NE(stateDigest(changed), stateDigest(base)) << c.what;
        std::vector<std::uint64_t> const sections = sectionDigests(changed);
        std::vector<std::string> expected;
        if (c.section >= 0) expected.emplace_back(digestSectionNames()[static_cast<std::size_t>(c.section)]);
        EXPECT_EQ(differingSections(baseSections, sections), expected) << c.what;
    }
}

TEST(StateDigest, WhatIsNotStoredIsNotDigested) {
    GameState const base = test::goldenState();
    GameState changed = base;
    // Notices belong to the state in memory but not to its stored form, so neither kind of digest
    // may see them.
    changed.turn_notices.push_back(TurnNotice{1, "seen"});
    EXPECT_EQ(stateDigest(changed), stateDigest(base));
    EXPECT_EQ(sectionDigests(changed), sectionDigests(base));
}

TEST(StateDigest, DifferingSections) {
    std::vector<std::uint64_t> const a(14, 7);
    std::vector<std::uint64_t> b = a;
    EXPECT_TRUE(differingSections(a, b).empty());
    b[1] = 8;
    b[13] = 9;
    EXPECT_EQ(differingSections(a, b), (std::vector<std::string>{"galaxy", "map"}));
    std::vector<std::uint64_t> const thirteen(13, 7);
    std::vector<std::uint64_t> const fifteen(15, 7);
    // Lists that do not have 14 entries cannot be matched to names, so the answer is "everything",
    // whichever argument has the wrong length.
    EXPECT_EQ(differingSections(thirteen, a), std::vector<std::string>{"everything"});
    EXPECT_EQ(differingSections(a, fifteen), std::vector<std::string>{"everything"});
    // Two empty lists are equal, yet they must not pass for "no difference".
    EXPECT_EQ(differingSections({}, {}), std::vector<std::string>{"everything"});
}

// Pins names and order together, because a name is looked up by its section number.
TEST(StateDigest, SectionNames) {
    std::vector<std::string> names;
    for (std::string_view name : digestSectionNames()) names.emplace_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"date and options", "galaxy", "colonies", "empires", "designs",
                                               "vehicles", "fleets", "messages", "events", "battles", "counters",
                                               "random numbers", "player turn", "map"}));
}

}  // namespace
}  // namespace vastrel::game
