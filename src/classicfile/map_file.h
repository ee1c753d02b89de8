#pragma once
// Classic map files (".map") to and from the engine's maps, the ability
// lists both directions share, and the names of exported classic files.

#include "classicfile/conversion_notes.h"
#include "classicfile/empire_file.h"
#include "classicfile/file_records.h"

#include "core/result.h"
#include "game/abilities/ability.h"
#include "game/galaxy/galaxy_map.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::classicfile {

using MapImport = core::Result<game::GalaxyMap, std::string>;
using MapOfGalaxy = core::Result<ClassicMap, std::string>;
using MapWrite = core::Result<std::monostate, std::string>;

// Reads the file (at most 64 MiB) and converts it, the file's stem as the
// map's name; errors begin with the file's name.
[[nodiscard]] MapImport importMapFile(game::Rules const& rules, std::filesystem::path const& path, ConversionNotes* notes);
[[nodiscard]] MapImport mapFromClassic(game::Rules const& rules, ClassicMap const& classic, ConversionNotes* notes, std::string name);
// A starting point of a classic system and sector number for the player
// (-1 for anyone), once; why not when the system is not the map's.
[[nodiscard]] std::optional<std::string> addMapStart(game::GalaxyMap& map, std::uint16_t system, std::uint16_t sector, std::int32_t player);

// Writes the map as a classic map file in one step; nothing is written on a
// failure.
[[nodiscard]] MapWrite exportMapFile(game::Rules const& rules, game::GalaxyMap const& map, std::filesystem::path const& target,
                                     ConversionNotes* notes, std::uint64_t seed);
[[nodiscard]] MapOfGalaxy mapToClassic(game::Rules const& rules, game::GalaxyMap const& map, ConversionNotes* notes, std::uint64_t seed);

// The file name of an exported classic file: the name's ASCII letters
// (lowered), digits, blanks and "()-._", trimmed, "map" or "empire" when
// nothing is left, and the extension.
[[nodiscard]] std::string fileNameFor(std::string_view name, std::string_view extension);

}  // namespace vastrel::classicfile
