// Invariants of the movement days over seeded states of the sample data set,
// with every order waiting: nobody moves, each lone vehicle of a human empire
// acts exactly on the days its movement gives, no actor acts twice a day,
// and the turn's Seek orders are gone afterwards.

#include "game/movement/day_loop.h"
#include "game/movement/move_days.h"
#include "game/movement/movement_queries.h"
#include "game/turn/turn_context.h"

#include "../support/sample_states.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vastrel::game::movementtest {
namespace {

TEST(SeededMovement, LoneVehiclesActOnTheirMoveDaysAndNothingMoves) {
    Rules const& rules = *testing::sampleStateRules();
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        GameState state = testing::SampleStateBuilder(seed).build(rules, testing::SampleSizes{});
        state.options.simultaneous = true;
        Order seek;
        seek.kind = movement::kOrderSeek;
        for (Vehicle& vehicle : state.vehicles) {
            if (vehicle.isAlive() && vehicle.id.value % 3 == 0) vehicle.orders.push_back(seek);
        }
        TurnContext turn(rules, state);
        movement::resetMovementPoints(turn);
        GameState const before = state;

        std::map<VehicleId, std::vector<std::int32_t>> days;
        movement::OrderDispatcher dispatcher = [&](movement::MovementContext& c, movement::Mover& m, Order&) {
            days[m.actor].push_back(c.day);
            return movement::kOutcomeWaits;
        };
        movement::runMovementDays(turn, movement::CombatHooks{}, dispatcher);

        EXPECT_EQ(turn.movementDay, 0);
        for (auto const& [actor, list] : days) {
            for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1], list[i]) << seed;
        }
        for (Vehicle const& vehicle : state.vehicles) {
            Vehicle const& was = *before.findVehicle(vehicle.id);
            EXPECT_EQ(vehicle.location, was.location);
            for (Order const& order : vehicle.orders) EXPECT_NE(order.kind, movement::kOrderSeek);
            bool const lone = vehicle.fleet.isNone() && !movement::isComputerEmpire(state, vehicle.owner) &&
                              rules.vehicleType(state, vehicle) != VehicleType::Drone;
            if (!lone || was.orders.empty() || !vehicle.isAlive()) continue;
            std::vector<std::int32_t> expected;
            if (movement::currentSpeed(rules, state, vehicle) <= 0) {
                expected = {1};
            } else {
                expected = movement::moveDays(was.movement, true);
            }
            EXPECT_EQ(days[vehicle.id], expected) << "seed " << seed << " vehicle " << vehicle.id.value;
        }
    }
}

}  // namespace
}  // namespace vastrel::game::movementtest
