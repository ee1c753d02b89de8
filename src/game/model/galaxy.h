#pragma once
// The galaxy of a game: its star systems and their space objects.

#include "game/abilities/ability.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/shared_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kObjectStar = 0;
inline constexpr std::uint8_t kObjectPlanet = 1;
inline constexpr std::uint8_t kObjectAsteroidField = 2;
inline constexpr std::uint8_t kObjectStorm = 3;
inline constexpr std::uint8_t kObjectWarpPoint = 4;
inline constexpr std::uint8_t kObjectDestroyedStar = 5;
inline constexpr std::uint8_t kObjectComet = 6;

struct System {
    // Defaulted below the record, so that a system made as a list's new
    // element (as a decode makes hundreds) takes its members' own initial
    // values only: a constructor defaulted here would have the whole record
    // cleared first, which costs more than its members' values.
    System() noexcept;

    SystemId id;  // equal to its index
    std::string name;
    std::int32_t x = 0;  // column in the quadrant
    std::int32_t y = 0;  // row in the quadrant
    std::int32_t type = -1;  // system type index
    std::string physical_type;  // nebula, black hole...; empty for an ordinary system
    std::vector<Ability> abilities;
    std::vector<ObjectId> objects;  // ascending by slot

    friend bool operator==(System const&, System const&);
};

inline System::System() noexcept = default;

// A space object. Its location is its system and sector; the colony on it is
// the state's colony slot with its id.
struct Object {
    // Defaulted below the record, so that an object made as a list's new
    // element (as a decode makes thousands) takes its members' own initial
    // values only: a constructor defaulted here would have the whole record
    // cleared first, which costs more than its members' values.
    Object() noexcept;

    ObjectId id;  // equal to its index
    std::int32_t slot = 0;  // unique among space objects and vehicles
    std::uint8_t kind = kObjectPlanet;
    SystemId system;
    Sector sector;
    std::int32_t sector_type = 0;
    std::string name;
    std::vector<Ability> abilities;
    std::string size;  // a planet size name for planets and asteroid fields
    std::string surface;
    std::string atmosphere;
    double conditions = 0.5;  // planets and asteroid fields only
    std::int32_t minerals = 0;
    std::int32_t organics = 0;
    std::int32_t radioactives = 0;
    std::string star_age;
    std::string star_color;
    std::string star_luminosity;
    ObjectId destination;  // a warp point's far end; none for every other kind

    [[nodiscard]] Location location() const noexcept { return Location{system, sector}; }

    friend bool operator==(Object const&, Object const&);
};

inline Object::Object() noexcept = default;

struct PlacedWarpPoint;  // game/numbers/geometry.h

struct Galaxy {
    std::int32_t width = 0;   // grid squares of about ten light years
    std::int32_t height = 0;
    std::string quadrant_type;
    // Shared by copies of the state until one writes them (see
    // shared_list.h): the computer players plan on copies that never do.
    SharedList<System> systems;
    SharedList<Object> objects;  // every space object of every system

    // The system's warp points in the order of its object list; empty for a
    // system the galaxy lacks.
    [[nodiscard]] std::vector<ObjectId> warpPointsIn(SystemId system) const;
    // The system of each of its warp points' far ends, one entry per warp
    // point and in the same order (two points to one system give it twice);
    // a point whose far end names no object leads nowhere and is skipped.
    [[nodiscard]] std::vector<SystemId> linkedSystems(SystemId system) const;
    // 1 + the highest numeral I to XXX ending the name of one of the
    // system's planets (the first planet of each sector counts); 1 when none
    // (game/galaxy/planet_numbers.cpp).
    [[nodiscard]] std::int32_t nextPlanetNumber(SystemId system) const;
    // Each warp point of the system in list order with the bearing toward the
    // system it leads to; 0 for one leading nowhere.
    [[nodiscard]] std::vector<PlacedWarpPoint> warpPointBearings(SystemId system) const;
    // The fewest warp jumps from the system to each system of the galaxy (by
    // index), over every warp link whoever knows it; -1 where no route
    // leads, and everywhere for a system the galaxy lacks
    // (game/galaxy/galaxy_queries.cpp). Neither of the computer players'
    // distances: not the planning context's (AiContext::jumpDistances: the
    // context's own known links only, 999 unreachable), nor the situation
    // analysis's warp distances (EmpireSituation::jumpsFromHome, from
    // ai::warpJumpsFrom: every link too, but 999 where no route leads, a
    // figure its comparisons and sums count on). Keep the three apart.
    [[nodiscard]] std::vector<std::int32_t> jumpDistances(SystemId system) const;
    // The object leaves its system's list (every occurrence; the others keep
    // their order) and, a warp point, leads nowhere. The record stays, so ids
    // stay dense (game/stellar/shockwave.cpp).
    void removeFromSystem(ObjectId object);
    // Hands each system of linkedSystems to `visit`, in the same order,
    // without building the list: for searches that cross the galaxy often.
    template <typename Visit>
    void forEachLinkedSystem(SystemId system, Visit&& visit) const {
        auto const index = static_cast<std::uint32_t>(system.value);
        if (index >= systems.size()) return;
        for (ObjectId const id : systems[index].objects) {
            auto const point = static_cast<std::uint32_t>(id.value);
            if (point >= objects.size() || objects[point].kind != kObjectWarpPoint) continue;
            auto const across = static_cast<std::uint32_t>(objects[point].destination.value);
            if (across < objects.size()) visit(objects[across].system);
        }
    }

    friend bool operator==(Galaxy const&, Galaxy const&) = default;
};

}  // namespace vastrel::game
