// The built vastrel program on a saved turn-based game of the sample data
// set, played by an input script as a person plays it: the Planets window
// opened from the main window's command buttons is sorted by the mineral
// value and sends the human's colony ship to the farthest empty planet of
// its home system; the window closes, the main window shows the ship, and
// the game saved after the turn holds the sort and the colonization under
// way or done.
#include "client/classic/session/classic_session.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/windows/colony/planets_list.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "game/actions/order_kind.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "planets_game.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::autosaveIn;
using testing::RunSetup;
using testing::runProgram;

TEST(PlanetsProgram, TheColonyShipSentFromThePlanetsWindowIsShownAndSaved) {
    classic::testing::PlanetsGame made(false);
    game::GameState& state = made.state;
    state.options.autosave_turns = 1;
    std::shared_ptr<game::Rules const> const rules = made.rules;
    game::EmpireId const human = made.human;
    game::ObjectId const target = made.target;
    game::VehicleId const settler = made.settler;
    game::Object const& planet = made.object(target);
    game::Location const harbour = state.findObject(made.home)->location();
    std::int32_t const turn = state.turn;

    std::string const system = state.findSystem(harbour.system)->name;
    std::string const choice = planet.name + "   (" + classic::planetTypeAndSize(planet) + ", " + system + ")";
    test::TempFolder folder;
    {
        auto session = classic::testing::makeSession(state, human);
        ASSERT_TRUE(session->saveGame(folder.path() / "planets.gam", "Planets").ok());
    }
    test::writeFile(folder.path() / "planets.txt",
                    "wait 5\n"
                    "click tag command:planets\n"
                    "wait 5\n"
                    "expect { window = \"planets\" }\n"
                    "click item Value\n"
                    "wait 3\n"
                    "screenshot sorted\n"
                    "click item \"Send Colony Ship\"\n"
                    "wait 3\n"
                    "screenshot offered\n"
                    "click item \"" + choice + "\"\n"
                    "wait 2\n"
                    "click item Colonize\n"
                    "wait 5\n"
                    "expect { order = \"colonize\" }\n"
                    "screenshot sent\n"
                    "click tag button:end-turn\n"
                    "click item Yes\n"
                    "wait-turn " + std::to_string(turn + 1) + " within 3000\n"
                    "wait 30\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    Finished const run = runProgram(folder, {"--load=planets.gam", "--input-script=planets.txt",
                                             "--script-output=pictures"},
                                    setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script planets: passed"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(folder.path() / "pictures" / "planets" / "sent.png") ||
                fs::exists(folder.path() / "pictures" / "sent.png"));

    fs::path const saved = autosaveIn(folder.path() / "user");
    ASSERT_FALSE(saved.empty()) << run.log;
    classic::OpenedGame opened = classic::openSavedGame(rules, saved, nullptr);
    ASSERT_TRUE(opened.ok()) << opened.error();
    game::GameState const& after = opened.value()->state;
    ASSERT_GT(after.turn, turn);
    EXPECT_EQ(after.findEmpire(human)->interface_settings.planets_sort, (game::SortSetting{4, 2, 0, 0, 0}));
    game::Colony const* const founded = after.findColony(target);
    game::Vehicle const* const bound = after.findVehicle(settler);
    bool const underWay = bound != nullptr && std::any_of(bound->orders.begin(), bound->orders.end(), [&](game::Order const& order) {
                              return game::isOrderKind(order.kind, game::OrderKind::Colonize) && order.object == target.value;
                          });
    EXPECT_TRUE(underWay || (founded != nullptr && founded->owner == human))
        << "the ship holds its Colonize order or has settled the planet";
}

}  // namespace
}  // namespace vastrel::client
