// The turn cycle as the classic windows drive it: End Turn hands the turn on
// as the game is played, every frame's update takes over a finished job and
// what a network host sent, and two more runs of whole turns: the computer
// playing turns at the start and the replay of the last turn.

#include "client/classic/session/classic_session.h"

#include "client/classic/session/pbem_files.h"
#include "client/classic/settings/classic_settings.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/process_turn.h"

#include <algorithm>
#include <exception>
#include <span>

namespace vastrel::client::classic {
namespace {

// Whole turns run here: the computer plays for every empire left without
// orders.
game::TurnOptions wholeTurnOptions() {
    game::TurnOptions options;
    options.playForIdleHumans = true;
    options.explainFailedOrders = classicSettings().explain_failed_orders;
    return options;
}

bool isLivingHuman(game::Empire const& empire) noexcept { return empire.isAlive() && empire.isHuman(); }

}  // namespace

void ClassicSession::endTurn() {
    if (turnOver || callKind != CallKind::None) {
        return;
    }
    bool const simultaneous = state.options.simultaneous;
    if (mode == SessionMode::PlayByEmail) {
        if (!pbemTurn || !(simultaneous || canGiveOrders())) {
            return;
        }
        auto written = classic::writePbemOrders(*pbemTurn, turnCommands);
        if (!written.ok()) {
            pbemError = written.error();
            core::logWarn("PBEM: {}", pbemError);
            return;
        }
        pbemError.clear();
        ordersPath = core::pathToUtf8(written.value());
        turnOver = true;
        // The orders are with the host now; a draft would only give them again.
        if (!draftsFolder.empty()) {
            classic::deleteDraft(*pbemTurn, core::pathFromUtf8(draftsFolder));
        }
        ++changeCounter;
        return;
    }
    if (mode == SessionMode::Network) {
        if (simultaneous) {
            if (transport) {
                transport->sendOrders(
                    game::EmpireOrders{empire, static_cast<std::uint32_t>(state.turn), turnCommands});
            }
            turnOver = true;
        } else if (canGiveOrders()) {
            if (transport) {
                transport->endTurn();
            }
            turnOver = true;
        }
        return;
    }
    if (!simultaneous) {
        beginCall(CallKind::EndLiveTurn);
        return;
    }
    if (!state.hasLivingHuman()) {
        return;
    }
    if (mode == SessionMode::Hotseat) {
        if (empire.value >= 0 && static_cast<std::size_t>(empire.value) < empireFlags.size()) {
            empireFlags[static_cast<std::size_t>(empire.value)] = 1;
        }
        auto const next = std::find_if(state.empires.begin(), state.empires.end(), [this](game::Empire const& e) {
            auto const index = static_cast<std::size_t>(e.id.value);
            bool const ended = index < empireFlags.size() && empireFlags[index] != 0;
            return isLivingHuman(e) && !ended;
        });
        if (next != state.empires.end()) {
            // The next player signs in before giving orders.
            empire = next->id;
            ++changeCounter;
            clearTurnCommands();
            prepareStateForTurn();
            ++changeCounter;
            return;
        }
    }
    prepareStateForTurn();
    // Each command was applied as it was given: the orders only name the
    // empires whose turn it is.
    jobOrders.clear();
    for (game::Empire const& e : state.empires) {
        if (isLivingHuman(e)) {
            jobOrders.push_back(game::EmpireOrders{e.id, static_cast<std::uint32_t>(state.turn), {}});
        }
    }
    previousState = std::make_shared<game::GameState>(state);
    lastTurnOrders = jobOrders;
    beginCall(CallKind::ProcessTurn);
}

void ClassicSession::prepareStateForTurn() {
    rules->refreshColonyDetection(state);
    state.clearTurnLists();
    state.tidyFleets(false);
}

void ClassicSession::setCurrentEmpire(game::EmpireId playing) {
    empire = playing;
    ++changeCounter;
}

void ClassicSession::update() {
    if (collectJob() == JobCollection::Failed) {
        // The player reads of the failure first.
        return;
    }
    if (!transport) {
        return;
    }
    std::optional<game::GameState> received = transport->poll();
    if (!received) {
        return;
    }
    if (!received->options.simultaneous) {
        takeTurnBasedState(std::move(*received));
    } else if (received->turn == state.turn) {
        // The same turn again: the player's orders so far go on in it.
        state = std::move(*received);
        std::vector<game::cmd::Command> const given = std::move(turnCommands);
        turnCommands.clear();
        for (game::cmd::Command const& command : given) {
            // What the new state no longer admits is dropped without a word.
            if (game::applyFromOutside(*rules, state, empire, command, game::CommandSource::Player).ok) {
                keepTurnCommand(command);
            }
        }
        ++changeCounter;
    } else {
        takeSimultaneousState(std::move(*received));
    }
}

void ClassicSession::takeTurnBasedState(game::GameState received) {
    bool const hadTurn = canGiveOrders();
    std::int32_t const turn = state.turn;
    std::size_t const battles = state.battles.size();
    snapshotVehicles(state);
    std::shared_ptr<game::GameState const> copy;
    if (keepStateCopies) {
        copy = std::make_shared<game::GameState const>(std::move(state));
    }
    state = std::move(received);
    ++changeCounter;
    if (state.turn == turn) {
        queueBattlesFrom(battles);
    }
    bool const hasTurn = canGiveOrders();
    bool const newTurn = hasTurn && (!hadTurn || state.turn != turn);
    if (newTurn) {
        beginNewTurn();
    }
    turnOver = !hasTurn;
    net::Replay moved = transport->takeReplay();
    noteLostVehicles(moved.steps);
    callSteps = std::move(moved.steps);
    addReplaySteps(game::TurnResult{}, newTurn, false);
    newTurnMark = copy && newTurn;
    copyRevision = copy ? changeCounter : 0;
    callStateCopy = std::move(copy);
}

void ClassicSession::takeSimultaneousState(game::GameState received) {
    snapshotVehicles(state);
    std::shared_ptr<game::GameState const> copy;
    if (keepStateCopies) {
        copy = std::make_shared<game::GameState const>(std::move(state));
    }
    state = std::move(received);
    battlesToShow.clear();
    collectBattlesToShow();
    beginNewTurn();
    // The host keeps the turn's movement until it is taken: taken with each
    // new turn, it reaches the replay once and does not pile up.
    net::Replay moved = transport->takeReplay();
    noteLostVehicles(moved.steps);
    callSteps = std::move(moved.steps);
    addReplaySteps(game::TurnResult{}, false, false);
    newTurnMark = false;
    copyRevision = copy ? changeCounter : 0;
    callStateCopy = std::move(copy);
}

void ClassicSession::playTurns(int count) {
    if (mode == SessionMode::PlayByEmail) {
        return;
    }
    game::TurnOptions const options = wholeTurnOptions();
    // The computer plays every empire meanwhile and keeps the minister's
    // type for the colonies it founds: none of them is asked about after.
    std::vector<std::vector<std::int32_t>> asked;
    for (game::Empire const& empire : state.empires) asked.push_back(empire.colony_type_choices);
    for (int played = 0; played < count && state.game_over == 0; ++played) {
        bool const lastTurn = state.options.simultaneous && state.last_turn != 0;
        game::TurnResult result;
        try {
            result = game::processTurn(*rules, state, {}, options);
        } catch (std::exception const& failure) {
            reportCallFailure(failure.what());
            break;
        } catch (...) {
            reportCallFailure("an unknown exception");
            break;
        }
        if (lastTurn) {
            state.game_over = 1;
        }
        if (mode != SessionMode::Network) {
            writeHistory(result);
        }
    }
    for (std::size_t at = 0; at < state.empires.size() && at < asked.size(); ++at) {
        std::erase_if(state.empires[at].colony_type_choices, [&](std::int32_t object) {
            return std::find(asked[at].begin(), asked[at].end(), object) == asked[at].end();
        });
    }
    if (count < 1) {
        return;
    }
    if (!state.options.simultaneous && mode != SessionMode::Network) {
        // The computer players whose player turn it is play now.
        beginCall(CallKind::AdvanceLiveGame);
    }
    beginNewTurn();
}

bool ClassicSession::replayLastTurn(game::MovementDayCallback const& onState,
                                    game::MovementStepCallback const& onStep) {
    if (!previousState) {
        return false;
    }
    game::GameState copy = *previousState;
    // The answers the script players gave in that turn, as they gave them.
    game::copyJournalSince(copy.turn, state, copy.player_notices.first);
    game::TurnOptions options = wholeTurnOptions();
    options.onMovementDay = onState;
    options.onMovementStep = onStep;
    try {
        (void)game::processTurn(*rules, copy, std::span<game::EmpireOrders const>(lastTurnOrders), options);
    } catch (std::exception const& failure) {
        core::logWarn("The last turn could not be replayed: {}", failure.what());
        return false;
    } catch (...) {
        core::logWarn("The last turn could not be replayed: {}", "an unknown exception");
        return false;
    }
    return true;
}

}  // namespace vastrel::client::classic
