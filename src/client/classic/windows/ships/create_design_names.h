#pragma once
// The race's design names file as the designer offers it: the game file
// "Dsgnname/" followed by the race's design name file, found among the game
// files with the lookup the computer players use (an enabled mod's copy
// first), read here as Windows-1252 text, one name a line. The name of the
// file comes from the game state, which saved games and other players'
// games carry: it is only ever compared with the names the folder lists,
// and one that could name anything but a file of that folder names none.

#include "media/media_files.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::ruleset {
class GameFiles;
}

namespace vastrel::client::classic {

class ClassicSession;

// The line without CRs and without the spaces and tabs at its ends, added
// when anything is left.
void appendDesignName(std::vector<std::string>& names, std::string_view line);

// The names of the file's bytes: decoded from Windows-1252, lines ending at
// LF (the last needs none), empty lines skipped.
[[nodiscard]] std::vector<std::string> decodeDesignNames(std::span<std::uint8_t const> bytes);

// Whether the text can be looked up as a file of the folder: not empty and
// without a folder, drive or parent part ("/", "\", "..", ":") and without
// control characters.
[[nodiscard]] bool isPlainFileName(std::string_view name);

// The names of the folder's file of that name. An empty or unusable name,
// no game files, or no such file give an empty list and leave `error`
// alone; a file found but not read (it cannot be opened, or is larger than
// `limit`) gives an empty list and sets `error` when one is given.
[[nodiscard]] std::vector<std::string> loadDesignNames(ruleset::GameFiles const* files, std::string_view fileName,
                                                       bool* error, std::uint64_t limit = kMaxMediaFileBytes);
// The same for the session's current empire's race over the session's game
// files (the mods' overlay when mods are on).
[[nodiscard]] std::vector<std::string> loadDesignNames(ClassicSession const& session, bool* error);

}  // namespace vastrel::client::classic
