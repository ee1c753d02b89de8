#pragma once
// Loading a race's or minister style's computer-player data over the
// built-in record, and the minister styles an installation offers. Nothing
// here reports an error: a missing or unreadable file leaves its section as
// it was.

#include "game/ai/data/builtin_race_ai.h"
#include "game/ai/data/race_ai_data.h"
#include "ruleset/game_files.h"
#include "ruleset/ruleset.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::ai {

// The 13 sections read in table order from the style's folder (when a style
// is given) or the race's, each missing one from the Ai folder's "default_"
// file.
[[nodiscard]] RaceAiData loadRaceAiData(ruleset::GameFiles const& files, std::string_view race,
                                        std::string_view style);
// The same over the installation in `folder`.
[[nodiscard]] RaceAiData loadRaceAiDataFromFolder(std::filesystem::path const& folder, std::string_view race,
                                                  std::string_view style);

// The sub-folders of Ai holding at least one "_ai_" file, sorted by their
// lower-case names, case twins upper case first.
[[nodiscard]] std::vector<std::string> installedMinisterStyles(ruleset::GameFiles const* files);
[[nodiscard]] std::vector<std::string> installedMinisterStyles(ruleset::Ruleset const& rules);

}  // namespace vastrel::game::ai
