#pragma once
// One sector type ("SectType.txt"): how one kind of space object looks and
// what it is. Sector types have no name; objects, maps and saved games keep
// the position of theirs.

#include <cstdint>
#include <string>

namespace vastrel::game {

struct SectType {
    std::string physicalType; // "Star", "Planet", "Asteroids", "Storm", "Warp Point", "Destroyed Star", "Comet"
    std::int32_t pictureNumber = 0;
    std::string description;
    // Planets and asteroid fields.
    std::string planetSize;
    std::string planetPhysicalType;
    std::string planetAtmosphere;
    // Stars and destroyed stars.
    std::string starSize;
    std::string starAge;
    std::string starColor;
    std::string starLuminosity;
    // Storms.
    std::string stormSize;
    std::string combatTile;
    // Warp points.
    std::string warpPointSize;
    bool warpPointOneWay = false;
    bool unusual = false;
};

}  // namespace vastrel::game
