#pragma once
// The vehicles and objects a player command touches. A game played
// elsewhere notes them for the turn, so that the minister flags of those
// vehicles and colonies reach the host again after the empire's computer
// control changed.

#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <vector>

namespace vastrel::client::classic {

// In the order found; an id may come more than once. Never none.
struct TouchedIds {
    std::vector<game::VehicleId> vehicles;
    std::vector<game::ObjectId> objects;

    friend bool operator==(TouchedIds const&, TouchedIds const&) = default;
};

// What the command touches in the state as it is before the command is
// applied. `empire` is the one giving it: a tagged group brings along its
// present fleet mates of that empire.
[[nodiscard]] TouchedIds touchedBy(game::GameState const& state, game::EmpireId empire,
                                   game::cmd::Command const& command);

}  // namespace vastrel::client::classic
