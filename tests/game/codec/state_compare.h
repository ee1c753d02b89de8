/*
 * The two helpers are independent. Tests call expectSameState after decoding to see exactly what
 * was lost, and stateContainerAt before decoding to obtain a block in a given format. Both are
 * inline because several test files include this header.
 */
#pragma once
// Compares two game states member by member, naming the members that
// differ, and builds state containers at any format the decoder reads.

#include "game/codec/container.h"
#include "game/codec/game_state_codec.h"
#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game::test {

// Uses the parameter names `a` and `b` of the function below, so it works only there. EXPECT_TRUE
// lets the comparison go on, and one run names all differing members without needing to print
// their values.
#define VASTREL_EXPECT_SAME_MEMBER(member) EXPECT_TRUE(a.member == b.member) << "member " #member " differs"

// The list is kept by hand. A member of GameState that is not named here can differ unnoticed, so
// new members need a line too.
inline void expectSameState(GameState const& a, GameState const& b) {
    VASTREL_EXPECT_SAME_MEMBER(turn);
    VASTREL_EXPECT_SAME_MEMBER(seed);
    VASTREL_EXPECT_SAME_MEMBER(options);
    VASTREL_EXPECT_SAME_MEMBER(galaxy);
    VASTREL_EXPECT_SAME_MEMBER(colonies);
    VASTREL_EXPECT_SAME_MEMBER(empires);
    VASTREL_EXPECT_SAME_MEMBER(designs);
    VASTREL_EXPECT_SAME_MEMBER(vehicles);
    VASTREL_EXPECT_SAME_MEMBER(fleets);
    VASTREL_EXPECT_SAME_MEMBER(messages);
    VASTREL_EXPECT_SAME_MEMBER(events);
    VASTREL_EXPECT_SAME_MEMBER(turn_notices);
    VASTREL_EXPECT_SAME_MEMBER(battles);
    VASTREL_EXPECT_SAME_MEMBER(next_vehicle_id);
    VASTREL_EXPECT_SAME_MEMBER(next_fleet_id);
    VASTREL_EXPECT_SAME_MEMBER(arrival_serial);
    VASTREL_EXPECT_SAME_MEMBER(next_message_id);
    VASTREL_EXPECT_SAME_MEMBER(peaceful_turns);
    VASTREL_EXPECT_SAME_MEMBER(game_over);
    VASTREL_EXPECT_SAME_MEMBER(last_turn);
    VASTREL_EXPECT_SAME_MEMBER(winner);
    VASTREL_EXPECT_SAME_MEMBER(random_state);
    VASTREL_EXPECT_SAME_MEMBER(player_turn);
    VASTREL_EXPECT_SAME_MEMBER(starting_points);
    VASTREL_EXPECT_SAME_MEMBER(left_facilities);
    VASTREL_EXPECT_SAME_MEMBER(mods);
    VASTREL_EXPECT_SAME_MEMBER(player_notices);
    VASTREL_EXPECT_SAME_MEMBER(mod_data);
    VASTREL_EXPECT_SAME_MEMBER(mod_data_fields);
    VASTREL_EXPECT_SAME_MEMBER(scenario_mod);
    VASTREL_EXPECT_SAME_MEMBER(scenario);
    VASTREL_EXPECT_SAME_MEMBER(reached_objectives);
    VASTREL_EXPECT_SAME_MEMBER(end_reason);
    VASTREL_EXPECT_SAME_MEMBER(classic_scenario);
    VASTREL_EXPECT_SAME_MEMBER(tutorial);
    VASTREL_EXPECT_SAME_MEMBER(classic_scenario_name);
}

#undef VASTREL_EXPECT_SAME_MEMBER

// A "VSTLSTAT" container whose payload is written at `version`: the engine
// writes only format 11, but reads the older ones it meets in old files.
inline std::vector<std::uint8_t> stateContainerAt(GameState const& state, std::uint32_t version) {
    // The order matters: beginContainer comes before the payload is appended, and finishContainer
    // needs the complete payload.
    std::vector<std::uint8_t> bytes;
    beginContainer(bytes);
    ByteWriter writer(bytes, version);
    writeGameState(writer, state);
    finishContainer(bytes, kStateMagic);
    // Done last, so that the format in bytes 8 to 11 is the writer's: version 9 gives 09 00 00 00.
    for (std::size_t i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(version >> (8 * i));
    return bytes;
}

}  // namespace vastrel::game::test
