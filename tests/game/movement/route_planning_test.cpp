#include "game/movement/route_planning.h"

#include "game/codec/state_digest.h"
#include "game/movement/centre_field.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_plan_parts.h"
#include "game/numbers/random.h"

#include "plain_planner.h"
#include "route_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <span>
#include <vector>

namespace vastrel::game {
namespace {

using movement::planRoute;
using movement::Route;
using routetest::at;
using routetest::link;

constexpr std::uint16_t kWarp = movement::kRouteWarpPoints;
constexpr std::uint16_t kSweeper = movement::kRouteMineSweeper;

std::int32_t ring(Location const& l) {
    return std::max(std::abs(l.sector.x - 6), std::abs(l.sector.y - 6));
}

// Every step enters a neighbouring sector of the same system, or jumps.
void expectContiguous(Location start, Route const& route) {
    Location previous = start;
    for (Location const& step : route.steps) {
        if (step.system == previous.system) {
            EXPECT_LE(std::abs(step.sector.x - previous.sector.x), 1);
            EXPECT_LE(std::abs(step.sector.y - previous.sector.y), 1);
            EXPECT_FALSE(step == previous);
        }
        previous = step;
    }
}

struct RouteCase {
    char const* name;
    std::function<void(GameState&)> setup;
    EmpireId empire;
    Location start;
    std::vector<Location> goals;
    std::uint16_t flags;
    bool found;
    std::int64_t goalIndex = 0;
    std::vector<Location> steps = {};  // checked when not empty
    std::int64_t length = -1;          // checked when not -1
};

// System 0 holds the start; its warp point at (6,6) leads to system 1 at (6,6),
// whose warp point at (0,0) leads to system 2 at (12,12).
void chain(GameState& state) {
    link(state, at(0, 6, 6), at(1, 6, 6));
    link(state, at(1, 0, 0), at(2, 12, 12));
}

void chainKnown(GameState& state) {
    chain(state);
    routetest::knowEverything(state);
}

TEST(PlanRoute, CasesFromTheRules) {
    EmpireId const none;
    EmpireId const wanderers{0};
    std::vector<RouteCase> const cases = {
        {"start is a goal", nullptr, none, at(0, 3, 3), {at(0, 1, 1), at(0, 3, 3)}, kWarp, true, 1, {}, 0},
        {"equal costs give the lower index", nullptr, none, at(0, 6, 6), {at(0, 8, 6), at(0, 4, 6)}, kWarp, true, 0},
        {"equal costs, other order", nullptr, none, at(0, 6, 6), {at(0, 4, 6), at(0, 8, 6)}, kWarp, true, 0},
        {"a repeated goal counts at its first index", nullptr, none, at(0, 0, 0), {at(0, 9, 9), at(0, 2, 2), at(0, 2, 2)},
         kWarp, true, 1},
        {"diagonal steps first", nullptr, none, at(0, 0, 0), {at(0, 3, 1)}, kWarp, true, 0,
         {at(0, 1, 1), at(0, 2, 1), at(0, 3, 1)}, 3},
        {"empty goal list", nullptr, none, at(0, 0, 0), {}, kWarp, false},
        {"start outside the grid", nullptr, none, at(0, 13, 0), {at(0, 1, 1)}, kWarp, false},
        {"start in no system", nullptr, none, at(7, 0, 0), {at(0, 1, 1)}, kWarp, false},
        {"invalid goals are never reached", nullptr, none, at(0, 0, 0), {at(0, 200, 1), at(0, 1, 1)}, kWarp, true, 1},
        {"through two systems", chain, none, at(0, 6, 4), {at(2, 12, 10)}, kWarp, true, 0,
         {at(0, 6, 5), at(0, 6, 6), at(1, 6, 6), at(1, 5, 5), at(1, 4, 4), at(1, 3, 3), at(1, 2, 2), at(1, 1, 1),
          at(1, 0, 0), at(2, 12, 12), at(2, 12, 11), at(2, 12, 10)}},
        {"low byte 0 stays in its system", chain, none, at(0, 6, 4), {at(1, 6, 6)}, 0, false},
        {"sweeper byte alone stays in its system", chain, none, at(0, 6, 4), {at(1, 6, 6)}, kSweeper, false},
        {"both bytes may jump", chain, none, at(0, 6, 4), {at(1, 6, 6)}, kWarp | kSweeper, true},
        {"low byte 0 still reaches its own system", chain, none, at(0, 6, 4), {at(1, 6, 6), at(0, 0, 0)}, 0, true, 1},
        {"other low byte values forbid jumps", chain, none, at(0, 6, 4), {at(1, 6, 6)}, 3, false},
        {"the nearer of two goals across systems", chain, none, at(0, 6, 5), {at(2, 0, 0), at(1, 6, 7)}, kWarp, true, 1,
         {at(0, 6, 6), at(1, 6, 6), at(1, 6, 7)}},
        {"an eleventh warp point is never used",
         [](GameState& s) {
             for (std::uint8_t i = 0; i < 10; ++i) link(s, at(0, i, 0), at(2, i, 0));
             link(s, at(0, 12, 12), at(1, 0, 0));
         },
         none, at(0, 6, 6), {at(1, 0, 0)}, kWarp, false},
        {"the tenth warp point is used",
         [](GameState& s) {
             for (std::uint8_t i = 0; i < 9; ++i) link(s, at(0, i, 0), at(2, i, 0));
             link(s, at(0, 12, 12), at(1, 0, 0));
         },
         none, at(0, 6, 6), {at(1, 0, 0)}, kWarp, true, 0},
        {"an unknown warp point is not passed", chain, wanderers, at(0, 6, 4), {at(2, 12, 10)}, kWarp, false},
        {"known links and seen systems are passed", chainKnown, wanderers, at(0, 6, 4), {at(2, 12, 10)}, kWarp, true},
        {"an unseen system is not passed",
         [](GameState& s) {
             chain(s);
             for (Object const& o : s.galaxy.objects) s.markWarpLinkKnown(EmpireId{0}, o.id);
             s.markSystemSeen(EmpireId{0}, SystemId{2});
         },
         wanderers, at(0, 6, 4), {at(2, 12, 10)}, kWarp, false},
        {"a route may end in an unseen system",
         [](GameState& s) {
             chain(s);
             for (Object const& o : s.galaxy.objects) s.markWarpLinkKnown(EmpireId{0}, o.id);
         },
         wanderers, at(0, 6, 4), {at(1, 5, 5)}, kWarp, true},
        {"omnipresence knows every link",
         [](GameState& s) {
             chain(s);
             s.options.omnipresent = true;
         },
         wanderers, at(0, 6, 4), {at(2, 12, 10)}, kWarp, true},
        {"an avoided system is not passed",
         [](GameState& s) {
             chainKnown(s);
             s.empires[0].systems_to_avoid = {SystemId{1}};
         },
         wanderers, at(0, 6, 4), {at(2, 12, 10)}, kWarp, false},
        {"an avoided goal system is entered",
         [](GameState& s) {
             chainKnown(s);
             s.empires[0].systems_to_avoid = {SystemId{1}};
         },
         wanderers, at(0, 6, 4), {at(1, 3, 3)}, kWarp, true},
        {"avoiding switched off",
         [](GameState& s) {
             chainKnown(s);
             s.empires[0].systems_to_avoid = {SystemId{1}};
             s.empires[0].avoid_restricted_systems = 0;
         },
         wanderers, at(0, 6, 4), {at(2, 12, 10)}, kWarp, true},
        {"a non-sweeper does not jump into a tagged minefield",
         [](GameState& s) {
             chainKnown(s);
             s.empires[0].tagged_minefields = {at(1, 6, 6)};
         },
         wanderers, at(0, 6, 4), {at(1, 3, 3)}, kWarp, false},
        {"a sweeper jumps into a tagged minefield",
         [](GameState& s) {
             chainKnown(s);
             s.empires[0].tagged_minefields = {at(1, 6, 6)};
         },
         wanderers, at(0, 6, 4), {at(1, 3, 3)}, kWarp | kSweeper, true},
        {"a non-sweeper does not jump out of a tagged minefield",
         [](GameState& s) {
             chainKnown(s);
             s.empires[0].tagged_minefields = {at(0, 6, 6)};
         },
         wanderers, at(0, 6, 4), {at(1, 3, 3)}, kWarp, false},
        {"tagged minefields are ignored when not avoided",
         [](GameState& s) {
             chainKnown(s);
             s.empires[0].tagged_minefields = {at(1, 6, 6)};
             s.empires[0].avoid_tagged_minefields = 0;
         },
         wanderers, at(0, 6, 4), {at(1, 3, 3)}, kWarp, true},
    };
    for (RouteCase const& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state = routetest::galaxyOf(3);
        if (c.setup) c.setup(state);
        std::optional<Route> const route = planRoute(state, c.empire, c.start, c.goals, c.flags);
        ASSERT_EQ(route.has_value(), c.found);
        if (!route) continue;
        EXPECT_EQ(route->goalIndex, c.goalIndex);
        EXPECT_EQ(route->length, static_cast<std::int64_t>(route->steps.size()));
        if (!route->steps.empty()) {
            EXPECT_EQ(route->steps.back(), c.goals[static_cast<std::size_t>(c.goalIndex)]);
        }
        if (!c.steps.empty()) {
            EXPECT_EQ(route->steps, c.steps);
        }
        if (c.length >= 0) {
            EXPECT_EQ(route->length, c.length);
        }
        expectContiguous(c.start, *route);
    }
}

// A wall of tagged cells in column 4 with one gap closed: the only way east is
// through a tagged cell, which no mover crosses, sweeper or not; a goal on the
// wall itself is reached.
TEST(PlanRoute, NoPathCrossesATaggedMinefield) {
    GameState state = routetest::galaxyOf(1);
    routetest::knowEverything(state);
    for (std::uint8_t y = 0; y <= 12; ++y) state.empires[0].tagged_minefields.push_back(at(0, 4, y));
    for (std::uint16_t const flags : {kWarp, static_cast<std::uint16_t>(kWarp | kSweeper)}) {
        SCOPED_TRACE(flags);
        EXPECT_FALSE(planRoute(state, EmpireId{0}, at(0, 0, 6), std::vector{at(0, 8, 6)}, flags));
        auto const onTheWall = planRoute(state, EmpireId{0}, at(0, 0, 6), std::vector{at(0, 4, 2)}, flags);
        ASSERT_TRUE(onTheWall);
        EXPECT_EQ(onTheWall->steps.back(), at(0, 4, 2));
    }
    // Standing on a tagged cell, the mover may leave it.
    EXPECT_TRUE(planRoute(state, EmpireId{0}, at(0, 4, 6), std::vector{at(0, 8, 6)}, kWarp));
}

TEST(PlanRoute, DamagingSectorsAreWalkedAroundAtEqualSteps) {
    GameState state = routetest::galaxyOf(1);
    routetest::storm(state, at(0, 3, 6));
    auto const route = planRoute(state, EmpireId{}, at(0, 0, 6), std::vector{at(0, 6, 6)}, kWarp);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->length, 6);
    for (Location const& step : route->steps) EXPECT_FALSE(step == at(0, 3, 6));
    expectContiguous(at(0, 0, 6), *route);
}

// The start system is never refused, also when a later jump enters it again:
// on the avoid list, the loop through 1 and 2 still leads back into it and on
// to the goal. Any other avoided system on the way is refused.
TEST(PlanRoute, TheAvoidListSparesTheStartSystemEnteredAgain) {
    GameState state = routetest::loopedGalaxy();
    Location const start = at(0, 2, 6);
    std::vector<Location> const goal{at(3, 6, 7)};
    state.empires[0].systems_to_avoid = {SystemId{0}};
    auto const route = planRoute(state, EmpireId{0}, start, goal, kWarp);
    ASSERT_TRUE(route);
    auto const back = std::find(route->steps.begin(), route->steps.end(), at(0, 10, 10));
    ASSERT_NE(back, route->steps.end());
    ASSERT_NE(back, route->steps.begin());
    EXPECT_EQ(*(back - 1), at(2, 12, 12));
    EXPECT_EQ(route->steps.back(), goal.front());
    expectContiguous(start, *route);

    state.empires[0].systems_to_avoid = {SystemId{0}, SystemId{2}};
    EXPECT_FALSE(planRoute(state, EmpireId{0}, start, goal, kWarp));
    // Started elsewhere, system 0 is an avoided system like any other.
    state.empires[0].systems_to_avoid = {SystemId{0}};
    EXPECT_FALSE(planRoute(state, EmpireId{0}, at(1, 3, 3), goal, kWarp));
}

// Places of random galaxies: each axis of a sector one of `axes`, so that
// equal costs come up often, or, one time in `anyOneIn` (never at 0), any
// sector of the grid.
struct RandomPlaces {
    Random& random;
    std::span<std::uint8_t const> axes;
    std::uint32_t anyOneIn = 0;

    Sector sector() const {
        if (anyOneIn != 0 && random.below(anyOneIn) == 0) {
            return Sector{static_cast<std::uint8_t>(random.below(13)), static_cast<std::uint8_t>(random.below(13))};
        }
        auto const count = static_cast<std::uint32_t>(axes.size());
        return Sector{axes[random.below(count)], axes[random.below(count)]};
    }
    Location place(std::int32_t systems) const {
        return Location{SystemId{static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(systems)))}, sector()};
    }
};

// A random galaxy of `systems` systems: three links a system, `storms` and
// `tagged` storms and tagged minefields a system, every system seen but one
// in `unseenOneIn` and avoided one in five, every warp link known but one
// in eight.
struct GalaxyMix {
    std::int32_t storms = 3;
    std::int32_t tagged = 3;
    std::uint32_t unseenOneIn = 4;
};

GameState randomGalaxy(Random& random, RandomPlaces const& places, std::int32_t systems, GalaxyMix mix) {
    GameState state = routetest::galaxyOf(systems);
    for (std::int32_t i = 0; i < systems * 3; ++i) link(state, places.place(systems), places.place(systems));
    for (std::int32_t i = 0; i < systems * mix.storms; ++i) routetest::storm(state, places.place(systems));
    for (std::int32_t i = 0; i < systems * mix.tagged; ++i) {
        state.empires[0].tagged_minefields.push_back(places.place(systems));
    }
    for (System const& system : state.galaxy.systems) {
        if (random.below(mix.unseenOneIn) != 0) state.markSystemSeen(EmpireId{0}, system.id);
        if (random.below(5) == 0) state.empires[0].systems_to_avoid.push_back(system.id);
    }
    for (Object const& object : state.galaxy.objects) {
        if (object.kind == kObjectWarpPoint && random.below(8) != 0) state.markWarpLinkKnown(EmpireId{0}, object.id);
    }
    return state;
}

// The planner against the plain one on random galaxies with storms, tagged
// minefields, unknown links, unseen and avoided systems and several goals.
// Warp points sit on a few sectors only, so that equal costs, and the tie
// rules, come up often.
TEST(PlanRoute, RandomGalaxiesGiveThePlainPlannersRoutes) {
    Random random = Random::fromSeed(2033);
    constexpr std::uint8_t kAxes[] = {0, 3, 6, 9, 12};
    RandomPlaces const places{random, kAxes};
    auto const place = [&](std::int32_t systems) { return places.place(systems); };
    std::int32_t routes = 0;
    for (std::int32_t round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        auto const systems = static_cast<std::int32_t>(2 + random.below(9));
        GameState const state = randomGalaxy(random, places, systems, GalaxyMix{4, 2, 6});
        for (std::int32_t query = 0; query < 4; ++query) {
            SCOPED_TRACE(query);
            std::vector<Location> goals;
            for (std::uint32_t g = 0, n = 1 + random.below(4); g < n; ++g) goals.push_back(place(systems));
            Location const start = place(systems);
            EmpireId const empire = random.below(4) == 0 ? EmpireId{} : EmpireId{0};
            std::uint16_t const flags = random.below(3) == 0 ? kWarp | kSweeper : kWarp;
            auto const route = planRoute(state, empire, start, goals, flags);
            EXPECT_EQ(route, routetest::plainPlan(state, empire, start, goals, flags));
            if (route) ++routes;
        }
    }
    EXPECT_GT(routes, 40);
}

// One cache serves a run of plans from many starts, among them tagged
// minefields, unseen systems and sectors its earlier plans went through:
// each plan gives what a plan of its own gives.
TEST(PlanRoute, PlansThroughOneCacheGiveThePlainPlannersRoutes) {
    Random random = Random::fromSeed(2034);
    constexpr std::uint8_t kAxes[] = {0, 2, 5, 6, 9, 12};
    RandomPlaces const places{random, kAxes};
    auto const place = [&](std::int32_t systems) { return places.place(systems); };
    std::int32_t routes = 0;
    for (std::int32_t round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto const systems = static_cast<std::int32_t>(2 + random.below(8));
        GameState const state = randomGalaxy(random, places, systems, GalaxyMix{3, 3, 4});
        EmpireId const empire = round % 5 == 0 ? EmpireId{} : EmpireId{0};
        movement::RoutePlanCache cache(state, empire);
        std::vector<Location> const goal{place(systems)};
        Location start = place(systems);
        for (std::int32_t query = 0; query < 12; ++query) {
            SCOPED_TRACE(query);
            // Half the starts are tagged minefields or sectors of the last route.
            std::vector<Location> const goals = random.below(3) == 0 ? std::vector<Location>{place(systems)} : goal;
            std::uint16_t const flags = random.below(3) == 0 ? kWarp | kSweeper : kWarp;
            auto const route = planRoute(cache, start, goals, flags);
            EXPECT_EQ(route, routetest::plainPlan(state, empire, start, goals, flags));
            if (route && !route->steps.empty() && random.below(2) == 0) {
                ++routes;
                start = route->steps[random.below(route->steps.size())];
            } else if (random.below(2) == 0 && !state.empires[0].tagged_minefields.empty()) {
                auto const& tagged = state.empires[0].tagged_minefields;
                start = tagged[random.below(tagged.size())];
            } else {
                start = place(systems);
            }
        }
    }
    EXPECT_GT(routes, 30);
}

// Plans toward lists of goals, as the computer players' nearest supply
// points ask, take the plain way through a cache whose single-goal plans
// between them have searched from their goals and listed their places'
// edges: each gives what the plain planner gives.
TEST(PlanRoute, ListsOfGoalsThroughOneCacheGiveThePlainPlannersRoutes) {
    Random random = Random::fromSeed(2039);
    constexpr std::uint8_t kAxes[] = {0, 3, 5, 6, 9, 12};
    RandomPlaces const places{random, kAxes};
    auto const place = [&](std::int32_t systems) { return places.place(systems); };
    std::int32_t listed = 0;
    for (std::int32_t round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto const systems = static_cast<std::int32_t>(3 + random.below(8));
        GameState const state = randomGalaxy(random, places, systems, GalaxyMix{3, 2, 5});
        EmpireId const empire = round % 5 == 0 ? EmpireId{} : EmpireId{0};
        movement::RoutePlanCache cache(state, empire);
        for (std::int32_t query = 0; query < 12; ++query) {
            SCOPED_TRACE(query);
            std::vector<Location> goals;
            // Every other plan one goal, the rest two to six, now and then
            // one listed twice.
            for (std::uint32_t g = 0, n = query % 2 == 0 ? 1 : 2 + random.below(5); g < n; ++g) {
                goals.push_back(g > 0 && random.below(6) == 0 ? goals.front() : place(systems));
            }
            Location const start = place(systems);
            std::uint16_t const flags = random.below(3) == 0 ? kWarp | kSweeper : random.below(8) == 0 ? 0 : kWarp;
            auto const route = planRoute(cache, start, goals, flags);
            EXPECT_EQ(route, routetest::plainPlan(state, empire, start, goals, flags));
            if (route && goals.size() > 1) ++listed;
        }
    }
    EXPECT_GT(listed, 40);
}

// A cache plans toward the same few goals again and again from new starts,
// as movers that leave their routes do, with every kind of plan mixed in:
// sweepers and plans that may not pass warp points, tagged starts, avoided
// systems, unseen systems and destructive centres. Each plan gives what a
// plan through a cache of its own gives, and on galaxies without centres
// what the plain planner gives.
TEST(PlanRoute, RepeatedGoalsThroughOneCacheGiveTheRoutesOfFreshPlans) {
    Random random = Random::fromSeed(2037);
    // Few sectors on most rounds, so that equal costs come up often.
    constexpr std::uint8_t kAxes[] = {0, 4, 6, 8, 12};
    RandomPlaces const places{random, kAxes, 3};
    auto const place = [&](std::int32_t systems) { return places.place(systems); };
    std::int32_t routes = 0;
    std::int32_t noRoutes = 0;
    for (std::int32_t round = 0; round < 32; ++round) {
        SCOPED_TRACE(round);
        auto const systems = static_cast<std::int32_t>(3 + random.below(10));
        GameState state = routetest::galaxyOf(systems);
        for (std::int32_t i = 0; i < systems * 3; ++i) link(state, place(systems), place(systems));
        for (std::int32_t i = 0; i < systems * 3; ++i) routetest::storm(state, place(systems));
        bool const centres = round % 4 == 3;
        if (centres) routetest::makeDestructive(state, static_cast<std::int32_t>(random.below(systems)), "2");
        Empire& empire = state.empires[0];
        empire.avoid_tagged_minefields = random.below(2);
        empire.avoid_restricted_systems = random.below(2);
        for (std::int32_t i = 0; i < systems * 2; ++i) empire.tagged_minefields.push_back(place(systems));
        for (System const& system : state.galaxy.systems) {
            if (random.below(5) != 0) state.markSystemSeen(EmpireId{0}, system.id);
            if (random.below(5) == 0) state.empires[0].systems_to_avoid.push_back(system.id);
        }
        for (Object const& object : state.galaxy.objects) {
            if (object.kind == kObjectWarpPoint && random.below(8) != 0) state.markWarpLinkKnown(EmpireId{0}, object.id);
        }
        EmpireId const planner = round % 7 == 0 ? EmpireId{} : EmpireId{0};
        movement::RoutePlanCache cache(state, planner);
        std::vector<Location> goals;
        for (std::int32_t g = 0; g < 3; ++g) goals.push_back(place(systems));
        Location start = place(systems);
        for (std::int32_t query = 0; query < 30; ++query) {
            SCOPED_TRACE(query);
            std::vector<Location> const goal{goals[random.below(3)]};
            std::uint16_t flags = kWarp;
            if (random.below(4) == 0) flags |= kSweeper;
            if (random.below(8) == 0) flags = 0;
            auto const route = planRoute(cache, start, goal, flags);
            EXPECT_EQ(route, planRoute(state, planner, start, goal, flags));
            if (!centres && query % 3 == 0) {
                EXPECT_EQ(route, routetest::plainPlan(state, planner, start, goal, flags));
            }
            if (route) {
                ++routes;
            } else {
                ++noRoutes;
            }
            // Most starts lie on or beside the last route, as a mover's do.
            if (route && !route->steps.empty() && random.below(4) != 0) {
                Location next = route->steps[random.below(route->steps.size())];
                if (random.below(2) == 0) {
                    next.sector.x = static_cast<std::uint8_t>(std::clamp(next.sector.x + 1 - static_cast<int>(random.below(3)), 0, 12));
                }
                start = next;
            } else if (random.below(3) == 0 && !empire.tagged_minefields.empty()) {
                start = empire.tagged_minefields[random.below(empire.tagged_minefields.size())];
            } else {
                start = place(systems);
            }
        }
    }
    EXPECT_GT(routes, 400);
    EXPECT_GT(noRoutes, 20);
}

// A plan as a route preview's walk makes it: by the goal's search backwards
// stopped at the walk's share of places, the plain way where that gives no
// answer.
std::optional<Route> walkPlan(movement::RoutePlanCache& cache, Location start, Location goal, std::uint16_t flags) {
    auto& shared = cache.shared();
    if (!movement::routing::validLocation(shared.galaxy, start)) return std::nullopt;
    auto const planned =
        movement::routing::planLegsByGoalSearch(shared, start, goal, flags, movement::routing::kGoalSearchShare);
    if (!planned) {
        std::array<Location, 1> const goals{goal};
        return movement::routing::planPlainly(shared, start, goals, flags);
    }
    if (!*planned) return std::nullopt;
    Route route;
    Location from = start;
    for (movement::routing::RouteLeg const& leg : **planned) {
        movement::routing::layLeg(shared, route.steps, from, leg);
        from = leg.to;
    }
    route.length = static_cast<std::int64_t>(route.steps.size());
    return route;
}

// Galaxies large enough that a goal's search backwards stops at a walk's
// share of places before it reaches the start, so that the walk's plans
// search forward to meet it; plans of a movement run through the same cache
// take the searches on to their starts. From starts on and beside the last
// routes, toward a few goals again and again, each plan gives what the plain
// planner gives.
TEST(PlanRoute, LongRoutesMeetTheGoalsSearchPartWayAndGiveThePlainPlannersRoutes) {
    Random random = Random::fromSeed(2039);
    constexpr std::uint8_t kAxes[] = {0, 4, 6, 8, 12};
    RandomPlaces const places{random, kAxes, 2};
    auto const place = [&](std::int32_t systems) { return places.place(systems); };
    std::int32_t routes = 0;
    std::int32_t partWay = 0;
    for (std::int32_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto const systems = static_cast<std::int32_t>(30 + random.below(30));
        GameState state = routetest::galaxyOf(systems);
        // A chain through every system, so that most goals lie far off.
        for (std::int32_t s = 0; s + 1 < systems; ++s) link(state, at(s, 12, 6), at(s + 1, 0, 6));
        for (std::int32_t i = 0; i < systems * 2; ++i) link(state, place(systems), place(systems));
        for (std::int32_t i = 0; i < systems * 3; ++i) routetest::storm(state, place(systems));
        Empire& empire = state.empires[0];
        empire.avoid_tagged_minefields = round % 2;
        for (std::int32_t i = 0; i < systems; ++i) empire.tagged_minefields.push_back(place(systems));
        for (System const& system : state.galaxy.systems) {
            if (random.below(8) != 0) state.markSystemSeen(EmpireId{0}, system.id);
            if (random.below(8) == 0) empire.systems_to_avoid.push_back(system.id);
        }
        for (Object const& object : state.galaxy.objects) {
            if (object.kind == kObjectWarpPoint && random.below(10) != 0) state.markWarpLinkKnown(EmpireId{0}, object.id);
        }
        EmpireId const planner = round == 3 ? EmpireId{} : EmpireId{0};
        movement::RoutePlanCache cache(state, planner);
        std::vector<Location> goals;
        for (std::int32_t g = 0; g < 3; ++g) goals.push_back(place(systems));
        Location start = place(systems);
        for (std::int32_t query = 0; query < 12; ++query) {
            SCOPED_TRACE(query);
            std::vector<Location> const goal{goals[random.below(3)]};
            std::uint16_t const flags = random.below(4) == 0 ? kWarp | kSweeper : kWarp;
            bool const walk = random.below(4) != 0;
            auto const route = walk ? walkPlan(cache, start, goal[0], flags) : planRoute(cache, start, goal, flags);
            EXPECT_EQ(route, routetest::plainPlan(state, planner, start, goal, flags)) << walk;
            if (route) ++routes;
            if (route && !route->steps.empty() && random.below(3) != 0) {
                Location next = route->steps[random.below(route->steps.size())];
                if (random.below(2) == 0) {
                    next.sector.y = static_cast<std::uint8_t>(std::clamp(next.sector.y + 1 - static_cast<int>(random.below(3)), 0, 12));
                }
                start = next;
            } else {
                start = place(systems);
            }
        }
        for (auto const& search : cache.shared().goalSearches) {
            if (!search->exhausted() && search->settledCount >= movement::routing::kGoalSearchShare) ++partWay;
        }
    }
    EXPECT_GT(routes, 35);
    EXPECT_GT(partWay, 6);
}

// More goals than a cache keeps searches for: the searches of the goals least
// lately used give way to new ones, the goals listed beside the searches stay
// theirs, and each plan gives what the plain planner gives.
TEST(PlanRoute, GoalSearchesGivenWayToNewGoalsKeepTheirGoalsAndGiveThePlainPlannersRoutes) {
    Random random = Random::fromSeed(2041);
    constexpr std::uint8_t kAxes[] = {0, 3, 6, 9, 12};
    RandomPlaces const places{random, kAxes, 2};
    constexpr std::int32_t kSystems = 12;
    auto const place = [&] { return places.place(kSystems); };
    GameState state = routetest::galaxyOf(kSystems);
    for (std::int32_t s = 0; s + 1 < kSystems; ++s) link(state, at(s, 12, 6), at(s + 1, 0, 6));
    for (std::int32_t i = 0; i < kSystems; ++i) link(state, place(), place());
    for (std::int32_t i = 0; i < kSystems * 2; ++i) routetest::storm(state, place());
    for (System const& system : state.galaxy.systems) state.markSystemSeen(EmpireId{0}, system.id);
    for (Object const& object : state.galaxy.objects) {
        if (object.kind == kObjectWarpPoint) state.markWarpLinkKnown(EmpireId{0}, object.id);
    }
    movement::RoutePlanCache cache(state, EmpireId{0});
    std::vector<Location> goals;
    for (std::size_t g = 0; g < movement::routing::kKeptGoalSearches + 20; ++g) goals.push_back(place());
    std::int32_t routes = 0;
    for (std::int32_t query = 0; query < 300; ++query) {
        SCOPED_TRACE(query);
        // Now and then one of a few goals, so that some searches stay in use.
        Location const goal = random.below(3) == 0 ? goals[random.below(4)] : goals[random.below(goals.size())];
        Location const start = place();
        auto const route = walkPlan(cache, start, goal, kWarp);
        std::vector<Location> const wanted{goal};
        ASSERT_EQ(route, routetest::plainPlan(state, EmpireId{0}, start, wanted, kWarp));
        if (route) ++routes;
        auto const& shared = cache.shared();
        ASSERT_EQ(shared.goalSearchGoals.size(), shared.goalSearches.size());
        for (std::size_t i = 0; i < shared.goalSearches.size(); ++i) {
            ASSERT_EQ(shared.goalSearchGoals[i], shared.goalSearches[i]->goal) << i;
        }
    }
    EXPECT_EQ(cache.shared().goalSearches.size(), movement::routing::kKeptGoalSearches);
    EXPECT_GT(routes, 200);
}

// Crowded systems: storms and tagged minefields on many sectors, several
// goals and warp points, so that which goal is nearest turns on the exact
// in-system costs, detours around barred sectors included.
TEST(PlanRoute, CrowdedSystemsGiveThePlainPlannersNearestGoals) {
    Random random = Random::fromSeed(2035);
    auto place = [&](std::int32_t system) {
        return at(system, static_cast<std::uint8_t>(random.below(13)), static_cast<std::uint8_t>(random.below(13)));
    };
    std::int32_t routes = 0;
    for (std::int32_t round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        GameState state = routetest::galaxyOf(2);
        for (std::int32_t i = 0; i < 3; ++i) link(state, place(0), place(1));
        for (std::int32_t i = 0; i < 2; ++i) link(state, place(0), place(0));
        auto const storms = random.below(30);
        for (std::uint32_t i = 0; i < storms; ++i) routetest::storm(state, place(static_cast<std::int32_t>(random.below(2))));
        auto const tagged = random.below(40);
        for (std::uint32_t i = 0; i < tagged; ++i) {
            state.empires[0].tagged_minefields.push_back(place(static_cast<std::int32_t>(random.below(2))));
        }
        routetest::knowEverything(state);
        movement::RoutePlanCache cache(state, EmpireId{0});
        for (std::int32_t query = 0; query < 6; ++query) {
            SCOPED_TRACE(query);
            std::vector<Location> goals;
            for (std::uint32_t g = 0, n = 2 + random.below(4); g < n; ++g) goals.push_back(place(static_cast<std::int32_t>(random.below(2))));
            Location const start = place(0);
            auto const route = planRoute(state, EmpireId{0}, start, goals, kWarp);
            EXPECT_EQ(route, routetest::plainPlan(state, EmpireId{0}, start, goals, kWarp));
            EXPECT_EQ(planRoute(cache, start, goals, kWarp), route);
            if (route) ++routes;
        }
    }
    EXPECT_GT(routes, 150);
}

// The sector search against a plain heap search over (cost, cell): same
// path, ties included, across random storms and tagged minefields.
struct HeapSearch {
    std::vector<std::int64_t> cost;  // by cell, the largest value for none
    std::vector<std::int32_t> previous;
};

HeapSearch heapSearch(std::vector<bool> const& storms, std::vector<bool> const& tagged, std::int32_t from) {
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    HeapSearch search{std::vector<std::int64_t>(169, kNone), std::vector<std::int32_t>(169, -1)};
    auto& cost = search.cost;
    auto& previous = search.previous;
    using Entry = std::pair<std::int64_t, std::int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(from)] = 0;
    open.emplace(0, from);
    while (!open.empty()) {
        auto const [c, cell] = open.top();
        open.pop();
        if (c != cost[static_cast<std::size_t>(cell)]) continue;
        if (cell != from && tagged[static_cast<std::size_t>(cell)]) continue;
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                std::int32_t const nx = cell % 13 + dx;
                std::int32_t const ny = cell / 13 + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx > 12 || ny > 12) continue;
                auto const n = static_cast<std::size_t>(ny * 13 + nx);
                std::int64_t const next = c + 1'000'000'000'000 + (dx != 0 && dy != 0 ? 14 : 10) +
                                          (storms[n] ? 1'000'000 : 0);
                if (cost[n] > next) {
                    cost[n] = next;
                    previous[n] = cell;
                    open.emplace(next, static_cast<std::int32_t>(n));
                }
            }
        }
    }
    return search;
}

std::vector<Location> heapSearchPath(std::vector<bool> const& storms, std::vector<bool> const& tagged, Location a,
                                     Location b) {
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    std::int32_t const from = a.sector.y * 13 + a.sector.x;
    auto const [cost, previous] = heapSearch(storms, tagged, from);
    std::vector<Location> path;
    std::int32_t const to = b.sector.y * 13 + b.sector.x;
    if (cost[static_cast<std::size_t>(to)] == kNone) return path;
    for (std::int32_t cell = to; cell != from; cell = previous[static_cast<std::size_t>(cell)]) {
        path.insert(path.begin(), at(0, static_cast<std::uint8_t>(cell % 13), static_cast<std::uint8_t>(cell / 13)));
    }
    return path;
}

// Crowded systems take the sector search; sparse ones mostly lay paths that
// nothing turns aside, which must be the search's paths too.
TEST(PlanRoute, SectorSearchMatchesAHeapSearch) {
    struct Crowd {
        std::int32_t storms;
        std::int32_t tags;
    };
    Random random = Random::fromSeed(33);
    std::int32_t round = 0;
    for (Crowd const crowd : {Crowd{30, 25}, Crowd{3, 2}, Crowd{1, 0}, Crowd{0, 1}, Crowd{6, 0}}) {
        for (std::int32_t rounds = 0; rounds < 200; ++rounds, ++round) {
            SCOPED_TRACE(round);
            GameState state = routetest::galaxyOf(1);
            std::vector<bool> storms(169, false);
            std::vector<bool> tagged(169, false);
            auto const randomCell = [&] { return static_cast<std::size_t>(random.below(169)); };
            for (std::int32_t i = 0; i < crowd.storms; ++i) {
                std::size_t const cell = randomCell();
                storms[cell] = true;
                routetest::storm(state,
                                 at(0, static_cast<std::uint8_t>(cell % 13), static_cast<std::uint8_t>(cell / 13)));
            }
            for (std::int32_t i = 0; i < crowd.tags; ++i) {
                std::size_t const cell = randomCell();
                tagged[cell] = true;
                state.empires[0].tagged_minefields.push_back(
                    at(0, static_cast<std::uint8_t>(cell % 13), static_cast<std::uint8_t>(cell / 13)));
            }
            std::size_t const a = randomCell();
            std::size_t const b = randomCell();
            Location const start = at(0, static_cast<std::uint8_t>(a % 13), static_cast<std::uint8_t>(a / 13));
            Location const goal = at(0, static_cast<std::uint8_t>(b % 13), static_cast<std::uint8_t>(b / 13));
            // The start's own tag does not count against it.
            tagged[a] = false;
            routetest::knowEverything(state);
            auto const route = planRoute(state, EmpireId{0}, start, std::vector{goal}, kWarp);
            std::vector<Location> const expected = heapSearchPath(storms, tagged, start, goal);
            if (a == b) {
                ASSERT_TRUE(route);
                EXPECT_TRUE(route->steps.empty());
            } else if (expected.empty()) {
                EXPECT_FALSE(route);
            } else {
                ASSERT_TRUE(route);
                EXPECT_EQ(route->steps, expected);
            }
        }
    }
}

// However a cost inside a system is worked out (open paths, fewest steps or
// the sector search), it is the heap search's, for every pair of cells, in
// systems from empty to crowded.
TEST(PlanRoute, InSystemCostsMatchAHeapSearch) {
    struct Crowd {
        std::int32_t storms;
        std::int32_t tags;
    };
    Random random = Random::fromSeed(34);
    std::int32_t round = 0;
    std::int64_t detours = 0;
    for (Crowd const crowd : {Crowd{1, 0}, Crowd{3, 1}, Crowd{6, 2}, Crowd{12, 4}, Crowd{30, 25}}) {
        for (std::int32_t rounds = 0; rounds < 4; ++rounds, ++round) {
            SCOPED_TRACE(round);
            GameState state = routetest::galaxyOf(1);
            std::vector<bool> storms(169, false);
            std::vector<bool> tagged(169, false);
            for (std::int32_t i = 0; i < crowd.storms; ++i) {
                auto const cell = static_cast<std::int32_t>(random.below(169));
                storms[static_cast<std::size_t>(cell)] = true;
                routetest::storm(state, Location{SystemId{0}, movement::sectorOf(cell)});
            }
            for (std::int32_t i = 0; i < crowd.tags; ++i) {
                auto const cell = static_cast<std::int32_t>(random.below(169));
                tagged[static_cast<std::size_t>(cell)] = true;
                state.empires[0].tagged_minefields.push_back(Location{SystemId{0}, movement::sectorOf(cell)});
            }
            routetest::knowEverything(state);
            movement::RoutePlanCache cache(state, EmpireId{0});
            movement::routing::SystemFacts& known = cache.shared().factsOf(SystemId{0});
            std::int32_t wrong = 0;
            for (std::int32_t a = 0; a < 169; ++a) {
                auto const expected = heapSearch(storms, tagged, a).cost;
                for (std::int32_t b = 0; b < 169; ++b) {
                    std::int64_t const want = a == b ? 0 : expected[static_cast<std::size_t>(b)];
                    std::int64_t const cost =
                        movement::routing::inSystemCost(known, movement::sectorOf(a), movement::sectorOf(b));
                    if (cost != want && wrong++ == 0) ADD_FAILURE() << "from " << a << " to " << b << ": " << cost;
                    if (want != movement::routing::straightCost(movement::sectorOf(a), movement::sectorOf(b))) {
                        ++detours;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
    // Enough runs that something turns aside or bars.
    EXPECT_GT(detours, 20'000);
}

TEST(PlanRoute, CentrePathsKeepOutOfTheRadiusAndStillReachTheCentre) {
    GameState state = routetest::galaxyOf(1);
    routetest::makeDestructive(state, 0, "3");
    auto const across = planRoute(state, EmpireId{}, at(0, 0, 6), std::vector{at(0, 12, 6)}, kWarp);
    ASSERT_TRUE(across);
    EXPECT_LE(across->length, 169);
    EXPECT_EQ(across->steps.back(), at(0, 12, 6));
    for (Location const& step : across->steps) EXPECT_GT(ring(step), 3);
    expectContiguous(at(0, 0, 6), *across);

    auto const inward = planRoute(state, EmpireId{}, at(0, 0, 6), std::vector{at(0, 6, 6)}, kWarp);
    ASSERT_TRUE(inward);
    EXPECT_LE(inward->length, 169);
    EXPECT_EQ(inward->steps.back(), at(0, 6, 6));
    expectContiguous(at(0, 0, 6), *inward);
}

TEST(PlanRoute, SameStateSameRouteAndNothingChanges) {
    GameState state = routetest::galaxyOf(3);
    chainKnown(state);
    routetest::storm(state, at(1, 3, 3));
    routetest::makeDestructive(state, 2, "2");
    std::uint64_t const before = stateDigest(state);
    std::vector<Location> const goals{at(2, 6, 6), at(2, 0, 12)};
    auto const first = planRoute(state, EmpireId{0}, at(0, 0, 0), goals, kWarp);
    auto const second = planRoute(state, EmpireId{0}, at(0, 0, 0), goals, kWarp);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(stateDigest(state), before);
}

// The galaxy graph keeps, for the facts of the systems it opens, whether
// each object is listed in its own system: on random galaxies where some
// objects are missing from their lists, listed in others' or belong to no
// system, it says what objectInSystem says, and the feeders it lists are
// the systems whose warp points lead in, each once and in system order.
TEST(PlanRoute, TheGraphsIndexesAgreeWithTheGalaxysLists) {
    Random random = Random::fromSeed(1260);
    std::int32_t unlisted = 0;
    for (std::int32_t round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        auto const systems = static_cast<std::int32_t>(2 + random.below(8));
        auto place = [&] {
            return at(static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(systems))),
                      static_cast<std::uint8_t>(random.below(13)), static_cast<std::uint8_t>(random.below(13)));
        };
        GameState state = routetest::galaxyOf(systems);
        for (std::int32_t i = 0; i < systems * 3; ++i) link(state, place(), place());
        for (std::int32_t i = 0; i < systems * 2; ++i) routetest::storm(state, place());
        for (Object& object : state.galaxy.objects.edit()) {
            std::uint32_t const fault = random.below(10);
            auto& own = state.galaxy.systems.edit()[static_cast<std::size_t>(object.system.value)].objects;
            if (fault == 0) {
                own.erase(std::remove(own.begin(), own.end(), object.id), own.end());
            } else if (fault == 1) {
                state.galaxy.systems.edit()[random.below(static_cast<std::uint32_t>(systems))].objects.push_back(object.id);
            } else if (fault == 2) {
                object.system = SystemId{systems + static_cast<std::int32_t>(random.below(3))};
            }
        }
        // Before the graph is indexed, each system's list is read on the
        // first question about one of its objects: asked in a random order,
        // some systems are read before, some after the indexing.
        auto const ids = static_cast<std::int32_t>(state.galaxy.objects.size()) + 4;
        movement::RoutePlanCache lazy(state, EmpireId{0});
        Random asking = Random::fromSeed(static_cast<std::uint64_t>(2600 + round));
        for (std::int32_t ask = 0; ask < 2 * ids; ++ask) {
            if (ask == ids) lazy.shared().indexGraph();
            ObjectId const id{static_cast<std::int32_t>(asking.below(static_cast<std::uint32_t>(ids))) - 2};
            EXPECT_EQ(lazy.shared().listedAtHome(id), movement::objectInSystem(state.galaxy, id)) << id.value;
        }
        movement::RoutePlanCache cache(state, EmpireId{0});
        auto& shared = cache.shared();
        shared.indexGraph();
        for (std::int32_t id = -2; id < static_cast<std::int32_t>(state.galaxy.objects.size()) + 2; ++id) {
            bool const listed = movement::objectInSystem(state.galaxy, ObjectId{id});
            EXPECT_EQ(shared.listedAtHome(ObjectId{id}), listed) << id;
            if (!listed) ++unlisted;
        }
        for (std::int32_t into = 0; into < systems; ++into) {
            std::vector<SystemId> plain;
            for (std::int32_t from = 0; from < systems; ++from) {
                for (ObjectId const id : state.galaxy.systems[static_cast<std::size_t>(from)].objects) {
                    Object const* const point = state.findObject(id);
                    if (point == nullptr || point->kind != kObjectWarpPoint) continue;
                    Object const* const far = state.findObject(point->destination);
                    if (far == nullptr || !(far->system == SystemId{into})) continue;
                    if (plain.empty() || !(plain.back() == SystemId{from})) plain.push_back(SystemId{from});
                }
            }
            auto const& graph = shared.graph;
            std::vector<SystemId> const listed(
                graph.feeders.begin() + graph.feederStarts[static_cast<std::size_t>(into)],
                graph.feeders.begin() + graph.feederStarts[static_cast<std::size_t>(into) + 1]);
            EXPECT_EQ(listed, plain) << into;
        }
    }
    EXPECT_GT(unlisted, 30);
}

TEST(CentreField, TargetCostsOneAndTheRadiusIsExpensive) {
    movement::CentreField const field = movement::centreAvoidingField(movement::cellOf(Sector{0, 0}), 2);
    EXPECT_EQ(field[0], 1);
    // (1, 0): 1 + 1 + 30 - round(sqrt(25 + 36)) = 32 - 8.
    EXPECT_EQ(field[1], 24);
    // Cells inside the radius are entered at 1000 more and spread no further.
    EXPECT_GT(field[static_cast<std::size_t>(movement::cellOf(Sector{4, 4}))], 1000);
    EXPECT_EQ(field[static_cast<std::size_t>(movement::cellOf(Sector{6, 6}))], -1);
    EXPECT_EQ(movement::bestNeighbour(field, movement::cellOf(Sector{1, 1})), 0);
    movement::CentreField none;
    none.fill(-1);
    EXPECT_FALSE(movement::bestNeighbour(none, 0));
}

}  // namespace
}  // namespace vastrel::game
