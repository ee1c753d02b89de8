// Who the main window's orders go to and what reaches the session: small
// hand-built games for the receivers and the refusals, and the sample game
// for the order kinds the command panel offers and for a turn-based game
// that carries each command out before the next list is read.

#include "client/classic/main_window_orders.h"
#include "client/classic/session_fixture.h"

#include "game/actions/order_kind.h"
#include "game/model/galaxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::OrderKind;
using game::Sector;
using game::VehicleId;
using Target = MainWindow::OrderTarget;

// Ships start at kHere and are sent to kThere. Both lie in kHome when used through moveTo, so a
// route is known unless a test names another system.
constexpr Sector kHere{3, 3};
constexpr Sector kThere{9, 2};

// Built on blankOrder, so whole lists can be compared with what reaches the session and not just
// kind and place.
game::Order moveTo(Sector at, game::SystemId system = kHome) {
    game::Order order = blankOrder(game::orderKindValue(OrderKind::MoveTo));
    order.location = game::Location{system, at};
    return order;
}

using IssuingOrders = MainWindowOrders;

// Having no receiver is not a refusal: giveOrder then sends nothing and leaves the message empty.
// The same holds for no selection and for a ship of another empire.
TEST_F(IssuingOrders, NothingSelectedOrAForeignShipReceivesNothing) {
    VehicleId const foreign = ship(kHere, kOther);
    start();
    EXPECT_TRUE(window.orderTargets(ui).empty());
    window.giveOrder(ui, moveTo(kThere));
    window.vehicle = foreign;
    EXPECT_TRUE(window.orderTargets(ui).empty());
    window.giveOrder(ui, moveTo(kThere));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(window.orderMessage, "");
    // With no receiver the current orders are an empty list that does not repeat.
    EXPECT_EQ(window.currentOrders(ui), (std::pair<game::OrderList, bool>{}));
}

TEST_F(IssuingOrders, AShipInAFleetAppendsToTheListTheFleetFollows) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {first, second});
    game::GameState& live = start();
    window.vehicle = second;
    // setOrders replaces the list, while giveOrder reads the current one, adds its order and sends
    // the result whole. The second command therefore holds both orders and not just the new one.
    window.setOrders(ui, {moveTo(kThere)}, false);
    window.giveOrder(ui, moveTo(kHere));

    ASSERT_EQ(sent().size(), 2U);
    auto const& appended = sentAs<game::cmd::SetOrders>(1);
    // A command names a single receiver. The ship was selected, but as a member it passes the
    // order to its fleet and its own id stays empty.
    EXPECT_TRUE(appended.vehicle.isNone());
    EXPECT_EQ(appended.fleet, group);
    EXPECT_EQ(appended.orders, (game::OrderList{moveTo(kThere), moveTo(kHere)}));
    EXPECT_FALSE(appended.own_list);
    EXPECT_EQ(live.fleetOrders(*live.fleet(group)), (game::OrderList{moveTo(kThere), moveTo(kHere)}));
    EXPECT_EQ(window.currentOrders(ui).first.size(), 2U);
}

// The turn would drop a Move To that finds no route the empire knows, and
// say why only with the explain option: it is refused when given instead.
TEST_F(IssuingOrders, AMoveToWithoutAKnownRouteIsRefusedWithTheReason) {
    VehicleId const lone = ship(kHere);
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {first, second});
    game::GameState& live = start();
    // Once for a ship on its own and once for a fleet member, because the two go to different
    // receivers. The message is cleared each time, or the first refusal could satisfy the second
    // check.
    for (VehicleId const selected : {lone, first}) {
        SCOPED_TRACE(selected.value);
        window.orderMessage.clear();
        window.vehicle = selected;
        window.giveOrder(ui, moveTo(kThere, kFar));
        EXPECT_EQ(window.orderMessage, "No known route to the destination.");
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(live.findVehicle(lone)->orders.empty());
    EXPECT_TRUE(live.fleetOrders(*live.fleet(group)).empty());

    // A place the empire can reach is taken as before.
    window.orderMessage.clear();
    // The same ship and sector as above, in kHome instead of kFar, so only the system decided the
    // refusal.
    window.vehicle = lone;
    window.giveOrder(ui, moveTo(kThere));
    EXPECT_EQ(window.orderMessage, "");
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(live.findVehicle(lone)->orders, (game::OrderList{moveTo(kThere)}));
}

TEST_F(IssuingOrders, AnAppendedOrderKeepsTheListRepeating) {
    VehicleId const lone = ship(kHere);
    game::GameState& live = start();
    window.vehicle = lone;
    // The repeat flag belongs to the list and is sent with every SetOrders. Appending has to read
    // it back and pass it on, otherwise the second command would silently stop the repetition.
    window.setOrders(ui, {moveTo(kThere)}, true);
    ASSERT_TRUE(window.currentOrders(ui).second);
    window.giveOrder(ui, moveTo(kHere));
    ASSERT_EQ(sent().size(), 2U);
    EXPECT_TRUE(sentAs<game::cmd::SetOrders>(1).repeat);
    EXPECT_EQ(live.findVehicle(lone)->repeat_orders, 1);
    EXPECT_EQ(live.findVehicle(lone)->orders.size(), 2U);
}

TEST_F(IssuingOrders, ASelectedColonyTakesTheOrderWhenNoVehicleIsSelected) {
    game::ObjectId const planet = object(game::kObjectPlanet, kHere, "Terra", "Small");
    game::ObjectId const theirs = object(game::kObjectPlanet, kThere, "Mars", "Small");
    settle(planet, kViewer);
    settle(theirs, kOther);
    start();
    window.object = planet;
    // A target holds a vehicle, a fleet and a planet, of which just one is set.
    EXPECT_EQ(window.orderTargets(ui), (std::vector<Target>{{VehicleId::none(), game::FleetId::none(), planet}}));
    window.object = theirs;
    EXPECT_TRUE(window.orderTargets(ui).empty());
    // A selected vehicle decides alone, even a vanished one.
    window.object = planet;
    // No vehicle has this id. The colony is still selected and is the viewer's, yet it may not
    // step in: the order would go to something the player did not mean to address.
    window.vehicle = VehicleId{77};
    EXPECT_TRUE(window.orderTargets(ui).empty());
}

TEST_F(IssuingOrders, TagsGiveEachFleetOnceAndGoAfterTheOrder) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    VehicleId const lone = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {first, second});
    start();
    // The two members of the fleet stand apart in the list. The fleet takes the place of the first
    // one and the later one adds nothing, which gives group, then lone.
    window.tags = {first, lone, second};
    EXPECT_EQ(window.orderTargets(ui), (std::vector<Target>{{VehicleId::none(), group, {}},
                                                            {lone, game::FleetId::none(), {}}}));
    // A replaced list goes out as one SetOrders for each receiver, so three tags in two receivers
    // make two commands.
    window.setOrders(ui, {moveTo(kThere)}, false);
    ASSERT_EQ(sent().size(), 2U);
    EXPECT_EQ(sentAs<game::cmd::SetOrders>(0).fleet, group);
    EXPECT_EQ(sentAs<game::cmd::SetOrders>(1).vehicle, lone);
    EXPECT_TRUE(window.tags.empty());
    EXPECT_TRUE(window.tagsChanged);

    // Lowered by hand so that the second order has to raise it again.
    window.tagsChanged = false;
    window.tags = {first, lone, second};
    // An appended order goes out as a single OrderTagged instead. It names the tagged vehicles as
    // they are, fleet members included, and carries only the new order, not the lists they already
    // have.
    window.giveOrder(ui, moveTo(kHere));
    ASSERT_EQ(sent().size(), 3U) << window.orderMessage;
    auto const& tagged = sentAs<game::cmd::OrderTagged>(2);
    EXPECT_EQ(tagged.vehicles, (std::vector<VehicleId>{first, lone, second}));
    EXPECT_EQ(tagged.orders, (game::OrderList{moveTo(kHere)}));
    EXPECT_FALSE(tagged.repeat || tagged.toggle_repeat || tagged.hold);
    EXPECT_TRUE(window.tags.empty());
    EXPECT_TRUE(window.tagsChanged);
}

TEST_F(IssuingOrders, ADestroyedTagIsNoReceiverButIsStillNamed) {
    VehicleId const kept = ship(kHere);
    VehicleId const lost = ship(kHere);
    game::GameState& live = start();
    // The ship is taken out of the running game while its id is still to be tagged, as when a
    // tagged ship is lost.
    std::erase_if(live.vehicles, [&](game::Vehicle const& vehicle) { return vehicle.id == lost; });
    window.tags = {kept, lost};
    // The receivers and the command differ here: orderTargets skips the lost ship, but the command
    // is built from the raw tags and still names it. The whole command is then refused, so the
    // kept ship gets nothing either.
    EXPECT_EQ(window.orderTargets(ui), (std::vector<Target>{{kept, game::FleetId::none(), {}}}));
    window.giveOrder(ui, moveTo(kThere));
    // The engine refuses the command that names the lost ship.
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(window.orderMessage, "Not your vehicle");
    EXPECT_DOUBLE_EQ(window.orderMessageUntil, 15);
    // Tags go after a refused order as well, not only after one that was taken.
    EXPECT_TRUE(window.tags.empty());
}

TEST_F(IssuingOrders, OfTwoRefusalsTheSecondIsShown) {
    VehicleId const inTheirs = ship(kHere);
    VehicleId const inEmpty = ship(kHere);
    game::FleetId const theirs = fleet(kViewer, "Theirs", {inTheirs});
    game::FleetId const empty = fleet(kViewer, "Empty", {inEmpty});
    game::GameState& live = start();
    // Changed after start(), so that the commands themselves fail. The tagged ships still belong
    // to the viewer and lead to their fleets, and each fleet has its own reason to refuse.
    live.fleet(theirs)->owner = kOther;
    live.findVehicle(inEmpty)->count = 0;
    window.tags = {inTheirs, inEmpty};
    // The first refusal does not stop the second command from being tried, and its message is then
    // overwritten by the later one.
    window.setOrders(ui, {moveTo(kThere)}, false);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(window.orderMessage, "The fleet has no member at its location");
    // The fleet is still there, so the refusal was about its members and not about an unknown
    // fleet.
    EXPECT_NE(live.fleet(empty), nullptr);
}

TEST_F(IssuingOrders, ARefusalStandsFiveSecondsOfUiTime) {
    VehicleId const lone = ship(kHere);
    start();
    session->turnOver = true;
    window.vehicle = lone;
    // The end is counted from the time of the order: 42.5 + 5 = 47.5.
    ui.time = 42.5;
    window.giveOrder(ui, moveTo(kThere));
    EXPECT_EQ(window.orderMessage, kWaitingForOthers);
    EXPECT_DOUBLE_EQ(window.orderMessageUntil, 47.5);
}

// --- The sample game. ---

class SampleOrders : public ClassicLiveSession {
protected:
    UiContext ui;
    MainWindow window;

    // May be called again within a test. The window is made anew, so no message or tag is left
    // from the last game, and ui.session is set again because it points into the session that was
    // just replaced.
    void open(bool simultaneous) {
        (void)sessionSettings();
        game::GameState state = sampleGame({kHuman, kComputer}, simultaneous);
        // Has to be read before state is moved into the session.
        human = firstOfKind(state, kHuman);
        session = makeSession(std::move(state), human);
        ship = firstVehicleOf(session->state, human);
        ui.session = session.get();
        window = MainWindow{};
        window.vehicle = ship;
    }

    // Looks the ship up on each call, so it shows the state after the latest command. The ship
    // must exist, as there is no check for a missing one.
    [[nodiscard]] game::Vehicle const& theShip() const { return *session->state.findVehicle(ship); }
};

// The window keeps no list of its own: the second giveOrder finds the first order on the ship and
// sends both. Were the first command still waiting, the second would carry only its own order and
// replace it.
TEST_F(SampleOrders, InATurnBasedGameEachListIsReadAfterTheLastCommandWasCarriedOut) {
    open(false);
    ASSERT_TRUE(session->canGiveOrders());
    game::Location const here = theShip().location;
    game::Order first = blankOrder(game::orderKindValue(OrderKind::Sentry));
    game::Order second = moveTo(here.sector, here.system);
    window.giveOrder(ui, first);
    window.giveOrder(ui, second);
    EXPECT_EQ(window.orderMessage, "");
    ASSERT_EQ(session->turnCommands.size(), 2U);
    EXPECT_EQ(std::get<game::cmd::SetOrders>(session->turnCommands[1]).orders, (game::OrderList{first, second}));
    EXPECT_EQ(theShip().orders, (game::OrderList{first, second}));
}

// Each order the command panel can give a ship, as the main window builds
// it, and the engine's answer.
struct KindCase {
    char const* name;
    OrderKind kind;
    bool here = false;    // at the ship's own sector
    bool warp = false;    // the object is a warp point of the ship's system
    bool planet = false;  // the object is a planet of the ship's system
    // Its meaning follows the kind. For a waypoint it is an index from 0: 9 is the tenth and is
    // taken, 10 would be the eleventh and is refused.
    std::int32_t amount = 0;
    std::uint8_t cargo = 0;
    // Left at its default, the order must be accepted without a message.
    char const* refusal = "";
    // The engine works the order out into others (the way to the nearest
    // yard or supply, the next unexplored system) as it takes it.
    bool workedOut = false;
};

TEST_F(SampleOrders, EveryOrderKindOfTheCommandPanelMeetsTheEnginesAnswer) {
    // The refused rows each lack one thing the kind needs: the warp is given a planet as its
    // object, the attack no object at all, and the last move no location.
    KindCase const cases[] = {
        {"move to", OrderKind::MoveTo, true},
        {"warp", OrderKind::WarpThrough, true, true},
        {"warp without a warp point", OrderKind::WarpThrough, true, false, true, 0, 0, "Not a warp point"},
        {"colonize", OrderKind::Colonize, true, false, true},
        {"attack nothing", OrderKind::Attack, true, false, false, 0, 0, "No target"},
        {"resupply", OrderKind::Resupply, false, false, false, 0, 0, "", true},
        {"repair", OrderKind::Repair, false, false, false, 0, 0, "", true},
        {"explore", OrderKind::Explore, false, false, false, 0, 0, "", true},
        {"sentry", OrderKind::Sentry},
        {"sweep mines", OrderKind::SweepMines},
        {"load cargo", OrderKind::LoadCargo, true, false, false, -1, 1},
        {"launch units", OrderKind::LaunchUnits, true, false, false, -1, 1},
        {"recover units", OrderKind::RecoverUnits, true, false, false, -1, 1},
        {"move to waypoint", OrderKind::MoveToWaypoint, false, false, false, 9},
        {"move to waypoint 11", OrderKind::MoveToWaypoint, false, false, false, 10, 0, "Invalid waypoint"},
        {"use component", OrderKind::UseComponent, false, false, false, 0},
        {"move nowhere", OrderKind::MoveTo, false, false, false, 0, 0, "Invalid destination"},
    };
    for (KindCase const& kase : cases) {
        SCOPED_TRACE(kase.name);
        // A new game for each row, so orders of one case cannot reach the next and one command is
        // the right count.
        open(true);
        game::GameState const& state = session->state;
        game::Location const here = theShip().location;
        game::Order order = blankOrder(game::orderKindValue(kase.kind));
        if (kase.here) order.location = here;
        // Takes the first object of the wanted kind in the ship's system, whose number is its
        // index in the galaxy. When the row wants neither, no object matches and the field stays
        // blank.
        for (game::ObjectId const id : state.galaxy.systems[static_cast<std::size_t>(here.system.value)].objects) {
            game::Object const* const object = state.findObject(id);
            if ((kase.warp && object->kind == game::kObjectWarpPoint) ||
                (kase.planet && object->kind == game::kObjectPlanet)) {
                order.object = id.value;
                break;
            }
        }
        order.amount = kase.amount;
        order.cargo = kase.cargo;
        window.giveOrder(ui, order);
        EXPECT_EQ(window.orderMessage, kase.refusal);
        if (*kase.refusal == '\0') {
            ASSERT_EQ(session->turnCommands.size(), 1U);
            // The command has been counted by now. The kind is not looked for, since the ship may
            // hold only the orders it was worked out into.
            if (kase.workedOut) continue;
            // The engine may put the way there before the order itself.
            std::string kinds;
            for (game::Order const& given : theShip().orders) kinds += std::to_string(given.kind) + " ";
            // Any place in the list will do, as an order put in front would move it. On failure
            // the kinds the ship really holds are printed.
            EXPECT_TRUE(std::ranges::any_of(theShip().orders, [&](game::Order const& given) {
                return given.kind == order.kind;
            })) << kinds;
        } else {
            // A refused order leaves no trace among the commands of the turn.
            EXPECT_TRUE(session->turnCommands.empty());
        }
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
