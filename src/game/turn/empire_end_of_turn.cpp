/*
 * Closes one empire's turn as a fixed sequence over the shared TurnContext. Planning comes first,
 * so its commands are already in the state when the phases run. It goes to script players or to
 * the built-in planner, which also steps in when askPlayers returns false. Phases and hooks can
 * change ownership or end the empire, so later steps look empires and colonies up again by id
 * instead of holding pointers.
 */
#include "game/turn/empire_end_of_turn.h"

#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_queries.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vastrel::game {
namespace {

// Minister area 1 decides whether the race's economy setting is taken over.
constexpr std::uint32_t kEconomyMinisterArea = 1;

using Phase = void (TurnSeams::*)(TurnContext&, EmpireId);

// runStep uses one number both as the index here and as an EndOfTurnStep value, so this order must
// match that enum, or follow-up work runs after the wrong phase. An entry left out at the end
// becomes a null member pointer, which runStep would call.
constexpr std::array<Phase, kEndOfTurnStepCount> kPhases = {
    &TurnSeams::runIntelligence, &TurnSeams::runResearch,    &TurnSeams::collectIncome, &TurnSeams::payMaintenance,
    &TurnSeams::growPopulation,  &TurnSeams::updateHappiness, &TurnSeams::runConstruction, &TurnSeams::repairVehicles,
    &TurnSeams::supplyVehicles,  &TurnSeams::runGroundCombat,
};

void storeRaceSetting(TurnContext& context, EmpireId empire) {
    Empire const* const found = context.state->findEmpire(empire);
    // When the area is inactive or the empire is gone, economyInput keeps its earlier value.
    if (found != nullptr && ministerAreaActive(*found, kEconomyMinisterArea)) {
        context.economyInput = turnSeams().raceSetting(*context.rules, *found);
    }
}

void builtInEconomyPlan(TurnContext& context, EmpireId empire) {
    std::optional<ai::EconomyPlan> const plan = context.takeEconomyPlan(empire);
    std::optional<ai::TurnStartSnapshot> situation = context.situationOf(empire);
    // The slot is emptied only after the copy above, so the planner still gets the situation while
    // the context no longer holds it.
    context.setSituation(empire, std::nullopt);
    std::vector<cmd::Command> const commands =
        turnSeams().planEconomy(*context.rules, *context.state, empire, economyInputFor(context, empire), plan,
                                situation, kAllMinisterAreas);
    context.applyCommands(empire, commands);
    // Comes after the commands, so the setting is worked out from the empire as they left it.
    storeRaceSetting(context, empire);
}

void planEmpireEconomy(TurnContext& context, EmpireId empire) {
    if (!context.scriptPlays(empire)) {
        builtInEconomyPlan(context, empire);
        return;
    }
    if (!context.askPlayers(empire, PlanCall::Economy, context.recordingApplier(empire))) {
        builtInEconomyPlan(context, empire);
    }
    // A plan made by script bypasses builtInEconomyPlan, so the plan and situation kept for a
    // built-in start are dropped here and the race setting is stored here.
    if (context.wantsBuiltInStart(empire)) {
        context.setEconomyPlan(empire, std::nullopt);
        context.setSituation(empire, std::nullopt);
        storeRaceSetting(context, empire);
    }
    context.setClaimedSystems(empire, std::nullopt);
}

void runStep(TurnContext& context, EmpireId empire, int step) {
    TurnSeams& seams = turnSeams();
    RulesHookArgs args;
    args.empire = empire;
    args.step = static_cast<std::uint8_t>(step);
    // Checked again after the phase: an empire that dies in it gets the hook with after = 0 but
    // not the one with after = 1.
    if (context.rulesHooks != nullptr && isAlive(*context.state, empire)) {
        args.after = 0;
        context.runRulesHook(RulesHook::EmpireEndOfTurn, args);
        context.deliverRulesEvents();
    }
    // Every phase checks the empire itself, so one that died in an earlier
    // phase still passes through the later ones.
    (seams.*kPhases[static_cast<std::size_t>(step)])(context, empire);
    if (step == static_cast<int>(EndOfTurnStep::GroundCombat)) {
        context.state->removeDestroyedVehicles();
    }
    if (context.rulesHooks != nullptr && isAlive(*context.state, empire)) {
        args.after = 1;
        context.runRulesHook(RulesHook::EmpireEndOfTurn, args);
        context.deliverRulesEvents();
    }
    // These follow-ups run after the second hook, so they work on the state as the hooks left it.
    switch (static_cast<EndOfTurnStep>(step)) {
    case EndOfTurnStep::Income: seams.shareStarCharts(context, empire); break;
    case EndOfTurnStep::Repair: seams.pruneDatedRecords(*context.state, empire); break;
    case EndOfTurnStep::Supply:
        seams.updateStorage(context, empire);
        seams.colonyUpkeep(context, empire);
        seams.vehicleUpkeep(context, empire);
        rememberVehiclePositions(*context.rules, *context.state, empire);
        break;
    default: break;
    }
}

void colonyHooks(TurnContext& context, EmpireId empire) {
    RulesHookArgs wanted;
    wanted.empire = empire;
    if (!context.rulesHookWanted(RulesHook::ColonyEndOfTurn, wanted)) {
        return;
    }
    // Ids are collected first because a hook may change the colonies. If the empire holds planets
    // 4 and 9 and the hook for 4 gives 9 away, the check below skips 9.
    std::vector<ObjectId> planets;
    for (std::optional<Colony> const& colony : context.state->colonies) {
        if (colony && colony->owner == empire) {
            planets.push_back(colony->planet);
        }
    }
    for (ObjectId const planet : planets) {
        Colony const* const colony = context.state->findColony(planet);
        if (colony == nullptr || colony->owner != empire || !isAlive(*context.state, empire)) {
            continue;
        }
        RulesHookArgs args;
        args.empire = empire;
        args.colony = planet;
        context.runRulesHook(RulesHook::ColonyEndOfTurn, args);
    }
    // Events are delivered once for the whole batch, not after each hook as in runStep.
    context.deliverRulesEvents();
    context.state->removeDestroyedVehicles();
}

}  // namespace

void rememberVehiclePositions(Rules const& rules, GameState& state, EmpireId empire) {
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner != empire || vehicle.count <= 0) {
            continue;
        }
        // Vehicles of other types keep the previous location they had.
        VehicleType const type = rules.vehicleType(state, vehicle);
        if (type == VehicleType::Ship || type == VehicleType::Base || type == VehicleType::Fighter ||
            type == VehicleType::Drone) {
            vehicle.previous_location = vehicle.location;
        }
    }
}

void empireEndOfTurn(TurnContext& context, EmpireId empire, bool planEconomy) {
    GameState& state = *context.state;
    if (!isAlive(state, empire) || state.last_turn != 0) {
        return;
    }
    if (planEconomy) {
        planEmpireEconomy(context, empire);
    }
    turnSeams().recordTurnStats(context, empire);
    for (int step = 0; step < kEndOfTurnStepCount; ++step) {
        runStep(context, empire, step);
    }
    colonyHooks(context, empire);
    // An empire that died during the phases keeps its whole log.
    if (Empire* const found = state.findEmpire(empire); found != nullptr && found->isAlive()) {
        std::int32_t const turn = state.turn;
        // In turn 12, entries of turn 11 and earlier go and those of turn 12 stay.
        std::erase_if(found->turn_log.edit(), [turn](LogEntry const& entry) { return entry.turn < turn; });
    }
}

}  // namespace vastrel::game
