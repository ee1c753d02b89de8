// Cloaking and decloaking a colony or a group of vehicles at once, without
// orders and at no cost.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/seams/immediate_seams.h"
#include "game/commands/handlers/own_holders.h"
#include "game/rules/rules.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace vastrel::game::detail {
namespace {

// In a simultaneous game the other empires learn of a decloak when the turn
// is processed; in a turn-based game everyone may meet the decloaked side now.
EmpireId contactsFor(GameState const& state, EmpireId empire) noexcept {
    return state.options.simultaneous ? empire : EmpireId::none();
}

// The fleet's present members, then the listed vehicles with their fleet
// mates, each once in the order first met.
std::vector<VehicleId> cloakCandidates(GameState const& state, EmpireId empire, Fleet const* fleet,
                                       std::vector<VehicleId> const& vehicles) {
    std::vector<VehicleId> candidates;
    std::unordered_set<VehicleId> taken;
    auto const take = [&](VehicleId id) {
        if (taken.insert(id).second) candidates.push_back(id);
    };
    if (fleet != nullptr) {
        for (VehicleId const id : state.fleetMembers(*fleet)) take(id);
    }
    // A list from a peer may name one vehicle many times; each is looked up
    // with its fleet once.
    std::vector<VehicleId> listed;
    std::unordered_set<VehicleId> seen;
    for (VehicleId const id : vehicles) {
        if (seen.insert(id).second) listed.push_back(id);
    }
    for (VehicleId const id : state.withFleetMates(empire, listed)) take(id);
    return candidates;
}

CommandResult cloak(Rules const& rules, GameState& state, std::vector<VehicleId> const& candidates) {
    std::vector<Vehicle*> changing;
    for (VehicleId const id : candidates) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle->status == kVehicleNormal && seams::canCloakNow(rules, state, *vehicle)) {
            changing.push_back(vehicle);
        }
    }
    if (changing.empty()) {
        return CommandResult::refused("No working cloaking device, or no supplies.");
    }
    for (Vehicle* const vehicle : changing) {
        vehicle->status = kVehicleCloaked;
        seams::clampMovement(rules, state, *vehicle);
        // A hidden yard builds nothing.
        vehicle->queue.items.clear();
    }
    turnSeams().updateKnowledge(rules, state);
    return CommandResult::success();
}

CommandResult decloak(Rules const& rules, GameState& state, EmpireId empire,
                      std::vector<VehicleId> const& candidates) {
    std::vector<SystemId> systems;
    for (VehicleId const id : candidates) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle->status != kVehicleCloaked) continue;
        vehicle->status = kVehicleNormal;
        seams::clampMovement(rules, state, *vehicle);
        if (std::find(systems.begin(), systems.end(), vehicle->location.system) == systems.end()) {
            systems.push_back(vehicle->location.system);
        }
    }
    if (systems.empty()) {
        return CommandResult::refused("Nothing here is cloaked.");
    }
    TurnContext context(rules, state);
    for (SystemId const system : systems) context.refreshAfterCloakChange(system, contactsFor(state, empire));
    return CommandResult::success();
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::CloakColony const& command) {
    Colony* const colony = ownColonyOn(state, empire, command.planet);
    if (colony == nullptr) {
        return CommandResult::refused("Not your planet");
    }
    if (command.cloak) {
        if (colony->cloaked != 0) return CommandResult::refused("The colony is already cloaked");
        if (!colony->canCloak()) {
            return CommandResult::refused("No facility of this colony can cloak it");
        }
        colony->cloaked = 1;
        turnSeams().updateKnowledge(rules, state);
        return CommandResult::success();
    }
    if (colony->cloaked == 0) {
        return CommandResult::refused("The colony is not cloaked");
    }
    colony->cloaked = 0;
    Object const* const object = state.findObject(command.planet);
    TurnContext context(rules, state);
    context.refreshAfterCloakChange(object != nullptr ? object->system : SystemId::none(), contactsFor(state, empire));
    return CommandResult::success();
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::CloakVehicles const& command) {
    Fleet const* fleet = nullptr;
    if (command.fleet.isSome()) {
        fleet = state.fleet(command.fleet);
        if (fleet == nullptr || fleet->owner != empire) return CommandResult::refused("Not your fleet");
    }
    for (VehicleId const id : command.vehicles) {
        if (ownLivingVehicle(state, empire, id) == nullptr) return CommandResult::refused("Not your vehicle");
    }
    std::vector<VehicleId> const candidates = cloakCandidates(state, empire, fleet, command.vehicles);
    if (candidates.empty()) {
        return CommandResult::refused("Nothing to cloak");
    }
    // The vehicles' order lists stay as they are either way.
    return command.cloak ? cloak(rules, state, candidates) : decloak(rules, state, empire, candidates);
}

}  // namespace vastrel::game::detail
