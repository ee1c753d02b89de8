// EnterSector: the player's answer when a turn-based move stopped before a
// sector with enemy forces. Going on changes nothing; turning back cancels
// the group's orders and says so in the log.

#include "core/format.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/rules/rules.h"
#include "game/names/subject_keys.h"

#include <algorithm>
#include <unordered_set>

namespace vastrel::game::detail {
namespace {

// Works out which vehicles an answer is about and applies it to them. A list of tagged vehicles
// takes precedence over a fleet, and a fleet over a single vehicle. Each path checks ownership
// first, then that there are orders to go on with, and returns success for an enter answer before
// anything is altered. Only turning back reaches cancelOrders and then logCancelled, so a refused
// command leaves the state as it was.
void cancelOrders(Vehicle& vehicle) noexcept {
    vehicle.orders.clear();
    vehicle.repeat_orders = 0;
    vehicle.repeat_position = 0;
}

// The subject is taken by value so that it can be moved into the log entry; the name may stand for
// one vehicle, a fleet or a tagged group.
void logCancelled(GameState& state, EmpireId empire, std::string const& name, std::string subject) {
    state.addLogMessage(empire, LogCategory::Miscellaneous, core::format("{}: orders cancelled", name),
                        "It did not enter the sector with enemy forces.", std::nullopt, std::move(subject));
}

CommandResult answerForVehicle(Rules const& rules, GameState& state, EmpireId empire,
                               cmd::EnterSector const& command) {
    Vehicle* const vehicle = state.findVehicle(command.vehicle);
    if (vehicle == nullptr || vehicle->owner != empire) {
        return CommandResult::refused("Not your vehicle");
    }
    // Tested before the answer is looked at, so even going on is refused when no orders are left
    // to carry out.
    if (vehicle->orders.empty()) {
        return CommandResult::refused("The vehicle has no orders");
    }
    if (command.enter) {
        return CommandResult::success();
    }
    cancelOrders(*vehicle);
    logCancelled(state, empire, vehicle->name, vehicleSubject(rules.vehicleType(state, *vehicle), *vehicle));
    return CommandResult::success();
}

CommandResult answerForFleet(GameState& state, EmpireId empire, cmd::EnterSector const& command) {
    Fleet const* const fleet = state.fleet(command.fleet);
    if (fleet == nullptr || fleet->owner != empire) {
        return CommandResult::refused("Not your fleet");
    }
    if (state.fleetOrders(*fleet).empty()) {
        return CommandResult::refused("The fleet has no orders");
    }
    if (command.enter) {
        return CommandResult::success();
    }
    for (VehicleId const member : state.fleetMembers(*fleet)) {
        // The lookup is dereferenced directly, so this relies on fleetMembers giving only ids that
        // findVehicle can resolve.
        cancelOrders(*state.findVehicle(member));
    }
    logCancelled(state, empire, fleet->name, fleetSubject(empire));
    return CommandResult::success();
}

CommandResult answerForTagged(Rules const& rules, GameState& state, EmpireId empire,
                              cmd::EnterSector const& command) {
    // Each vehicle once, however often the list names it.
    std::vector<VehicleId> group;
    std::unordered_set<VehicleId> taken;
    for (VehicleId const id : command.tagged) {
        Vehicle const* const vehicle = state.findVehicle(id);
        // The insert comes last, so only vehicles that pass the other tests are recorded, and its
        // second value is false for a repeat. Tagged ids 5, 5 and 9, with 9 destroyed, leave a
        // group of just 5.
        if (vehicle != nullptr && vehicle->owner == empire && vehicle->isAlive() && taken.insert(id).second) {
            group.push_back(id);
        }
    }
    if (group.empty()) {
        return CommandResult::refused("Not your vehicles");
    }
    // One vehicle with orders is enough; idle ones in the group do not block the answer.
    bool const anyOrders = std::any_of(group.begin(), group.end(),
                                       [&](VehicleId id) { return !state.findVehicle(id)->orders.empty(); });
    if (!anyOrders) {
        return CommandResult::refused("The tagged ships have no orders");
    }
    if (command.enter) {
        return CommandResult::success();
    }
    for (VehicleId const id : group) {
        cancelOrders(*state.findVehicle(id));
    }
    Vehicle const& first = *state.findVehicle(group.front());
    // The empty group was refused above, so this cannot wrap below zero. Three vehicles give "X
    // and 2 others", two give "X and 1 other", and one gives its bare name.
    std::size_t const others = group.size() - 1;
    std::string const name =
        others == 0 ? first.name : core::format("{} and {} other{}", first.name, others, others > 1 ? "s" : "");
    logCancelled(state, empire, name, vehicleSubject(rules.vehicleType(state, first), first));
    return CommandResult::success();
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::EnterSector const& command) {
    if (state.options.simultaneous) {
        return CommandResult::refused("Only in turn-based games");
    }
    if (!command.tagged.empty()) {
        return answerForTagged(rules, state, empire, command);
    }
    if (command.fleet.isSome()) {
        return answerForFleet(state, empire, command);
    }
    return answerForVehicle(rules, state, empire, command);
}

}  // namespace vastrel::game::detail
