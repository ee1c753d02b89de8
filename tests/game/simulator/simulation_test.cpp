// Building the simulated battle from the real game and fighting it: the
// copied empires, designs and strategies, groups and planets, arrival
// directions, names and numbers, determinism, and the real game untouched.

#include "simulator_fixture.h"

#include "game/codec/state_digest.h"
#include "game/codec/validation.h"
#include "game/simulator/simulation.h"

#include <limits>

namespace vastrel::game::simtest {
namespace {

using combat::Simulation;
using combat::TacticalBattle;

struct SimulationTest : SimulatorTest {
    // Refuses to pass over a setup the check rejects, since an empty text means it is valid.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    Simulation build(SimulatorSetup const& setup) const {
        EXPECT_EQ(combat::checkSimulatorSetup(rules, state, setup), "");
        return combat::buildSimulation(rules, state, setup);
    }

    // Goes from the side's place in the setup to the id of its simulated empire, and from there to
    // the record. The result refers into the simulation, so the caller must keep that alive in a
    // variable.
    static Empire const& empireOf(Simulation const& simulation, std::size_t side) {
        return simulation.state.empires[static_cast<std::size_t>(simulation.sideEmpires[side].value)];
    }

    // One item can make several ships, so `index` picks one of them. The pointer is not tested for
    // null, so the item must have made a vehicle at that index.
    static Vehicle const& vehicle(Simulation const& simulation, std::size_t item, std::size_t index = 0) {
        return *simulation.state.findVehicle(simulation.itemVehicles[item][index]);
    }

    // A vehicle's design number counts within the simulated state's own list. Looking it up in the
    // real game would find another design.
    static Design const& designOf(Simulation const& simulation, Vehicle const& vehicle) {
        return simulation.state.designs[static_cast<std::size_t>(vehicle.design)];
    }
};

TEST_F(SimulationTest, AddsASystemAndOneEmpirePerSideAtWar) {
    SimulatorSetup setup = duel();
    setup.sides[0].name = "Home";
    Simulation const simulation = build(setup);
    GameState const& sim = simulation.state;
    ASSERT_EQ(sim.galaxy.systems.size(), 3U);
    EXPECT_EQ(sim.galaxy.systems[2].name, "Combat Simulator");
    EXPECT_EQ(simulation.location, (Location{SystemId{2}, Sector{6, 6}}));
    // The real game has three empires, so the sides are added behind them as 3 and 4, just as the
    // new system takes number 2 behind two others.
    EXPECT_EQ(simulation.sideEmpires, (std::vector<EmpireId>{EmpireId{3}, EmpireId{4}}));
    EXPECT_EQ(simulation.windowSides, (std::vector<EmpireId>{EmpireId{3}}));
    EXPECT_EQ(empireOf(simulation, 0).name, "Home");
    EXPECT_EQ(empireOf(simulation, 1).name, "Side 2");
    EXPECT_EQ(empireOf(simulation, 0).kind, kEmpireHuman);
    EXPECT_EQ(empireOf(simulation, 1).kind, kEmpireComputer);
    EXPECT_NE(empireOf(simulation, 0).color, empireOf(simulation, 1).color);
    // The three copied empires need longer relation lists too: five entries each, one per empire,
    // now that two were added.
    for (Empire const& empire : sim.empires) EXPECT_EQ(empire.relations.size(), 5U);
    EXPECT_TRUE(sim.inContact(EmpireId{3}, EmpireId{4}));
    EXPECT_TRUE(sim.hostile(EmpireId{4}, EmpireId{3}));
    // The result has to pass the same validation as any game state, first without the data set's
    // sizes and then with them.
    EXPECT_EQ(validateGameState(sim, nullptr), "");
    DataSetSizes const sizes = dataSetSizes(rules);
    EXPECT_EQ(validateGameState(sim, &sizes), "");
}

TEST_F(SimulationTest, NothingReachesTheRealGame) {
    // Both a digest and a full copy are taken before the battle, and the real state must match
    // each of them after it has been fought to the end.
    std::uint64_t const before = stateDigest(state);
    GameState const copy = state;
    SimulatorSetup setup = duel();
    setup.seed = 99;
    setup.items.push_back(samplePlanet(terra, 0));
    TacticalBattle battle = combat::startSimulatedBattle(rules, build(setup), false);
    battle.finish();
    EXPECT_EQ(stateDigest(state), before);
    EXPECT_TRUE(state == copy);
}

TEST_F(SimulationTest, FightersOfOneSideFormOneGroup) {
    SimulatorSetup setup = duel();
    setup.items.push_back(ships(redFighter, 0, 10));
    setup.items.push_back(ships(redFighterII, 0, 4));
    Simulation const simulation = build(setup);
    // Items 2 and 3 list the same vehicle. The ten and four fighters are added up to 14, but each
    // design keeps its own stack.
    ASSERT_EQ(simulation.itemVehicles[2], simulation.itemVehicles[3]);
    Vehicle const& group = vehicle(simulation, 2);
    EXPECT_EQ(group.count, 14);
    ASSERT_EQ(group.stacks.size(), 2U);
    EXPECT_EQ(group.stacks[0].count, 10);
    EXPECT_EQ(group.stacks[1].count, 4);
    EXPECT_EQ(group.name, "Wasp");
    EXPECT_EQ(group.supply, rules.supplyCapacity(simulation.state, group));
}

TEST_F(SimulationTest, AnEnemyDesignMakesTheSideThatEmpire) {
    SimulatorSetup setup = duel();
    // Side 2 holds one of Blue's ships and the same ship of Red's twice, which shows both whose
    // empire the side copies and how repeated designs are handled.
    setup.items = {ships(redShip, 0), ships(blueShip, 1), ships(redShip, 1), ships(redShip, 1)};
    Simulation const simulation = build(setup);
    Empire const& side = empireOf(simulation, 1);
    EXPECT_EQ(side.race, blue().race);
    ASSERT_EQ(side.strategies.size(), 4U);  // Blue's three and Red's once
    Vehicle const& raider = vehicle(simulation, 1);
    EXPECT_EQ(designOf(simulation, raider).strategy, 2);
    EXPECT_EQ(side.strategies[2].name, "Blue C");
    Design const& lancer = designOf(simulation, vehicle(simulation, 2));
    // Red's strategy number would point at one of Blue's here, so the strategy is copied to this
    // side and the design renumbered. The name shows that the new number finds the right one.
    EXPECT_EQ(side.strategies[static_cast<std::size_t>(lancer.strategy)].name, "Red Second");
    EXPECT_EQ(vehicle(simulation, 2).design, vehicle(simulation, 3).design);
    EXPECT_EQ(lancer.owner, simulation.sideEmpires[1]);
    EXPECT_EQ(lancer.built, 0);
    // The player's own side keeps its strategy indexes as they are.
    Design const& own = designOf(simulation, vehicle(simulation, 0));
    EXPECT_EQ(own.strategy, 1);
    EXPECT_EQ(empireOf(simulation, 0).strategies, red().strategies);
    // Four items give three entries: Red's ship for side 1, Blue's ship for side 2, and Red's ship
    // for side 2, where both items share one copy.
    EXPECT_EQ(simulation.designMap.size(), 3U);
}

TEST_F(SimulationTest, SamplePlanetsAreCopiedForTheirSide) {
    state.colonies[static_cast<std::size_t>(terra.value)]->cargo.units = {UnitStack{redFighter, 3}};
    SimulatorSetup setup = duel();
    SimulatorItem home = samplePlanet(terra, 1);
    home.peopleEdited = true;
    // An entry with a side number of 0 belongs to that side's simulated empire, and one with -1 to
    // the empire named next to it. The two entries for side 0, 20 and 5, must come out as one
    // group of 25.
    home.people = {SimulatorPeople{0, EmpireId{}, 20}, SimulatorPeople{-1, kBlue, 30}, SimulatorPeople{0, EmpireId{}, 5}};
    setup.items.push_back(home);
    setup.items.push_back(samplePlanet(luna, 0));
    Simulation const simulation = build(setup);
    EXPECT_TRUE(simulation.itemHasColony(2));
    EXPECT_FALSE(simulation.itemHasColony(3));
    EXPECT_FALSE(simulation.itemHasColony(0));
    Colony const* const colony = simulation.state.findColony(simulation.itemObjects[2]);
    ASSERT_NE(colony, nullptr);
    EXPECT_EQ(colony->owner, simulation.sideEmpires[1]);
    EXPECT_EQ(colony->homeworld, 0);
    EXPECT_EQ(colony->queue.emergency_turns, 0);
    EXPECT_EQ(colony->queue.slow_turns, 0);
    EXPECT_EQ(colony->population,
              (PopulationGroups{{simulation.sideEmpires[0], 25}, {kBlue, 30}}));
    ASSERT_EQ(colony->cargo.units.size(), 1U);
    // Each pair holds the simulated design first and the real one second. The fighters in the
    // planet's cargo get a copy as well, and the cargo must name that copy.
    EXPECT_EQ(simulation.designMap.back().second, redFighter);
    EXPECT_EQ(colony->cargo.units[0].design, simulation.designMap.back().first);
    Object const* const copied = simulation.state.findObject(simulation.itemObjects[2]);
    EXPECT_EQ(copied->location(), simulation.location);
    EXPECT_EQ(copied->name, "Terra");
    // Side 2 copies Blue (its first item), so the player's planet strategy
    // is appended after Blue's three.
    EXPECT_EQ(simulation.planetStrategies, (std::vector<std::pair<EmpireId, std::int32_t>>{{simulation.sideEmpires[1], 3}}));
    EXPECT_EQ(empireOf(simulation, 1).strategies[3].name, "Red First");
    DataSetSizes const sizes = dataSetSizes(rules);
    EXPECT_EQ(validateGameState(simulation.state, &sizes), "");
}

TEST_F(SimulationTest, ArrivalDirections) {
    SimulatorSetup setup = duel();
    setup.sides.resize(10, SimulatorSide{"", true});
    // With the duel's own items gone, item n belongs to side n, and the loop below can use one
    // index for both.
    setup.items.clear();
    for (std::int32_t side = 0; side < 10; ++side) setup.items.push_back(ships(redShip, side));
    setup.items.push_back(ships(redBase, 3));
    Simulation const simulation = build(setup);
    // Side 3 also holds the base and gets {0, 0}, for its ship too, and {1, 0} is the one
    // direction that does not appear. Sides 8 and 9 come after the eight directions are used up
    // and get {0, 0} as well.
    std::vector<std::pair<std::int32_t, std::int32_t>> const expected = {
        {0, -1}, {0, 1}, {-1, 0}, {0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, 0}, {0, 0}};
    for (std::size_t side = 0; side < 10; ++side)
        EXPECT_EQ(simulation.state.arrivalDirection(vehicle(simulation, side)), expected[side]) << side;
    EXPECT_EQ(simulation.state.arrivalDirection(vehicle(simulation, 10)), std::make_pair(0, 0));
}

TEST_F(SimulationTest, NamesNumbersAndSeeds) {
    SimulatorSetup setup = duel();
    setup.sides[1].name.clear();
    setup.fleets = {SimulatorFleet{0, "First", 0, 0}, SimulatorFleet{1, "", 0, 0}, SimulatorFleet{0, "", 3, 1}};
    SimulatorItem three = ships(redShip, 0, 3);
    three.firstNumber = 5;
    // An index into the list of fleets above, so the three ships join the last one, which has no
    // name and asks for formation 3.
    three.fleet = 2;
    setup.items.push_back(three);
    Simulation const first = build(setup);
    Simulation const second = build(setup);
    // Two builds from one setup must be equal in full. The random state is the real game's here,
    // and a seed set in the setup, as further down, takes its place.
    EXPECT_TRUE(first.state == second.state);
    EXPECT_EQ(first.state.random_state, state.random_state);
    EXPECT_EQ(empireOf(first, 1).name, "Side 2");
    EXPECT_EQ(vehicle(first, 2, 0).name, "Lancer 0005");
    EXPECT_EQ(vehicle(first, 2, 1).name, "Lancer 0006");
    EXPECT_EQ(vehicle(first, 2, 2).name, "Lancer 0007");
    // Fleets without members are not made.
    ASSERT_EQ(first.state.fleets.size(), 1U);
    Fleet const& fleet = first.state.fleets.back();
    // The made-up name keeps the fleet's place in the setup, the third, although it is the only
    // one built.
    EXPECT_EQ(fleet.name, "Fleet 3");
    EXPECT_EQ(fleet.members, first.itemVehicles[2]);
    EXPECT_EQ(fleet.chosen_leader, fleet.members.front());
    EXPECT_EQ(fleet.formation, 0);  // no formation 3 in the data set
    EXPECT_EQ(fleet.strategy, 1);
    EXPECT_EQ(fleet.owner, first.sideEmpires[0]);
    // Membership is recorded on both ends, so each ship must point back to the fleet that lists
    // it.
    for (VehicleId const member : fleet.members) EXPECT_EQ(first.state.findVehicle(member)->fleet, fleet.id);
    setup.seed = 12345;
    Simulation const seeded = build(setup);
    EXPECT_EQ(seeded.state.random_state, RandomState::fromSeed(12345));
    DataSetSizes const sizes = dataSetSizes(rules);
    EXPECT_EQ(validateGameState(first.state, &sizes), "");
}

// The check leaves first numbers alone: one at the top of its range names
// the item's later ships on past it.
TEST_F(SimulationTest, AFirstNumberAtTheTopNamesTheShipsOnPastIt) {
    SimulatorSetup setup = duel();
    SimulatorItem three = ships(redShip, 0, 3);
    // The second and third names count on to 2147483648 and 2147483649, which a 32-bit sum could
    // not hold.
    three.firstNumber = std::numeric_limits<std::int32_t>::max();
    setup.items.push_back(three);
    Simulation const built = build(setup);
    EXPECT_EQ(vehicle(built, 2, 0).name, "Lancer 2147483647");
    EXPECT_EQ(vehicle(built, 2, 1).name, "Lancer 2147483648");
    EXPECT_EQ(vehicle(built, 2, 2).name, "Lancer 2147483649");
}

TEST_F(SimulationTest, ComputerSidesWatchedAdvanceOnlyWhenStepped) {
    SimulatorSetup setup = duel();
    // With side 1 handed over too, no player is left, so the battle is watched and waits for each
    // step.
    setup.sides[0].computerControl = true;
    setup.items.push_back(ships(blueShip, 1));
    TacticalBattle watched = combat::startSimulatedBattle(rules, build(setup), true);
    ASSERT_TRUE(watched.live());
    EXPECT_TRUE(watched.setup().watch);
    EXPECT_FALSE(watched.over());
    // Unwatched, the same battle is played out as it is made.
    EXPECT_TRUE(combat::startSimulatedBattle(rules, build(setup), false).over());
    // Counts the steps that report progress; more than one shows that a single step does not play
    // out the whole battle.
    std::int32_t phases = 0;
    while (watched.stepComputerPhase()) ++phases;
    EXPECT_GT(phases, 1);
    EXPECT_TRUE(watched.over());

    // The same setup fought twice must end with the same step and the same state digest, since the
    // battle draws its chances from the state it was built with.
    TacticalBattle one = combat::startSimulatedBattle(rules, build(setup), true);
    TacticalBattle two = combat::startSimulatedBattle(rules, build(setup), true);
    one.finish();
    two.finish();
    EXPECT_TRUE(one.currentStep() == two.currentStep());
    EXPECT_EQ(stateDigest(one.state()), stateDigest(two.state()));
}

TEST_F(SimulationTest, ThePlayerGivesOrdersAtTheWindow) {
    SimulatorSetup setup = duel();
    setup.items.push_back(samplePlanet(terra, 1));
    Simulation simulation = build(setup);
    // Read before the simulation is moved into the battle, as its lists may not be relied on after
    // that.
    EmpireId const player = simulation.sideEmpires[0];
    TacticalBattle battle = combat::startSimulatedBattle(rules, std::move(simulation), true);
    // The same flag as for a watched battle is passed, but a side led by the player makes it wait
    // for orders instead.
    EXPECT_FALSE(battle.setup().watch);
    EXPECT_EQ(battle.setup().savedWindowSides, std::optional<std::vector<EmpireId>>{{player}});
    // The list is present and empty, which differs from having no list at all.
    EXPECT_EQ(battle.setup().minefieldVehicles, std::optional<std::vector<VehicleId>>{std::vector<VehicleId>{}});
    ASSERT_TRUE(battle.ordersWanted());
    EXPECT_EQ(battle.sideGivingOrders(), player.value);
}

}  // namespace
}  // namespace vastrel::game::simtest
