/*
 * Sends TransferCargo orders through the command layer, then calls moveCargo, the rule under it,
 * directly. A transfer moves the least of what is asked, what the source can spare and what the
 * destination has room for; when that comes to zero the order is refused. State carries over from
 * one step to the next within a test, so the expected figures rest on the moves before them and
 * the steps cannot be reordered.
 */
#include "colony_design_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::at;
using testing::ColonyDesignFixture;

// Goes in the field that otherwise holds a unit design's number; with it the race field, not a
// design, picks what moves.
constexpr std::uint32_t kPeople = kMovePopulation;
EmpireId const kOurs{0};

// The sample data set weighs a million people 10 kT; a freighter's hold
// takes 50 kT, a light fighter 20 kT; the fixture's colonies hold 100
// million each, on a Medium (at most 3,000) and a Tiny (at most 500) planet.
struct TransferFixture : ColonyDesignFixture {
    std::int32_t wasp = design(0, "Light Fighter", {}, "Wasp");
    VehicleId hauler = freighter();

    // The braces fill the command by position: source vehicle, source planet, destination vehicle,
    // destination planet, cargo, race, amount. Two fields of one type swapped by mistake would
    // still compile.
    cmd::TransferCargo vehicleToPlanet(VehicleId from, ObjectId to, std::uint32_t what, std::int64_t amount) const {
        return cmd::TransferCargo{from, ObjectId::none(), VehicleId::none(), to, what, kOurs, amount};
    }
    cmd::TransferCargo planetToVehicle(ObjectId from, VehicleId to, std::uint32_t what, std::int64_t amount) const {
        return cmd::TransferCargo{VehicleId::none(), from, to, ObjectId::none(), what, kOurs, amount};
    }
    cmd::TransferCargo planetToPlanet(ObjectId from, ObjectId to, std::int64_t amount) const {
        return cmd::TransferCargo{VehicleId::none(), from, VehicleId::none(), to, kPeople, kOurs, amount};
    }
    PopulationGroups people(std::int64_t millions) const { return {PopulationGroup{kOurs, millions}}; }
};

TEST(TransferCargo, MovesPeopleWithinTheRoomAtDestination) {
    TransferFixture f;
    // Into the hold: 50 kT carry 5 million.
    f.expectDone(f.planetToVehicle(f.home, f.hauler, kPeople, 20));
    EXPECT_EQ(f.get(f.hauler).cargo.population, f.people(5));
    EXPECT_EQ(f.colony(f.home).population, f.people(95));

    // Out of the hold into a colony: everything aboard.
    f.expectDone(f.vehicleToPlanet(f.hauler, f.tiny, kPeople, 10));
    EXPECT_TRUE(f.get(f.hauler).cargo.population.empty());
    EXPECT_EQ(f.colony(f.tiny).population, f.people(105));

    // Between two colonies of one sector.
    f.expectDone(f.planetToPlanet(f.home, f.tiny, 30));
    // No hold lies between the two colonies, so 30 million go at once, more than a freighter could
    // carry: 95 - 30 = 65 and 105 + 30 = 135.
    EXPECT_EQ(f.colony(f.home).population, f.people(65));
    EXPECT_EQ(f.colony(f.tiny).population, f.people(135));
}

TEST(TransferCargo, AColonyKeepsAMillionAndAFullColonyTakesNone) {
    TransferFixture f;
    std::int32_t const bigHauler =
        f.design(0, "Freighter", {"Command Deck", "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold"}, "Big");
    VehicleId const big = f.ship(0, bigHauler);  // room for 20 million
    // With 10 million at home, neither the request for 100 nor the hold's 20 sets the limit; the
    // million that must stay does, so 10 - 1 = 9 go aboard.
    f.colony(f.home).population = f.people(10);
    f.expectDone(f.planetToVehicle(f.home, big, kPeople, 100));
    EXPECT_EQ(f.get(big).cargo.population, f.people(9));
    EXPECT_EQ(f.colony(f.home).population, f.people(1));

    // Filled to the Tiny planet's limit, it has room for 0. The hauler still has 9 million aboard,
    // so the refusal comes from the destination and not from an empty source.
    f.colony(f.tiny).population = f.people(500);
    f.expectRefused(f.vehicleToPlanet(big, f.tiny, kPeople, 5), "Nothing could be moved");
}

TEST(TransferCargo, MovesUnitsBetweenHoldsWithinTheirRoom) {
    TransferFixture f;
    // Written straight into the state, past the capacity check: five fighters weigh 100 kT in a 50
    // kT hold. After three leave, the other two take 40 kT, and the 10 kT left are too little for
    // a fighter of 20.
    f.get(f.hauler).cargo.units = {UnitStack{f.wasp, 5}};
    f.expectDone(f.vehicleToPlanet(f.hauler, f.home, static_cast<std::uint32_t>(f.wasp), 3));
    EXPECT_EQ(f.get(f.hauler).cargo.units, (UnitStacks{{f.wasp, 2}}));
    EXPECT_EQ(f.colony(f.home).cargo.units, (UnitStacks{{f.wasp, 3}}));
    // The colony's own people are no hold.
    EXPECT_EQ(f.colony(f.home).population, f.people(100));

    // Back aboard: the two fighters still aboard leave room for none.
    f.expectRefused(f.planetToVehicle(f.home, f.hauler, static_cast<std::uint32_t>(f.wasp), 10),
                    "Nothing could be moved");

    // Vehicle to vehicle; the emptied stack goes.
    VehicleId const other = f.freighter();
    f.expectDone(cmd::TransferCargo{f.hauler, ObjectId::none(), other, ObjectId::none(),
                                    static_cast<std::uint32_t>(f.wasp), kOurs, 2});
    EXPECT_TRUE(f.get(f.hauler).cargo.units.empty());
    EXPECT_EQ(f.get(other).cargo.units, (UnitStacks{{f.wasp, 2}}));

    // Now the empty hold takes two of the three.
    f.expectDone(f.planetToVehicle(f.home, f.hauler, static_cast<std::uint32_t>(f.wasp), 10));
    // Ten are asked for and three are at the colony, but 50 / 20 gives room for two whole
    // fighters.
    EXPECT_EQ(f.get(f.hauler).cargo.units, (UnitStacks{{f.wasp, 2}}));
    EXPECT_EQ(f.colony(f.home).cargo.units, (UnitStacks{{f.wasp, 1}}));
}

TEST(TransferCargo, RefusesAndChangesNothing) {
    TransferFixture f;
    // One fighter and one million weigh 30 kT together, so 20 kT stay free and a full hold cannot
    // be behind a refusal below.
    f.get(f.hauler).cargo.units = {UnitStack{f.wasp, 1}};
    f.get(f.hauler).cargo.population = f.people(1);
    auto const wasp = static_cast<std::uint32_t>(f.wasp);
    VehicleId const foreignHauler = f.freighter(1);
    VehicleId const wreck = f.freighter();
    // A vehicle with a count of 0 stays in the state but is treated like one that is not ours.
    f.get(wreck).count = 0;
    VehicleId const farHauler = f.freighter();
    f.get(farHauler).location = at(1);
    ObjectId const quarantined = f.planet("Medium", kOurs);
    f.colony(quarantined).plague_level = 1;
    // Gives the planet something to load, so that the plague and not an empty store must be what
    // refuses.
    f.colony(quarantined).cargo.units = {UnitStack{f.wasp, 4}};

    struct Case {
        cmd::TransferCargo command;
        char const* refusal;
    };
    // The table keeps the bare pointer from c_str(), so this string has to outlive it.
    std::string const quarantine = "Nothing can be loaded from a planet quarantined by plague";
    // Some commands are wrong in more than one way and show which check comes first: the far
    // hauler is empty, yet the sector is reported before the lack of cargo. The rows share one
    // state, so a refusal that changed something could upset those after it.
    Case const cases[] = {
        {f.planetToVehicle(f.foreign, f.hauler, kPeople, 1), "No source"},
        {f.planetToVehicle(f.barren, f.hauler, kPeople, 1), "No source"},
        {f.planetToVehicle(ObjectId::none(), f.hauler, kPeople, 1), "No source"},
        {f.planetToVehicle(quarantined, f.hauler, wasp, 1), quarantine.c_str()},
        {f.planetToVehicle(quarantined, f.hauler, kPeople, 1), quarantine.c_str()},
        {f.vehicleToPlanet(f.hauler, f.foreign, wasp, 1), "No destination"},
        // The source vehicle is looked at with the destination.
        {f.vehicleToPlanet(foreignHauler, f.foreign, wasp, 1), "No destination"},
        {f.vehicleToPlanet(foreignHauler, f.home, wasp, 1), "Not your vehicle"},
        {f.vehicleToPlanet(wreck, f.home, wasp, 1), "Not your vehicle"},
        {f.planetToVehicle(f.home, foreignHauler, wasp, 1), "Not your vehicle"},
        {f.planetToVehicle(f.home, wreck, kPeople, 1), "Not your vehicle"},
        {f.planetToVehicle(f.home, farHauler, kPeople, 1), "Both holders must be in the same sector"},
        {f.vehicleToPlanet(farHauler, f.home, kPeople, 1), "Both holders must be in the same sector"},
        {f.planetToPlanet(f.home, f.home, 5), "Pick another colony to move the population to"},
        {cmd::TransferCargo{f.hauler, ObjectId::none(), f.hauler, ObjectId::none(), wasp, kOurs, 1},
         "Pick another holder to move the units to"},
        {f.vehicleToPlanet(f.hauler, f.home, 9999, 1), "Unknown unit design"},
        {cmd::TransferCargo{f.hauler, ObjectId::none(), VehicleId::none(), f.home, kPeople, EmpireId{9}, 1},
         "Unknown race"},
        {cmd::TransferCargo{f.hauler, ObjectId::none(), VehicleId::none(), f.home, kPeople, EmpireId::none(), 1},
         "Unknown race"},
        {f.vehicleToPlanet(f.hauler, f.home, wasp, 0), "Nothing could be moved"},
        {f.vehicleToPlanet(f.hauler, f.home, wasp, -5), "Nothing could be moved"},
        {f.vehicleToPlanet(f.hauler, f.home, static_cast<std::uint32_t>(f.skiff), 1), "Nothing could be moved"},
        {cmd::TransferCargo{f.hauler, ObjectId::none(), VehicleId::none(), f.home, kPeople, EmpireId{1}, 1},
         "Nothing could be moved"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.refusal);
        f.expectRefused(c.command, c.refusal);
    }
}

// --- moveCargo, the rule under the transfer ---

TEST(MoveCargo, NeverOverflowsTheGroupOrStackItJoins) {
    TransferFixture f;
    // Passed as the capacity so that mass does not limit the move and the number type of the count
    // does.
    constexpr std::int64_t kMost64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int32_t kMost32 = std::numeric_limits<std::int32_t>::max();
    Cargo from;
    Cargo to;
    from.units = {UnitStack{f.wasp, 10}};
    to.units = {UnitStack{f.wasp, kMost32 - 3}};
    // Ten are there and a hundred are asked for, but the stack's 32-bit count is 3 below its
    // largest value, so 3 move and 7 stay.
    EXPECT_EQ(moveCargo(f.rules, f.state, holdOf(from), holdOf(to), kMost64, static_cast<std::uint32_t>(f.wasp), kOurs,
                        100, false),
              3);
    EXPECT_EQ(to.units.front().count, kMost32);
    EXPECT_EQ(from.units.front().count, 7);

    from.population = {PopulationGroup{kOurs, 10}};
    to.population = {PopulationGroup{kOurs, kMost64 - 2}};
    EXPECT_EQ(moveCargo(f.rules, f.state, holdOf(from), holdOf(to), kMost64, kPeople, kOurs, 100, false), 2);
    EXPECT_EQ(to.population.front().amount, kMost64);
}

TEST(MoveCargo, AppendsWhatArrivesAndKeepsTheOrderOfTheRest) {
    TransferFixture f;
    Cargo from;
    Cargo to;
    // Our group stands between two others and is emptied by the move: it must vanish without its
    // neighbours changing places. The destination has no group of ours, so a new one goes at the
    // end.
    from.population = {PopulationGroup{EmpireId{1}, 4}, PopulationGroup{kOurs, 3}, PopulationGroup{EmpireId{2}, 1}};
    to.population = {PopulationGroup{EmpireId{2}, 7}};
    EXPECT_EQ(moveCargo(f.rules, f.state, holdOf(from), holdOf(to), 1000, kPeople, kOurs, 3, false), 3);
    EXPECT_EQ(from.population,
              (PopulationGroups{PopulationGroup{EmpireId{1}, 4}, PopulationGroup{EmpireId{2}, 1}}));
    EXPECT_EQ(to.population,
              (PopulationGroups{PopulationGroup{EmpireId{2}, 7}, PopulationGroup{kOurs, 3}}));
    // A capacity below one million's mass moves nobody.
    EXPECT_EQ(moveCargo(f.rules, f.state, holdOf(from), holdOf(to), 9, kPeople, EmpireId{1}, 3, false), 0);
    // A negative capacity must count as no room; -50 / 10 kT taken as it comes would be a move of
    // -5 million.
    EXPECT_EQ(moveCargo(f.rules, f.state, holdOf(from), holdOf(to), -50, kPeople, EmpireId{1}, 3, false), 0);
}

}  // namespace
}  // namespace vastrel::game
