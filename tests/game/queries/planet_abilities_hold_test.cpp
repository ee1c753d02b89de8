// Asking whether a colony's abilities hold a kind, and their sum and largest
// value of a kind, in place, answers as the copy of them does; and the resupply over a sector's planets already listed
// answers as the walk that lists them and copies each colony's abilities.

#include "../support/sample_states.h"
#include "game/abilities/ability_totals.h"
#include "game/movement/resupply_planets.h"
#include "game/queries/planet_abilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr std::uint64_t kSeeds[] = {11, 404, 9001};

// A sample whose planets carry abilities of their own, some named as the
// data sets write them and some of no known kind, and whose empires hold
// treaties of every kind.
GameState sampleOf(std::uint64_t seed) {
    SampleSizes sizes;
    sizes.systems = 14;
    sizes.empires = 5;
    sizes.vehicles = 200;
    GameState state = buildTurnSample(*sampleStateRules(), sizes, seed);
    RandomState random = RandomState::fromSeed(seed ^ 0xAB11ULL);
    for (Object& object : state.galaxy.objects.edit()) {
        std::uint64_t const picks = random.below(3);
        for (std::uint64_t i = 0; i < picks; ++i) {
            Ability ability;
            auto const kind = static_cast<AbilityType>(random.below(static_cast<std::uint64_t>(kAbilityTypeCount)));
            ability.name = random.below(5) == 0 ? std::string("Not A Kind") : std::string(abilityTypeName(kind));
            ability.value1 = "1";
            object.abilities.push_back(ability);
        }
    }
    for (Empire& empire : state.empires)
        for (Relation& relation : empire.relations)
            relation.treaty = static_cast<std::uint8_t>(random.below(kTreatyCount));
    return state;
}

// Planet ability values of either sign and of any size, so that the sums
// saturate as the copy's do in its order.
void giveWideValues(GameState& state, RandomState& random) {
    for (Object& object : state.galaxy.objects.edit())
        for (Ability& ability : object.abilities) {
            std::uint64_t const pick = random.below(4);
            ability.value1 = pick == 0   ? std::string("9223372036854775807")
                             : pick == 1 ? std::string("-9223372036854775807")
                                         : std::to_string(static_cast<std::int64_t>(random.below(400)) - 150);
        }
}

// Rules::resupplyAt as it was first written: the sector's planets listed,
// and each colony's abilities copied.
bool plainResupplyAt(Rules const& rules, GameState const& state, EmpireId empire, Location const& location) {
    for (ObjectId const planet : state.planetsAt(location)) {
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || (colony->owner != empire && !state.allied(empire, colony->owner))) continue;
        if (hasAbility(rules.planetAbilities(state, *colony), AbilityType::SupplyGeneration)) return true;
    }
    return false;
}

TEST(PlanetAbilitiesHold, AnswersAsTheCopyOfEachColonysAbilities) {
    Rules const& rules = *sampleStateRules();
    std::size_t held = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState const state = sampleOf(seed);
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            std::vector<ParsedAbility> const copy = rules.planetAbilities(state, *colony);
            for (int k = 0; k < kAbilityTypeCount; ++k) {
                auto const kind = static_cast<AbilityType>(k);
                bool const plain = hasAbility(copy, kind);
                EXPECT_EQ(planetAbilitiesHold(rules, state, *colony, kind), plain)
                    << "planet " << colony->planet.value << ", kind " << k;
                held += plain ? 1 : 0;
            }
        }
    }
    EXPECT_GT(held, 100U) << "colonies hold abilities";
}

TEST(PlanetAbilitiesHold, SumsAndLargestValuesAreThoseOfTheCopy) {
    Rules const& rules = *sampleStateRules();
    std::size_t found = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x5A11ULL);
        giveWideValues(state, random);
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            std::vector<ParsedAbility> const copy = rules.planetAbilities(state, *colony);
            for (int k = 0; k < kAbilityTypeCount; ++k) {
                auto const kind = static_cast<AbilityType>(k);
                EXPECT_EQ(planetAbilitySum(rules, state, *colony, kind), sumAbility(copy, kind))
                    << "planet " << colony->planet.value << ", kind " << k;
                FoundAbility const plain = maxAbilityFound(copy, kind);
                EXPECT_EQ(planetAbilityMaxFound(rules, state, *colony, kind), plain)
                    << "planet " << colony->planet.value << ", kind " << k;
                found += plain.found ? 1 : 0;
            }
        }
    }
    EXPECT_GT(found, 100U) << "colonies hold abilities";
}

// The sums of several kinds from one walk are the sums of each kind alone,
// whatever kinds are asked together, repeated or in any order.
TEST(PlanetAbilitiesHold, SumsOfSeveralKindsAreEachKindsSum) {
    Rules const& rules = *sampleStateRules();
    std::size_t nonZero = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x5B22ULL);
        giveWideValues(state, random);
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            for (int round = 0; round < 40; ++round) {
                std::vector<AbilityType> kinds(1 + random.below(5));
                for (AbilityType& kind : kinds)
                    kind = static_cast<AbilityType>(random.below(static_cast<std::uint64_t>(kAbilityTypeCount)));
                std::vector<std::int64_t> sums(kinds.size(), -1);
                planetAbilitySums(rules, state, *colony, kinds, sums);
                for (std::size_t k = 0; k < kinds.size(); ++k) {
                    std::int64_t const alone = planetAbilitySum(rules, state, *colony, kinds[k]);
                    EXPECT_EQ(sums[k], alone) << "planet " << colony->planet.value << ", kind "
                                              << static_cast<int>(kinds[k]);
                    nonZero += alone != 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(nonZero, 100U) << "colonies hold abilities of the kinds asked";
}

TEST(PlanetAbilitiesHold, ResupplyOverListedPlanetsIsThatOfTheWalk) {
    Rules const& rules = *sampleStateRules();
    std::size_t supplied = 0;
    std::size_t asked = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState const state = sampleOf(seed);
        std::vector<Location> places{Location{}};
        for (Vehicle const& vehicle : state.vehicles) places.push_back(vehicle.location);
        for (std::optional<Colony> const& colony : state.colonies)
            if (colony) places.push_back(state.findObject(colony->planet)->location());
        for (Empire const& empire : state.empires) {
            for (Location const& place : places) {
                bool const plain = plainResupplyAt(rules, state, empire.id, place);
                EXPECT_EQ(resuppliesFrom(rules, state, empire.id, state.planetsAt(place)), plain)
                    << "empire " << empire.id.value << ", system " << place.system.value;
                EXPECT_EQ(rules.resupplyAt(state, empire.id, place), plain);
                supplied += plain ? 1 : 0;
                ++asked;
            }
        }
    }
    EXPECT_GT(supplied, 20U) << "colonies generate supply";
    EXPECT_LT(supplied, asked) << "some places do not";
}

}  // namespace
}  // namespace vastrel::game::testing
