#pragma once
// One culture ("Cultures.txt"): signed percentage points that shift the
// figures of the races that follow it.

#include <cstdint>
#include <string>

namespace vastrel::game {

struct Culture {
    std::string name;
    std::string description;
    std::int32_t production = 0;
    std::int32_t research = 0;
    std::int32_t intelligence = 0;
    std::int32_t trade = 0;
    std::int32_t spaceCombat = 0;
    std::int32_t groundCombat = 0;
    std::int32_t happiness = 0;
    std::int32_t maintenance = 0; // lowers the maintenance cost percent of the race's designs
    std::int32_t spaceYardRate = 0;
    std::int32_t repair = 0;
};

}  // namespace vastrel::game
