#pragma once
// One system type ("SystemTypes.txt"): what the galaxy generator puts into a
// star system of that type. Systems keep the position of their type.

#include "game/abilities/ability.h"

#include <string>
#include <vector>

namespace vastrel::game {

// One object of a system type, as written; the galaxy generator interprets
// the texts and looks for a sector type that matches the last six.
struct SystemTypeObject {
    std::string physicalType;
    std::string position; // rings, coordinates or circles
    std::string stellarAbilityType;
    std::string size;
    std::string age;
    std::string color;
    std::string luminosity;
    std::string atmosphere;
    std::string composition;
};

struct SystemType {
    std::string name;
    std::string description;
    std::string systemPhysicalType;
    std::string backgroundBitmap;
    bool empiresCanStartIn = false;
    bool maskBackgroundObjects = false;
    bool nonTiledCenterPicture = false;
    std::vector<Ability> abilities;
    std::string warpPointStellarAbilityType; // what the system's warp points draw from
    std::vector<SystemTypeObject> objects;
};

}  // namespace vastrel::game
