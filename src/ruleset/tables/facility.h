#pragma once
// One facility ("Facility.txt"): a building of a colony.

#include "game/abilities/ability.h"
#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct Facility {
    std::string name;
    std::string description;
    std::string group;
    std::int32_t family = 0; // facilities of one family are versions of one another
    std::int32_t romanNumeral = 0;
    std::string restrictions; // kept as written; nothing interprets it
    std::int32_t picture = 0;
    std::int64_t costMinerals = 0;
    std::int64_t costOrganics = 0;
    std::int64_t costRadioactives = 0;
    std::vector<TechRequirement> requirements;
    std::vector<Ability> abilities;
};

}  // namespace vastrel::game
