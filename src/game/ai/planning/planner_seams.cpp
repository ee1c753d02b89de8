/*
 * Routes calls made through the seams object to the code that does the work: free functions of the
 * ai namespace, methods of AiContext, or Rules. plannerSeams() picks the object in force from one
 * static pointer, which ScopedPlannerSeams sets and later restores. The default methods keep no
 * state of their own; the analyses among them guard against bad indexes and missing data, and some
 * reuse figures shared for the turn when there are any. The planners just pass the context on.
 */
#include "game/ai/planning/planner_seams.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/colonies/colonisation_orders.h"
#include "game/ai/colonies/colony_type.h"
#include "game/ai/designs/component_picker.h"
#include "game/ai/designs/design_planner.h"
#include "game/ai/designs/design_stats_cache.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/diplomacy/diplomacy_planner.h"
#include "game/ai/fleets/exploration_orders.h"
#include "game/ai/situation/measures.h"
#include "game/ai/construction/ship_construction.h"
#include "game/ai/situation/situation_analysis.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <optional>

namespace vastrel::game::ai {
namespace {

// Null means that nothing is installed. The pointer is returned by reference so that
// ScopedPlannerSeams can write it as well as read it. It is one pointer for all threads, not one
// for each.
PlannerSeams*& installedSeams() noexcept {
    static PlannerSeams* installed = nullptr;
    return installed;
}

}  // namespace

// The choice is made afresh on each call, so a reference kept from before an install still names
// the earlier object.
PlannerSeams& plannerSeams() noexcept {
    static PlannerSeams defaults;
    PlannerSeams* const installed = installedSeams();
    return installed != nullptr ? *installed : defaults;
}

// The old pointer is saved before the body overwrites it, so installs nest: with A and then B
// installed, the end of B brings back A, and the end of A brings back the defaults. The seams are
// not owned and must outlive this object.
ScopedPlannerSeams::ScopedPlannerSeams(PlannerSeams& seams) noexcept : previous_(installedSeams()) {
    installedSeams() = &seams;
}

ScopedPlannerSeams::~ScopedPlannerSeams() { installedSeams() = previous_; }

EmpireSituation PlannerSeams::analyseEmpire(Rules const& rules, GameState const& state, EmpireId empire,
                                            RaceAiData const& aiData) {
    // The ai:: is needed: without it the name would find this method itself, which would call
    // itself without end.
    return ai::analyseEmpire(rules, state, empire, aiData);
}
// The type and role read only the figures that hold without the research
// checks (the vehicle type and cargo space), so they share those of any
// empire (plainDesignStats).
std::string PlannerSeams::designTypeOf(Rules const& rules, GameState const& state, std::int32_t design) {
    // A design is an index into state.designs: with three designs, 0 to 2 are valid, while -1 or 3
    // gives an empty type.
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return {};
    Design const& record = state.designs[static_cast<std::size_t>(design)];
    // Declared out here because the stats returned may refer into it, so it must live as long as
    // they are read.
    std::optional<DesignStats> own;
    return ai::designTypeOf(rules, record, plainDesignStats(rules, record, own));
}
std::int32_t PlannerSeams::designRole(Rules const& rules, GameState const& state, std::int32_t design) {
    // An index outside the list gives role 0.
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return 0;
    Design const& record = state.designs[static_cast<std::size_t>(design)];
    std::optional<DesignStats> own;
    DesignStats const& stats = plainDesignStats(rules, record, own);
    // The type comes from the free function, not the virtual designTypeOf, so seams that override
    // only that method leave this role unchanged.
    return ai::designRole(ai::designTypeOf(rules, record, stats), stats);
}
std::int64_t PlannerSeams::vehicleStrength(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    // Without shared damages for these rules, the strength is worked out from the rules
    // themselves.
    if (WeaponDamages* const shared = SharedWeaponDamages::current(rules))
        return ai::vehicleStrength(*shared, state, vehicle);
    return ai::vehicleStrength(rules, state, vehicle);
}
std::vector<SystemId> PlannerSeams::territoryOf(Rules const&, GameState const& state, EmpireId empire) {
    return ai::territoryOf(state, empire);
}
bool PlannerSeams::canColonize(Rules const& rules, GameState const& state, EmpireId empire, ObjectId object) {
    // Every planet asks for the empire's colony modules: the turn's shared
    // figures keep them.
    DesignStatsCache* const shared = SharedWeaponDamages::designs(rules);
    Empire const* const found = state.findEmpire(empire);
    // Both pointers are needed for the shared modules; if either is null, the overload without
    // them answers.
    if (shared == nullptr || found == nullptr) return rules.canColonize(state, empire, object);
    return rules.canColonize(state, empire, object, shared->colonyModules(*found));
}
std::string PlannerSeams::chooseColonyType(AiContext& context, ObjectId planet) {
    static RaceAiData const kNoData{};
    return ai::chooseColonyType(*context.rules, context.state, context.empire, planet,
                                context.aiData != nullptr ? *context.aiData : kNoData);
}
bool PlannerSeams::abilityMeasuresFacility(AbilityType kind) { return ranksByAmount(kind); }

void PlannerSeams::planDiplomacy(AiContext& context) { ai::planDiplomacy(context); }
void PlannerSeams::planTroopLoading(AiContext& context) { context.planTroopLoading(); }
void PlannerSeams::planPopulationTransports(AiContext& context) { context.planPopulationTransports(); }
void PlannerSeams::planColonisation(AiContext& context) { orderColonizers(context); }
void PlannerSeams::planSpaceYardShips(AiContext& context) { context.planSpaceYardShips(); }
void PlannerSeams::planCarrierLoading(AiContext& context) { context.planCarrierLoading(); }
void PlannerSeams::planMinesSatellitesDrones(AiContext& context) { context.planMinesSatellitesDrones(); }
void PlannerSeams::planFleets(AiContext& context) { context.planFleets(); }
void PlannerSeams::planDefense(AiContext& context) { context.planDefense(); }
void PlannerSeams::planAttack(AiContext& context) { context.planAttack(); }
void PlannerSeams::planExploration(AiContext& context) { orderExplorers(context); }
void PlannerSeams::planPatrol(AiContext& context) { context.planPatrol(); }
void PlannerSeams::planResupplyOrRepair(AiContext& context, bool repair) {
    context.planResupplyOrRepair(repair);
}
void PlannerSeams::planScrap(AiContext& context) { context.planScrap(); }
void PlannerSeams::planRetrofits(AiContext& context) { context.planRetrofits(); }
void PlannerSeams::planStellarManipulation(AiContext& context) { context.planStellarManipulation(); }

void PlannerSeams::planDesigns(AiContext& context) { createDesigns(context); }
void PlannerSeams::planResearch(AiContext& context) { context.planResearch(); }
void PlannerSeams::planIntelligence(AiContext& context) { context.planIntelligence(); }
void PlannerSeams::planFacilityConstruction(AiContext& context, bool firstPass) {
    context.planFacilities(firstPass);
}
void PlannerSeams::planShipConstruction(AiContext& context) { planVehicles(context); }

}  // namespace vastrel::game::ai
