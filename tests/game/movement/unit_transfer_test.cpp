// Launching units from cargo: the per-turn capacity, sector limits, the
// game's unit limit, drones one group each and the group units join.

#include "game/movement/movement_queries.h"
#include "game/movement/unit_transfer.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"
#include "route_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using routetest::at;
using testing::ability;

// Builds a tiny rule set and one sector of one empire, then moves units between cargo and space
// and checks the counts, the reasons given and the groups left behind. A launch is cut by what the
// holder carries, by its capacity for the turn, by the sector's mine limit and by the game's unit
// limit. During a turn the used capacity is kept in the fixture's LaunchCounts; launching now
// records it in the state's own list instead. Recovery goes the other way, bounded by cargo room
// and, outside simultaneous games, by the group's movement.
enum LaunchHull : std::int32_t { kShipHull, kFighterHull, kMineHull, kDroneHull, kTroopHull };
// The values are positions in the component list built below, so a new part has to be added at the
// same place in both. kHold, for example, is 4 and finds the fifth component.
enum LaunchPart : std::int32_t { kBay, kLayer, kDroneRack, kEngine, kHold, kSmallHold };

Rules const& launchRules() {
    // The rules are built on the first call and shared by all tests here; the static pointer keeps
    // the returned reference valid between tests.
    static std::shared_ptr<Rules const> const rules = [] {
        auto hull = [](std::string name, VehicleType type) {
            Hull made;
            made.name = std::move(name);
            made.vehicleType = type;
            made.enginesPerMove = 1;
            // Ten tons per unit set against the holds below decide the recovery tests: 45 tons
            // take four fighters, 5 tons take none.
            made.tonnage = 10;
            return made;
        };
        auto part = [](std::string name, std::vector<Ability> abilities) {
            Component made;
            made.name = std::move(name);
            made.structure = 10;
            made.abilities = std::move(abilities);
            return made;
        };
        ruleset::Ruleset set;
        // The order has to match LaunchHull, because a design stores its hull as an index into
        // this list.
        set.vehicleSizes = {hull("Ship", VehicleType::Ship), hull("Fighter", VehicleType::Fighter),
                            hull("Mine", VehicleType::Mine), hull("Drone", VehicleType::Drone),
                            hull("Troop", VehicleType::Troop)};
        // The bay's second value limits it to four fighters a turn. The mine and drone launchers
        // allow 100, so in the tests that use them other limits apply first.
        set.components = {part("Bay", {ability("Launch/Recover Fighters", "1", "4")}),
                          part("Layer", {ability("Lay Mines", "1", "100")}),
                          part("Rack", {ability("Launch Drones", "1", "100")}),
                          part("Engine", {ability("Standard Ship Movement", "1"), ability("Supply Storage", "50")}),
                          part("Hold", {ability("Cargo Storage", "45")}),
                          part("Small Hold", {ability("Cargo Storage", "5")})};
        set.settings.set("Maximum Mines Per Player Per Sector", "10");
        return testing::makeRules(std::move(set));
    }();
    return *rules;
}

struct UnitLaunch : ::testing::Test {
    GameState state = routetest::galaxyOf(1);
    Location const here = at(0, 4, 4);
    // The turn refers to the state, which therefore has to be declared above it: members are
    // initialised in the order they are declared.
    TurnContext turn{launchRules(), state};
    // Launches made through this object add up within a test, so a second launch sees the capacity
    // the first one used.
    LaunchCounts counts;

    // Tests hold references to several vehicles while adding more. The reserved room keeps the
    // list from moving them, as long as a test stays within 64 vehicles.
    UnitLaunch() { state.vehicles.reserve(64); }

    std::int32_t design(std::int32_t hull, std::vector<std::int32_t> parts, std::string name) {
        Design made;
        made.name = std::move(name);
        made.hull = hull;
        for (std::int32_t const part : parts) made.entries.push_back(DesignEntry{part, -1});
        state.designs.edit().push_back(made);
        // The index of the design just added is its id, which vehicles and unit stacks then refer
        // to.
        return static_cast<std::int32_t>(state.designs.size() - 1);
    }

    Vehicle& vehicle(std::int32_t designId, std::int32_t count = 1, std::string name = "Carrier") {
        Vehicle made;
        made.owner = EmpireId{0};
        made.design = designId;
        made.location = here;
        made.count = count;
        made.name = std::move(name);
        return state.addVehicle(made);
    }

    // These four designs are added while the fixture is being built, before any test adds its own,
    // and need the state declared above.
    std::int32_t fighter = design(kFighterHull, {kEngine}, "Wasp");
    std::int32_t mine = design(kMineHull, {}, "Mine");
    std::int32_t drone = design(kDroneHull, {kEngine}, "Dart");
    std::int32_t troop = design(kTroopHull, {}, "Marine");

    TransferOutcome launch(VehicleId holder, std::int32_t choice, std::int64_t most) {
        // With the flag false the first value picks a single design, and the type beside it plays
        // no part. The recovery test below sets the flag to choose by type. A limit of -1 means as
        // many as possible.
        return launchUnits(turn, counts, holder, ObjectId::none(), UnitChoice{choice, VehicleType::Ship, false},
                           most);
    }

    std::vector<Vehicle const*> groupsOf(std::int32_t designId) const {
        std::vector<Vehicle const*> found;
        for (Vehicle const& v : state.vehicles) {
            // A recovered group can stay in the list with a count of zero, so dead entries are
            // left out. The pointers lead into the state's list and are for use before it changes.
            if (v.design == designId && v.isAlive()) found.push_back(&v);
        }
        return found;
    }
};

TEST_F(UnitLaunch, ThePerTurnCapacityLimitsWithoutAReason) {
    VehicleId const carrier = vehicle(design(kShipHull, {kBay}, "Carrier design")).id;
    state.findVehicle(carrier)->cargo.units = {UnitStack{fighter, 20}};
    auto const bay = static_cast<std::uint16_t>(AbilityType::LaunchRecoverFighters);
    // Three of the bay's four launches are already used, so of the ten asked for only one fighter
    // leaves and 19 of the 20 stay aboard.
    counts.counts[LaunchKey{carrier, ObjectId::none(), bay}] = 3;
    TransferOutcome const outcome = launch(carrier, fighter, 10);
    EXPECT_EQ(outcome.count, 1);
    // Running into the turn's capacity is not reported, unlike the sector and unit limits further
    // down.
    EXPECT_TRUE(outcome.reasons.empty());
    EXPECT_EQ(state.findVehicle(carrier)->cargo.units.front().count, 19);
    // The first launch raised the count to four, so nothing is left for a second one in the same
    // turn.
    EXPECT_EQ(launch(carrier, fighter, 10).count, 0);

    LaunchCapacities const caps = launchCapacities(launchRules(), state, carrier, ObjectId::none());
    EXPECT_EQ(caps.capacity[0], 4);
    // A kind the carrier has no launcher for reads -1, which sets it apart from a capacity that is
    // used up.
    EXPECT_EQ(caps.capacity[2], -1);
    EXPECT_EQ(caps.left[0], 4);  // the state's own list is still empty
}

TEST_F(UnitLaunch, AColonyLaunchesAThousandOfEachTypeWithoutAbilities) {
    Object world;
    world.kind = kObjectPlanet;
    world.name = "Home";
    world.sector = here.sector;
    ObjectId const planet = state.addObject(world, here.system);
    Colony colony;
    colony.planet = planet;
    colony.owner = EmpireId{0};
    colony.cargo.units = {UnitStack{fighter, 1500}, UnitStack{drone, 2}};
    state.colonies[static_cast<std::size_t>(planet.value)] = colony;
    // The unit limit is raised well above 1,000 so that the colony's own capacity is what cuts the
    // launch.
    state.options.max_units_per_player = 5000;
    TransferOutcome const outcome =
        launchUnits(turn, counts, VehicleId::none(), planet, UnitChoice{fighter, VehicleType::Ship, false}, -1);
    // Of 1,500 fighters 1,000 go, although neither a maximum nor a launch ability was given, and
    // 500 stay in the colony's cargo.
    EXPECT_EQ(outcome.count, 1000);
    EXPECT_EQ(state.findColony(planet)->cargo.units.front().count, 500);
    LaunchCapacities const caps = launchCapacities(launchRules(), state, VehicleId::none(), planet);
    EXPECT_EQ(caps.capacity, (std::array<std::int64_t, 4>{1000, 1000, 1000, 1000}));
}

TEST_F(UnitLaunch, TheSectorLimitOfMines) {
    VehicleId const layer = vehicle(design(kShipHull, {kLayer}, "Layer design"), 1, "Layer").id;
    state.findVehicle(layer)->cargo.units = {UnitStack{mine, 20}};
    // Eight mines already lie in the sector, so a limit of ten leaves room for two of the five
    // asked for.
    VehicleId const field = vehicle(mine, 8, "Field").id;
    TransferOutcome const some = launch(layer, mine, 5);
    EXPECT_EQ(some.count, 2);
    // A launch that is cut short gives both a count and a reason, so a reason does not mean that
    // nothing was launched.
    EXPECT_EQ(some.reasons,
              std::vector<std::string>{"At most 10 of our mines may be in one sector, so Layer could launch only 2."});
    // The two mines join the field that was there, 8 + 2 = 10, instead of starting a second one.
    // The next launch therefore finds the sector full.
    EXPECT_EQ(state.findVehicle(field)->count, 10);
    TransferOutcome const none = launch(layer, mine, 5);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.reasons,
              std::vector<std::string>{"At most 10 of our mines may be in one sector, so Layer could launch none."});
}

TEST_F(UnitLaunch, DronesGoOneAGroupAndFightersJoinTheLastGroup) {
    VehicleId const carrier = vehicle(design(kShipHull, {kBay, kDroneRack}, "Carrier design")).id;
    state.findVehicle(carrier)->cargo.units = {UnitStack{drone, 3}, UnitStack{fighter, 2}};
    EXPECT_EQ(launch(carrier, drone, -1).count, 3);
    std::vector<Vehicle const*> const drones = groupsOf(drone);
    ASSERT_EQ(drones.size(), 3U);
    for (Vehicle const* one : drones) EXPECT_EQ(one->count, 1);

    VehicleId const first = vehicle(fighter, 1, "First").id;
    Vehicle& second = vehicle(fighter, 1, "Second");
    // The group starts without supply, so the check below shows that joining fills the whole group
    // up and not just the newcomers.
    second.supply = 0;
    VehicleId const secondId = second.id;
    EXPECT_EQ(launch(carrier, fighter, -1).count, 2);
    EXPECT_EQ(state.findVehicle(first)->count, 1);
    // Both groups could take the fighters; the one added later gets both, 1 + 2 = 3, and the
    // earlier one keeps its single fighter.
    EXPECT_EQ(state.findVehicle(secondId)->count, 3);
    EXPECT_EQ(state.findVehicle(secondId)->supply,
              launchRules().supplyCapacity(state, *state.findVehicle(secondId)));
    // Stacks that run out are taken off the list, not left there with a count of zero.
    EXPECT_TRUE(state.findVehicle(carrier)->cargo.units.empty());
}

TEST_F(UnitLaunch, ANewGroupMovesAtOnceOnlyInATurnBasedLaunch) {
    VehicleId const carrier = vehicle(design(kShipHull, {kDroneRack}, "Carrier design")).id;
    // Two drones allow one launch in each mode. Each drone forms its own group, so the last group
    // found is the one just launched.
    state.findVehicle(carrier)->cargo.units = {UnitStack{drone, 2}};
    EXPECT_EQ(launch(carrier, drone, 1).count, 1);
    EXPECT_EQ(groupsOf(drone).back()->movement, 0);
    // The same launch from the same carrier now gives the new group movement, so this flag alone
    // makes the difference.
    counts.turnBased = true;
    EXPECT_EQ(launch(carrier, drone, 1).count, 1);
    EXPECT_GT(groupsOf(drone).back()->movement, 0);
}

TEST_F(UnitLaunch, RefusalsNameTheHolderAndTheUnits) {
    VehicleId const carrier = vehicle(design(kShipHull, {kBay}, "Carrier design")).id;
    // Neither kind can leave this carrier, but for different reasons: troops are never launched,
    // while mines only lack a launcher here. Each refusal has its own text.
    state.findVehicle(carrier)->cargo.units = {UnitStack{troop, 2}, UnitStack{mine, 2}};
    EXPECT_EQ(launch(carrier, troop, -1).reasons,
              std::vector<std::string>{
                  "Only fighters, satellites, mines and drones can be launched; Carrier cannot launch troops."});
    EXPECT_EQ(launch(carrier, mine, -1).reasons,
              std::vector<std::string>{"Carrier has nothing that can launch mines."});
    // With a limit of zero the empire is full before it has launched anything, which is why the
    // message counts 0 units in space.
    state.options.max_units_per_player = 0;
    state.findVehicle(carrier)->cargo.units = {UnitStack{fighter, 2}};
    TransferOutcome const full = launch(carrier, fighter, -1);
    EXPECT_EQ(full.count, 0);
    EXPECT_EQ(full.reasons, std::vector<std::string>{"Carrier cannot launch more units: the empire already has 0 "
                                                     "units in space, the most this game allows."});
}

TEST_F(UnitLaunch, RecoveringWalksTheGroupsUntilOneHasMoved) {
    VehicleId const carrier = vehicle(design(kShipHull, {kBay, kHold}, "Carrier design")).id;
    Vehicle& a = vehicle(fighter, 2, "Alpha");
    Vehicle& b = vehicle(fighter, 1, "Bravo");
    Vehicle& c = vehicle(fighter, 3, "Charlie");
    ASSERT_GT(movement::currentSpeed(launchRules(), state, a), 0);
    // Alpha and Charlie get their full movement and so count as not having moved; Bravo, between
    // them, has none left and blocks the walk.
    a.movement = movement::currentSpeed(launchRules(), state, a);
    c.movement = a.movement;
    b.movement = 0;
    VehicleId const ids[] = {a.id, b.id, c.id};
    TransferOutcome const outcome =
        recoverUnits(turn, carrier, ObjectId::none(), UnitChoice{-1, VehicleType::Fighter, true}, 1, VehicleId::none());
    // Without a group the maximum does not bound the walk.
    EXPECT_EQ(outcome.count, 2);
    // The walk ends at Bravo and does not pass over it, so Charlie keeps its three fighters
    // although it has not moved.
    EXPECT_EQ(outcome.reasons, std::vector<std::string>{"Bravo has moved this turn: fighters come back aboard only "
                                                        "with their full movement."});
    // The emptied group can still be found by its id, with a count of zero.
    EXPECT_EQ(state.findVehicle(ids[0])->count, 0);
    EXPECT_EQ(state.findVehicle(ids[1])->count, 1);
    EXPECT_EQ(state.findVehicle(ids[2])->count, 3);
    EXPECT_EQ(state.findVehicle(carrier)->cargo.units, (UnitStacks{{fighter, 2}}));

    // In a simultaneous game the moved group comes aboard too, as far as the
    // hold allows (two more of ten tons each).
    state.options.simultaneous = true;
    // Alpha's two fighters take 20 of the 45 tons. The 25 left hold two more, though four fighters
    // are still in space.
    EXPECT_EQ(previewRecover(launchRules(), state, carrier, ObjectId::none(), VehicleId::none(), fighter, -1).count,
              2);
}

TEST_F(UnitLaunch, RecoveringNeedsRoomAndAFighterOrSatellite) {
    // In a simultaneous game spent movement does not bar a recovery, which leaves the five-ton
    // hold as the only obstacle.
    state.options.simultaneous = true;
    VehicleId const carrier = vehicle(design(kShipHull, {kBay, kSmallHold}, "Carrier design")).id;
    VehicleId const group = vehicle(fighter, 2, "Alpha").id;
    TransferOutcome const cramped =
        recoverUnits(turn, carrier, ObjectId::none(), UnitChoice{fighter, VehicleType::Ship, false}, -1, group);
    EXPECT_EQ(cramped.count, 0);
    // Lack of room is not reported; the group simply stays in space at full strength.
    EXPECT_TRUE(cramped.reasons.empty());
    EXPECT_EQ(state.findVehicle(group)->count, 2);
    VehicleId const field = vehicle(mine, 2, "Field").id;
    EXPECT_EQ(recoverUnits(turn, carrier, ObjectId::none(), UnitChoice{}, -1, field).reasons,
              std::vector<std::string>{"Only fighters and satellites can be recovered."});
}

TEST_F(UnitLaunch, LaunchingNowCountsInTheStatesListAndTheGroupMovesAtOnce) {
    VehicleId const carrier = vehicle(design(kShipHull, {kBay}, "Carrier design")).id;
    state.findVehicle(carrier)->cargo.units = {UnitStack{fighter, 6}};
    // One fighter launch is already on record for this carrier, so the bay's four leave three of
    // the six fighters aboard free to go.
    state.player_turn.launches = {Launch{carrier.value, -1,
                                         static_cast<std::uint16_t>(AbilityType::LaunchRecoverFighters), 1}};
    // The preview announces three and uses up nothing: the launch after it still gets its three.
    EXPECT_EQ(previewLaunch(launchRules(), state, carrier, ObjectId::none(), fighter, -1).count, 3);
    TransferOutcome const outcome = launchUnitsNow(turn, carrier, ObjectId::none(), fighter, -1);
    EXPECT_EQ(outcome.count, 3);
    // The new launches are added to the entry already there, 1 + 3 = 4, so a holder keeps one
    // entry per ability.
    ASSERT_EQ(state.player_turn.launches.size(), 1U);
    EXPECT_EQ(state.player_turn.launches.front().count, 4);
    ASSERT_EQ(groupsOf(fighter).size(), 1U);
    Vehicle const& launched = *groupsOf(fighter).front();
    // A launch made now gives the group its full speed without the turn-based flag the turn's own
    // launches need.
    EXPECT_EQ(launched.movement, movement::currentSpeed(launchRules(), state, launched));
    EXPECT_GT(launched.movement, 0);
    LaunchCapacities const caps = launchCapacities(launchRules(), state, carrier, ObjectId::none());
    EXPECT_EQ(caps.left[0], 0);
    // Three fighters are still aboard, but the state's list shows the bay used up for this turn.
    EXPECT_EQ(launchUnitsNow(turn, carrier, ObjectId::none(), fighter, -1).count, 0);
}

TEST(MoveUnits, MovesFromTheFirstStackOfTheDesign) {
    // A stack is written as its design followed by its count, so this holds three of design 1 and
    // five of design 2.
    UnitStacks from = {{1, 3}, {2, 5}};
    UnitStacks to = {{2, 1}};
    // Ten are asked for and five are there: the result is the number really moved, not the number
    // wanted.
    EXPECT_EQ(moveUnits(from, to, 2, 10), 5);
    EXPECT_EQ(from, (UnitStacks{{1, 3}}));
    // The target already has a stack of this design, which grows from 1 to 6, while the emptied
    // source stack disappears.
    EXPECT_EQ(to, (UnitStacks{{2, 6}}));
    // Asking for none, or for a design the source does not hold, moves nothing and returns zero.
    EXPECT_EQ(moveUnits(from, to, 1, 0), 0);
    EXPECT_EQ(moveUnits(from, to, 7, 4), 0);
    EXPECT_EQ(moveUnits(from, to, 1, 2), 2);
    // Design 1 had no stack in the target, so a new one is added behind those already there.
    EXPECT_EQ(to, (UnitStacks{{2, 6}, {1, 2}}));
}

}  // namespace
}  // namespace vastrel::game
