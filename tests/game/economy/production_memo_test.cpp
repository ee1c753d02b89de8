// Within a production memo scope each empire's production stays what the
// rules work out anew after each change of a field it reads (colonies'
// people, mood, facilities and owners, planets' values and abilities, the
// vehicles over the colonies and their sighting, treaties, the race),
// after changes of fields it does not read and of ships over colonies that
// yield nothing; and a scope within another keeps a memo of its own. While
// the score memo is told that the state stood since its last ask, the
// figures read or worked out since that ask's read serve without a read.

#include "../support/sample_states.h"
#include "economy_fixture.h"
#include "game/diplomacy/trade_and_tribute.h"
#include "game/economy/production_memo.h"
#include "game/economy/production_sheet.h"
#include "game/rules/rules.h"
#include "game/score/score_memo.h"
#include "game/score/statistics_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {
namespace {

std::vector<EmpireId> everyEmpire(GameState const& state) {
    std::vector<EmpireId> ids;
    for (Empire const& empire : state.empires) ids.push_back(empire.id);
    return ids;
}

// Worked out anew whatever the memo holds: a scope within it has an empty
// memo of its own. With each empire's depletions after its figures when
// they are asked for.
std::vector<EmpireProduction> freshProduction(Rules const& rules, GameState const& state,
                                              std::vector<EmpireId> const& ids,
                                              std::vector<std::vector<Depletion>>* depletions = nullptr) {
    ProductionMemoScope const anew;
    std::vector<EmpireProduction> sheet;
    for (EmpireId const id : ids) {
        std::vector<Depletion> taken;
        sheet.push_back(rules.empireProduction(state, id, &taken));
        if (depletions != nullptr) depletions->push_back(taken);
    }
    return sheet;
}

// The ways the figures are asked within a turn: a sheet of all, one pass
// asked an empire at a time with and without the depletions, the trade
// ledger's outputs, and the rules' entry with and without the depletions.
// How many empires' colonies deplete their planets.
std::size_t expectAsFresh(Rules const& rules, GameState const& state, std::vector<EmpireId> const& ids) {
    std::vector<std::vector<Depletion>> freshDepletions;
    std::vector<EmpireProduction> const fresh = freshProduction(rules, state, ids, &freshDepletions);
    EXPECT_EQ(productionOfEmpires(rules, state, ids), fresh);
    ProductionPass pass(rules, state);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(pass.empire(ids[i]), fresh[i]);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Onto what the list holds already, as a fresh ask puts them.
        std::vector<Depletion> taken{Depletion{ObjectId{-5}, Resources{1, 2, 3}}};
        EXPECT_EQ(pass.empire(ids[i], &taken), fresh[i]);
        std::vector<Depletion> expected{Depletion{ObjectId{-5}, Resources{1, 2, 3}}};
        expected.insert(expected.end(), freshDepletions[i].begin(), freshDepletions[i].end());
        EXPECT_EQ(taken, expected);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(rules.empireProduction(state, ids[i]), fresh[i]);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::vector<Depletion> taken;
        EXPECT_EQ(rules.empireProduction(state, ids[i], &taken), fresh[i]);
        EXPECT_EQ(taken, freshDepletions[i]);
    }
    return static_cast<std::size_t>(std::count_if(freshDepletions.begin(), freshDepletions.end(),
                                                  [](std::vector<Depletion> const& each) { return !each.empty(); }));
}

Colony* colonyWithFacilities(GameState& state, std::size_t skip = 0) {
    for (std::optional<Colony>& colony : state.colonies)
        if (colony && !colony->facilities.empty() && skip-- == 0) return &*colony;
    return nullptr;
}

struct Change {
    char const* name;
    std::function<void(GameState&)> apply;
};

std::vector<Change> const& changes() {
    static std::vector<Change> const kChanges = {
        {"a facility built", [](GameState& s) {
             if (Colony* const colony = colonyWithFacilities(s)) colony->facilities.push_back(colony->facilities.front());
         }},
        {"facilities lost", [](GameState& s) {
             if (Colony* const colony = colonyWithFacilities(s, 1)) colony->facilities.clear();
         }},
        {"a facility replaced", [](GameState& s) {
             if (Colony* const colony = colonyWithFacilities(s, 2)) colony->facilities.back() += 1;
         }},
        {"a colony's people", [](GameState& s) {
             if (Colony* const colony = colonyWithFacilities(s); colony && !colony->population.empty())
                 colony->population.front().amount *= 3;
         }},
        {"a colony rioting", [](GameState& s) { if (Colony* const colony = colonyWithFacilities(s)) colony->anger = 100; }},
        {"a colony calmed", [](GameState& s) { if (Colony* const colony = colonyWithFacilities(s)) colony->anger = 0; }},
        {"a colony's owner", [](GameState& s) {
             if (Colony* const colony = colonyWithFacilities(s, 3))
                 colony->owner = EmpireId{(colony->owner.value + 1) % static_cast<std::int32_t>(s.empires.size())};
         }},
        {"a colony lost", [](GameState& s) {
             for (std::optional<Colony>& colony : s.colonies)
                 if (colony && !colony->facilities.empty()) {
                     colony.reset();
                     break;
                 }
         }},
        {"a characteristic", [](GameState& s) { s.empires.front().race.characteristics.front() += 40; }},
        {"a planet's minerals", [](GameState& s) {
             for (Object& object : s.galaxy.objects.edit()) object.minerals = object.minerals / 2 + 7;
         }},
        {"a planet's ability", [](GameState& s) {
             Ability bonus;
             bonus.name = "Resource Gen Modifier Planet Minerals";
             bonus.value1 = "50";
             for (Object& object : s.galaxy.objects.edit()) object.abilities.push_back(bonus);
         }},
        {"an ability's value", [](GameState& s) {
             for (Object& object : s.galaxy.objects.edit())
                 for (Ability& ability : object.abilities) ability.value1 = "90";
         }},
        {"finite resources", [](GameState& s) { s.options.finite_resources = !s.options.finite_resources; }},
        {"ships over the colonies", [](GameState& s) {
             std::vector<Location> places;
             for (std::optional<Colony> const& colony : s.colonies)
                 if (colony)
                     if (Object const* const planet = s.findObject(colony->planet)) places.push_back(planet->location());
             for (std::size_t i = 0; i < s.vehicles.size() && !places.empty(); ++i) {
                 s.vehicles[i].location = places[(i * 7) % places.size()];
                 s.vehicles[i].status = kVehicleNormal;
             }
         }},
        {"a treaty of peace", [](GameState& s) {
             for (Empire& empire : s.empires)
                 for (Relation& relation : empire.relations)
                     relation.treaty = static_cast<std::uint8_t>(Treaty::NonAggression);
         }},
        {"war", [](GameState& s) {
             for (Empire& empire : s.empires)
                 for (Relation& relation : empire.relations) relation.treaty = static_cast<std::uint8_t>(Treaty::War);
         }},
        {"a vehicle's count", [](GameState& s) {
             for (std::size_t i = 0; i < s.vehicles.size(); i += 3) s.vehicles[i].count = 0;
         }},
        {"vehicles mothballed", [](GameState& s) {
             for (std::size_t i = 1; i < s.vehicles.size(); i += 3) s.vehicles[i].status = kVehicleMothballed;
         }},
        {"a vehicle's owner", [](GameState& s) {
             for (std::size_t i = 2; i < s.vehicles.size(); i += 3) s.vehicles[i].owner = EmpireId{0};
         }},
        {"cloaked", [](GameState& s) {
             for (Vehicle& vehicle : s.vehicles) vehicle.status = kVehicleCloaked;
             for (Empire& empire : s.empires) empire.knowledge.seen_vehicles.clear();
         }},
        {"cloaked vehicles seen", [](GameState& s) {
             for (Empire& empire : s.empires) {
                 empire.knowledge.seen_vehicles.clear();
                 for (Vehicle const& vehicle : s.vehicles)
                     if (vehicle.owner != empire.id) empire.knowledge.seen_vehicles.push_back(vehicle.id.value);
             }
         }},
        {"a design's hull", [](GameState& s) {
             for (Design& design : s.designs.edit()) design.hull += 1;
         }},
        {"a system's objects", [](GameState& s) {
             if (!s.galaxy.systems.empty()) s.galaxy.systems.edit().front().objects.clear();
         }},
        {"unread fields", [](GameState& s) {
             s.turn += 1;
             for (Empire& empire : s.empires) empire.claimed_systems.clear();
             for (Vehicle& vehicle : s.vehicles) vehicle.cargo = Cargo{};
         }},
    };
    return kChanges;
}

// A sample of three to five empires with many colonies and vehicles.
GameState memoSample(Rules const& rules, std::uint64_t seed) {
    SampleSizes sizes;
    sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
    sizes.vehicles = 120;
    sizes.colonyPercent = 60;
    return buildTurnSample(rules, sizes, seed);
}

TEST(ProductionMemo, AnswersAsWorkedOutAnewAfterEachChange) {
    Rules const& rules = *sampleStateRules();
    std::size_t changed = 0;
    std::size_t depleting = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameState state = memoSample(rules, seed);
        std::vector<EmpireId> const ids = everyEmpire(state);
        ProductionMemoScope const scope;
        std::vector<EmpireProduction> before = freshProduction(rules, state, ids);
        expectAsFresh(rules, state, ids);
        for (Change const& change : changes()) {
            SCOPED_TRACE(change.name);
            change.apply(state);
            std::vector<EmpireProduction> const now = freshProduction(rules, state, ids);
            depleting += expectAsFresh(rules, state, ids);
            if (now != before) ++changed;
            before = now;
        }
    }
    // The changes reach the figures, or the test would show nothing.
    EXPECT_GT(changed, changes().size() * 4);
    EXPECT_GT(depleting, changes().size() * 4);
}

// Solar plants make the figures count the stars of their colonies' systems,
// which only the systems themselves tell: the memo reads every system of
// each empire's colonies, also one an empire asked before in the same pass
// has read, and sees each star go.
using ProductionMemoStars = EconomyFixture;

TEST_F(ProductionMemoStars, SeesTheStarsOfEachSystemOfEachEmpire) {
    std::vector<ObjectId> stars;
    for (SystemId const system : {kHome, kAway}) {
        colony(planet(system, Sector{2, 2}), kUs, {kSolarPlant});
        colony(planet(system, Sector{4, 4}), kNeighbour, {kSolarPlant});
        for (int i = 0; i < 2; ++i) stars.push_back(star(system));
    }
    std::vector<EmpireId> const ids{kUs, kNeighbour};
    ProductionMemoScope const scope;
    std::vector<EmpireProduction> was = productionOfEmpires(*rules, state, ids);
    EXPECT_EQ(was, freshProduction(*rules, state, ids));
    for (ObjectId const gone : stars) {
        std::vector<ObjectId>& listed = state.galaxy.systems.edit()[static_cast<std::size_t>(
                                                                        object(gone).system.value)]
                                            .objects;
        listed.erase(std::find(listed.begin(), listed.end(), gone));
        std::vector<EmpireProduction> const fresh = freshProduction(*rules, state, ids);
        EXPECT_EQ(productionOfEmpires(*rules, state, ids), fresh);
        // Each star counted, or the test would show nothing.
        EXPECT_NE(fresh[0], was[0]);
        EXPECT_NE(fresh[1], was[1]);
        was = fresh;
    }
}

// A colony without people, in riot or without a facility that yields
// anything gives nothing, blockaded or not: the memo does not ask whether it
// is. Ships come and go over such a colony, and the blockade counts again
// from the first change that lets it produce.
using ProductionMemoIdle = EconomyFixture;

TEST_F(ProductionMemoIdle, SeesTheBlockadeOfAColonyOnceItMayProduce) {
    ObjectId const idle = planet(kHome, Sector{3, 3});
    colony(idle, kUs, {kShed, kSpaceport});
    colony(planet(kHome, Sector{5, 5}), kUs, {kMine, kSpaceport});
    std::int32_t const warship = design(kShipHull);
    std::vector<EmpireId> const ids{kUs, kEnemy, kNeighbour};
    ProductionMemoScope const scope;
    std::size_t distinct = 0;
    std::vector<EmpireProduction> was;
    auto const expectFresh = [&](char const* step) {
        SCOPED_TRACE(step);
        std::vector<EmpireProduction> const fresh = freshProduction(*rules, state, ids);
        EXPECT_EQ(productionOfEmpires(*rules, state, ids), fresh);
        if (fresh != was) ++distinct;
        was = fresh;
    };
    Colony& watched = *state.findColony(idle);
    auto const guardOver = [&](bool there) {
        if (there)
            vehicle(kEnemy, warship, placeOf(idle));
        else
            state.vehicles.clear();
    };
    expectFresh("nothing over it");
    guardOver(true);
    expectFresh("a ship over a colony with nothing to yield");
    watched.facilities.push_back(kMine);
    expectFresh("a mine built under the ship");
    guardOver(false);
    expectFresh("the ship gone");
    PopulationGroups const people = watched.population;
    watched.population.clear();
    guardOver(true);
    expectFresh("a ship over a colony without people");
    watched.population = people;
    expectFresh("people under the ship");
    guardOver(false);
    expectFresh("the ship gone again");
    watched.anger = 1000;
    guardOver(true);
    expectFresh("a ship over a colony in riot");
    watched.anger = 35;
    expectFresh("calm under the ship");
    guardOver(false);
    expectFresh("the ship gone at last");
    // The blockade and the mine each changed the figures.
    EXPECT_GE(distinct, 5U);
}

// A planet's bonus is read from the text of its ability: a new value with
// the same name changes the figures, as does a new name with the same value.
using ProductionMemoTexts = EconomyFixture;

TEST_F(ProductionMemoTexts, SeesTheTextsOfThePlanetsAbilities) {
    ObjectId const mined = planet(kHome, Sector{3, 3});
    colony(mined, kUs, {kMine, kSpaceport});
    colony(planet(kHome, Sector{5, 5}), kUs, {kMine});
    std::vector<Ability>& abilities = object(mined).abilities;
    abilities.push_back(Ability{"Resource Gen Modifier Planet - Minerals", "", "10", ""});
    std::vector<EmpireId> const ids{kUs, kEnemy};
    ProductionMemoScope const scope;
    std::vector<EmpireProduction> was = productionOfEmpires(*rules, state, ids);
    EXPECT_EQ(was, freshProduction(*rules, state, ids));
    for (auto const& [name, value] : {std::pair{"Resource Gen Modifier Planet - Minerals", "50"},
                                      std::pair{"Resource Gen Modifier Planet - Organics", "50"},
                                      std::pair{"Resource Gen Modifier Planet - Minerals", "50"}}) {
        SCOPED_TRACE(::testing::Message() << name << " " << value);
        abilities.front().name = name;
        abilities.front().value1 = value;
        std::vector<EmpireProduction> const fresh = freshProduction(*rules, state, ids);
        EXPECT_EQ(productionOfEmpires(*rules, state, ids), fresh);
        // Each change reaches the figures, or the test would show nothing.
        EXPECT_NE(fresh, was);
        was = fresh;
    }
}

// The turn tells the score memo when the state has stood since its last
// ask; figures kept since the state was last read to the end stand on that
// word. After each change the scores read the state again, and every figure
// kept before that read is read again too, whatever the word says after.
TEST(ProductionMemo, FiguresKeptSinceTheScoresLastReadStandWhileTheStateStands) {
    Rules const& rules = *sampleStateRules();
    std::size_t changed = 0;
    std::size_t hidden = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameState state = memoSample(rules, seed);
        std::vector<EmpireId> const ids = everyEmpire(state);
        std::vector<EmpireId> const first(ids.begin(), ids.begin() + 1);
        ScoreMemoScope const scores;
        ProductionMemoScope const scope;
        std::vector<EmpireProduction> before = freshProduction(rules, state, ids);
        static_cast<void>(scoresByEmpire(rules, state, ids));
        EXPECT_EQ(productionOfEmpires(rules, state, ids), before);
        for (Change const& change : changes()) {
            SCOPED_TRACE(change.name);
            // The state stands: every way of asking gets the kept figures.
            scoresStandSince(scoreAsks());
            expectAsFresh(rules, state, ids);
            scoresStandSince(0);
            change.apply(state);
            // The scores of one empire alone: the others' figures kept
            // before the change are not worked out again with them.
            static_cast<void>(scoresByEmpire(rules, state, first));
            scoresStandSince(scoreAsks());
            std::vector<EmpireProduction> const now = freshProduction(rules, state, ids);
            EXPECT_EQ(productionOfEmpires(rules, state, ids), now);
            expectAsFresh(rules, state, ids);
            if (now != before) ++changed;
            before = now;
            // Another state is read whatever is said of this one.
            GameState copy = state;
            if (Colony* const colony = colonyWithFacilities(copy)) colony->facilities.clear();
            EXPECT_EQ(productionOfEmpires(rules, copy, ids), freshProduction(rules, copy, ids));
        }
        // The word is taken as given: a change it hides goes unseen, which
        // shows the kept figures were served without a read (of a state
        // whose every colony the memo can keep: the changes above leave a
        // system without its objects).
        scoresStandSince(0);
        GameState whole = memoSample(rules, seed);
        static_cast<void>(scoresByEmpire(rules, whole, ids));
        std::vector<EmpireProduction> const kept = productionOfEmpires(rules, whole, ids);
        scoresStandSince(scoreAsks());
        for (std::optional<Colony>& colony : whole.colonies)
            if (colony) colony->facilities.clear();
        if (freshProduction(rules, whole, ids) != kept) {
            ++hidden;
            EXPECT_EQ(productionOfEmpires(rules, whole, ids), kept);
        }
        scoresStandSince(0);
    }
    // The changes reach the figures, or the test would show nothing.
    EXPECT_GT(changed, changes().size() * 2);
    EXPECT_GT(hidden, 2U);
}

TEST(ProductionMemo, CopiesOfTheStateAndNestedScopesAnswerTheSame) {
    Rules const& rules = *sampleStateRules();
    SampleSizes sizes;
    sizes.empires = 4;
    GameState state = buildTurnSample(rules, sizes, 5);
    std::vector<EmpireId> const ids = everyEmpire(state);
    ProductionMemoScope const outer;
    std::vector<EmpireProduction> const first = productionOfEmpires(rules, state, ids);
    GameState copy = state;
    if (Colony* const colony = colonyWithFacilities(copy)) colony->facilities.clear();
    {
        ProductionMemoScope const inner;
        EXPECT_EQ(productionOfEmpires(rules, copy, ids), freshProduction(rules, copy, ids));
        EXPECT_EQ(productionOfEmpires(rules, state, ids), first);
    }
    EXPECT_EQ(productionOfEmpires(rules, copy, ids), freshProduction(rules, copy, ids));
    EXPECT_EQ(productionOfEmpires(rules, state, ids), first);
    EXPECT_EQ(first, freshProduction(rules, state, ids));
}

}  // namespace
}  // namespace vastrel::game::testing
