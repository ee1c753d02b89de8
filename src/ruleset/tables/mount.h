#pragma once
// One component enhancement ("CompEnhancement.txt"): a way of fitting a
// component to a hull that changes its costs, size, strength, supply use and
// weapon figures. A design entry keeps the position of its mount.

#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct Mount {
    std::string longName;
    std::string shortName;
    std::string description;
    std::string code;
    std::int32_t costPercent = 100;      // of each of the three costs
    std::int32_t tonnagePercent = 100;
    std::int32_t structurePercent = 100;
    std::int32_t damagePercent = 100;    // of a weapon's damage
    std::int32_t supplyPercent = 100;
    std::int32_t shieldPercent = 100;
    std::int32_t rangeModifier = 0;      // squares added to a weapon's range
    std::int32_t toHitModifier = 0;
    std::int32_t minimumHullSize = 0;    // smallest hull tonnage
    std::int32_t maximumHullSize = 0;    // largest hull tonnage; 0 or less: no bound
    std::vector<std::int32_t> families;  // component families it applies to; empty: any
    std::string weaponTypeRequirement;   // a weapon type's name, "Any", "None", or empty
    std::string vehicleType;             // empty or "Any": all
    std::vector<TechRequirement> requirements;
};

}  // namespace vastrel::game
