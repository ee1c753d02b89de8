/*
 * Decides which commands a source may give and strips marks it may not set. The work is split in
 * two: check only reads and may refuse, clearMinisterMarks only writes and cannot fail. Both admit
 * functions finish checking before they clear anything, and applyFromOutside admits a copy before
 * passing it to applyCommand.
 */
#include "game/commands/dispatch/command_entry.h"

#include "game/commands/dispatch/apply_command.h"

#include "core/format.h"

#include <variant>

namespace vastrel::game {
namespace {

CommandResult check(cmd::Command const& command, CommandSource source) {
    if (auto const* options = std::get_if<cmd::SetEmpireOptions>(&command)) {
        // This holds for the planner too, whereas the e-mail rule below lets it pass. Options
        // without a new password check are open to every source.
        if (options->password_hash && source != CommandSource::Player) {
            return CommandResult::refused("Only the empire's own player can change its password");
        }
    }
    // The address is where play-by-e-mail turn files go: a script or bot
    // that changed it would send its player's turns elsewhere.
    if (std::holds_alternative<cmd::SetEmail>(command) &&
        (source == CommandSource::Script || source == CommandSource::Bot)) {
        return CommandResult::refused("Only the empire's own player can change its e-mail address");
    }
    return CommandResult::success();
}

void clearMinisterMarks(cmd::Command& command, CommandSource source) {
    if (source == CommandSource::Planner) {
        return;
    }
    if (auto* message = std::get_if<cmd::SendMessage>(&command)) {
        message->minister = false;
    } else if (auto* answer = std::get_if<cmd::AnswerMessage>(&command)) {
        answer->minister = false;
    }
}

}  // namespace

CommandResult admitCommand(cmd::Command& command, CommandSource source) {
    CommandResult result = check(command, source);
    if (result.ok) {
        clearMinisterMarks(command, source);
    }
    return result;
}

// Two passes keep a refusal from leaving the orders half changed: if the third command is refused,
// the minister marks of the first two are still untouched.
CommandResult admitOrders(EmpireOrders& orders, CommandSource source) {
    for (cmd::Command const& command : orders.commands) {
        CommandResult const result = check(command, source);
        if (!result.ok) {
            return CommandResult::refused(core::format("{}: {}", commandName(command), result.text));
        }
    }
    for (cmd::Command& command : orders.commands) {
        clearMinisterMarks(command, source);
    }
    return CommandResult::success();
}

CommandResult applyFromOutside(Rules const& rules, GameState& state, EmpireId empire, cmd::Command const& command,
                               CommandSource source) {
    // Admission may clear a mark, so it works on a copy and the caller's command stays as sent.
    cmd::Command admitted = command;
    CommandResult result = admitCommand(admitted, source);
    if (!result.ok) {
        return result;
    }
    return applyCommand(rules, state, empire, admitted);
}

}  // namespace vastrel::game
