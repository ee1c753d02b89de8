// A game of eight computer empires on the sample data set, made by newGame
// and played for fifty turns through processTurn with every built-in
// planner: no planner ever gives a command the rules refuse, neither on its
// own copy of the state nor when the turn applies it, and the same seed
// plays the same game.

#include "game/ai/ai_context.h"
#include "game/ai/planner_seams.h"
#include "game/codec/state_digest.h"
#include "game/turn/process_turn.h"

#include "../newgame/sample_new_game.h"

#include "core/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr int kTurns = 50;
constexpr std::size_t kEmpires = 8;

template <typename Records>
std::int32_t indexNamed(Records const& records, std::string_view name) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == name) return static_cast<std::int32_t>(i);
    }
    ADD_FAILURE() << "the sample data set has no " << name;
    return -1;
}

Design sampleDesign(std::string name, std::string type, std::string_view hull,
                    std::vector<std::string_view> const& parts) {
    Rules const& rules = sampleInstallation();
    Design design;
    design.name = std::move(name);
    design.design_type = std::move(type);
    design.hull = indexNamed(rules.vehicleSizes, hull);
    for (std::string_view const part : parts)
        design.entries.push_back(DesignEntry{indexNamed(rules.components, part), -1});
    return design;
}

// The sample data set has no parts of the built-in templates' weapon
// families and its colony hull wants more pods than a template gives, so
// the Design minister makes neither warships nor colony ships there: the
// empires bring their own, and start with a few of each.
std::vector<Design> scoutsAndSettlers() {
    std::vector<std::string_view> const crew{"Command Deck", "Life Support Pod", "Crew Berths", "Supply Cask"};
    std::vector<std::string_view> warship = crew;
    warship.insert(warship.end(), {"Ion Drive I", "Pulse Lance I"});
    std::vector<Design> designs{sampleDesign("Scout", "Attack Ship", "Skiff", warship)};
    for (std::string_view const surface : {"Rock", "Ice", "Gas"}) {
        std::string const pod = core::format("Colony Pod - {}", surface);
        std::vector<std::string_view> settler = crew;
        settler.insert(settler.end(), {"Ion Drive I", "Ion Drive I", "Ion Drive I", pod});
        designs.push_back(sampleDesign(core::format("Settler {}", surface), core::format("Colony ({})", surface),
                                       "Frigate", settler));
    }
    return designs;
}

GameSetup eightComputers(std::uint64_t seed) {
    GameSetup setup;
    setup.seed = seed;
    setup.options.systems = 40;
    setup.options.starting_planets = 2;
    std::vector<Design> const designs = scoutsAndSettlers();
    for (std::size_t i = 0; i < kEmpires; ++i) {
        EmpireSetup empire;
        empire.kind = kEmpireComputer;
        empire.designs = designs;
        setup.empires.push_back(empire);
    }
    return setup;
}

NewGameExtras startingFleets() {
    NewGameExtras extras;
    std::vector<std::string> ships(6, "Attack Ship");
    ships.insert(ships.end(), 2, "Colony");
    extras.startingShips.assign(kEmpires, ships);
    return extras;
}

// The default planners, with the refusals of every planning run kept: the
// last step of each run sees all that the run was refused.
class RefusalWatch : public ai::PlannerSeams {
public:
    std::vector<std::string> refusals;
    std::size_t colonisationCommands = 0;
    std::size_t explorationCommands = 0;

    void planDiplomacy(ai::AiContext& c) override {
        PlannerSeams::planDiplomacy(c);
        keep(c);
    }
    void planColonisation(ai::AiContext& c) override {
        std::size_t const before = c.commands.size();
        PlannerSeams::planColonisation(c);
        colonisationCommands += c.commands.size() - before;
    }
    void planExploration(ai::AiContext& c) override {
        std::size_t const before = c.commands.size();
        PlannerSeams::planExploration(c);
        explorationCommands += c.commands.size() - before;
    }
    void planStellarManipulation(ai::AiContext& c) override {
        PlannerSeams::planStellarManipulation(c);
        keep(c);
    }
    void planFacilityConstruction(ai::AiContext& c, bool firstPass) override {
        PlannerSeams::planFacilityConstruction(c, firstPass);
        if (!firstPass) keep(c);
    }

private:
    void keep(ai::AiContext const& c) {
        for (std::string const& line : c.log)
            refusals.push_back(core::format("turn {}, empire {}: {}", c.state.turn, c.empire.value, line));
    }
};

struct Played {
    std::uint64_t digest = 0;
    std::vector<std::string> refusals;
    std::size_t colonisationCommands = 0;
    std::size_t explorationCommands = 0;
    std::int32_t turn = 0;
    std::size_t colonies = 0;
};

Played play(std::uint64_t seed, bool simultaneous) {
    RefusalWatch watch;
    ai::ScopedPlannerSeams installed(watch);
    GameSetup setup = eightComputers(seed);
    setup.options.simultaneous = simultaneous;
    GameState state = madeGame(setup, startingFleets());
    Played played;
    for (int turn = 0; turn < kTurns && state.game_over == 0; ++turn) {
        TurnResult const result = processTurn(sampleInstallation(), state, {}, TurnOptions{});
        for (Refusal const& refusal : result.refusals)
            watch.refusals.push_back(core::format("turn {}, applied for empire {}: {}", state.turn,
                                                  refusal.empire.value, refusal.text));
    }
    played.digest = stateDigest(state);
    played.refusals = std::move(watch.refusals);
    played.colonisationCommands = watch.colonisationCommands;
    played.explorationCommands = watch.explorationCommands;
    played.turn = state.turn;
    for (std::optional<Colony> const& colony : state.colonies) played.colonies += colony ? 1 : 0;
    return played;
}

// Simultaneous turns, and the player turns of a turn-based game.
class ComputerGame : public ::testing::TestWithParam<bool> {};

TEST_P(ComputerGame, EightEmpiresPlayFiftyTurnsWithoutARefusalAndTheSameSeedPlaysTheSame) {
    Played const first = play(20240607, GetParam());
    EXPECT_EQ(first.turn, kTurns);
    EXPECT_TRUE(first.refusals.empty()) << first.refusals.size() << " refusals, the first: " << first.refusals.front();
    // The colony ships were sent and the scouts went out. A colony ship of
    // speed 1 gathers a thirtieth of a step on each of a simultaneous turn's
    // thirty days and stays just short of a whole one, so only the player
    // turns see it settle.
    EXPECT_GT(first.colonisationCommands, 0U);
    if (!GetParam()) {
        EXPECT_GT(first.colonies, 2 * kEmpires);
    }
    EXPECT_GT(first.explorationCommands, 0U);
    Played const again = play(20240607, GetParam());
    EXPECT_EQ(again.digest, first.digest);
    EXPECT_EQ(again.colonisationCommands, first.colonisationCommands);
    EXPECT_EQ(again.explorationCommands, first.explorationCommands);
}

INSTANTIATE_TEST_SUITE_P(Flows, ComputerGame, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) {
                             return info.param ? std::string{"Simultaneous"} : std::string{"TurnBased"};
                         });

}  // namespace
}  // namespace vastrel::game::testing
