#pragma once
// What a player who hosts a network game on this computer is told before he
// quits or leaves it while other players are connected: the game closes for
// them too.

#include "netgame/protocol/host_messages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;

// The players connected now, in empire order: human, alive, present and not
// `ownEmpire`'s.
[[nodiscard]] std::vector<std::string> connectedPlayers(net::TurnStatus const& status, std::int32_t ownEmpire);

// A sentence to add to the quit question when this computer hosts the
// session's game and other players are connected, naming them; empty
// otherwise.
[[nodiscard]] std::string hostQuitWarning(ClassicSession const& session);

}  // namespace vastrel::client::classic
