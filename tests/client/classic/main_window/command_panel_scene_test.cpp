// The command panel in a real window over a turn-based game of the sample
// data set, run by the tests' stand-in for the classic mode, with a ship
// selected: held against stored pictures on both classic screens; and on
// the 800x600 one an input script that pages the strip through the arrows'
// labels, gives the ship a Move To with the order button and a sector,
// and ends the turn with the End Turn button.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "game/actions/order_kind.h"
#include "game/commands/records/command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

// The human's turn-based game with the human's first ship selected on the
// second frame.
struct ShipGame {
    game::VehicleId ship;
    game::Location from;
    GameFrames frames;
    RunHooks hooks;

    ShipGame() {
        game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
        game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
        ship = testing::firstVehicleOf(state, viewer);
        from = state.findVehicle(ship)->location;
        frames.drawMap = true;
        frames.session = testing::makeSession(std::move(state), viewer);
        hooks.beforeFrame = [this](int frame) {
            if (frame == 2) frames.ui.selectVehicleRequest = ship;
        };
    }
};

using CommandPanelScene = gfx::test::SizedDeviceTest<1024, 768>;
using SmallCommandPanelScene = gfx::test::SizedDeviceTest<800, 600>;

TEST_F(CommandPanelScene, AShipSelectedMatchesTheStoredPicture) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    ShipGame game;
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game.frames, "wait 6\nscreenshot ship\n",
                                                   "command_panel_1024", game.hooks);
    EXPECT_EQ(run.pictures, std::vector<std::string>{"ship"});
    EXPECT_EQ(game.frames.main.vehicle, game.ship);
}

TEST_F(SmallCommandPanelScene, TheStripPagesAMoveToIsGivenAndTheTurnEnds) {
    setSmallScreenLayout(true);
    FrontScene scene(*device, 800, 600, Widescreen::Classic);
    ShipGame game;
    ASSERT_TRUE(game.frames.session->canGiveOrders());
    std::int32_t const turn = game.frames.session->state.turn;
    game::Sector const target{static_cast<std::uint8_t>(game.from.sector.x >= 10 ? game.from.sector.x - 2
                                                                                  : game.from.sector.x + 2),
                              game.from.sector.y};
    std::vector<std::int32_t> pages;
    std::vector<std::string> sounds;
    setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });
    bool moveOrdered = false;
    game.hooks.afterFrame = [&](int) {
        if (pages.empty() || pages.back() != game.frames.main.orderPage) pages.push_back(game.frames.main.orderPage);
        // Seen before End Turn carries the move out and begins a new turn.
        for (game::cmd::Command const& sent : game.frames.session->turnCommands) {
            auto const* const orders = std::get_if<game::cmd::SetOrders>(&sent);
            if (orders == nullptr || orders->orders.empty()) continue;
            game::Order const& order = orders->orders.front();
            moveOrdered = moveOrdered || (order.kind == game::orderKindValue(game::OrderKind::MoveTo) &&
                                          order.location == game::Location{game.from.system, target});
        }
    };
    // Cloak lies two pages ahead and Move To two back, so that each is
    // reached through the forward arrow's labels. The turn-based move shows
    // at once, and the map's click stays latched until it has been shown.
    std::string const script = "wait 6\nscreenshot ship\n"
                               "click tag order:cloak\nwait 2\nclick tag order:cloak\nwait 2\nscreenshot paged\n"
                               "click tag order:move-to\nwait 2\nclick tag order:move-to\nwait 2\n"
                               "click tag order:move-to\nwait 2\nclick " +
                               testing::sectorPoint(target, true) + "\nwait 40\nclick tag button:end-turn\nwait 3\n";
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run =
        testing::runClassicFrames(*device, scene, fronts, game.frames, script, "command_panel_800", game.hooks);
    setKitSoundListener({});
    setSmallScreenLayout(false);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"ship", "paged"}));
    EXPECT_EQ(pages, (std::vector<std::int32_t>{0, 1, 2, 3, 0}));
    EXPECT_TRUE(moveOrdered);
    EXPECT_EQ(game.frames.main.pick, MainWindow::Pick::None);
    EXPECT_EQ(game.frames.endTurnRequests, 1);
    EXPECT_GT(game.frames.session->state.turn, turn);
    EXPECT_EQ(std::ranges::count(sounds, "ordbtn"), 1);
    EXPECT_EQ(std::ranges::count(sounds, "cmdbtn"), 1);
}

}  // namespace
}  // namespace vastrel::client::classic
