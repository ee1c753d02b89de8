// A new game builds its empires: every setup empire on the sample data set,
// without a random draw, and a racial-point refusal ends the game.

#include "game/newgame/new_game.h"
#include "game/newgame/new_game_seams.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::game {
namespace {

Rules const& sampleInstallation() {
    static Rules const rules(testing::sampleRuleset(), testing::kSampleInstall);
    return rules;
}

// Runs the real empires step and notes the random state around it.
class WatchedEmpires : public NewGameSeams {
public:
    std::optional<std::string> buildEmpires(NewGameWork& work) override {
        before = work.state.random_state;
        auto refusal = NewGameSeams::buildEmpires(work);
        after = work.state.random_state;
        requests = work.homeRequests.size();
        return refusal;
    }

    RandomState before;
    RandomState after;
    std::size_t requests = 0;
};

GameSetup twentyEmpires() {
    GameSetup setup;
    setup.seed = 81;
    for (std::uint8_t i = 0; i < 20; ++i) {
        EmpireSetup empire;
        empire.kind = static_cast<std::uint8_t>(i % 3);
        setup.empires.push_back(empire);
    }
    return setup;
}

TEST(NewGameEmpires, TwentyEmpiresOnTheSampleDataSet) {
    WatchedEmpires watched;
    ScopedNewGameSeams installed(watched);
    auto const made = newGame(sampleInstallation(), twentyEmpires());
    ASSERT_TRUE(made) << made.error();
    GameState const& state = made.value();
    ASSERT_EQ(state.empires.size(), 20u);
    for (Empire const& empire : state.empires) EXPECT_TRUE(empire.isAlive()) << empire.name;
    EXPECT_EQ(watched.requests, 20u);
    EXPECT_EQ(watched.before, watched.after);
    EXPECT_EQ(state.empires[19].knowledge.systems_explored.size(), state.galaxy.systems.size());
}

TEST(NewGameEmpires, AHumanRaceOverTheLimitRefusesTheGame) {
    GameSetup setup = twentyEmpires();
    setup.options.racial_points = 0;
    Race greedy;
    greedy.traits = {0};  // "Quick Breeders", 300 points
    setup.empires[4].race = greedy;  // a computer empire: not checked
    setup.empires[6].name = "Greedy";  // human, and the first one over
    setup.empires[6].race = greedy;
    setup.empires[9].name = "Later";
    setup.empires[9].race = greedy;
    auto const made = newGame(sampleInstallation(), setup);
    ASSERT_FALSE(made);
    std::int32_t const price = sampleInstallation().racialPoints(greedy);
    ASSERT_GT(price, 0);
    EXPECT_EQ(made.error(), "Greedy spends " + std::to_string(price) + " racial points; the limit is 0.");
}

}  // namespace
}  // namespace vastrel::game
