// The defaults of the seams of the immediate commands. Each body is replaced
// by its subsystem's rule when that subsystem arrives.

#include "game/commands/seams/immediate_seams.h"

#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

namespace vastrel::game::seams {

bool canCloak(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return rules.canCloak(state, vehicle);
}

void clampMovement(Rules const& rules, GameState const& state, Vehicle& vehicle) {
    rules.clampMovement(state, vehicle);
}

TransferOutcome launchUnitsAtOnce(TurnContext&, VehicleId, ObjectId, std::uint32_t, std::int32_t) {
    return TransferOutcome{0, {"Launching units at once is not available yet"}};
}

TransferOutcome recoverUnitsAtOnce(TurnContext&, VehicleId, ObjectId, VehicleId, std::uint32_t, std::int32_t) {
    return TransferOutcome{0, {"Recovering units at once is not available yet"}};
}

}  // namespace vastrel::game::seams
