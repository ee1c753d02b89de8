// Orders run at once over small hand-built games, through the session's
// real submit: the toggles, the waypoint, component and facility lists,
// cloaking, minister control, the windows each order opens with the
// selection's ids, which orders the selection is offered, and who an order
// pressed is noted as touching.

#include "client/classic/main_window_orders.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/screen.h"
#include "game/actions/order_kind.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::OrderKind;
using game::Sector;
using game::VehicleId;

// The two sectors must differ: orders move ships from one to the other, and a window's location
// argument then shows which of two tagged ships it was taken from.
constexpr Sector kHere{3, 3};
constexpr Sector kThere{9, 2};

// The sample rules with a working cloak, where the supply cask also
// resupplies in an emergency and the first research campus gives emergency
// energy; the indices of every table stay.
std::shared_ptr<game::Rules const> emergencySampleRules() {
    // The lambda runs on the first call only, so the data set is loaded and changed once and every
    // later call hands out the same shared, constant rules. If it throws, the static stays unset
    // and the next call tries again.
    static std::shared_ptr<game::Rules const> const made = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        for (game::Component& component : loaded.ruleset->components) {
            // The cask has to get its ability before the next line skips every component that is
            // not the projector. The cask gains a new entry, whereas the projector only has value2
            // of its existing Cloak Level entry replaced.
            if (component.name == "Supply Cask") component.abilities.push_back({"Emergency Resupply", "", "100", ""});
            if (component.name != "Shroud Projector") continue;
            for (game::Ability& ability : component.abilities) {
                if (ability.name == "Cloak Level") ability.value2 = "2";
            }
        }
        for (game::Facility& facility : loaded.ruleset->facilities) {
            if (facility.name == "Research Campus I") facility.abilities.push_back({"Emergency Energy", "", "1", ""});
        }
        // The changed rule set is moved out of the load result, which is local to the lambda, and
        // becomes constant here, so no test can alter the rules that another test uses.
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
    }();
    return made;
}

// The amount carries the order's index argument: a waypoint slot, a component's place in the
// design, or a facility's place in the colony. Orders without such an argument leave it 0.
game::Order orderOf(OrderKind kind, std::int32_t amount = 0) {
    game::Order order = blankOrder(game::orderKindValue(kind));
    order.amount = amount;
    return order;
}

game::Order moveTo(Sector at) {
    game::Order order = orderOf(OrderKind::MoveTo);
    order.location = game::Location{kHome, at};
    return order;
}

class RunningOrders : public MainWindowOrders {
protected:
    // The session runs on these rules; the fixture's names and indices are
    // the same.
    RunningOrders() { rulesHeld = emergencySampleRules(); }

    // The screens asked for, in the order they were asked for, each with its arguments. The opener
    // only records them here, so no real window is built.
    std::vector<std::pair<ScreenId, ScreenArgs>> opened;

    // Starts the session and then points the window opener at the recorder. Tests place their
    // ships, colonies and fleets before this call, and afterwards read the results from the
    // session's own state.
    game::GameState& startOpening(bool simultaneous = true) {
        game::GameState& live = start(simultaneous);
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args)); };
        return live;
    }

    // The lookup result is dereferenced unchecked, so the id must belong to a vehicle that is
    // still in the session's state.
    [[nodiscard]] game::Vehicle const& live(VehicleId id) const { return *session->state.findVehicle(id); }
};

// The toggle looks at the head of the list only. A list of just a sentry order is emptied, while a
// list of a move and a sentry order gets a second sentry order behind the one it has, with no
// check for duplicates.
TEST_F(RunningOrders, SentryClearsAListThatStartsWithItAndIsAppendedBehindOthers) {
    VehicleId const guard = ship(kHere);
    startOpening();
    window.vehicle = guard;
    window.setOrders(ui, {orderOf(OrderKind::Sentry)}, false);
    window.runOrderNow(ui, OrderId::Sentry);
    // Giving the starting list is itself command 0, so the pressed order is command 1. In the
    // second half the same pair becomes commands 2 and 3.
    ASSERT_EQ(sent().size(), 2U) << window.orderMessage;
    EXPECT_TRUE(sentAs<game::cmd::SetOrders>(1).orders.empty());
    EXPECT_TRUE(live(guard).orders.empty());

    window.setOrders(ui, {moveTo(kThere), orderOf(OrderKind::Sentry)}, false);
    window.runOrderNow(ui, OrderId::Sentry);
    ASSERT_EQ(sent().size(), 4U) << window.orderMessage;
    EXPECT_EQ(sentAs<game::cmd::SetOrders>(3).orders,
              (game::OrderList{moveTo(kThere), orderOf(OrderKind::Sentry), orderOf(OrderKind::Sentry)}));
}

// One ship and a set of tags take different commands. The single ship gets its whole list back
// with the repeat flag turned on, while tagged ships get one command that flips the flag and
// carries no orders, so each keeps its own list.
TEST_F(RunningOrders, RepeatSendsTheListBackInvertedOrTogglesItForTheTags) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    startOpening();
    window.vehicle = first;
    window.setOrders(ui, {moveTo(kThere)}, false);
    window.runOrderNow(ui, OrderId::RepeatOrders);
    ASSERT_EQ(sent().size(), 2U) << window.orderMessage;
    auto const& back = sentAs<game::cmd::SetOrders>(1);
    EXPECT_EQ(back.orders, (game::OrderList{moveTo(kThere)}));
    EXPECT_TRUE(back.repeat);
    EXPECT_EQ(live(first).repeat_orders, 1);

    // The first ship is still selected here, yet a single command for both tags goes out: tags
    // come before the selected vehicle.
    window.tags = {first, second};
    window.runOrderNow(ui, OrderId::RepeatOrders);
    ASSERT_EQ(sent().size(), 3U) << window.orderMessage;
    auto const& toggled = sentAs<game::cmd::OrderTagged>(2);
    EXPECT_EQ(toggled.vehicles, (std::vector<VehicleId>{first, second}));
    EXPECT_TRUE(toggled.orders.empty());
    EXPECT_TRUE(toggled.toggle_repeat);
    // The plain repeat and hold flags stay off, because the change is asked for through
    // toggle_repeat alone.
    EXPECT_FALSE(toggled.repeat || toggled.hold);
    EXPECT_TRUE(window.tags.empty());

    // Nothing selected: nothing sent.
    window.vehicle.reset();
    window.runOrderNow(ui, OrderId::RepeatOrders);
    EXPECT_EQ(sent().size(), 3U);
}

// With one selected ship the order opens the waypoint window; with tags it fills the choice list
// inside the main window instead, and the choice is sent as one command for all tags.
TEST_F(RunningOrders, MoveToWaypointListsTheSetSlotsForTheTags) {
    state.empires[0].waypoints[3] = game::Waypoint{"Gate", game::Location{kHome, kThere}, 1};
    state.empires[0].waypoints[7] = game::Waypoint{"Rest", game::Location{kHome, kHere}, 1};
    // The last field is 0, so this slot must be left out of the list although it has a name and a
    // location.
    state.empires[0].waypoints[8] = game::Waypoint{"Unset", game::Location{kHome, kHere}, 0};
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    startOpening();
    window.vehicle = first;
    window.runOrderNow(ui, OrderId::MoveToWaypoint);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::SelectWaypoint);
    EXPECT_EQ(opened[0].second.vehicle, first.value);
    EXPECT_FALSE(window.choiceList);

    window.tags = {first, second};
    window.runOrderNow(ui, OrderId::MoveToWaypoint);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Waypoint");
    EXPECT_EQ(window.choiceList->prompt, "");
    // Labels count slots from 1 while the order stores the index from 0: slot 3 reads "4 - Gate"
    // and slot 7 reads "8 - Rest".
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"4 - Gate", "8 - Rest"}));
    // Row 1 of the list is slot 7, so the order must carry 7. Sending the row number would send
    // the ships to slot 1.
    choose(1);
    ASSERT_EQ(sent().size(), 1U) << window.orderMessage;
    auto const& given = sentAs<game::cmd::OrderTagged>(0);
    EXPECT_EQ(given.vehicles, (std::vector<VehicleId>{first, second}));
    EXPECT_EQ(given.orders, (game::OrderList{orderOf(OrderKind::MoveToWaypoint, 7)}));
    EXPECT_TRUE(window.tags.empty());
}

TEST_F(RunningOrders, WithoutAnyWaypointTheListOffersOnlyCancel) {
    VehicleId const first = ship(kHere);
    startOpening();
    // A single tag is enough to take the choice list path instead of the window. The list still
    // opens when no slot is set, just with no choices in it.
    window.tags = {first};
    window.runOrderNow(ui, OrderId::MoveToWaypoint);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Waypoint");
    EXPECT_TRUE(window.choiceList->choices.empty());
}

TEST_F(RunningOrders, UseComponentListsOnlyWorkingEmergencyComponents) {
    std::int32_t const carrier = warship(kViewer, "Corvette", {"Supply Cask"});
    VehicleId const tender = vehicle(kViewer, carrier, kHere, "Tender");
    VehicleId const wreck = vehicle(kViewer, carrier, kHere, "Wreck");
    // The cask is the design's sixth entry, after the crew and the drives.
    at(wreck).component_damage = game::ComponentDamage{0, 0, 0, 0, 0, 1000};
    startOpening();
    // The damaged ship goes first, while no list has been opened yet, so an absent list can only
    // mean that this order opened none.
    window.vehicle = wreck;
    window.runOrderNow(ui, OrderId::UseComponent);
    EXPECT_FALSE(window.choiceList);

    window.vehicle = tender;
    window.runOrderNow(ui, OrderId::UseComponent);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Component");
    EXPECT_EQ(window.choiceList->prompt, "Tender");
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Supply Cask"}));
    choose(0);
    ASSERT_EQ(sent().size(), 1U) << window.orderMessage;
    // The order names the component by its index in the design, 5, and not by its row in the list,
    // which is 0.
    EXPECT_EQ(sentAs<game::cmd::SetOrders>(0).orders, (game::OrderList{orderOf(OrderKind::UseComponent, 5)}));

    // A vanished vehicle shows nothing.
    window.vehicle = VehicleId{99};
    window.runOrderNow(ui, OrderId::UseComponent);
    EXPECT_FALSE(window.choiceList);
}

TEST_F(RunningOrders, UseFacilityListsTheEmergencyFacilitiesByTheirPlace) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    game::Colony& colony = settle(planet, kViewer);
    // The bore has no emergency ability and takes place 0, so the two campuses stand at places 1
    // and 2. This makes a facility's place differ from its row in the list.
    for (std::string_view const name : {"Mineral Bore I", "Research Campus I", "Research Campus I"}) {
        auto const found = std::ranges::find(rules.facilities, name, &game::Facility::name);
        ASSERT_NE(found, rules.facilities.end()) << name;
        // A colony stores its facilities as indices into the rules table, so the distance from the
        // start of the table is the value to store.
        colony.facilities.push_back(static_cast<std::int32_t>(found - rules.facilities.begin()));
    }
    game::ObjectId const bare = object(game::kObjectPlanet, kThere, "Dust", "Small");
    settle(bare, kViewer);
    startOpening();
    // A colony without facilities has nothing to list, so no list opens at all, unlike the
    // waypoint list, which opens even when it is empty.
    window.object = bare;
    window.runOrderNow(ui, OrderId::UseFacility);
    EXPECT_FALSE(window.choiceList);

    window.object = planet;
    window.runOrderNow(ui, OrderId::UseFacility);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Select Facility");
    EXPECT_EQ(window.choiceList->prompt, "Terra");
    // Equal facilities are not merged, since each row stands for one place in the colony.
    EXPECT_EQ(choiceLabels(), (std::vector<std::string>{"Research Campus I", "Research Campus I"}));
    choose(1);
    ASSERT_EQ(sent().size(), 1U) << window.orderMessage;
    auto const& given = sentAs<game::cmd::SetOrders>(0);
    EXPECT_EQ(given.planet, planet);
    // Row 1 is the second campus, at place 2 of the colony. A row number sent by mistake would be
    // 1, the place of the first campus.
    EXPECT_EQ(given.orders, (game::OrderList{orderOf(OrderKind::UseFacility, 2)}));
}

// Each step changes the selection and presses the order once, and the commands are compared at the
// end. The five presses give five sounds but four commands.
TEST_F(RunningOrders, CloakTakesTheColonyAloneElseTheFleetBeforeItsShip) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    // The colony needs cloak levels of its own, as the ships get theirs from a component in their
    // design.
    settle(planet, kViewer).cloak_levels = {2, 2, 2, 2, 2};
    std::int32_t const cloaked = warship(kViewer, "Corvette", {"Shroud Projector"});
    VehicleId const member = vehicle(kViewer, cloaked, kHere);
    VehicleId const lone = vehicle(kViewer, cloaked, kHere);
    game::FleetId const group = fleet(kViewer, "Shade", {member});
    startOpening();
    std::vector<std::string> sounds;
    setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });

    window.object = planet;
    window.runOrderNow(ui, OrderId::Cloak);
    window.object.reset();
    window.vehicle = member;
    // Ship and fleet are both selected here. The command must name the fleet and leave its vehicle
    // list empty.
    window.fleet = group;
    window.runOrderNow(ui, OrderId::Cloak);
    window.fleet.reset();
    window.vehicle = lone;
    window.runOrderNow(ui, OrderId::Cloak);
    window.runOrderNow(ui, OrderId::Decloak);
    window.vehicle.reset();
    window.runOrderNow(ui, OrderId::Cloak);
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // ends. No ASSERT stands between setting and removing it, because a failed one would return
    // early and leave the reference dangling.
    setKitSoundListener({});

    // The last sound belongs to the press with nothing selected: the sound plays even though no
    // command follows.
    EXPECT_EQ(sounds, (std::vector<std::string>{"cloakon", "cloakon", "cloakon", "cloakoff", "cloakon"}));
    ASSERT_EQ(sent().size(), 4U) << window.orderMessage;
    EXPECT_EQ(sentAs<game::cmd::CloakColony>(0), (game::cmd::CloakColony{planet, true}));
    EXPECT_EQ(sentAs<game::cmd::CloakVehicles>(1), (game::cmd::CloakVehicles{{}, group, true}));
    EXPECT_EQ(sentAs<game::cmd::CloakVehicles>(2), (game::cmd::CloakVehicles{{lone}, game::FleetId::none(), true}));
    EXPECT_EQ(sentAs<game::cmd::CloakVehicles>(3), (game::cmd::CloakVehicles{{lone}, game::FleetId::none(), false}));
    EXPECT_EQ(session->state.findColony(planet)->cloaked, 1);
    // The command named only the fleet, so this shows that running it reached the member ship.
    EXPECT_EQ(live(member).status, game::kVehicleCloaked);
}

TEST_F(RunningOrders, CloakingTagsSendsThemAllAndARefusalIsShown) {
    VehicleId const plain = ship(kHere);
    VehicleId const other = ship(kHere);
    startOpening();
    window.tags = {plain, other};
    // The cloak order is refused for these ships, so nothing counts as sent and a message is
    // shown. The tags are cleared all the same.
    window.setCloak(ui, true);
    EXPECT_TRUE(window.tags.empty());
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(window.orderMessage.empty());
    EXPECT_DOUBLE_EQ(window.orderMessageUntil, 15);
}

TEST_F(RunningOrders, TheMinisterToggleTurnsEachTagOver) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    VehicleId const third = ship(kHere);
    // One ship starts under the minister, so the tags are mixed. Each must be turned over from its
    // own state, not all set to one value.
    at(second).minister = 1;
    startOpening();
    window.tags = {first, second, third};
    window.runOrderNow(ui, OrderId::Minister);
    EXPECT_TRUE(window.tags.empty());
    ASSERT_EQ(sent().size(), 3U);
    std::vector<std::pair<VehicleId, bool>> flags;
    // Every tag gets a command of its own, in tag order, that names just the vehicle. The flags
    // come out as on, off, on.
    for (std::size_t i = 0; i < 3; ++i) {
        auto const& flag = sentAs<game::cmd::SetMinister>(i);
        EXPECT_FALSE(flag.empire_wide);
        EXPECT_TRUE(flag.planet.isNone() && flag.fleet.isNone());
        flags.emplace_back(flag.vehicle, flag.on);
    }
    EXPECT_EQ(flags, (std::vector<std::pair<VehicleId, bool>>{{first, true}, {second, false}, {third, true}}));
    EXPECT_EQ(live(first).minister, 1);
    EXPECT_EQ(live(second).minister, 0);
}

TEST_F(RunningOrders, TheMinisterToggleTakesTheFleetThenTheShipThenTheColony) {
    VehicleId const member = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {member});
    game::ObjectId const planet = object(game::kObjectPlanet, kThere, "Terra", "Small");
    settle(planet, kViewer).minister = 1;
    startOpening();
    window.vehicle = member;
    window.fleet = group;
    window.runOrderNow(ui, OrderId::Minister);
    // With the fleet dropped, the same ship is now addressed by itself and the command names the
    // vehicle.
    window.fleet.reset();
    window.runOrderNow(ui, OrderId::Minister);
    window.vehicle.reset();
    window.object = planet;
    window.runOrderNow(ui, OrderId::Minister);
    ASSERT_EQ(sent().size(), 3U);
    auto const& fleetFlag = sentAs<game::cmd::SetMinister>(0);
    EXPECT_TRUE(fleetFlag.vehicle.isNone());
    EXPECT_EQ(fleetFlag.fleet, group);
    EXPECT_TRUE(fleetFlag.on);
    EXPECT_EQ(sentAs<game::cmd::SetMinister>(1).vehicle, member);
    auto const& colonyFlag = sentAs<game::cmd::SetMinister>(2);
    EXPECT_EQ(colonyFlag.planet, planet);
    // The colony began with its minister at 1, so the toggle turns it off, while the fleet's
    // toggle above turned on.
    EXPECT_FALSE(colonyFlag.on);
}

TEST_F(RunningOrders, APressedOrderNotesTheTagsItClearedAndTheSelectedColony) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    game::ObjectId const planet = object(game::kObjectPlanet, kThere, "Terra", "Small");
    settle(planet, kViewer);
    // This game is turn based, unlike the default of startOpening. The next test makes the same
    // press in a simultaneous game and expects nothing noted.
    startOpening(false);
    window.tags = {first, second};
    window.pressOrder(ui, OrderId::Scrap);
    EXPECT_TRUE(window.tags.empty());
    ASSERT_EQ(opened.size(), 1U);
    // Running the order empties the tags, yet both ships are noted, so the note must not depend on
    // the tags that are left afterwards.
    EXPECT_EQ(session->touchedVehicles, (std::vector<VehicleId>{first, second}));
    EXPECT_TRUE(sent().empty());

    window.object = planet;
    window.pressOrder(ui, OrderId::Rename);
    EXPECT_EQ(session->touchedObjects, (std::vector<game::ObjectId>{planet}));
}

TEST_F(RunningOrders, AGameOnThisComputerNotesNothing) {
    VehicleId const first = ship(kHere);
    startOpening();
    window.tags = {first};
    window.pressOrder(ui, OrderId::Scrap);
    EXPECT_TRUE(session->touchedVehicles.empty());
}

// The selections an order window is opened for.
enum class Chosen { Ship, FleetShip, Colony, Tags };

// One row of the table: the order to press, the selection to press it with, the screen it must
// open and the argument that must be filled in.
struct WindowCase {
    OrderId order;
    Chosen chosen;
    ScreenId screen;
    char const* what;  // which argument names the selection: "vehicle", "fleet", "object", "tag"
    // Scrapping facilities opens the same screen as scrapping ships, and this text is what tells
    // the two apart. The other rows expect it empty.
    char const* text = "";
};

class OrderWindows : public RunningOrders, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(OrderWindows, OpenWithTheSelectionsIds) {
    WindowCase const& row = GetParam();
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kThere);
    game::FleetId const group = fleet(kViewer, "Guard", {first});
    game::ObjectId const planet = object(game::kObjectPlanet, kThere, "Terra", "Small");
    settle(planet, kViewer);
    startOpening();
    switch (row.chosen) {
    case Chosen::Ship: window.vehicle = second; break;
    case Chosen::FleetShip:
        window.vehicle = first;
        window.fleet = group;
        break;
    case Chosen::Colony: window.object = planet; break;
    // The second ship is tagged first, and the window must get the id and location of the first
    // tag. A choice by lowest id or by age would give the other ship.
    case Chosen::Tags: window.tags = {second, first}; break;
    }
    window.runOrderNow(ui, row.order);
    ASSERT_EQ(opened.size(), 1U);
    auto const& [screen, args] = opened[0];
    EXPECT_EQ(screen, row.screen);
    ScreenArgs expected;
    // As a std::string the comparisons below compare the text; two char pointers would compare
    // addresses.
    std::string const what = row.what;
    if (what == "vehicle") expected.vehicle = window.vehicle.value().value;
    if (what == "fleet") expected.fleet = group.value;
    if (what == "object") expected.object = planet.value;
    if (what == "tag") {
        expected.vehicle = second.value;
        expected.location = game::Location{kHome, kThere};
    }
    expected.text = row.text;
    // The expected arguments start out blank and only the field named by the row is filled, so
    // these checks also fail when an order passes an id it should leave out.
    EXPECT_EQ(args.vehicle, expected.vehicle);
    EXPECT_EQ(args.fleet, expected.fleet);
    EXPECT_EQ(args.object, expected.object);
    EXPECT_EQ(args.location, expected.location);
    EXPECT_EQ(args.text, expected.text);
    EXPECT_EQ(args.design, -1);
    EXPECT_EQ(args.empire, -1);
    EXPECT_FALSE(args.callback);
    EXPECT_TRUE(window.tags.empty());
}

// With a ship in a fleet, renaming passes the fleet, while scrapping and fleet transfer pass the
// ship.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OrderWindows,
    ::testing::Values(WindowCase{OrderId::MoveToWaypoint, Chosen::Ship, ScreenId::SelectWaypoint, "vehicle"},
                      WindowCase{OrderId::FleetTransfer, Chosen::FleetShip, ScreenId::FleetTransfer, "vehicle"},
                      WindowCase{OrderId::BuildQueue, Chosen::Colony, ScreenId::SetQueue, "object"},
                      WindowCase{OrderId::CargoTransfer, Chosen::Ship, ScreenId::CargoTransfer, "vehicle"},
                      WindowCase{OrderId::LaunchRecover, Chosen::Colony, ScreenId::LaunchRecover, "object"},
                      WindowCase{OrderId::Stellar, Chosen::Ship, ScreenId::StellarManipulation, "vehicle"},
                      WindowCase{OrderId::Rename, Chosen::Ship, ScreenId::Rename, "vehicle"},
                      WindowCase{OrderId::Rename, Chosen::FleetShip, ScreenId::Rename, "fleet"},
                      WindowCase{OrderId::Rename, Chosen::Colony, ScreenId::Rename, "object"},
                      WindowCase{OrderId::Scrap, Chosen::FleetShip, ScreenId::Scrap, "vehicle"},
                      WindowCase{OrderId::Scrap, Chosen::Tags, ScreenId::Scrap, "tag"},
                      WindowCase{OrderId::ViewOrders, Chosen::Ship, ScreenId::ViewOrders, "vehicle"},
                      WindowCase{OrderId::ScrapFacilities, Chosen::Colony, ScreenId::Scrap, "object", "facilities"},
                      WindowCase{OrderId::Jettison, Chosen::Colony, ScreenId::JettisonCargo, "object"},
                      WindowCase{OrderId::AbandonPlanet, Chosen::Colony, ScreenId::AbandonPlanet, "object"},
                      WindowCase{OrderId::ConvertResources, Chosen::Colony, ScreenId::ConvertResources, "object"}));

TEST_F(RunningOrders, TheOffersFollowTheSelectionAndAClosedTurnOffersNothing) {
    VehicleId const mover = ship(kHere);
    game::ObjectId const planet = object(game::kObjectPlanet, kThere, "Terra", "Small");
    game::ObjectId const star = object(game::kObjectStar, kHere, "Sol");
    settle(planet, kViewer);
    startOpening();
    // The offers are a table indexed by the order's number. The lambda asks the window anew at
    // each call, so it follows the selection made just before.
    auto offered = [&](OrderId id) { return window.availableOrders(ui)[static_cast<std::size_t>(id)]; };

    EXPECT_FALSE(offered(OrderId::MoveTo));
    EXPECT_TRUE(offered(OrderId::ReplayPlay));  // a simultaneous game replays its moves
    window.vehicle = mover;
    EXPECT_TRUE(offered(OrderId::MoveTo));
    EXPECT_TRUE(offered(OrderId::Patrol));
    EXPECT_FALSE(offered(OrderId::BuildQueue));
    window.vehicle.reset();
    window.object = planet;
    EXPECT_TRUE(offered(OrderId::BuildQueue));
    EXPECT_FALSE(offered(OrderId::MoveTo));
    window.object = star;
    // A star can be selected but takes no orders, so its offers must equal those worked out from
    // the bare NoOrders facts.
    EXPECT_EQ(window.availableOrders(ui), ordersFromFacts(OrderFacts{OrderSubjectKind::NoOrders}));

    window.object = planet;
    // The player's own colony is selected, which offered the build queue above, so the empty
    // result comes from the closed turn.
    session->turnOver = true;
    EXPECT_EQ(window.availableOrders(ui), OrderAvailability{});
}

// The command panel asks for the offers several times a frame: they are
// worked out again only when the state or the selection changed, and a
// change shows at once.
TEST_F(RunningOrders, TheOffersAreWorkedOutAgainOnlyOnAChange) {
    VehicleId const mover = ship(kHere);
    VehicleId const other = ship(kHere);
    startOpening();
    window.vehicle = mover;
    auto offered = [&](OrderId id) { return window.availableOrders(ui)[static_cast<std::size_t>(id)]; };
    EXPECT_TRUE(offered(OrderId::MoveTo));
    // The first ask has filled the kept offers, so counting starts from here. The three asks that
    // follow must not raise the count.
    std::uint64_t const first = window.ordersWorkedOut;
    for (int asked = 0; asked < 3; ++asked) EXPECT_TRUE(offered(OrderId::MoveTo));
    EXPECT_EQ(window.ordersWorkedOut, first);

    // Only the selection changes here, not the session's change counter, and this alone must cause
    // one new working out.
    window.vehicle = other;
    EXPECT_TRUE(offered(OrderId::MoveTo));
    EXPECT_EQ(window.ordersWorkedOut, first + 1);

    // The selected ship gone from the state: nothing of it is offered.
    std::erase_if(session->state.vehicles, [&](game::Vehicle const& v) { return v.id == other; });
    // The vehicle was erased directly in the state, so the counter is raised by hand to report the
    // change. The window still holds the id of the lost ship, and the kept offers would otherwise
    // go on listing its moves.
    session->changeCounter += 1;
    EXPECT_FALSE(offered(OrderId::MoveTo));
    EXPECT_EQ(window.ordersWorkedOut, first + 2);
    EXPECT_FALSE(offered(OrderId::MoveTo));
    EXPECT_EQ(window.ordersWorkedOut, first + 2);
}

TEST_F(RunningOrders, ATurnBasedGameOffersOrdersOnlyInTheViewersTurn) {
    VehicleId const mover = ship(kHere);
    startOpening(false);
    window.vehicle = mover;
    auto offered = [&](OrderId id) { return window.availableOrders(ui)[static_cast<std::size_t>(id)]; };
    EXPECT_TRUE(offered(OrderId::MoveTo));
    EXPECT_FALSE(offered(OrderId::ReplayPlay));
    // The turn passes to the other empire while the selection and the change counter stay as they
    // were, so the offers kept from the asks above must not be handed out again.
    session->state.player_turn.empire = kOther;
    EXPECT_EQ(window.availableOrders(ui), OrderAvailability{});

    // A context with nothing filled in gets the empty table as well, although a ship is still
    // selected.
    UiContext bare;
    EXPECT_EQ(window.availableOrders(bare), OrderAvailability{});
}

}  // namespace
}  // namespace vastrel::client::classic::testing
