#pragma once
// `vastrel-sdk arena`: many headless games between computer players, each
// in a child process of its own ("arena-game"), several at once, folded
// into statistics, Elo ratings, report files and a table on the console.
// With --replay it plays one recorded game again in its own process.

#include "core/result.h"
#include "tools/sdk/arena_files.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

[[nodiscard]] std::string_view arenaUsageText();

using ArenaPlayerResult = core::Result<ArenaPlayer, std::string>;

// One --ai value: "NAME=SPEC" or a SPEC alone (builtin, MOD:PLAYER,
// external:COMMAND); the name is left empty when none was given.
[[nodiscard]] ArenaPlayerResult parseArenaPlayer(std::string_view value);

// Players without a name are named by their spec (long ones cut); the
// second and later of a name get " #2", " #3"...
void nameArenaPlayers(std::vector<ArenaPlayer>& players);

// The whole argument list (program, "arena", the arena's arguments).
[[nodiscard]] int cmdArena(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
