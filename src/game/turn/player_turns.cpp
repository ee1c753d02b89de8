/*
 * Drives a live game through player turns: runUntilHumanTurn loops over the current empire, and
 * passTurn hands the turn to the next living one or closes the round through endRound. The shared
 * cursor is state.player_turn: an empire of none means the game stands between rounds, and its
 * started flag says whether the current empire's turn start has run. A computer's turn goes
 * through startPlayerTurn, which also plans, and then finishPlayerTurn, which passes the turn
 * itself. Plans come from script players through playerPlans or from the built-in planners.
 * Movement goes through moveNow, which also gathers entry questions and refreshes what empires
 * know.
 */
#include "game/turn/player_turns.h"

#include "game/ai/situation/analysis_tables.h"
#include "game/ai/planning/kept_situation.h"
#include "game/ai/planning/state_refresh.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/rules/rules.h"
#include "game/score/score_memo.h"
#include "game/turn/empire_end_of_turn.h"
#include "game/turn/event_seed.h"
#include "game/turn/seams.h"
#include "game/turn/sector_questions.h"
#include "game/turn/turn_queries.h"

#include "core/format.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace vastrel::game::detail {
namespace {

// Tested against the number of the coming turn, so the yearly step runs while turn 9 closes, when
// next is 10.
constexpr std::int32_t kTurnsPerNewYear = 10;
// Battle records stay for the turns a player may still look back on.
constexpr std::int32_t kBattleTurnsKept = 3;
// Messages sent during a player turn count from the current turn.
constexpr std::int32_t kDeliverNow = 0;

GameState& stateOf(LiveContext& context) { return *context.turn.state; }

// Resets what belongs to a single player turn along with the empire, so nothing of the previous
// player's moves, launches or questions carries over. With started back at 0, turnStarted is false
// until startPlayerTurn runs.
void makeCurrent(GameState& state, EmpireId empire) {
    PlayerTurn& turn = state.player_turn;
    turn.empire = empire;
    turn.started = 0;
    turn.moved_vehicles.clear();
    turn.launches.clear();
    turn.questions.clear();
    turn.nothing_left = 0;
}

// Takes the first match in list order, so the result is the lowest id only while state.empires is
// sorted by id. The default of -1 lets id 0 match; passTurn gives the current id to find the next
// one.
EmpireId lowestLiving(GameState const& state, std::int32_t above = -1) {
    for (Empire const& empire : state.empires) {
        if (empire.id.value > above && empire.isAlive()) {
            return empire.id;
        }
    }
    return EmpireId::none();
}

bool turnStarted(GameState const& state, EmpireId empire) {
    return state.player_turn.empire == empire && state.player_turn.started != 0;
}

// The current empire counts while its turn is open even if it is no longer alive, so a destroyed
// human can still finish looking at that turn. Otherwise a living human anywhere in the list is
// enough.
bool humanCanAct(GameState const& state) {
    Empire const* const current = state.findEmpire(state.player_turn.empire);
    if (current != nullptr && state.player_turn.started != 0 && !isComputerControlled(*current)) {
        return true;
    }
    return std::any_of(state.empires.begin(), state.empires.end(),
                       [](Empire const& empire) { return empire.isAlive() && !isComputerControlled(empire); });
}

bool listed(std::vector<EmpireId> const& empires, EmpireId empire) {
    return std::find(empires.begin(), empires.end(), empire) != empires.end();
}

// Tells whether a living human remains whom the computer does not stand in for. runUntilHumanTurn
// would otherwise have no empire to stop at.
bool livingHumanOutside(GameState const& state, std::vector<EmpireId> const& computerPlays) {
    return std::any_of(state.empires.begin(), state.empires.end(), [&](Empire const& empire) {
        return empire.isAlive() && !isComputerControlled(empire) && !listed(computerPlays, empire.id);
    });
}

void deliverAtOnce(LiveContext& context) {
    turnSeams().deliverDiplomaticMessages(context.turn, stateOf(context).turn, kDeliverNow);
}

// The built-in player's commands of a turn start: nothing moves. With
// `keeping`, the politics of a turn start whose situation is kept for the
// orders planning: forgotten when the commands or their delivery may change
// what it was read from (kept_situation.h). Answers, with `keeping`, whether
// the commands were messages alone, delivered without acting: every vehicle,
// colony and battle then stands as it stood.
bool applyBuiltInPlans(LiveContext& context, EmpireId empire, std::vector<cmd::Command> const& commands,
                       bool keeping = false) {
    // Without keeping this is false, and so is the function's answer, whatever the commands are.
    bool const messagesOnly = keeping && ai::onlyMessageCommands(commands);
    if (keeping && !messagesOnly) {
        ai::forgetKeptSituation();
    }
    bool message = false;
    for (cmd::Command const& command : commands) {
        message = message || ai::isMessageCommand(command);
        (void)context.turn.applyRecording(empire, command);
    }
    bool deliveryActs = false;
    if (message) {
        // Asked once the commands are applied and before the delivery, because the kept situation
        // has to be forgotten before a delivery that acts changes what it was read from.
        deliveryActs = keeping && context.turn.deliveryMayAct();
        if (deliveryActs) {
            ai::forgetKeptSituation();
        }
        deliverAtOnce(context);
    }
    return messagesOnly && !deliveryActs;
}

// The built-in player's commands during a computer turn: what they set
// moving moves at once, after all of them are applied.
void applyComputerPlans(LiveContext& context, EmpireId empire, std::vector<cmd::Command> const& commands) {
    // The movers are collected in a pass of their own, so that fleet mates are looked up in the
    // state as it stood before the first command of the batch changed it.
    MoveRequest request;
    request.empire = empire;
    for (cmd::Command const& command : commands) {
        addMovesOf(request, stateOf(context), empire, command);
    }
    for (cmd::Command const& command : commands) {
        (void)context.turn.applyRecording(empire, command);
    }
    // Messages go out before the movement, so vehicles move under whatever the delivery has
    // changed.
    if (request.deliverMessages) {
        deliverAtOnce(context);
    }
    if (!request.namesNothing()) {
        moveNow(context, request);
    }
}

void addOnce(std::vector<EntryQuestion>& questions, EntryQuestion const& question) {
    if (std::find(questions.begin(), questions.end(), question) == questions.end()) {
        questions.push_back(question);
    }
}

// Picks the point from which the empire reads what happened since its last turn. A stored mark
// counts only if it is from this turn or the one before: on turn 12, marks of 11 and 12 are used,
// while one of 9 gives way to a fresh mark for turn 11. On turn 0 the fresh mark stays at 0
// instead of going negative.
LastPlayerTurn markToRead(GameState const& state, Empire const& empire) {
    LastPlayerTurn const& stored = empire.last_player_turn;
    if (stored.set != 0 && stored.turn >= state.turn - 1 && stored.turn <= state.turn) {
        return stored;
    }
    LastPlayerTurn fresh;
    fresh.turn = state.turn > 0 ? state.turn - 1 : 0;
    return fresh;
}

// Records how much of the current turn already exists, as counts and the next message id, so that
// a later reading can tell newer entries from these. The counts in log_entries follow the order of
// state.empires, one for each empire.
LastPlayerTurn markOfNow(GameState const& state) {
    LastPlayerTurn mark;
    mark.set = 1;
    mark.turn = state.turn;
    mark.battles = static_cast<std::int32_t>(std::count_if(
        state.battles.begin(), state.battles.end(), [&](BattleRecord const& battle) { return battle.turn == state.turn; }));
    for (Empire const& empire : state.empires) {
        mark.log_entries.push_back(static_cast<std::int32_t>(
            std::count_if(empire.turn_log.begin(), empire.turn_log.end(),
                          [&](LogEntry const& entry) { return entry.turn == state.turn; })));
    }
    mark.next_message_id = state.next_message_id;
    return mark;
}

// Looked up again after each step: the steps between may change the state.
std::vector<SystemId> claimedSystems(GameState const& state, EmpireId empire) {
    Empire const* const record = state.findEmpire(empire);
    return record != nullptr ? record->claimed_systems : std::vector<SystemId>{};
}

// Closes the round after the last living empire has played. The order matters: state.turn keeps
// the old number through victory, events and knowledge, and goes up only near the end, so steps
// that concern the coming turn are given next.
void endRound(LiveContext& context) {
    GameState& state = stateOf(context);
    TurnContext& turn = context.turn;
    TurnSeams& seams = turnSeams();
    Rules const& rules = *turn.rules;
    std::int32_t const next = state.turn + 1;
    if (next % kTurnsPerNewYear == 0) {
        seams.removeUnusedObsoleteDesigns(turn);
    }
    seams.reportLostContacts(turn);
    seams.checkVictory(turn, next);
    // The hook has no say once the built-in check has ended the game or a last turn is already
    // set.
    if (state.game_over == 0 && state.last_turn == 0) {
        turn.runRulesHook(RulesHook::CheckVictory, RulesHookArgs{});
    }
    turn.deliverRulesEvents();
    seams.blackHoleDamage(turn);
    // Drawn once from the saved random state and shared by the scheduled events, the random events
    // and the hooks' own, so all three work from the same seed.
    EventSeed const seed = drawEventSeed(state.random_state);
    seams.fireScheduledEvents(turn, seed);
    seams.drawRandomEvents(turn, next, seed);
    if (turn.rulesHooks != nullptr) {
        turn.rulesHooks->raiseEvents(turn, seed);
    }
    turn.deliverRulesEvents();
    state.removeDestroyedVehicles();
    if (turn.rulesHooks != nullptr) {
        // Runs after the destroyed vehicles are gone, so the hook sees the cleaned state. The
        // removal is repeated because the hook and its events may destroy more.
        turn.runRulesHook(RulesHook::TurnEnd, RulesHookArgs{});
        turn.deliverRulesEvents();
        state.removeDestroyedVehicles();
    }
    for (Empire& empire : state.empires) {
        for (Relation& relation : empire.relations) {
            relation.message_sent_this_turn = 0;
        }
    }
    // Comes after the events and removals, so that knowledge reflects how the round really ended.
    seams.updateKnowledge(rules, state);
    seams.reviewComputerStates(turn);
    std::erase_if(turn.eventNotes, [&](EventNote const& note) { return !isAlive(state, note.empire); });
    // The turn has not gone up yet, so the age is measured from the round just played. With 3
    // turns kept and turn 10 closing, a battle of turn 7 stays (10 < 10 is false) and one of turn
    // 6 goes (9 < 10).
    std::int32_t const current = state.turn;
    std::erase_if(state.battles,
                  [current](BattleRecord const& battle) { return battle.turn + kBattleTurnsKept < current; });
    state.turn += 1;
    // Has to follow the increment, since the summaries are worked out on the state of the new
    // turn.
    seams.updateEconomySummaries(rules, state);
    // Leaves no current empire, which is how beginRound knows to open the next round and
    // runUntilHumanTurn knows that one has passed.
    makeCurrent(state, EmpireId::none());
}

}  // namespace

Control absentHumanControl(Empire const& empire) noexcept {
    return empire.ai_minimal_changes != 0 ? Control::ComputerForHumanMinimal : Control::ComputerForHuman;
}

bool builtInPlans(GameState const& state, EmpireId empire, Control control) noexcept {
    switch (control) {
    case Control::Computer: return true;
    case Control::ComputerForHumanMinimal: return false;
    case Control::Human:
    case Control::ComputerForHuman: return ministersHaveWork(state, empire);
    }
    return false;
}

// Returns when the game is over, when a human's turn is open, or when no human is left to wait
// for. Each pass either returns or plays and passes one player turn, and computerTurn does its own
// passing.
void runUntilHumanTurn(LiveContext& context, LiveOptions const& options) {
    GameState& state = stateOf(context);
    if (state.game_over != 0) {
        return;
    }
    bool roundPassed = false;
    while (true) {
        if (options.stopWithoutHumans && !humanCanAct(state)) {
            return;
        }
        if (state.player_turn.empire.isNone()) {
            // Keeps a game without waiting humans from running on forever. Called in the middle of
            // a round, it finishes that round and stops; called between rounds, it plays one whole
            // round first, because roundPassed is still false.
            if (roundPassed && !livingHumanOutside(state, options.computerPlays)) {
                return;
            }
            if (!beginRound(context)) {
                return;
            }
        }
        EmpireId const current = state.player_turn.empire;
        Empire const* const empire = state.findEmpire(current);
        // A destroyed empire is skipped unless it is a human whose turn is still open, who then
        // keeps the turn until ending it.
        if (empire != nullptr && (empire->isAlive() || destroyedHumanTurnOpen(state, current))) {
            if (isComputerControlled(*empire)) {
                computerTurn(context, current, Control::Computer);
            } else if (listed(options.computerPlays, current)) {
                computerTurn(context, current, absentHumanControl(*empire));
            } else {
                if (turnStarted(state, current)) {
                    return;
                }
                if (options.beforeHumanTurn) {
                    options.beforeHumanTurn(state);
                }
                // Checked again because the callback is handed the state and may have started the
                // turn itself; starting it twice would repeat the turn start and its movement.
                if (turnStarted(state, current)) {
                    return;
                }
                if (startPlayerTurn(context, current, Control::Human)) {
                    return;
                }
                passTurn(context, current);
            }
        } else {
            passTurn(context, current);
        }
        // An empire of none after the pass means that passTurn went through the end of the list.
        roundPassed = roundPassed || state.player_turn.empire.isNone();
        if (state.game_over != 0) {
            return;
        }
    }
}

// Makes the lowest living empire current if none is, and does nothing in the middle of a round, so
// it may be called again freely. False means that no empire is left alive to play.
bool beginRound(LiveContext& context) {
    GameState& state = stateOf(context);
    if (state.player_turn.empire.isSome()) {
        return true;
    }
    EmpireId const first = lowestLiving(state);
    if (first.isNone()) {
        return false;
    }
    // Done before the hook, so that a TurnStart hook already finds a current empire in the state.
    makeCurrent(state, first);
    if (context.turn.rulesHooks != nullptr) {
        context.turn.runRulesHook(RulesHook::TurnStart, RulesHookArgs{});
        context.turn.deliverRulesEvents();
    }
    // A mod may have ended the first empire at the start of the round.
    if (!isAlive(state, state.player_turn.empire)) {
        makeCurrent(state, lowestLiving(state));
    }
    return state.player_turn.empire.isSome();
}

// Moves on to the next higher living id. With 1, 2 and 4 alive, the turn passes from 2 to 4, and
// passing from 4 closes the round. The empire passed in need not be alive, since only its id is
// compared.
void passTurn(LiveContext& context, EmpireId empire) {
    GameState& state = stateOf(context);
    EmpireId const next = lowestLiving(state, empire.value);
    if (next.isSome()) {
        makeCurrent(state, next);
        return;
    }
    // The end of a last turn finishes the game at once: endRound is skipped, so the turn number
    // stays and no further events are drawn.
    if (state.last_turn != 0) {
        state.game_over = 1;
        makeCurrent(state, EmpireId::none());
        return;
    }
    endRound(context);
}

// Opens the empire's turn: reads the situation, plans where the control allows it, then refills
// movement and carries out standing orders. False means there is nobody to go on with, and the
// caller must pass the turn. Planning commands here move nothing by themselves; the movement near
// the end does that.
bool startPlayerTurn(LiveContext& context, EmpireId empire, Control control) {
    GameState& state = stateOf(context);
    TurnContext& turn = context.turn;
    TurnSeams& seams = turnSeams();
    Rules const& rules = *turn.rules;
    Empire* const record = state.findEmpire(empire);
    if (record == nullptr) {
        return false;
    }
    // The anger update of the turn start and the plans after it score every
    // empire; between them the scores seldom change, and the memo sees when
    // they may. A round's memo is kept from player to player, with the
    // planets it shares, which a player's turn seldom writes.
    ScoreMemoScope const scores{ScoreMemoScope::JoinOpen{}};
    // So do their runs work out the same lists of a galaxy seldom written.
    ai::GalaxyListScope const galaxyLists;
    PlayerTurn& playerTurn = state.player_turn;
    playerTurn.empire = empire;
    playerTurn.started = 1;
    playerTurn.questions.clear();
    state.tidyFleets(true);
    // Taken before the steps below, which may destroy the empire or change its record, so the
    // answer of survives rests on who was playing at the start.
    bool const computer = isComputerControlled(*record);
    playerTurn.nothing_left = (!computer && control == Control::Human && state.hasNothingLeft(empire)) ? 1 : 0;
    // A human's turn stays open even if the empire dies during its start, so that the player sees
    // it; a computer empire that dies is simply passed over.
    auto const survives = [&] { return !computer || isAlive(state, empire); };
    // On the last turn nothing is planned, refilled or moved.
    if (state.last_turn != 0) {
        seams.destroyEmpire(turn, empire, true);
        return survives();
    }
    // What an earlier turn of the empire handed on and left unused is no
    // plan of this one.
    turn.setEconomyPlan(empire, std::nullopt);
    bool const scripted = turn.scriptPlays(empire);
    // A scripted empire gets the built-in analysis only if its player asks for it; an empire
    // without a script always gets it.
    bool const analysis = !scripted || turn.wantsBuiltInStart(empire);
    bool const plans = builtInPlans(state, empire, control);
    std::optional<ai::TurnStartSnapshot> situation;
    if (analysis && plans) {
        situation = seams.analyzeSituation(rules, state, empire);
    }
    // The turn start's reading of the situation serves the orders planning
    // too while the state stands as kept_situation.h says; only with the
    // default seams, whose steps are the ones it names.
    std::optional<ai::SituationKeeping> keeping;
    if (analysis && !scripted && situation && typeid(seams) == typeid(TurnSeams)) {
        keeping.emplace(empire);
    }
    if (analysis) {
        seams.computerTurnStart(turn, empire, !scripted);
    }
    // Copied before recomputeClaimedSystems below replaces the record, so this turn's planning
    // works with the claims as they stood.
    std::vector<SystemId> const claimed = claimedSystems(state, empire);
    if (control != Control::ComputerForHumanMinimal && analysis) {
        // The old mark has to be read before markOfNow overwrites it, or everything since the last
        // turn would count as already seen. The empire is looked up anew for each step.
        if (Empire const* const before = state.findEmpire(empire)) {
            seams.readTurnStartMark(turn, empire, markToRead(state, *before));
        }
        if (Empire* const after = state.findEmpire(empire)) {
            after->last_player_turn = markOfNow(state);
        }
        if (!scripted) {
            seams.recomputeClaimedSystems(turn, empire);
        }
    }
    if (scripted) {
        // Handed to the context because a script may plan again later in the turn: computerTurn
        // fetches both back for its fallback planning.
        turn.setSituation(empire, situation);
        turn.setClaimedSystems(empire, claimed);
        playerPlans(context, empire, PlanCall::Politics, false, [&] {
            applyBuiltInPlans(context, empire, seams.planPolitics(rules, state, empire, kAllMinisterAreas));
        });
        // Prepared after the politics commands and before the orders, but put in place only after
        // the orders phase. Without the analysis, the plan comes from the built-in orders
        // planning, and only if that fallback runs.
        std::optional<ai::EconomyPlan> prepared;
        if (analysis) {
            prepared = seams.prepareEconomy(rules, state, empire, claimed);
        }
        playerPlans(context, empire, PlanCall::Orders, false, [&] {
            ai::OrdersPlan plan = seams.planOrders(rules, state, empire, claimed, situation, kAllMinisterAreas);
            applyBuiltInPlans(context, empire, plan.commands);
            if (!analysis) {
                turn.setEconomyPlan(empire, std::move(plan.economy));
            }
        });
        if (analysis) {
            turn.setEconomyPlan(empire, std::move(prepared));
        }
    } else if (plans) {
        std::uint64_t const beforePolitics = ai::refreshStamp();
        std::vector<cmd::Command> const politics = seams.planPolitics(rules, state, empire, kAllMinisterAreas);
        // The politics run's copy took its commands alone, and with them
        // standing the orders run's refresh of it need not compare records.
        std::uint64_t const politicsRefresh = ai::onlyRefreshSince(beforePolitics);
        if (applyBuiltInPlans(context, empire, politics, keeping.has_value()) && politicsRefresh != 0) {
            ai::recordsStandSince(politicsRefresh);
        }
        ai::OrdersPlan plan = seams.planOrders(rules, state, empire, claimed, situation, kAllMinisterAreas);
        // Ends the keeping once the orders are planned and before they are applied, since they
        // change what the situation was read from.
        keeping.reset();
        applyBuiltInPlans(context, empire, plan.commands);
        turn.setEconomyPlan(empire, std::move(plan.economy));
        turn.setSituation(empire, situation);
    }
    seams.playerTurnStart(turn, empire);
    seams.refillMovement(turn, empire);
    // Cleared once more so that the records begin with the movement below and hold nothing from
    // the steps before it.
    state.player_turn.moved_vehicles.clear();
    state.player_turn.launches.clear();
    // Names no movers on purpose: movement then takes every vehicle of the empire that has orders.
    // A request naming some would leave the rest standing.
    MoveRequest request;
    request.empire = empire;
    request.fromHuman = control == Control::Human;
    request.turnStart = control == Control::Human;
    moveNow(context, request);
    // Checked again after the movement, whose battles may have cost the empire its last holdings.
    seams.destroyEmpire(turn, empire, true);
    return survives();
}

void computerTurn(LiveContext& context, EmpireId empire, Control control) {
    GameState& state = stateOf(context);
    TurnSeams& seams = turnSeams();
    Rules const& rules = *context.turn.rules;
    Empire* const record = state.findEmpire(empire);
    if (record == nullptr) {
        return;
    }
    std::uint8_t const savedAll = record->ministers_on;
    std::uint32_t const savedAreas = record->minister_areas;
    bool const switched = control == Control::ComputerForHuman;
    if (switched) {
        record->ministers_on = 1;
        record->minister_areas = kAllMinisterAreas;
    }
    // Looks the empire up again instead of using the earlier pointer, because the turn played in
    // between may have changed the list.
    auto const restore = [&] {
        if (Empire* const again = state.findEmpire(empire); switched && again != nullptr) {
            again->ministers_on = savedAll;
            again->minister_areas = savedAreas;
        }
    };
    // A turn already started is not started again. Only planning is done, and here the commands
    // move at once, since the movement of the turn start is over.
    if (turnStarted(state, empire)) {
        if (state.last_turn == 0) {
            if (context.turn.scriptPlays(empire)) {
                playerPlans(context, empire, PlanCall::Politics, true, [&] {
                    applyComputerPlans(context, empire, seams.planPolitics(rules, state, empire, kAllMinisterAreas));
                });
                playerPlans(context, empire, PlanCall::Orders, true, [&] {
                    // Prefers the claims noted at the turn start to those in the record, which may
                    // have been recomputed since.
                    std::vector<SystemId> const claimed =
                        context.turn.claimedSystemsOf(empire).value_or(claimedSystems(state, empire));
                    applyComputerPlans(context, empire,
                                       seams.planOrders(rules, state, empire, claimed, context.turn.situationOf(empire),
                                                        kAllMinisterAreas)
                                           .commands);
                });
            } else if (control != Control::Computer && builtInPlans(state, empire, control)) {
                applyComputerPlans(context, empire, seams.planPolitics(rules, state, empire, kAllMinisterAreas));
                applyComputerPlans(context, empire,
                                   seams.planOrders(rules, state, empire, {}, std::nullopt, kAllMinisterAreas).commands);
            }
        }
    } else if (!startPlayerTurn(context, empire, control)) {
        // The turn did not open, so there is no end of turn to run; the settings still have to be
        // put back before passing.
        restore();
        passTurn(context, empire);
        return;
    }
    // A computer never answers entry questions.
    state.player_turn.questions.clear();
    // Must come before restore: the end of turn asks builtInPlans again, which depends on the
    // ministers switched on above.
    finishPlayerTurn(context, empire, control);
    restore();
}

// Settles the empire's turn and passes it on. Hooks see the applied orders before the end of turn
// works on them, and destroyed vehicles are removed before knowledge is updated, so that nobody
// learns of a wreck as a living vehicle.
void finishPlayerTurn(LiveContext& context, EmpireId empire, Control control) {
    GameState& state = stateOf(context);
    TurnContext& turn = context.turn;
    if (turn.rulesHooks != nullptr) {
        RulesHookArgs args;
        args.empire = empire;
        turn.runRulesHook(RulesHook::OrdersApplied, args);
        turn.deliverRulesEvents();
    }
    empireEndOfTurn(turn, empire, builtInPlans(state, empire, control));
    state.removeDestroyedVehicles();
    turnSeams().updateKnowledge(*turn.rules, state);
    passTurn(context, empire);
}

// Asks the script players for one planning phase and falls back on the built-in planner if none
// answers. With moveAtOnce, the movers named by the commands are gathered as they arrive and moved
// together afterwards; without it, the caller's later movement carries them.
void playerPlans(LiveContext& context, EmpireId empire, PlanCall call, bool moveAtOnce,
                 std::function<void()> const& fallback) {
    GameState& state = stateOf(context);
    TurnContext& turn = context.turn;
    MoveRequest request;
    request.empire = empire;
    bool message = false;
    ApplyFunction const apply = [&](cmd::Command const& command) {
        if (moveAtOnce) {
            // Has to precede the apply, so that fleet mates are read before this command can
            // change the fleets.
            addMovesOf(request, state, empire, command);
        }
        message = message || ai::isMessageCommand(command);
        return turn.applyRecording(empire, command);
    };
    bool applied = false;
    ApplyFunction const counting = [&apply, &applied](cmd::Command const& command) {
        applied = true;
        return apply(command);
    };
    // An answer without commands still counts as an answer, and the fallback stays out. If a
    // player gives two commands and then fails, both stand and the fallback plans on top of them.
    bool const answered = turn.askPlayers(empire, call, counting);
    // Commands a player gave before it failed still take effect at once,
    // before the built-in player plans the rest.
    if (answered || applied) {
        if (message) {
            deliverAtOnce(context);
        }
        if (moveAtOnce && !request.namesNothing()) {
            moveNow(context, request);
        }
    }
    if (answered) {
        return;
    }
    if (!fallback) {
        throw std::logic_error("a planning call without a built-in fallback");
    }
    fallback();
}

// Carries out the commands one by one, each with its messages and movement finished before the
// next is applied, so a later command meets the state the earlier ones left. A refused command is
// noted and skipped without stopping the rest.
void applyLiveCommands(LiveContext& context, EmpireId empire, std::vector<cmd::Command> const& commands,
                       bool fromHuman) {
    GameState& state = stateOf(context);
    TurnContext& turn = context.turn;
    for (cmd::Command const& command : commands) {
        CommandResult const result = applyFromOutside(*turn.rules, state, empire, command, CommandSource::Player);
        // Called for refused commands too, with the outcome, so it must stay ahead of the refusal
        // check.
        updateSectorQuestions(state, command, result.ok);
        if (!result.ok) {
            turn.refusals.push_back(Refusal{empire, core::format("{}: {}", commandName(command), result.text)});
            continue;
        }
        if (auto const* answer = std::get_if<cmd::EnterSector>(&command)) {
            // Declining moves nothing.
            if (!answer->enter) {
                continue;
            }
            MoveRequest request;
            request.empire = empire;
            request.fromHuman = fromHuman;
            // The answer may name a tagged group, a fleet and a vehicle; the widest named group
            // moves, in that order.
            if (!answer->tagged.empty()) {
                request.tagged = answer->tagged;
            } else if (answer->fleet.isSome()) {
                request.fleets.push_back(answer->fleet);
            } else {
                request.vehicles.push_back(answer->vehicle);
            }
            // Built from the same fields as the question that was asked, so that movement can
            // match the permission to that group and sector.
            request.permittedEntry = EntryQuestion{answer->vehicle, answer->fleet, answer->where, answer->tagged};
            moveNow(context, request);
            continue;
        }
        MoveRequest request;
        request.empire = empire;
        request.fromHuman = fromHuman;
        addMovesOf(request, state, empire, command);
        if (request.deliverMessages) {
            deliverAtOnce(context);
        }
        if (!request.namesNothing()) {
            moveNow(context, request);
        }
    }
}

// Moves what the request names and brings the state up to date around it. It does not check for an
// empty request: callers test namesNothing first, except at the turn start, where naming nothing
// means everything with orders.
void moveNow(LiveContext& context, MoveRequest const& request) {
    GameState& state = stateOf(context);
    TurnContext& turn = context.turn;
    TurnSeams& seams = turnSeams();
    // Questions go both to the context, for the caller's result, and to the state, where they wait
    // for an answer. Each list takes an equal question only once.
    for (EntryQuestion const& question : seams.moveEmpireVehicles(turn, request)) {
        addOnce(context.entryQuestions, question);
        addOnce(state.player_turn.questions, question);
    }
    state.removeDestroyedVehicles();
    if (turn.rulesHooks != nullptr) {
        turn.deliverRulesEvents();
        RulesHookArgs args;
        args.empire = request.empire;
        turn.runRulesHook(RulesHook::MovementDay, args);
        turn.deliverRulesEvents();
        state.removeDestroyedVehicles();
    }
    // Done after the hook and the removals, so that a question about something they have just
    // settled or destroyed does not stay open.
    std::erase_if(state.player_turn.questions,
                  [&](EntryQuestion const& question) { return entryQuestionMoot(state, question); });
    seams.updateKnowledge(*turn.rules, state);
}

// Adds to the request what this command sets moving at once; a command of another kind adds
// nothing. Orders given on hold are left for later movement.
void addMovesOf(MoveRequest& request, GameState const& state, EmpireId empire, cmd::Command const& command) {
    if (auto const* orders = std::get_if<cmd::SetOrders>(&command)) {
        if (orders->hold) {
            return;
        }
        if (orders->planet.isSome()) {
            // A colony using a facility acts at its end of turn, not now.
            bool const usesFacility =
                !orders->orders.empty() && orderKindName(orders->orders.back().kind) == "Use Facility";
            // Only the last order decides: a list ending in "Use Facility" adds no colony, while
            // one with it earlier and another order last does. An empty list also adds the colony.
            if (!usesFacility) {
                request.colonies.push_back(orders->planet);
            }
        } else if (orders->fleet.isSome()) {
            request.fleets.push_back(orders->fleet);
        } else if (orders->vehicle.isSome()) {
            request.vehicles.push_back(orders->vehicle);
        }
    } else if (auto const* abandon = std::get_if<cmd::AbandonPlanet>(&command)) {
        request.colonies.push_back(abandon->planet);
    } else if (auto const* tagged = std::get_if<cmd::OrderTagged>(&command)) {
        if (!tagged->hold) {
            // Tagged vehicles bring their fleet mates along, so that a fleet is not torn apart by
            // tagging only some of it.
            for (VehicleId const id : state.withFleetMates(empire, tagged->vehicles)) {
                request.tagged.push_back(id);
            }
        }
    } else if (ai::isMessageCommand(command)) {
        request.deliverMessages = true;
    }
}

}  // namespace vastrel::game::detail
