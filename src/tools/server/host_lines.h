// The console lines of a hosted game.
#pragma once

#include "netgame/protocol/host_messages.h"
#include "ruleset/tables/quadrant_type.h"

#include <span>
#include <string>
#include <string_view>

namespace vastrel::server {

// Names compared with ASCII upper case folded to lower case.
[[nodiscard]] bool hasQuadrantType(std::span<game::QuadrantType const> types, std::string_view name);

// "Lobby 'NAME': [open] [computer Preset] [Ann, ready] [Bob, away]".
[[nodiscard]] std::string lobbyLine(net::Lobby const& lobby);

// Whose turn it is, or whose orders are still missing, and the time left.
[[nodiscard]] std::string turnLine(net::TurnStatus const& status);

}  // namespace vastrel::server
