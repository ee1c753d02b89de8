#pragma once
// Whether an outgoing diplomatic message makes sense in the game, and which
// delivered message an answer answers. The message commands check a human
// player's messages with these; delivery and the message windows find the
// answered message the same way.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/message.h"

#include <cstdint>
#include <string>

namespace vastrel::game {

// The last delivered message from `from` to `to` whose dated turn fits the
// rule: 2 the previous turn; 1 the turn before the recent window; any other
// value the recent window. The window reaches one turn further back when the
// game is simultaneous or `from` does not come before `to` in id order.
[[nodiscard]] Message const* findMessage(GameState const& state, EmpireId to, EmpireId from, std::int32_t turn,
                                         int rule = 0) noexcept;

// Accepting a Subjugation or Protectorate decides who is master: the
// acceptance must name the acceptor as third empire exactly when the
// proposal does. Always true for the other treaties. Delivery asks again,
// since the messages of computer players are not checked when sent.
[[nodiscard]] bool keepsProposedMaster(Message const& proposal, Message const& acceptance,
                                       EmpireId acceptor) noexcept;

// Empty when the sender may send the message in this game, else the
// sentence that says why not.
[[nodiscard]] std::string checkDiplomaticMessage(GameState const& state, EmpireId sender, Message const& message);

}  // namespace vastrel::game
