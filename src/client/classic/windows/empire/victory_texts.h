#pragma once
// What the Victory Conditions window shows of each condition: which empires
// have a column, whether a condition is on and met (as the turn engine's
// standing decides), the condition's texts, how close an empire is as far
// as the viewer may know, and the game-wide lines.

#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
struct GameState;
struct VictoryConditions;
struct VictoryStanding;
}

namespace vastrel::client::classic {

enum class VictoryCondition : std::uint8_t { Score, Years, PercentOfSecond, Technology, Peace, NoVictoryBefore };
inline constexpr std::int32_t kVictoryConditionCount = 6;

// The viewer always; else a living empire once the game is over or with
// scores shown at all, and otherwise one met at Non-Aggression or better.
[[nodiscard]] bool victoryColumnVisible(game::GameState const& state, game::EmpireId viewer,
                                        game::EmpireId empire) noexcept;
// The condition's switch; false beyond the six.
[[nodiscard]] bool conditionEnabled(game::VictoryConditions const& victory, VictoryCondition condition) noexcept;
// Read from the standing: a condition of the whole game marks every column
// once it holds, one of an empire only a living empire that meets it.
[[nodiscard]] bool meetsVictoryCondition(game::GameState const& state, game::VictoryStanding const& standing,
                                         VictoryCondition condition, game::EmpireId empire) noexcept;

struct ConditionTexts {
    std::string_view name;   // the row's name when switched off
    std::string condition;   // what it asks
    std::string game;        // where the game stands
};
[[nodiscard]] ConditionTexts conditionTexts(game::GameState const& state, VictoryCondition condition);

// How close the empire is; empty when the row has no tooltip or the viewer
// may not know: score shares only of empires whose score it sees, the
// technology share only of itself and its partners.
[[nodiscard]] std::string conditionTooltip(game::GameState const& state, game::VictoryStanding const& standing,
                                           VictoryCondition condition, game::EmpireId viewer,
                                           game::EmpireId empire);

// Whether anything ends the game; "no victory before" alone ends nothing.
[[nodiscard]] std::string_view victoryNote(game::VictoryConditions const& victory) noexcept;
// The game over or on its last turn; empty while it runs on.
[[nodiscard]] std::string_view endOfGameLine(game::GameState const& state) noexcept;

}  // namespace vastrel::client::classic
