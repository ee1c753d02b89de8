// EnterSector: going on into a sector with enemies, or turning back.

#include "orders_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::ordertest {
namespace {

// Empire 0 answers for a ship, a fleet or a group of tagged ships that was about to move to kAway.
// Turning back cancels orders and writes to the turn log, while going on leaves the state alone.
class EnterSectorTest : public ::testing::Test, protected OrdersFixture {
protected:
    // The target is kAway throughout. The caller names one of vehicle, fleet or tagged and leaves
    // the others as none or empty.
    cmd::EnterSector answer(VehicleId vehicle, FleetId fleet, bool enter, std::vector<VehicleId> tagged = {}) {
        return cmd::EnterSector{vehicle, fleet, kAway, enter, std::move(tagged)};
    }
    // Repeat is switched on along with the move, so a test can see that turning back clears both.
    VehicleId withOrders(Location where = kHome) {
        VehicleId const id = ship(where);
        get(id).orders = {moveTo(kAway)};
        get(id).repeat_orders = 1;
        return id;
    }
    std::vector<LogEntry> const& log() const { return state.empires[0].turn_log; }
};

TEST_F(EnterSectorTest, GoingOnChangesNothing) {
    VehicleId const ship = withOrders();
    // The local variable ship hides the fixture's method, so this-> is needed to call it; the same
    // goes for fleet below.
    VehicleId const member = this->ship();
    FleetId const fleet = this->fleet({member});
    get(member).orders = {moveTo(kAway)};
    // The three ways to address an answer: one vehicle, one fleet, tagged vehicles. Comparing the
    // whole state also shows that going on logs nothing.
    for (cmd::EnterSector const& command :
         {answer(ship, FleetId::none(), true), answer(VehicleId::none(), fleet, true),
          answer(VehicleId::none(), FleetId::none(), true, {ship})}) {
        GameState const before = state;
        EXPECT_EQ(apply(command), CommandResult::success());
        EXPECT_TRUE(state == before);
    }
}

TEST_F(EnterSectorTest, AVehicleTurningBackLosesItsOrders) {
    VehicleId const ship = withOrders();
    EXPECT_EQ(apply(answer(ship, FleetId::none(), false)), CommandResult::success());
    EXPECT_TRUE(get(ship).orders.empty());
    EXPECT_EQ(get(ship).repeat_orders, 0);
    ASSERT_EQ(log().size(), 1U);
    LogEntry const& entry = log().back();
    EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Miscellaneous));
    EXPECT_EQ(entry.title, get(ship).name + ": orders cancelled");
    EXPECT_EQ(entry.text, "It did not enter the sector with enemy forces.");
    // The entry carries no place; the subject names the hull by the ship's design number instead.
    EXPECT_EQ(entry.location, std::nullopt);
    EXPECT_EQ(entry.subject, "hull:" + std::to_string(shipDesign));
}

TEST_F(EnterSectorTest, AFleetTurningBackCancelsItsMembersAtItsPlace) {
    VehicleId const first = ship();
    VehicleId const behind = ship();
    FleetId const fleet = this->fleet({first, behind});
    state.fleet(fleet)->name = "Home Fleet";
    get(first).orders = {moveTo(kAway)};
    get(behind).orders = {moveTo(kAway)};
    get(behind).location = kAway;
    EXPECT_EQ(apply(answer(VehicleId::none(), fleet, false)), CommandResult::success());
    EXPECT_TRUE(get(first).orders.empty());
    // This member was moved to kAway and is not where the fleet is, so it keeps its orders.
    EXPECT_FALSE(get(behind).orders.empty());
    EXPECT_EQ(log().back().title, "Home Fleet: orders cancelled");
    // The subject holds the fleet's number, which is 0 for the first fleet made.
    EXPECT_EQ(log().back().subject, "fleet:0");
}

TEST_F(EnterSectorTest, TaggedVehiclesAreNamedByTheFirst) {
    VehicleId const first = withOrders();
    VehicleId const second = ship();
    VehicleId const third = withOrders();
    VehicleId const theirs = ship(kHome, 1);
    // The foreign ship is left out of the count, but the second ship counts although it has no
    // orders. Besides the first that makes two others, the second and the third.
    EXPECT_EQ(apply(answer(VehicleId::none(), FleetId::none(), false, {first, theirs, second, third})),
              CommandResult::success());
    EXPECT_TRUE(get(first).orders.empty());
    EXPECT_TRUE(get(third).orders.empty());
    EXPECT_EQ(log().back().title, get(first).name + " and 2 others: orders cancelled");
    EXPECT_EQ(log().back().subject, "hull:" + std::to_string(shipDesign));

    VehicleId const fourth = withOrders();
    VehicleId const fifth = withOrders();
    // The fourth ship is tagged twice and counted once, which leaves one other.
    EXPECT_EQ(apply(answer(VehicleId::none(), FleetId::none(), false, {fourth, fifth, fourth})),
              CommandResult::success());
    EXPECT_EQ(log().back().title, get(fourth).name + " and 1 other: orders cancelled");
    VehicleId const sixth = withOrders();
    EXPECT_EQ(apply(answer(VehicleId::none(), FleetId::none(), false, {sixth})), CommandResult::success());
    // With a single ship the title has no count at all.
    EXPECT_EQ(log().back().title, get(sixth).name + ": orders cancelled");
}

TEST_F(EnterSectorTest, Refusals) {
    VehicleId const idle = ship();
    VehicleId const theirs = ship(kHome, 1);
    get(theirs).orders = {moveTo(kAway)};
    FleetId const idleFleet = fleet({ship()});
    FleetId const theirFleet = fleet({ship(kHome, 1)}, 1);
    expectRefused(answer(theirs, FleetId::none(), false), "Not your vehicle");
    // With no vehicle, fleet or tagged ships given, the answer is treated as one for a vehicle
    // that is not ours.
    expectRefused(answer(VehicleId::none(), FleetId::none(), false), "Not your vehicle");
    // Orders are required even for going on, not just for turning back.
    expectRefused(answer(idle, FleetId::none(), true), "The vehicle has no orders");
    expectRefused(answer(VehicleId::none(), theirFleet, false), "Not your fleet");
    expectRefused(answer(VehicleId::none(), FleetId{77}, false), "Not your fleet");
    expectRefused(answer(VehicleId::none(), idleFleet, false), "The fleet has no orders");
    // A foreign ship and an unknown id leave none of ours in the group. One of ours without orders
    // gets the other text, on the next line.
    expectRefused(answer(VehicleId::none(), FleetId::none(), false, {theirs, VehicleId{999}}), "Not your vehicles");
    expectRefused(answer(VehicleId::none(), FleetId::none(), false, {idle}), "The tagged ships have no orders");
    // This comes last because the option stays on in the state. The answer would be accepted
    // otherwise, so the refusal is due to the kind of game.
    state.options.simultaneous = true;
    expectRefused(answer(withOrders(), FleetId::none(), false), "Only in turn-based games");
}

}  // namespace
}  // namespace vastrel::game::ordertest
