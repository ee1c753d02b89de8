/*
 * Plays one turn on the loaded state, either for all empires together or for the one whose player
 * turn is under way. runPbemOrders first brings a turn-based game to a player's turn, then lets
 * the intake choose the orders files, stores migrated passwords, and hands the orders to
 * simultaneousTurn or playerTurn. Names, used files and refusals gather in the outcome. On failure
 * the state may already have moved on, so the caller must discard it.
 */
#include "pbem/pbem_turn_run.h"

#include "game/rules/rules.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"
#include "game/turn/turn_queries.h"
#include "pbem/orders_intake.h"

#include <optional>
#include <vector>

namespace vastrel::net {

namespace {

using Run = core::Result<PbemTurnOutcome, std::string>;

// The candidate is moved out but its entry stays in the list, so ask for each empire once: a
// second call would find the emptied entry again.
std::optional<OrdersCandidate> takeOf(std::vector<OrdersCandidate>& chosen, std::uint32_t empire) {
    for (OrdersCandidate& candidate : chosen) {
        if (candidate.file.empire == empire) return std::move(candidate);
    }
    return std::nullopt;
}

void playerTurn(game::Rules const& rules, game::GameState& state, game::EmpireId current,
                std::optional<OrdersCandidate> taken, PbemTurnOutcome& outcome) {
    std::string const name = state.empires[static_cast<std::size_t>(current.value)].name;
    game::LiveOptions options;
    if (taken) {
        outcome.orders.push_back(name);
        outcome.processedFiles.push_back(taken->path);
        // Commands run in the file's order, each on the state the one before left. A refused
        // command is noted and the next still runs.
        for (game::cmd::Command const& command : taken->file.orders.commands) {
            game::TurnResult const result = game::runLiveCommand(rules, state, current, command, nullptr, nullptr, false);
            addRefusals(state, outcome, result.refusals);
        }
    } else {
        outcome.playedByComputer.push_back(name);
        options.computerPlays.push_back(current);
    }
    // The turn is ended in both cases; the empire is listed in computerPlays only when no file of
    // its was taken.
    game::TurnResult const ended = game::endLiveTurn(rules, state, current, options, nullptr);
    addRefusals(state, outcome, ended.refusals);
}

void simultaneousTurn(game::Rules const& rules, game::GameState& state, std::vector<OrdersCandidate>& chosen,
                      PbemTurnOutcome& outcome) {
    std::vector<game::EmpireOrders> orders;
    // The index is the empire number the candidates are matched by. Say empire 0 sent orders, 1 is
    // a computer player and 2 a living human who sent none: orders gets one entry,
    // playedByComputer gets 2, and 1 is in neither list.
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        game::Empire const& empire = state.empires[i];
        if (auto taken = takeOf(chosen, static_cast<std::uint32_t>(i))) {
            orders.push_back(std::move(taken->file.orders));
            outcome.orders.push_back(empire.name);
            outcome.processedFiles.push_back(taken->path);
        } else if (empire.isHuman() && empire.isAlive()) {
            outcome.playedByComputer.push_back(empire.name);
        }
    }
    // The outcome tells the host the computer played for the empires that
    // sent nothing; so it does.
    game::TurnOptions options;
    options.playForIdleHumans = true;
    game::TurnResult const result = game::processTurn(rules, state, orders, options);
    addRefusals(state, outcome, result.refusals);
}

}  // namespace

Run runPbemOrders(game::Rules const& rules, game::GameState& state, game::SavedGameHeader const& header,
                  std::filesystem::path const& folder, BoxKey const& hostBox, bool allowPasswordMigration,
                  bool skipBadOrders, std::string const& hostKeyFingerprint) {
    PbemTurnOutcome outcome;
    outcome.turnBefore = static_cast<std::uint32_t>(state.turn);
    bool const simultaneous = state.options.simultaneous;
    outcome.turnBased = !simultaneous;

    bool advanced = false;
    bool active = false;
    game::EmpireId current = game::EmpireId::none();
    if (!simultaneous) {
        // With no player's turn started there is nobody to take orders from, so the game is
        // advanced first. This must come before the intake, which checks files against the current
        // empire and its view.
        if (state.game_over == 0 && state.player_turn.started == 0) {
            game::TurnResult const result = game::advanceLiveGame(rules, state, game::LiveOptions{}, nullptr);
            addRefusals(state, outcome, result.refusals);
            advanced = true;
        }
        current = game::playerTurnEmpire(state);
        // An empire number below 0 does not count as a player, which keeps the later casts and
        // indexing in range.
        active = current.isSome() && current.value >= 0 && state.player_turn.started != 0;
    }

    // Views are of the game as it stands now, before any orders of this run.
    ViewDigestCache views(rules, state);
    IntakeGame const game{header, active ? std::int64_t{current.value} : -1, allowPasswordMigration, skipBadOrders,
                          hostKeyFingerprint};
    auto taken = takePbemOrders(state, game, folder, hostBox, views, outcome);
    if (!taken.ok()) return Run::failure(taken.error());
    std::vector<OrdersCandidate>& chosen = taken.value();

    // Done while the candidates are whole, because takeOf moves them out, new verifier and all.
    for (OrdersCandidate const& candidate : chosen) {
        if (candidate.newVerifier.empty()) continue;
        game::Empire& empire = state.empires[candidate.file.empire];
        empire.password_check = candidate.newVerifier;
        outcome.passwordMigrations.push_back(empire.name);
    }

    if (simultaneous) {
        simultaneousTurn(rules, state, chosen, outcome);
    } else {
        if (active) {
            playerTurn(rules, state, current, takeOf(chosen, static_cast<std::uint32_t>(current.value)), outcome);
        } else if (!advanced && state.game_over == 0) {
            // Reached only when a player turn is marked as started but belongs to no valid empire:
            // had none been started, the advance above would have run, and advanced keeps it from
            // running twice.
            game::TurnResult const result = game::advanceLiveGame(rules, state, game::LiveOptions{}, nullptr);
            addRefusals(state, outcome, result.refusals);
        }
        // Asked again, since the turn just played can have passed to another empire. Without a
        // started turn the name stays empty, which the report reads as nobody being next.
        game::EmpireId const next = game::playerTurnEmpire(state);
        if (state.player_turn.started != 0 && next.isSome() && next.value >= 0) {
            outcome.nextEmpire = static_cast<std::uint32_t>(next.value);
            outcome.nextEmpireName = empireNameOr(state, next.value);
        }
    }

    outcome.turnAfter = static_cast<std::uint32_t>(state.turn);
    return Run::success(std::move(outcome));
}

}  // namespace vastrel::net
