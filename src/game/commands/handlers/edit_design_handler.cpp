// EditDesign: a prototype is changed in place, keeping its index, so the
// player can fix a design without a trail of abandoned ones. Anything that
// already stands on the old contents (a built or refitted vehicle, a queue
// item, units) would silently change with it, so those block the edit.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/handlers/design_contents.h"
#include "game/commands/handlers/own_holders.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace vastrel::game::detail {
namespace {

bool holdsUnitsOf(UnitStacks const& stacks, std::int32_t design) {
    return std::any_of(stacks.begin(), stacks.end(),
                       [&](UnitStack const& stack) { return stack.design == design && stack.count > 0; });
}

// Living vehicles of the design, units of it in a group, and units of it
// stored in any hold (whose room was counted by the old hull).
bool vehiclesOfDesignExist(GameState const& state, std::int32_t design) {
    for (Vehicle const& vehicle : state.vehicles) {
        if (!vehicle.isAlive()) continue;
        if (vehicle.design == design || holdsUnitsOf(vehicle.stacks, design)) return true;
        if (holdsUnitsOf(vehicle.cargo.units, design)) return true;
    }
    for (std::optional<Colony> const& colony : state.colonies) {
        if (colony && holdsUnitsOf(colony->cargo.units, design)) return true;
    }
    return false;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::EditDesign const& command) {
    Design* const design = ownDesignAt(state, empire, command.design);
    if (design == nullptr) return CommandResult::refused("Not your design");
    if (!design->isPrototype())
        return CommandResult::refused("Only a prototype can be edited; copy or upgrade a built design");
    if (state.designQueued(empire, design->id)) return CommandResult::refused("The design is in a construction queue");
    if (vehiclesOfDesignExist(state, design->id)) return CommandResult::refused("Vehicles of this design exist");

    if (auto problem = designTextTooLong(command.new_design)) return CommandResult::refused(std::move(*problem));
    Design contents = tidyDesignContents(command.new_design);
    if (auto problem = checkDesignContents(rules, state, empire, contents))
        return CommandResult::refused(std::move(*problem));
    if (contents.name != design->name && state.designNameUsed(contents.name))
        return CommandResult::refused("A design with that name exists");

    design->name = std::move(contents.name);
    design->design_type = std::move(contents.design_type);
    design->hull = contents.hull;
    design->entries = std::move(contents.entries);
    design->picture = std::move(contents.picture);
    design->strategy = state.keptStrategy(empire, contents.strategy);
    design->obsolete = 0;
    design->retrofitted = 0;
    design->ever_built = 0;
    design->created_turn = state.turn;
    design->resetCounts();
    // The changed design is another ship to whoever meets it.
    for (Empire& other : state.empires) {
        std::erase_if(other.knowledge.seen_designs,
                      [&](SeenDesign const& seen) { return seen.design == design->id; });
    }
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
