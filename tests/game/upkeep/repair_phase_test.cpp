// The repair phase: a place's capacity spent vehicle by vehicle, emergency
// parts only at a yard, the repair priorities, and the places kept apart.

#include "upkeep_fixture.h"

#include "game/movement/movement_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::upkeeptest {
namespace {

// It doubles as a marker: damagedShip gives it to each ship, so a movement still at 99 after the
// phase means the phase did not visit that ship.
constexpr std::int32_t kFull = 99;  // more movement than any ship here can have

class RepairPhase : public UpkeepFixture {
protected:
    // A dock that repairs 3 components a turn at the place.
    void dock(Location where) { add(design(kBaseHull, {kRepairBay}), where); }

    // Entry i of damage belongs to part i, with 0 for an intact part. The tests take the id from
    // the returned reference at once and look the ship up again with get, so that no reference is
    // held while further vehicles are added.
    Vehicle& damagedShip(std::vector<std::int32_t> parts, std::vector<std::int32_t> damage, Location where) {
        Vehicle& ship = add(design(kShipHull, std::move(parts)), where);
        ship.component_damage.assign(damage.begin(), damage.end());
        ship.supply = 500;
        ship.movement = kFull;
        return ship;
    }

    std::vector<std::int32_t> damageOf(VehicleId id) {
        ComponentDamage const& damage = get(id).component_damage;
        return {damage.begin(), damage.end()};
    }
    // Worked out from the damage as it stands at the call, so it has to be asked after the phase
    // to give the speed of the repaired ship.
    std::int32_t speedOf(VehicleId id) { return movement::currentSpeed(rules, state, get(id)); }
};

// One point of capacity mends one component completely, however damaged it is. Of the 3 points the
// first ship takes 2, for engine and armor, the second gets its engine mended with the last one
// and keeps armor damage 6, and the third gets nothing.
TEST_F(RepairPhase, ThePlacesCapacityGoesToTheFirstShipsAndStopsWhenSpent) {
    dock(at(2, 2));
    VehicleId const first = damagedShip({kStore, kEngine, kArmor}, {0, 4, 6}, at(2, 2)).id;
    VehicleId const second = damagedShip({kStore, kEngine, kArmor}, {0, 4, 6}, at(2, 2)).id;
    VehicleId const third = damagedShip({kStore, kEngine, kArmor}, {0, 4, 6}, at(2, 2)).id;
    // The expected damage below holds only for a capacity of exactly 3, so a changed rate stops
    // the test here.
    ASSERT_EQ(rules.repairRate(state, kOurs, at(2, 2)), 3);

    context.repairPhase(kOurs);

    EXPECT_EQ(damageOf(first), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(damageOf(second), (std::vector<std::int32_t>{0, 0, 6}));
    EXPECT_EQ(damageOf(third), (std::vector<std::int32_t>{0, 4, 6}));
    // A visited ship gets its movement set to the speed it has after the repairs, also when it was
    // mended only in part.
    EXPECT_EQ(get(first).movement, speedOf(first));
    EXPECT_EQ(get(second).movement, speedOf(second));
    // Without this the check before it would prove little: a speed of 99 would match a movement
    // that the phase had left alone.
    EXPECT_LT(speedOf(second), kFull);
    EXPECT_EQ(get(third).movement, kFull);  // reached after the capacity ran out
}

// Capacity is not pooled. The dock in the dark system has one point left after two armors, yet the
// fourth armor at the other dock stays damaged.
TEST_F(RepairPhase, EachPlaceHasItsOwnCapacityAndPlacesWithoutOneRepairNothing) {
    dock(at(2, 2));
    dock(at(0, 0, kDark));
    VehicleId const here = damagedShip({kArmor, kArmor, kArmor, kArmor}, {1, 1, 1, 1}, at(2, 2)).id;
    VehicleId const there = damagedShip({kArmor, kArmor}, {1, 1}, at(0, 0, kDark)).id;
    VehicleId const away = damagedShip({kArmor}, {1}, at(5, 5)).id;
    VehicleId const foreign = add(design(kShipHull, {kArmor}, kTheirs), at(2, 2), kTheirs).id;
    get(foreign).component_damage = {1};

    context.repairPhase(kOurs);

    EXPECT_EQ(damageOf(here), (std::vector<std::int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(damageOf(there), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(damageOf(away), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(damageOf(foreign), (std::vector<std::int32_t>{1}));
    // With no capacity at its place the ship is not visited, so its movement is not refreshed
    // either.
    EXPECT_EQ(get(away).movement, kFull);
}

// The battery is the emergency part here and the armor an ordinary one. The armor is mended in
// every row and the dock's 3 points cover both parts, so a battery left at 5 can only be due to
// the yard.
TEST_F(RepairPhase, EmergencyPartsAreRepairedOnlyAtASpaceYard) {
    struct Case {
        char const* yard;
        std::vector<std::int32_t> after;
    };
    // Vehicles and colonies stay in the state from case to case. A sector of its own for each case
    // keeps an earlier yard from serving a later ship.
    std::uint8_t row = 0;
    for (Case const& c : {Case{"none", {5, 0}}, Case{"ship", {0, 0}}, Case{"colony", {0, 0}},
                          Case{"cloaked colony", {5, 0}}, Case{"mothballed ship", {5, 0}}}) {
        SCOPED_TRACE(c.yard);
        Location const place = at(3, row++);
        dock(place);
        VehicleId const ship = damagedShip({kBattery, kArmor}, {5, 5}, place).id;
        std::string const yard = c.yard;
        if (yard == "ship" || yard == "mothballed ship") {
            Vehicle& builder = add(design(kBaseHull, {kYard}), place);
            // A mothballed yard does not count, so the battery keeps its damage as it does with no
            // yard at all.
            if (yard == "mothballed ship") builder.status = kVehicleMothballed;
        }
        if (yard == "colony" || yard == "cloaked colony") {
            // A cloaked colony's shipyard counts as little as a mothballed one, although the
            // colony belongs to the same empire.
            colonise(place, {kShipyard}).cloaked = yard == "cloaked colony" ? 1 : 0;
        }
        context.repairPhase(kOurs);
        EXPECT_EQ(damageOf(ship), c.after);
    }
}

// The same ship goes through the phase twice. The prototype is passed over at first without
// holding up the armor behind it, and is mended once the tech level allows building it.
TEST_F(RepairPhase, ComponentsTheEmpireCannotBuildAreNotRepaired) {
    dock(at(2, 2));
    VehicleId const ship = damagedShip({kPrototype, kArmor}, {3, 3}, at(2, 2)).id;
    context.repairPhase(kOurs);
    EXPECT_EQ(damageOf(ship), (std::vector<std::int32_t>{3, 0}));

    state.empires[0].research.tech_levels = {5};
    context.repairPhase(kOurs);
    EXPECT_EQ(damageOf(ship), (std::vector<std::int32_t>{0, 0}));
}

// Five damaged parts compete for 3 points. With "Supply" and "Engines" the store and the engine go
// first, and the last point falls to the first armor, which leaves {0, 0, 2, 0, 2}. Names match
// whatever their case and the spaces around them.
TEST_F(RepairPhase, PrioritiesRepairTheirGroupsFirstThenTheRestInDesignOrder) {
    struct Case {
        std::vector<std::string> priorities;
        std::vector<std::int32_t> after;  // damage left on Armor, Engine, Armor, Store, Cloak
    };
    Case const cases[] = {
        {{}, {0, 0, 0, 2, 2}},
        {{"cloaks"}, {0, 0, 2, 2, 0}},
        {{"  Supply ", "Cloaks"}, {0, 2, 2, 0, 0}},
        {{"Supply", "Engines"}, {0, 0, 2, 0, 2}},
        {{"Weapons"}, {0, 0, 0, 2, 2}},  // a group no part belongs to changes nothing
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.priorities));
        // The ship of the case before still has two damaged parts and would take capacity ahead of
        // the new one.
        state.vehicles.clear();
        dock(at(2, 2));
        VehicleId const ship = damagedShip({kArmor, kEngine, kArmor, kStore, kCloak}, {2, 2, 2, 2, 2}, at(2, 2)).id;
        state.empires[0].repair_priorities = c.priorities;
        context.repairPhase(kOurs);
        EXPECT_EQ(damageOf(ship), c.after);
    }
}

// The dock could mend the single armor with ease, so damage still at 1 and movement still at 99
// show that both calls returned without touching anything.
TEST_F(RepairPhase, NothingForAnEmpireThatIsUnknownOrDead) {
    dock(at(2, 2));
    VehicleId const ship = damagedShip({kArmor}, {1}, at(2, 2)).id;
    context.repairPhase(EmpireId{7});
    state.empires[0].alive = 0;
    context.repairPhase(kOurs);
    EXPECT_EQ(damageOf(ship), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(get(ship).movement, kFull);
}

}  // namespace
}  // namespace vastrel::game::upkeeptest
