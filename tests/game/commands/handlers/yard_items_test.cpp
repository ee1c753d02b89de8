/*
 * Checks two helpers on their own: one strips a construction queue in place down to facilities,
 * upgrades and units, the other looks a name up among the other vehicles and the space objects.
 */
#include "game/commands/handlers/vehicle_name.h"
#include "game/commands/handlers/yard_items.h"

#include "colony_design_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

using testing::ColonyDesignFixture;
using testing::facilityItem;
using testing::upgradeItem;
using testing::vehicleItem;

TEST(DropShipItems, KeepsFacilitiesUpgradesAndUnitsInTheirOrder) {
    ColonyDesignFixture f;
    std::int32_t const fighter = f.design(0, "Light Fighter", {}, "Wasp");
    std::int32_t const base = f.design(0, "Outpost Base", {}, "Bastion");
    std::int32_t const mine = f.design(0, "Pocket Mine", {}, "Pebble");
    std::int32_t const bore = f.facility("Mineral Bore I");
    ConstructionQueue queue;
    queue.repeat = 1;
    // The skiff and the base go, and so does item 9999, which has no design to be judged by;
    // fighters and mines are units and stay with their counts.
    queue.items = {vehicleItem(f.skiff),   facilityItem(bore, 2), vehicleItem(fighter, 5), vehicleItem(base),
                   upgradeItem(bore),      vehicleItem(9999),     vehicleItem(mine, 3)};

    dropShipItems(f.rules, f.state, queue);

    EXPECT_EQ(queue.items, (std::vector<QueueItem>{facilityItem(bore, 2), vehicleItem(fighter, 5), upgradeItem(bore),
                                                    vehicleItem(mine, 3)}));
    EXPECT_EQ(queue.repeat, 1);
}

TEST(VehicleNameTaken, OwnNameIsFreeAndOthersNamesAreTaken) {
    ColonyDesignFixture f;
    Vehicle& ship = f.get(f.plainShip);
    ship.name = "Wanderer";
    f.get(f.yardShip).name = "Builder";
    f.get(f.foreignYardShip).name = "Stranger";
    VehicleId const wreck = f.ship(0, f.skiff);
    f.get(wreck).name = "Lost One";
    // The name of a vehicle with a count of 0 is free again.
    f.get(wreck).count = 0;

    EXPECT_FALSE(vehicleNameTaken(f.state, ship, "Wanderer"));
    EXPECT_TRUE(vehicleNameTaken(f.state, ship, "Builder"));
    EXPECT_TRUE(vehicleNameTaken(f.state, ship, "Stranger"));
    EXPECT_TRUE(vehicleNameTaken(f.state, ship, "Planet 0"));  // a space object's name
    EXPECT_FALSE(vehicleNameTaken(f.state, ship, "Lost One"));
    // Names are compared with case, so this one differs from Builder.
    EXPECT_FALSE(vehicleNameTaken(f.state, ship, "builder"));
}

}  // namespace
}  // namespace vastrel::game
