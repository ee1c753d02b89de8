#pragma once
// The data set's combat numbers, read once at the start of every battle, and
// the small formulas all battles share: the chance to hit and the gain of
// crew experience. Nothing in combat reads Settings.txt itself.

#include <cstdint>

namespace vastrel::game {
class Rules;
}  // namespace vastrel::game

namespace vastrel::game::combat {

struct CombatSettings {
    std::int32_t spaceCombatTurns = 30;  // 1 to 250
    std::int32_t groundCombatTurns = 10;  // at least 1
    std::int32_t baseToHit = 100;
    std::int32_t toHitPerSquare = 10;
    std::int32_t seekerDefenseModifier = 40;
    std::int32_t planetOffenseModifier = 30;
    // Negative: a planet is far easier to hit than a ship at that distance.
    std::int32_t planetDefenseModifier = -200;
    std::int32_t ramSourcePercent = 60;
    std::int32_t ramTargetPercent = 100;
    std::int32_t capturedReloadTurns = 10;
    std::int32_t fighterGroupAmount = 20;  // at least 1
    std::int32_t mineGroupAmount = 20;  // at least 1
    std::int32_t satelliteGroupAmount = 20;  // at least 1
    bool fightersHitByMines = true;
    bool dronesHitByMines = true;
    std::int32_t defendingUnitsPerPopulation = 20;  // at least 1
    std::int32_t populationDefenderAttack = 10;
    std::int32_t populationDefenderHitPoints = 30;  // at least 1
    std::int32_t groundDamagePercent = 30;
    std::int32_t damagePerPopulation = 10;  // at least 1
    bool createReplay = true;

    // The percent chance that a shot hits, 1 to 99. Distance in squares (a
    // negative one counts as 0); offense includes the weapon's modifier.
    // Worked in 64 bits, so extreme settings or ability totals clamp rather
    // than overflow.
    [[nodiscard]] std::int32_t toHitChance(std::int32_t distance, std::int32_t offense, std::int32_t defense,
                                           std::int32_t penalty) const noexcept;

    // The population defenders of so many people: 0 for none, else one per
    // defendingUnitsPerPopulation (taken as 1 below 2), capped at 2^31 - 1.
    // Defined with the militia in troop_landing.cpp.
    [[nodiscard]] std::int32_t defendingUnits(std::int64_t population) const noexcept;

    friend bool operator==(CombatSettings const&, CombatSettings const&) = default;
};

// The 21 settings with their defaults where a key is missing or no number,
// and the bounds applied. Cannot fail.
[[nodiscard]] CombatSettings combatSettings(Rules const& rules);

// 1 to 99: no shot is ever certain either way.
[[nodiscard]] constexpr std::int32_t clampChance(std::int64_t chance) noexcept {
    return chance < 1 ? 1 : chance > 99 ? 99 : static_cast<std::int32_t>(chance);
}

// Crew experience never passes 50.0 percent, and a negative amount (in
// tenths) takes nothing away. Returns the new value in tenths rounded down
// to a whole percent.
std::int32_t gainExperience(std::int32_t& percent, std::int32_t& tenths, std::int32_t amount) noexcept;

}  // namespace vastrel::game::combat
