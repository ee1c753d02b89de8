/*
 * Routes the turn flow's calls to the engine parts that do the work. Callers fetch the object in
 * force from turnSeams() and call its virtual methods; the default bodies here forward to the
 * context's phases, the rules, the movement functions or the computer-player planners.
 * ScopedTurnSeams swaps in another object through a single shared pointer and restores the earlier
 * one when it ends. The planning methods read a const state and return commands or targets, which
 * the caller applies or stores, while the methods that take a TurnContext act on the running turn.
 */
#include "game/turn/seams.h"

#include "game/ai/planning/ai_entries.h"
#include "game/ai/diplomacy/anger_update.h"
#include "game/ai/colonies/colony_type.h"
#include "game/events/random_events.h"
#include "game/movement/combat_hooks.h"
#include "game/movement/day_loop.h"
#include "game/movement/live_move.h"
#include "game/movement/system_centre.h"
#include "game/rules/rules.h"
#include "game/score/empire_destruction.h"
#include "game/score/victory.h"
#include "game/turn/turn_context.h"

#include <vector>

namespace vastrel::game {
namespace {

// Returns a reference to the pointer itself, so turnSeams() reads the same slot that
// ScopedTurnSeams writes. Null means that nothing is installed and the defaults serve.
TurnSeams*& installedSeams() noexcept {
    static TurnSeams* installed = nullptr;
    return installed;
}

}  // namespace

// SimultaneousTurn keeps this reference for its whole turn, so seams installed in mid-turn would
// not reach the calls it makes through it.
TurnSeams& turnSeams() noexcept {
    static TurnSeams defaults;
    TurnSeams* const installed = installedSeams();
    return installed != nullptr ? *installed : defaults;
}

// previous_ takes the old pointer before the body overwrites it. The seams are not owned and must
// outlive the scope.
ScopedTurnSeams::ScopedTurnSeams(TurnSeams& seams) noexcept : previous_(installedSeams()) {
    installedSeams() = &seams;
}

// Nested scopes must end in reverse order. With A installed and then B, ending B brings back A and
// ending A brings back null; if A ended first, B's end would put A back after A's scope was over.
ScopedTurnSeams::~ScopedTurnSeams() { installedSeams() = previous_; }

// --- Turn phases, economy and visibility. ---
void TurnSeams::updateKnowledge(Rules const& rules, GameState& state) { rules.updateKnowledge(state); }
// The economy's reports of the coming turn.
void TurnSeams::updateEconomySummaries(Rules const& rules, GameState& state) { rules.updateEconomySummaries(state); }
// Score and the end of empires.
bool TurnSeams::hasNothingLeft(Rules const& rules, GameState const& state, EmpireId empire) {
    return rules.isEliminated(state, empire);
}
void TurnSeams::destroyEmpire(TurnContext& context, EmpireId empire, bool force) {
    // The qualified name is needed: a plain destroyEmpire would find this member first and call
    // itself without end. The same holds for checkVictory below.
    vastrel::game::destroyEmpire(context, empire, force);
}
// Statistics history, player logs and the victory conditions.
void TurnSeams::recordTurnStats(TurnContext& context, EmpireId empire) { context.recordTurnStatistics(empire); }
void TurnSeams::checkVictory(TurnContext& context, std::int32_t turn) { vastrel::game::checkVictory(context, turn); }
void TurnSeams::runIntelligence(TurnContext& context, EmpireId empire) { context.intelligencePhase(empire); }
void TurnSeams::runResearch(TurnContext& context, EmpireId empire) { context.researchPhase(empire); }
// Income and maintenance of the economy.
void TurnSeams::collectIncome(TurnContext& context, EmpireId empire) { context.incomePhase(empire); }
void TurnSeams::payMaintenance(TurnContext& context, EmpireId empire) { context.maintenancePhase(empire); }
void TurnSeams::growPopulation(TurnContext& context, EmpireId empire) { context.populationPhase(empire); }
void TurnSeams::updateHappiness(TurnContext& context, EmpireId empire) { context.happinessPhase(empire); }
// The construction step.
void TurnSeams::runConstruction(TurnContext& context, EmpireId empire) { context.constructionPhase(empire); }
// Repair, supply and training of vehicles.
void TurnSeams::repairVehicles(TurnContext& context, EmpireId empire) { context.repairPhase(empire); }
void TurnSeams::supplyVehicles(TurnContext& context, EmpireId empire) { context.supplyPhase(empire); }
// The economy's storage cap.
void TurnSeams::updateStorage(TurnContext& context, EmpireId empire) { context.storagePhase(empire); }
// The seam and phase names differ here: colonyUpkeep runs the system ability phase and
// vehicleUpkeep the training phase.
void TurnSeams::colonyUpkeep(TurnContext& context, EmpireId empire) { context.systemAbilityPhase(empire); }
void TurnSeams::vehicleUpkeep(TurnContext& context, EmpireId empire) { context.trainingPhase(empire); }
void TurnSeams::pruneDatedRecords(GameState& state, EmpireId empire) { state.forgetOldDesigns(empire); }
// The simultaneous flow asks for this only when the coming turn is a multiple of 10, so at the
// close of turn 19 but not of turn 20.
void TurnSeams::removeUnusedObsoleteDesigns(TurnContext& context) { context.pruneObsoleteDesigns(); }

bool TurnSeams::seesPlanet(Rules const& rules, GameState const& state, EmpireId empire, ObjectId object) {
    return rules.seesPlanet(state, empire, object);
}

bool TurnSeams::showsScoreOf(GameState const& state, EmpireId viewer, EmpireId empire) {
    return state.showsScoreOf(viewer, empire);
}

// --- Movement. ---
void TurnSeams::resetMovementPoints(TurnContext& context) { movement::resetMovementPoints(context); }
// The simultaneous flow resets the movement points both before and after this call. Seams that
// need other combat hooks override this method, since the default always passes the movement
// code's own.
void TurnSeams::runMovement(TurnContext& context) {
    movement::runMovementDays(context, movement::defaultCombatHooks());
}
void TurnSeams::refillMovement(TurnContext& context, EmpireId empire) {
    movement::resetEmpireMovementPoints(context, empire);
}
std::vector<EntryQuestion> TurnSeams::moveEmpireVehicles(TurnContext& context, MoveRequest const& request) {
    return movement::moveEmpireVehicles(context, request);
}
// The simultaneous flow calls this after the victory check, so that check does not yet see the
// damage done here.
void TurnSeams::blackHoleDamage(TurnContext& context) { movement::blackHoleDamage(context); }

// --- Combat. ---
void TurnSeams::runGroundCombat(TurnContext& context, EmpireId empire) { context.groundCombatPhase(empire); }

// --- Intelligence, events and diplomacy. ---
void TurnSeams::refreshColonyAfterChange(TurnContext& context, Colony& colony, EmpireId viewer) {
    // After a player's orders are applied, this runs for the planets they name, but only where a
    // colony exists and belongs to that empire.
    context.refreshColonyAfterChange(colony, viewer);
}
// The simultaneous flow passes no turn and mode 2 once the orders are in, then the coming turn
// after each planning step, with mode 1 for an empire that sent no orders and 0 otherwise. On turn
// 7 an empire without orders thus gets 8 and 1.
void TurnSeams::deliverDiplomaticMessages(TurnContext& context, std::optional<std::int32_t> turn, std::int32_t mode) {
    context.processMessages(turn, mode);
}
void TurnSeams::reportLostContacts(TurnContext& context) { context.loseContacts(); }
// The diplomacy step after income; the trade step is its third part.
void TurnSeams::shareStarCharts(TurnContext& context, EmpireId empire) { context.diplomacyEndOfTurn(empire); }
// Both event steps of a turn draw from one generator made from the seed.
void TurnSeams::fireScheduledEvents(TurnContext& context, EventSeed const& seed) {
    context.runPendingEvents(eventRandom(context, seed));
}
// The simultaneous flow draws the seed once per turn and gives the same one to fireScheduledEvents
// first and then to this. The turn it passes is the coming one.
void TurnSeams::drawRandomEvents(TurnContext& context, std::int32_t turn, EventSeed const& seed) {
    context.rollRandomEvent(turn, eventRandom(context, seed));
}

// --- The built-in computer player. ---
std::optional<ai::TurnStartSnapshot> TurnSeams::analyzeSituation(Rules const& rules, GameState const& state,
                                                                 EmpireId empire) {
    // Taken before computerTurnStart and the review of messages, so the angers in the snapshot are
    // those from before this turn's anger update.
    return ai::takeTurnStartSnapshot(rules, state, empire);
}
// The flag is false for an empire a script or bot plays: its own settings
// stay as that player left them.
void TurnSeams::computerTurnStart(TurnContext& context, EmpireId empire, bool builtInPlays) {
    context.updateAiState(empire, builtInPlays);
}
void TurnSeams::reviewDiplomaticMessages(TurnContext& context, EmpireId empire, ai::MessageReview const& review) {
    // The anger update comes before the messages are marked seen, so it runs while they still
    // count as new.
    context.updateAngerOf(empire, simultaneousAngerWindow(review));
    context.state->markMessagesSeen(empire);
}
// planBuiltIn copies the claimed systems before it calls this, so the orders planning of the same
// turn still works with the earlier list.
void TurnSeams::recomputeClaimedSystems(TurnContext& context, EmpireId empire) { context.claimTerritory(empire); }
std::vector<cmd::Command> TurnSeams::planPolitics(Rules const& rules, GameState const& state, EmpireId empire,
                                                  std::uint32_t areas) {
    // Nothing is changed here. The caller applies the commands, and planBuiltIn compares the
    // number of refusals before and after to learn whether all were taken.
    return ai::builtinPolitics(rules, state, empire, areas);
}
// The orders planning hands its colonisation targets on to the economy
// planning of the same turn.
ai::OrdersPlan TurnSeams::planOrders(Rules const& rules, GameState const& state, EmpireId empire,
                                     std::vector<SystemId> const& claimedSystems,
                                     std::optional<ai::TurnStartSnapshot> const& snapshot, std::uint32_t areas) {
    ai::OrdersPlan plan;
    ai::TargetIds targets;
    plan.commands = ai::planOrders(rules, state, empire, claimedSystems, &targets, snapshot, areas);
    // The economy part is set even when planning found no targets; it then holds an empty list,
    // which differs from having no plan.
    plan.economy = std::move(targets);
    return plan;
}
ai::EconomyPlan TurnSeams::prepareEconomy(Rules const& rules, GameState const& state, EmpireId empire,
                                          std::vector<SystemId> const& claimedSystems) {
    // Finds the targets without planning orders. For a script-played empire with the built-in
    // start, they are taken before the orders step and stored as its economy plan in place of the
    // one from planOrders.
    return ai::colonyTargets(rules, state, empire, claimedSystems);
}
std::vector<cmd::Command> TurnSeams::planEconomy(Rules const& rules, GameState const& state, EmpireId empire,
                                                 std::uint64_t input, std::optional<ai::EconomyPlan> const& plan,
                                                 std::optional<ai::TurnStartSnapshot> const& snapshot,
                                                 std::uint32_t areas) {
    // The input is the race's unit reserve, a signed percentage carried
    // through the unsigned word unchanged.
    return ai::planEconomy(rules, state, empire, static_cast<std::int64_t>(input), plan, snapshot, areas);
}
std::uint64_t TurnSeams::raceSetting(Rules const& rules, Empire const& empire) {
    // A reserve of -5 travels as 18446744073709551611, and the cast in planEconomy turns it back
    // into -5. Code that reads the word without that cast would see a huge positive number.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(rules.unitReservePercent(empire)));
}
// Runs once after the planning loop over the empires, and not at all when the game's last turn was
// already set at the start.
void TurnSeams::updateComputerStates(TurnContext& context) { context.settleComputerEmpires(); }
void TurnSeams::reviewComputerStates(TurnContext& context) { context.recordTurnMemories(); }
// The flow stores the new mark after this; the update reads the old one.
void TurnSeams::readTurnStartMark(TurnContext& context, EmpireId empire, LastPlayerTurn const& previous) {
    context.updateAngerOf(empire, ai::turnBasedAngerWindow(*context.state, previous));
}
void TurnSeams::playerTurnStart(TurnContext& context, EmpireId empire) { context.settleComputerEmpire(empire); }
std::string TurnSeams::chooseColonyType(Rules const& rules, GameState const& state, EmpireId empire,
                                        ObjectId planet) {
    return ai::chooseColonyType(rules, state, empire, planet);
}

}  // namespace vastrel::game
