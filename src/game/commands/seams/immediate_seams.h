#pragma once
// What the commands that act at once (a foreign vehicle's report, cloaking,
// units launched or recovered between moves) borrow from the visibility and
// movement rules. Those subsystems own these rules; each seam forwards to
// them (immediate_seams.cpp), so the commands reach them through one small
// header.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;
struct TurnContext;

// What launching or recovering units at once did: how many units moved, and
// why the others could not.
struct TransferOutcome {
    std::int32_t count = 0;
    std::vector<std::string> reasons;

    friend bool operator==(TransferOutcome const&, TransferOutcome const&) = default;
};

}  // namespace vastrel::game

namespace vastrel::game::seams {

// --- Movement. ---
// A working component of the vehicle gives a Cloak Level above 1 for one of
// the five sensor types, and it has supplies for it or needs none.
[[nodiscard]] bool canCloakNow(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// A living ship or base keeps no more movement than its speed (none before
// the turn it may move again).
void clampMovement(Rules const& rules, GameState const& state, Vehicle& vehicle);

// Launches up to `amount` units (-1: as many as allowed) of the design from
// the holder's cargo at once, counted in the state's launch list.
[[nodiscard]] TransferOutcome launchUnitsAtOnce(TurnContext& context, VehicleId holderVehicle, ObjectId holderPlanet,
                                                std::uint32_t design, std::int32_t amount);

// Takes up to `amount` units (-1: as many as fit) of the group's design, or
// of every design with none, aboard the holder at once.
[[nodiscard]] TransferOutcome recoverUnitsAtOnce(TurnContext& context, VehicleId holderVehicle,
                                                 ObjectId holderPlanet, VehicleId group, std::uint32_t design,
                                                 std::int32_t amount);

}  // namespace vastrel::game::seams
