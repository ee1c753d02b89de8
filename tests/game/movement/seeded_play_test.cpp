// Invariants of the movement days over seeded states of the sample data set,
// with every order waiting: nobody moves, each lone vehicle of a human empire
// acts exactly on the days its movement gives, no actor acts twice a day,
// and the turn's Seek orders are gone afterwards.

#include "game/movement/day_loop.h"
#include "game/movement/move_days.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/numbers/random.h"
#include "game/orders/order_expansion.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"

#include "../support/sample_states.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vastrel::game::movementtest {
namespace {

// A seeded sample state of 240 vehicles, played simultaneously.
GameState crowdedSample(Rules const& rules, std::uint64_t seed) {
    testing::SampleSizes sizes;
    sizes.vehicles = 240;
    GameState state = testing::SampleStateBuilder(seed).build(rules, sizes);
    state.options.simultaneous = true;
    return state;
}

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

// The day loop keeps the lists of order holders from one day to the next
// while the slot order stands; with a day's callback set it takes them
// afresh every day. Over seeded states whose vehicles go where others stand,
// with companions of one place sharing their orders, both give the same
// state and the same companions.
TEST(SeededMovement, OrderHoldersKeptFromDayToDayJoinAsListsTakenEveryDay) {
    Rules const& rules = *testing::sampleStateRules();
    std::size_t companions = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        GameState start = crowdedSample(rules, seed);
        Random random = Random::fromSeed(seed);
        // Vehicles outside fleets gather in pairs and threes where another
        // of their empire stands.
        std::map<EmpireId, Location> gathering;
        for (Vehicle& vehicle : start.vehicles) {
            if (!vehicle.isAlive() || vehicle.fleet.isSome()) continue;
            auto const [at, first] = gathering.emplace(vehicle.owner, vehicle.location);
            if (!first && random.below(3) != 0) vehicle.location = at->second;
            if (random.below(3) == 0) at->second = vehicle.location;
        }
        std::map<std::pair<EmpireId, Location>, Order, bool (*)(std::pair<EmpireId, Location> const&,
                                                                std::pair<EmpireId, Location> const&)>
            byPlace([](auto const& a, auto const& b) {
                return a.first != b.first ? a.first < b.first : movement::LocationLess{}(a.second, b.second);
            });
        for (Vehicle& vehicle : start.vehicles) {
            if (!vehicle.isAlive() || random.below(4) == 0) continue;
            auto const key = std::make_pair(vehicle.owner, vehicle.location);
            auto found = byPlace.find(key);
            if (found == byPlace.end()) {
                Order order = orders::newOrder(movement::kOrderMoveTo);
                order.location = start.vehicles[random.below(start.vehicles.size())].location;
                found = byPlace.emplace(key, order).first;
            }
            vehicle.orders = {found->second};
        }
        auto play = [&](bool everyDay, std::size_t& joined) {
            GameState state = start;
            TurnContext turn(rules, state);
            movement::resetMovementPoints(turn);
            if (everyDay) turn.onMovementDay = [](std::int32_t, GameState const&) {};
            movement::OrderDispatcher dispatcher = [&joined](movement::MovementContext& c, movement::Mover& m,
                                                             Order& o) {
                Vehicle const* const actor = c.state.findVehicle(m.actor);
                for (VehicleId const id : m.members) {
                    Vehicle const* const member = c.state.findVehicle(id);
                    if (actor != nullptr && member != nullptr && id != m.actor &&
                        (member->fleet.isNone() || member->fleet != actor->fleet)) {
                        ++joined;
                    }
                }
                return c.carryOutOrder(m, o);
            };
            movement::runMovementDays(turn, movement::CombatHooks{}, dispatcher);
            return state;
        };
        std::size_t joinedKept = 0;
        std::size_t joinedTaken = 0;
        GameState const kept = play(false, joinedKept);
        GameState const taken = play(true, joinedTaken);
        EXPECT_TRUE(kept == taken) << seed;
        EXPECT_EQ(joinedKept, joinedTaken) << seed;
        companions += joinedKept;
    }
    EXPECT_GT(companions, 30U);
}

// Rules hooks that take no hook: with them set, the day's end looks at every
// vehicle for lost targets, as a script might have given orders to any.
class NoRulesHooks final : public RulesHooks {
public:
    bool handles(RulesHook, RulesHookArgs const&) override { return false; }
    void run(TurnContext&, RulesHook, RulesHookArgs const&) override {}
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

// Without scripts the day's end looks for lost targets only among the
// vehicles that held orders as the day began. Over seeded states where
// vehicles attack and seek others while a stand-in order destroys some of
// them day by day, that gives the state a look at every vehicle gives.
TEST(SeededMovement, LostTargetsDroppedFromTheDaysHoldersAsFromEveryVehicle) {
    Rules const& rules = *testing::sampleStateRules();
    std::size_t dropped = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        GameState start = crowdedSample(rules, seed);
        Random random = Random::fromSeed(seed);
        std::size_t targeted = 0;
        for (Vehicle& vehicle : start.vehicles) {
            if (!vehicle.isAlive()) continue;
            std::uint32_t const pick = random.below(4);
            if (pick == 3) continue;
            Vehicle const& target = start.vehicles[random.below(start.vehicles.size())];
            if (target.owner == vehicle.owner) continue;
            Order order = orders::newOrder(pick == 0 ? movement::kOrderSeek : movement::kOrderAttack);
            order.vehicle = target.id.value;
            Order wait = orders::newOrder(movement::kOrderMoveTo);
            wait.location = vehicle.location;
            vehicle.orders = pick == 2 ? OrderList{order, wait} : OrderList{order};
            vehicle.repeat_orders = pick == 2 ? 1 : 0;
            ++targeted;
        }
        ASSERT_GT(targeted, 50U) << seed;
        auto play = [&](bool scripts) {
            GameState state = start;
            TurnContext turn(rules, state);
            NoRulesHooks none;
            if (scripts) turn.rulesHooks = &none;
            movement::resetMovementPoints(turn);
            Random losses = Random::fromSeed(seed + 100);
            movement::OrderDispatcher dispatcher = [&losses](movement::MovementContext& c, movement::Mover&,
                                                             Order&) {
                // A vehicle anywhere in the galaxy is lost now and then.
                Vehicle& lost = c.state.vehicles[losses.below(c.state.vehicles.size())];
                if (losses.below(8) == 0) lost.count = 0;
                return movement::kOutcomeWaits;
            };
            movement::runMovementDays(turn, movement::CombatHooks{}, dispatcher);
            return state;
        };
        GameState const holders = play(false);
        GameState const everyVehicle = play(true);
        EXPECT_TRUE(holders == everyVehicle) << seed;
        for (Vehicle const& vehicle : holders.vehicles) {
            Vehicle const* const was = start.findVehicle(vehicle.id);
            auto const attacks = [](Vehicle const& v) {
                return !v.orders.empty() && v.orders.front().kind == movement::kOrderAttack;
            };
            if (was != nullptr && attacks(*was) && !attacks(vehicle)) ++dropped;
        }
    }
    EXPECT_GT(dropped, 30U);
}

}  // namespace
}  // namespace vastrel::game::movementtest
