#pragma once
// One arena game in a process of its own: `vastrel-sdk arena-game
// DIR/games/game-NNNN.json` plays the described match headless, saves the
// final state and leaves its result record where the description says. The
// arena's replay plays a description again through the same runner.

#include "core/result.h"
#include "script/value.h"

#include <string>
#include <vector>

namespace vastrel::sdktool {

using ArenaGameResult = core::Result<script::Value, std::string>;

// The result record, or the first failure's text. `save` writes the final
// state to the description's `save` path (when not empty); nothing else is
// written and nothing printed here.
[[nodiscard]] ArenaGameResult runArenaGame(script::Value const& description, bool save);

// The whole argument list (program, "arena-game", the description's path).
// 0 when the record was written, 1 when the game or the write failed, 2 for
// a wrong command line or a description that cannot be read.
[[nodiscard]] int cmdArenaGame(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
