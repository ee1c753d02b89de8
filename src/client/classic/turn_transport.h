#pragma once
// How a network game's session reaches the game's host. The session owns its
// transport; local, hotseat and play-by-e-mail sessions have none.

#include "game/commands/records/command.h"
#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "netgame/events/replay.h"

#include <optional>

namespace vastrel::client::classic {

class TurnTransport {
public:
    virtual ~TurnTransport() = default;

    // The empire's orders for a simultaneous turn, sent once as it ends the
    // turn here; the host answers with the next turn's state.
    virtual void sendOrders(game::EmpireOrders const& orders) { (void)orders; }
    // A command of a turn-based game that the session has already carried
    // out on its own state, for the host to carry out on the game's.
    virtual void carryOut(game::cmd::Command const& command) { (void)command; }
    // The empire ends its player turn of a turn-based game.
    virtual void endTurn() {}
    // Asked once a frame: the player's new game state when the host sent
    // one.
    [[nodiscard]] virtual std::optional<game::GameState> poll() { return std::nullopt; }
    // The movement the host reported with the states taken so far, each
    // step once; empty when none came.
    [[nodiscard]] virtual net::Replay takeReplay() { return {}; }

protected:
    TurnTransport() = default;
    TurnTransport(TurnTransport const&) = default;
    TurnTransport& operator=(TurnTransport const&) = default;
};

}  // namespace vastrel::client::classic
