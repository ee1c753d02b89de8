#include "client/classic/session/classic_session.h"

#include "game/commands/dispatch/command_entry.h"

#include <atomic>
#include <variant>

namespace vastrel::client::classic {
namespace {

// The live flow's replay of such a command starts from the state with its new
// orders, before anything moved.
bool copiesWithOrders(game::cmd::Command const& command) {
    if (auto const* orders = std::get_if<game::cmd::SetOrders>(&command)) {
        return orders->vehicle.isSome() || orders->fleet.isSome();
    }
    return std::holds_alternative<game::cmd::EnterSector>(command) ||
           std::holds_alternative<game::cmd::OrderTagged>(command);
}

}  // namespace

std::uint64_t nextSessionSerial() noexcept {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1);
}

ClassicSession::ClassicSession(std::shared_ptr<game::Rules const> sharedRules, game::GameState startState,
                               game::EmpireId playing, SessionMode playedAs, SessionFiles writes)
    : rules(std::move(sharedRules)), state(std::move(startState)), empire(playing), mode(playedAs), files(writes) {
    serial = nextSessionSerial();
    empireFlags.assign(state.empires.size(), 0);
    lastAutosaveTurn = static_cast<std::uint32_t>(state.turn);
    if (state.options.simultaneous) {
        return;
    }
    if (isLocalGame()) {
        // Computer players whose turn comes first play at once, so that the
        // game stands where a human must act.
        beginCall(CallKind::AdvanceLiveGame);
    } else if (mode == SessionMode::Network) {
        turnOver = !(state.player_turn.started != 0 && state.game_over == 0 && state.player_turn.empire == empire);
    }
}

ClassicSession::~ClassicSession() {
    // The job's thread writes into the job until it ends.
    if (job && job->thread.joinable()) {
        job->thread.join();
    }
}

bool ClassicSession::canGiveOrders() const noexcept {
    return !state.options.simultaneous && state.game_over == 0 && state.player_turn.started != 0 &&
           state.player_turn.empire == empire;
}

bool ClassicSession::isLocalGame() const noexcept {
    return mode == SessionMode::Local || mode == SessionMode::Hotseat;
}

bool ClassicSession::computersOnly() const noexcept { return isLocalGame() && !state.hasLivingHuman(); }

void ClassicSession::setKeepStateCopies(bool keep) {
    keepStateCopies = keep;
    if (!keep) {
        callStateCopy.reset();
        newTurnMark = false;
        copyRevision = 0;
    }
}

void ClassicSession::keepStateCopy(CallKind kind) {
    callStateCopy.reset();
    newTurnMark = false;
    copyRevision = 0;
    if (!keepStateCopies) {
        return;
    }
    switch (kind) {
        case CallKind::EndLiveTurn:
        case CallKind::AdvanceLiveGame:
            callStateCopy = std::make_shared<game::GameState const>(state);
            newTurnMark = true;
            break;
        case CallKind::ProcessTurn:
            callStateCopy = previousState;
            break;
        case CallKind::LiveCommand:
            if (!state.options.simultaneous && callCommand && copiesWithOrders(*callCommand)) {
                game::GameState copy = state;
                // What the command does to the copy is the live call's to
                // report; only its orders matter here.
                (void)game::applyFromOutside(*rules, copy, empire, *callCommand, game::CommandSource::Player);
                callStateCopy = std::make_shared<game::GameState const>(std::move(copy));
            }
            break;
        case CallKind::None:
            break;
    }
}

}  // namespace vastrel::client::classic
