// What the planner entries work out once and share equals the plain figures,
// over seeded sample states: the turn's design figures against designStats,
// what a planner reads of each design, kept from turn to turn while designs
// and research change, against working it out afresh,
// colonisability with the turn's colony modules against the plain one, the
// places of armed hostiles against asking each place, the routes the
// vehicles sent back share against routes planned alone, and what is asked
// of them once per kind of vehicle against asking each, the places that
// resupply against Rules::resupplyAt, and the scores an
// entry works out on demand against those of the set-up's state, and the
// seen vehicles found in one walk against searching for each, and the size
// classes an analysis keeps by planet size against each planet's own, and
// ability names matched to a kind against the lookup of the name.

#include "../../support/sample_states.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/context_set_up.h"
#include "game/ai/designs/design_stats_cache.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/situation/seen_vehicles.h"
#include "game/ai/situation/situation_analysis.h"
#include "datafile/names.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/ai/designs/design_types.h"
#include "game/movement/route_planning.h"
#include "game/queries/design_stats.h"
#include "game/score/statistics_sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr std::uint64_t kSeeds[] = {5, 73, 2029};

GameState sampleOf(std::uint64_t seed) {
    SampleSizes sizes;
    sizes.systems = 14;
    sizes.empires = 5;
    sizes.vehicles = 260;
    return buildTurnSample(*sampleStateRules(), sizes, seed);
}

// Nowhere, where each vehicle is and where each colony is: the places the
// planners ask about.
std::vector<Location> askedPlaces(GameState const& state) {
    std::vector<Location> places{Location{}};
    for (Vehicle const& vehicle : state.vehicles) places.push_back(vehicle.location);
    for (std::optional<Colony> const& colony : state.colonies)
        if (colony) places.push_back(state.findObject(colony->planet)->location());
    return places;
}

TEST(SharedPlanningFigures, DesignFiguresAreThoseOfDesignStats) {
    Rules const& rules = *sampleStateRules();
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0xD35165ULL);
        // Designs that share hulls and entries with others, entries no data
        // set has and mounts, so that equal keys meet and unknown components and
        // unresearched mounts count.
        std::vector<Design> designs = state.designs;
        for (std::size_t i = 0; i + 1 < state.designs.size(); i += 3) {
            Design changed = state.designs[i];
            changed.entries = state.designs[i + 1].entries;
            if (random.below(2) == 0) changed.entries.push_back(DesignEntry{9999, -1});
            designs.push_back(changed);
            // Mounts of every kind, some beyond the hull, some beyond research.
            Design mounted = state.designs[i];
            auto const mounts = static_cast<std::uint64_t>(rules.mounts.size());
            for (DesignEntry& entry : mounted.entries)
                entry.mount = static_cast<std::int32_t>(random.below(mounts + 1)) - 1;
            designs.push_back(mounted);
        }
        ai::DesignStatsCache cache(rules);
        std::size_t researchMatters = 0;
        std::size_t mountsMatter = 0;
        std::size_t researchPassed = 0;
        constexpr std::string_view kBeyondMounts = "A weapon mount is beyond our technology";
        // Twice over, and again after research has moved on: each answer
        // must be the one of its empire's levels at the time of asking.
        for (int round = 0; round < 3; ++round) {
            if (round == 2) {
                for (Empire& empire : state.empires) {
                    for (std::int32_t& level : empire.research.tech_levels) level += random.below(3) == 0 ? 2 : 0;
                    if (random.below(2) == 0) empire.research.tech_levels.push_back(1);
                }
            }
            for (Design const& design : designs) {
                DesignStats const plain = designStats(rules, nullptr, design.hull, design.entries);
                EXPECT_EQ(cache.stats(nullptr, design.hull, design.entries), plain);
                for (Empire const& empire : state.empires) {
                    DesignStats const checked = designStats(rules, &empire, design.hull, design.entries);
                    EXPECT_EQ(cache.stats(&empire, design.hull, design.entries), checked);
                    if (round == 0 && checked != plain) ++researchMatters;
                    if (passesResearchChecks(rules, empire, design.hull, design.entries)) {
                        EXPECT_EQ(checked, plain);
                        if (round == 0) ++researchPassed;
                    }
                    if (round == 0 && std::ranges::find(checked.problems, kBeyondMounts) != checked.problems.end())
                        ++mountsMatter;
                }
            }
        }
        EXPECT_GT(researchMatters, 10U);
        EXPECT_GT(mountsMatter, 0U);
        EXPECT_GT(researchPassed, 10U) << "designs an empire has all the research for";

        // The shared answer is the cache's while a turn has one open, and
        // designStats' without.
        Design const& first = designs.front();
        Empire const& owner = state.empires.front();
        DesignStats const expected = designStats(rules, &owner, first.hull, first.entries);
        EXPECT_EQ(ai::sharedDesignStats(rules, &owner, first.hull, first.entries), expected);
        ai::SharedWeaponDamages const open(rules);
        ASSERT_NE(ai::SharedWeaponDamages::designs(rules), nullptr);
        EXPECT_EQ(ai::sharedDesignStats(rules, &owner, first.hull, first.entries), expected);
    }
}

// Each turn's cache takes over the last one's figures, while between turns
// designs take other entries and stored types and research moves both ways:
// every answer is the one worked out afresh for the design and levels of the
// time of asking.
TEST(SharedPlanningFigures, DesignInfosKeptFromTurnToTurnAreThoseWorkedOutAfresh) {
    Rules const& rules = *sampleStateRules();
    ai::DesignStatsCache::forgetKept();
    std::size_t researchMatters = 0;
    std::size_t storedTypes = 0;
    std::size_t flipped = 0;
    constexpr std::string_view kStored[] = {"", "Carrier", "Mine Layer", "Colony (Ice)", "no such type"};
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0xD1F0ULL);
        std::vector<Design> designs = state.designs;
        std::vector<std::vector<bool>> passedBefore;
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE(turn);
            if (turn > 0) {
                for (Design& design : designs) {
                    std::uint64_t const change = random.below(4);
                    if (change == 0) design.entries = designs[random.below(designs.size())].entries;
                    if (change == 1) design.design_type = std::string(kStored[random.below(std::size(kStored))]);
                }
                // Few levels, so that research decides for some designs.
                for (Empire& empire : state.empires)
                    for (std::int32_t& level : empire.research.tech_levels)
                        level = static_cast<std::int32_t>(random.below(turn % 2 == 0 ? 12 : 3));
            }
            std::vector<std::vector<bool>> passed(designs.size());
            ai::DesignStatsCache cache(rules);
            for (int ask = 0; ask < 2; ++ask) {
                for (std::size_t i = 0; i < designs.size(); ++i) {
                    Design const& design = designs[i];
                    DesignStats const plain = designStats(rules, nullptr, design.hull, design.entries);
                    std::string const typeName = ai::designTypeOf(rules, design, plain);
                    std::int32_t const role = ai::designRole(typeName, plain);
                    storedTypes += ask == 0 && typeName == design.design_type ? 1 : 0;
                    std::vector<Empire const*> owners{nullptr};
                    for (Empire const& empire : state.empires) owners.push_back(&empire);
                    for (std::size_t o = 0; o < owners.size(); ++o) {
                        Empire const* const owner = owners[o];
                        ai::DesignInfo info;
                        cache.fillInfo(info, design, owner);
                        DesignStats const expected = designStats(rules, owner, design.hull, design.entries);
                        ASSERT_TRUE(info.filled);
                        EXPECT_EQ(info.stats, expected) << "design " << i << ", owner " << o;
                        EXPECT_EQ(info.typeName, typeName) << "design " << i;
                        EXPECT_EQ(info.role, role) << "design " << i;
                        if (ask != 0 || owner == nullptr) continue;
                        researchMatters += expected != plain ? 1 : 0;
                        bool const passes = passesResearchChecks(rules, *owner, design.hull, design.entries);
                        passed[i].push_back(passes);
                        if (i < passedBefore.size() && o - 1 < passedBefore[i].size())
                            flipped += passedBefore[i][o - 1] != passes ? 1 : 0;
                    }
                }
            }
            passedBefore = std::move(passed);
        }
    }
    EXPECT_GT(researchMatters, 20U);
    EXPECT_GT(storedTypes, 5U) << "stored types that name a type";
    EXPECT_GT(flipped, 20U) << "designs whose research checks turn from turn to turn";
    ai::DesignStatsCache::forgetKept();
}

TEST(SharedPlanningFigures, ColonisableWithTheTurnsModulesAsWithout) {
    Rules const& rules = *sampleStateRules();
    ai::PlannerSeams seams;
    std::size_t colonisable = 0;
    std::size_t refused = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0xC0104EULL);
        // Few levels, so that some empires lack some colony modules.
        for (Empire& empire : state.empires)
            for (std::int32_t& level : empire.research.tech_levels) level = static_cast<std::int32_t>(random.below(3));
        std::vector<EmpireId> askers{EmpireId{}, EmpireId{static_cast<std::int32_t>(state.empires.size())}};
        for (Empire const& empire : state.empires) askers.push_back(empire.id);
        ai::SharedWeaponDamages const open(rules);
        // Asked again after research moved on, the answer follows it.
        for (int round = 0; round < 2; ++round) {
            if (round == 1)
                for (Empire& empire : state.empires)
                    for (std::int32_t& level : empire.research.tech_levels) level += 3;
            for (EmpireId const empire : askers) {
                for (Object const& object : state.galaxy.objects) {
                    bool const plain = rules.canColonize(state, empire, object.id);
                    EXPECT_EQ(seams.canColonize(rules, state, empire, object.id), plain) << object.id.value;
                    (plain ? colonisable : refused) += 1;
                }
            }
        }
    }
    EXPECT_GT(colonisable, 20U);
    EXPECT_GT(refused, 20U);
}

TEST(SharedPlanningFigures, ArmedHostilePlacesAreThoseAskedOneByOne) {
    Rules const& rules = *sampleStateRules();
    std::size_t hostilePlaces = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0xA5ED1ULL);
        // Each empire has seen some of the vehicles, and ids that name none.
        for (Empire& empire : state.empires) {
            empire.knowledge.seen_vehicles.clear();
            for (Vehicle const& vehicle : state.vehicles)
                if (random.below(2) == 0) empire.knowledge.seen_vehicles.push_back(vehicle.id.value);
            empire.knowledge.seen_vehicles.push_back(state.next_vehicle_id + 5);
        }
        std::vector<Location> const places = askedPlaces(state);
        for (Empire const& empire : state.empires) {
            ai::AiContext context;
            context.rules = &rules;
            context.state = state;
            context.empire = empire.id;
            ai::ArmedHostilePlaces const hostiles(context, places);
            for (Location const& place : places) {
                bool const asked = context.armedHostileAt(place);
                EXPECT_EQ(hostiles.holds(place), asked) << place.system.value;
                hostilePlaces += asked ? 1 : 0;
            }
        }
    }
    EXPECT_GT(hostilePlaces, 20U);
}

TEST(SharedPlanningFigures, VehicleKindsAnswerAsEachVehicleAsked) {
    Rules const& rules = *sampleStateRules();
    std::size_t broken = 0;
    std::size_t designsTold = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        // Vehicles of one design apart: every third broken in every part,
        // every fifth in its first, every seventh mothballed, every
        // eleventh of two.
        for (std::size_t i = 0; i < state.vehicles.size(); ++i) {
            Vehicle& vehicle = state.vehicles[i];
            if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) continue;
            std::vector<DesignEntry> const& entries = state.designs[static_cast<std::size_t>(vehicle.design)].entries;
            if (i % 3 == 0 || i % 5 == 0) {
                vehicle.component_damage.assign(entries.size(), 0);
                for (std::size_t entry = 0; entry < entries.size(); ++entry) {
                    if (i % 3 == 0 || entry == 0) vehicle.component_damage[entry] = rules.entryStructure(entries[entry]);
                }
            }
            if (i % 7 == 0) vehicle.status = kVehicleMothballed;
            if (i % 11 == 0) vehicle.count = 2;
        }
        ai::VehicleKinds kinds(rules, state);
        std::map<std::int32_t, std::set<std::tuple<bool, std::int64_t, std::int64_t, bool>>> byDesign;
        for (int round = 0; round < 2; ++round) {
            for (Vehicle const& vehicle : state.vehicles) {
                bool const unlimited = rules.unlimitedSupply(state, vehicle);
                ai::VehicleKinds::Supply const supply{unlimited,
                                                      unlimited ? 0 : rules.supplyPerMove(state, vehicle)};
                std::int64_t const parts = ai::brokenComponents(rules, state, vehicle);
                bool const yard = rules.hasSpaceYard(state, vehicle);
                EXPECT_EQ(kinds.supply(vehicle), supply) << vehicle.id.value;
                EXPECT_EQ(kinds.broken(vehicle), parts) << vehicle.id.value;
                EXPECT_EQ(kinds.hasSpaceYard(vehicle), yard) << vehicle.id.value;
                broken += round == 0 && parts > 0 ? 1 : 0;
                byDesign[vehicle.design].emplace(supply.unlimited, supply.perMove, parts, yard);
            }
        }
        for (auto const& [design, told] : byDesign) designsTold += told.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(broken, 100U);
    EXPECT_GT(designsTold, 10U) << "vehicles of one design answer apart";
}

// Where the vehicles stand, each place twice, then where the colonies are,
// and three lists of goals: the colonies, every fifth vehicle's place and
// one colony alone.
struct RouteAsks {
    std::vector<Location> starts;
    std::vector<std::vector<Location>> goalLists;
    std::size_t colonyStarts = 0;  // where the colonies' places begin among the starts
};

RouteAsks routeAsks(GameState const& state) {
    RouteAsks asks;
    std::vector<Location> colonies;
    for (std::optional<Colony> const& colony : state.colonies)
        if (colony) colonies.push_back(state.findObject(colony->planet)->location());
    std::vector<Location> vehicles;
    for (std::size_t i = 0; i < state.vehicles.size(); i += 5) vehicles.push_back(state.vehicles[i].location);
    asks.goalLists = {colonies, vehicles, {colonies.back()}};
    for (int round = 0; round < 2; ++round)
        for (Vehicle const& vehicle : state.vehicles) asks.starts.push_back(vehicle.location);
    asks.colonyStarts = asks.starts.size();
    asks.starts.insert(asks.starts.end(), colonies.begin(), colonies.end());
    return asks;
}

TEST(SharedPlanningFigures, PlannedRoutesAreThoseOfPlansAlone) {
    Rules const& rules = *sampleStateRules();
    std::size_t routes = 0;
    std::size_t goalsMatter = 0;
    std::size_t startsAtGoals = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState const state = sampleOf(seed);
        RouteAsks const asks = routeAsks(state);
        for (Empire const& empire : state.empires) {
            ai::AiContext context;
            context.rules = &rules;
            context.state = state;
            context.empire = empire.id;
            ai::PlannedRoutes planned(context);
            // The goal lists taken by turns, so that each start is asked
            // again after other lists; every colony's place is a start.
            for (std::size_t i = 0; i < asks.starts.size(); i += i < asks.colonyStarts ? 7 : 1) {
                Location const& start = asks.starts[i];
                std::optional<movement::Route> first;
                for (std::size_t list = 0; list < asks.goalLists.size(); ++list) {
                    std::vector<Location> const& goals = asks.goalLists[(i + list) % asks.goalLists.size()];
                    std::optional<movement::Route> const alone =
                        movement::planRoute(state, empire.id, start, goals, movement::kRouteWarpPoints);
                    EXPECT_EQ(planned.plan(start, goals), alone) << start.system.value;
                    routes += alone ? 1 : 0;
                    startsAtGoals += std::find(goals.begin(), goals.end(), start) != goals.end() ? 1 : 0;
                    if (list == 0) first = alone;
                    goalsMatter += alone != first ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(routes, 200U);
    EXPECT_GT(goalsMatter, 50U);
    EXPECT_GT(startsAtGoals, 50U);
}

// Tagged minefields the empire avoids: a wall across every system.
void tagWalls(GameState& state, EmpireId empire) {
    for (Empire& own : state.empires) {
        if (own.id != empire) continue;
        own.avoid_tagged_minefields = 1;
        for (std::size_t system = 0; system < state.galaxy.systems.size(); ++system)
            for (std::uint8_t y = 0; y <= kSectorMax; ++y)
                own.tagged_minefields.push_back(Location{SystemId{static_cast<std::int32_t>(system)}, Sector{6, y}});
    }
}

TEST(SharedPlanningFigures, PlannedRoutesFollowAStateChangedUnderThem) {
    Rules const& rules = *sampleStateRules();
    std::size_t changed = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState const state = sampleOf(seed);
        RouteAsks const asks = routeAsks(state);
        ai::AiContext context;
        context.rules = &rules;
        context.state = state;
        context.empire = state.empires.front().id;
        ai::PlannedRoutes planned(context);
        std::vector<Location> const& goals = asks.goalLists.front();
        for (std::size_t i = 0; i < asks.starts.size(); i += 3) {
            std::optional<movement::Route> const before = planned.plan(asks.starts[i], goals);
            EXPECT_EQ(before, movement::planRoute(state, context.empire, asks.starts[i], goals,
                                                  movement::kRouteWarpPoints));
        }
        // The minefields walled off, then every system explored: each time
        // the routes are those planned alone over the state as it is now.
        tagWalls(context.state, context.empire);
        for (int step = 0; step < 2; ++step) {
            if (step == 1) {
                for (Empire& own : context.state.empires)
                    if (own.id == context.empire) own.knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
            }
            for (std::size_t i = 0; i < asks.starts.size(); i += 3) {
                std::optional<movement::Route> const alone = movement::planRoute(
                    context.state, context.empire, asks.starts[i], goals, movement::kRouteWarpPoints);
                EXPECT_EQ(planned.plan(asks.starts[i], goals), alone) << step << " " << asks.starts[i].system.value;
                if (step == 0)
                    changed += alone != movement::planRoute(state, context.empire, asks.starts[i], goals,
                                                            movement::kRouteWarpPoints)
                                   ? 1
                                   : 0;
            }
        }
    }
    EXPECT_GT(changed, 20U) << "the minefields change routes";
}

TEST(SharedPlanningFigures, SharedRoutesServeOnlyTheirOwnContextWhileTheyStand) {
    Rules const& rules = *sampleStateRules();
    GameState const state = sampleOf(kSeeds[0]);
    RouteAsks const asks = routeAsks(state);
    ai::AiContext context;
    context.rules = &rules;
    context.state = state;
    context.empire = state.empires.front().id;
    std::vector<Location> const& goals = asks.goalLists.back();
    std::optional<ai::PlannedRoutes> own;
    std::optional<ai::PlannedRoutes> copysOwn;
    std::size_t differ = 0;
    {
        ai::SharedRoutesScope const scope(context);
        ai::PlannedRoutes& shared = ai::PlannedRoutes::of(context, own);
        EXPECT_FALSE(own.has_value());
        EXPECT_EQ(&ai::PlannedRoutes::of(context, own), &shared);
        // A copy made while the scope stands, whose empire has tagged a wall
        // of minefields across every system, plans its own routes over its
        // own state.
        ai::AiContext copy = context;
        tagWalls(copy.state, copy.empire);
        ai::PlannedRoutes& copys = ai::PlannedRoutes::of(copy, copysOwn);
        EXPECT_TRUE(copysOwn.has_value());
        EXPECT_NE(&copys, &shared);
        for (Location const& start : asks.starts) {
            std::optional<movement::Route> const ours =
                movement::planRoute(state, context.empire, start, goals, movement::kRouteWarpPoints);
            std::optional<movement::Route> const theirs =
                movement::planRoute(copy.state, copy.empire, start, goals, movement::kRouteWarpPoints);
            EXPECT_EQ(shared.plan(start, goals), ours);
            EXPECT_EQ(copys.plan(start, goals), theirs);
            differ += ours != theirs ? 1 : 0;
        }
    }
    EXPECT_GT(differ, 0U) << "the minefields change routes";
    // Once the scope is gone each planner plans its own again.
    EXPECT_EQ(context.sharedRoutes, nullptr);
    ai::PlannedRoutes& after = ai::PlannedRoutes::of(context, own);
    EXPECT_TRUE(own.has_value());
    EXPECT_EQ(&after, &*own);
}

TEST(SharedPlanningFigures, SupplyPlacesAreWhereTheRulesResupply) {
    Rules const& rules = *sampleStateRules();
    std::size_t supplied = 0;
    std::size_t alliedOnly = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x5A991ULL);
        // Treaties of every kind, so that allies' colonies count for some;
        // colonies that generate supply in the sectors of others' planets.
        for (Empire& empire : state.empires)
            for (Relation& relation : empire.relations)
                relation.treaty = static_cast<std::uint8_t>(random.below(kTreatyCount));
        std::vector<Location> const places = askedPlaces(state);
        for (Empire const& empire : state.empires) {
            ai::AiContext context;
            context.rules = &rules;
            context.state = state;
            context.empire = empire.id;
            ai::SupplyPlaces const supply(context);
            for (Location const& place : places) {
                bool const plain = rules.resupplyAt(state, empire.id, place);
                EXPECT_EQ(supply.holds(place), plain) << "empire " << empire.id.value << ", system "
                                                      << place.system.value;
                supplied += plain ? 1 : 0;
                bool const ownOnly = std::ranges::any_of(state.colonies, [&](std::optional<Colony> const& colony) {
                    return colony && colony->owner == empire.id && state.findObject(colony->planet)->location() == place &&
                           ai::colonyHasAbility(rules, state, *colony, AbilityType::SupplyGeneration);
                });
                alliedOnly += plain && !ownOnly ? 1 : 0;
            }
        }
    }
    EXPECT_GT(supplied, 20U) << "colonies generate supply";
    EXPECT_GT(alliedOnly, 0U) << "allies' colonies resupply";
}

TEST(SharedPlanningFigures, SeenVehiclesFoundInOneWalkAreThoseSearchedFor) {
    std::size_t found = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x5EE17ULL);
        // Gaps in the ids, as destroyed vehicles leave them.
        std::erase_if(state.vehicles, [&](Vehicle const&) { return random.below(5) == 0; });
        ASSERT_FALSE(state.vehicles.empty());
        std::int32_t const last = state.vehicles.back().id.value;
        // Ascending lists of some vehicles and ids that name none, below,
        // between and above them; the same out of order, with repeats; none.
        std::vector<std::vector<std::int32_t>> lists{{}};
        for (int list = 0; list < 6; ++list) {
            std::vector<std::int32_t> ids;
            if (random.below(2) == 0) ids.push_back(-3);
            for (std::int32_t id = 0; id <= last + 4; ++id)
                if (random.below(3) == 0) ids.push_back(id);
            lists.push_back(ids);
            std::vector<std::int32_t> mixed = ids;
            for (std::size_t i = mixed.size(); i > 1; --i)
                std::swap(mixed[i - 1], mixed[random.below(i)]);
            if (!mixed.empty()) mixed.push_back(mixed.front());
            lists.push_back(mixed);
        }
        for (std::vector<std::int32_t> const& ids : lists) {
            std::vector<Vehicle const*> searched;
            for (std::int32_t const id : ids)
                if (Vehicle const* const vehicle = state.findVehicle(VehicleId{id})) searched.push_back(vehicle);
            EXPECT_EQ(ai::seenVehicles(state, ids), searched);
            found += searched.size();
        }
    }
    EXPECT_GT(found, 500U);
}

TEST(SharedPlanningFigures, SizeClassesOfTargetsAreThoseOfTheirPlanets) {
    Rules const& rules = *sampleStateRules();
    constexpr std::string_view kClasses[] = {"Tiny", "Small", "Medium", "Large", "Huge"};
    auto const classOf = [&rules, &kClasses](Object const& planet) {
        PlanetSize const* const size = rules.planetSize(planet);
        std::string_view const name = size != nullptr ? std::string_view(size->stellarSize) : planet.size;
        for (std::size_t index = 0; index < std::size(kClasses); ++index)
            if (datafile::sameName(name, kClasses[index])) return static_cast<std::int32_t>(index);
        return -1;
    };
    std::size_t targets = 0;
    std::vector<std::int32_t> classesSeen;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x512EULL);
        // Sizes spelled in other ways and sizes no table names.
        constexpr std::string_view kSpellings[] = {"tiny", " Huge ", "Medium", "Gas Giant", "Odd", ""};
        for (Object& object : state.galaxy.objects.edit()) {
            if (object.kind != kObjectPlanet) continue;
            if (random.below(3) == 0) object.size = std::string(kSpellings[random.below(std::size(kSpellings))]);
        }
        for (Empire& empire : state.empires)
            empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
        for (Empire const& empire : state.empires) {
            ai::EmpireSituation const situation = ai::analyseEmpire(rules, state, empire.id, ai::RaceAiData{});
            for (ai::ColonyTarget const& target : situation.colonyTargets) {
                Object const& planet = state.galaxy.objects[target.planet];
                EXPECT_EQ(target.sizeClass, classOf(planet)) << planet.size << " " << int{planet.kind};
                ++targets;
                if (std::ranges::find(classesSeen, target.sizeClass) == classesSeen.end())
                    classesSeen.push_back(target.sizeClass);
            }
        }
    }
    EXPECT_GT(targets, 100U);
    EXPECT_GE(classesSeen.size(), 3U);
}

TEST(SharedPlanningFigures, AbilityNamesReadAsTheLookupReadsThem) {
    // Every kind's name as written, shouted, spaced out, cut short and run
    // on; tags, names of no kind and nothing.
    std::vector<std::string> names = {"", "  ", "none", " None ", "AI Tag", "ai tag - Granary", "AI  Tag",
                                      "Mystery Power", "Planet", "Shield"};
    for (int index = 0; index < kAbilityTypeCount; ++index) {
        std::string const name(abilityTypeName(static_cast<AbilityType>(index)));
        std::string shouted = name;
        for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string spaced;
        for (char const c : name) spaced += c == ' ' ? std::string(" \t ") : std::string(1, c);
        names.insert(names.end(), {name, shouted, " " + spaced + "\t", name.substr(0, name.size() / 2), name + "s"});
    }
    std::size_t matched = 0;
    for (int index = 0; index < kAbilityTypeCount; ++index) {
        auto const kind = static_cast<AbilityType>(index);
        for (std::string const& name : names) {
            bool const expected = abilityTypeFromName(name).value_or(AbilityType::Unknown) == kind;
            EXPECT_EQ(ai::namesAbility(name, kind), expected) << index << " '" << name << "'";
            matched += expected ? 1 : 0;
        }
    }
    EXPECT_GT(matched, 3U * (kAbilityTypeCount - 2));
}

TEST(SharedPlanningFigures, ScoresOnDemandAreThoseOfTheSetUpState) {
    Rules const& rules = *sampleStateRules();
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        state.empires.back().alive = 0;
        std::vector<EmpireId> living;
        for (Empire const& empire : state.empires)
            if (empire.alive == 1) living.push_back(empire.id);
        std::vector<std::int64_t> const expected = scoresByEmpire(rules, state, living);
        ASSERT_EQ(expected.size(), state.empires.size());
        EmpireId const planner = state.empires.front().id;

        ai::AiContext eager;
        ai::setUpContext(eager, rules, state, planner, false, 2, std::nullopt);
        EXPECT_EQ(eager.scores, expected);

        ai::AiContext onDemand;
        ai::setUpContextSkipping(onDemand, rules, state, planner, false, 2, std::nullopt,
                                 ai::SetUpSkips{.scoresOnDemand = true});
        EXPECT_TRUE(onDemand.scores.empty());
        // What the run's own commands change in its copy does not count.
        onDemand.state.vehicles.clear();
        onDemand.state.colonies.clear();
        EXPECT_EQ(onDemand.empireScores(), expected);
        EXPECT_EQ(onDemand.empireScores(), expected);
        EXPECT_EQ(eager.empireScores(), expected);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
