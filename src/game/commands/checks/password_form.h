#pragma once
// The forms of an empire's stored password check that a command may set.

#include "game/commands/records/command.h"

#include <span>
#include <string_view>

namespace vastrel::game {

// True for the empty text (no password) and for a valid pk2 password
// verifier, read in full: its work within bounds, its keys usable points.
// Everything else is refused, the old "fnv1a64:" checks (fast and unsalted)
// and the bare 64-digit hashes included: a game keeps what an older file held
// until its player next signs in, but nothing sets one anew.
[[nodiscard]] bool isStorablePasswordCheck(std::string_view text) noexcept;

// True when every SetEmpireOptions of the list that sets a new password sets
// one that isStorablePasswordCheck accepts; other commands pass. Orders and
// live commands from outside are refused when it is false.
[[nodiscard]] bool commandsHaveValidVerifiers(std::span<cmd::Command const> commands);

}  // namespace vastrel::game
