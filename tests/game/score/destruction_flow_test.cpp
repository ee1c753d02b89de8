#include "../turn/turn_fixture.h"

#include "game/turn/process_turn.h"

#include <algorithm>
#include <vector>

namespace vastrel::game {
namespace {

// Movement that wipes out the vehicles of the empires named.
class LosingSeams : public TurnSeams {
public:
    std::vector<EmpireId> losers;

    void runMovement(TurnContext& context) override {
        for (Vehicle& vehicle : context.state->vehicles) {
            if (std::find(losers.begin(), losers.end(), vehicle.owner) != losers.end()) vehicle.count = 0;
        }
    }
};

TEST(DestructionInASimultaneousTurn, AHumanGetsOneMoreTurnUnlessItWasAlreadyOut) {
    using testing::kComputer;
    using testing::kHuman;
    LosingSeams seams;
    ScopedTurnSeams installed(seams);
    GameState state = testing::turnState({kHuman, kComputer, kHuman, kComputer});
    // Empire 2 starts the turn with nothing.
    std::erase_if(state.vehicles, [](Vehicle const& vehicle) { return vehicle.owner == EmpireId{2}; });
    seams.losers = {EmpireId{0}, EmpireId{1}};

    (void)processTurn(testing::turnRules(), state, {}, TurnOptions{});
    EXPECT_TRUE(state.empires[0].isAlive());   // a human that fell this turn
    EXPECT_FALSE(state.empires[1].isAlive());  // a computer falls at once
    EXPECT_FALSE(state.empires[2].isAlive());  // out since the turn began
    EXPECT_TRUE(state.empires[3].isAlive());

    seams.losers.clear();
    (void)processTurn(testing::turnRules(), state, {}, TurnOptions{});
    EXPECT_FALSE(state.empires[0].isAlive());
    bool const told = std::any_of(state.empires[0].turn_log.begin(), state.empires[0].turn_log.end(),
                                  [](LogEntry const& entry) { return entry.title == "Empire Destroyed"; });
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace vastrel::game
