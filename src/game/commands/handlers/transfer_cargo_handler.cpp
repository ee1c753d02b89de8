// TransferCargo: people and units change holders at once, in both turn
// styles, between a vehicle or colony and another in the same sector.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/handlers/move_cargo.h"
#include "game/commands/handlers/own_holders.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>

namespace vastrel::game::detail {
namespace {

// One end of a transfer: a living vehicle of the empire, or its colony.
struct Holder {
    Vehicle* vehicle = nullptr;
    Colony* colony = nullptr;

    [[nodiscard]] Location place(GameState const& state) const {
        if (vehicle != nullptr) return vehicle->location;
        Object const* const planet = state.findObject(colony->planet);
        return planet == nullptr ? Location{} : planet->location();
    }
};

std::int64_t totalPeople(Colony const& colony) {
    std::int64_t total = 0;
    for (PopulationGroup const& group : colony.population) total = saturatingAdd(total, group.amount);
    return total;
}

// What is left of a room once `used` is taken, without overflow on the
// absurd figures a data set or a damaged state may hold.
std::int64_t freeRoom(std::int64_t room, std::int64_t used) {
    return saturatingAdd(room, -std::max<std::int64_t>(used, 0));
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::TransferCargo const& command) {
    bool const people = command.unit_design == kMovePopulation;

    Holder from;
    if (command.from_vehicle.isNone()) {
        from.colony = ownColonyOn(state, empire, command.from_planet);
        if (from.colony == nullptr) return CommandResult::refused("No source");
        if (from.colony->plague_level > 0)
            return CommandResult::refused("Nothing can be loaded from a planet quarantined by plague");
    }

    Holder to;
    if (command.to_vehicle.isNone()) {
        to.colony = ownColonyOn(state, empire, command.to_planet);
        if (to.colony == nullptr) return CommandResult::refused("No destination");
    } else {
        to.vehicle = ownLivingVehicle(state, empire, command.to_vehicle);
        if (to.vehicle == nullptr) return CommandResult::refused("Not your vehicle");
    }
    if (command.from_vehicle.isSome()) {
        from.vehicle = ownLivingVehicle(state, empire, command.from_vehicle);
        if (from.vehicle == nullptr) return CommandResult::refused("Not your vehicle");
    }

    if (from.place(state) != to.place(state)) return CommandResult::refused("Both holders must be in the same sector");
    bool const sameHolder = from.vehicle != nullptr ? from.vehicle == to.vehicle : from.colony == to.colony;
    if (sameHolder) {
        return CommandResult::refused(people ? "Pick another colony to move the population to"
                                             : "Pick another holder to move the units to");
    }
    // The codec passes indexes through unchecked; a design or race the game
    // lacks names nothing that could be moved.
    if (!people && command.unit_design >= state.designs.size()) return CommandResult::refused("Unknown unit design");
    if (people && state.findEmpire(command.population_race) == nullptr) return CommandResult::refused("Unknown race");

    std::int64_t capacity = 0;
    if (to.vehicle != nullptr) {
        capacity = freeRoom(rules.cargoCapacity(state, *to.vehicle), rules.cargoUsed(state, to.vehicle->cargo));
    } else if (people) {
        std::int64_t const room =
            std::max<std::int64_t>(freeRoom(rules.maxPopulation(state, *to.colony), totalPeople(*to.colony)), 0);
        capacity = saturatingMultiply(room, rules.settings.integer("Population Mass", 5));
    } else {
        capacity = freeRoom(rules.colonyCargoCapacity(state, *to.colony), rules.cargoUsed(state, to.colony->cargo));
    }

    // A colony gives people from its own population and receives them
    // into it; units always come from and go to a stored hold.
    CargoHold const source = from.vehicle != nullptr ? holdOf(from.vehicle->cargo)
                             : people               ? peopleOf(*from.colony)
                                                    : holdOf(from.colony->cargo);
    CargoHold const destination = to.vehicle != nullptr ? holdOf(to.vehicle->cargo)
                                  : people               ? peopleOf(*to.colony)
                                                         : holdOf(to.colony->cargo);
    std::int64_t const moved = moveCargo(rules, state, source, destination, capacity, command.unit_design,
                                         command.population_race, command.amount, from.colony != nullptr);
    if (moved <= 0) return CommandResult::refused("Nothing could be moved");
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
