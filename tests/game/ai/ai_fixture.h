#pragma once
// What the computer-player tests share: the small economy of the economy
// tests (three empires, two systems) with our empire a computer player, and
// a planner table that records which planner ran, in which order, instead of
// planning.

#include "../economy/economy_fixture.h"
#include "game/ai/ai_context.h"
#include "game/ai/planner_seams.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::testing {

class RecordingPlanners : public ai::PlannerSeams {
public:
    std::vector<std::string> calls;
    // Run inside the planner of that name, after it is recorded.
    std::function<void(ai::AiContext&)> onDiplomacy;
    std::function<void(ai::AiContext&)> onDesigns;
    ai::EmpireSituation situation;
    std::optional<std::vector<SystemId>> territory;  // else the default answer

    std::vector<SystemId> territoryOf(Rules const& rules, GameState const& state, EmpireId empire) override {
        return territory ? *territory : PlannerSeams::territoryOf(rules, state, empire);
    }

    ai::EmpireSituation analyseEmpire(Rules const&, GameState const&, EmpireId, ai::RaceAiData const&) override {
        calls.push_back("analyse");
        return situation;
    }
    void planDiplomacy(ai::AiContext& c) override {
        calls.push_back("diplomacy");
        if (onDiplomacy) onDiplomacy(c);
    }
    void planTroopLoading(ai::AiContext&) override { calls.push_back("troops"); }
    void planPopulationTransports(ai::AiContext&) override { calls.push_back("transports"); }
    void planColonisation(ai::AiContext&) override { calls.push_back("colonisation"); }
    void planSpaceYardShips(ai::AiContext&) override { calls.push_back("space_yard_ships"); }
    void planCarrierLoading(ai::AiContext&) override { calls.push_back("carriers"); }
    void planMinesSatellitesDrones(ai::AiContext&) override { calls.push_back("mines"); }
    void planFleets(ai::AiContext&) override { calls.push_back("fleets"); }
    void planDefense(ai::AiContext&) override { calls.push_back("defense"); }
    void planAttack(ai::AiContext&) override { calls.push_back("attack"); }
    void planExploration(ai::AiContext&) override { calls.push_back("exploration"); }
    void planPatrol(ai::AiContext&) override { calls.push_back("patrol"); }
    void planResupplyOrRepair(ai::AiContext&, bool repair) override {
        calls.push_back(repair ? "repair" : "resupply");
    }
    void planScrap(ai::AiContext&) override { calls.push_back("scrap"); }
    void planRetrofits(ai::AiContext&) override { calls.push_back("retrofit"); }
    void planStellarManipulation(ai::AiContext&) override { calls.push_back("stellar"); }
    void planDesigns(ai::AiContext& c) override {
        calls.push_back("designs");
        if (onDesigns) onDesigns(c);
    }
    void planResearch(ai::AiContext&) override { calls.push_back("research"); }
    void planIntelligence(ai::AiContext&) override { calls.push_back("intelligence"); }
    void planFacilityConstruction(ai::AiContext&, bool first) override {
        calls.push_back(first ? "facilities_first" : "facilities_second");
    }
    void planShipConstruction(ai::AiContext&) override { calls.push_back("ships"); }
};

class AiFixture : public EconomyFixture {
protected:
    AiFixture() {
        us().kind = kEmpireComputer;
        state.empires[1].kind = kEmpireComputer;
        state.empires[2].kind = kEmpireComputer;
    }

    Empire& us() { return state.empires[0]; }

    ai::AiContext contextFor(EmpireId empire, bool forMinisters = false, std::uint64_t salt = 2) {
        ai::AiContext context;
        ai::setUpContext(context, *rules, state, empire, forMinisters, salt, std::nullopt);
        return context;
    }

    RecordingPlanners planners;
    ai::ScopedPlannerSeams installed{planners};
};

}  // namespace vastrel::game::testing
