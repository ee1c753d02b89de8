// What the planner entries work out once and share equals the plain figures,
// over seeded sample states: the turn's design figures against designStats,
// what a planner reads of each design, kept from turn to turn while designs
// and research change, against working it out afresh,
// colonisability with the turn's colony modules against the plain one, the
// places of armed hostiles against asking each place, the places that
// resupply against Rules::resupplyAt, and the scores an
// entry works out on demand against those of the set-up's state, and the
// seen vehicles found in one walk against searching for each, and the size
// classes an analysis keeps by planet size against each planet's own, and
// ability names matched to a kind against the lookup of the name.

#include "../support/sample_states.h"
#include "game/ai/ai_context.h"
#include "game/ai/context_set_up.h"
#include "game/ai/design_stats_cache.h"
#include "game/ai/measures.h"
#include "game/ai/planner_seams.h"
#include "game/ai/seen_vehicles.h"
#include "game/ai/situation_analysis.h"
#include "datafile/names.h"
#include "game/ai/withdrawal.h"
#include "game/ai/design_types.h"
#include "game/queries/design_stats.h"
#include "game/score/statistics_sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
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
            ai::ArmedHostilePlaces const hostiles(context);
            for (Location const& place : places) {
                bool const asked = context.armedHostileAt(place);
                EXPECT_EQ(hostiles.holds(place), asked) << place.system.value;
                hostilePlaces += asked ? 1 : 0;
            }
        }
    }
    EXPECT_GT(hostilePlaces, 20U);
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
