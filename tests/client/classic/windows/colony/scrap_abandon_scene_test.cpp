// The Scrap and Abandon Planet windows in a real window, over a small
// simultaneous game of the sample data set with the test installation's
// pictures and classic fonts, played by the pointer as a person plays them:
// a ship and a group of fighters selected, two facilities of the home
// colony selected, and the first question about abandoning the colony;
// captured and held against the stored pictures.
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/abandon_planet_screen.h"
#include "client/classic/windows/colony/scrap_screen.h"
#include "client/classic/windows/ships_fixture.h"
#include "client/sample_game.h"
#include "game/model/design.h"
#include "game/rules/rules.h"
#include "window_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using ScrapAbandonScene = testing::WindowScene;
using testing::Clicks;
using testing::playWindow;

std::unique_ptr<ClassicSession> smallGame() {
    return testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
}

TEST_F(ScrapAbandonScene, AShipAndAGroupOfFightersSelected) {
    auto session = smallGame();
    std::vector<game::VehicleId> const ships = testing::vehiclesOf(session->state, session->empire);
    ASSERT_GE(ships.size(), 1U);
    game::Design design;
    design.owner = session->empire;
    design.name = "Wasp";
    design.design_type = "Test";
    design.hull = shipstest::indexOf(session->rules->vehicleSizes, "Light Fighter", "hull");
    design.entries.push_back(game::DesignEntry{shipstest::indexOf(session->rules->components, "Fighter Bay", "component"), -1});
    std::int32_t const wasp = session->state.addDesign(std::move(design));
    game::Location const place = session->state.findVehicle(ships[0])->location;
    game::Vehicle& group = session->rules->createVehicle(session->state, session->empire, wasp, place, -1);
    group.count = 5;
    group.name = "Wasp";
    std::string const first = session->state.findVehicle(ships[0])->name;

    ScreenArgs args;
    args.vehicle = ships[0].value;
    ScrapScreen window(args);
    playWindow(*device, "scrap_vehicles_selected.png", *session, window, Clicks{{first, "Wasp (x5)"}});
    EXPECT_EQ(window.selectedVehicles.size(), 2U);
}

TEST_F(ScrapAbandonScene, TwoFacilitiesOfTheHomeColonySelected) {
    auto session = smallGame();
    game::ObjectId const home = testing::firstColonyOf(session->state, session->empire);
    std::vector<std::int32_t> const& facilities = session->state.findColony(home)->facilities;
    ASSERT_GE(facilities.size(), 3U);
    auto const row = [&](std::size_t slot) {
        return session->rules->facilities[static_cast<std::size_t>(facilities[slot])].name + " #" +
               std::to_string(slot);
    };
    ScreenArgs args;
    args.object = home.value;
    args.text = "facilities";
    ScrapScreen window(args);
    playWindow(*device, "scrap_facilities_selected.png", *session, window, Clicks{{row(0), row(2)}});
    EXPECT_EQ(window.selectedSlots, (std::vector<std::int64_t>{0, 2}));
}

TEST_F(ScrapAbandonScene, TheFirstQuestionAboutTheHomeColony) {
    auto session = smallGame();
    ScreenArgs args;
    args.object = testing::firstColonyOf(session->state, session->empire).value;
    AbandonPlanetScreen window(args);
    playWindow(*device, "abandon_planet_question.png", *session, window, Clicks{});
    EXPECT_EQ(window.step, AbandonPlanetScreen::Step::Ask);
}

}  // namespace
}  // namespace vastrel::client::classic
