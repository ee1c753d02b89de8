#pragma once
// Paths of game files: files of the installation named relative to its
// root, such as "Data/Components.txt" or a race's computer-player file.
// They are compared by their normal form, so that letter case and separator
// style never matter, and only the folders that hold game files are ever
// reached through them.

#include <string>
#include <string_view>

namespace vastrel::ruleset {

// Backslashes made "/", A to Z made lower case, runs of "/" made one, no "/"
// at either end, and "." parts (the folder itself) left out. ".." parts are
// kept so that the predicates below can refuse them.
[[nodiscard]] std::string normalizeGamePath(std::string_view path);

// The same form with the letter case kept, for lookups that prefer the
// spelling the caller wrote.
[[nodiscard]] std::string exactGamePath(std::string_view path);

// True when a part of the path is "..": such a path could leave the
// installation and names no game file or folder.
[[nodiscard]] bool leavesGameFolder(std::string_view normalizedPath) noexcept;

// A data-set file directly in Data; anything under "ai/" or "dsgnname/"; a
// ".txt" file under "pictures/races/" or "pictures/raceneutral/".
[[nodiscard]] bool isGameFilePath(std::string_view path);

// A folder into which indexing descends: the root, "ai", "data",
// "dsgnname", "pictures", "pictures/races", "pictures/raceneutral" and
// anything under "ai/", "dsgnname/" and the two race-picture folders.
[[nodiscard]] bool isGameFolderPath(std::string_view path);

}  // namespace vastrel::ruleset
