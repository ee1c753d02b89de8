// Units launched or recovered at once, between the moves of a turn-based
// game's player turn.

#include "game/commands/handlers/units_now.h"

#include "game/commands/records/fields.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <cstddef>
#include <string>

namespace vastrel::game {
namespace {

// Relies on the order of VehicleType: Fighter and every enumerator after it count as unit groups,
// so where a new type is placed in the enum decides how both commands treat it.
bool isUnitGroup(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept {
    return rules.vehicleType(state, vehicle) >= VehicleType::Fighter;
}

// Tests for null first, so a findVehicle result can be passed in unchecked.
bool ownsLiving(Vehicle const* vehicle, EmpireId empire) noexcept {
    return vehicle != nullptr && vehicle->owner == empire && vehicle->isAlive();
}

bool isKnownDesign(GameState const& state, std::uint32_t design) noexcept { return design < state.designs.size(); }

}  // namespace

CommandResult checkUnitsNowHolder(Rules const& rules, GameState const& state, EmpireId empire, VehicleId vehicle,
                                  ObjectId planet) {
    if (state.options.simultaneous) {
        return CommandResult::refused("Units are launched and recovered at once only in turn-based games");
    }
    if (state.player_turn.empire.isSome() && state.player_turn.empire != empire) {
        return CommandResult::refused("It is not your turn");
    }
    // The vehicle id takes precedence: the planet is checked only when no vehicle is set, so a
    // command carrying both is judged by its vehicle alone.
    if (vehicle.isNone()) {
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner != empire) return CommandResult::refused("Not your planet");
        return CommandResult::success();
    }
    Vehicle const* const holder = state.findVehicle(vehicle);
    // Has to come before the unit group test, which dereferences the holder.
    if (!ownsLiving(holder, empire)) return CommandResult::refused("Not your vehicle");
    if (isUnitGroup(rules, state, *holder)) return CommandResult::refused("Unit groups carry no units");
    return CommandResult::success();
}

CommandResult unitsNowResult(TransferOutcome const& outcome, std::string_view fallback) {
    // The count is tested before the reasons, so a partial move drops them: three units moved and
    // one reason given is still a plain success with no text.
    if (outcome.count > 0) return CommandResult::success();
    if (outcome.reasons.empty()) return CommandResult::refused(std::string{fallback});
    std::string text;
    for (std::string const& reason : outcome.reasons) {
        if (!text.empty()) text += ' ';
        text += reason;
    }
    return CommandResult::refused(std::move(text));
}

namespace detail {

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::LaunchUnitsNow const& command) {
    if (CommandResult holder = checkUnitsNowHolder(rules, state, empire, command.vehicle, command.planet); !holder.ok) {
        return holder;
    }
    // A launch must name its design, so kNoIndex is refused here, while a recovery accepts it.
    if (command.design == cmd::kNoIndex || !isKnownDesign(state, command.design)) {
        return CommandResult::refused("Invalid unit design");
    }
    // The context takes the state by way of its constructor only after the checks have passed, so
    // a refusal above returns without reaching the launch rules.
    TurnContext context(rules, state);
    return unitsNowResult(
        seams::launchUnitsAtOnce(context, command.vehicle, command.planet, command.design, command.amount),
        "Nothing could be launched");
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::RecoverUnitsNow const& command) {
    if (CommandResult holder = checkUnitsNowHolder(rules, state, empire, command.vehicle, command.planet); !holder.ok) {
        return holder;
    }
    Vehicle const* const group = state.findVehicle(command.group);
    // The group must be a unit group and a holding vehicle must not be one, so no vehicle can pass
    // as both. The ownership test runs first and keeps a null group from being dereferenced.
    if (!ownsLiving(group, empire) || !isUnitGroup(rules, state, *group)) {
        return CommandResult::refused("Not your unit group");
    }
    // kNoIndex passes and is handed on unchanged to the recovery rules; a design that is named
    // must exist.
    if (command.design != cmd::kNoIndex && !isKnownDesign(state, command.design)) {
        return CommandResult::refused("Invalid unit design");
    }
    TurnContext context(rules, state);
    return unitsNowResult(seams::recoverUnitsAtOnce(context, command.vehicle, command.planet, command.group,
                                                    command.design, command.amount),
                          "Nothing could be recovered");
}

}  // namespace detail
}  // namespace vastrel::game
