#pragma once
// Empire files on disk: where an empire is kept between games and under
// which name, reading one back (a file of the engine's own or, by its ".emp"
// extension, a classic one, which is imported), the copy of an empire that
// goes into a file and the empire made from one of a running game. Plain
// blocking file operations for the main thread; failures are results.

#include "client/classic/new_game/empire_file.h"
#include "core/result.h"
#include "game/galaxy/game_setup.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

using EmpireFileSave = core::Result<std::filesystem::path, std::string>;
using EmpireFileLoad = core::Result<LoadedEmpire, std::string>;

// "empires" in the user folder, where both Save To File and the game menu's
// Save Empire write.
[[nodiscard]] std::filesystem::path empiresFolder(std::filesystem::path const& userFolder);

// The file name an empire is saved under: of its name, ASCII letters and
// digits, "-" and "_" kept, a run of spaces as one "_" (none at the start),
// every other byte dropped and trailing "_" cut; "Empire" when nothing is
// left; then ".toml".
[[nodiscard]] std::string empireFileName(std::string_view empireName);

// Writes the empire file into the folder (made when missing), over an
// existing file whose name differs only in ASCII case under that file's own
// spelling. The file is replaced whole or not at all: a failed save leaves
// the previous file as it was. The path written, or "Cannot create {}: {}"
// or "Cannot write {}".
[[nodiscard]] EmpireFileSave saveEmpireFile(game::Rules const& rules, std::filesystem::path const& folder,
                                            game::EmpireSetup const& setup);

// An empire file of the engine's own (at most core::kSmallFileLimit bytes):
// the reader's empire and warnings, its refusal, or "Cannot read {}".
[[nodiscard]] EmpireFileLoad loadEmpireFile(game::Rules const& rules, std::filesystem::path const& path);

// Whether the file name's extension is ".emp" in any ASCII case: the name
// alone decides, never the content. A name whose only "." is its first
// character has no extension.
[[nodiscard]] bool isClassicEmpireFileName(std::filesystem::path const& path);

// Either kind of empire file. A classic one is imported for the game of
// `gameId` (its password, kept in clear there, becomes a verifier of that
// game; 0 refuses an empire with one); its notes for the player are the
// warnings, `technologyLevels` (when given, emptied first) receives its
// technology levels, and a race that is a tier of its preset is kept as that
// preset and tier.
[[nodiscard]] EmpireFileLoad openEmpireFile(game::Rules const& rules, std::filesystem::path const& path, std::uint64_t gameId,
                                            std::vector<std::uint16_t>* technologyLevels);

// The copy that goes into a file: a human empire played by nobody but the
// built-in player, without its password check (wiped from the copy) and,
// unless `keepDesigns`, without its designs.
[[nodiscard]] game::EmpireSetup empireForFile(game::EmpireSetup const& setup, bool keepDesigns);

// The empire at `empireId` (its place in the state's list, which the caller
// knows exists) as an empire of a game setup: its names, race (its style as
// the preset, tier 0), password check, e-mail, minister style, experience,
// strategies, settings and lists; colour 0 and human. With `withDesigns`,
// copies of the designs it lists that the state holds, no longer obsolete,
// retrofitted or ever built.
[[nodiscard]] game::EmpireSetup empireSetupFromGame(game::GameState const& state, std::size_t empireId, bool withDesigns);

// The message followed by each non-empty note after a space, with a full
// stop added to a note that lacks one.
[[nodiscard]] std::string appendNotes(std::string_view message, std::span<std::string const> notes);

}  // namespace vastrel::client::classic
