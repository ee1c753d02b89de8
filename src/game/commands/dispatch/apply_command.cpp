/*
 * Runs player commands against the game state. applyCommand turns away an unknown or defeated
 * empire and an empty command, then lets the variant's alternative pick its handler;
 * applyEmpireOrders does this for a whole list and gathers the refusals.
 */
#include "game/commands/dispatch/apply_command.h"

#include "game/commands/dispatch/command_handlers.h"

#include "core/format.h"

#include <variant>

namespace vastrel::game {

CommandResult applyCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::Command const& command) {
    Empire const* const giver = state.findEmpire(empire);
    if (giver == nullptr) {
        return CommandResult::refused("Unknown empire");
    }
    if (!giver->isAlive()) {
        return CommandResult::refused("That empire has been defeated");
    }
    // Only an exception thrown while a command was being assigned leaves it
    // without an alternative; visiting it would throw.
    if (command.valueless_by_exception()) {
        return CommandResult::refused("Empty command");
    }
    // Overload resolution on the alternative's type chooses the handler, so an alternative without
    // a matching handleCommand does not compile.
    return std::visit(
        [&](auto const& alternative) { return detail::handleCommand(rules, state, empire, alternative); },
        command);
}

void applyEmpireOrders(Rules const& rules, GameState& state, EmpireOrders const& orders,
                       std::vector<Refusal>& refusals) {
    for (cmd::Command const& command : orders.commands) {
        // The empire is looked up again for each command, so every one is judged against the state
        // its predecessors left.
        CommandResult const result = applyCommand(rules, state, orders.empire, command);
        if (!result.ok) {
            refusals.push_back(Refusal{orders.empire, core::format("{}: {}", commandName(command), result.text)});
        }
    }
}

}  // namespace vastrel::game
