#pragma once
// The running game written as a classic saved game, for the Save Game
// window's "Save for FC Saga", with the history files copied beside it.

#include "core/result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;

// Why a network or play-by-e-mail game is not written.
inline constexpr std::string_view kExportOnlyLocalGames =
    "Only a local or hotseat game can be saved for Farcourt Saga: this copy of a network or play-by-e-mail game "
    "holds only what your empire knows.";

using ExportedNotes = core::Result<std::vector<std::string>, std::string>;

// Writes the session's game to `path` in one step (never a password) under a
// fresh key seed, named by the path's stem; `scriptedMods` are the enabled
// mods that hold computer players or rules, in load order, and
// `pictureExists` tells whether the installed game has a race's pictures.
// The notes for the player, or the refusal or the converter's text; nothing
// is written on a failure.
[[nodiscard]] ExportedNotes exportClassicSave(ClassicSession const& session, std::filesystem::path const& path,
                                              std::vector<std::string> scriptedMods,
                                              std::function<bool(std::string const&)> pictureExists);

}  // namespace vastrel::client::classic
