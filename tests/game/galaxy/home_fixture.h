#pragma once
// What the homeworld placement and starting-planet tests share: a small data
// set of planets for rock breathers of oxygen (and a few others), one system
// type empires may start in and one they may not, and a galaxy built by
// hand with systems, objects and warp links.

#include "game/model/galaxy.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vastrel::game::testing {

inline constexpr std::int32_t kStartType = 0;   // "Home": empires may start in it
inline constexpr std::int32_t kBarrenType = 1;  // "Barren": they may not

inline PlanetSize planetSizeRecord(std::string name, std::int32_t facilities, std::int32_t population) {
    PlanetSize size;
    size.name = name;
    size.physicalType = "Planet";
    size.stellarSize = std::move(name);
    size.maxFacilities = facilities;
    size.maxPopulation = population;
    size.maxFacilitiesDomed = 1;
    size.maxPopulationDomed = 10;
    return size;
}

// Sector types 0 Small, 1 Medium and 2 Large rock of oxygen, 3 Medium ice of
// methane, 4 Huge gas giant of hydrogen, 5 a star. Percent values are all
// 100, so only the conditions of a new planet are drawn.
inline ruleset::Ruleset homeRuleset() {
    ruleset::Ruleset set;
    SystemType home;
    home.name = "Home";
    home.empiresCanStartIn = true;
    SystemType barren;
    barren.name = "Barren";
    set.systemTypes = {home, barren};
    set.planetSizes = {planetSizeRecord("Tiny", 2, 500), planetSizeRecord("Small", 4, 1500),
                       planetSizeRecord("Medium", 6, 3000), planetSizeRecord("Large", 8, 5000),
                       planetSizeRecord("Huge", 10, 8000)};
    set.sectTypes = {planetSectType("Small", "Rock", "Oxygen"), planetSectType("Medium", "Rock", "Oxygen"),
                     planetSectType("Large", "Rock", "Oxygen"), planetSectType("Medium", "Ice", "Methane"),
                     planetSectType("Huge", "Gas Giant", "Hydrogen")};
    SectType star;
    star.physicalType = "Star";
    star.starSize = "Medium";
    set.sectTypes.push_back(star);
    set.settings.set("Planet Value Low Percent", "100");
    set.settings.set("Planet Value High Percent", "100");
    set.buildNameIndexes();
    return set;
}

// Systems, objects and warp links put together by hand, with the ids and
// lists a generated galaxy keeps.
struct HandGalaxy {
    Galaxy galaxy;

    SystemId system(std::string name, std::int32_t type = kStartType) {
        System made;
        made.id = SystemId{static_cast<std::int32_t>(galaxy.systems.size())};
        made.name = std::move(name);
        made.type = type;
        galaxy.systems.edit().push_back(std::move(made));
        return galaxy.systems.back().id;
    }

    ObjectId object(SystemId system, std::uint8_t kind, int x, int y) {
        Object made;
        made.id = ObjectId{static_cast<std::int32_t>(galaxy.objects.size())};
        made.slot = made.id.value;
        made.kind = kind;
        made.system = system;
        made.sector = Sector{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
        galaxy.systems.edit()[static_cast<std::size_t>(system.value)].objects.push_back(made.id);
        galaxy.objects.edit().push_back(std::move(made));
        return galaxy.objects.back().id;
    }

    ObjectId planet(SystemId system, int x, int y, std::string surface = "Rock", std::string atmosphere = "Oxygen",
                    std::string size = "Medium") {
        ObjectId const id = object(system, kObjectPlanet, x, y);
        Object& made = at(id);
        made.name = galaxy.systems[static_cast<std::size_t>(system.value)].name + " P" + std::to_string(id.value);
        made.surface = std::move(surface);
        made.atmosphere = std::move(atmosphere);
        made.size = std::move(size);
        return id;
    }

    // A warp point in each system leading to the other.
    void link(SystemId a, SystemId b) {
        ObjectId const there = object(a, kObjectWarpPoint, 0, 0);
        ObjectId const back = object(b, kObjectWarpPoint, 0, 0);
        at(there).destination = back;
        at(back).destination = there;
    }

    // Systems first to last, each linked to the next.
    void chain(SystemId first, SystemId last) {
        for (std::int32_t i = first.value; i < last.value; ++i) link(SystemId{i}, SystemId{i + 1});
    }

    Object& at(ObjectId id) { return galaxy.objects.edit()[static_cast<std::size_t>(id.value)]; }
};

}  // namespace vastrel::game::testing
