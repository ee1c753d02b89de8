// Commands from the windows. They come from outside the engine, so they
// enter it as the player's own: the live flow admits them itself, and a
// command applied here goes through the same admission.

#include "client/classic/classic_session.h"

#include "game/commands/dispatch/command_entry.h"

#include <variant>

namespace vastrel::client::classic {

game::CommandResult ClassicSession::submit(game::cmd::Command const& command) {
    if (callKind != CallKind::None) {
        return game::CommandResult::refused(std::string{kBattleWaits});
    }
    std::optional<game::cmd::Command> told;
    if (onCommand) told = command;
    game::CommandResult result;
    bool const ownPlayByEmailTurn = mode == SessionMode::PlayByEmail && canGiveOrders();
    if (!state.options.simultaneous && (isLocalGame() || ownPlayByEmailTurn)) {
        callOk = true;
        callMessage.clear();
        beginCall(CallKind::LiveCommand, command);
        // A call stopped at a battle question took the command so far.
        result = callOk ? game::CommandResult::success() : game::CommandResult::refused(callMessage);
    } else {
        result = game::applyFromOutside(*rules, state, empire, command, game::CommandSource::Player);
        if (result.ok) {
            keepTurnCommand(command);
            ++changeCounter;
        }
    }
    if (result.ok && told) onCommand(*told);
    return result;
}

void ClassicSession::keepTurnCommand(game::cmd::Command const& command) {
    if (std::holds_alternative<game::cmd::SetInterfaceOptions>(command)) {
        std::erase_if(turnCommands, [](game::cmd::Command const& kept) {
            return std::holds_alternative<game::cmd::SetInterfaceOptions>(kept);
        });
    }
    turnCommands.push_back(command);
}

void ClassicSession::clearTurnCommands() {
    turnCommands.clear();
    touchedVehicles.clear();
    ministerSentVehicles.clear();
    touchedObjects.clear();
    ministerSentObjects.clear();
    ministerResend = false;
}

}  // namespace vastrel::client::classic
