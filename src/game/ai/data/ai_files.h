#pragma once
// Finding the computer-player files of a race or minister style among the
// game files. Only names that a folder listing returned are ever joined into
// a path, never a caller's text, so a race or style name (which other
// players' game states carry) cannot lead anywhere a listing does not.

#include "datafile/data_file.h"
#include "ruleset/game_files.h"

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game::ai {

// "{folder}/{name}", or the name alone for an empty folder.
[[nodiscard]] std::string joinGamePath(std::string_view folder, std::string_view name);

// The entry of `parent` named `name` (by sameName) that is a folder or not
// as `wantFolder` asks, first in byte order; its path, or empty. An empty
// parent is the root only when `allowEmptyParent` is set.
[[nodiscard]] std::string findGameEntry(ruleset::GameFiles const& files, std::string_view parent,
                                        std::string_view name, bool wantFolder, bool allowEmptyParent);

// The first file of `folder`, in byte order, whose lower-case name ends in
// "_ai_{section}.txt" and begins with `prefix`; its path, or empty.
[[nodiscard]] std::string findAiSectionFile(ruleset::GameFiles const& files, std::string_view folder,
                                            std::string_view section, std::string_view prefix);

struct AiFolders {
    std::string ai;  // "Ai" at the root; empty when there is none
    std::string own; // the style's or race's folder; empty when none
};

// A style's sub-folder of Ai; with no style, the race's folder under
// Pictures/Races, else under Pictures/RaceNeutral.
[[nodiscard]] AiFolders chooseAiFolders(ruleset::GameFiles const& files, std::string_view race,
                                        std::string_view style);

// The section's file of the own folder, else the Ai folder's "default_"
// file; nothing when neither exists, cannot be read or holds no record.
[[nodiscard]] std::optional<datafile::DataFile> readSectionFile(ruleset::GameFiles const& files,
                                                                std::string_view aiFolder,
                                                                std::string_view ownFolder,
                                                                std::string_view section);

}  // namespace vastrel::game::ai
