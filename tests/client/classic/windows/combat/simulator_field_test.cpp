// The simulator field as the window edits and lists it, over the real game
// of the simulator's engine tests: Red's warship, fighters and troops,
// Blue's seen warship, Terra with Red's colony and a bare Luna.

#include "client/classic/windows/combat/simulator_field.h"

#include "game/codec/state_digest.h"
#include "game/simulator/simulator_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::client::classic {
namespace {

using game::combat::SimulatorItem;
using game::combat::SimulatorSetup;

// A fresh field for Red over the engine fixture's rules and state. Rows are worked out anew from
// the items at each call, so a list taken before an edit still describes the field as it was.
struct SimulatorField : game::simtest::SimulatorTest {
    SimulatorSetup field = defaultSimulatorField(game::simtest::kRed);

    // Goes through the joining, numbering and limits of addSimulatorItem. Tests that need an exact
    // item push it into the field directly instead and so pass all of these by.
    bool add(std::int32_t design, std::int32_t side) {
        return addSimulatorItem(rules, state, field, ships(design, side));
    }
    std::vector<SimulatorRow> rows() const { return simulatorRows(rules, state, field); }
};

TEST_F(SimulatorField, TheDefaultFieldHasTenSidesOnlyTheFirstThePlayers) {
    ASSERT_EQ(field.sides.size(), 10u);
    EXPECT_EQ(field.sides[0].name, "Race 1");
    EXPECT_FALSE(field.sides[0].computerControl);
    EXPECT_EQ(field.sides[9].name, "Race 10");
    for (std::size_t side = 1; side < 10; ++side) EXPECT_TRUE(field.sides[side].computerControl) << side;
    EXPECT_TRUE(field.items.empty());
    EXPECT_TRUE(field.fleets.empty());
    EXPECT_EQ(field.seed, 0u);
    EXPECT_EQ(field.empire, game::simtest::kRed);
}

TEST_F(SimulatorField, AUnitGroupGrowsToAHundredAndRefusesMore) {
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(add(redFighter, 0)) << i;
    // The refused unit must not open a second group either: there is still one item, and its count
    // stays at 100.
    EXPECT_FALSE(add(redFighter, 0));
    ASSERT_EQ(field.items.size(), 1u);
    EXPECT_EQ(field.items[0].count, 100);
    EXPECT_EQ(field.items[0].firstNumber, 0) << "units carry no number";
}

TEST_F(SimulatorField, ShipsAreNumberedPerSideAndUnknownDesignsRefused) {
    EXPECT_TRUE(add(redShip, 0));
    EXPECT_TRUE(add(redShip, 0));
    // Numbers run per side, so the third ship in the field is number 1 again, being the first on
    // side 1.
    EXPECT_TRUE(add(blueShip, 1));
    ASSERT_EQ(field.items.size(), 3u);
    EXPECT_EQ(field.items[0].firstNumber, 1);
    EXPECT_EQ(field.items[1].firstNumber, 2);
    EXPECT_EQ(field.items[2].firstNumber, 1);
    EXPECT_FALSE(add(-1, 0));
    EXPECT_FALSE(add(9999, 0));
    // A planet takes the same way in as a ship. It becomes the fourth item, which also shows that
    // the two refused designs left nothing behind.
    EXPECT_TRUE(addSimulatorItem(rules, state, field, samplePlanet(terra, 1)));
    EXPECT_EQ(field.items.size(), 4u);
}

TEST_F(SimulatorField, AUnitWithCargoOrAFleetIsNeverJoined) {
    SimulatorItem carrying = ships(redFighter, 0);
    carrying.cargoUnits.push_back(game::UnitStack{redTroop, 1});
    field.items.push_back(carrying);
    SimulatorItem inFleet = ships(redFighter, 0);
    inFleet.fleet = 0;
    field.items.push_back(inFleet);
    // Same design and side as both items above, yet neither may grow: joining would put the new
    // fighter into a fleet or beside a troop it was not added with. A third item of count 1 opens
    // instead.
    EXPECT_TRUE(add(redFighter, 0));
    ASSERT_EQ(field.items.size(), 3u);
    EXPECT_EQ(field.items[2].count, 1);
}

TEST_F(SimulatorField, UnitsOfOneTypeShareASidesRow) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(add(redFighter, 0));
    ASSERT_TRUE(add(redFighterII, 0));
    std::vector<SimulatorRow> one = rows();
    // Two designs stay two items but share one row: 3 Wasps and 1 Hornet give a count of 4, and
    // the text splits them by design.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].count, 4);
    EXPECT_EQ(one[0].items.size(), 2u);
    EXPECT_TRUE(one[0].isUnits);
    EXPECT_EQ(one[0].cargoText, "Wasp 3, Hornet 1");

    ASSERT_TRUE(add(redFighterII, 1));
    std::vector<SimulatorRow> two = rows();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].side, 1);
    EXPECT_EQ(two[1].count, 1);
}

TEST_F(SimulatorField, DronesAndShipsKeepRowsOfTheirOwn) {
    std::int32_t const drone = named(addDesign(game::battletest::kDrone, {game::battletest::kAimedGun}), "Dart", 0);
    // Two equal drone items would make one row if they were listed as fighters are.
    field.items.push_back(ships(drone, 0));
    field.items.push_back(ships(drone, 0));
    field.items.push_back(ships(redShip, 0, 3));
    std::vector<SimulatorRow> listed = rows();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].count, 1);
    EXPECT_EQ(listed[1].count, 1);
    EXPECT_EQ(listed[2].name, "Lancer 0001 (x3)");
    // For ships the number stands in the name, so the row's count stays 0 even for a stack of
    // three.
    EXPECT_EQ(listed[2].count, 0);
    EXPECT_FALSE(listed[2].isUnits);
}

TEST_F(SimulatorField, ACargoLineNamesUnitsAndPeople) {
    SimulatorItem hauler = ships(redHauler, 0);
    hauler.cargoUnits.push_back(game::UnitStack{redFighter, 20});
    hauler.people.push_back(game::combat::SimulatorPeople{0, {}, 10});
    // An index into the field's fleets, here the one pushed next.
    hauler.fleet = 0;
    field.fleets.push_back(game::combat::SimulatorFleet{0, "Vanguard", 0, 0});
    field.items.push_back(hauler);
    std::vector<SimulatorRow> listed = rows();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].cargoText, "Wasp 20, 10M people");
    EXPECT_EQ(listed[0].fleetName, "Vanguard");
    EXPECT_TRUE(listed[0].showDetails);
}

TEST_F(SimulatorField, APlanetWithoutColonyComesLastWithoutSide) {
    // Pushed in the reverse of the expected order: rows follow the side, not the items. Luna loses
    // the side 0 it was given, as it has no colony to fight for one.
    field.items.push_back(samplePlanet(luna, 0));
    field.items.push_back(samplePlanet(terra, 1));
    ASSERT_TRUE(add(redShip, 0));
    std::vector<SimulatorRow> listed = rows();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].name, "Lancer 0001");
    EXPECT_EQ(listed[1].name, "Terra");
    EXPECT_EQ(listed[1].object, terra.value);
    EXPECT_EQ(listed[2].name, "Luna");
    EXPECT_EQ(listed[2].side, -1);
    EXPECT_FALSE(listed[2].showDetails);
}

TEST_F(SimulatorField, RemovingAGroupRowRemovesAllItsItems) {
    ASSERT_TRUE(add(redShip, 0));
    ASSERT_TRUE(add(redFighter, 0));
    ASSERT_TRUE(add(redFighterII, 0));
    ASSERT_TRUE(add(blueShip, 1));
    std::vector<SimulatorRow> listed = rows();
    ASSERT_EQ(listed.size(), 3u);
    // Row 1 holds the indexes 1 and 2, both fighter designs. Removing one shifts those after it,
    // yet items 0 and 3 must be the ones that remain.
    removeSimulatorRow(field, listed[1]);
    ASSERT_EQ(field.items.size(), 2u);
    EXPECT_EQ(field.items[0].design, redShip);
    EXPECT_EQ(field.items[1].design, blueShip);
    SimulatorRow beyond;
    // An index past the two items left is passed over, not an error.
    beyond.items = {7};
    removeSimulatorRow(field, beyond);
    EXPECT_EQ(field.items.size(), 2u);
}

TEST_F(SimulatorField, TheSampleIsTheArmedWarshipsTwiceOnEitherSide) {
    std::uint64_t const before = game::stateDigest(state);
    SimulatorSetup const sample = sampleSimulatorField(rules, state, game::simtest::kRed);
    EXPECT_EQ(game::stateDigest(state), before);
    ASSERT_EQ(sample.items.size(), 4u) << "the Lancer only: the Hauler is unarmed, the Raider Blue's";
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sample.items[i].design, redShip);
        // Items 0 and 1 go to side 0, items 2 and 3 to side 1.
        EXPECT_EQ(sample.items[i].side, i < 2 ? 0 : 1);
        EXPECT_EQ(sample.items[i].firstNumber, 0);
    }
    EXPECT_EQ(sample.seed, 1u);

    // The design id is its index in the list. With its only armed warship obsolete, Red has
    // nothing left for a sample.
    state.designs.edit()[static_cast<std::size_t>(redShip)].obsolete = 1;
    EXPECT_TRUE(sampleSimulatorField(rules, state, game::simtest::kRed).items.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
