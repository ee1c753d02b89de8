/*
 * Gives the planners one set of overridable calls: questions about empires, designs and vehicles,
 * and a step for each kind of planning. plannerSeams() hands out the set installed by the
 * innermost ScopedPlannerSeams, else a plain one that is made on first use and kept. In the plain
 * set many steps do nothing and many questions get an empty answer, while a few steps pass on to
 * the context's own planners.
 */
#include "game/ai/planner_seams.h"

#include "game/ai/ai_context.h"

namespace vastrel::game::ai {
namespace {

// One pointer for the process, not one per thread, handed out by reference so that the scope can
// write it.
PlannerSeams*& installedSeams() noexcept {
    static PlannerSeams* installed = nullptr;
    return installed;
}

}  // namespace

PlannerSeams& plannerSeams() noexcept {
    static PlannerSeams defaults;
    PlannerSeams* const installed = installedSeams();
    return installed != nullptr ? *installed : defaults;
}

// Keeps what stood before, so scopes nest: they must end in the reverse order of their making, and
// the seams, which are not owned, must outlive the scope.
ScopedPlannerSeams::ScopedPlannerSeams(PlannerSeams& seams) noexcept : previous_(installedSeams()) {
    installedSeams() = &seams;
}

ScopedPlannerSeams::~ScopedPlannerSeams() { installedSeams() = previous_; }

EmpireSituation PlannerSeams::analyseEmpire(Rules const&, GameState const&, EmpireId, RaceAiData const&) {
    return {};
}
std::string PlannerSeams::designTypeOf(Rules const&, GameState const&, std::int32_t) { return {}; }
std::int32_t PlannerSeams::designRole(Rules const&, GameState const&, std::int32_t) { return 0; }
// With this answer AiContext::vehicleWeight gives each vehicle a weight of 10.
std::int64_t PlannerSeams::vehicleStrength(Rules const&, GameState const&, Vehicle const&) { return 0; }
// Reads the claims recorded on the empire in the state passed in, so claims replaced by a
// context's set-up show here; empty for an empire that is gone.
std::vector<SystemId> PlannerSeams::territoryOf(Rules const&, GameState const& state, EmpireId empire) {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr ? found->claimed_systems : std::vector<SystemId>{};
}
bool PlannerSeams::canColonize(Rules const&, GameState const&, EmpireId, ObjectId) { return false; }
std::string PlannerSeams::chooseColonyType(AiContext&, ObjectId) { return {}; }
bool PlannerSeams::abilityMeasuresFacility(AbilityType) { return false; }

void PlannerSeams::planDiplomacy(AiContext&) {}
void PlannerSeams::planTroopLoading(AiContext&) {}
void PlannerSeams::planPopulationTransports(AiContext& context) { context.planPopulationTransports(); }
void PlannerSeams::planColonisation(AiContext&) {}
void PlannerSeams::planSpaceYardShips(AiContext& context) { context.planSpaceYardShips(); }
void PlannerSeams::planCarrierLoading(AiContext&) {}
void PlannerSeams::planMinesSatellitesDrones(AiContext&) {}
void PlannerSeams::planFleets(AiContext&) {}
void PlannerSeams::planDefense(AiContext&) {}
void PlannerSeams::planAttack(AiContext&) {}
void PlannerSeams::planExploration(AiContext&) {}
void PlannerSeams::planPatrol(AiContext&) {}
void PlannerSeams::planResupplyOrRepair(AiContext&, bool) {}
void PlannerSeams::planScrap(AiContext&) {}
void PlannerSeams::planRetrofits(AiContext&) {}
void PlannerSeams::planStellarManipulation(AiContext& context) { context.planStellarManipulation(); }

void PlannerSeams::planDesigns(AiContext&) {}
void PlannerSeams::planResearch(AiContext&) {}
void PlannerSeams::planIntelligence(AiContext&) {}
void PlannerSeams::planFacilityConstruction(AiContext&, bool) {}
void PlannerSeams::planShipConstruction(AiContext&) {}

}  // namespace vastrel::game::ai
