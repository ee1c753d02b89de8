// A whole simultaneous turn with the built-in computer players wired in
// through the turn flow's default seams, the planners replaced by recorders.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/planner_seams.h"
#include "game/turn/process_turn.h"

#include "../../turn/turn_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

using Calls = std::vector<std::string>;

class TurnPlanners : public ai::PlannerSeams {
public:
    Calls calls;

    ai::EmpireSituation analyseEmpire(Rules const&, GameState const&, EmpireId e, ai::RaceAiData const&) override {
        calls.push_back(id(e) + ":analyse");
        return {};
    }
    void planDiplomacy(ai::AiContext& c) override { note(c, "diplomacy"); }
    void planColonisation(ai::AiContext& c) override {
        note(c, "colonisation");
        // A planned command reaches the real state through the turn flow.
        c.submitCommand(cmd::SetSystemFlags{SystemId{0}, std::nullopt, true});
    }
    void planStellarManipulation(ai::AiContext& c) override { note(c, "stellar"); }
    void planDesigns(ai::AiContext& c) override { note(c, "designs"); }
    void planFacilityConstruction(ai::AiContext& c, bool first) override {
        note(c, first ? "facilities_first" : "facilities_second");
    }
    void planShipConstruction(ai::AiContext& c) override {
        note(c, "ships");
        reserved.push_back(c.reservedPercent);
        snapshots.push_back(c.turnStartNet.has_value());
    }

    std::vector<std::int64_t> reserved;
    std::vector<bool> snapshots;

private:
    void note(ai::AiContext const& c, std::string const& name) { calls.push_back(id(c.empire) + ":" + name); }
};

TEST(ComputerTurn, TheEntriesRunInTheSeamsOrder) {
    TurnPlanners planners;
    ai::ScopedPlannerSeams installed(planners);
    GameState state = turnState({kComputer, kComputer});
    state.turn = 3;
    EmpireOrders const none[] = {EmpireOrders{EmpireId{0}, 3, {}}};
    TurnResult const result = processTurn(turnRules(), state, none, TurnOptions{});
    EXPECT_TRUE(result.refusals.empty());
    Calls expected;
    for (std::string const e : {"0", "1"}) {
        // The turn start's state step analyses first, on the turn's own
        // state; the politics entry makes none, since diplomacy reads none.
        for (std::string const call : {"analyse", "diplomacy", "analyse", "colonisation", "stellar"})
            expected.push_back(e + ":" + call);
    }
    // The plan turn of a simultaneous game is the next one, 4: both
    // facility passes run.
    for (std::string const e : {"0", "1"}) {
        for (std::string const call : {"analyse", "designs", "facilities_first", "ships", "facilities_second"})
            expected.push_back(e + ":" + call);
    }
    EXPECT_EQ(planners.calls, expected);
    for (Empire const& empire : state.empires) EXPECT_EQ(empire.claimed_systems, std::vector<SystemId>{SystemId{0}});
    EXPECT_EQ(planners.reserved, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(planners.snapshots, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace vastrel::game::testing
