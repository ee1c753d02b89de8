#pragma once
// Map files for the Game Setup screen: the user's maps folder, the file a
// map's name is saved under, the list of the maps in that folder and in the
// classic game's Maps folder, opening either kind of file and the map that
// Save Map writes. Files are read and written only through the game's map
// files and the classic map conversion; plain blocking operations for the
// main thread, failures as results.

#include "core/result.h"
#include "game/galaxy/galaxy_map.h"
#include "game/galaxy/map_reading.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct NewGameForm;

// One row of the Load Map list.
struct MapEntry {
    std::filesystem::path path;
    std::string name;  // as the file names the map
    std::int32_t systems = 0;
    std::int32_t startingPoints = 0;
    bool classic = false;  // a classic ".map" file

    friend bool operator==(MapEntry const&, MapEntry const&) = default;
};

// "maps" in the user folder, created with its parents when missing (a
// failure is left for the listing and writing to meet).
[[nodiscard]] std::filesystem::path mapsFolder();

// Where a map of that name is saved in the folder: game::mapFileStem of the
// name and ".toml", under the spelling of an existing file whose name
// differs only in ASCII case.
[[nodiscard]] std::filesystem::path mapFilePath(std::filesystem::path const& folder, std::string_view name);

// The map files of the maps folder (".map" and ".toml", any case) and of the
// classic folder (".map" only; skipped when empty, not a folder or the maps
// folder itself), each opened: those that do not open are left out. Sorted
// with mapEntryBefore.
[[nodiscard]] std::vector<MapEntry> listMaps(game::Rules const& rules, std::filesystem::path const& mapsFolder,
                                             std::filesystem::path const& classicFolder);

// The list's order: by name with ASCII letters lowered, then by file name.
[[nodiscard]] bool mapEntryBefore(MapEntry const& a, MapEntry const& b);

// A ".map" file (any case) imported as a classic map, its conversion notes
// as the result's warnings; any other file read as the engine's map file.
[[nodiscard]] game::MapReadResult openMapFile(game::Rules const& rules, std::filesystem::path const& path);

// What Save Map writes, named `name`: the setup's map with its starting
// points, else the shown quadrant without any.
[[nodiscard]] game::GalaxyMap mapToSave(NewGameForm const& form, game::Galaxy const& shown, std::string name);

// The folder the classic export writes to, for the whole process: the maps
// folder's path at first, then what the player types.
[[nodiscard]] std::string& classicMapFolder();

}  // namespace vastrel::client::classic
