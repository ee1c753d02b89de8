// The command body of the vehicle actions: at once in a turn-based game, as
// the vehicle's only order in a simultaneous one, and nothing changed when
// it refuses.

#include "game/actions/run_vehicle_action.h"
#include "game/commands/dispatch/apply_command.h"

#include "action_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::actiontest {
namespace {

// Commands that the tests build as cmd types go through applyCommand, while mothballing,
// reactivation and retrofits call runVehicleAction directly. Both work on the fixture's state.
class RunVehicleActionTest : public ::testing::Test, protected ActionFixture {
protected:
    CommandResult apply(cmd::Command const& command, std::int32_t empire = 0) {
        return applyCommand(r(), state, EmpireId{empire}, command);
    }
};

// Analysis needs the space yard set up first. A second ship of the same design shows that the
// action removes the named vehicle and not its neighbours.
TEST_F(RunVehicleActionTest, TurnBasedAnalysisRemovesTheVehicleAtOnce) {
    yard();
    VehicleId const ship = vehicle(design(kShipHull, {kArmor}));
    VehicleId const other = vehicle(design(kShipHull, {kArmor}));
    vehicle(design(kShipHull, {kArmor}), kPlanetSector, 1);  // empire 1 watches
    // Both ids are listed as seen, so the test can tell the removal of one id from the clearing of
    // the whole list. A vehicle that is gone must not stay in another empire's knowledge.
    state.empires[1].knowledge.seen_vehicles = {ship.value, other.value};
    EXPECT_EQ(apply(cmd::Analyze{ship}), CommandResult::success());
    EXPECT_EQ(state.findVehicle(ship), nullptr);
    EXPECT_NE(state.findVehicle(other), nullptr);
    EXPECT_EQ(state.empires[1].knowledge.seen_vehicles, (std::vector<std::int32_t>{other.value}));
}

// The command names just the target. The ship with the laser, a direct fire weapon in the same
// sector and of the same empire, is what makes the shot possible, and it has to survive it.
TEST_F(RunVehicleActionTest, TurnBasedFireOnDestroysTheTargetAndKeepsTheShooter) {
    VehicleId const target = vehicle(design(kShipHull, {kArmor}));
    VehicleId const shooter = vehicle(design(kShipHull, {kLaser}));
    EXPECT_EQ(apply(cmd::FireOn{target}), CommandResult::success());
    EXPECT_EQ(state.findVehicle(target), nullptr);
    EXPECT_NE(state.findVehicle(shooter), nullptr);
    EXPECT_EQ(log().back().title, "Vehicle Destroyed");
}

TEST_F(RunVehicleActionTest, TurnBasedMothballingKeepsTheVehicle) {
    yard();
    VehicleId const ship = vehicle(design(kShipHull, {kArmor}));
    // The last argument is the new design, which matters to a retrofit; the other actions pass -1.
    EXPECT_EQ(runVehicleAction(r(), state, EmpireId{0}, ship, VehicleAction::Mothball, -1), CommandResult::success());
    ASSERT_NE(state.findVehicle(ship), nullptr);
    EXPECT_EQ(get(ship).status, kVehicleMothballed);
}

// The ship starts with two orders and a repeat in progress. Queueing must replace all of that,
// since a leftover repeat position of 1 would point past a list that now holds one order.
TEST_F(RunVehicleActionTest, SimultaneousGamesQueueTheActionAsTheOnlyOrder) {
    state.options.simultaneous = true;
    VehicleId const ship = vehicle(design(kShipHull, {kCharge}));
    get(ship).orders = {Order{}, Order{}};
    get(ship).repeat_orders = 1;
    get(ship).repeat_position = 1;
    EXPECT_EQ(apply(cmd::SelfDestruct{ship}), CommandResult::success());
    // The whole order is compared, so a field that should have kept its default value would be
    // noticed too.
    Order expected;
    expected.kind = orderKindValue(OrderKind::SelfDestruct);
    expected.location = kPlanetSector;
    EXPECT_EQ(get(ship).orders, OrderList{expected});
    EXPECT_EQ(get(ship).repeat_orders, 0);
    EXPECT_EQ(get(ship).repeat_position, 0);
    // The ship is still alive and nothing is logged: the charge goes off when the order is carried
    // out, not when it is given.
    EXPECT_EQ(get(ship).count, 1);
    EXPECT_TRUE(log().empty());
}

// The order has to carry the index of the new design, because the action runs later and has no
// other place to get it from.
TEST_F(RunVehicleActionTest, AQueuedRetrofitNamesItsDesign) {
    state.options.simultaneous = true;
    yard();
    std::int32_t const original = design(kShipHull, {kArmor});
    VehicleId const ship = vehicle(original);
    std::int32_t const refit = design(kShipHull, {kArmor, kArmor});
    EXPECT_EQ(runVehicleAction(r(), state, EmpireId{0}, ship, VehicleAction::Retrofit, refit),
              CommandResult::success());
    ASSERT_EQ(get(ship).orders.size(), 1U);
    EXPECT_EQ(get(ship).orders.front().kind, orderKindValue(OrderKind::Retrofit));
    EXPECT_EQ(get(ship).orders.front().design, refit);
    EXPECT_EQ(get(ship).design, original);  // unchanged until the order runs
}

// The same request is made twice with empty stores. The turn-based game refuses it, the
// simultaneous one accepts it as an order, so the price is not checked when queueing.
TEST_F(RunVehicleActionTest, ReactivationIsPaidWhenItHappens) {
    yard();
    VehicleId const ship = vehicle(design(kShipHull, {kArmor}));
    get(ship).status = kVehicleMothballed;
    stored() = Resources{};
    // A full copy of the state, so that the comparison covers the log, the orders and the
    // resources at once.
    GameState const before = state;
    EXPECT_EQ(runVehicleAction(r(), state, EmpireId{0}, ship, VehicleAction::Unmothball, -1),
              CommandResult::refused("Not enough resources to unmothball"));
    EXPECT_EQ(state, before);
    state.options.simultaneous = true;
    EXPECT_EQ(runVehicleAction(r(), state, EmpireId{0}, ship, VehicleAction::Unmothball, -1),
              CommandResult::success());
    EXPECT_EQ(get(ship).orders.front().kind, orderKindValue(OrderKind::Unmothball));
}

// A yard, and self-destruct charges on two of the vehicles, are in place so that the refusals come
// from the owner, the count or the fleet and not from a lack of equipment.
TEST_F(RunVehicleActionTest, RefusalsChangeNothing) {
    yard();
    VehicleId const foreign = vehicle(design(kShipHull, {kArmor}, 1), kPlanetSector, 1);
    VehicleId const member = vehicle(design(kShipHull, {kCharge}));
    Fleet fleet;
    fleet.owner = EmpireId{0};
    fleet.location = kPlanetSector;
    FleetId const fleetId = state.addFleet(fleet).id;
    // Joining the fleet is what makes this vehicle unavailable, although it belongs to the right
    // empire and is alive.
    state.fleet(fleetId)->add(get(member));
    VehicleId const dead = vehicle(design(kShipHull, {kCharge}));
    get(dead).count = 0;
    struct Case {
        cmd::Command command;
        char const* text;
    };
    // An unknown id, the none id, a foreign vehicle and one with a count of 0 get the same answer.
    // The caller therefore cannot tell from the text whether a foreign vehicle exists.
    Case const cases[] = {
        {cmd::Analyze{foreign}, "Not your vehicle"},
        {cmd::Analyze{VehicleId{999}}, "Not your vehicle"},
        {cmd::Analyze{VehicleId::none()}, "Not your vehicle"},
        {cmd::SelfDestruct{dead}, "Not your vehicle"},
        {cmd::SelfDestruct{member}, "A vehicle in a fleet is not in the Scrap window"},
        {cmd::FireOn{member}, "A vehicle in a fleet is not in the Scrap window"},
    };
    // Both game modes must refuse in the same way, so a bad request is turned down at once and not
    // queued. The mode is set before the copy is taken, or the comparison would fail on the option
    // itself.
    for (bool const simultaneous : {false, true}) {
        state.options.simultaneous = simultaneous;
        for (Case const& entry : cases) {
            SCOPED_TRACE(entry.text);
            GameState const before = state;
            EXPECT_EQ(apply(entry.command), CommandResult::refused(entry.text));
            EXPECT_EQ(state, before);
        }
    }
}

}  // namespace
}  // namespace vastrel::game::actiontest
