// The built vastrel program under the virtual screen, played by an input
// script: the Combat Simulator opened by name gets the player's carrier
// and cruiser on Race 1 and two enemies on Race 2, the carrier takes
// fighters from the Storehouse in the cargo sandbox, a tactical battle
// begins and is stopped from its options window, and the simulator comes
// back with its field. The pictures are held against stored ones, and the
// game itself never changes: no file is written and the saved game is
// the same after the run.
#include "client/classic/session/classic_session.h"
#include "client/classic/session_fixture.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "game/battle/meeting_state.h"
#include "game/codec/saved_game.h"
#include "game/codec/state_digest.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunSetup;
using testing::runProgram;

// The human's home: a planet of the proving ground with its colony.
void giveAHome(game::GameState& state) {
    game::Object planet;
    planet.kind = game::kObjectPlanet;
    planet.name = "Anvil";
    planet.sector = game::Sector{6, 6};
    game::ObjectId const id = state.addObject(std::move(planet), game::SystemId{0});
    game::Colony colony;
    colony.planet = id;
    colony.owner = game::EmpireId{0};
    colony.homeworld = 1;
    colony.population = {game::PopulationGroup{game::EmpireId{0}, 1000}};
    state.colonies[static_cast<std::size_t>(id.value)] = colony;
    state.empires[0].home_system = game::SystemId{0};
}

// Each empire's list of designs made to follow the owners the waiting
// state swapped.
void listOwnDesigns(game::GameState& state) {
    for (game::Empire& empire : state.empires) {
        empire.designs.clear();
        for (std::size_t i = 0; i < state.designs.size(); ++i) {
            if (state.designs[i].owner == empire.id) empire.designs.push_back(static_cast<std::int32_t>(i));
        }
    }
}

TEST(CombatSimulatorProgram, AFieldWithCargoFoughtTacticallyStoppedAndBack) {
    std::shared_ptr<game::Rules const> const rules = classic::testing::sharedSampleRules();
    game::GameState state = game::battletest::humanWaitingState(*rules);
    giveAHome(state);
    listOwnDesigns(state);
    testing::TempFolder folder;
    {
        auto session = std::make_unique<classic::ClassicSession>(rules, state, game::EmpireId{0},
                                                                 classic::SessionMode::Local);
        ASSERT_TRUE(session->saveGame(folder.path() / "field.gam", "Field").ok());
    }
    auto const before = game::loadSavedGame(folder.path() / "field.gam");
    ASSERT_TRUE(before.ok()) << before.error();
    std::uint64_t const digest = game::stateDigest(before.value().state);

    // Items to choose, by name: Anvil, Carrier, Cruiser, Frigate, Light Fighter.
    vastrel::test::writeFile(folder.path() / "play.txt",
                             "wait 5\n"
                             "expect window combat-simulator\n"
                             "click tag combat-simulator:items:other #2\n"
                             "click tag combat-simulator:items:other #3\n"
                             "click tag combat-simulator:owners:race-2\n"
                             "click tag combat-simulator:items:other #3\n"
                             "click tag combat-simulator:items:other #4\n"
                             "click tag combat-simulator:owners:race-1\n"
                             "wait 3\n"
                             "click item \"Change Cargo\"\n"
                             "wait 5\n"
                             "expect window cargo-transfer\n"
                             "click item \"Carrier 0001\"\n"
                             "wait 3\n"
                             "click item \"Light Fighter\"\n"
                             "wait 3\n"
                             "screenshot cargo\n"
                             "click item Close\n"
                             "wait 5\n"
                             "screenshot field\n"
                             "click item Begin\n"
                             "wait 10\n"
                             "expect window tactical-combat\n"
                             "click item Options\n"
                             "wait 5\n"
                             "click item \"Stop Combat\"\n"
                             "wait-until { window = \"combat-simulator\" } within 600\n"
                             "wait 5\n"
                             "screenshot again\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    Finished const run = runProgram(folder,
                                    {"--load=field.gam", "--open=Simulator", "--input-script=play.txt",
                                     "--script-output=pictures"},
                                    setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    for (char const* picture : {"cargo", "field", "again"}) {
        gfx::test::expectStoredPng(folder.path() / "pictures" / (std::string(picture) + ".png"),
                                   "client/combat/simulator_" + std::string(picture) + ".png");
    }

    auto const after = game::loadSavedGame(folder.path() / "field.gam");
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_EQ(game::stateDigest(after.value().state), digest);
    // Opening the saved game puts its history (none here) in place, so the
    // folder may exist; the sandbox must have written nothing into it.
    fs::path const history = folder.path() / "user" / "History";
    EXPECT_TRUE(!fs::exists(history) || fs::is_empty(history)) << run.log;
    EXPECT_TRUE(testing::autosaveIn(folder.path() / "user").empty()) << run.log;
}

}  // namespace
}  // namespace vastrel::client
