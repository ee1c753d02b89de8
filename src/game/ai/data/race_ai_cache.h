#pragma once
// The process-wide cache of computer-player data: each combination of game
// files, race and minister style is read at most once, and the record handed
// out stays valid and unchanged until the process ends. Safe from any
// thread; one mutex is held over lookup, loading and insertion.

#include "game/ai/data/race_ai_data.h"
#include "game/model/empire.h"
#include "ruleset/game_files.h"
#include "ruleset/ruleset.h"

#include <memory>
#include <string_view>

namespace vastrel::game::ai {

// Rules without game files (a plain data folder) give the built-in record.
[[nodiscard]] RaceAiData const& raceAiData(ruleset::Ruleset const& rules, std::string_view race,
                                           std::string_view style);
[[nodiscard]] RaceAiData const& raceAiData(std::shared_ptr<ruleset::GameFiles const> const& files,
                                           std::string_view race, std::string_view style);
// The empire's race, with its minister style unless it plays its race's own.
[[nodiscard]] RaceAiData const& raceAiDataFor(ruleset::Ruleset const& rules, Empire const& empire);

}  // namespace vastrel::game::ai
