#include "game/ai/planning/ai_entries.h"

#include "game/ai/planning/ai_economy.h"
#include "game/ai/planning/context_set_up.h"
#include "game/ai/planning/kept_situation.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/plan_drivers.h"
#include "game/ai/planning/planner_seams.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <typeinfo>

namespace vastrel::game::ai {
namespace {

Empire const* plannable(GameState const& state, EmpireId empire) noexcept {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr && found->isAlive() ? found : nullptr;
}

// Set-up for one entry; ministers plan for a human empire. The planning
// drivers work the ship upkeep out again before anything reads it, and the
// turn start's income, when given, replaces the set-up's.
void setUp(AiContext& context, Rules const& rules, GameState const& state, Empire const& own, std::uint64_t salt,
           ClaimedSystems const& claimed, SetUpSkips skips) {
    setUpContextSkipping(context, rules, state, own.id, own.isHuman(), salt, claimed, skips);
}

// The entries' contexts end with the entry, while the state they were set
// up from stands unchanged: their scores, and the warp links of those whose
// planners seldom walk them, can wait until a planner asks.
//
// The politics entry plans diplomacy alone, which reads neither the income
// (only the maintenance limit of the orders and ship construction does) nor
// the analysis nor the warp links.
constexpr SetUpSkips kPoliticsPlans{
    .income = true, .shipUpkeep = true, .scoresOnDemand = true, .situation = true, .linksOnDemand = true};

SetUpSkips driverPlansWith(std::optional<TurnStartSnapshot> const& snapshot) noexcept {
    return SetUpSkips{.income = snapshot.has_value(), .shipUpkeep = true, .scoresOnDemand = true};
}

void applySnapshot(AiContext& context, TurnStartSnapshot const& snapshot) {
    context.income = snapshot.income;
    context.turnStartNet = snapshot.netIncome;
}

TargetIds targetIdsOf(EmpireSituation const& situation) {
    TargetIds ids;
    ids.reserve(situation.colonyTargets.size());
    for (ColonyTarget const& target : situation.colonyTargets) ids.push_back(target.planet);
    return ids;
}

// The foreign colonies ranked again with the angers the turn started with.
// The default analysis leaves them ranked from the order it found them in,
// so with those very angers the ranking again would leave them as they are.
void rankWithStartAngers(EmpireSituation& situation, std::vector<std::int32_t> const& angers) {
    std::vector<ForeignColony>& colonies = situation.foreignColonies;
    bool const sameAngers = std::ranges::all_of(colonies, [&angers](ForeignColony const& colony) {
        return colony.owner >= angers.size() || colony.anger == angers[colony.owner];
    });
    PlannerSeams& seams = plannerSeams();
    if (sameAngers && typeid(seams) == typeid(PlannerSeams)) return;
    orderByCreation(colonies);
    for (ForeignColony& colony : colonies) {
        if (colony.owner < angers.size()) colony.anger = angers[colony.owner];
    }
    rankForeignColonies(colonies);
}

}  // namespace

std::vector<cmd::Command> planPolitics(Rules const& rules, GameState const& state, EmpireId empire,
                                       std::uint32_t areas) {
    Empire const* const own = plannable(state, empire);
    if (own == nullptr) return {};
    AiContext context;
    RecycledState const recycled(context);
    setUp(context, rules, state, *own, kSaltPolitics, std::nullopt, kPoliticsPlans);
    context.areas = areas;
    planDriver(context, true, false);
    return std::move(context.commands);
}

std::vector<cmd::Command> builtinPolitics(Rules const& rules, GameState const& state, EmpireId empire,
                                          std::uint32_t areas) {
    if (plannable(state, empire) == nullptr) return {};
    if ((areas & areaBit(MinisterArea::Politics)) == 0) return planPolitics(rules, state, empire, areas);
    std::vector<cmd::Command> settings = alignEmpireSettings(rules, state, empire);
    if (settings.empty()) return planPolitics(rules, state, empire, areas);
    GameState copy = state;
    std::vector<cmd::Command> result = keepAccepted(rules, copy, empire, std::move(settings));
    std::vector<cmd::Command> politics = planPolitics(rules, copy, empire, areas);
    result.insert(result.end(), std::make_move_iterator(politics.begin()), std::make_move_iterator(politics.end()));
    return result;
}

TurnStartSnapshot takeTurnStartSnapshot(Rules const& rules, GameState const& state, EmpireId empire) {
    Empire const* const own = plannable(state, empire);
    if (own == nullptr) return {};
    TurnStartSnapshot snapshot;
    snapshot.netIncome = netIncome(rules, state, empire);
    snapshot.income = empireIncome(rules, state, empire);
    snapshot.angers.reserve(own->relations.size());
    for (Relation const& relation : own->relations) snapshot.angers.push_back(relation.anger);
    return snapshot;
}

TargetIds colonyTargets(Rules const& rules, GameState const& state, EmpireId empire, ClaimedSystems const& claimed) {
    Empire const* const own = plannable(state, empire);
    if (own == nullptr) return {};
    AiContext context;
    RecycledState const recycled(context);
    setUp(context, rules, state, *own, kSaltOrders, claimed, SetUpSkips{.income = true, .shipUpkeep = true, .scoresOnDemand = true});
    return targetIdsOf(context.situation);
}

std::vector<cmd::Command> planOrders(Rules const& rules, GameState const& state, EmpireId empire,
                                     ClaimedSystems const& claimed, TargetIds* targets,
                                     std::optional<TurnStartSnapshot> const& snapshot, std::uint32_t areas) {
    Empire const* const own = plannable(state, empire);
    if (own == nullptr) return {};
    AiContext context;
    RecycledState const recycled(context);
    // The turn start's reading, where it was kept, is this one's: its angers
    // are ranked again from the snapshot below, as this reading's would be.
    std::optional<EmpireSituation> kept = snapshot ? takeKeptSituation(empire) : std::nullopt;
    SetUpSkips skips = driverPlansWith(snapshot);
    skips.situation = kept.has_value();
    setUp(context, rules, state, *own, kSaltOrders, claimed, skips);
    if (kept) context.situation = std::move(*kept);
    context.areas = areas;
    if (snapshot) {
        applySnapshot(context, *snapshot);
        if (!snapshot->angers.empty()) rankWithStartAngers(context.situation, snapshot->angers);
    }
    if (targets != nullptr) *targets = targetIdsOf(context.situation);
    planDriver(context, false, true);
    return std::move(context.commands);
}

std::vector<cmd::Command> planEconomy(Rules const& rules, GameState const& state, EmpireId empire,
                                      std::int64_t reservedPercent, std::optional<TargetIds> const& targets,
                                      std::optional<TurnStartSnapshot> const& snapshot, std::uint32_t areas) {
    Empire const* const own = plannable(state, empire);
    if (own == nullptr) return {};
    AiContext context;
    RecycledState const recycled(context);
    SetUpSkips skips = driverPlansWith(snapshot);
    skips.colonyTargets = targets.has_value();
    // Of the analysis the economy planners read the home system and the
    // colony targets alone.
    skips.homeAndTargets = true;
    // Nor do they walk the warp links.
    skips.linksOnDemand = true;
    setUp(context, rules, state, *own, kSaltEconomy, std::nullopt, skips);
    context.areas = areas;
    context.reservedPercent = reservedPercent;
    if (snapshot) applySnapshot(context, *snapshot);
    // Most runs never look at the targets: they are checked on first ask.
    if (targets) context.pendingTargets = AiContext::PendingTargets{&*targets, &state};
    economyDriver(context);
    return std::move(context.commands);
}

void createStartingDesigns(Rules const& rules, GameState& state, EmpireId empire) {
    Empire const* const own = state.findEmpire(empire);
    if (own == nullptr || own->alive != 1) return;
    AiContext context;
    RecycledState const recycled(context);
    setUpContext(context, rules, state, empire, false, kSaltEconomy, std::nullopt);
    plannerSeams().planDesigns(context);
    // A design the new game's state refuses is simply not made.
    static_cast<void>(keepAccepted(rules, state, empire, std::move(context.commands)));
}

std::vector<cmd::Command> keepAccepted(Rules const& rules, GameState& state, EmpireId empire,
                                       std::vector<cmd::Command> commands) {
    std::vector<cmd::Command> accepted;
    for (cmd::Command& command : commands) {
        if (applyCommand(rules, state, empire, command).ok) accepted.push_back(std::move(command));
    }
    return accepted;
}

}  // namespace vastrel::game::ai
