// The plans of a movement run share their work per empire, and between
// empires that see the galaxy alike: a whole phase of Move To orders ends
// exactly as it does when every plan starts afresh, also while the empires
// learn systems and warp links on the way.

#include "game/movement/day_loop.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_cache.h"
#include "game/movement/route_plan_parts.h"
#include "game/movement/route_planning.h"
#include "game/numbers/random.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>
#include <string>

namespace vastrel::game::steptest {
namespace {

// Holds route plans taken from shared caches against plans made afresh. Each seed builds one
// random galaxy; whole movement phases then run on two copies of the same start, with sharing on
// and off, and single plans are compared with planRoute on the bare state. The last test asks when
// a stored planner's view still fits a state under random edits, with a digest as the measure. All
// draws come from seeded generators, so the seed named in a failure brings the same case back.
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
        // Systems 0, 3, 6 and so on to 18 get a chord seven systems ahead; the last one reaches
        // (18 + 7) % 20 = 5.
        if (s % 3 == 0) routetest::link(state, at(s, 11, 4), at((s + 7) % kSystems, 5, 12));
        routetest::storm(state, somewhere(random, kSystems));
    }
    // The third empire is a copy of empire 1, and the marks below treat the two alike, so they see
    // the same galaxy until a test sets them apart.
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
            // Goes by the system the warp point lies in: of the ring link from system 4 to 5, only
            // the end in 4 is marked here for empires 1 and 2.
            if (empire.id == EmpireId{0} || object.system.value % 2 == 0) state.markWarpLinkKnown(empire.id, object.id);
        }
    }
    // Both places carry a ring warp point: the link to system 4 leaves at (3, 2, 3), and the one
    // from system 7 arrives at (8, 9, 10). The tags thus lie on ways that routes could take.
    state.empires[0].tagged_minefields = {at(3, 2, 3), at(8, 9, 10)};
    return state;
}

// Sixty voyagers of the three empires, each with two Move To orders.
void addVoyagers(GameState& start, std::int32_t ship, std::uint64_t seed) {
    // The offset gives the voyagers a sequence of their own; the bare seed would repeat the draws
    // that placed the storms.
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
        // Both entries are copies of one order until the second gets its own destination here.
        made.orders.back().location = somewhere(random, 20);
        start.addVehicle(made);
    }
}

TEST_F(StepFixture, SharedPlansChangeNoRoute) {
    for (std::uint64_t const seed : {1U, 2U, 3U}) {
        SCOPED_TRACE(seed);
        GameState start = voyages(seed);
        std::int32_t const ship = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kEngine, kStore});
        // The ship's design number refers to the fixture's list, so the start needs that list
        // before voyagers use it.
        start.designs = state.designs;
        addVoyagers(start, ship, seed);
        auto run = [&](bool share) {
            GameState phase = start;
            TurnContext context(stepRules(), phase);
            movement::resetMovementPoints(context);
            std::uint64_t plans = 0;
            movement::runMovementDays(context, hooks,
                                      [&](movement::MovementContext& c, movement::Mover& m, Order& o) {
                                          // The context reaches the test only through this
                                          // callback, so the switch is set before each order is
                                          // carried out.
                                          c.sharePlans = share;
                                          int const outcome = c.carryOutOrder(m, o);
                                          // Copies the running count out after each order, since
                                          // the context is out of reach once the run returns.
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
        // Vehicles are paired by index, so the phase must keep the list in order. Two runs in
        // which nobody moved would be equal too; hence more than 40 of the 60 must end elsewhere.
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
    // One edit of the start, made before any planning, and whether empires 1 and 2 must still use
    // one cache at the halfway check.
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
             // Clears only the first warp point found in system 5, so the views part by a single
             // byte. The case needs that byte to be set beforehand.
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
             // Both empires get the same tag, which leaves the avoid flag as their one difference.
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
                // A copy, because empire 2 explores halfway through; the phase runs below take
                // start again, without that system.
                GameState planned = start;
                TurnContext turnOf(stepRules(), planned);
                movement::MovementContext plans(turnOf, hooks);
                Random random = Random::fromSeed(seed + 200);
                // The plans of the three empires in turn; halfway, empire 2
                // explores a system more, and from then on plans on its own.
                for (std::int32_t n = 0; n < 90; ++n) {
                    // By now each empire has made fifteen plans, so the caches compared have been
                    // in use. Empire 2 plans next at n = 47, on its changed view.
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
                    // Ends the test on a mismatch, because the steps of both plans are read below.
                    // Two missing routes count as agreement.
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

// The planner's inputs as the plans' digest read them, a value at a time:
// a planner's view taken of the state matches it again exactly when this
// digest is what it was at the taking, for the empire taken and for any
// other.
std::uint64_t inputsValueByValue(GameState const& state, EmpireId id) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Xor before the multiplication makes order count: 1 then 2 gives another hash than 2 then 1,
    // so two objects changing places show in the digest.
    auto add = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 0x100000001b3ULL;
    };
    auto addAll = [&add](auto const& values) {
        // The length goes in first so that values cannot slide between neighbouring lists: {1},
        // {2, 3} feeds 1, 1, 2, 2, 3, while {1, 2}, {3} feeds 2, 1, 2, 1, 3.
        add(values.size());
        for (auto const& value : values) add(static_cast<std::uint64_t>(value));
    };
    add(state.galaxy.objects.size());
    add(state.options.omnipresent ? 1 : 0);
    // The address of the empires' storage counts as an input, so digests compare only within one
    // state object whose empire list has not been reallocated. The test below adds no empire after
    // voyages returns.
    add(reinterpret_cast<std::uintptr_t>(state.empires.data()));
    for (System const& system : state.galaxy.systems) {
        add(system.objects.size());
        for (ObjectId const object : system.objects) add(static_cast<std::uint64_t>(object.value));
    }
    Empire const* const empire = state.findEmpire(id);
    if (empire == nullptr) return hash;
    addAll(empire->knowledge.systems_explored);
    addAll(empire->knowledge.objects_known);
    add(empire->avoid_tagged_minefields);
    add(empire->avoid_restricted_systems);
    add(empire->tagged_minefields.size());
    for (Location const& place : empire->tagged_minefields) {
        add(static_cast<std::uint64_t>(place.system.value));
        // x and y are bytes, so the shift keeps them apart: x = 3, y = 10 gives 3 * 256 + 10 =
        // 778.
        add((std::uint64_t{place.sector.x} << 8) | place.sector.y);
    }
    add(empire->systems_to_avoid.size());
    for (SystemId const system : empire->systems_to_avoid) add(static_cast<std::uint64_t>(system.value));
    return hash;
}

// Each edit starts with a new view, changes at most one thing and compares the view's verdict with
// the digests before and after. The state is not reset between edits, so they pile up over the 400
// of a seed.
TEST(PlannerInputs, ViewsMatchExactlyWhenTheDigestValueByValueStays) {
    int changed = 0;
    int kept = 0;
    int othersMatched = 0;
    for (std::uint64_t const seed : {61U, 62U, 63U}) {
        GameState state = voyages(seed);
        Random random = Random::fromSeed(seed);
        auto const systems = static_cast<std::int32_t>(state.galaxy.systems.size());
        for (int edit = 0; edit < 400; ++edit) {
            auto const empireAt = static_cast<std::size_t>(random.below(state.empires.size()));
            EmpireId const empireId = state.empires[empireAt].id;
            std::uint64_t const oldBefore = inputsValueByValue(state, empireId);
            movement::PlannerView view;
            view.take(state, empireId);
            Empire& empire = state.empires[empireAt];
            auto setByte = [&random](std::vector<std::uint8_t>& bytes) {
                // The drawn 0 or 1 may equal the byte already there; such an edit counts as kept.
                if (!bytes.empty()) bytes[random.below(bytes.size())] = static_cast<std::uint8_t>(random.below(2));
            };
            switch (random.below(10)) {
            case 0: setByte(empire.knowledge.systems_explored); break;
            case 1: setByte(empire.knowledge.objects_known); break;
            case 2: empire.avoid_tagged_minefields = static_cast<std::uint8_t>(random.below(2)); break;
            case 3:
                if (empire.tagged_minefields.empty() || random.below(2) == 0) {
                    empire.tagged_minefields.push_back(somewhere(random, systems));
                } else {
                    empire.tagged_minefields.pop_back();
                }
                break;
            case 4:
                if (empire.systems_to_avoid.empty() || random.below(2) == 0) {
                    empire.systems_to_avoid.push_back(SystemId{static_cast<std::int32_t>(random.below(20))});
                } else {
                    empire.systems_to_avoid.pop_back();
                }
                break;
            case 5: {
                // Two objects of a system change places in its list.
                std::vector<ObjectId>& objects =
                    state.galaxy.systems.edit()[random.below(state.galaxy.systems.size())].objects;
                if (objects.size() > 1) {
                    std::swap(objects[random.below(objects.size())], objects[random.below(objects.size())]);
                }
                break;
            }
            case 6: {
                // An object leaves one system's list for the end of another's.
                std::vector<ObjectId>& from = state.galaxy.systems.edit()[random.below(state.galaxy.systems.size())].objects;
                if (!from.empty()) {
                    ObjectId const moved = from.back();
                    from.pop_back();
                    // The drawn system may be the one just left. The object then returns to the
                    // end of the same list, and the view must still match.
                    state.galaxy.systems.edit()[random.below(state.galaxy.systems.size())].objects.push_back(moved);
                }
                break;
            }
            case 7: state.options.omnipresent = random.below(4) == 0; break;
            case 8: empire.avoid_restricted_systems = static_cast<std::uint8_t>(random.below(2)); break;
            case 9:
                // The systems are written, their object lists left as they
                // were: the view no longer shares their storage.
                if (random.below(2) == 0) state.galaxy.systems.edit()[random.below(state.galaxy.systems.size())].name += "'";
                break;
            default: break;  // nothing changes
            }
            std::uint64_t const oldAfter = inputsValueByValue(state, empireId);
            EXPECT_EQ(oldBefore == oldAfter, view.matches(state, empireId)) << seed << " " << edit;
            ++(oldBefore == oldAfter ? kept : changed);
            EmpireId const other = state.empires[random.below(state.empires.size())].id;
            // The digest leaves out the empire's id, so a view taken for empire 1 can match empire
            // 2 while their inputs agree. The view dates from before the edit, so the other
            // empire's present inputs are held against the old digest.
            bool const otherSame = inputsValueByValue(state, other) == oldBefore;
            EXPECT_EQ(otherSame, view.matches(state, other)) << seed << " " << edit;
            othersMatched += otherSame ? 1 : 0;
        }
    }
    // There are 1200 edits in all; these floors make sure that both verdicts, and matches for the
    // second empire drawn, came up often.
    EXPECT_GT(changed, 500);
    EXPECT_GT(kept, 150);
    EXPECT_GT(othersMatched, 50);
}

}  // namespace
}  // namespace vastrel::game::steptest
