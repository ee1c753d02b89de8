#pragma once
// A ship that builds: a design of the sample data set's Cruiser hull with a
// command deck and a space yard frame, and a vehicle of it, for the windows
// that list the queues of ships as well as of colonies.

#include "game/model/design.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic::testing {

// The position of the record of that name in a table of the data set.
template <typename Table>
std::int32_t recordIndex(Table const& table, std::string_view name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) return static_cast<std::int32_t>(i);
    }
    throw std::runtime_error("the sample data set lacks " + std::string(name));
}

inline std::int32_t addYardDesign(game::Rules const& rules, game::GameState& state, game::EmpireId owner) {
    game::Design design;
    design.owner = owner;
    design.name = "Builder";
    design.design_type = "Test";
    design.hull = recordIndex(rules.vehicleSizes, "Cruiser");
    for (std::string_view const part : {"Command Deck", "Yard Assembly Frame"}) {
        design.entries.push_back(game::DesignEntry{recordIndex(rules.components, part), -1});
    }
    return state.addDesign(std::move(design));
}

// Adding vehicles moves the others: callers keep the id.
inline game::VehicleId addYardShip(game::Rules const& rules, game::GameState& state, game::EmpireId owner,
                                   std::int32_t design, game::Location const& place, std::string name) {
    game::Vehicle& made = rules.createVehicle(state, owner, design, place, -1);
    made.name = std::move(name);
    return made.id;
}

}  // namespace vastrel::client::classic::testing
