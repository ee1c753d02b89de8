#pragma once
// One quadrant type ("QuadrantTypes.txt"): how systems are spread and how
// likely each system type is.

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct QuadrantTypeEntry {
    // Position in the system types; -1 when its name matches none, and such
    // an entry is passed over.
    std::int32_t systemType = -1;
    std::int32_t chance = 0; // weight; below 1 weighs nothing
};

struct QuadrantType {
    std::string name;
    std::string description;
    std::int32_t minDistanceBetweenSystems = 0;
    std::string systemPlacement; // the generator's way of spreading systems
    std::int32_t maxWarpPointsPerSystem = 0;
    std::int32_t minAngleBetweenWarpPoints = 0;
    std::vector<QuadrantTypeEntry> entries;
};

}  // namespace vastrel::game
