// The lists orders end in, over small hand-built games: which cargo a
// colony or a sector is offered, and the formation and strategy lists of a
// fleet with what each row sends through the session.

#include "client/classic/main_window_orders.h"

#include "game/actions/order_kind.h"
#include "game/model/cargo_kinds.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;
using game::VehicleId;
using Pick = MainWindow::Pick;

// Ships and colonies in these tests stand at kHere, while kThere is only ever picked. An order
// that names kHere has therefore taken its sector from the selection.
constexpr Sector kHere{3, 3};
constexpr Sector kThere{9, 2};

// A test first sets the game up in state, then calls start(), then drives window. Changes after
// start() go through the game that start() returns.
class OrderChoices : public MainWindowOrders {
protected:
    // A name's place in the list is the strategy number a fleet stores, so strategy 2 is the third
    // name given. Calls append, and the names go to empire 0, whose list the fleets of kViewer
    // show.
    void giveStrategies(std::vector<std::string> const& names) {
        for (std::string const& name : names) state.empires[0].strategies.edit().push_back(game::Strategy{name, {}});
    }
};

// The colony stands in for the pick: with only window.object set, the window goes straight to the
// cargo list and takes the sector from the planet.
TEST_F(OrderChoices, ASelectedColonyLaunchesRemotelyFromItsOwnSectorWithoutAPick) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    settle(planet, kViewer);
    start();
    window.object = planet;
    window.runOrderNow(ui, OrderId::LaunchRemote);
    EXPECT_EQ(window.pick, Pick::None);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Launch Units Remotely");
    EXPECT_EQ(window.choiceList->prompt, "What should be launched?");
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Fighters", "Satellites", "Mines", "Drones"}));

    // The second order replaces the open list without a cancel first. Mines are missing here: they
    // can be launched but are not offered for recovery.
    window.runOrderNow(ui, OrderId::RecoverRemote);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Recover Units Remotely");
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Fighters", "Satellites", "Drones"}));
    // Row 1 is Satellites, so the one SetOrders must carry kCargoSatellites at the colony's
    // sector. No amount is asked for on the way, and the order goes out with -1.
    choose(1);
    ASSERT_EQ(sent().size(), 1U) << window.orderMessage;
    auto const& given = sentAs<game::cmd::SetOrders>(0);
    EXPECT_EQ(given.planet, planet);
    // Starting from blankOrder pins the untouched fields too, since whole orders are compared
    // below.
    game::Order expected = blankOrder(game::orderKindValue(game::OrderKind::RecoverUnits));
    expected.location = game::Location{kHome, kHere};
    expected.amount = -1;
    expected.cargo = game::kCargoSatellites;
    EXPECT_EQ(given.orders, (game::OrderList{expected}));
}

TEST_F(OrderChoices, LoadingCargoAndLaunchingForTagsPickTheSectorFirst) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    settle(planet, kViewer);
    VehicleId const tagged = ship(kHere);
    start();
    window.object = planet;
    // Loading asks for a sector although the colony has one, and the list may not open until
    // completePick supplies the place.
    window.runOrderNow(ui, OrderId::LoadCargo);
    EXPECT_FALSE(window.choiceList);
    EXPECT_EQ(window.pick, Pick::LoadCargo);
    EXPECT_EQ(window.pickPrompt, "Load Cargo: pick where");

    window.completePick(ui, game::Location{kHome, kThere});
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Load Cargo");
    EXPECT_EQ(window.choiceList->prompt, "What should be loaded?");
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Population", "Troops", "Fighters", "Mines", "Satellites",
                                                  "Drones", "Weapon Platforms"}));
    EXPECT_FALSE(window.choiceList->onCancel);

    // The old list is dropped by hand, or the next check could not tell it from a new one. The
    // colony stays selected, so the pick shows that with tags present its sector is not used.
    window.choiceList.reset();
    window.tags = {tagged};
    window.runOrderNow(ui, OrderId::LaunchRemote);
    EXPECT_FALSE(window.choiceList);
    EXPECT_EQ(window.pick, Pick::LaunchUnits);
    EXPECT_EQ(window.pickPrompt, "Launch Units: pick where");
}

TEST_F(OrderChoices, TheStrategyListMarksTheFleetsOwnRow) {
    giveStrategies({"Optimal", "Close In", "Stand Off", "Evade"});
    VehicleId const member = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {member});
    // The stored number is the row to be marked: 2 gives {false, false, true, false}.
    state.fleet(group)->strategy = 2;
    start();
    window.chooseStrategy(ui, group);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Strategy");
    EXPECT_EQ(window.choiceList->prompt, "Guard");
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Optimal", "Close In", "Stand Off", "Evade"}));
    EXPECT_EQ(currentChoices(), (std::vector<bool>{false, false, true, false}));

    // No fleet, no list.
    window.choiceList.reset();
    window.chooseStrategy(ui, game::FleetId{99});
    EXPECT_FALSE(window.choiceList);
}

TEST_F(OrderChoices, AFormationSendsTheUnchangedStrategyAndTheStrategyTheFormationItWasMadeWith) {
    giveStrategies({"Optimal", "Close In", "Stand Off"});
    VehicleId const member = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {member});
    // Formation 3 marks Column in the first list. Strategy 1 has to come through the first command
    // unchanged, because SetFleetOptions carries both values together.
    state.fleet(group)->formation = 3;
    state.fleet(group)->strategy = 1;
    game::GameState& live = start();

    // Without a selected fleet the order shows nothing.
    window.runOrderNow(ui, OrderId::Strategy);
    EXPECT_FALSE(window.choiceList);

    window.vehicle = member;
    window.fleet = group;
    window.runOrderNow(ui, OrderId::Strategy);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Formation");
    EXPECT_EQ(window.choiceList->prompt, "Guard");
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Wedge", "Line Abreast", "Box", "Column", "Screen"}));
    EXPECT_EQ(currentChoices(), (std::vector<bool>{false, false, false, true, false}));

    // Row 0 is Wedge: the command pairs the new formation 0 with the old strategy 1, the live
    // fleet takes it, and the strategy list opens in the same step.
    choose(0);
    ASSERT_EQ(sent().size(), 1U) << window.orderMessage;
    EXPECT_EQ(sentAs<game::cmd::SetFleetOptions>(0), (game::cmd::SetFleetOptions{group, 0, 1}));
    EXPECT_EQ(live.fleet(group)->formation, 0);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Strategy");
    EXPECT_EQ(currentChoices(), (std::vector<bool>{false, true, false}));

    // The strategy row was made with formation 0; a change meanwhile does
    // not reach it.
    live.fleet(group)->formation = 4;
    // Row 2 sends {group, 0, 2} and not {group, 4, 2}, and no third list follows.
    choose(2);
    ASSERT_EQ(sent().size(), 2U) << window.orderMessage;
    EXPECT_EQ(sentAs<game::cmd::SetFleetOptions>(1), (game::cmd::SetFleetOptions{group, 0, 2}));
    EXPECT_FALSE(window.choiceList);
}

TEST_F(OrderChoices, ARefusedFormationIsShownAndTheStrategyListFollows) {
    giveStrategies({"Optimal"});
    VehicleId const member = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {member});
    start();
    window.vehicle = member;
    window.fleet = group;
    window.chooseFormation(ui);
    // The turn ends only once the list is open, so the refusal comes from choosing the row and not
    // from opening the list.
    session->turnOver = true;
    choose(1);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(window.orderMessage, kWaitingForOthers);
    // A refusal stands five seconds, which puts its end at 15 for a ui time of 10.
    EXPECT_DOUBLE_EQ(window.orderMessageUntil, 15);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Strategy");
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Optimal"}));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
