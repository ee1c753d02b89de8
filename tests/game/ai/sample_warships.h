#pragma once
// Crewed, armed warships for the sample games: the sample designs are
// random parts, which the planners that want fighting ships pass over; and
// the sample game with them.

#include "../support/sample_states.h"
#include "game/abilities/ability_totals.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vastrel::game::testing {

inline std::int32_t firstComponentWith(Rules const& rules, AbilityType kind) {
    for (std::size_t i = 0; i < rules.components.size(); ++i) {
        if (hasAbility(rules.abilitiesOfComponent(static_cast<std::uint32_t>(i)), kind))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// The sample designs are random parts; every third ship of each empire
// becomes a crewed, armed warship that fleets take.
inline void armShips(Rules const& rules, GameState& state) {
    std::vector<std::int32_t> parts;
    for (AbilityType const kind : {AbilityType::ShipBridge, AbilityType::ShipCrewQuarters,
                                   AbilityType::ShipLifeSupport, AbilityType::StandardShipMovement})
        parts.push_back(firstComponentWith(rules, kind));
    for (std::size_t i = 0; i < rules.components.size(); ++i) {
        if (rules.components[i].weapon.type != WeaponType::DirectFire) continue;
        parts.push_back(static_cast<std::int32_t>(i));
        break;
    }
    ASSERT_TRUE(std::find(parts.begin(), parts.end(), -1) == parts.end());
    std::int32_t hull = -1;
    for (std::size_t i = 0; i < rules.vehicleSizes.size() && hull < 0; ++i) {
        if (rules.vehicleSizes[i].vehicleType == VehicleType::Ship) hull = static_cast<std::int32_t>(i);
    }
    for (Empire& empire : state.empires) {
        Design warship;
        warship.owner = empire.id;
        warship.name = "Warship";
        warship.hull = hull;
        for (std::int32_t const part : parts) warship.entries.push_back(DesignEntry{part, -1});
        std::int32_t const id = state.addDesign(std::move(warship));
        empire.designs.push_back(id);
        std::size_t seen = 0;
        for (Vehicle& vehicle : state.vehicles) {
            if (vehicle.owner != empire.id || rules.vehicleType(state, vehicle) != VehicleType::Ship) continue;
            if (seen++ % 3 != 0) continue;
            vehicle.design = id;
            vehicle.component_damage.clear();
            vehicle.cargo.units.clear();
        }
    }
}

// The seeded sample game the planners' sample-game tests play: 16 systems,
// 400 vehicles, simultaneous on even seeds, with warships.
inline GameState armedSampleGame(Rules const& rules, std::uint64_t seed) {
    SampleSizes sizes;
    sizes.systems = 16;
    sizes.vehicles = 400;
    GameState state = SampleStateBuilder(seed).build(rules, sizes);
    state.options.simultaneous = seed % 2 == 0;
    armShips(rules, state);
    return state;
}

}  // namespace vastrel::game::testing
