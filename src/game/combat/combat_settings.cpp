// The combat numbers of the data set, the chance to hit and crew experience.

#include "game/combat/combat_settings.h"

#include "game/model/experience.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Turns the data set's combat settings into a CombatSettings and does the arithmetic for hits and
// experience. combatSettings starts from the structure's defaults and replaces them through
// SettingsReader, which brings numbers into 32 bits and raises some of them to at least 1.
// toHitChance then works from those fields, while gainExperience depends on none of them.
constexpr std::int32_t kMostSpaceCombatTurns = 250;
// Counted in tenths of a percent, so gains stop at 50.0 percent.
constexpr std::int64_t kMostExperienceTenths = 500;

class SettingsReader {
public:
    // Keeps a reference to the settings inside the rules, which must outlive the reader.
    explicit SettingsReader(Rules const& rules) : settings_(rules.settings) {}

    std::int32_t number(char const* key, std::int32_t fallback) const {
        return clampTo32(settings_.integer(key, fallback));
    }
    // A value below 1 (0 or negative) becomes 1.
    std::int32_t atLeastOne(char const* key, std::int32_t fallback) const {
        return std::max(number(key, fallback), 1);
    }
    bool flag(char const* key, bool fallback) const { return settings_.flag(key, fallback); }

private:
    ruleset::Settings const& settings_;
};

}  // namespace

CombatSettings combatSettings(Rules const& rules) {
    SettingsReader const read{rules};
    // Each field is passed as its own fallback below, so its default stands when the setting is
    // absent, and must be in place before the read.
    CombatSettings s;
    // The result lies between 1 and 250: a setting of 0 becomes 1, and 1000 becomes 250.
    s.spaceCombatTurns =
        std::min(read.atLeastOne("Number Of Space Combat Turns", s.spaceCombatTurns), kMostSpaceCombatTurns);
    s.groundCombatTurns = read.atLeastOne("Number Of Ground Combat Turns", s.groundCombatTurns);
    // Values read with number keep zero and negative settings, so a modifier can work in either
    // direction.
    s.baseToHit = read.number("Combat Base To Hit Value", s.baseToHit);
    s.toHitPerSquare = read.number("Combat To Hit Modifier Per Square Distance", s.toHitPerSquare);
    s.seekerDefenseModifier = read.number("Seeker Combat Defense Modifier", s.seekerDefenseModifier);
    s.planetOffenseModifier = read.number("Planet Combat Offense Modifier", s.planetOffenseModifier);
    s.planetDefenseModifier = read.number("Planet Combat Defense Modifier", s.planetDefenseModifier);
    s.ramSourcePercent = read.number("Ram Ship Source Modifier Percent", s.ramSourcePercent);
    s.ramTargetPercent = read.number("Ram Ship Target Modifier Percent", s.ramTargetPercent);
    s.capturedReloadTurns = read.number("Captured Ship Additional Reload Combat Turns", s.capturedReloadTurns);
    s.fighterGroupAmount = read.atLeastOne("Combat Fighter Group Amount", s.fighterGroupAmount);
    s.mineGroupAmount = read.atLeastOne("Combat Mine Group Amount", s.mineGroupAmount);
    s.satelliteGroupAmount = read.atLeastOne("Combat Satellite Group Amount", s.satelliteGroupAmount);
    s.fightersHitByMines = read.flag("Fighters Can Be Hit By Mines", s.fightersHitByMines);
    s.dronesHitByMines = read.flag("Drones Can Be Hit By Mines", s.dronesHitByMines);
    s.defendingUnitsPerPopulation = read.atLeastOne("Defending Units Per Population", s.defendingUnitsPerPopulation);
    s.populationDefenderAttack = read.number("Population Defender Attack Strength", s.populationDefenderAttack);
    s.populationDefenderHitPoints = read.atLeastOne("Population Defender Hit Points", s.populationDefenderHitPoints);
    s.groundDamagePercent = read.number("Ground Combat Damage Modifier Percent", s.groundDamagePercent);
    s.damagePerPopulation = read.atLeastOne("Damage Points To Kill One Population", s.damagePerPopulation);
    s.createReplay = read.flag("Create Combat Replay", s.createReplay);
    return s;
}

std::int32_t CombatSettings::toHitChance(std::int32_t distance, std::int32_t offense, std::int32_t defense,
                                         std::int32_t penalty) const noexcept {
    // Every term fits 32 bits and the product at most 62, so the sum cannot
    // overflow 64 bits.
    std::int64_t const squares = std::max(distance, 0);
    // Base 100, offense 20, defense 30, no penalty and 3 squares at 10 each give 100 + 20 - 30 -
    // 30 = 60. A negative distance counts as 0 and cannot raise the chance.
    std::int64_t const chance = std::int64_t{baseToHit} + offense - defense - penalty - squares * toHitPerSquare;
    return clampChance(chance);
}

// Returns the new experience in tenths, rounded down to a whole percent: 12 percent and 3 tenths
// plus 4 is stored as 127 tenths and returned as 120.
std::int32_t gainExperience(std::int32_t& percent, std::int32_t& tenths, std::int32_t amount) noexcept {
    std::int64_t const value = std::int64_t{percent} * 10 + tenths;
    // The inner limit stops gains at 500: 498 plus 5 becomes 500, a gain of 2. The outer one keeps
    // experience from falling, so 620 stays 620 and a negative amount changes nothing.
    std::int64_t const gained = std::max(value, std::min(value + amount, kMostExperienceTenths));
    addExperienceTenths(percent, tenths, gained - value);
    return clampTo32(gained / 10 * 10);
}

}  // namespace vastrel::game::combat
