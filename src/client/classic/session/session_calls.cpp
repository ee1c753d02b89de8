// The session's one way into the engine's turn flow: a call record (kind,
// command, the battle answers so far) that runs, may stop at a battle
// question and then runs again from the state the engine restored.

#include "client/classic/session/classic_session.h"

#include "client/classic/settings/classic_settings.h"
#include "core/format.h"
#include "core/log.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include <exception>
#include <span>

namespace vastrel::client::classic {
namespace {

// What the game stays as it was before, in the failure's log line.
std::string_view failedStep(CallKind kind) noexcept {
    switch (kind) {
        case CallKind::LiveCommand:
            return "order";
        case CallKind::AdvanceLiveGame:
            return "computer players' turns";
        default:
            return "turn was ended";
    }
}

}  // namespace

void ClassicSession::beginCall(CallKind kind, std::optional<game::cmd::Command> command) {
    callKind = kind;
    replayStepsTaken = 0;
    replayEventsTaken = 0;
    replayMessagesTaken = 0;
    callCommand = std::move(command);
    battleBase = state.battles.size();
    battleAnswers.clear();
    newBattles.clear();
    pendingQuestions.clear();
    battleQuestion.reset();
    keepStateCopy(kind);
    runCall();
}

void ClassicSession::resumeLiveGame() { beginCall(CallKind::AdvanceLiveGame); }

game::LiveOptions ClassicSession::liveOptions() {
    game::LiveOptions options;
    options.stopWithoutHumans = isLocalGame();
    options.explainFailedOrders = classicSettings().explain_failed_orders;
    if (isLocalGame()) {
        // The flow shows a new turn first right before a human's player
        // turn: each turn number is saved once.
        options.beforeHumanTurn = [this](game::GameState const& reached) {
            auto const turn = static_cast<std::uint32_t>(reached.turn);
            if (turn != lastAutosaveTurn) {
                lastAutosaveTurn = turn;
                autosave(reached);
            }
        };
    }
    return options;
}

void ClassicSession::runCall() {
    callSteps.clear();
    // A game played elsewhere settles its battles on the host.
    std::vector<game::BattleAnswer> const* const answers = isLocalGame() ? &battleAnswers : nullptr;
    if (callKind == CallKind::ProcessTurn && threadedJobs) {
        // One job at a time: a running one is collected before the call can
        // run again.
        if (job) {
            return;
        }
        ++callCount;
        try {
            startJob(answers);
        } catch (std::exception const& failure) {
            reportCallFailure(core::format("the turn could not be started: {}", failure.what()));
        }
        return;
    }
    if (callKind != CallKind::None) {
        ++callCount;
    }
    snapshotVehicles(state);
    if (callKind == CallKind::None) {
        return;
    }
    game::MovementStepCallback const onStep = [this](game::MovementStep const& step) { callSteps.push_back(step); };
    game::TurnResult result;
    try {
        result = runEngine(onStep, answers);
    } catch (std::exception const& failure) {
        reportCallFailure(failure.what());
        return;
    } catch (...) {
        reportCallFailure("an unknown exception");
        return;
    }
    afterTurn(result);
}

game::TurnResult ClassicSession::runEngine(game::MovementStepCallback const& onStep,
                                           std::vector<game::BattleAnswer> const* answers) {
    bool const explain = classicSettings().explain_failed_orders;
    switch (callKind) {
        case CallKind::LiveCommand:
            if (!callCommand) {
                return {};
            }
            return game::runLiveCommand(*rules, state, empire, *callCommand, answers, &onStep, explain);
        case CallKind::EndLiveTurn: {
            game::LiveOptions options = liveOptions();
            options.onMovementStep = onStep;
            return game::endLiveTurn(*rules, state, empire, options, answers);
        }
        case CallKind::AdvanceLiveGame: {
            game::LiveOptions options = liveOptions();
            options.onMovementStep = onStep;
            return game::advanceLiveGame(*rules, state, options, answers);
        }
        case CallKind::ProcessTurn: {
            game::TurnOptions options;
            options.playForIdleHumans = true;
            options.battleAnswers = answers;
            options.onMovementStep = onStep;
            options.explainFailedOrders = explain;
            return game::processTurn(*rules, state, std::span<game::EmpireOrders const>(jobOrders), options);
        }
        case CallKind::None:
            break;
    }
    return {};
}

void ClassicSession::reportCallFailure(std::string_view reason) {
    CallKind const failed = callKind;
    std::string const text =
        core::format("The game could not go on ({}): it stays as it was before the {}", reason, failedStep(failed));
    core::logError("{}", text);
    if (failed == CallKind::ProcessTurn && previousState) {
        state = *previousState;
    }
    callKind = CallKind::None;
    callStateCopy.reset();
    newTurnMark = false;
    copyRevision = 0;
    callSteps.clear();
    vehicleSnapshot.clear();
    replayStepsTaken = 0;
    replayEventsTaken = 0;
    replayMessagesTaken = 0;
    bool const carriedCommand = callCommand.has_value();
    callCommand.reset();
    jobOrders.clear();
    battleAnswers.clear();
    newBattles.clear();
    battleQuestion.reset();
    pendingQuestions.clear();
    // The combat simulator's battle has nothing to do with the call.
    if (tacticalBattle && tacticalBattle->kind == kHandoverOfTheCall) {
        tacticalBattle.reset();
    }
    ++changeCounter;
    // Nothing above the session handles a failure: the player learns of it
    // here, and the window that gave the command sees it refused.
    messages.push_back(text);
    statusText = text;
    if (carriedCommand) {
        callOk = false;
        callMessage = text;
    }
}

}  // namespace vastrel::client::classic
