#pragma once
// How the mods of a game (a saved game, a turn file, a host) compare with
// the mods enabled here, and the short digest of the mods that change the
// game, which the data-set identity folds in. Only mods that change the game
// count: one that only changes looks may differ freely.

#include "game/model/mod_ref.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// 16 lower-case hex digits of FNV-1a 64 over each game-changing mod's id,
// version and identity (each an 8-byte length and its bytes), then their
// number as 8 bytes; empty when no mod changes the game.
[[nodiscard]] std::string changingModsHash(std::span<ModRef const> mods);

// "id version" of every entry, joined with ", "; "none" for no entry.
[[nodiscard]] std::string modListText(std::span<ModRef const> mods);

// Sentences saying what to change so that the mods here match `theirs`, the
// list the game records; `who` names that side in them ("the game", "the
// saved game", "the host"). Empty when they agree.
[[nodiscard]] std::vector<std::string> compareGameMods(std::span<ModRef const> theirs, std::span<ModRef const> ours,
                                                       std::string_view who);

}  // namespace vastrel::mods
