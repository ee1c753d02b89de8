/*
 * Runs upgradeOldState over small states and checks what becomes of the planet_size byte in
 * Construct Planet orders. The fixture fills a data set with five planet sizes and makes two
 * designs, one whose part builds worlds and one whose part has no ability; each test gives
 * vehicles of those designs orders, upgrades the state from a stated format and reads the orders
 * back. From format 10 the byte is a value to match to a size, from format 9 it is taken from a
 * part's ability, and in format 11 it already counts sizes from 1.
 */
#include "game/codec/saved_game.h"

#include "../queries/query_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vastrel::game {
namespace {

using querytest::ability;
using querytest::DataSet;
using querytest::entriesOf;
using querytest::Fleetyard;
using querytest::hullOf;
using querytest::partOf;

constexpr std::uint8_t kStellarManipulation = 16;

PlanetSize planetSize(char const* name, bool constructed, std::int32_t value) {
    PlanetSize size;
    size.name = name;
    size.constructed = constructed;
    size.specialAbilityId = value;
    return size;
}

Order constructPlanet(std::uint8_t planetSize) {
    Order order;
    order.kind = kStellarManipulation;
    order.amount = 12;  // Construct Planet
    order.planet_size = planetSize;
    return order;
}

// Planet sizes 1 to 5: two natural ones, then worlds built with values 3,
// 2 and 3 again.
struct StateUpgrade : ::testing::Test {
    DataSet data;
    Fleetyard yard;
    std::int32_t builder = 0;
    std::int32_t plain = 0;

    StateUpgrade() {
        std::int32_t const hull = data.add(hullOf(VehicleType::Ship, 100));
        std::int32_t const forge = data.add(partOf("Planet Forge", {ability("Create Constructed Planet", "2")}));
        std::int32_t const armor = data.add(partOf("Armor", {}));
        data.set.planetSizes = {planetSize("Small", false, 0), planetSize("Large", false, 3),
                                planetSize("Shell", true, 3), planetSize("Belt", true, 2),
                                planetSize("Ring", true, 3)};
        builder = yard.design(hull, entriesOf({forge}), "Forge Ship");
        plain = yard.design(hull, entriesOf({armor}), "Escort");
    }

    Vehicle& add(std::int32_t design, std::vector<Order> orders) {
        Vehicle vehicle = yard.vehicle(design);
        vehicle.orders = std::move(orders);
        return yard.state.addVehicle(vehicle);
    }
};

// Both bytes would change under the older rules: from format 9 the 0 would become 4, and from
// format 10 the 3 would become 5.
TEST_F(StateUpgrade, Format11IsLeftAlone) {
    add(builder, {constructPlanet(0), constructPlanet(3)});
    GameState const before = yard.state;
    upgradeOldState(*data.rules(), yard.state, 11);
    EXPECT_EQ(yard.state, before);
}

TEST_F(StateUpgrade, Format10ValuesBecomeIndexes) {
    // One order differs from Construct Planet in its kind, the other in its amount; either 3 would
    // turn into 5 if that field were not checked.
    Order move = constructPlanet(3);
    move.kind = 0;
    Order otherManipulation = constructPlanet(3);
    otherManipulation.amount = 11;
    add(plain, {constructPlanet(3), constructPlanet(2), constructPlanet(7), move, otherManipulation});
    upgradeOldState(*data.rules(), yard.state, 10);
    OrderList const& orders = yard.state.vehicles.at(0).orders;
    EXPECT_EQ(orders[0].planet_size, 5) << "the last constructed size of value 3";
    EXPECT_EQ(orders[1].planet_size, 4);
    EXPECT_EQ(orders[2].planet_size, 0) << "no size is built with 7";
    EXPECT_EQ(orders[3].planet_size, 3) << "other orders keep their byte";
    EXPECT_EQ(orders[4].planet_size, 3);
}

TEST_F(StateUpgrade, Format9TakesTheBuildersValue) {
    add(builder, {constructPlanet(0)});
    upgradeOldState(*data.rules(), yard.state, 9);
    EXPECT_EQ(yard.state.vehicles.at(0).orders[0].planet_size, 4);
}

TEST_F(StateUpgrade, Format9FallsBackToTheFirstFleetMemberWithTheAbility) {
    // The id is copied at once, since a later add can move the vehicles and leave the returned
    // reference stale.
    VehicleId const escort = add(plain, {constructPlanet(0)}).id;
    VehicleId const other = add(plain, {}).id;
    VehicleId const forge = add(builder, {}).id;
    Fleet fleet;
    fleet.owner = EmpireId{0};
    // The first member cannot build worlds, so the search has to pass it by and take the 2 of the
    // forge ship, which is size 4.
    fleet.members = {other, forge, escort};
    Fleet& made = yard.state.addFleet(fleet);
    for (VehicleId id : {escort, other, forge}) yard.state.findVehicle(id)->fleet = made.id;
    add(plain, {constructPlanet(0)});  // in no fleet: nothing to take

    upgradeOldState(*data.rules(), yard.state, 9);
    EXPECT_EQ(yard.state.findVehicle(escort)->orders[0].planet_size, 4);
    EXPECT_EQ(yard.state.vehicles.back().orders[0].planet_size, 0);
}

// Both sizes match 9 and the later one would win, but it is number 256, which a byte cannot hold.
TEST_F(StateUpgrade, OnlyTheFirst255SizesCanBeNamed) {
    std::vector<PlanetSize> sizes(300, planetSize("Filler", false, 0));
    sizes[254] = planetSize("Last Named", true, 9);
    sizes[255] = planetSize("Beyond", true, 9);
    data.set.planetSizes = sizes;
    add(plain, {constructPlanet(9)});
    upgradeOldState(*data.rules(), yard.state, 10);
    EXPECT_EQ(yard.state.vehicles.at(0).orders[0].planet_size, 255);
}

}  // namespace
}  // namespace vastrel::game
