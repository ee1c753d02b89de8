// The seams of the immediate commands forward to the visibility and movement
// rules.

#include "game/commands/seams/immediate_seams.h"

#include "game/movement/unit_transfer.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

namespace vastrel::game::seams {

bool canCloakNow(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return rules.canCloakNow(state, vehicle);
}

// Changes the caller's vehicle in place; the state is only read.
void clampMovement(Rules const& rules, GameState const& state, Vehicle& vehicle) {
    rules.clampMovement(state, vehicle);
}

TransferOutcome launchUnitsAtOnce(TurnContext& context, VehicleId holderVehicle, ObjectId holderPlanet,
                                  std::uint32_t design, std::int32_t amount) {
    // A vehicle wins over a planet: when both are given the planet goes on as none, so the
    // transfer rules get at most one holder.
    return launchUnitsNow(context, holderVehicle, holderVehicle.isSome() ? ObjectId::none() : holderPlanet,
                          static_cast<std::int32_t>(design), amount);
}

TransferOutcome recoverUnitsAtOnce(TurnContext& context, VehicleId holderVehicle, ObjectId holderPlanet,
                                   VehicleId group, std::uint32_t design, std::int32_t amount) {
    // The holder is chosen as for launching. A design of kNoIndex, here every design, becomes -1
    // in the signed cast, and amount passes through unchanged.
    return recoverUnitsNow(context, holderVehicle, holderVehicle.isSome() ? ObjectId::none() : holderPlanet, group,
                           static_cast<std::int32_t>(design), amount);
}

}  // namespace vastrel::game::seams
