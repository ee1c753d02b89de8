// Whose list an order goes to, over a small game of the sample data set, and
// the commands built for it doing what they say when the engine applies them.

#include "client/classic/windows/parts/order_subject.h"
#include "client/classic/windows/ships_fixture.h"

#include "game/commands/dispatch/apply_command.h"
#include "game/movement/movement_queries.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Checks who owns the order list behind a vehicle, fleet or planet, and that commands built for
// that owner change the right list. A subject holds three ids in the order vehicle, fleet, planet,
// with -1 for those that do not apply. Most tests change the small game directly, ask for the
// subject's list, repeat flag or place, and two also apply the built command through the engine
// and read the state again. The last test moves orders within a list and needs no game.
class OrderSubjects : public shipstest::ShipsFixture {
protected:
    // A Move To one sector east of the home planet.
    [[nodiscard]] game::Order moveEast() const {
        game::Order order;
        order.kind = game::movement::kOrderMoveTo;
        order.location = homePlace();
        std::uint8_t const x = order.location.sector.x;
        // Takes one from x, or gives 1 when x is 0, so the unsigned number can't wrap and the
        // target differs from the home sector.
        order.location.sector.x = static_cast<std::uint8_t>(x == 0 ? 1 : x - 1);
        return order;
    }
    game::Fleet& fleetOfBoth() {
        game::Fleet made;
        made.owner = human;
        made.name = "Both";
        made.location = homePlace();
        // Members are added to the fleet stored in the game, not to the local copy. Ship 0 goes
        // first, which matters where the first member decides the fleet's place, and no leader is
        // chosen.
        game::Fleet& fleet = state.addFleet(made);
        fleet.add(ship(0));
        fleet.add(ship(1));
        return fleet;
    }
};

TEST_F(OrderSubjects, AFleetMemberFollowsItsFleetAndAVanishedFleetLeavesTheVehicleItsOwn) {
    game::Vehicle& first = ship(0);
    EXPECT_EQ(orderSubjectOf(state, first.id), (OrderSubject{first.id.value, -1, -1}));

    game::Fleet const& fleet = fleetOfBoth();
    EXPECT_EQ(orderSubjectOf(state, first.id), (OrderSubject{-1, fleet.id.value, -1}));

    // The vehicle still holds a fleet id, but no fleet answers to it. The orders must then fall
    // back to the vehicle itself.
    first.fleet = game::FleetId{fleet.id.value + 40};  // names no fleet
    EXPECT_EQ(orderSubjectOf(state, first.id), (OrderSubject{first.id.value, -1, -1}));
}

TEST_F(OrderSubjects, AnUnknownVehicleIsNoSubjectAndHasNoListRepeatOrPlace) {
    // An id beyond the next one to be given out, so no vehicle has it.
    OrderSubject const none = orderSubjectOf(state, game::VehicleId{state.next_vehicle_id + 5});
    EXPECT_TRUE(none.isEmpty());
    // An empty subject is a valid argument to the three queries: they answer with null, false and
    // no value.
    EXPECT_EQ(subjectOrders(state, none), nullptr);
    EXPECT_FALSE(subjectRepeats(state, none));
    EXPECT_EQ(subjectLocation(state, none), std::nullopt);
}

TEST_F(OrderSubjects, TheCommandForAFleetMembersListNamesTheFleetAndTheEngineGivesTheFleetTheOrder) {
    game::Fleet const& fleet = fleetOfBoth();
    // Kept as a value, so that the fleet can be looked up anew after the engine has changed the
    // state.
    game::FleetId const fleetId = fleet.id;
    OrderSubject const subject = orderSubjectOf(state, ship(1).id);
    game::cmd::SetOrders const command = appendOrderCommand(state, subject, moveEast());
    EXPECT_EQ(command.fleet, fleetId);
    // The order was asked for through ship 1, yet the command must name the fleet alone.
    EXPECT_TRUE(command.vehicle.isNone());
    EXPECT_TRUE(command.planet.isNone());
    EXPECT_FALSE(command.own_list);
    EXPECT_FALSE(command.hold);
    // With no list yet, the new order stands alone and does not repeat.
    EXPECT_EQ(command.orders, game::OrderList{moveEast()});
    EXPECT_FALSE(command.repeat);

    game::CommandResult const result = game::applyCommand(rules, state, human, command);
    ASSERT_TRUE(result.ok) << result.text;
    game::OrderList const* const orders = subjectOrders(state, subject);
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(*orders, game::OrderList{moveEast()});
    // The list found through the subject must be the same one the game itself reports for the
    // fleet.
    EXPECT_EQ(*orders, state.fleetOrders(*state.fleet(fleetId)));
    EXPECT_EQ(subjectRepeats(state, subject), state.fleetRepeatsOrders(*state.fleet(fleetId)));
}

TEST_F(OrderSubjects, AColonysListIsItsOwnAndPlanetWinsOverTheOtherIds) {
    colony().orders = {moveEast()};
    colony().repeat_orders = 1;
    // All three ids are filled in. Where more than one is set, the planet decides, both for the
    // queries and for the command below.
    OrderSubject const subject{ship(0).id.value, 3, home.value};
    ASSERT_NE(subjectOrders(state, subject), nullptr);
    // Compares addresses: the query returns the colony's own list, not a copy.
    EXPECT_EQ(subjectOrders(state, subject), &colony().orders);
    EXPECT_TRUE(subjectRepeats(state, subject));
    EXPECT_EQ(subjectLocation(state, subject), homePlace());

    // An empty list is a valid command and clears the orders set above.
    game::cmd::SetOrders const command = setOrdersCommand(subject, {}, false);
    EXPECT_EQ(command.planet, home);
    EXPECT_TRUE(command.fleet.isNone());
    EXPECT_TRUE(command.vehicle.isNone());
    ASSERT_TRUE(game::applyCommand(rules, state, human, command).ok);
    EXPECT_TRUE(colony().orders.empty());
}

TEST_F(OrderSubjects, AFleetStandsWhereItsLeaderOrFirstMemberStands) {
    game::Fleet& fleet = fleetOfBoth();
    OrderSubject const subject{-1, fleet.id.value, -1};
    game::Location elsewhere = homePlace();
    elsewhere.sector.y = static_cast<std::uint8_t>(elsewhere.sector.y == 0 ? 1 : elsewhere.sector.y - 1);
    // Puts the two members in different sectors, so the answer shows which of them was asked.
    ship(1).location = elsewhere;

    EXPECT_EQ(subjectLocation(state, subject), homePlace());  // the first member
    // A chosen leader goes before the first member, though it was added second.
    fleet.chosen_leader = ship(1).id;
    EXPECT_EQ(subjectLocation(state, subject), elsewhere);
    fleet.chosen_leader = game::VehicleId::none();
    fleet.members.clear();
    // With neither a leader nor members the fleet has no place.
    EXPECT_EQ(subjectLocation(state, subject), std::nullopt);
}

TEST(MoveOrder, MovesOneOrderAndKeepsTheOthersInOrder) {
    // The amounts serve as labels, so a list can be compared by its order alone.
    auto const list = [](std::vector<std::int32_t> const& amounts) {
        game::OrderList orders;
        for (std::int32_t const amount : amounts) {
            game::Order order;
            order.amount = amount;
            orders.push_back(order);
        }
        return orders;
    };
    struct Case {
        char const* name;
        std::size_t index;
        std::int64_t step;
        // The position the moved order has afterwards, which is what moveOrder returns.
        std::size_t now;
        std::vector<std::int32_t> after;
    };
    // The target is held to the list: index 3 with step -100 lands on 0. A long move shifts the
    // orders it passes by one and does not swap the two ends, so {0, 1, 2, 3} becomes {3, 0, 1,
    // 2}. An index past the end changes nothing and comes back as it was.
    Case const cases[] = {
        {"the first up", 0, -1, 0, {0, 1, 2, 3}},
        {"the last down", 3, +1, 3, {0, 1, 2, 3}},
        {"past the end", 4, -1, 4, {0, 1, 2, 3}},
        {"one down", 1, +1, 2, {0, 2, 1, 3}},
        {"one up", 2, -1, 1, {0, 2, 1, 3}},
        {"far up is the top", 3, -100, 0, {3, 0, 1, 2}},
        {"far down is the bottom", 0, INT64_MAX, 3, {1, 2, 3, 0}},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh list for each case, since moveOrder changes it in place.
        game::OrderList orders = list({0, 1, 2, 3});
        EXPECT_EQ(moveOrder(orders, each.index, each.step), each.now);
        EXPECT_EQ(orders, list(each.after));
    }
}

}  // namespace
}  // namespace vastrel::client::classic
