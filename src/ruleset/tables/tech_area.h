#pragma once
// One field of research ("TechArea.txt"): its levels, their cost and what it
// takes to research it.

#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct TechArea {
    std::string name;
    std::string group;
    std::string description;
    std::int32_t maximumLevel = 0;
    std::int64_t levelCost = 0; // per level, in the research cost formula
    std::int32_t startLevel = 0;
    std::int32_t raiseLevel = 0;
    std::int32_t racialArea = 0; // 1 or more: only a race with the matching "Tech Area" trait
    std::int32_t uniqueArea = 0; // 1 or more: only an empire holding this unique area
    bool canBeRemoved = true;
    std::vector<TechRequirement> requirements;
};

}  // namespace vastrel::game
