#pragma once
// How a finished battle ended for each side, what each side lost and gained,
// and the name lists of the battle reports. Battle::finish (results.cpp)
// works these out; the steps that carry the pieces back into the game state
// are in write_back.h.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::combat {

enum class BattleOutcome : std::uint8_t {
    Victory = 0,
    Defeat = 1,
    Stalemate = 2,
};

// "victory", "defeat", "stalemate": the record's summary lines.
[[nodiscard]] std::string_view outcomeSummaryWord(BattleOutcome outcome) noexcept;
// "Victory", "Defeat", "Stalemate": the first word of a side's report.
[[nodiscard]] std::string_view outcomeReportWord(BattleOutcome outcome) noexcept;
// "Win", "Loss", "Stalemate": the end of the battle's mood triggers.
[[nodiscard]] std::string_view outcomeTriggerSuffix(BattleOutcome outcome) noexcept;
// "CombatWin", "CombatLose", "CombatStalemate": the report's subject.
[[nodiscard]] std::string_view outcomeSubject(BattleOutcome outcome) noexcept;

// The outcome of a side from whether it, and any other side, still has forces.
[[nodiscard]] constexpr BattleOutcome outcomeOf(bool ownForces, bool otherForces) noexcept {
    if (ownForces) return otherForces ? BattleOutcome::Stalemate : BattleOutcome::Victory;
    return otherForces ? BattleOutcome::Defeat : BattleOutcome::Stalemate;
}

// What one side lost and gained in a battle.
struct SideTally {
    std::vector<std::string> ownDestroyed;    // its ships and bases destroyed
    std::vector<std::string> enemyDestroyed;  // those of sides at war with it
    std::vector<std::string> taken;           // its ships and bases another side captured
    std::vector<std::string> captured;        // ships and bases it captured
    std::int32_t lossCount = 0;               // destroyed or taken
    std::int32_t ownUnitsLost = 0;
    std::int32_t enemyUnitsKilled = 0;
};

// "none" for no names; else the first eight joined by ", ", and
// " and {} more" for the rest.
[[nodiscard]] std::string nameList(std::span<std::string const> names);

}  // namespace vastrel::game::combat
