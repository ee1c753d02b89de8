#pragma once
// One planet size ("PlanetSize.txt"): the limits of a colony on a planet or
// asteroid field of that size. Space objects name their size by text;
// stellar manipulation refers to a size by its position.

#include <cstdint>
#include <string>

namespace vastrel::game {

struct PlanetSize {
    std::string name;
    std::string physicalType; // "Planet" or "Asteroids"
    std::string stellarSize;  // "Tiny" to "Huge"
    // Limits of a colony whose owner breathes the atmosphere...
    std::int32_t maxFacilities = 0;
    std::int32_t maxPopulation = 0;
    std::int32_t maxCargoSpaces = 0;
    // ...and of one whose owner lives under domes.
    std::int32_t maxFacilitiesDomed = 0;
    std::int32_t maxPopulationDomed = 0;
    std::int32_t maxCargoSpacesDomed = 0;
    bool constructed = false;          // made by stellar manipulation
    std::int32_t specialAbilityId = 0; // the "Create Constructed Planet" value that makes it
};

}  // namespace vastrel::game
