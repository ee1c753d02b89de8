/*
 * Checks what a change of owner does to a colony or a vehicle and what it leaves alone. The
 * constructor sets up one colony and one fleet with plague, queue, orders and ministers filled in;
 * a test then hands something over and reads it back by id. A handover goes straight to the state
 * or through the rules, and only the second way takes the new owner's race into account. Handovers
 * that must do nothing are checked by comparing the whole state with a copy taken before.
 */
#include "../economy/economy_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

using testing::EconomyFixture;

// A colony and a fleet of two of ours in the away system; the neighbour's
// race has "No Plagues".
class Handovers : public EconomyFixture {
protected:
    ObjectId world;
    VehicleId scout;
    VehicleId escort;
    FleetId fleet;

    Handovers() {
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.racialTraits.push_back(testing::trait("Immune", "No Plagues", {}));
        });
        race(kNeighbour).traits = {3};
        world = planet(kAway);
        Colony& made = colony(world, kUs);
        // Plague, minister and queue start out filled, so a test can tell a field the handover
        // cleared from one that was never set.
        made.plague_level = 3;
        made.minister = 1;
        made.queue.items.push_back(QueueItem{});
        std::int32_t const ship = design(kShipHull);
        scout = vehicle(kUs, ship, Location{kAway, Sector{1, 1}}).id;
        escort = vehicle(kUs, ship, Location{kAway, Sector{1, 1}}).id;
        Fleet group;
        group.owner = kUs;
        group.members = {scout, escort};
        fleet = state.addFleet(group).id;
        // Membership is held twice, in the fleet's list and in each vehicle, so both sides have to
        // be set here to agree.
        for (VehicleId const id : {scout, escort}) {
            Vehicle& member = *state.findVehicle(id);
            member.fleet = fleet;
            member.orders.push_back(Order{});
            member.repeat_orders = 1;
            member.minister = 1;
        }
    }

    Colony const& colonyOn(ObjectId id) { return *state.findColony(id); }
    std::vector<std::uint8_t> const& explored(EmpireId empire) {
        return state.empires[static_cast<std::size_t>(empire.value)].knowledge.systems_explored;
    }
};

TEST_F(Handovers, AVehicleLeavesItsFleetAndOrdersAndItsNewOwnerChartsItsSystem) {
    state.transferVehicle(scout, kNeighbour);
    Vehicle const& given = *state.findVehicle(scout);
    EXPECT_EQ(given.owner, kNeighbour);
    EXPECT_TRUE(given.fleet.isNone());
    EXPECT_TRUE(given.orders.empty());
    EXPECT_EQ(given.repeat_orders, 0);
    EXPECT_EQ(given.minister, 0);
    // One byte per system: kHome is index 0 and kAway index 1, so {0, 1} means that only the away
    // system is charted.
    EXPECT_EQ(explored(kNeighbour), (std::vector<std::uint8_t>{0, 1}));
    // The fleet it left keeps the other member alone.
    EXPECT_EQ(state.fleet(fleet)->members, std::vector<VehicleId>{escort});
    EXPECT_EQ(state.findVehicle(escort)->fleet, fleet);
}

TEST_F(Handovers, AVehicleGoesNowhereThatNamesNoOne) {
    GameState const before = state;
    // A handover to the present owner counts as none at all, just like one that names an unknown
    // empire or vehicle.
    state.transferVehicle(scout, kUs);
    state.transferVehicle(scout, EmpireId{3});
    state.transferVehicle(scout, EmpireId::none());
    state.transferVehicle(VehicleId{77}, kEnemy);
    EXPECT_EQ(state, before);
}

TEST_F(Handovers, AColonyGoesWithoutItsQueueAndMinister) {
    state.transferColony(world, kEnemy);
    Colony const& given = colonyOn(world);
    EXPECT_EQ(given.owner, kEnemy);
    EXPECT_TRUE(given.queue.items.empty());
    EXPECT_EQ(given.minister, 0);
    EXPECT_EQ(given.plague_level, 3);
    EXPECT_EQ(explored(kEnemy), (std::vector<std::uint8_t>{0, 1}));
}

TEST_F(Handovers, GivingAColonyToItsOwnOwnerChangesNothing) {
    GameState const before = state;
    state.transferColony(world, kUs);
    rules->transferColony(state, world, kUs);
    state.transferColony(ObjectId{40}, kEnemy);
    EXPECT_EQ(state, before);
}

TEST_F(Handovers, ARaceWithoutPlaguesEndsThePlagueOnlyThroughTheRules) {
    state.transferColony(world, kNeighbour);
    EXPECT_EQ(colonyOn(world).plague_level, 3);
    // It comes back to us first, because a handover to the empire that already owns it would
    // change nothing.
    state.transferColony(world, kUs);
    rules->transferColony(state, world, kNeighbour);
    EXPECT_EQ(colonyOn(world).owner, kNeighbour);
    EXPECT_EQ(colonyOn(world).plague_level, 0);
    rules->transferColony(state, world, kEnemy);
    EXPECT_EQ(colonyOn(world).plague_level, 0);
}

TEST_F(Handovers, ChartingGrowsTheExploredListToTheGalaxy) {
    state.chartSystem(kEnemy, kHome);
    EXPECT_EQ(explored(kEnemy), (std::vector<std::uint8_t>{1, 0}));
    // Two systems make a list of two, so system 2 is past its end and must be ignored, not make
    // the list longer.
    state.chartSystem(kEnemy, SystemId{2});
    state.chartSystem(EmpireId{5}, kHome);
    EXPECT_EQ(explored(kEnemy), (std::vector<std::uint8_t>{1, 0}));
}

}  // namespace
}  // namespace vastrel::game
