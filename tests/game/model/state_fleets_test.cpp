/*
 * Checks how vehicles join, lead, carry orders for, leave and outlive their fleets. Membership is
 * held twice, in the fleet's members list and in the vehicle's fleet field, and many cases change
 * one side by hand, or move or kill a vehicle, to see how the queries and the tidying settle it.
 * Orders live on the vehicles, and a fleet's orders are read from a present member. Joining clears
 * a vehicle's orders, so cases that need them set them after the fleet is formed. The last case
 * compares tidyFleets with plainTidy, a slower reference, on seeded random states.
 */
#include "game/model/game_state.h"
#include "game/numbers/random.h"

#include "state_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

using testing::at;
using testing::StateFixture;

// The amount is the mark that tells one test order from another, so comparing order lists shows
// whose orders came back.
Order orderWith(std::int32_t amount) {
    Order order;
    order.amount = amount;
    return order;
}

TEST(Fleet, AddJoinsAndDropsTheVehiclesOwnOrders) {
    StateFixture f;
    VehicleId const ship = f.vehicle(at(0));
    // Orders and the repeat flag are set before the join here, since the join itself has to clear
    // both.
    f.get(ship).orders.push_back(orderWith(1));
    f.get(ship).repeat_orders = 1;
    FleetId const fleet = f.fleet({ship});
    EXPECT_EQ(f.state.fleet(fleet)->members, (std::vector<VehicleId>{ship}));
    EXPECT_EQ(f.get(ship).fleet, fleet);
    EXPECT_TRUE(f.get(ship).orders.empty());
    EXPECT_EQ(f.get(ship).repeat_orders, 0);
}

TEST(AddFleet, TakesTheFirstMembersPlaceWhenPlacedNowhere) {
    StateFixture f;
    VehicleId const ship = f.vehicle(at(1, 2, 3));
    Fleet fleet;
    fleet.members = {ship};
    // The fleet was given no location, so it takes the one of its first member, found by id in the
    // state.
    EXPECT_EQ(f.state.addFleet(fleet).location, at(1, 2, 3));

    Fleet placed;
    placed.location = at(0);
    placed.members = {ship};
    // A location that is already set wins, although the member stands in system 1.
    EXPECT_EQ(f.state.addFleet(placed).location, at(0));

    Fleet ghost;
    // No vehicle has id 99, so there is no place to take and the fleet stays nowhere. It is still
    // stored and numbered: ids 0 and 1 went to the two fleets above.
    ghost.members = {VehicleId{99}};
    Fleet const& stored = f.state.addFleet(ghost);
    EXPECT_TRUE(stored.location.isNowhere());
    EXPECT_EQ(stored.id, FleetId{2});
    EXPECT_EQ(f.state.next_fleet_id, 3);
}

TEST(FleetMembers, OnlyLivingMembersAtTheFleetsPlace) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    // One vehicle is moved off and one is killed by hand, without any tidying, so all three are
    // still listed and the filtering has to happen in the query.
    f.get(b).location = at(1);
    f.get(c).count = 0;
    Fleet const& fleet = *f.state.fleet(id);
    EXPECT_EQ(f.state.fleetMembers(fleet), (std::vector<VehicleId>{a}));
    EXPECT_TRUE(f.state.isPresentFleetMember(f.get(a)));
    EXPECT_FALSE(f.state.isPresentFleetMember(f.get(b)));
    EXPECT_FALSE(f.state.isPresentFleetMember(f.get(c)));

    // Naming the fleet is not enough: the fleet must list the vehicle.
    VehicleId const stray = f.vehicle(at(0));
    // Sets the vehicle's side of the link alone; the fleet's members list is left as it was.
    f.get(stray).fleet = id;
    EXPECT_FALSE(f.state.isPresentFleetMember(f.get(stray)));
}

TEST(FleetLeader, ChosenLeaderStandsWhileInTheFleetEvenAway) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    // Without this choice a would lead, as it holds the lower slot (0 against 1).
    f.state.fleet(id)->chosen_leader = b;
    f.get(b).orders.push_back(orderWith(5));
    f.get(b).location = at(1);

    Fleet const& fleet = *f.state.fleet(id);
    // Leading needs membership, not presence, so b still leads from system 1.
    EXPECT_EQ(f.state.fleetLeader(fleet)->id, b);
    // Away from the fleet it holds no orders for it.
    EXPECT_EQ(f.state.fleetOrderHolder(fleet), nullptr);
    EXPECT_TRUE(f.state.fleetOrders(fleet).empty());
}

TEST(FleetLeader, LowestSlotThenIdWithoutAChoice) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    // The slots are overwritten so that slot and id disagree: a has the lowest id but the highest
    // slot, while b and c tie on slot 4 and the lower id decides for b.
    f.get(a).slot = 9;
    f.get(b).slot = 4;
    f.get(c).slot = 4;
    EXPECT_EQ(f.state.fleetLeader(*f.state.fleet(id))->id, b);
    f.get(b).count = 0;  // a destroyed vehicle still listed leads nothing
    EXPECT_EQ(f.state.fleetLeader(*f.state.fleet(id))->id, c);
    f.get(a).count = 0;
    f.get(c).count = 0;
    // With no living member left the result is null, so callers have to check before they use it.
    EXPECT_EQ(f.state.fleetLeader(*f.state.fleet(id)), nullptr);
}

TEST(FleetOrders, HolderIsTheLowestPresentMemberWithOrders) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    // The first vehicle is present with the lowest slot but has no orders, so the search has to go
    // past it to b.
    f.get(b).orders = {orderWith(2)};
    f.get(b).repeat_orders = 1;
    f.get(c).orders = {orderWith(3)};
    Fleet const& fleet = *f.state.fleet(id);
    EXPECT_EQ(f.state.fleetOrderHolder(fleet)->id, b);
    EXPECT_EQ(f.state.fleetOrders(fleet), (OrderList{orderWith(2)}));
    EXPECT_TRUE(f.state.fleetRepeatsOrders(fleet));

    f.get(b).orders.clear();
    EXPECT_EQ(f.state.fleetOrderHolder(fleet)->id, c);
    // The flag is now read from c, the new holder. It is still set on b, which shows that a flag
    // left on another member does not count.
    EXPECT_FALSE(f.state.fleetRepeatsOrders(fleet));
}

TEST(FleetOrders, RepeatFlagWithoutAHolderComesFromTheLowestPresentMember) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    // Nobody in this fleet has orders, so the flag is taken from the lowest present member, which
    // is a.
    f.get(a).repeat_orders = 1;
    EXPECT_TRUE(f.state.fleetRepeatsOrders(*f.state.fleet(id)));
    f.get(a).location = at(1);
    // With a away the lowest present member is b, whose flag is 0.
    EXPECT_FALSE(f.state.fleetRepeatsOrders(*f.state.fleet(id)));
    f.get(b).location = at(1);
    // Nobody is present now, and the answer falls back to false.
    EXPECT_FALSE(f.state.fleetRepeatsOrders(*f.state.fleet(id)));
}

TEST(TidyFleets, FleetsKeepLeaderAndOrdersWhenMembersGo) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    f.state.fleet(id)->chosen_leader = c;
    f.get(c).orders = {orderWith(7)};
    f.get(a).count = 0;
    // There is no call to tidyFleets here: removing destroyed vehicles must also take them out of
    // their fleets' lists.
    f.state.removeDestroyedVehicles();

    Fleet const* fleet = f.state.fleet(id);
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(fleet->members, (std::vector<VehicleId>{b, c}));
    // The leader is held as an id, so it stays right although c moved from third to second place
    // in the list.
    EXPECT_EQ(fleet->chosen_leader, c);
    EXPECT_EQ(f.state.fleetOrders(*fleet), (OrderList{orderWith(7)}));
}

TEST(TidyFleets, ChosenLeaderWhoLeftIsForgotten) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    f.state.fleet(id)->chosen_leader = b;
    // The fleet still lists b and still has it as leader; the tidy has to notice that b no longer
    // names the fleet.
    f.get(b).fleet = FleetId::none();
    f.state.tidyFleets(true);
    EXPECT_EQ(f.state.fleet(id)->members, (std::vector<VehicleId>{a}));
    EXPECT_TRUE(f.state.fleet(id)->chosen_leader.isNone());
    // A second pass over a tidied fleet must leave the result as it is.
    f.state.tidyFleets(true);
    EXPECT_TRUE(f.state.fleet(id)->chosen_leader.isNone());
}

TEST(TidyFleets, FleetWithNoMemberPresentIsDisbanded) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    // Both vehicles live and still name the fleet, so neither would be dropped as a member. The
    // fleet goes because nobody stands at its place.
    f.get(a).location = at(1);
    f.get(b).location = at(1);
    f.get(b).orders = {orderWith(1)};
    f.state.tidyFleets(true);
    EXPECT_EQ(f.state.fleet(id), nullptr);
    // Members elsewhere leave the fleet and lose their orders.
    EXPECT_TRUE(f.get(a).fleet.isNone());
    EXPECT_TRUE(f.get(b).fleet.isNone());
    EXPECT_TRUE(f.get(b).orders.empty());
}

TEST(TidyFleets, EmptyFleetsSurviveOnlyWhenKept) {
    StateFixture f;
    // This fleet never had a member. The argument of tidyFleets decides whether such fleets are
    // kept, and true keeps them.
    FleetId const empty = f.state.addFleet(Fleet{}).id;
    f.state.tidyFleets(true);
    EXPECT_NE(f.state.fleet(empty), nullptr);
    f.state.tidyFleets(false);
    EXPECT_EQ(f.state.fleet(empty), nullptr);
}

TEST(DisbandFleet, StableRemovalWithoutRenumbering) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const first = f.fleet({a});
    FleetId const second = f.fleet({b});
    FleetId const third = f.fleet({c});
    f.get(b).orders = {orderWith(1)};
    f.get(b).repeat_orders = 1;
    f.state.disbandFleet(second);
    ASSERT_EQ(f.state.fleets.size(), 2U);
    // The remaining fleets close the gap in their old order and keep their ids, so a place in the
    // list is not an id: the fleet with id 2 is now at place 1.
    EXPECT_EQ(f.state.fleets[0].id, first);
    EXPECT_EQ(f.state.fleets[1].id, third);
    EXPECT_TRUE(f.get(b).fleet.isNone());
    EXPECT_TRUE(f.get(b).orders.empty());
    EXPECT_EQ(f.get(b).repeat_orders, 0);
    EXPECT_EQ(f.get(a).fleet, first);
    f.state.disbandFleet(second);  // gone already: nothing happens
    EXPECT_EQ(f.state.fleets.size(), 2U);
    // The next id follows the highest one given. Id 1 is free but is not handed out again, so an
    // old reference cannot come to mean a new fleet.
    EXPECT_EQ(f.state.addFleet(Fleet{}).id, FleetId{3});
}

TEST(DisbandFleet, LeavesVehiclesOfOtherFleetsAlone) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    FleetId const old = f.fleet({a});
    FleetId const current = f.fleet({a});  // a moved on; old still lists it
    // Given after the second join, which would have cleared it.
    f.get(a).orders = {orderWith(4)};
    f.state.disbandFleet(old);
    // Disbanding may release just those listed vehicles that name the fleet as their own;
    // otherwise a would lose its current fleet and its orders.
    EXPECT_EQ(f.get(a).fleet, current);
    EXPECT_EQ(f.get(a).orders.size(), 1U);
}

TEST(LeaveFleet, VehicleLeavesAndAnEmptiedFleetGoes) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    f.get(a).orders = {orderWith(1)};
    f.state.leaveFleet(f.get(a));
    EXPECT_TRUE(f.get(a).fleet.isNone());
    EXPECT_TRUE(f.get(a).orders.empty());
    EXPECT_EQ(f.state.fleet(id)->members, (std::vector<VehicleId>{b}));
    f.state.leaveFleet(f.get(b));
    // The fleet goes as soon as its last member leaves, without waiting for a tidy.
    EXPECT_EQ(f.state.fleet(id), nullptr);
}

TEST(MoveFleetWith, FleetFollowsItsVehicle) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    FleetId const id = f.fleet({a});
    f.get(a).location = at(1, 4, 4);
    // The vehicle is moved first and the fleet then takes over its location; called the other way
    // round, the fleet would stay behind.
    f.state.moveFleetWith(f.get(a));
    EXPECT_EQ(f.state.fleet(id)->location, at(1, 4, 4));
    VehicleId const loner = f.vehicle(at(0));
    f.state.moveFleetWith(f.get(loner));  // no fleet: nothing happens
    EXPECT_EQ(f.state.fleet(id)->location, at(1, 4, 4));
}

TEST(WithFleetMates, AddsPresentMatesOnceInOrderOfFirstAppearance) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const away = f.vehicle(at(0));
    VehicleId const loner = f.vehicle(at(0));
    VehicleId const foreign = f.vehicle(at(0), 1);
    VehicleId const dead = f.vehicle(at(0), 0, 0);
    // The list order b, a differs from the id order, which makes it visible which of the two the
    // result follows.
    f.fleet({b, a, away});
    f.get(away).location = at(1);

    // Asking for a brings in its fleet's present members in list order, b then a, so the later b
    // adds nothing. The vehicle of empire 1, the dead one, the unknown id 99 and the second loner
    // are dropped.
    EXPECT_EQ(f.state.withFleetMates(EmpireId{0}, {loner, a, b, foreign, dead, VehicleId{99}, loner}),
              (std::vector<VehicleId>{loner, b, a}));
    // A fleet member away from its fleet is not included, even when asked for.
    EXPECT_EQ(f.state.withFleetMates(EmpireId{0}, {away}), (std::vector<VehicleId>{b, a}));
}

}  // namespace
// The tidy as it was before fleets that need nothing were passed over: every
// fleet's members filtered, its chosen leader checked, and the fleets with
// nobody present disbanded.
void plainTidy(GameState& state) {
    // Ids are collected first because disbandFleet takes entries out of state.fleets, which must
    // not happen while the loop walks over it.
    std::vector<FleetId> marked;
    for (Fleet& each : state.fleets) {
        // A fleet that was empty from the start is skipped and so never marked, which matches
        // tidyFleets(true).
        if (each.members.empty()) continue;
        bool anyPresent = false;
        // Drops members that are missing, dead or name another fleet, and in the same walk notes
        // whether a kept member stands at the fleet's place.
        std::erase_if(each.members, [&](VehicleId member) {
            Vehicle const* const vehicle = state.findVehicle(member);
            if (vehicle == nullptr || vehicle->count <= 0 || vehicle->fleet != each.id) return true;
            anyPresent = anyPresent || vehicle->location == each.location;
            return false;
        });
        // Has to come after the filtering, so that a leader who was just dropped is no longer
        // found.
        if (each.chosen_leader.isSome() &&
            std::find(each.members.begin(), each.members.end(), each.chosen_leader) == each.members.end()) {
            each.chosen_leader = VehicleId::none();
        }
        // Also catches a fleet whose members were all dropped above, unlike one that started out
        // empty.
        if (!anyPresent) marked.push_back(each.id);
    }
    for (FleetId const id : marked) state.disbandFleet(id);
}

// Fleets of a played day: most untouched, some with members dead, gone from
// the list, moved off or moved to another fleet, chosen leaders that left,
// and fleets left with nobody present.
TEST(TidyFleets, PassingOverTidyFleetsChangesNothing) {
    // Counts what the random states really held; without them the comparison could pass on states
    // where nothing needed tidying.
    std::size_t changed = 0;
    std::size_t disbanded = 0;
    std::size_t untouched = 0;
    for (std::uint64_t const seed : {11U, 12U, 13U, 14U}) {
        Random random = Random::fromSeed(seed);
        StateFixture f;
        std::vector<FleetId> fleets;
        for (int made = 0; made < 60; ++made) {
            Location const where = at(static_cast<std::int32_t>(made % 4), static_cast<std::uint8_t>(made % 13));
            std::vector<VehicleId> members;
            auto const size = 1 + random.below(6);
            for (std::uint64_t m = 0; m < size; ++m) members.push_back(f.vehicle(where));
            fleets.push_back(f.fleet(members));
            if (random.below(3) == 0) f.state.fleet(fleets.back())->chosen_leader = members[random.below(size)];
        }
        for (Vehicle& vehicle : f.state.vehicles) {
            // Four values of forty change something, so about one vehicle in ten is disturbed.
            // Case 2 alters the vehicle's side alone, and may pick the fleet it is already in.
            switch (random.below(40)) {
                case 0: vehicle.count = 0; break;
                case 1: vehicle.location.sector.x = static_cast<std::uint8_t>((vehicle.location.sector.x + 1) % 13); break;
                case 2: vehicle.fleet = fleets[random.below(fleets.size())]; break;
                case 3: vehicle.fleet = FleetId::none(); break;
                default: break;
            }
        }
        // Whole fleets that moved on without their members.
        for (Fleet& fleet : f.state.fleets) {
            // Vehicles stand in systems 0 to 3, so a fleet sent to system 9 has nobody present and
            // must be disbanded.
            if (random.below(15) == 0) fleet.location.system = SystemId{9};
        }
        // Vehicles gone from the list, one by one and in runs, so that ids
        // no longer give places and the distance between them changes along
        // the list.
        for (int gone = 0; gone < 8; ++gone) {
            std::size_t const run = gone < 5 ? 1 : 1 + random.below(12);
            // Keeps the run inside the list. At least 60 vehicles were made and at most 5 + 3 * 12
            // = 41 are removed, so the bound stays above zero.
            std::size_t const first = random.below(f.state.vehicles.size() - run);
            f.state.vehicles.erase(f.state.vehicles.begin() + static_cast<std::ptrdiff_t>(first),
                                   f.state.vehicles.begin() + static_cast<std::ptrdiff_t>(first + run));
        }
        // Fleets listing vehicles far from their own, seen before, after and
        // between their members.
        for (Fleet& fleet : f.state.fleets) {
            if (random.below(6) != 0) continue;
            VehicleId const far = f.state.vehicles[random.below(f.state.vehicles.size())].id;
            // The + 1 lets the vehicle land behind the last member too. Usually it names another
            // fleet and has to be filtered out again.
            fleet.members.insert(fleet.members.begin() + static_cast<std::ptrdiff_t>(random.below(fleet.members.size() + 1)),
                                 far);
        }
        // An id that was never given, and a leader who is no member: two certain cases beside the
        // random ones.
        f.state.fleets[2].members.push_back(VehicleId{99'999});
        f.state.fleets[3].chosen_leader = VehicleId{99'998};
        GameState const untidy = f.state;
        // Both versions start from the same untidy state; the copy in untidy is kept to see
        // afterwards what changed.
        GameState plain = f.state;
        plainTidy(plain);
        f.state.tidyFleets(true);
        EXPECT_EQ(f.state.fleets, plain.fleets) << seed;
        // Vehicles are compared too, because disbanding a fleet also changes its members.
        EXPECT_EQ(f.state.vehicles, plain.vehicles) << seed;
        for (Fleet const& fleet : untidy.fleets) {
            Fleet const* const tidied = plain.fleet(fleet.id);
            if (tidied == nullptr) {
                ++disbanded;
            } else if (!(*tidied == fleet)) {
                ++changed;
            } else {
                ++untouched;
            }
        }
        // Tidied fleets need nothing more.
        f.state.tidyFleets(true);
        EXPECT_EQ(f.state.fleets, plain.fleets) << seed;
    }
    // Out of 4 * 60 = 240 fleets each kind must turn up often enough for the comparison to mean
    // something.
    EXPECT_GT(changed, 10U);
    EXPECT_GT(untouched, 100U);
    EXPECT_GT(disbanded, 8U);
}

}  // namespace vastrel::game
