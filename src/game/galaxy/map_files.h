#pragma once
// Map files on disk: loading and saving them, the map of a running game, and
// the file name a map's name gives. A save never leaves a file that does not
// load: the text is read back before it replaces anything, and it replaces
// the old file only once it is whole on disk.

#include "core/result.h"
#include "game/galaxy/galaxy_map.h"
#include "game/galaxy/map_reading.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace vastrel::game {

class Rules;
struct GameState;

// The map in the file (at most 64 MiB); "Cannot read {path}" when the file
// cannot be read, else the reader's error. A map without a name takes the
// file's name without its last extension.
[[nodiscard]] MapReadResult loadMapFile(std::filesystem::path const& path, Rules const& rules);

// Writes the map's text to the path, creating missing folders. A map whose
// text the reader would refuse, or with a one-way warp point (which would
// read back as a two-way link), is not written ("Cannot write {path}: {why}");
// a failed write gives "Cannot write {path}". Either way the file that stood
// there stays as it was.
[[nodiscard]] core::Result<std::monostate, std::string> saveMapFile(std::filesystem::path const& path,
                                                                    Rules const& rules, GalaxyMap const& map);

// The game's galaxy and starting points as a map of that name.
[[nodiscard]] GalaxyMap mapOfGame(GameState const& state, std::string name);

// A file-name stem made from a map's name: only ASCII letters, digits,
// spaces, '-' and '_' are kept, spaces trimmed at both ends, at most 100
// bytes; a name that would open a device on Windows (CON, NUL, COM1...)
// gets a trailing '_'; "Map" when nothing is left. It never holds a path
// separator or a dot, so it names a file in the folder it is put in.
[[nodiscard]] std::string mapFileStem(std::string_view name);

}  // namespace vastrel::game
