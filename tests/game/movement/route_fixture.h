#pragma once
// Small galaxies for the route tests: a row of empty systems, warp links
// between them, storms, a destructive centre and one empire that knows only
// what a test tells it.

#include "game/model/game_state.h"

#include <cstdint>
#include <string>

namespace vastrel::game::routetest {

inline Location at(std::int32_t system, std::uint8_t x, std::uint8_t y) {
    return Location{SystemId{system}, Sector{x, y}};
}

inline Ability abilityOf(std::string name, std::string value) {
    Ability made;
    made.name = std::move(name);
    made.value1 = std::move(value);
    return made;
}

inline GameState galaxyOf(std::int32_t systems) {
    GameState state;
    for (std::int32_t s = 0; s < systems; ++s) {
        System system;
        system.id = SystemId{s};
        system.name = "System " + std::to_string(s);
        state.galaxy.systems.edit().push_back(system);
    }
    Empire empire;
    empire.id = EmpireId{0};
    empire.name = "Wanderers";
    empire.relations.resize(2);
    state.empires.push_back(empire);
    Empire other = empire;
    other.id = EmpireId{1};
    other.name = "Others";
    state.empires.push_back(other);
    return state;
}

// Two warp points, each the other's far end; the id of the one at `a`.
inline ObjectId link(GameState& state, Location a, Location b) {
    Object near;
    near.kind = kObjectWarpPoint;
    near.system = a.system;
    near.sector = a.sector;
    near.name = "Warp Point";
    Object far = near;
    far.system = b.system;
    far.sector = b.sector;
    ObjectId const first = state.addObject(near, a.system);
    ObjectId const second = state.addObject(far, b.system);
    state.galaxy.objects.edit()[static_cast<std::size_t>(first.value)].destination = second;
    state.galaxy.objects.edit()[static_cast<std::size_t>(second.value)].destination = first;
    return first;
}

// A storm that damages whoever enters its sector.
inline ObjectId storm(GameState& state, Location where) {
    Object made;
    made.kind = kObjectStorm;
    made.system = where.system;
    made.sector = where.sector;
    made.name = "Storm";
    made.abilities.push_back(abilityOf("Sector - Damage", "10"));
    return state.addObject(made, where.system);
}

inline void makeDestructive(GameState& state, std::int32_t system, std::string radius) {
    auto& abilities = state.galaxy.systems.edit()[static_cast<std::size_t>(system)].abilities;
    abilities.push_back(abilityOf("System - Destructive Center", "1"));
    abilities.push_back(abilityOf("System - Movement Towards Center", std::move(radius)));
}

// Empire 0 has seen every system and knows every warp link.
inline void knowEverything(GameState& state) {
    for (System const& system : state.galaxy.systems) state.markSystemSeen(EmpireId{0}, system.id);
    for (Object const& object : state.galaxy.objects) {
        if (object.kind == kObjectWarpPoint) state.markWarpLinkKnown(EmpireId{0}, object.id);
    }
}

// Four systems in a loop back to the start. System 0 is cut in two by a wall
// of tagged minefields down column 6; the start side leads through 1 and 2
// back into system 0 beyond the wall, whose far side alone leads on to 3.
//   0 (1,1) -> 1 (6,6); 1 (0,0) -> 2 (6,6); 2 (12,12) -> 0 (10,10);
//   0 (11,2) -> 3 (6,6).
// Empire 0 knows it all and avoids its tagged minefields.
inline GameState loopedGalaxy() {
    GameState state = galaxyOf(4);
    link(state, at(0, 1, 1), at(1, 6, 6));
    link(state, at(1, 0, 0), at(2, 6, 6));
    link(state, at(2, 12, 12), at(0, 10, 10));
    link(state, at(0, 11, 2), at(3, 6, 6));
    for (std::uint8_t y = 0; y <= kSectorMax; ++y) state.empires[0].tagged_minefields.push_back(at(0, 6, y));
    knowEverything(state);
    return state;
}

}  // namespace vastrel::game::routetest
