// The plans of a movement run share their work per empire, and between
// empires that see the galaxy alike: a whole phase of Move To orders ends
// exactly as it does when every plan starts afresh, also while the empires
// learn systems and warp links on the way.

#include "game/movement/day_loop.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_planning.h"
#include "game/numbers/random.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vastrel::game::steptest {
namespace {

Location somewhere(Random& random, std::int32_t systems) {
    return at(static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(systems))),
              static_cast<std::uint8_t>(random.below(13)), static_cast<std::uint8_t>(random.below(13)));
}

// Twenty systems in a ring with chords, storms, three empires: 0 knows it
// all and avoids some tagged minefields, 1 and 2 know half of it.
GameState voyages(std::uint64_t seed) {
    constexpr std::int32_t kSystems = 20;
    GameState state = routetest::galaxyOf(kSystems);
    Random random = Random::fromSeed(seed);
    for (std::int32_t s = 0; s < kSystems; ++s) {
        routetest::link(state, at(s, 2, 3), at((s + 1) % kSystems, 9, 10));
        if (s % 3 == 0) routetest::link(state, at(s, 11, 4), at((s + 7) % kSystems, 5, 12));
        routetest::storm(state, somewhere(random, kSystems));
    }
    Empire third = state.empires[1];
    third.id = EmpireId{2};
    state.empires.push_back(third);
    for (Empire& empire : state.empires) {
        empire.relations.resize(3);
        empire.kind = kEmpireComputer;
        empire.clear_orders_on_encounter = kClearOrdersNever;
    }
    for (Empire const& empire : state.empires) {
        for (System const& system : state.galaxy.systems) {
            if (empire.id == EmpireId{0} || system.id.value % 2 == 0) state.markSystemSeen(empire.id, system.id);
        }
        for (Object const& object : state.galaxy.objects) {
            if (object.kind != kObjectWarpPoint) continue;
            if (empire.id == EmpireId{0} || object.system.value % 2 == 0) state.markWarpLinkKnown(empire.id, object.id);
        }
    }
    state.empires[0].tagged_minefields = {at(3, 2, 3), at(8, 9, 10)};
    return state;
}

// Sixty voyagers of the three empires, each with two Move To orders.
void addVoyagers(GameState& start, std::int32_t ship, std::uint64_t seed) {
    Random random = Random::fromSeed(seed + 100);
    for (std::int32_t n = 0; n < 60; ++n) {
        Vehicle made;
        made.owner = EmpireId{n % 3};
        made.design = ship;
        made.location = somewhere(random, 20);
        made.supply = 100;
        made.name = "Voyager " + std::to_string(n);
        Order order = orders::newOrder(movement::kOrderMoveTo);
        order.location = somewhere(random, 20);
        made.orders = {order, order};
        made.orders.back().location = somewhere(random, 20);
        start.addVehicle(made);
    }
}

TEST_F(StepFixture, SharedPlansChangeNoRoute) {
    for (std::uint64_t const seed : {1U, 2U, 3U}) {
        SCOPED_TRACE(seed);
        GameState start = voyages(seed);
        std::int32_t const ship = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kEngine, kStore});
        start.designs = state.designs;
        addVoyagers(start, ship, seed);
        auto run = [&](bool share) {
            GameState phase = start;
            TurnContext context(stepRules(), phase);
            movement::resetMovementPoints(context);
            std::uint64_t plans = 0;
            movement::runMovementDays(context, hooks,
                                      [&](movement::MovementContext& c, movement::Mover& m, Order& o) {
                                          c.sharePlans = share;
                                          int const outcome = c.carryOutOrder(m, o);
                                          plans = c.routePlans;
                                          return outcome;
                                      });
            EXPECT_GT(plans, 60U);
            return phase;
        };
        GameState const shared = run(true);
        GameState const alone = run(false);
        EXPECT_TRUE(shared == alone);
        std::int32_t moved = 0;
        for (std::size_t i = 0; i < start.vehicles.size(); ++i) {
            if (!(shared.vehicles[i].location == start.vehicles[i].location)) ++moved;
        }
        EXPECT_GT(moved, 40);
    }
}

// Empires 1 and 2 start with the same view; each case then sets empire 2
// apart in one thing its plans read (or in nothing). Only empires that see
// alike plan through one cache; every plan is the one a fresh plan gives, and
// so is a whole phase of Move To orders.
TEST_F(StepFixture, EmpiresThatSeeAlikeShareOnePlanCache) {
    struct Case {
        char const* name;
        void (*apart)(GameState&);
        bool shared;
    };
    Case const cases[] = {
        {"the same view", [](GameState&) {}, true},
        {"a system more explored", [](GameState& s) { s.markSystemSeen(EmpireId{2}, SystemId{1}); }, false},
        {"a warp point not known",
         [](GameState& s) {
             for (Object const& object : s.galaxy.objects) {
                 if (object.kind == kObjectWarpPoint && object.system.value == 5) {
                     s.empires[2].knowledge.objects_known.at(static_cast<std::size_t>(object.id.value)) = 0;
                     return;
                 }
             }
         },
         false},
        {"a tagged minefield", [](GameState& s) { s.empires[2].tagged_minefields = {at(4, 2, 3)}; }, false},
        {"systems to avoid", [](GameState& s) { s.empires[2].systems_to_avoid = {SystemId{6}, SystemId{12}}; }, false},
        {"tagged minefields not avoided",
         [](GameState& s) {
             s.empires[1].tagged_minefields = {at(4, 2, 3)};
             s.empires[2].tagged_minefields = {at(4, 2, 3)};
             s.empires[2].avoid_tagged_minefields = 0;
         },
         false},
    };
    std::int32_t const ship = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kEngine, kStore});
    for (Case const& test : cases) {
        for (std::uint64_t const seed : {4U, 5U}) {
            SCOPED_TRACE(std::string(test.name) + ", seed " + std::to_string(seed));
            GameState start = voyages(seed);
            start.designs = state.designs;
            test.apart(start);
            {
                GameState planned = start;
                TurnContext turnOf(stepRules(), planned);
                movement::MovementContext plans(turnOf, hooks);
                Random random = Random::fromSeed(seed + 200);
                // The plans of the three empires in turn; halfway, empire 2
                // explores a system more, and from then on plans on its own.
                for (std::int32_t n = 0; n < 90; ++n) {
                    if (n == 45) {
                        EXPECT_EQ(plans.sharedPlans[EmpireId{1}].cache == plans.sharedPlans[EmpireId{2}].cache,
                                  test.shared);
                        EXPECT_FALSE(plans.sharedPlans[EmpireId{0}].cache == plans.sharedPlans[EmpireId{1}].cache);
                        planned.markSystemSeen(EmpireId{2}, SystemId{3});
                    }
                    EmpireId const empire{n % 3};
                    Location const from = somewhere(random, 20);
                    Location const to = somewhere(random, 20);
                    std::array<Location, 1> const goal{to};
                    auto const fresh = movement::planRoute(planned, empire, from, goal, movement::kRouteWarpPoints);
                    auto const shared = plans.planFor(empire, from, to, movement::kRouteWarpPoints);
                    ASSERT_EQ(fresh.has_value(), shared.has_value()) << n;
                    if (fresh) {
                        EXPECT_EQ(fresh->steps, shared->steps) << n;
                    }
                }
                EXPECT_FALSE(plans.sharedPlans[EmpireId{1}].cache == plans.sharedPlans[EmpireId{2}].cache);
            }
            addVoyagers(start, ship, seed);
            auto run = [&](bool share) {
                GameState phase = start;
                TurnContext context(stepRules(), phase);
                movement::resetMovementPoints(context);
                movement::runMovementDays(context, hooks,
                                          [&](movement::MovementContext& c, movement::Mover& m, Order& o) {
                                              c.sharePlans = share;
                                              return c.carryOutOrder(m, o);
                                          });
                return phase;
            };
            EXPECT_TRUE(run(true) == run(false));
        }
    }
}

}  // namespace
}  // namespace vastrel::game::steptest
