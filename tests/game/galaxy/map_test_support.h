#pragma once
// Builders of maps for the map file tests: systems, objects placed in them,
// abilities and starting points, with the ids and lists a real map keeps.

#include "game/galaxy/galaxy_map.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

inline Ability mapAbility(std::string type, std::string value1, std::string value2, std::string description = {}) {
    return Ability{std::move(type), std::move(description), std::move(value1), std::move(value2)};
}

inline System& addSystem(GalaxyMap& map, std::string name, std::int32_t x, std::int32_t y, std::int32_t type = 0) {
    System system;
    system.id = SystemId(static_cast<std::int32_t>(map.galaxy.systems.size()));
    system.name = std::move(name);
    system.x = x;
    system.y = y;
    system.type = type;
    map.galaxy.systems.edit().push_back(std::move(system));
    return map.galaxy.systems.edit().back();
}

// Appends the object to the map's objects and to the system's list; its id
// is its position. A system number past the list leaves it unlisted.
inline Object& addObject(GalaxyMap& map, std::size_t system, std::uint8_t kind, std::string name, std::uint8_t x,
                         std::uint8_t y) {
    Object object;
    object.id = ObjectId(static_cast<std::int32_t>(map.galaxy.objects.size()));
    object.slot = object.id.value;
    object.kind = kind;
    object.system = SystemId(static_cast<std::int32_t>(system));
    object.name = std::move(name);
    object.sector = Sector{x, y};
    if (system < map.galaxy.systems.size()) map.galaxy.systems.edit()[system].objects.push_back(object.id);
    map.galaxy.objects.edit().push_back(std::move(object));
    return map.galaxy.objects.edit().back();
}

inline StartingPoint start(std::int32_t system, std::uint8_t x, std::uint8_t y, std::int32_t player) {
    return StartingPoint{Location{SystemId(system), Sector{x, y}}, player};
}

}  // namespace vastrel::game::testing
