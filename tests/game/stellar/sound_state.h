#pragma once
// What every change of the galaxy must leave behind: a state that passes
// validation against the data set and comes back from the state codec as
// it went in.

#include "../codec/state_compare.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/validation.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

namespace vastrel::game::stellartest {

inline void expectSoundState(Rules const& rules, GameState const& state) {
    DataSetSizes const sizes = dataSetSizes(rules);
    EXPECT_EQ(validateGameState(state, &sizes), "");
    auto const bytes = encodeGameState(state);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    auto decoded = decodeGameState(bytes.value(), sizes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    auto const again = encodeGameState(decoded.value());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_TRUE(again.value() == bytes.value()) << "the decoded state encodes to other bytes";
    // Notices live in memory only.
    GameState& loaded = decoded.value();
    loaded.turn_notices = state.turn_notices;
    loaded.event_notes = state.event_notes;
    loaded.player_notices = state.player_notices;
    test::expectSameState(loaded, state);
}

}  // namespace vastrel::game::stellartest
