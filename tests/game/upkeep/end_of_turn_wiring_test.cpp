// The end of an empire's turn runs repair, then supply, then training.

#include "upkeep_fixture.h"

#include "game/turn/empire_end_of_turn.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::game::upkeeptest {
namespace {

TEST_F(UpkeepFixture, TheEndOfTurnRepairsThenChargesSupplyThenTrains) {
    add(design(kBaseHull, {kRepairBay, kShipTrainer}), at(2, 2));
    // Its broken cloak is mended before the supply phase would drop it.
    Vehicle& mended = add(design(kShipHull, {kStore, kCloak}), at(2, 2));
    mended.status = kVehicleCloaked;
    mended.supply = 100;
    mended.component_damage = {0, 10};
    VehicleId const mendedId = mended.id;
    // It runs dry and decloaks before its panel gathers supply again.
    Vehicle& solar = add(design(kShipHull, {kStore, kCloak, kSolarPanel}), at(5, 5));
    solar.status = kVehicleCloaked;
    solar.supply = 5;
    VehicleId const solarId = solar.id;
    Vehicle& drones = add(design(kDroneHull, {kStore}), at(5, 5));
    drones.supply = 150;
    VehicleId const droneId = drones.id;

    empireEndOfTurn(context, kOurs, false);

    Vehicle const& repaired = get(mendedId);
    EXPECT_EQ(repaired.component_damage, (ComponentDamage{0, 0}));
    EXPECT_EQ(repaired.status, kVehicleCloaked);
    EXPECT_EQ(repaired.supply, 93);
    EXPECT_EQ(repaired.experience, 10);
    EXPECT_EQ(get(solarId).status, kVehicleNormal);
    EXPECT_EQ(get(solarId).supply, 10);
    // Lost in the supply phase, removed after ground combat.
    EXPECT_EQ(state.findVehicle(droneId), nullptr);
}

}  // namespace
}  // namespace vastrel::game::upkeeptest
