/*
 * Checks four read-only queries on the game state: two that total a system's centre abilities, one
 * that classifies a vehicle through its design, and one that picks which fleet member speaks for
 * the rest. Bad ids are expected to give a plain zero or false.
 */
#include "movement_fixture.h"
#include "route_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

TEST(RouteStateQueries, CentreSumsReadTheSystemAbilities) {
    GameState state = routetest::galaxyOf(2);
    routetest::makeDestructive(state, 1, "4");
    state.galaxy.systems.edit()[1].abilities.push_back(routetest::abilityOf("System - Movement Towards Center", "2"));
    EXPECT_EQ(state.destructiveCenter(SystemId{1}), 1);
    // The 4 from makeDestructive and the 2 pushed above add up, 4 + 2 = 6, so one ability does not
    // replace the other.
    EXPECT_EQ(state.movementTowardsCenter(SystemId{1}), 6);
    EXPECT_EQ(state.destructiveCenter(SystemId{0}), 0);
    EXPECT_EQ(state.destructiveCenter(SystemId{}), 0);
    // Only systems 0 and 1 exist, so id 9 probes past the end.
    EXPECT_EQ(state.movementTowardsCenter(SystemId{9}), 0);
}

struct Sweepers : movementtest::MovementFixture {};

TEST_F(Sweepers, DesignTypeDecidesAndTheFleetsLowestSlotSpeaks) {
    // Odd case and outer blanks must not hide the type.
    state.designs.edit()[3].design_type = "  mine SWEEPER ";
    VehicleId const sweeper = ship(3);
    VehicleId const plain = ship(4);
    EXPECT_TRUE(state.isMineSweeper(get(sweeper)));
    EXPECT_FALSE(state.isMineSweeper(get(plain)));
    Vehicle orphan = get(plain);
    orphan.design = -1;
    EXPECT_FALSE(state.isMineSweeper(orphan));
    orphan.design = 999;
    EXPECT_FALSE(state.isMineSweeper(orphan));

    // Alone, each vehicle speaks for itself.
    EXPECT_EQ(state.fleetRepresentative(get(plain)).id, plain);
    fleet({plain, sweeper});
    Vehicle const& low = get(sweeper).slot < get(plain).slot ? get(sweeper) : get(plain);
    EXPECT_EQ(state.fleetRepresentative(get(plain)).id, low.id);
    EXPECT_EQ(state.fleetRepresentative(get(sweeper)).id, low.id);
    // A member elsewhere is not present and does not speak.
    get(low.id).location = movementtest::here(0, 0);
    VehicleId const other = low.id == sweeper ? plain : sweeper;
    EXPECT_EQ(state.fleetRepresentative(get(low.id)).id, other);
}

}  // namespace
}  // namespace vastrel::game
