#pragma once
// Classic empire files (".emp") to and from the engine's empire setups, and
// the check whether a loaded empire fits the game being set up.

#include "classicfile/conversion_notes.h"
#include "classicfile/file_records.h"

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/model/game_options.h"
#include "game/model/race.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::classicfile {

// What one empire-file or map-file conversion dropped or changed: a text
// and how often, ordered by the texts' bytes.
using CountedNotes = std::map<std::string, std::int32_t>;

// Each entry as the note "{count} {text}", in the map's order.
void addCountedNotes(ConversionNotes& notes, CountedNotes const& counted);

// The file as read, with its password field emptied, and the setup made of
// it.
struct ImportedEmpire {
    ClassicEmpire classic;
    game::EmpireSetup setup;
};
using EmpireImport = core::Result<ImportedEmpire, std::string>;
using SetupOfClassic = core::Result<game::EmpireSetup, std::string>;

// Reads the file (at most 64 MiB) for the data set's racial-trait count and
// converts it; error texts begin with the file's name. The classic file
// holds the password in clear: it becomes a verifier bound to `gameId`, the
// game id of the setup (0 refuses an empire with a password).
[[nodiscard]] EmpireImport importEmpireFile(game::Rules const& rules, std::filesystem::path const& path, std::uint64_t gameId,
                                            ConversionNotes* notes);
[[nodiscard]] SetupOfClassic empireFromClassic(game::Rules const& rules, ClassicEmpire const& classic, std::uint64_t gameId,
                                               ConversionNotes* notes);

struct EmpireExportOptions {
    std::uint64_t seed = 0;          // of the file's key header
    std::uint8_t playerNumber = 1;   // 1 to 20; 0 reads as 1
    bool withDesigns = false;
};

using EmpireOfSetup = core::Result<ClassicEmpire, std::string>;
using EmpireWrite = core::Result<std::monostate, std::string>;

// Writes the setup as a classic empire file in one step; nothing is written
// on a failure. No password is ever written.
[[nodiscard]] EmpireWrite exportEmpireFile(game::Rules const& rules, game::EmpireSetup const& setup,
                                           std::filesystem::path const& target, ConversionNotes* notes, EmpireExportOptions const& options);
[[nodiscard]] EmpireOfSetup classicEmpireFromSetup(game::Rules const& rules, game::EmpireSetup const& setup, ConversionNotes* notes,
                                                   EmpireExportOptions const& options);

// Whether the empire fits the game: its racial points, and the tech levels
// of a classic file (empty for an engine empire file). Nothing, or why not.
[[nodiscard]] std::optional<std::string> checkEmpireForGame(game::Rules const& rules, game::GameOptions const& options,
                                                            game::EmpireSetup const& setup, std::span<std::uint16_t const> techLevels);
// The levels, each held to its area's maximum, added over the data set's
// areas.
[[nodiscard]] std::int64_t techLevelTotal(game::Rules const& rules, std::span<std::uint16_t const> techLevels);
// What the game gives a new player, added over the areas it allows.
[[nodiscard]] std::int64_t startingTechTotal(game::Rules const& rules, game::GameOptions const& options);

}  // namespace vastrel::classicfile
