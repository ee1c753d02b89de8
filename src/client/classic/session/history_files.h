#pragma once
// The per-player history files of a classic game and the folders they and
// the saved games live in. Every turn adds each empire's statistics and
// events to its files and replaces its log; a saved game carries copies of
// them beside it, and opening the game again puts those copies back.
//
// Nothing here is written in place: a file's new content is built whole and
// published through core::writeFileAtomically, so a crash or a full disk
// leaves the previous file, never a cut one. Failures are logged at warn and
// never stop the game.

#include "game/model/ids.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

// A history file larger than this is not read back to be added to: it is set
// aside as "{name}.old" and a new one begun, so that no file can take the
// client's memory.
inline constexpr std::uint64_t kHistoryFileLimit = std::uint64_t{1} << 26;

// What a copy of a history file may read: a file stays below the limit plus
// one turn's lines.
inline constexpr std::uint64_t kHistoryCopyLimit = 2 * kHistoryFileLimit;

// "History" in the client's user folder; not created here.
[[nodiscard]] std::filesystem::path historyFolder();

// The client's saves folder (the user folder's "saves" unless the settings
// name another), created with its parents on every call; a failure to create
// it shows when a game is saved there.
[[nodiscard]] std::filesystem::path savedGamesFolder();

// "plr_{n}_{kind}" with n the empire's id plus one: empire 0 writes
// "plr_1_stats.txt". The kinds are "stats.txt", "events.txt" and "log.txt".
[[nodiscard]] std::string historyFileName(game::EmpireId empire, std::string_view kind);

// Makes the file the lines, each followed by CR LF, when `replace` is set,
// else the file's old content followed by them. With no lines a replaced
// file is removed (a missing one is no error) and any other left alone.
// False after a failure, logged as "Cannot write {}"; the old file then
// stands as it was.
bool writeLines(std::filesystem::path const& path, std::span<std::string const> lines, bool replace);

// Writes the files of one turn's player logs into `folder`, made with its
// parents first ("Cannot create {}: {}" and nothing written when it cannot
// be). An empire's record of turn 0 starts its files afresh, and its log
// file, which holds the latest turn only, goes when the record has no log
// lines; records of later turns add to the files. Nothing at all without
// records.
void writeHistoryFiles(std::filesystem::path const& folder, std::span<game::PlayerLogFiles const> reports);

// Copies every file of `folder` beside `file`, named after the file's stem,
// '_' and its own name: after "AutoSav3.gam", "AutoSav3_plr_1_stats.txt".
// Each copy replaces its target whole; one that fails is logged as "Cannot
// copy {} next to {}: {}" and the others go on. The ".old" and ".tmp" files
// the writer leaves are not copied, and the history copies of the save this
// one replaced that were not made again are taken away, so that no other
// game's history comes back with it. True when every copy was made.
bool copyHistoryNextTo(std::filesystem::path const& file, std::filesystem::path const& folder);

// Makes `folder` hold the history files saved beside `savedGame` and nothing
// else: its files "{stem}_plr_*.txt" under their names less "{stem}_". They
// are copied into a fresh folder beside `folder` first, which takes the
// folder's place only once every copy worked; otherwise the folder stays as
// it was and the failure is logged at warn. What else the folder held (sub-
// folders) is carried over. True when the folder was replaced.
bool copyClassicPlayerFiles(std::filesystem::path const& savedGame, std::filesystem::path const& folder);

}  // namespace vastrel::client::classic
