// Commands from the windows, routed as the game is played. They come from
// outside the engine, so they enter it as the player's own: the live flow
// admits them itself, and a command applied here goes through the same
// admission.

#include "client/classic/session/classic_session.h"

#include "game/commands/dispatch/command_entry.h"
#include "game/turn/sector_questions.h"

#include <string>
#include <variant>

namespace vastrel::client::classic {
namespace {

game::CommandResult refusal(std::string_view text) { return game::CommandResult::refused(std::string{text}); }

}  // namespace

game::CommandResult ClassicSession::submit(game::cmd::Command const& command) {
    bool const elsewhere = mode == SessionMode::Network || mode == SessionMode::PlayByEmail;
    // What the command touches is read before it changes anything.
    TouchedIds touched;
    if (elsewhere) {
        touched = touchedBy(state, empire, command);
    }
    // The command may live in what the call changes.
    std::optional<game::cmd::Command> told;
    if (onCommand) {
        told = command;
    }
    bool const setsMinister = std::holds_alternative<game::cmd::SetMinister>(command);
    game::CommandResult result = routeCommand(command);
    if (!result.ok) {
        return result;
    }
    if (told) {
        onCommand(*told);
    }
    if (elsewhere) {
        // The flags this command sets reach the host with it.
        if (setsMinister && ministerResend) {
            ministerSentVehicles.insert(ministerSentVehicles.end(), touched.vehicles.begin(), touched.vehicles.end());
            ministerSentObjects.insert(ministerSentObjects.end(), touched.objects.begin(), touched.objects.end());
        }
        noteTouched(touched.vehicles, touched.objects);
    }
    return result;
}

game::CommandResult ClassicSession::routeCommand(game::cmd::Command const& command) {
    if (mode == SessionMode::PlayByEmail && turnOver) {
        return refusal(ordersPath.empty() ? kNotYourTurn : kOrdersSaved);
    }
    if (turnOver) {
        return refusal(kWaitingForOthers);
    }
    if (state.options.simultaneous) {
        if (callKind != CallKind::None) {
            return refusal(kBattleWaits);
        }
        game::CommandResult result =
            game::applyFromOutside(*rules, state, empire, command, game::CommandSource::Player);
        if (result.ok) {
            keepTurnCommand(command);
            ++changeCounter;
        }
        return result;
    }
    if (mode == SessionMode::Network) {
        if (!canGiveOrders()) {
            return refusal(kNotYourTurn);
        }
        // The host carries the command out on the game's state; this copy
        // shows its outcome at once.
        game::CommandResult result =
            game::applyFromOutside(*rules, state, empire, command, game::CommandSource::Player);
        std::size_t const questions = state.player_turn.questions.size();
        game::updateSectorQuestions(state, command, result.ok);
        if (state.player_turn.questions.size() != questions) {
            ++changeCounter;
        }
        if (result.ok) {
            if (transport) {
                transport->carryOut(command);
            }
            keepTurnCommand(command);
            ++changeCounter;
        }
        return result;
    }
    if (isLocalGame() || (mode == SessionMode::PlayByEmail && canGiveOrders())) {
        if (callKind != CallKind::None) {
            return refusal(kBattleWaits);
        }
        callOk = true;
        callMessage.clear();
        beginCall(CallKind::LiveCommand, command);
        // A call stopped at a battle question took the command so far; the
        // after-call steps kept it among the turn's commands.
        return callOk ? game::CommandResult::success() : game::CommandResult::refused(callMessage);
    }
    return refusal(kNotYourTurn);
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
