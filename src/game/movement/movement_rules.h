#pragma once
// The supply and cloak rules as the movement phase calls them: each forwards
// to the one rule the turn phases and commands share.

#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::movement {

// Medical bays and supply at the vehicle's place after a step.
void resupplyVehicle(TurnContext& turn, VehicleId vehicle);

[[nodiscard]] bool vehicleCanCloak(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// A living ship or base keeps no more movement than its current speed.
void clampVehicleMovement(Rules const& rules, GameState const& state, Vehicle& vehicle);

// What spending a move's supply asks of the vehicle's design. None of it
// reads the supply, and spending changes nothing else it reads.
struct MoveSupply {
    bool unlimited = false;   // Rules::unlimitedSupply
    std::int64_t storage = 0; // Rules::supplyStorage
    std::int64_t perMove = 0; // Rules::supplyPerMove
};
[[nodiscard]] MoveSupply moveSupplyOf(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// The supply one move takes, Rules::useSupply of Rules::supplyPerMove, with
// one answer of Rules::unlimitedSupply for both: that answer walks the
// vehicle's abilities, and neither the cost nor the cap changes it.
void spendMoveSupply(Rules const& rules, GameState const& state, Vehicle& vehicle);
// The same with the vehicle's facts at hand.
void spendMoveSupply(Rules const& rules, GameState const& state, Vehicle& vehicle, MoveSupply const& facts);

// Rules::supplyPerMove of a vehicle whose supply is not unlimited.
[[nodiscard]] std::int64_t limitedSupplyPerMove(Rules const& rules, GameState const& state, Vehicle const& vehicle);

}  // namespace vastrel::game::movement
