#include "game/turn/live_turn.h"

#include "game/ai/situation/measures.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/commands/dispatch/plain_edits.h"
#include "game/economy/production_memo.h"
#include "game/queries/speed_tables.h"
#include "game/rules/rules.h"
#include "game/score/score_memo.h"
#include "game/turn/live_context.h"
#include "game/turn/live_rounds.h"
#include "game/turn/player_turns.h"
#include "game/turn/players.h"
#include "game/turn/simultaneous_turn.h"
#include "game/turn/turn_queries.h"
#include "game/turn/turn_transaction.h"
#include "game/visibility/sight_tables.h"

#include "core/format.h"

#include <algorithm>
#include <string>

namespace vastrel::game {
namespace {

constexpr char const* kNotYourTurn = "It is not your turn.";

TurnResult refusal(EmpireId empire, std::string text) {
    TurnResult result;
    result.refusals.push_back(Refusal{empire, std::move(text)});
    return result;
}

bool isOver(GameState const& state) { return state.game_over != 0; }

bool isCurrentStarted(GameState const& state, EmpireId empire) {
    return state.player_turn.empire == empire && state.player_turn.started != 0;
}

// Every computer player of a round measures the same vehicles and designs
// again, asks for the others' production for its forecast, trade and
// statistics, and scores every empire, every move asks the ships' speeds
// and every player turn's knowledge update their designs' sight; the shared
// figures are kept with all that they were worked out from, so the phases
// between the players change no answer.
struct RoundMemos {
    explicit RoundMemos(Rules const& rules) : strengths(rules), speeds(rules), sights(rules) {}
    ai::SharedWeaponDamages const strengths;
    ProductionMemoScope const production;
    ScoreMemoScope const scores;
    SpeedTableScope const speeds;
    SightTableScope const sights;
};

// Runs `work` inside a live context over `working` itself.
template <typename Work>
TurnResult runLiveOn(Rules const& rules, GameState& working, std::vector<BattleAnswer> const* battleAnswers,
                     bool explainFailedOrders, MovementStepCallback onMovementStep, Work& work) {
    TurnContext::Battles battles{battleAnswers, 0};
    detail::LiveContext context(rules, working, battleAnswers != nullptr ? &battles : nullptr, explainFailedOrders,
                                std::move(onMovementStep));
    work(context);
    return context.finish();
}

// Runs `work` inside a live context over a copy of the state; with answers,
// a battle question comes back in the result.
template <typename Work>
TurnResult runLive(Rules const& rules, GameState& state, std::vector<BattleAnswer> const* battleAnswers,
                   bool explainFailedOrders, MovementStepCallback onMovementStep, Work&& work) {
    return detail::runOnCopy(state, battleAnswers != nullptr, [&](GameState& working) {
        return runLiveOn(rules, working, battleAnswers, explainFailedOrders, onMovementStep, work);
    });
}

// Copying a large state costs more than most commands: a plain edit needs no
// copy to be undone, since refused it changed nothing and accepted it is
// complete. In a turn-based game the flow may go on after it, with moves and
// with the players attached to the call ending their part of it, steps that
// may stop half-way; there the copy stays unless nothing follows.
bool appliesInPlace(GameState const& state, EmpireId empire, cmd::Command const& command) {
    if (!isPlainEdit(command)) {
        return false;
    }
    if (state.options.simultaneous) {
        return true;
    }
    MoveRequest request;
    request.empire = empire;
    detail::addMovesOf(request, state, empire, command);
    return request.namesNothing() && !request.deliverMessages && !playersFactoryInstalled();
}

}  // namespace

TurnResult advanceLiveGame(Rules const& rules, GameState& state, LiveOptions const& options,
                           std::vector<BattleAnswer> const* battleAnswers) {
    if (state.options.simultaneous || isOver(state)) {
        return {};
    }
    RoundMemos const memos(rules);
    return runLive(rules, state, battleAnswers, options.explainFailedOrders, options.onMovementStep,
                   [&](detail::LiveContext& context) { detail::runUntilHumanTurn(context, options); });
}

TurnResult runLiveCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::Command const& command,
                          std::vector<BattleAnswer> const* battleAnswers, MovementStepCallback const* onMovementStep,
                          bool explainFailedOrders) {
    if (state.options.simultaneous) {
        auto const apply = [&](GameState& working) {
            TurnResult result;
            CommandResult const applied = applyFromOutside(rules, working, empire, command, CommandSource::Player);
            if (!applied.ok) {
                result.refusals.push_back(
                    Refusal{empire, core::format("{}: {}", commandName(command), applied.text)});
            }
            return result;
        };
        return appliesInPlace(state, empire, command) ? apply(state) : detail::runOnCopy(state, false, apply);
    }
    if (isOver(state)) {
        return refusal(empire, "The game is over.");
    }
    if (!isCurrentStarted(state, empire)) {
        return refusal(empire, kNotYourTurn);
    }
    MovementStepCallback const step = onMovementStep != nullptr ? *onMovementStep : MovementStepCallback{};
    auto work = [&](detail::LiveContext& context) {
        Empire const* const giver = context.turn.state->findEmpire(empire);
        bool const fromHuman = giver != nullptr && !isComputerControlled(*giver);
        detail::applyLiveCommands(context, empire, {command}, fromHuman);
    };
    if (appliesInPlace(state, empire, command)) {
        return runLiveOn(rules, state, battleAnswers, explainFailedOrders, step, work);
    }
    return runLive(rules, state, battleAnswers, explainFailedOrders, step, work);
}

TurnResult endLiveTurn(Rules const& rules, GameState& state, EmpireId empire, LiveOptions const& options,
                       std::vector<BattleAnswer> const* battleAnswers) {
    if (state.options.simultaneous || isOver(state)) {
        return {};
    }
    RoundMemos const memos(rules);
    return runLive(rules, state, battleAnswers, options.explainFailedOrders, options.onMovementStep,
                   [&](detail::LiveContext& context) {
                       GameState& working = *context.turn.state;
                       if (working.player_turn.started == 0) {
                           detail::runUntilHumanTurn(context, options);
                       }
                       if (isOver(working)) {
                           return;
                       }
                       if (!isCurrentStarted(working, empire)) {
                           context.turn.refusals.push_back(Refusal{empire, kNotYourTurn});
                           return;
                       }
                       Empire const* const record = working.findEmpire(empire);
                       bool const away = std::find(options.computerPlays.begin(), options.computerPlays.end(),
                                                   empire) != options.computerPlays.end();
                       if (record == nullptr) {
                           // A turn held by an id that names no empire has
                           // nothing to finish; it only moves on.
                           detail::passTurn(context, empire);
                       } else if (isComputerControlled(*record)) {
                           detail::computerTurn(context, empire, detail::Control::Computer);
                       } else if (away) {
                           detail::computerTurn(context, empire, detail::absentHumanControl(*record));
                       } else {
                           detail::finishPlayerTurn(context, empire, detail::Control::Human);
                       }
                       detail::runUntilHumanTurn(context, options);
                   });
}

TurnResult startHumanTurn(Rules const& rules, GameState& state, EmpireId empire, bool explainFailedOrders) {
    if (state.options.simultaneous || isOver(state)) {
        return refusal(empire, "No turn starts: the game is not turn-based, or it is over.");
    }
    Empire const* const record = state.findEmpire(empire);
    if (record == nullptr || !record->isAlive() || isComputerControlled(*record)) {
        return refusal(empire, "Only a living human player's turn starts on its own.");
    }
    EmpireId const current = state.player_turn.empire;
    if (current.isSome() && (current != empire || state.player_turn.started != 0)) {
        return refusal(empire, "It is not the start of your turn.");
    }
    return runLive(rules, state, nullptr, explainFailedOrders, {}, [&](detail::LiveContext& context) {
        (void)detail::startPlayerTurn(context, empire, detail::Control::Human);
    });
}

namespace detail {

TurnResult turnBasedTurn(Rules const& rules, GameState& state, std::span<EmpireOrders const> orders,
                         TurnOptions const& options) {
    RoundMemos const memos(rules);
    LiveContext context(rules, state, nullptr, options.explainFailedOrders, options.onMovementStep);
    std::vector<EmpireOrders const*> const byEmpire = sortOrders(state, orders, context.turn.refusals);
    if (!beginRound(context) || isOver(state)) {
        return context.finish();
    }
    while (!isOver(state) && state.player_turn.empire.isSome()) {
        EmpireId const current = state.player_turn.empire;
        Empire* const record = state.findEmpire(current);
        // An id that names no empire counts as an empire that is not alive:
        // its turn passes on, so the round still ends.
        if (record == nullptr || (!record->isAlive() && !destroyedHumanTurnOpen(state, current))) {
            passTurn(context, current);
            continue;
        }
        EmpireOrders const* const given =
            static_cast<std::size_t>(current.value) < byEmpire.size() ? byEmpire[static_cast<std::size_t>(current.value)]
                                                                       : nullptr;
        Control control = Control::Human;
        if (isComputerControlled(*record)) {
            control = Control::Computer;
        } else if (given == nullptr && options.playForIdleHumans) {
            control = absentHumanControl(*record);
        }
        bool const switched = control == Control::ComputerForHuman;
        MinisterSwitches const saved =
            switched ? record->allMinistersOn() : MinisterSwitches{record->ministers_on, record->minister_areas};
        auto const restore = [&] {
            if (Empire* const again = state.findEmpire(current); switched && again != nullptr)
                again->restoreMinisters(saved);
        };
        if (isCurrentStarted(state, current) || startPlayerTurn(context, current, control)) {
            if (given != nullptr) {
                applyLiveCommands(context, current, given->commands, false);
            }
            finishPlayerTurn(context, current, control);
            restore();
        } else {
            restore();
            passTurn(context, current);
        }
    }
    return context.finish();
}

}  // namespace detail
}  // namespace vastrel::game
