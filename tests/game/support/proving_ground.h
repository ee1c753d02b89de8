/*
 * Builds a whole GameState from nothing and without random draws, so equal arguments give equal
 * states. Component and hull names are looked up in the rules and turned into indexes; each
 * empire's three designs are made from these, and its vehicles from the design ids. Both empires
 * are in the state before the first design is added, and vehicles then go in empire by empire,
 * warships before carriers.
 */
#pragma once
// A battle ground for tests and benchmarks of the battle engine: two
// computer empires at war in one sector of one system, with cruisers
// (beams, seekers, point defense) and carriers full of fighters, all on the
// sample data set's components.

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

inline Location const kProvingField{SystemId{0}, Sector{3, 3}};

// The index is the distance from the start of rules.components, so findComponent must point into
// that same array. An unknown name gives -1.
inline std::int32_t provingComponent(Rules const& rules, std::string const& name) {
    Component const* const component = rules.findComponent(name);
    return component == nullptr ? -1 : static_cast<std::int32_t>(component - rules.components.data());
}

// When no name matches, the result is 0, the first vehicle size, and not -1 as for components.
inline std::int32_t provingHull(Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i)
        if (rules.vehicleSizes[i].name == name) return static_cast<std::int32_t>(i);
    return 0;
}

// Each copy becomes an entry of its own: {"Ion Drive II", 3} adds three in a row, and the warship
// below has 18 in all.
inline std::int32_t addProvingDesign(GameState& state, Rules const& rules, EmpireId owner, std::string const& hull,
                                     std::vector<std::pair<std::string, std::int32_t>> const& parts) {
    Design design;
    design.owner = owner;
    design.name = hull;
    design.hull = provingHull(rules, hull);
    for (auto const& [name, copies] : parts)
        for (std::int32_t i = 0; i < copies; ++i)
            design.entries.push_back(DesignEntry{provingComponent(rules, name), -1});
    return state.addDesign(std::move(design));
}

// Warships {3, 2} with one carrier each and fightersEach 10 make 7 vehicles; the 20 fighters are
// cargo, not vehicles.
struct ProvingFleets {
    std::array<std::int32_t, 2> warships{};  // per empire
    std::int32_t carriers = 0;               // each empire
    std::int32_t fightersEach = 0;           // in each carrier
};

inline GameState provingGroundState(Rules const& rules, ProvingFleets const& fleets) {
    GameState state;
    state.turn = 40;
    System system;
    system.id = SystemId{0};
    system.name = "Proving Ground";
    state.galaxy.systems.edit().push_back(system);
    for (std::int32_t e = 0; e < 2; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        empire.name = "Empire " + std::to_string(e);
        empire.kind = kEmpireComputer;
        empire.relations.resize(2);
        state.empires.push_back(std::move(empire));
    }
    for (std::int32_t e = 0; e < 2; ++e) {
        EmpireId const owner{e};
        std::int32_t const warship = addProvingDesign(
            state, rules, owner, "Cruiser",
            {{"Ceramite Plating II", 6}, {"Lattice Shield I", 2}, {"Ion Drive II", 3}, {"Pulse Lance I", 3},
             {"Needle Torpedo", 2}, {"Flak Screen", 2}});
        std::int32_t const carrier = addProvingDesign(
            state, rules, owner, "Carrier",
            {{"Ceramite Plating I", 4}, {"Ion Drive I", 3}, {"Fighter Bay", 3}, {"Cargo Hold", 4}, {"Flak Screen", 1}});
        // Must exist before the first carrier is added, because its id goes into the carriers'
        // cargo stacks.
        std::int32_t const fighter = addProvingDesign(state, rules, owner, "Light Fighter", {{"Pulse Lance I", 1}});
        auto add = [&](std::int32_t design, UnitStacks cargo) {
            Vehicle vehicle;
            vehicle.owner = owner;
            vehicle.name = "Ship";
            vehicle.design = design;
            vehicle.supply = 5000;
            vehicle.location = kProvingField;
            vehicle.cargo.units = std::move(cargo);
            state.addVehicle(std::move(vehicle));
        };
        for (std::int32_t i = 0; i < fleets.warships[static_cast<std::size_t>(e)]; ++i) add(warship, {});
        for (std::int32_t i = 0; i < fleets.carriers; ++i) add(carrier, {UnitStack{fighter, fleets.fightersEach}});
    }
    return state;
}

}  // namespace vastrel::game::testing
