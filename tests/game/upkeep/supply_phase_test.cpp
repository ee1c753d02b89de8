// The supply phase: what units and cloaks use, the cloaks that drop, the
// resupply after the use, fleet sharing, the limits and the lost drones.

#include "upkeep_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::upkeeptest {
namespace {

class SupplyPhase : public UpkeepFixture {
protected:
    // The values are set straight on the vehicle, without regard to its storage, so a test can
    // start a group with too much supply or with less than zero.
    Vehicle& group(HullKind hullIndex, std::vector<std::int32_t> parts, std::int32_t count, std::int64_t supply,
                   std::uint8_t status = kVehicleNormal, Location where = at(4, 4)) {
        Vehicle& made = add(design(hullIndex, std::move(parts)), where);
        made.count = count;
        made.supply = supply;
        made.status = status;
        return made;
    }

    // The movement of 99 is more than the ship can have, so that a dropped cloak shows as a lower
    // movement.
    Vehicle& ship(std::vector<std::int32_t> parts, std::int64_t supply, std::uint8_t status = kVehicleNormal,
                  Location where = at(4, 4)) {
        Vehicle& made = group(kShipHull, std::move(parts), 1, supply, status, where);
        made.movement = 99;
        return made;
    }

    // Keeps the order in which the entries were logged, which matters where a group decloaks
    // before it is destroyed.
    std::vector<std::string> titles(EmpireId empire = kOurs) {
        std::vector<std::string> found;
        for (LogEntry const& entry : log(empire)) found.push_back(entry.title);
        return found;
    }
};

// A group that is not cloaked uses 5 a unit, so ten use 50. A cloaked one uses 7 for each cloak in
// place of the 5: ten cloaks use 70, and a group with cloaks on four of its ten units uses 4 * 7 =
// 28, the other six adding nothing.
TEST_F(SupplyPhase, FighterGroupsUseFivePerUnitOrWhenCloakedOnlyTheirCloaks) {
    std::int32_t const plain = design(kFighterHull, {kStore});
    std::int32_t const cloaked = design(kFighterHull, {kStore, kCloak});
    struct Case {
        char const* what;
        std::int32_t design;
        std::uint8_t status;
        // Left empty, the whole group is of the vehicle's own design. Otherwise the stacks split
        // the group by design, and their counts add up to its ten units.
        UnitStacks stacks;
        std::int64_t used;
    };
    Case const cases[] = {
        {"ten fighters", plain, kVehicleNormal, {}, 50},
        {"ten cloaked fighters", cloaked, kVehicleCloaked, {}, 70},
        {"ten cloaking fighters, not cloaked", cloaked, kVehicleNormal, {}, 50},
        {"four of ten with cloaks", cloaked, kVehicleCloaked, {UnitStack{cloaked, 4}, UnitStack{plain, 6}}, 28},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Vehicle& fighters = add(c.design, at(4, 4));
        fighters.count = 10;
        fighters.stacks = c.stacks;
        // Far more than any case uses, so no cloak drops for want of supply and the difference
        // from 1000 is exactly the use.
        fighters.supply = 1000;
        fighters.status = c.status;
        VehicleId const id = fighters.id;
        context.supplyPhase(kOurs);
        EXPECT_EQ(get(id).supply, 1000 - c.used);
        EXPECT_EQ(get(id).status, c.status);
        // The next case then runs with its own group alone.
        state.vehicles.clear();
    }
}

// Drones pay for their cloaks on top of their normal use, unlike fighters. Three use 3 * 200 =
// 600, or 3 * (200 + 7) = 621 when cloaked. Ending at 0 is enough to be lost, so 601 leaves a
// living group with 1 and 600 does not.
TEST_F(SupplyPhase, DronesUseTheirSettingAndCloaksPerUnitAndAreLostOnceDry) {
    struct Case {
        char const* what;
        std::vector<std::int32_t> parts;
        std::uint8_t status;
        std::int64_t supply;
        std::int64_t left;  // 0: lost
    };
    Case const cases[] = {
        {"three drones", {kStore}, kVehicleNormal, 601, 1},
        {"three drones, just enough", {kStore}, kVehicleNormal, 600, 0},
        {"three cloaked drones", {kStore, kCloak}, kVehicleCloaked, 622, 1},
        {"three cloaked drones, just enough", {kStore, kCloak}, kVehicleCloaked, 621, 0},
        {"three drones already dry", {kStore}, kVehicleNormal, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        state.vehicles.clear();
        // The log would otherwise still hold the entries of earlier cases, and the survivors are
        // expected to log nothing.
        state.empires[0].turn_log.clear();
        Vehicle& drones = group(kDroneHull, c.parts, 3, c.supply, c.status);
        VehicleId const id = drones.id;
        // Name and design are noted before the phase, so the checks on a lost group do not depend
        // on what the phase leaves in its record.
        std::string const name = drones.name;
        std::int32_t const kind = drones.design;
        context.supplyPhase(kOurs);
        // A lost group keeps its record with a count of 0, so it can still be looked up by id.
        Vehicle const& after = get(id);
        EXPECT_EQ(after.supply, c.left);
        if (c.left > 0) {
            EXPECT_EQ(after.count, 3);
            EXPECT_EQ(after.status, c.status);
            EXPECT_TRUE(log().empty());
            continue;
        }
        EXPECT_EQ(after.count, 0);
        // The design counts units and not groups, hence 3 for one lost group. Each case makes a
        // design of its own, so the count starts from 0 again.
        EXPECT_EQ(state.designs[static_cast<std::size_t>(kind)].lost, 3);
        ASSERT_FALSE(log().empty());
        LogEntry const& lost = log().back();
        EXPECT_EQ(lost.title, name + " destroyed");
        EXPECT_EQ(lost.text, "Ran out of supplies.");
        // A cloaked group drops its cloak first, as it runs dry.
        std::vector<std::string> expected;
        if (c.status == kVehicleCloaked) expected.push_back(name + " decloaked");
        expected.push_back(name + " destroyed");
        EXPECT_EQ(titles(), expected);
    }
}

// Both uses come from the settings of the rules: ten fighters at 3 use 30, and three drones at 50
// use 3 * (50 + 7) = 171 and end at 829. The 7 for a cloak belongs to the part and is not changed
// by the drone setting.
TEST_F(SupplyPhase, TheDataSetSetsWhatFightersAndDronesUse) {
    ruleset::Ruleset set = upkeepRules();
    set.settings.set("Fighter Supply Usage Per Turn", "3");
    set.settings.set("Drone Supply Usage Per Turn", "50");
    std::shared_ptr<Rules const> const thrifty = testing::makeRules(std::move(set));
    VehicleId const fighters = group(kFighterHull, {kStore}, 10, 1000).id;
    VehicleId const drones = group(kDroneHull, {kStore, kCloak}, 3, 1000, kVehicleCloaked).id;
    // The fixture's own context works with the unchanged rules, so the altered ones need a context
    // of their own over the same state.
    TurnContext thriftyContext(*thrifty, state);
    thriftyContext.supplyPhase(kOurs);
    EXPECT_EQ(get(fighters).supply, 970);
    EXPECT_EQ(get(drones).supply, 1000 - 3 * (50 + 7));
}

// A cloak costs 7, so 100 becomes 93, while 5 falls short, ends at 0 and drops the cloak. A cloak
// with damage 10 is destroyed and uses nothing, which leaves the 1000 whole; with damage 9 it
// still works and is paid for. The reactor keeps a ship supplied even from 0 and fills it to
// 60000.
TEST_F(SupplyPhase, CloaksAreKeptWhileSuppliedAndDropWhenDryOrBroken) {
    struct Case {
        char const* what;
        std::vector<std::int32_t> parts;
        std::vector<std::int32_t> damage;
        std::int64_t supply;
        bool keeps;
        std::int64_t left;
    };
    Case const cases[] = {
        {"supplied", {kStore, kCloak}, {0, 0}, 100, true, 93},
        {"runs dry", {kStore, kCloak}, {0, 0}, 5, false, 0},
        {"dry, with a quantum reactor", {kStore, kCloak, kReactor}, {0, 0, 0}, 0, true, 60000},
        {"cloak destroyed, full supply", {kStore, kCloak}, {0, 10}, 1000, false, 1000},
        {"cloak damaged but working", {kStore, kCloak}, {0, 9}, 1000, true, 993},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        state.vehicles.clear();
        state.empires[0].turn_log.clear();
        Vehicle& cloaked = ship(c.parts, c.supply, kVehicleCloaked);
        cloaked.component_damage.assign(c.damage.begin(), c.damage.end());
        VehicleId const id = cloaked.id;
        context.supplyPhase(kOurs);
        Vehicle const& after = get(id);
        EXPECT_EQ(after.status, c.keeps ? kVehicleCloaked : kVehicleNormal);
        EXPECT_EQ(after.supply, c.left);
        if (c.keeps) {
            EXPECT_TRUE(log().empty());
            continue;
        }
        // Losing the cloak also brings the movement down from the 99 that the helper gave.
        EXPECT_LT(after.movement, 99);
        // Exactly one entry, so a ship that drops its cloak is not reported twice.
        ASSERT_EQ(log().size(), 1u);
        LogEntry const& entry = log()[0];
        EXPECT_EQ(entry.title, after.name + " decloaked");
        EXPECT_EQ(entry.text, "Its cloak could no longer be kept up.");
        EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Miscellaneous));
        // An entry's location is optional, so the expected one is wrapped to show that it is
        // present as well as right.
        EXPECT_EQ(entry.location, std::optional<Location>(at(4, 4)));
    }
}

// Both groups stand at supply 0, which would drop a ship's cloak. Satellites keep no supply, so
// being dry does not count against them and only the destroyed cloak drops.
TEST_F(SupplyPhase, UnitsThatKeepNoSupplyLoseOnlyCloaksTheyCanNoLongerRaise) {
    Vehicle& working = group(kSatelliteHull, {kCloak}, 2, 0, kVehicleCloaked);
    VehicleId const keeps = working.id;
    Vehicle& broken = group(kSatelliteHull, {kCloak}, 2, 0, kVehicleCloaked);
    // The design has the cloak as its one part, and damage of 10 destroys it.
    broken.component_damage = {10};
    VehicleId const drops = broken.id;
    context.supplyPhase(kOurs);
    EXPECT_EQ(get(keeps).status, kVehicleCloaked);
    EXPECT_EQ(get(drops).status, kVehicleNormal);
    EXPECT_EQ(titles(), std::vector<std::string>{get(drops).name + " decloaked"});
}

// The cloak needs 7 and the ship has 5, so it decloaks first and is then filled to 1000 by the
// depot. Resupplying first would have kept the cloak and left 993.
TEST_F(SupplyPhase, TheUseComesBeforeTheResupplySoACloakDropsEvenAtADepot) {
    colonise(at(4, 4), {kDepot});
    VehicleId const id = ship({kStore, kCloak}, 5, kVehicleCloaked).id;
    context.supplyPhase(kOurs);
    EXPECT_EQ(get(id).status, kVehicleNormal);
    EXPECT_EQ(get(id).supply, 1000);
}

// The two members hold 101 together, which splits into 50 each with one over, and that one goes to
// the first member. The third ship stands in the same sector outside the fleet and keeps its 7.
TEST_F(SupplyPhase, AFleetSharesItsSupplyAndKeepsAnOddUnit) {
    VehicleId const full = ship({kStore}, 100).id;
    VehicleId const empty = ship({kStore}, 1).id;
    VehicleId const alone = ship({kStore}, 7).id;
    fleet({full, empty}, at(4, 4));
    context.supplyPhase(kOurs);
    // The sum is checked apart from the shares, as rounding must not lose a unit.
    EXPECT_EQ(get(full).supply + get(empty).supply, 101);
    EXPECT_EQ(get(full).supply, 51);
    EXPECT_EQ(get(empty).supply, 50);
    EXPECT_EQ(get(alone).supply, 7);
}

// One store holds 1000, so 5000 is cut to that, and a supply below zero is raised to 0.
TEST_F(SupplyPhase, SupplyEndsWithinZeroAndTheCapacity) {
    VehicleId const over = ship({kStore}, 5000).id;
    VehicleId const under = ship({kStore}, -40).id;
    VehicleId const base = group(kBaseHull, {kStore}, 1, 12).id;
    VehicleId const satellite = group(kSatelliteHull, {kArmor}, 1, 12).id;
    context.supplyPhase(kOurs);
    EXPECT_EQ(get(over).supply, 1000);
    EXPECT_EQ(get(under).supply, 0);
    EXPECT_EQ(get(base).supply, 60000);   // bases never run out
    EXPECT_EQ(get(satellite).supply, 12);  // keeps none, so nothing is asked of it
}

// Our drone is already dry, so any run of the phase for us would lose it. It outlives the calls
// for the unknown and the dead empire and is lost in the last one, while the other empire's
// equally dry drone stays because the phase handles one empire at a time.
TEST_F(SupplyPhase, OtherEmpiresAndUnknownOrDeadEmpiresAreLeftAlone) {
    Vehicle& theirs = add(design(kDroneHull, {kStore}, kTheirs), at(4, 4), kTheirs);
    theirs.supply = 0;
    VehicleId const drone = theirs.id;
    VehicleId const ours = group(kDroneHull, {kStore}, 1, 0).id;
    context.supplyPhase(EmpireId{9});
    state.empires[0].alive = 0;
    context.supplyPhase(kOurs);
    EXPECT_EQ(get(ours).count, 1);
    state.empires[0].alive = 1;
    context.supplyPhase(kOurs);
    EXPECT_EQ(get(ours).count, 0);
    EXPECT_EQ(get(drone).count, 1);
}

}  // namespace
}  // namespace vastrel::game::upkeeptest
