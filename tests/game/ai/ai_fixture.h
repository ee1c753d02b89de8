/*
 * Replaces the computer player's planners with a recorder, so a test can check which planning
 * steps ran and in what order without depending on their decisions. AiFixture installs the
 * recorder for its own lifetime, makes the three empires computer players and builds contexts for
 * a chosen empire. A planner call with a context lands in record, which stores a name and then
 * runs the test's observe function, if one is set. Territory and situation are answers that a test
 * can set beforehand.
 */
#pragma once
// What the computer-player tests share: the small economy of the economy
// tests (three empires, two systems) with our empire a computer player, and
// a planner table that records which planner ran, in which order, instead of
// planning.

#include "../economy/economy_fixture.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/planner_seams.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::testing {

// Overrides the planner interface; the plan methods do nothing beyond recording, so the state
// stays as it was unless observe changes it.
class RecordingPlanners : public ai::PlannerSeams {
public:
    // The names in the order of the calls, with "analyse" among them.
    std::vector<std::string> calls;
    // Run inside every planner after it is recorded, with its name.
    std::function<void(std::string const&, ai::AiContext&)> observe;
    ai::EmpireSituation situation;
    std::optional<std::vector<SystemId>> territory;  // else the default answer

    // A question and not a planning step, so it leaves no entry in calls. An empty territory set
    // by the test still counts as an answer; the default is used when nothing is set.
    std::vector<SystemId> territoryOf(Rules const& rules, GameState const& state, EmpireId empire) override {
        return territory ? *territory : PlannerSeams::territoryOf(rules, state, empire);
    }

    // The name is stored first, so observe already finds it at the end of calls. An unset observe
    // is skipped, because calling an empty std::function would throw.
    void record(std::string const& name, ai::AiContext& c) {
        calls.push_back(name);
        if (observe) observe(name, c);
    }

    // Does not go through record, as there is no context to hand to observe. The test's situation
    // is returned whatever the empire.
    ai::EmpireSituation analyseEmpire(Rules const&, GameState const&, EmpireId, ai::RaceAiData const&) override {
        calls.push_back("analyse");
        return situation;
    }
    void planDiplomacy(ai::AiContext& c) override { record("diplomacy", c); }
    void planTroopLoading(ai::AiContext& c) override { record("troops", c); }
    void planPopulationTransports(ai::AiContext& c) override { record("transports", c); }
    void planColonisation(ai::AiContext& c) override { record("colonisation", c); }
    void planSpaceYardShips(ai::AiContext& c) override { record("space_yard_ships", c); }
    void planCarrierLoading(ai::AiContext& c) override { record("carriers", c); }
    void planMinesSatellitesDrones(ai::AiContext& c) override { record("mines", c); }
    void planFleets(ai::AiContext& c) override { record("fleets", c); }
    void planDefense(ai::AiContext& c) override { record("defense", c); }
    void planAttack(ai::AiContext& c) override { record("attack", c); }
    void planExploration(ai::AiContext& c) override { record("exploration", c); }
    void planPatrol(ai::AiContext& c) override { record("patrol", c); }
    // One method serves two steps, so the flag picks the name and a test can tell them apart.
    void planResupplyOrRepair(ai::AiContext& c, bool repair) override { record(repair ? "repair" : "resupply", c); }
    void planScrap(ai::AiContext& c) override { record("scrap", c); }
    void planRetrofits(ai::AiContext& c) override { record("retrofit", c); }
    void planStellarManipulation(ai::AiContext& c) override { record("stellar", c); }
    void planDesigns(ai::AiContext& c) override { record("designs", c); }
    void planResearch(ai::AiContext& c) override { record("research", c); }
    void planIntelligence(ai::AiContext& c) override { record("intelligence", c); }
    // Called for two passes over facilities; the separate names show where each pass falls among
    // the other steps.
    void planFacilityConstruction(ai::AiContext& c, bool first) override {
        record(first ? "facilities_first" : "facilities_second", c);
    }
    void planShipConstruction(ai::AiContext& c) override { record("ships", c); }
};

class AiFixture : public EconomyFixture {
protected:
    // The base fixture's constructor has already run, so its empires exist and can be changed
    // here.
    AiFixture() {
        us().kind = kEmpireComputer;
        state.empires[1].kind = kEmpireComputer;
        state.empires[2].kind = kEmpireComputer;
    }

    Empire& us() { return state.empires[0]; }

    // A warp point in each system, each leading to the other.
    void warpLink(SystemId from, SystemId to) {
        // One object serves as the pattern for both ends. The destinations are set afterwards,
        // because each end needs the id that the other gets when it is added.
        Object near;
        near.kind = kObjectWarpPoint;
        ObjectId const a = state.addObject(near, from);
        ObjectId const b = state.addObject(near, to);
        object(a).destination = b;
        object(b).destination = a;
    }

    // Fills the context through setUpContext from the fixture's rules and state, so a test can
    // call a planner directly without running a whole turn.
    ai::AiContext contextFor(EmpireId empire, bool forMinisters = false, std::uint64_t salt = 2) {
        ai::AiContext context;
        ai::setUpContext(context, *rules, state, empire, forMinisters, salt, std::nullopt);
        return context;
    }

    // Must stay above installed: members are built in order of declaration and destroyed in
    // reverse, so the recorder exists before it is installed and outlives the installation.
    RecordingPlanners planners;
    ai::ScopedPlannerSeams installed{planners};
};

}  // namespace vastrel::game::testing
