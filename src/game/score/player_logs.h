#pragma once
// The lines of a human empire's three player log text files (score table,
// events, message log) and the date texts they, the victory messages and
// the scripting interface share. The session writes the files; only their
// lines are made here.

#include "game/model/economy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;

// Switches the message-log lines on (off when the data set leaves it out).
inline constexpr std::string_view kCreateLogTextFilesSetting = "Create Log Text Files for Players";

// "2405.7" for turn 57: the year and the tenth of a year.
[[nodiscard]] std::string dateText(std::int32_t turn);
// A number of turns as years and tenths: "2.5" for 25, "-0.3" for -3.
[[nodiscard]] std::string yearsText(std::int32_t turns);

// One row of the score table: empire number (id + 1), the date (report turn
// + 24000), score, the three resources together, research, intelligence,
// tech levels, systems, planets, population, units, ships and bases, in
// right-aligned columns that a wider number widens.
[[nodiscard]] std::string scoreLine(EmpireId empire, std::int32_t reportTurn, EmpireStats const& stats);
// One event: the date, the other empire's number, two zero columns, the text.
[[nodiscard]] std::string eventLine(std::int32_t reportTurn, EmpireId other, std::string_view text);
// One turn-log message on one line: the date, the title in 40 columns (a
// longer one pushes the text right) and the text with its line breaks made
// spaces.
[[nodiscard]] std::string messageLogLine(std::int32_t reportTurn, std::string_view title, std::string_view text);
[[nodiscard]] std::string messageLogHeader();

// The figures of every living empire whose score the viewer may see, in id
// order; the viewer's own are `own` (worked out once by the caller).
[[nodiscard]] std::vector<OtherEmpireStats> visibleStatistics(Rules const& rules, GameState const& state,
                                                              EmpireId viewer, EmpireStats const& own);
// The same with the viewer's own figures worked out in the same pass (a
// living viewer always sees its own).
[[nodiscard]] std::vector<OtherEmpireStats> visibleStatistics(Rules const& rules, GameState const& state,
                                                              EmpireId viewer);

// The player log record of the empire for the state as it stands (its
// score lines for every living empire whose score it may see).
[[nodiscard]] PlayerLogFiles buildPlayerLogFiles(Rules const& rules, GameState const& state, EmpireId empire);
// The same with the figures of the empires it may see already worked out,
// in id order.
[[nodiscard]] PlayerLogFiles buildPlayerLogFiles(Rules const& rules, GameState const& state, EmpireId empire,
                                                 std::span<OtherEmpireStats const> visible);

}  // namespace vastrel::game
