// The simulator's set-up check, the lists the window offers, cargo room,
// ship numbers and labels.

#include "simulator_fixture.h"

#include <functional>
#include <limits>

namespace vastrel::game::simtest {
namespace {

using combat::checkSimulatorSetup;

// One row of the refusal table. edit puts a fault into a fresh duel set-up, and may change the
// game state through the fixture too; expected is the whole text the check must then return, empty
// when the set-up passes. The rows share one test, so what is printed to tell which of them
// failed.
struct CheckCase {
    char const* what;
    std::function<void(SimulatorTest&, SimulatorSetup&)> edit;
    char const* expected;
};

struct SimulatorCheckTest : SimulatorTest {
    std::string check(SimulatorSetup const& setup) const { return checkSimulatorSetup(rules, state, setup); }
};

TEST_F(SimulatorCheckTest, FirstFaultInOrder) {
    std::vector<CheckCase> const cases = {
        {"fought as it is", [](SimulatorTest&, SimulatorSetup&) {}, ""},
        {"no empire", [](SimulatorTest&, SimulatorSetup& s) { s.empire = EmpireId{9}; }, "No empire to simulate for."},
        {"no side", [](SimulatorTest&, SimulatorSetup& s) { s.sides.clear(); }, "A battle needs at least one side."},
        {"eleven sides before later faults",
         [](SimulatorTest&, SimulatorSetup& s) {
             // Three faults at once: eleven sides, a count of 0 and a fleet of side 40. The number
             // of sides is looked at first, so its text is the one returned.
             s.sides.resize(11);
             s.items.front().count = 0;
             s.fleets.push_back(SimulatorFleet{40, "Lost", 0, 0});
         },
         "At most 10 sides."},
        {"ten sides", [](SimulatorTest&, SimulatorSetup& s) { s.sides.resize(10); }, ""},
        {"fleet of side 5 among 3",
         [](SimulatorTest&, SimulatorSetup& s) {
             // Three sides are numbered 0 to 2, so 5 is outside them. The refusal quotes the
             // fleet's name, which is why the unnamed fleet in the next row leaves two spaces in
             // its text.
             s.sides.resize(3);
             s.fleets.push_back(SimulatorFleet{5, "Home Guard", 0, 0});
         },
         "Fleet Home Guard belongs to no side."},
        {"unnamed fleet of no side",
         [](SimulatorTest&, SimulatorSetup& s) { s.fleets.push_back(SimulatorFleet{-1, "", 0, 0}); },
         "Fleet  belongs to no side."},
        {"strategy beyond the list",
         [](SimulatorTest&, SimulatorSetup& s) { s.fleets.push_back(SimulatorFleet{0, "Van", 0, 2}); },
         "Fleet Van has no such strategy."},
        {"no strategies: 0 passes",
         [](SimulatorTest& t, SimulatorSetup& s) {
             // Red's two strategies have the indexes 0 and 1, so the row above is refused for 2.
             // An empty list still accepts 0, which lets a side without strategies have fleets;
             // the next row shows that 1 is refused there.
             t.red().strategies.clear();
             s.fleets.push_back(SimulatorFleet{0, "Van", 0, 0});
         },
         ""},
        {"no strategies: 1 fails",
         [](SimulatorTest& t, SimulatorSetup& s) {
             t.red().strategies.clear();
             s.fleets.push_back(SimulatorFleet{0, "Van", 0, 1});
         },
         "Fleet Van has no such strategy."},
        {"item of no side", [](SimulatorTest&, SimulatorSetup& s) { s.items.back().side = 2; }, "An item belongs to no side."},
        {"count 0", [](SimulatorTest&, SimulatorSetup& s) { s.items.back().count = 0; }, "Between 1 and 100 of each item."},
        {"count 101", [](SimulatorTest&, SimulatorSetup& s) { s.items.back().count = 101; }, "Between 1 and 100 of each item."},
        {"planet of another system",
         [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(samplePlanet(t.faraway, 0)); },
         "Sample planets come from the home system."},
        {"two homeworlds in one item",
         [](SimulatorTest& t, SimulatorSetup& s) {
             s.items.push_back(samplePlanet(t.terra, 0));
             s.items.back().count = 2;
         },
         "A sample planet item stands for one planet."},
        {"planet in a fleet",
         [](SimulatorTest& t, SimulatorSetup& s) {
             s.fleets.push_back(SimulatorFleet{0, "Van", 0, 0});
             s.items.push_back(samplePlanet(t.terra, 0));
             s.items.back().fleet = 0;
         },
         "Planets are not in fleets."},
        {"neutral object with people",
         [](SimulatorTest& t, SimulatorSetup& s) {
             // Luna has no colony. The edited flag alone is enough for the refusal, as no people
             // are listed in the item.
             s.items.push_back(samplePlanet(t.luna, 0));
             s.items.back().peopleEdited = true;
         },
         "A neutral object takes no orders or cargo."},
        {"unseen enemy design",
         [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.blueSecret, 1)); },
         "Only your designs and enemy designs you have seen can be used."},
        {"unknown design", [](SimulatorTest&, SimulatorSetup& s) { s.items.push_back(ships(99, 1)); },
         "Only your designs and enemy designs you have seen can be used."},
        {"a mine", [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.redMine, 0)); },
         "Minefields cannot be added."},
        {"troops alone", [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.redTroop, 0)); },
         "Troops and weapon platforms go in cargo."},
        {"fleet of the other side",
         [](SimulatorTest&, SimulatorSetup& s) {
             s.fleets.push_back(SimulatorFleet{0, "Van", 0, 0});
             s.items.back().fleet = 0;
         },
         "An item's fleet belongs to another side."},
        {"fighters in a fleet",
         [](SimulatorTest& t, SimulatorSetup& s) {
             s.fleets.push_back(SimulatorFleet{0, "Van", 0, 0});
             s.items.push_back(ships(t.redFighter, 0, 10));
             s.items.back().fleet = 0;
         },
         "Units are not in fleets."},
        {"empty cargo stack",
         [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.redHauler, 0)), s.items.back().cargoUnits = {{t.redFighter, 0}}; },
         "Cargo needs at least one unit."},
        {"a ship as cargo",
         [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.redHauler, 0)), s.items.back().cargoUnits = {{t.redShip, 1}}; },
         "Cargo holds fighters, satellites, mines, drones, troops or weapon platforms."},
        {"unseen troops aboard",
         [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.redHauler, 0)), s.items.back().cargoUnits = {{t.blueTroop, 1}}; },
         "Cargo holds fighters, satellites, mines, drones, troops or weapon platforms."},
        {"people without race",
         [](SimulatorTest& t, SimulatorSetup& s) {
             s.items.push_back(ships(t.redHauler, 0));
             s.items.back().people = {SimulatorPeople{-1, EmpireId{7}, 5}};
         },
         "People need a race and at least 1M."},
        {"people of no amount",
         [](SimulatorTest& t, SimulatorSetup& s) {
             s.items.push_back(ships(t.redHauler, 0));
             s.items.back().people = {SimulatorPeople{1, EmpireId{}, 0}};
         },
         "People need a race and at least 1M."},
        {"fighters fit the hold",
         [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.redHauler, 0)), s.items.back().cargoUnits = {{t.redFighter, 5}}; },
         ""},
        {"fighters overflow the hold",
         [](SimulatorTest& t, SimulatorSetup& s) { s.items.push_back(ships(t.redHauler, 0)), s.items.back().cargoUnits = {{t.redFighter, 6}}; },
         "The cargo does not fit."},
        {"people overflow the hold",
         [](SimulatorTest& t, SimulatorSetup& s) {
             // One unit of people takes 5 of the hold and a fighter takes 10, so 11 people need 55
             // where there is room for 50. In the rows above, 5 fighters fill the hold to exactly
             // 50 and pass, while 6 need 60.
             s.items.push_back(ships(t.redHauler, 0));
             s.items.back().people = {SimulatorPeople{0, EmpireId{}, 11}};
         },
         "The cargo does not fit."},
    };
    // Some rows change the game as well as the set-up, such as those that clear Red's strategies.
    // Without this copy put back before each row, they would spoil the rows after them.
    GameState const original = state;
    for (CheckCase const& each : cases) {
        state = original;
        SimulatorSetup setup = duel();
        each.edit(*this, setup);
        EXPECT_EQ(check(setup), each.expected) << each.what;
    }
}

TEST_F(SimulatorCheckTest, ShipsAndGroupsAreCountedTo250) {
    SimulatorSetup setup = duel();
    setup.items.clear();
    for (int i = 0; i < 250; ++i) setup.items.push_back(ships(redShip, i % 2));
    EXPECT_EQ(check(setup), "");
    setup.items.push_back(ships(redShip, 0));
    EXPECT_EQ(check(setup), "At most 250 ships and groups.");
    // A group of 100 fighters counts as one.
    setup.items.pop_back();
    // Two items go, from 251 down to 249, so the fighter group becomes the 250th entry and passes.
    // Counted by its fighters, it would bring the total to 349.
    setup.items.pop_back();
    setup.items.push_back(ships(redFighter, 0, 100));
    EXPECT_EQ(check(setup), "");
    setup.items.push_back(ships(redFighter, 1, 1));
    EXPECT_EQ(check(setup), "At most 250 ships and groups.");
}

TEST_F(SimulatorCheckTest, SomethingMustTakeTheField) {
    SimulatorSetup setup = duel();
    setup.items.clear();
    EXPECT_EQ(check(setup), "At least one side needs something on the field.");
    // A planet without a colony brings nothing to the field. Terra has one and does, and a single
    // such side is enough: side 0 still has just the moon when the last check passes.
    setup.items = {samplePlanet(luna, 0)};
    EXPECT_EQ(check(setup), "At least one side needs something on the field.");
    setup.items.push_back(samplePlanet(terra, 1));
    EXPECT_EQ(check(setup), "");
}

TEST_F(SimulatorCheckTest, UnseenTroopsPassWhenASamplePlanetHoldsThem) {
    // Terra's colony now holds a troop of a design Red has never seen, but Terra is not in the
    // set-up yet. Once it is among the items, the design is accepted as cargo and the check goes
    // on to the fit.
    state.colonies[static_cast<std::size_t>(terra.value)]->cargo.units = {UnitStack{blueTroop, 1}};
    SimulatorSetup setup = duel();
    SimulatorItem hauler = ships(redHauler, 0);
    hauler.cargoUnits = {{blueTroop, 1}};
    setup.items.push_back(hauler);
    // One hold of 50 takes no 500 kT troop: the fit is checked after the design.
    EXPECT_EQ(check(setup), "Cargo holds fighters, satellites, mines, drones, troops or weapon platforms.");
    setup.items.push_back(samplePlanet(terra, 0));
    EXPECT_EQ(check(setup), "The cargo does not fit.");
    // Makes room for the planet case: 2 troops of 500 kT need 1000. The hauler has to leave the
    // set-up as well, since its own load would still be refused.
    Object& world = state.galaxy.objects.edit()[static_cast<std::size_t>(terra.value)];
    world.abilities.push_back(Ability{"Cargo Storage", "", "1000", "0"});
    setup.items.pop_back();
    setup.items.pop_back();
    SimulatorItem sample = samplePlanet(terra, 0);
    // Without this flag the colony's own single troop would be counted, and the two listed in the
    // item ignored.
    sample.cargoEdited = true;
    sample.cargoUnits = {{blueTroop, 2}};
    setup.items.push_back(sample);
    EXPECT_EQ(check(setup), "");
}

TEST_F(SimulatorCheckTest, DesignListsLeaveOutWhatCannotTakeTheField) {
    // An obsolete design stays in the list when the last argument is false and drops out when it
    // is true. Red's troop and mine are in neither list because they cannot take the field alone,
    // and Blue's troop and secret warship are missing because Red has not seen them. The designs
    // come in the order in which the fixture adds them.
    state.designs.edit()[static_cast<std::size_t>(redBase)].obsolete = 1;
    EXPECT_EQ(combat::simulatorDesigns(rules, state, kRed, false),
              (std::vector<std::int32_t>{redShip, redHauler, redBase, redFighter, redFighterII, blueShip}));
    EXPECT_EQ(combat::simulatorDesigns(rules, state, kRed, true),
              (std::vector<std::int32_t>{redShip, redHauler, redFighter, redFighterII, blueShip}));
    EXPECT_EQ(combat::simulatorUnitDesigns(rules, state, kRed, false),
              (std::vector<std::int32_t>{redFighter, redFighterII, redTroop}));
    EXPECT_TRUE(combat::simulatorDesigns(rules, state, EmpireId{8}, false).empty());
}

TEST_F(SimulatorCheckTest, HomeSystemFallsBackToTheHomeworld) {
    EXPECT_EQ(homeSystemObjects(state, kRed), (std::vector<ObjectId>{terra, luna}));
    // With no home system set, the system is found through the colony marked as homeworld.
    // Clearing that mark as well leaves nothing to go by, and the result is an empty list.
    red().home_system = SystemId{};
    EXPECT_EQ(homeSystemObjects(state, kRed), (std::vector<ObjectId>{terra, luna}));
    state.colonies[static_cast<std::size_t>(terra.value)]->homeworld = 0;
    EXPECT_TRUE(homeSystemObjects(state, kRed).empty());
}

TEST_F(SimulatorCheckTest, CargoRoomOfItems) {
    SimulatorItem hauler = ships(redHauler, 0, 3);
    EXPECT_EQ(combat::simulatorCargoCapacity(rules, state, hauler), 50);  // one ship's
    hauler.cargoUnits = {{redFighter, 2}};
    // The group of 0 people adds nothing, so the total is 20 for fighters and 15 for people. Like
    // the capacity, it is one ship's, although the item stands for 3.
    hauler.people = {SimulatorPeople{0, EmpireId{}, 3}, SimulatorPeople{0, EmpireId{}, 0}};
    EXPECT_EQ(combat::simulatorCargoUsed(rules, state, hauler), 2 * 10 + 3 * 5);
    EXPECT_EQ(combat::simulatorCargoCapacity(rules, state, ships(77, 0)), 0);
    SimulatorItem moon = samplePlanet(luna, 0);
    EXPECT_EQ(combat::simulatorCargoCapacity(rules, state, moon), 0);
    // A planet's own cargo counts until the item's replaces it.
    state.colonies[static_cast<std::size_t>(terra.value)]->cargo.units = {UnitStack{redFighter, 4}};
    SimulatorItem home = samplePlanet(terra, 0);
    // The 100 people take no room on the planet: its 4 fighters of 10 give 40. Once cargoEdited is
    // set, the item's empty list replaces the colony's and 0 is left.
    home.people = {SimulatorPeople{0, EmpireId{}, 100}};
    EXPECT_EQ(combat::simulatorCargoUsed(rules, state, home), 40);
    home.cargoEdited = true;
    EXPECT_EQ(combat::simulatorCargoUsed(rules, state, home), 0);
}

TEST_F(SimulatorCheckTest, ShipNumbersAndLabels) {
    SimulatorSetup setup = duel();
    setup.items.clear();
    // Numbering changes the item and the side's last number in shipNumbers, but does not add the
    // item to the set-up. Three ships take 1 to 3, the group takes none and the next two ships
    // take 4 and 5, so 5 is kept for side 0.
    SimulatorItem first = ships(redShip, 0, 3);
    combat::numberSimulatorItem(rules, state.designs, setup, first);
    EXPECT_EQ(first.firstNumber, 1);
    SimulatorItem group = ships(redFighter, 0, 20);
    combat::numberSimulatorItem(rules, state.designs, setup, group);
    EXPECT_EQ(group.firstNumber, 0);
    SimulatorItem second = ships(redShip, 0, 2);
    combat::numberSimulatorItem(rules, state.designs, setup, second);
    EXPECT_EQ(second.firstNumber, 4);
    EXPECT_EQ(setup.shipNumbers, (std::vector<std::int32_t>{5}));
    SimulatorItem unnumbered = ships(blueShip, 1, 2);
    SimulatorItem late = ships(blueShip, 1);
    late.firstNumber = 7;
    // Given numbers are taken into account before missing ones are filled in: the two unnumbered
    // Raiders come before the one with number 7, yet start at 8. The planet and the unknown design
    // 66 get 0 and a label without a number.
    setup.items = {first, group, second, unnumbered, late, samplePlanet(terra, 0), ships(66, 1)};
    EXPECT_EQ(combat::simulatorShipNumbers(rules, state, setup), (std::vector<std::int32_t>{1, 0, 4, 8, 7, 0, 0}));
    EXPECT_EQ(combat::simulatorItemLabels(rules, state, setup),
              (std::vector<std::string>{"Lancer 0001", "Wasp", "Lancer 0004", "Raider 0008", "Raider 0007", "Terra", "?"}));
}

// The window may number and label a set-up the check never saw: an item of
// a side the set-up does not have, or past the most sides a set-up may
// have, gets no number and grows no list; counts at the top of their range
// stop there instead of wrapping.
TEST_F(SimulatorCheckTest, ShipNumbersOfUncheckedSetUps) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    SimulatorSetup setup = duel();
    setup.items.clear();
    // The duel has sides 0 and 1, so 2 is the first index past them. Used as an index unchecked,
    // kMost would ask for a list of some two thousand million entries.
    for (std::int32_t const side : {kMost, 2, -1}) {
        SimulatorItem stray = ships(redShip, side, 3);
        combat::numberSimulatorItem(rules, state.designs, setup, stray);
        EXPECT_EQ(stray.firstNumber, 0) << side;
        EXPECT_TRUE(setup.shipNumbers.empty()) << side;
    }
    // Eleven sides: the eleventh is past what a set-up may have.
    SimulatorSetup crowded = duel();
    crowded.sides.resize(11);
    SimulatorItem eleventh = ships(redShip, 10, 3);
    combat::numberSimulatorItem(rules, state.designs, crowded, eleventh);
    EXPECT_EQ(eleventh.firstNumber, 0);
    EXPECT_TRUE(crowded.shipNumbers.empty());
    // A number given beforehand does not help here: side 10 is past the most sides allowed, so the
    // result is 0 and the label is the bare name. Side 9 is the tenth side and is numbered as
    // usual.
    SimulatorItem numbered = ships(redShip, 10, 3);
    numbered.firstNumber = 4;
    crowded.items = {eleventh, numbered, ships(redShip, kMost, 2), ships(redShip, 9, 2)};
    EXPECT_EQ(combat::simulatorShipNumbers(rules, state, crowded), (std::vector<std::int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(combat::simulatorItemLabels(rules, state, crowded),
              (std::vector<std::string>{"Lancer", "Lancer", "Lancer", "Lancer 0001"}));

    // A huge count fills side 0's numbers; later ships there keep the last one.
    SimulatorItem horde = ships(redShip, 0, kMost);
    combat::numberSimulatorItem(rules, state.designs, setup, horde);
    EXPECT_EQ(horde.firstNumber, 1);
    EXPECT_EQ(setup.shipNumbers, (std::vector<std::int32_t>{kMost}));
    // The next number would be kMost + 1, and overflow of a signed integer is undefined in C++.
    // The item gets kMost again, so numbers can repeat at the top of the range.
    SimulatorItem after = ships(redShip, 0, 2);
    combat::numberSimulatorItem(rules, state.designs, setup, after);
    EXPECT_EQ(after.firstNumber, kMost);
    EXPECT_EQ(setup.shipNumbers, (std::vector<std::int32_t>{kMost}));

    // The same from given first numbers and counts.
    SimulatorSetup given = duel();
    // First number and count are both kMost, so their sum does not fit in 32 bits, and the
    // unnumbered item after it gets kMost. On side 1, one ship at kMost - 1 leaves a single free
    // number: the next ship gets kMost and the one after repeats it.
    SimulatorItem top = ships(redShip, 0, kMost);
    top.firstNumber = kMost;
    SimulatorItem lastOne = ships(blueShip, 1, 1);
    lastOne.firstNumber = kMost - 1;
    given.items = {top, ships(redShip, 0, kMost), lastOne, ships(blueShip, 1, 1), ships(blueShip, 1, 1)};
    given.shipNumbers = {kMost, 0};
    EXPECT_EQ(combat::simulatorShipNumbers(rules, state, given),
              (std::vector<std::int32_t>{kMost, kMost, kMost - 1, kMost, kMost}));
    // Labels fill short numbers up to four digits and show longer ones whole.
    EXPECT_EQ(combat::simulatorItemLabels(rules, state, given)[1], "Lancer 2147483647");
}

}  // namespace
}  // namespace vastrel::game::simtest
