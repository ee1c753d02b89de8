#pragma once
// Which commands are nothing more than their handler. Such a command checks
// everything, then edits records: it delivers no message and runs no
// movement, vehicle action, immediate effect, knowledge update, mod or script
// code. A refused one has changed nothing and an accepted one is complete
// when its handler returns, so a caller that runs nothing after it may apply
// it to the state itself instead of to a copy it would throw away on
// failure. (New orders are plain edits: it is the turn-based flow, not their
// handler, that then moves what they name.)

#include "game/commands/records/command.h"

namespace vastrel::game {

// False for any alternative not known to be a plain edit: a new command is
// treated as one that runs engine steps until it is listed here.
[[nodiscard]] bool isPlainEdit(cmd::Command const& command) noexcept;

}  // namespace vastrel::game
