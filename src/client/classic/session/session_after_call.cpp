// What the session takes over from an engine call's result, in one fixed
// order: a battle question keeps the call pending; otherwise the call ends,
// its messages reach the session's empire, the turn moves on as the call's
// kind says, and the replay and the vanished vehicles are taken in.

#include "client/classic/session/classic_session.h"

#include "core/log.h"
#include "game/turn/turn_queries.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

bool isLiveFlow(CallKind kind) noexcept { return kind == CallKind::EndLiveTurn || kind == CallKind::AdvanceLiveGame; }

}  // namespace

void ClassicSession::afterTurn(game::TurnResult& result) {
    CallKind const kind = callKind;
    ++changeCounter;
    if (result.battleQuestion) {
        storeQuestion(result, kind);
        return;
    }
    callKind = CallKind::None;
    if (isLocalGame()) {
        writeHistory(result);
    }
    checkTacticalResults();
    // Answers given means the window that gave a command is gone by now.
    bool const ranAgain = !battleAnswers.empty();
    battleAnswers.clear();
    if (kind == CallKind::LiveCommand && mode == SessionMode::PlayByEmail) {
        queueBattlesFrom(battleBase);
    }
    // In a turn-based game the player at the computer is the human whose
    // player turn the flow stopped at.
    auto const followPlayerTurn = [this] {
        game::EmpireId const current = game::playerTurnEmpire(state);
        game::Empire const* const record = state.findEmpire(current);
        if (record != nullptr && record->isHuman()) empire = current;
    };
    switch (kind) {
        case CallKind::LiveCommand:
            // The host carries a play-by-e-mail command out again, whatever
            // it did here.
            if (mode == SessionMode::PlayByEmail && callCommand) keepTurnCommand(*callCommand);
            if (result.refusals.empty()) {
                if (mode != SessionMode::PlayByEmail && callCommand) keepTurnCommand(*callCommand);
                callOk = true;
                callMessage.clear();
            } else {
                callOk = false;
                callMessage = result.refusals.front().text;
                if (ranAgain) messages.push_back(callMessage);
            }
            break;
        case CallKind::EndLiveTurn:
            followPlayerTurn();
            collectMessages(result.refusals);
            clearTurnCommands();
            turnOver = false;
            if (onTurnBegins) onTurnBegins();
            break;
        case CallKind::AdvanceLiveGame:
            followPlayerTurn();
            collectMessages(result.refusals);
            break;
        case CallKind::ProcessTurn:
            // The turn after a victory was the game's last, as the network
            // host ends it too.
            if (state.options.simultaneous && previousState && previousState->last_turn != 0) {
                state.game_over = 1;
            }
            battlesToShow.clear();
            collectMessages(result.refusals);
            if (mode == SessionMode::Hotseat) {
                auto const first = std::find_if(state.empires.begin(), state.empires.end(), [](game::Empire const& e) {
                    return e.isAlive() && e.isHuman();
                });
                if (first != state.empires.end()) empire = first->id;
                ++changeCounter;
            }
            jobOrders.clear();
            autosave(state);
            beginNewTurn();
            break;
        case CallKind::None:
            break;
    }
    noteLostVehicles(callSteps);
    addReplaySteps(result, isLiveFlow(kind), false);
    callCommand.reset();
    copyRevision = callStateCopy ? changeCounter : 0;
}

void ClassicSession::storeQuestion(game::TurnResult& result, CallKind kind) {
    addReplaySteps(result, isLiveFlow(kind), true);
    vehicleSnapshot.clear();
    game::BattleQuestion& question = *result.battleQuestion;
    game::Location const& place = question.location;
    if (question.kind == game::kBattleQuestionEnterSector && question.entry) {
        pendingQuestions.assign(1, *question.entry);
        core::logInfo("The Attack Sector question for system {} ({}, {}) stops the turn's start", place.system.value,
                      int{place.sector.x}, int{place.sector.y});
    } else {
        core::logInfo("A battle at system {} ({}, {}) stops the turn to be shown ({} human side(s))",
                      place.system.value, int{place.sector.x}, int{place.sector.y}, question.humanSides.size());
        battleQuestion = std::move(question);
    }
}

void ClassicSession::beginNewTurn() {
    clearTurnCommands();
    empireFlags.assign(state.empires.size(), 0);
    turnOver = false;
    ++changeCounter;
    if (onTurnBegins) onTurnBegins();
}

void ClassicSession::collectMessages(std::vector<game::Refusal> const& texts) {
    messages.clear();
    for (game::Refusal const& text : texts) {
        if (text.empire == empire) messages.push_back(text.text);
    }
}

}  // namespace vastrel::client::classic
