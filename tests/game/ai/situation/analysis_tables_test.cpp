// What the computer players' turn start works out in bulk equals the plain
// figures, over seeded sample states: the strength by place against an
// ordered map, the planets in slot order against the slot table, each
// empire's colonies against a walk over every colony slot, a
// colony's ability sums against its whole ability list, and every empire's
// score from one sheet against the scores one empire at a time.

#include "../../support/sample_states.h"
#include "game/abilities/ability_totals.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/situation/analysis_tables.h"
#include "game/ai/planning/context_set_up.h"
#include "game/ai/situation/measures.h"
#include "game/numbers/saturating.h"
#include "game/score/statistics_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr std::uint64_t kSeeds[] = {3, 41, 977};

GameState sampleOf(std::uint64_t seed) {
    SampleSizes sizes;
    sizes.systems = 16;
    sizes.empires = 5;
    sizes.vehicles = 300;
    return buildTurnSample(*sampleStateRules(), sizes, seed);
}

TEST(AnalysisTables, PlaceSumsAddUpAsAnOrderedMapDoes) {
    using Place = std::tuple<std::int32_t, std::uint8_t, std::uint8_t>;
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max() / 3;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        auto const below = [&random](std::uint64_t n) { return static_cast<std::int64_t>(random.below(n)); };
        std::map<Place, std::int64_t> plain;
        // Few places with many additions, so that sums saturate both ways;
        // then many places, so that the table grows past its first room.
        ai::PlaceSums sums(4);
        std::size_t saturated = 0;
        std::vector<Location> added;
        for (std::int32_t n = 0; n < 3000; ++n) {
            bool const crowded = n < 1000;
            Location place;
            place.system = SystemId{static_cast<std::int32_t>(crowded ? below(3) - 1 : below(400) - 1)};
            place.sector = Sector{static_cast<std::uint8_t>(below(crowded ? 2 : 256)),
                                  static_cast<std::uint8_t>(below(crowded ? 2 : 256))};
            std::int64_t const amount = below(4) == 0 ? (below(2) == 0 ? kHuge : -kHuge) : below(1000) - 200;
            sums.add(place, amount);
            std::int64_t& sum = plain[Place{place.system.value, place.sector.x, place.sector.y}];
            std::int64_t unused = 0;
            saturated += __builtin_add_overflow(sum, amount, &unused) ? 1 : 0;
            sum = saturatingAdd(sum, amount);
            added.push_back(place);
        }
        for (Location const& place : added)
            EXPECT_EQ(sums.at(place), (plain[Place{place.system.value, place.sector.x, place.sector.y}]));
        Location const absent{SystemId{5000}, Sector{1, 1}};
        EXPECT_EQ(sums.at(absent), 0);
        EXPECT_EQ(ai::PlaceSums().at(absent), 0);
        EXPECT_GT(saturated, 0U);
    }
}

TEST(AnalysisTables, PlanetsBySlotFollowTheSlotTable) {
    for (std::uint64_t const seed : kSeeds) {
        for (bool const shuffled : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (shuffled ? ", slots shuffled" : ""));
            GameState state = sampleOf(seed);
            // Shared and negative slots, so that the ties and the unsigned
            // order of the table count; and the slots as made.
            RandomState random = RandomState::fromSeed(seed ^ 0x51075ULL);
            if (shuffled) {
                for (Object& object : state.galaxy.objects.edit())
                    object.slot = static_cast<std::int32_t>(random.below(40)) - 5;
                for (Vehicle& vehicle : state.vehicles)
                    vehicle.slot = static_cast<std::int32_t>(random.below(40)) - 5;
            }
            std::vector<ObjectId> expected;
            for (SlotEntry const& entry : state.slotTable()) {
                if (entry.object.isNone()) continue;
                Object const* const object = state.findObject(entry.object);
                if (object != nullptr && object->kind == kObjectPlanet) expected.push_back(entry.object);
            }
            std::vector<ObjectId> listed;
            for (ai::ListedPlanet const& entry : ai::planetsBySlot(state)) {
                EXPECT_EQ(entry.planet, state.findObject(entry.id));
                listed.push_back(entry.id);
            }
            EXPECT_EQ(listed, expected);
            EXPECT_GT(listed.size(), 20U);
        }
    }
}

// Within a scope the lists kept from an earlier state are handed out only to
// a state that still shares its galaxy: asked in turn of copies, of states
// with their objects or systems written, and of another game, each answer is
// the one worked out afresh for the state asked (the planets pointing into
// its own objects).
TEST(AnalysisTables, KeptGalaxyListsAreThoseOfTheStateAsked) {
    using Listed = std::vector<std::pair<std::int32_t, Object const*>>;
    struct Lists {
        Listed planets;
        std::vector<std::vector<std::int32_t>> jumps;  // from systems 0 to 3
        std::vector<std::vector<ai::WarpLink>> links;

        bool operator==(Lists const&) const = default;
    };
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    auto const listsOf = [&rules](GameState const& state) {
        Lists lists;
        for (ai::ListedPlanet const& entry : ai::planetsBySlot(state))
            lists.planets.emplace_back(entry.id.value, entry.planet);
        for (std::int32_t system = 0; system < 4; ++system) lists.jumps.push_back(ai::warpJumpsFrom(state, system));
        ai::AiContext context;
        ai::setUpContext(context, *rules, state, state.empires.front().id, false, 0, std::nullopt);
        lists.links = context.warpLinks;
        return lists;
    };
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        // The samples have no warp points: a chain of links from system 0
        // to 4, and one from 2 to 5.
        GameState first = sampleOf(seed);
        std::vector<ObjectId> points;
        constexpr std::pair<std::int32_t, std::int32_t> kLinks[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {2, 5}};
        for (auto const& [from, to] : kLinks) {
            Object point;
            point.kind = kObjectWarpPoint;
            ObjectId const near = first.addObject(point, SystemId{from});
            ObjectId const far = first.addObject(point, SystemId{to});
            first.galaxy.objects.edit()[static_cast<std::size_t>(near.value)].destination = far;
            first.galaxy.objects.edit()[static_cast<std::size_t>(far.value)].destination = near;
            points.push_back(near);
            points.push_back(far);
        }
        GameState const copy = first;
        GameState moved = first;
        std::vector<Object>& objects = moved.galaxy.objects.edit();
        for (Object& object : objects)
            if (object.kind == kObjectPlanet) object.slot = 1000 - object.slot;
        // System 0's point leads to system 4 instead.
        objects[static_cast<std::size_t>(points[0].value)].destination = points[7];
        GameState reordered = first;
        for (System& system : reordered.galaxy.systems.edit())
            std::reverse(system.objects.begin(), system.objects.end());
        GameState const other = sampleOf(seed + 1);
        GameState const* const asked[] = {&first, &copy, &moved, &first, &reordered, &other, &copy, &moved};
        std::vector<Lists> expected;
        for (GameState const* const state : asked) expected.push_back(listsOf(*state));
        EXPECT_NE(expected[2].planets, expected[0].planets);
        EXPECT_NE(expected[2].jumps, expected[0].jumps);
        EXPECT_NE(expected[2].links, expected[0].links);
        EXPECT_NE(expected[4].links, expected[0].links);
        ai::GalaxyListScope const scope;
        for (std::size_t i = 0; i < std::size(asked); ++i) {
            SCOPED_TRACE(i);
            Lists const lists = listsOf(*asked[i]);
            EXPECT_TRUE(lists == expected[i]);
            for (auto const& [id, planet] : lists.planets) EXPECT_EQ(planet, asked[i]->findObject(ObjectId{id}));
        }
    }
}

TEST(AnalysisTables, ColoniesByOwnerAreEachOwnersInSlotOrder) {
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        // Colonies given to other empires, to nobody and to ids that name no
        // empire, and slots emptied, so that every list and the lists of no
        // empire count.
        RandomState random = RandomState::fromSeed(seed ^ 0xC0105ULL);
        auto const empires = static_cast<std::int32_t>(state.empires.size());
        for (std::optional<Colony>& slot : state.colonies) {
            if (!slot) continue;
            switch (random.below(6)) {
                case 0: slot->owner = EmpireId{static_cast<std::int32_t>(random.below(state.empires.size()))}; break;
                case 1: slot->owner = EmpireId::none(); break;
                case 2: slot->owner = EmpireId{empires + static_cast<std::int32_t>(random.below(3))}; break;
                case 3: slot.reset(); break;
                default: break;
            }
        }
        ai::ColoniesByOwner const byOwner(state);
        std::size_t listed = 0;
        for (std::int32_t owner = -2; owner < empires + 4; ++owner) {
            std::vector<Colony const*> expected;
            if (owner >= 0 && owner < empires) {
                for (std::optional<Colony> const& slot : state.colonies)
                    if (slot && slot->owner == EmpireId{owner}) expected.push_back(&*slot);
            }
            std::span<Colony const* const> const found = byOwner.of(EmpireId{owner});
            EXPECT_EQ(std::vector<Colony const*>(found.begin(), found.end()), expected) << "owner " << owner;
            listed += expected.size();
        }
        EXPECT_GT(listed, 10U) << "the empires hold colonies";
    }
}

TEST(AnalysisTables, ColonyAbilitySumsAddUpTheWholeList) {
    Rules const& rules = *sampleStateRules();
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max() / 2;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        // Planets with shields of their own, some large enough to saturate,
        // and entries whose name gives no kind.
        RandomState random = RandomState::fromSeed(seed ^ 0xA61E5ULL);
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony || random.below(3) == 0) continue;
            Object& planet = state.galaxy.objects.edit()[static_cast<std::size_t>(colony->planet.value)];
            std::string const value = random.below(4) == 0 ? std::to_string(kHuge) : std::to_string(random.below(900));
            planet.abilities.push_back(Ability{"Planet - Shield Generation", "", value, ""});
            planet.abilities.push_back(Ability{"No Such Ability", "", "7", ""});
            if (random.below(2) == 0) planet.abilities.push_back(Ability{"Planet - Shield Generation", "", "-40", ""});
        }
        std::size_t nonZero = 0;
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            std::vector<ParsedAbility> const list = rules.planetAbilities(state, *colony);
            std::set<AbilityType> kinds{AbilityType::PlanetShieldGeneration, AbilityType::CargoStorage};
            for (ParsedAbility const& entry : list) kinds.insert(entry.type);
            for (AbilityType const kind : kinds) {
                std::int64_t const sum = ai::colonyAbilitySum(rules, state, *colony, kind);
                EXPECT_EQ(sum, sumAbility(list, kind)) << "planet " << colony->planet.value;
                nonZero += sum != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(nonZero, 50U);
    }
}

TEST(AnalysisTables, ScoresByEmpireAreEachEmpiresScore) {
    Rules const& rules = *sampleStateRules();
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        if (state.empires.size() > 2) state.empires[2].alive = 0;
        std::vector<EmpireId> living;
        for (Empire const& empire : state.empires)
            if (empire.isAlive()) living.push_back(empire.id);
        std::vector<std::int64_t> const scores = scoresByEmpire(rules, state, living);
        ASSERT_EQ(scores.size(), state.empires.size());
        std::size_t nonZero = 0;
        for (Empire const& empire : state.empires) {
            std::int64_t const expected = rules.livingEmpireScore(state, empire.id);
            EXPECT_EQ(scores[static_cast<std::size_t>(empire.id.value)], expected) << "empire " << empire.id.value;
            nonZero += expected != 0 ? 1 : 0;
        }
        EXPECT_EQ(rules.allScores(state), scores);
        EXPECT_GE(nonZero, 3U);
        // Only the empires asked are scored.
        std::vector<EmpireId> const first{living.front()};
        std::vector<std::int64_t> const one = scoresByEmpire(rules, state, first);
        for (std::size_t i = 0; i < one.size(); ++i)
            EXPECT_EQ(one[i], i == static_cast<std::size_t>(first.front().value) ? scores[i] : 0);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
