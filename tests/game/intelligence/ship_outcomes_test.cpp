/*
 * Exercises the effects that act on a single vehicle, kinds 0 to 7, and the handling of kind
 * numbers at the end of the list. Most tests go through TurnContext::applyEffect against one enemy
 * ship made by the fixture; two call the rules' effectDamage directly to see how damage spreads.
 * Tests of drawn results replay the draws on a copy of the generator, so a change in the number or
 * order of draws fails them too.
 */
#include "game/intelligence/intel_effects.h"

#include "../economy/economy_fixture.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

class ShipOutcomes : public testing::EconomyFixture {
protected:
    // Position of the component that the constructor appends. It depends on the length of the base
    // component list.
    static constexpr std::int32_t kArmorPlate = 5;

    ShipOutcomes() {
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.vehicleSizes[kShipHull].name = "Frigate";
            ruleset.components.push_back(testing::component("Armor Plate", 6, {}, {testing::ability("Armor", "1")}));
            ruleset.components.back().structure = 20;
        });
        state.galaxy.systems.edit()[0].name = "Ardent";
        state.galaxy.systems.edit()[1].name = "Brisk";
        state.empires[0].name = "Orrin";
        // The armour plate is entry 0 with a structure of 20, followed by two platings of 10 each.
        // The damage tests rely on this order and on the total of 40.
        Vehicle& made = vehicle(kEnemy, design(kShipHull, {{kArmorPlate, -1}, {kPlating, -1}, {kPlating, -1}}),
                                Location{kAway, Sector{4, 5}});
        made.name = "Lance";
        state.designs.edit()[static_cast<std::size_t>(made.design)].name = "Lancer";
        target = made.id;
        context = std::make_unique<TurnContext>(*rules, state);
    }

    // Looks the ship up by id at each call, so changes to the vehicle list cannot leave a stale
    // reference. A lost ship can still be found here with a count of 0.
    Vehicle& ship() { return *state.findVehicle(target); }

    EffectOutcome apply(std::uint32_t kind, std::int32_t amount, EmpireId source = kUs) {
        IntelTarget aim;
        aim.target = kEnemy;
        aim.source = source;
        aim.vehicle = target;
        return context->applyEffect(kind, aim, amount, random);
    }

    VehicleId target;
    std::unique_ptr<TurnContext> context;  // made once the rules are final
    Random random = RandomState::fromSeed(64);
};

TEST_F(ShipOutcomes, TheTargetIsNamedForTheMessages) {
    EffectOutcome const outcome = apply(1, 0);
    EXPECT_EQ(outcome.texts.VehicleName, "Lance");
    EXPECT_EQ(outcome.texts.VehicleSize, "Frigate");
    EXPECT_EQ(outcome.texts.DesignName, "Lancer");
    EXPECT_EQ(outcome.texts.SystemName, "Brisk");
    EXPECT_EQ(outcome.texts.SectorName, "(4, 5)");
    EXPECT_FALSE(outcome.texts.ActualAmount.has_value());

    IntelTarget both;
    both.vehicle = target;
    both.system = kHome;
    // A ship's own position wins over a system named beside it. Kind 45 is refused, yet its texts
    // are filled in, which lets the names be checked without changing the state.
    EXPECT_EQ(context->applyEffect(45, both, 0, random).texts.SystemName, "Brisk");
    IntelTarget placeOnly;
    placeOnly.system = kHome;
    EffectOutcome const middle = context->applyEffect(45, placeOnly, 0, random);
    EXPECT_EQ(middle.texts.SystemName, "Ardent");
    // With just a system to go by, the sector is the middle of the map.
    EXPECT_EQ(middle.texts.SectorName, "(6, 6)");
}

TEST_F(ShipOutcomes, ADeadShipIsNotFound) {
    ship().count = 0;
    // Covers each effect on a ship in turn; a ship with a count of 0 is refused and not named
    // either.
    for (std::uint32_t kind = 0; kind < 8; ++kind) {
        EffectOutcome const outcome = apply(kind, 10);
        EXPECT_FALSE(outcome.done) << kind;
        EXPECT_TRUE(outcome.texts.VehicleName.empty()) << kind;
    }
}

TEST_F(ShipOutcomes, KindsBeyondTheListAreDoneAndIntelligenceDefenseNever) {
    EXPECT_FALSE(apply(44, 1).done);
    EXPECT_FALSE(apply(45, 1).done);
    EXPECT_TRUE(apply(46, 1).done);
    EXPECT_TRUE(apply(255, 1).done);
    // 256 + 44 is 300, whose low 8 bits are 44, so it is refused like 44 itself. Taken at full
    // width it would lie beyond the list and count as done.
    EXPECT_FALSE(apply(256 + 44, 1).done);  // only the low 8 bits count
    EXPECT_EQ(apply(256 + 1, 2).amount, 0);  // as kind 1 on a ship with no movement left
}

TEST_F(ShipOutcomes, MovementAndSupplyLosses) {
    struct Case {
        std::uint32_t kind;
        std::int32_t left;
        std::int32_t amount;
        bool done;
        std::int64_t reported;
        std::int64_t after;
    };
    // The two kinds differ on odd amounts: a negative movement loss on a ship that can still move
    // is done with 0 reported, while a supply loss of zero or less is refused. Both take no more
    // than is left and are refused when nothing is.
    for (Case const c : {Case{1, 3, 5, true, 3, 0}, Case{1, 3, -5, true, 0, 3}, Case{1, 0, 5, false, 0, 0},
                         Case{1, 9, kMost, true, 9, 0}, Case{2, 100, 30, true, 30, 70}, Case{2, 0, 30, false, 0, 0},
                         Case{2, 100, 0, false, 0, 100}, Case{2, 100, kLeast, false, 0, 100}}) {
        ship().movement = c.left;
        ship().supply = c.left;
        EffectOutcome const outcome = apply(c.kind, c.amount);
        EXPECT_EQ(outcome.done, c.done) << c.kind << " " << c.amount;
        EXPECT_EQ(outcome.amount, c.reported) << c.kind << " " << c.amount;
        EXPECT_EQ(c.kind == 1 ? ship().movement : ship().supply, c.after) << c.kind << " " << c.amount;
    }
}

TEST_F(ShipOutcomes, ExperienceNeverFallsBelowZeroNorWraps) {
    struct Case {
        std::int32_t before;
        std::int32_t amount;
        bool done;
        std::int32_t after;
        std::int64_t reported;
    };
    // From 4, a change of -10 stops at 0 and reports -4. At the upper end the sum stays at the
    // largest value, and a ship already there is done with a change of 0. At zero, a further loss
    // is refused.
    for (Case const c : {Case{4, -10, true, 0, -4}, Case{0, -1, false, 0, 0}, Case{4, 6, true, 10, 6},
                         Case{5, kMost, true, kMost, kMost - 5}, Case{5, kLeast, true, 0, -5},
                         Case{kMost, kMost, true, kMost, 0}}) {
        ship().experience = c.before;
        EffectOutcome const outcome = apply(4, c.amount);
        EXPECT_EQ(outcome.done, c.done) << c.before << " " << c.amount;
        EXPECT_EQ(ship().experience, c.after) << c.before << " " << c.amount;
        EXPECT_EQ(outcome.amount, c.reported) << c.before << " " << c.amount;
    }
}

TEST_F(ShipOutcomes, CargoDamageEmptiesTheHoldAndReportsTheAmountsSize) {
    std::int32_t const fighter = design(kFighterHull);
    EXPECT_FALSE(apply(5, 7).done);
    for (std::int32_t const amount : {-7, kLeast, kMost}) {
        ship().cargo.population = {PopulationGroup{kEnemy, 3}};
        ship().cargo.units = {UnitStack{fighter, 4}, UnitStack{99, 2}};
        EffectOutcome const outcome = apply(5, amount);
        EXPECT_TRUE(outcome.done);
        // The value is widened before the sign is turned, because the size of kLeast does not fit
        // in 32 bits. The hold is emptied whatever the amount is.
        EXPECT_EQ(outcome.amount, amount < 0 ? -std::int64_t{amount} : amount);
        EXPECT_EQ(ship().cargo, Cargo{});
    }
    // Three rounds of four fighters each. The stack of design 99, which the test never creates,
    // disappears without being counted.
    EXPECT_EQ(state.designs[static_cast<std::size_t>(fighter)].lost, 12);
}

TEST_F(ShipOutcomes, ARebelShipJoinsTheSourceUnlessMothballed) {
    state.empires[0].new_vehicles_under_minister = 1;
    ship().status = kVehicleMothballed;
    EXPECT_FALSE(apply(3, 0).done);
    ship().status = kVehicleNormal;
    // No empire has this id, so there is nobody to join.
    EXPECT_FALSE(apply(3, 0, EmpireId{7}).done);
    EffectOutcome const outcome = apply(3, 0);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.amount, 1);
    EXPECT_EQ(ship().owner, kUs);
    // The flag comes from the new owner's setting for new vehicles, switched on above.
    EXPECT_EQ(ship().minister, 1);
}

TEST_F(ShipOutcomes, NewOrdersTakeThreeDrawsAndLeaveTheFleet) {
    Vehicle& mate = vehicle(kEnemy, ship().design, ship().location);
    Fleet fleet;
    fleet.owner = kEnemy;
    fleet.location = ship().location;
    fleet.members = {target, mate.id};
    FleetId const fleetId = state.addFleet(fleet).id;
    ship().fleet = fleetId;
    mate.fleet = fleetId;
    ship().repeat_orders = 1;

    Random expected = random;
    // The draws are one of 2 systems, then x, then y, each from 0 to 12. They stand in separate
    // statements so that their order is fixed.
    auto const system = static_cast<std::int32_t>(expected.below(2));
    auto const x = static_cast<std::uint8_t>(expected.below(13));
    auto const y = static_cast<std::uint8_t>(expected.below(13));
    EffectOutcome const outcome = apply(6, 0);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(random, expected);
    ASSERT_EQ(ship().orders.size(), 1U);
    EXPECT_EQ(ship().orders[0].kind, 0);
    EXPECT_EQ(ship().orders[0].location, (Location{SystemId{system}, Sector{x, y}}));
    EXPECT_EQ(ship().repeat_orders, 0);
    EXPECT_TRUE(ship().fleet.isNone());

    ship().status = kVehicleMothballed;
    EXPECT_FALSE(apply(6, 0).done);
}

TEST_F(ShipOutcomes, AMovedShipBreaksUpItsFleet) {
    Vehicle& mate = vehicle(kEnemy, ship().design, ship().location);
    VehicleId const mateId = mate.id;
    Fleet fleet;
    fleet.owner = kEnemy;
    fleet.location = ship().location;
    fleet.members = {target, mateId};
    FleetId const fleetId = state.addFleet(fleet).id;
    ship().fleet = fleetId;
    mate.fleet = fleetId;
    mate.orders = {Order{}};
    std::int64_t const stamp = ship().arrival_serial;

    Random expected = random;
    // The system is drawn from 1 to 2 and shifted to start at 0. The sector is a single draw over
    // the 169 cells of a 13 by 13 map: cell 100 is x = 9 and y = 7, as 7 * 13 + 9 = 100.
    std::int32_t const system = expected.uniform(1, 2) - 1;
    std::int32_t const cell = expected.uniform(0, 168);
    EffectOutcome const outcome = apply(7, 0);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(random, expected);
    Location const there{SystemId{system}, Sector{static_cast<std::uint8_t>(cell % 13), static_cast<std::uint8_t>(cell / 13)}};
    EXPECT_EQ(ship().location, there);
    EXPECT_EQ(outcome.texts.SystemName, system == 0 ? "Ardent" : "Brisk");
    // The stamp changes only when the ship ends up in another system; a jump within Brisk keeps
    // it.
    EXPECT_EQ(ship().arrival_serial == stamp, system == kAway.value);
    EXPECT_TRUE(ship().fleet.isNone());
    EXPECT_EQ(state.fleet(fleetId), nullptr);
    Vehicle const& left = *state.findVehicle(mateId);
    EXPECT_TRUE(left.fleet.isNone());
    // The ship left behind loses its orders along with the fleet but stays where it was.
    EXPECT_TRUE(left.orders.empty());
    EXPECT_EQ(left.location, (Location{kAway, Sector{4, 5}}));
}

TEST_F(ShipOutcomes, OneSystemKeepsTheArrivalStamp) {
    state.galaxy.systems.edit().pop_back();
    // Brisk no longer exists after the line above, so the ship must stand in the remaining system
    // before the effect runs.
    ship().location.system = kHome;
    std::int64_t const stamp = ship().arrival_serial;
    EXPECT_TRUE(apply(7, 0).done);
    EXPECT_EQ(ship().location.system, kHome);
    EXPECT_EQ(ship().arrival_serial, stamp);
}

TEST_F(ShipOutcomes, DamageFillsTheArmourThenADrawnEntry) {
    Random expected = random;
    // Of 30 points the armour absorbs 20, and the other 10 destroy one of the two platings. The
    // draw picks between entries 1 and 2, hence the offset.
    std::size_t const hit = 1 + static_cast<std::size_t>(expected.below(2));
    EXPECT_EQ(rules->effectDamage(state, ship(), 30, random), 30);
    EXPECT_EQ(random, expected);
    ComponentDamage wanted = {20, 0, 0};
    wanted[hit] = 10;
    EXPECT_EQ(ship().component_damage, wanted);

    // The last working entry is taken without a draw; what is left over
    // finds nothing.
    EXPECT_EQ(rules->effectDamage(state, ship(), 15, random), 10);
    EXPECT_EQ(random, expected);
    EXPECT_EQ(rules->effectDamage(state, ship(), 15, random), 0);
    EXPECT_EQ(rules->effectDamage(state, ship(), -5, random), 0);
}

TEST_F(ShipOutcomes, ShipDamageThatDestroysEverythingLosesTheShip) {
    EffectOutcome const outcome = apply(0, kMost);
    EXPECT_TRUE(outcome.done);
    // The structure of the three entries, 20 + 10 + 10, is all that can be dealt, however large
    // the amount.
    EXPECT_EQ(outcome.amount, 40);
    EXPECT_EQ(ship().count, 0);
    ASSERT_EQ(context->happinessEvents.size(), 2U);
    EXPECT_EQ(context->happinessEvents[0].trigger, "Any Ship Lost");
    EXPECT_TRUE(apply(0, kLeast).texts.VehicleName.empty());
}

TEST_F(ShipOutcomes, AUnitGroupLosesWholeUnits) {
    std::int32_t const fighter = design(kFighterHull);
    Vehicle& group = vehicle(kEnemy, fighter, Location{kAway, {}});
    group.count = 3;
    state.designs.edit()[static_cast<std::size_t>(fighter)].entries = {{kPlating, -1}};
    // A fighter now has a structure of 10, so 25 points destroy two. The last 5 are not enough for
    // a third; they are neither reported nor kept as damage.
    EXPECT_EQ(rules->effectDamage(state, group, 25, random), 20);
    EXPECT_EQ(group.count, 1);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(fighter)].lost, 2);
}

}  // namespace
}  // namespace vastrel::game
