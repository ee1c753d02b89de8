// Loading a ship from its empire's colonies and bases in its sector.

#include "game/movement/cargo_loading.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::game::steptest {
namespace {

// Builds colonies, ships and bases directly in the state, so that the tests can call loadCargo
// without any order or turn around it.
struct CargoLoading : StepFixture {
    CargoLoading() {
        if (state.colonies.size() < state.galaxy.objects.size()) state.colonies.resize(state.galaxy.objects.size());
    }
    // Each call adds a planet and lengthens the colony list, which may move its elements. A
    // returned reference therefore holds only until the next call, and a test must finish with one
    // colony before it makes another.
    Colony& world(Location where, std::int64_t people, std::int32_t owner = 0) {
        ObjectId const id = planet(where);
        state.colonies.resize(state.galaxy.objects.size());
        Colony& made = colony(id, owner);
        made.population = {PopulationGroup{EmpireId{owner}, people}};
        return made;
    }
    // Any kind but Base gets the ship hull. Either way the vehicle has a single hold, which gives
    // it 12 kT of room.
    VehicleId hauler(Location where, VehicleType kind = VehicleType::Ship) {
        std::int32_t const hull = kind == VehicleType::Base ? kBaseHull : kShipHull;
        return vehicle(design(hull, {kHold}), where).id;
    }
    std::int64_t people(VehicleId id) {
        std::int64_t total = 0;
        for (PopulationGroup const& group : get(id).cargo.population) total += group.amount;
        return total;
    }
};

TEST_F(CargoLoading, ColoniesKeepOneMillionAndRoomBindsByMass) {
    Colony& ten = world(at(0, 5, 5), 10);
    VehicleId const ship = hauler(at(0, 5, 5));
    bool out = true;
    // The colony could spare 9 of its 10 million, but the ship has room for 2, which leaves 8. The
    // flag starts as true, so the false below shows that loadCargo writes it on success too.
    EXPECT_EQ(movement::loadCargo(stepRules(), state, ship, UnitChoice{}, 100, &out), 2);
    EXPECT_FALSE(out);
    EXPECT_EQ(ten.population.front().amount, 8);

    Colony& one = world(at(0, 6, 6), 1);
    VehicleId const other = hauler(at(0, 6, 6));
    // The last million may not leave, so there was nothing to take. The flag comes back false
    // because room was not what stopped the load.
    EXPECT_EQ(movement::loadCargo(stepRules(), state, other, UnitChoice{}, 100, &out), 0);
    EXPECT_FALSE(out);
    EXPECT_EQ(one.population.front().amount, 1);

    // Full already: people were there, nothing moved.
    EXPECT_EQ(movement::loadCargo(stepRules(), state, ship, UnitChoice{}, 100, &out), 0);
    EXPECT_TRUE(out);
}

TEST_F(CargoLoading, BasesMayBeEmptiedUnlessCloaked) {
    VehicleId const base = hauler(at(0, 7, 7), VehicleType::Base);
    get(base).cargo.population = {PopulationGroup{EmpireId{0}, 2}};
    VehicleId const ship = hauler(at(0, 7, 7));
    get(base).status = kVehicleCloaked;
    // The base belongs to the same empire and holds people, but while it is cloaked it gives
    // nothing.
    EXPECT_EQ(movement::loadCargo(stepRules(), state, ship, UnitChoice{}, 100), 0);
    get(base).status = kVehicleNormal;
    EXPECT_EQ(movement::loadCargo(stepRules(), state, ship, UnitChoice{}, 100), 2);
    // A base keeps no last million back, and a group that reaches 0 is removed instead of staying
    // with amount 0.
    EXPECT_TRUE(get(base).cargo.population.empty());
    EXPECT_EQ(people(ship), 2);
}

TEST_F(CargoLoading, UnitsOfTheChosenKindLoadAsRoomAllows) {
    std::int32_t const fighters = design(kFighterHull, {kEngine});
    std::int32_t const drones = design(kDroneHull, {kEngine});
    Colony& home = world(at(0, 8, 8), 5);
    home.cargo.units = {UnitStack{drones, 2}, UnitStack{fighters, 3}};
    VehicleId const ship = hauler(at(0, 8, 8));
    std::int64_t const size = std::max(1, stepRules().hullSize(state.designs[static_cast<std::size_t>(fighters)]));
    // Whole units only: 12 kT over the hull size, rounded down, and no more than the 3 in store. A
    // size of 5 would let 2 aboard. The lower bound of 1 on the size avoids a division by zero.
    std::int64_t const fits = std::min<std::int64_t>(3, 12 / size);
    bool out = true;
    EXPECT_EQ(movement::loadCargo(stepRules(), state, ship, UnitChoice{-1, VehicleType::Fighter, true}, 100, &out),
              fits);
    EXPECT_EQ(out, fits == 0);
    ASSERT_FALSE(get(ship).cargo.units.empty());
    EXPECT_EQ(get(ship).cargo.units.front().design, fighters);
    // The drones come first in the colony's list, yet the choice by kind passes over them and
    // takes none.
    EXPECT_EQ(home.cargo.units.front().design, drones);
    EXPECT_EQ(home.cargo.units.front().count, 2);
}

}  // namespace
}  // namespace vastrel::game::steptest
