// The difficulty the computer players play at, read from the empires that
// are not human.

#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// One empire of a case, cut down to the three values the test copies into an Empire. Because alive
// defaults to true, only a row about a dead empire has to give a third value.
struct Player {
    std::uint8_t kind;
    std::int32_t difficulty;
    bool alive = true;
};

struct DifficultyCase {
    char const* name;
    std::vector<Player> empires;
    std::int32_t expected;
};

class ComputerDifficulty : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(ComputerDifficulty, IsTheHighestOwnLevelOfTheEmpiresNotHuman) {
    GameState state;
    for (Player const& player : GetParam().empires) {
        Empire empire;
        empire.kind = player.kind;
        empire.ai_difficulty = player.difficulty;
        // Empire keeps this flag as a number, so the bool is turned into 1 or 0.
        empire.alive = player.alive ? 1 : 0;
        state.empires.push_back(std::move(empire));
    }
    EXPECT_EQ(state.computerDifficulty(), GetParam().expected);
}

// Where no empire counts, the answer is 1, as for an empty list or humans only. Negative levels
// are skipped, so -5 beside 1 gives 1, and 7 is cut to 2. A dead neutral at 2 still outranks a
// living computer at 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, ComputerDifficulty,
    ::testing::Values(
        DifficultyCase{"NoEmpires", {}, 1},
        DifficultyCase{"LevelsAboveTheHardestReadAsIt", {{kEmpireComputer, 0}, {kEmpireComputer, 7}}, 2},
        DifficultyCase{"OnlyUnsetLevels", {{kEmpireComputer, -1}, {kEmpireNeutral, -1}}, 1},
        DifficultyCase{"OnlyHumans", {{kEmpireHuman, 2}, {kEmpireHuman, 0}}, 1},
        DifficultyCase{"AnEasyComputerAmongHumans", {{kEmpireHuman, 2}, {kEmpireComputer, 0}}, 0},
        DifficultyCase{"NeutralsAndTheDeadCount", {{kEmpireComputer, 0}, {kEmpireNeutral, 2, false}}, 2},
        DifficultyCase{"UnsetLevelsArePassedOver", {{kEmpireComputer, -5}, {kEmpireComputer, 1}}, 1}),
    [](::testing::TestParamInfo<DifficultyCase> const& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace vastrel::game
