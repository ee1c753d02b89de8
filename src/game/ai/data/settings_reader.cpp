// The Settings section. Unlike Anger and Politics every member is written:
// an absent or unreadable key gives the member's default, not what it held.
#include "game/ai/data/section_readers.h"

#include "datafile/numbers.h"
#include "game/ai/data/section_keys.h"

#include <string>

namespace vastrel::game::ai {

// Fills a fresh AiSettings and assigns it to the caller's object at the end. Numeric fallbacks
// mostly come from a default-constructed AiSettings, so changing a default in that type also
// changes what a missing key gives here.
void readSettings(datafile::Record const& record, AiSettings& settings) {
    AiSettings const defaults;
    // The fallback applies only when no number could be read; a written 0 or negative number is
    // kept as it is.
    auto const integer = [&](std::string_view key, std::int32_t fallback) {
        return int32Of(lookUpKey(record, key)).value_or(fallback);
    };
    // The point limits are 64-bit and not clamped.
    auto const points = [&](std::string_view key, std::int64_t fallback) {
        // Parses the field directly because int32Of would cut a limit such as 5000000000 down to
        // 2147483647. The null check must come first, since the value is read through the pointer.
        auto const* field = lookUpKey(record, key);
        if (field == nullptr) return fallback;
        return datafile::parseInteger(field->value()).value_or(fallback);
    };
    // A readable "false" is a value like any other, so it overrides a fallback of true.
    auto const flag = [&](std::string_view key, bool fallback) {
        return boolOf(lookUpKey(record, key)).value_or(fallback);
    };

    AiSettings read;
    for (std::int64_t n = 1; n <= 3; ++n) {
        // Keys are numbered from 1 and the array from 0, so "... From Start 1 Amount" lands in
        // element 0. The loop's limit must not exceed the array's length. Both halves of a step
        // fall back to 0 on their own, not to the defaults, so a step may have an amount but 0
        // turns.
        auto& step = read.maxShipSize[static_cast<std::size_t>(n - 1)];
        step.amount = int32Or0(lookUpNumbered(record, "Max Ship Size Tonnage From Start {} Amount", n));
        step.turns = int32Or0(lookUpNumbered(record, "Max Ship Size Tonnage From Start {} Num Turns", n));
    }
    read.turnsBetweenAttacks = integer("Turns to Wait until next attack", defaults.turnsBetweenAttacks);
    read.maxMaintenancePercent = integer("Maximum Maintenance Percent of Revenue", defaults.maxMaintenancePercent);
    read.maxResearchPoints = points("Maximum Research Point Generation", defaults.maxResearchPoints);
    read.maxIntelligencePoints = points("Maximum Intelligence Point Generation", defaults.maxIntelligencePoints);
    read.maxSystemsToDefend = integer("Maximum Systems to Defend at a Time", defaults.maxSystemsToDefend);
    // Flag fallbacks are literals rather than members of `defaults`, so editing a default in
    // AiSettings does not change them. This is the only flag that is true when its key is missing.
    read.angryOverAlliedColonizable = flag("Get Angry Over Allied Colonizable Planets", true);
    read.angryOverEnemyColonizable = flag("Get Angry Over Enemy Colonizable Planets", false);
    // Element 0 holds the allied share and element 1 the enemy share. No range is imposed here, so
    // users of these percentages can meet values below 0 or above 100.
    read.attackLocationPercent[0] = integer("Percentage of Allied Planets to consider as Attack Locations for Anger",
                                            defaults.attackLocationPercent[0]);
    read.attackLocationPercent[1] = integer("Percentage of Enemy Planets to consider as Attack Locations for Anger",
                                            defaults.attackLocationPercent[1]);
    read.personalityGroup = integer("Personality Group", defaults.personalityGroup);
    read.avoidMinefields = flag("Ships don't move through minefields", false);
    read.avoidRestrictedSystems = flag("Ships don't move through restricted systems", false);
    read.clearOrdersOnEnemy = flag("Clear orders on encounter enemy", false);
    read.clearOrdersOnAll = flag("Clear orders on encounter all", false);
    read.satelliteCargoPercent =
        integer("Percentage of total satellites to keep as planetary cargo", defaults.satelliteCargoPercent);
    read.droneCargoPercent = integer("Percentage of total drones to keep as planetary cargo", defaults.droneCargoPercent);
    read.antiShipDronesPerTarget = integer("Number Of Anti-Ship Drones Per Target", defaults.antiShipDronesPerTarget);
    read.antiPlanetDronesPerTarget =
        integer("Number Of Anti-Planet Drones Per Target", defaults.antiPlanetDronesPerTarget);
    read.antiShipDroneMaxDistance =
        integer("Maximum Anti-Ship Drone Target System Distance", defaults.antiShipDroneMaxDistance);
    read.antiPlanetDroneMaxDistance =
        integer("Maximum Anti-Planet Drone Target System Distance", defaults.antiPlanetDroneMaxDistance);
    // Replaces the whole object, so a member without a key above ends up with its AiSettings
    // default, not with its earlier value.
    settings = read;
}

}  // namespace vastrel::game::ai
