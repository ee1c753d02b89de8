#pragma once
// The design-name lists of the installed game's "Dsgnname" folder: which
// files there are, and the names of one, read once per process and kept.

#include "ruleset/game_files.h"
#include "ruleset/ruleset.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::ai {

// One name per line, in file order.
using DesignNameList = std::vector<std::string>;

// The ".txt" files (any letter case) of the Dsgnname folder, sorted by
// their lower-case names, case twins upper case first; empty without game
// files or folder.
[[nodiscard]] std::vector<std::string> designNameFiles(ruleset::GameFiles const* files);
[[nodiscard]] std::vector<std::string> designNameFiles(ruleset::Ruleset const& rules);

// The names of one file of the Dsgnname folder (matched as sameName). A
// missing or unreadable file, or one holding records, gives an empty list,
// which is cached too: each file is read at most once per set of game files,
// so a file added later is not seen. Lists never change and live until the
// process ends. Safe from any thread.
[[nodiscard]] DesignNameList const& designNames(ruleset::GameFiles const* files, std::string_view fileName);
[[nodiscard]] DesignNameList const& designNames(ruleset::Ruleset const& rules, std::string_view fileName);

}  // namespace vastrel::game::ai
