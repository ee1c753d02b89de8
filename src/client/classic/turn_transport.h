#pragma once
// How a network game's session reaches the game's host. The session owns its
// transport; local, hotseat and play-by-e-mail sessions have none.

#include "game/commands/records/command.h"

namespace vastrel::client::classic {

class TurnTransport {
public:
    virtual ~TurnTransport() = default;

    // A command of a turn-based game that the session has already carried
    // out on its own state, for the host to carry out on the game's.
    virtual void carryOut(game::cmd::Command const& command) { (void)command; }

protected:
    TurnTransport() = default;
    TurnTransport(TurnTransport const&) = default;
    TurnTransport& operator=(TurnTransport const&) = default;
};

}  // namespace vastrel::client::classic
