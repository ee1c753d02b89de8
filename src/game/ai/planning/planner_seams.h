#pragma once
// The computer player's planners and analyses that are built apart from the
// drivers: the drivers and entries call them only through the one
// PlannerSeams object in force. The defaults (planner_seams.cpp) are the
// planners themselves; tests install recording fakes in their place.

#include "game/ai/data/race_ai_data.h"
#include "game/ai/situation/situation.h"
#include "game/abilities/ability.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

struct AiContext;

class PlannerSeams {
public:
    virtual ~PlannerSeams() = default;

    // --- Analyses. ---
    [[nodiscard]] virtual EmpireSituation analyseEmpire(Rules const& rules, GameState const& state, EmpireId empire,
                                                        RaceAiData const& aiData);
    [[nodiscard]] virtual std::string designTypeOf(Rules const& rules, GameState const& state, std::int32_t design);
    [[nodiscard]] virtual std::int32_t designRole(Rules const& rules, GameState const& state, std::int32_t design);
    [[nodiscard]] virtual std::int64_t vehicleStrength(Rules const& rules, GameState const& state,
                                                       Vehicle const& vehicle);
    // The systems the empire should claim.
    [[nodiscard]] virtual std::vector<SystemId> territoryOf(Rules const& rules, GameState const& state,
                                                            EmpireId empire);
    [[nodiscard]] virtual bool canColonize(Rules const& rules, GameState const& state, EmpireId empire,
                                           ObjectId object);
    [[nodiscard]] virtual std::string chooseColonyType(AiContext& context, ObjectId planet);
    // Whether a kind's value measures how well a facility serves; when not,
    // facilities are measured by the levels they need. By default the
    // components' test, ranksByAmount (component_picker.h).
    [[nodiscard]] virtual bool abilityMeasuresFacility(AbilityType kind);

    // --- Politics and the vehicle orders, in the order the drivers run them. ---
    virtual void planDiplomacy(AiContext& context);
    virtual void planTroopLoading(AiContext& context);
    virtual void planPopulationTransports(AiContext& context);
    virtual void planColonisation(AiContext& context);
    virtual void planSpaceYardShips(AiContext& context);
    virtual void planCarrierLoading(AiContext& context);
    virtual void planMinesSatellitesDrones(AiContext& context);
    virtual void planFleets(AiContext& context);
    virtual void planDefense(AiContext& context);
    virtual void planAttack(AiContext& context);
    virtual void planExploration(AiContext& context);
    virtual void planPatrol(AiContext& context);
    virtual void planResupplyOrRepair(AiContext& context, bool repair);
    virtual void planScrap(AiContext& context);
    virtual void planRetrofits(AiContext& context);
    virtual void planStellarManipulation(AiContext& context);

    // --- The economy. ---
    virtual void planDesigns(AiContext& context);
    virtual void planResearch(AiContext& context);
    virtual void planIntelligence(AiContext& context);
    virtual void planFacilityConstruction(AiContext& context, bool firstPass);
    virtual void planShipConstruction(AiContext& context);
};

// The seams in force: the installed ones, or the defaults.
[[nodiscard]] PlannerSeams& plannerSeams() noexcept;

// Installs seams for the life of the object and puts the earlier ones back
// after it. Installed only while no planning runs.
class ScopedPlannerSeams {
public:
    explicit ScopedPlannerSeams(PlannerSeams& seams) noexcept;
    ~ScopedPlannerSeams();
    ScopedPlannerSeams(ScopedPlannerSeams const&) = delete;
    ScopedPlannerSeams& operator=(ScopedPlannerSeams const&) = delete;

private:
    PlannerSeams* previous_;
};

}  // namespace vastrel::game::ai
