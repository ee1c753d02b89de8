// The Planets window in a real window, driven by an input script as a
// player would: a generated game whose second colony ship is bound for a
// planet, the list sorted by the mineral value, held against the stored
// picture; then the colony ship sent to the farthest empty planet, which the
// saved game holds as the ship's Colonize order.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/kit_scene.h"
#include "client/classic/windows/colony/planets_list.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/sample_game.h"
#include "game/actions/order_kind.h"
#include "game/codec/saved_game.h"
#include "planets_game.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::kSceneHeight;
using test::kSceneWidth;

using PlanetsScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

TEST_F(PlanetsScene, AScriptSortsByValueAndSendsTheColonyShip) {
    testing::PlanetsGame made(true);
    game::GameState& state = made.state;
    // A second barge, already bound for the home colony's neighbour.
    game::Vehicle second = *state.findVehicle(made.settler);
    second.name = "Pioneer";
    game::Order colonize;
    colonize.kind = game::orderKindValue(game::OrderKind::Colonize);
    colonize.object = made.home.value;
    second.orders.push_back(colonize);
    state.addVehicle(second);
    game::Object const& planet = made.object(made.target);
    std::string const choice = planet.name + "   (" + planetTypeAndSize(planet) + ", " +
                               state.findSystem(planet.system)->name + ")";
    game::EmpireId const human = made.human;
    game::ObjectId const target = made.target;
    game::VehicleId const settler = made.settler;
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());

    std::unique_ptr<Screen> window = makeScreen(ScreenId::Planets, ScreenArgs{});
    bool open = true;
    std::string const text = "wait 3\n"
                             "click item Value\n"
                             "wait 3\n"
                             "screenshot sorted\n"
                             "click item \"Send Colony Ship\"\n"
                             "wait 3\n"
                             "click item \"" + choice + "\"\n"
                             "wait 2\n"
                             "click item Colonize\n"
                             "wait 3\n";
    testing::ScriptRun const run =
        testing::runWindowScript(*device, text, "planets", session.get(), 600, [&](UiContext& ui) {
            ui.currentScreen = ScreenId::Planets;
            if (open) open = window->draw(ui);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"sorted"}));
    EXPECT_TRUE(open) << "a simultaneous game keeps the window open";

    std::filesystem::path const path = user.path() / "planets.gam";
    auto const saved = session->saveGame(path, "Planets");
    ASSERT_TRUE(saved.ok()) << saved.error();
    auto const loaded = game::loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::GameState const& kept = loaded.value().state;
    EXPECT_EQ(kept.findEmpire(human)->interface_settings.planets_sort, (game::SortSetting{4, 2, 0, 0, 0}));
    game::Vehicle const* const ship = kept.findVehicle(settler);
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(std::any_of(ship->orders.begin(), ship->orders.end(), [&](game::Order const& order) {
        return game::isOrderKind(order.kind, game::OrderKind::Colonize) && order.object == target.value;
    }));
}

}  // namespace
}  // namespace vastrel::client::classic
