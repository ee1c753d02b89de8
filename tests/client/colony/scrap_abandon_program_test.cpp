// The built vastrel program on saved games of a small simultaneous game of
// the sample data set, played by input scripts as a person plays them from
// the main window's order buttons: the Scrap window mothballs a ship and
// scraps two facilities of the home colony; the Abandon Planet window gives
// up a small second colony. The games saved after the turn show both.
#include "client/classic/classic_session.h"
#include "client/classic/sample_game.h"
#include "client/classic/saved_game_open.h"
#include "client/program_runs.h"
#include "game/abilities/ability.h"
#include "game/model/colony.h"
#include "game/model/vehicle.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::autosaveIn;
using testing::RunSetup;
using testing::runProgram;

// Members are initialised from top to bottom, and human, home and turn are all read out of state,
// so state has to stay declared before them.
struct SmallGame {
    std::shared_ptr<game::Rules const> rules = classic::testing::sharedSampleRules();
    game::GameState state = classic::testing::sampleGame({classic::testing::kHuman, classic::testing::kComputer}, true);
    game::EmpireId human = classic::testing::firstOfKind(state, classic::testing::kHuman);
    game::ObjectId home = classic::testing::firstColonyOf(state, human);
    // The turn the game starts on: endTurn() waits for the one after it, and the tests compare the
    // loaded game's turn with it.
    std::int32_t turn = state.turn;

    // play() gets its result from an autosave and throws when it finds none, so this has to be set
    // before the game is saved.
    SmallGame() { state.options.autosave_turns = 1; }
    [[nodiscard]] std::string login() const {
        return "wait 5\nclick item \"login:" + state.findEmpire(human)->name + "\"\nclick item Login\nwait 5\n";
    }
    // The wait is for a turn number, not for a count of frames alone: a game starting on turn 4
    // waits until turn 5, for at most 3000.
    [[nodiscard]] std::string endTurn() const {
        return "click tag button:end-turn\nclick item Yes\nwait-turn " + std::to_string(turn + 1) +
               " within 3000\nwait 30\n";
    }
    // Saves the game, runs the program on it with the arguments and the
    // script, and opens the game saved after the turn.
    [[nodiscard]] game::GameState play(test::TempFolder const& folder, std::vector<std::string> arguments,
                                       std::string const& script) {
        {
            // The inner block ends the session before the program starts on the saved file.
            auto session = classic::testing::makeSession(state, human);
            if (!session->saveGame(folder.path() / "small.gam", "Small").ok()) throw std::runtime_error("no save");
        }
        test::writeFile(folder.path() / "play.txt", script);
        RunSetup setup;
        setup.classicDir = classic::testing::kSampleInstall.string();
        // The caller's arguments end up between the load and the script options, as in --load,
        // --select, --input-script, --script-output. The bare file names are those of the files
        // written into the folder above.
        arguments.insert(arguments.begin(), "--load=small.gam");
        arguments.push_back("--input-script=play.txt");
        arguments.push_back("--script-output=pictures");
        Finished const run = runProgram(folder, arguments, setup);
        // The checks here are EXPECT because ASSERT macros only work in functions returning void;
        // what leaves no game to return throws instead.
        EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
        EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
        fs::path const saved = autosaveIn(folder.path() / "user");
        if (saved.empty()) throw std::runtime_error("no autosave: " + run.log);
        classic::OpenedGame opened = classic::openSavedGame(rules, saved, nullptr);
        if (!opened.ok()) throw std::runtime_error(opened.error());
        return opened.value()->state;
    }
};

TEST(ScrapAbandonProgram, AShipMothballedAndTwoFacilitiesScrappedAreInTheSavedGame) {
    SmallGame game;
    game::VehicleId const ship = classic::testing::firstVehicleOf(game.state, game.human);
    // A reference into the game's vehicles, so no vehicle may be added while the script is put
    // together from it.
    game::Vehicle const& shown = *game.state.findVehicle(ship);
    ASSERT_EQ(shown.location, game.state.findObject(game.home)->location());
    // Two facilities that are no space yard: the mothballing needs one.
    std::vector<std::int32_t> const before = game.state.findColony(game.home)->facilities;
    // Filled in ascending order, which the erasing at the end relies on.
    std::vector<std::size_t> slots;
    for (std::size_t slot = 0; slot < before.size() && slots.size() < 2; ++slot) {
        auto const type = static_cast<std::uint32_t>(before[slot]);
        if (!game::hasAbility(game.rules->abilitiesOfFacility(type), game::AbilityType::SpaceYard)) {
            slots.push_back(slot);
        }
    }
    ASSERT_EQ(slots.size(), 2U);
    // Clicking a "status:" item ties the script to that exact message being shown. The mothballing
    // is only announced here and takes effect during the turn, so its result is checked in the
    // game saved afterwards.
    std::string script = game.login() + "click tag order:scrap\nwait 3\n" + "click item \"" + shown.name +
                         "\"\nwait 2\nclick item Mothball\nwait 2\n"
                         "click item \"status:1 vehicle will be mothballed when it first acts this turn.\"\n"
                         "click item Facilities\nwait 2\n";
    for (std::size_t const slot : slots) {
        // The slot number tells two facilities of the same name apart. Both are chosen before the
        // one click on Scrap Facilities, so the numbers from the untouched list still hold for the
        // second.
        std::string const name = game.rules->facilities[static_cast<std::size_t>(before[slot])].name;
        script += "click item \"" + name + " #" + std::to_string(slot) + "\"\nwait 2\n";
    }
    script += "click item \"Scrap Facilities\"\nwait 2\nclick item \"status:2 facilities scrapped.\"\n"
              "click item Close\nwait 3\n" + game.endTurn();

    test::TempFolder folder;
    game::GameState const after = game.play(folder, {"--select=" + std::to_string(ship.value)}, script);
    ASSERT_GT(after.turn, game.turn);
    ASSERT_NE(after.findVehicle(ship), nullptr);
    EXPECT_EQ(after.findVehicle(ship)->status, game::kVehicleMothballed);
    std::vector<std::int32_t> kept = before;
    // The higher slot goes first so that the lower one keeps its place: with slots 1 and 3,
    // erasing 1 first would move the facility at 3 to 2, and the second erase would take the wrong
    // one.
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(slots[1]));
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(slots[0]));
    std::vector<std::int32_t> const& now = after.findColony(game.home)->facilities;
    // What the turn built is added behind the facilities kept.
    ASSERT_GE(now.size(), kept.size());
    // Only the front of the list is compared, in order; the size check above keeps the comparison
    // from running past the end of now.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), now.begin()));
}

TEST(ScrapAbandonProgram, ASmallColonyAbandonedWithItsFacilityScrappedIsGoneAfterTheTurn) {
    SmallGame game;
    game::Location const homePlace = game.state.findObject(game.home)->location();
    game::ObjectId small;
    for (game::Object const& object : game.state.galaxy.objects) {
        bool const planet = object.kind == game::kObjectPlanet;
        // The planet needs a sector other than home's because the script finds the colony by its
        // sector, with colony+!home, and not by name.
        if (planet && object.system == homePlace.system && object.sector != homePlace.sector &&
            game.state.findColony(object.id) == nullptr) {
            small = object.id;
            break;
        }
    }
    ASSERT_TRUE(small.isSome());
    auto const slot = static_cast<std::size_t>(small.value);
    // Colonies are stored at the index of their planet's id: for id 12 in a list of 10, the list
    // grows to 13 entries. Growing can move the colonies, so home's is looked up afresh below.
    if (game.state.colonies.size() <= slot) game.state.colonies.resize(slot + 1);
    game::Colony colony;
    colony.planet = small;
    colony.owner = game.human;
    colony.population = {game::PopulationGroup{game.human, 5}};
    // Copies the first facility of the home colony, which therefore must have at least one.
    colony.facilities = {game.state.findColony(game.home)->facilities.front()};
    game.state.colonies[slot] = std::move(colony);
    std::string const name = game.state.findObject(small)->name;

    test::TempFolder folder;
    // The first Yes answers the question that names the planet, the second a further question
    // after it; endTurn() brings its own Yes for ending the turn.
    game::GameState const after =
        game.play(folder, {},
                  game.login() + "click sector colony+!home\nwait 3\nclick tag order:abandon-planet\nwait 3\n"
                                 "click item \"Abandon " + name + "? Its people leave.\"\n"
                                 "click item Yes\nwait 3\n"
                                 "click item Yes\nwait 3\n" +
                                 game.endTurn());
    ASSERT_GT(after.turn, game.turn);
    game::Colony const* const left = after.findColony(small);
    EXPECT_EQ(left, nullptr);
    // Home must still be found, which shows that the missing colony above is not just a game that
    // lost all of them.
    ASSERT_NE(after.findColony(game.home), nullptr);
    EXPECT_EQ(after.findColony(game.home)->owner, game.human);
}

}  // namespace
}  // namespace vastrel::client
