/*
 * Checks the analysis that turns a game state into one empire's situation: its home, strengths,
 * threats, foreign colonies and colonisation targets. The first group builds a tiny four-system
 * galaxy by hand, changes one thing about it and compares the result with figures worked out in
 * the test. A second group asks the colonisation rules directly, since the analysis is later held
 * to the same answers. The last group generates seeded states and recounts the figures
 * independently, or compares a full analysis with ones run inside scope objects that limit or
 * cache the work. Those scopes act through their lifetime alone, so where one is opened and closed
 * decides what a call returns.
 */
#include "../measures_fixture.h"

#include "game/ai/situation/analysis_tables.h"
#include "game/ai/planning/kept_situation.h"
#include "game/ai/situation/measures.h"
#include "game/ai/situation/situation_analysis.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/support/sample_states.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace vastrel::game::testing {
namespace {

// Four systems: 0 (our home) and 1 linked both ways, 1 leads on to 2, and 3
// lies apart. Empire 1 is at war with us; 2 holds Non-Aggression.
class Situation : public MeasuresFixture {
protected:
    static constexpr EmpireId kThird{2};

    Situation() {
        systems(4);
        warp(0, 1);
        warp(1, 0);
        warp(1, 2);
        homeworld = planet(kHome);
        colony(homeworld, kUs).homeworld = 1;
        // With no stored home system the analysis has to find home through the colony flagged as
        // homeworld. NoHomeAtAll removes that colony and then gets -1.
        us().home_system = SystemId{-1};
        meet(kUs, kEnemy, Treaty::War);
        meet(kUs, kThird, Treaty::NonAggression);
        // With every system explored, no warp point leads to an unseen one.
        // WarpPointsToUnseenSystems replaces this record to get such points.
        for (std::int32_t system = 0; system < 4; ++system) explore(kUs, system);
        // System 2 is reachable but not claimed, so a test can place an enemy there to show that
        // presences outside our claims stay off the hostile list.
        us().claimed_systems = {SystemId{0}, SystemId{1}};
        // At difficulty 0 the analysis misses some hostile ships, which would upset the exact
        // figures below. LowEmpireMissesTheSameThingsEveryTime covers that setting.
        us().ai_difficulty = 1;
    }

    // Works everything out again from the current state and data on each call, so a test may alter
    // either one and call it a second time.
    ai::EmpireSituation analyse() { return ai::analyseEmpire(*rules, state, kUs, data); }

    // Builds a ship whose default single laser is worth 600 in strength. A foreign ship is also
    // entered in our list of seen vehicles; tests that want a ship without that entry call
    // vehicle() directly.
    Vehicle& armed(EmpireId owner, Location where, std::vector<std::int32_t> components = {kLaser}) {
        Vehicle& made = vehicle(owner, design(kShipHull, entries(std::move(components))), where);
        if (owner != kUs) us().knowledge.seen_vehicles.push_back(made.id.value);
        return made;
    }

    ai::RaceAiData data;
    ObjectId homeworld;
};

// Three equal ships separate the three kinds of owner: ours counts as own strength, the one at war
// as hostile, and the Non-Aggression partner's in neither, although it shares a system with the
// enemy.
TEST_F(Situation, HomeStrengthsAndJumps) {
    armed(kUs, Location{kHome, {}});
    armed(kEnemy, Location{kAway, {}});
    armed(kThird, Location{kAway, {}});
    ai::EmpireSituation const s = analyse();
    EXPECT_EQ(s.homeSystem, 0);  // from the homeworld
    EXPECT_EQ(s.claimed, (std::vector<std::uint8_t>{1, 1, 0, 0}));
    // The laser gives 600, the ship itself 10 more and the homeworld colony another 10, which
    // makes 620 at home.
    EXPECT_EQ(s.ownStrength, (std::vector<std::int64_t>{600 + 10 + 10, 0, 0, 0}));
    EXPECT_EQ(s.hostileStrength, (std::vector<std::int64_t>{0, 610, 0, 0}));  // the partner is left out
    // Home is 0 jumps away, system 1 is one and system 2 is two. Nothing leads to system 3, and
    // 999 stands for no route.
    EXPECT_EQ(s.jumpsFromHome, (std::vector<std::int32_t>{0, 1, 2, 999}));
    EXPECT_EQ(s.hostilePresences, (std::vector<ai::Presence>{{1, 1, 1, 0xFFFFFFFFU}}));
    EXPECT_TRUE(s.inContact);
}

TEST_F(Situation, NoHomeAtAll) {
    // Colonies sit in slots indexed by their planet's object id, so emptying this slot takes away
    // the homeworld while the planet itself remains.
    state.colonies[static_cast<std::size_t>(homeworld.value)].reset();
    ai::EmpireSituation const s = analyse();
    EXPECT_EQ(s.homeSystem, -1);
    // Without a starting point even system 0 counts as unreachable, so the list keeps its full
    // length and holds 999 throughout.
    EXPECT_EQ(s.jumpsFromHome, std::vector<std::int32_t>(4, 999));
}

// An id with no empire behind it gives a usable result, not a failure: the claims list still has
// one entry for each of the four systems, while the target list is empty.
TEST_F(Situation, UnknownEmpireGetsAnEmptySituation) {
    ai::EmpireSituation const s = ai::analyseEmpire(*rules, state, EmpireId{9}, data);
    EXPECT_EQ(s.homeSystem, -1);
    EXPECT_EQ(s.claimed.size(), 4U);
    EXPECT_TRUE(s.colonyTargets.empty());
}

// Each thing placed at home has a twin in system 1: a ship, an enemy colony and a free planet. The
// analysis of a neutral empire must list the home ones and leave out the twins, although system 1
// is claimed and explored.
TEST_F(Situation, NeutralLooksOnlyAtHome) {
    us().kind = kEmpireNeutral;
    armed(kEnemy, Location{kHome, {}});
    armed(kEnemy, Location{kAway, {}});
    colony(planet(kAway), kEnemy);
    colony(planet(kHome, Sector{5, 5}), kEnemy);
    planet(kAway, Sector{4, 4});
    ObjectId const free = planet(kHome, Sector{2, 2});
    ai::EmpireSituation const s = analyse();
    ASSERT_EQ(s.hostilePresences.size(), 2U);  // the ship and the colony at home
    for (ai::Presence const& p : s.hostilePresences) EXPECT_EQ(p.system, 0U);
    ASSERT_EQ(s.foreignColonies.size(), 1U);
    EXPECT_EQ(s.foreignColonies[0].system, 0U);
    // Of the three planets at home, our homeworld and the enemy colony are already settled, which
    // leaves the free one.
    ASSERT_EQ(s.colonyTargets.size(), 1U);
    EXPECT_EQ(s.colonyTargets[0].planet, static_cast<std::uint32_t>(free.value));
    EXPECT_TRUE(s.unexploredWarpPoints.empty());
}

// Without a treaty or a war, an enemy colony is listed as foreign only if we could settle its
// planet ourselves. The rock colony passes, and the gas giant fails because our pod for it lacks a
// tech level.
TEST_F(Situation, TreatyNoneColoniesOnlyWhenColonisable) {
    meet(kUs, kEnemy, Treaty::None);
    ObjectId const rock = planet(kAway);
    object(rock).surface = "Rock";
    ObjectId const gas = planet(kAway, Sector{4, 4});
    object(gas).surface = "Gas Giant";  // the pod needs a tech we lack
    colony(rock, kEnemy);
    colony(gas, kEnemy);
    ai::EmpireSituation s = analyse();
    ASSERT_EQ(s.foreignColonies.size(), 1U);
    EXPECT_EQ(s.foreignColonies[0].planet, static_cast<std::uint32_t>(rock.value));
    // Both colonies add 10 by being there, listed or not, and the rock adds 10 more for its entry
    // in the foreign list, which makes 30.
    EXPECT_EQ(s.hostileStrength[1], 10 + 10 + 10);  // two colonies, one foreign record

    // War lifts the condition that we could settle the planet, so the gas giant colony now joins
    // the list.
    meet(kUs, kEnemy, Treaty::War);
    s = analyse();
    EXPECT_EQ(s.foreignColonies.size(), 2U);
}

TEST_F(Situation, ForeignColoniesInTargetOrder) {
    systems(4);
    us().relations[1].anger = 80;
    // The angers differ so that two owners in the same system can be told apart: empire 1 with 80
    // must come before empire 2 with 20.
    us().relations[2].anger = 20;
    meet(kUs, kThird, Treaty::War);
    // Founded first but two jumps out, this colony comes first in creation order and last in rank.
    // Its owner's higher anger does not lift it above the nearer colonies.
    colony(planet(SystemId{2}), kEnemy);
    colony(planet(kAway), kThird);
    colony(planet(kAway, Sector{4, 4}), kEnemy);
    ai::EmpireSituation const s = analyse();
    ASSERT_EQ(s.foreignColonies.size(), 3U);
    EXPECT_EQ(s.foreignColonies[0].system, 1U);
    EXPECT_EQ(s.foreignColonies[0].owner, 1U);  // angrier first
    EXPECT_EQ(s.foreignColonies[1].owner, 2U);
    EXPECT_EQ(s.foreignColonies[2].system, 2U);
    EXPECT_EQ(s.foreignColonies[2].jumps, 2);
    EXPECT_EQ(s.foreignColonies[0].strength, 100);  // 1,000 people
    // The result holds references into the ranked list, hence the get() below, so the analysed
    // situation has to outlive it.
    auto const created = ai::foreignColoniesInCreationOrder(s.foreignColonies);
    EXPECT_EQ(created[0].get().system, 2U);
}

// Ships are gathered into threats by sector. The two in sector (2, 2) merge and add up, while the
// third, in the same system but another sector, forms a threat of its own.
TEST_F(Situation, TwoShipsOnOneSectorAreOneThreat) {
    Location const there{kAway, Sector{2, 2}};
    armed(kEnemy, there);
    armed(kEnemy, there, {kLaser, kLaser});
    armed(kEnemy, Location{kAway, Sector{3, 3}}, {kShield});
    ai::EmpireSituation const s = analyse();
    ASSERT_EQ(s.threats.size(), 2U);
    // One laser gives 600 and two give 1200, and each ship adds 10 for being there, so the total
    // is 1820.
    EXPECT_EQ(s.threats[0].strength, 600 + 1200 + 20);
    // A merged threat remembers the ship added to it most recently, here the second one built,
    // whose index is 1.
    EXPECT_EQ(s.threats[0].last.vehicle, 1U);
    EXPECT_EQ(s.threats[0].index, 0);
    // A shield adds nothing to the strength, so what remains is the 10 that every ship counts for.
    EXPECT_EQ(s.threats[1].strength, 10);
    EXPECT_EQ(s.threats[1].index, 1);
}

// Starts from two threats that differ in one field and then changes single fields, to pin down
// which one outweighs which. Strength is 50 in all of them and so decides nothing here.
TEST_F(Situation, ThreatOrder) {
    ai::Threat planet;
    planet.jumps = 1;
    planet.planetInSector = true;
    planet.strength = 50;
    ai::Threat empty = planet;
    empty.planetInSector = false;
    EXPECT_TRUE(ai::threatBefore(planet, empty));
    EXPECT_FALSE(ai::threatBefore(empty, planet));
    // This threat has no planet in its sector yet beats the one that has, so fewer jumps outweigh
    // a planet.
    ai::Threat nearer = empty;
    nearer.jumps = 0;
    EXPECT_TRUE(ai::threatBefore(nearer, planet));
    // The jumps are equal and again there is no planet in the sector, so a higher population limit
    // must outweigh that planet too.
    ai::Threat guarding = empty;
    guarding.populationLimit = 5;
    EXPECT_TRUE(ai::threatBefore(guarding, planet));
}

// The limit counts systems, not threats. Four threats lie in three systems, and the two in system
// 1 share one place.
TEST_F(Situation, DefendsAtMostTheAllowedSystems) {
    systems(5);
    us().claimed_systems = {SystemId{0}, SystemId{1}, SystemId{2}, SystemId{3}};
    armed(kEnemy, Location{SystemId{2}, {}});
    // Different sectors keep these two ships from merging into one threat, so system 1 appears
    // twice among the threats and must still appear once among the defended systems.
    armed(kEnemy, Location{SystemId{1}, Sector{1, 1}});
    armed(kEnemy, Location{SystemId{1}, Sector{2, 2}});
    armed(kEnemy, Location{SystemId{0}, {}});
    data.settings.maxSystemsToDefend = 3;
    ai::EmpireSituation s = analyse();
    EXPECT_EQ(s.threats.size(), 4U);
    EXPECT_EQ(s.defendSystems, (std::vector<std::int32_t>{0, 1, 2}));
    data.settings.maxSystemsToDefend = 2;
    // With room for two, the farthest threatened system is dropped: system 2 is two jumps from
    // home, against none and one for the others.
    EXPECT_EQ(analyse().defendSystems, (std::vector<std::int32_t>{0, 1}));
    data.settings.maxSystemsToDefend = 0;
    // A limit of zero means that nothing is defended; it does not stand for no limit.
    EXPECT_TRUE(analyse().defendSystems.empty());
}

TEST_F(Situation, MinesAreListedApart) {
    Vehicle& mines = vehicle(kEnemy, design(kMineHull), Location{kAway, {}});
    // Four mines in one vehicle record must still give a single entry in the mine list.
    mines.count = 4;
    us().knowledge.seen_vehicles.push_back(mines.id.value);
    armed(kEnemy, Location{SystemId{2}, {}});  // not claimed
    ai::EmpireSituation const s = analyse();
    EXPECT_EQ(s.hostileMines, (std::vector<ai::Presence>{{1, 1, 0, 0xFFFFFFFFU}}));
    // The mines are kept out of the ordinary presences, and the armed ship is left out because its
    // system is not claimed, so nothing remains here.
    EXPECT_TRUE(s.hostilePresences.empty());
}

// Tells apart two lists: the warp points that lead to unexplored systems, and those among them
// still worth sending a ship to. The second also depends on our claims and on orders already
// given.
TEST_F(Situation, WarpPointsToUnseenSystems) {
    us().knowledge.systems_explored = {1, 1, 0, 0};
    systems(5);
    ObjectId const onward = warp(1, 2, Sector{4, 4});
    ObjectId const ordered = warp(0, 3, Sector{5, 5});
    ObjectId const unclaimed = warp(1, 4);
    us().claimed_systems = {SystemId{0}, SystemId{1}};
    Vehicle& scout = vehicle(kUs, design(kShipHull), Location{kHome, {}});
    Order move;
    move.kind = 0;
    move.location = object(ordered).location();
    // A ship already ordered to a warp point's location takes that point off the unvisited list,
    // so a second scout is not sent there. The point still counts as unexplored until its far side
    // is seen.
    scout.orders = {move};
    (void)onward;
    (void)unclaimed;
    ai::EmpireSituation s = analyse();
    // The fixture's 1 -> 2 point, then ours in id order of their systems.
    EXPECT_EQ(s.unexploredWarpPoints.size(), 4U);
    EXPECT_TRUE(s.canExplore);
    EXPECT_EQ(std::ranges::count(s.unvisitedWarpPoints, static_cast<std::uint32_t>(ordered.value)), 0);
    EXPECT_EQ(std::ranges::count(s.unvisitedWarpPoints, static_cast<std::uint32_t>(onward.value)), 1);

    // Without claims there is nowhere to explore from, so the unvisited list empties and
    // canExplore drops, while the four points themselves are still reported as unexplored.
    us().claimed_systems.clear();
    s = analyse();
    EXPECT_FALSE(s.canExplore);
    EXPECT_TRUE(s.unvisitedWarpPoints.empty());
    EXPECT_EQ(s.unexploredWarpPoints.size(), 4U);
}

// Four planets in one system cover the cases: an enemy colony without people is a target marked as
// foreign, one with a single inhabitant is not a target, a bare rock is a plain target, and a
// planet our own ship is ordered to settle is left out.
TEST_F(Situation, ColonisationTargets) {
    ObjectId const empty = planet(kAway, Sector{1, 2});
    colony(empty, EmpireId::none(), {}, 0).owner = kEnemy;  // an empty colony of an enemy
    ObjectId const settled = planet(kAway, Sector{2, 2});
    colony(settled, kEnemy, {}, 1);
    ObjectId const rock = planet(kAway, Sector{3, 2});
    object(rock).surface = "Rock";
    ObjectId const onOrder = planet(kAway, Sector{4, 2});
    Vehicle& colonist = vehicle(kUs, design(kShipHull), Location{kHome, {}});
    Order settle;
    settle.kind = 6;
    // The order names its planet by object id, and that is what must keep the planet from being
    // offered to a second colony ship.
    settle.object = onOrder.value;
    colonist.orders = {settle};
    ai::EmpireSituation const s = analyse();
    std::vector<std::uint32_t> planets;
    for (ai::ColonyTarget const& t : s.colonyTargets) planets.push_back(t.planet);
    EXPECT_EQ(std::ranges::count(planets, static_cast<std::uint32_t>(settled.value)), 0);
    EXPECT_EQ(std::ranges::count(planets, static_cast<std::uint32_t>(onOrder.value)), 0);
    auto const find = [&](ObjectId id) {
        return *std::ranges::find(s.colonyTargets, static_cast<std::uint32_t>(id.value), &ai::ColonyTarget::planet);
    };
    EXPECT_TRUE(find(empty).foreignColony);
    EXPECT_TRUE(find(rock).colonisable);
    EXPECT_FALSE(find(rock).foreignColony);
}

// The rival ships are made without an entry in our list of seen vehicles, and they must count all
// the same.
TEST_F(Situation, ContestCountsRivalsHereAndNextDoor) {
    systems(5);
    warp(3, 4);
    explore(kUs, 3);
    ObjectId const target = planet(SystemId{3});
    vehicle(kEnemy, design(kShipHull), Location{SystemId{3}, {}});
    // Under the fixture's Non-Aggression treaty empire 2 would be a partner and count for nothing,
    // leaving a contest of 5 from empire 1 alone.
    meet(kUs, kThird, Treaty::None);
    vehicle(kThird, design(kShipHull), Location{SystemId{3}, {}});
    vehicle(kThird, design(kShipHull), Location{SystemId{4}, {}});
    ai::EmpireSituation const s = analyse();
    auto const found = std::ranges::find(s.colonyTargets, static_cast<std::uint32_t>(target.value),
                                         &ai::ColonyTarget::planet);
    ASSERT_NE(found, s.colonyTargets.end());
    // Two rivals stand in the target's own system for 5 each, and one of them also stands in the
    // linked system 4 for 1 more: 2 x 5 + 1 = 11.
    EXPECT_EQ(found->contest, 11);
}

// Each step changes one field on a copy of the same default target, so each expectation holds only
// if that field decides on its own. A contested target goes behind; ruins, this size class and
// this planet value bring one forward.
TEST_F(Situation, TargetsInColonisationOrder) {
    ai::ColonyTarget a;
    ai::ColonyTarget b;
    b.contest = 1;
    EXPECT_TRUE(ai::colonyTargetBefore(a, b));
    b = a;
    b.ruins = true;
    EXPECT_TRUE(ai::colonyTargetBefore(b, a));
    b = a;
    b.sizeClass = 4;
    EXPECT_TRUE(ai::colonyTargetBefore(b, a));
    b = a;
    b.planetValue = 1;
    EXPECT_TRUE(ai::colonyTargetBefore(b, a));
    // A target must not come before itself, because the standard sorting algorithms require a
    // strict order.
    EXPECT_FALSE(ai::colonyTargetBefore(a, a));
}

// A partner's colony closes the whole system to us, including the free planet beside it. A colony
// of our own there opens the system again.
TEST_F(Situation, PartnerSystemsAreLeftToThem) {
    ObjectId const theirs = planet(kAway, Sector{1, 1});
    colony(theirs, kThird);
    planet(kAway, Sector{2, 2});
    EXPECT_TRUE(analyse().colonyTargets.empty());
    colony(planet(kAway, Sector{3, 3}), kUs);
    // The one target is the free planet at (2, 2); the partner's planet and our own are settled
    // and stay off the list.
    EXPECT_EQ(analyse().colonyTargets.size(), 1U);
}

// The flag is set when 60 for each other system reaches or passes 100 for each system we can get
// to from home.
TEST_F(Situation, NotConnectedWhenLittleIsReachable) {
    systems(6);
    for (std::int32_t system = 0; system < 6; ++system) explore(kUs, system);
    // Two of the five other systems are reachable: 5 x 60 >= 2 x 100.
    EXPECT_TRUE(analyse().notConnected);
    // One-way links are enough, as the jumps are followed outward from home. Systems 1 to 4 are
    // now reachable, which gives 5 x 60 = 300 against 4 x 100.
    warp(2, 3);
    warp(3, 4);
    EXPECT_FALSE(analyse().notConnected);  // 300 < 400
    // Two more systems without links raise the others to seven while four stay reachable, so 7 x
    // 60 = 420 turns the flag on again.
    systems(8);
    for (std::int32_t system = 0; system < 8; ++system) explore(kUs, system);
    EXPECT_TRUE(analyse().notConnected);  // 420 >= 400
}

// The ships missed at the lowest difficulty must be the same whenever the same state is analysed.
// Otherwise two readings of one turn would disagree, and planning from a kept reading would give
// other results than planning from a new one.
TEST_F(Situation, LowEmpireMissesTheSameThingsEveryTime) {
    us().ai_difficulty = 0;
    state.seed = 99;
    systems(4);
    for (int i = 0; i < 60; ++i) armed(kEnemy, Location{kAway, Sector{static_cast<std::uint8_t>(i % 7), 0}});
    ai::EmpireSituation const first = analyse();
    // Between 41 and 59 of the 60 ships must remain, so at least one is missed and fewer than
    // twenty are.
    EXPECT_LT(first.hostilePresences.size(), 60U);
    EXPECT_GT(first.hostilePresences.size(), 40U);
    EXPECT_EQ(analyse(), first);
    us().ai_difficulty = 1;
    EXPECT_EQ(analyse().hostilePresences.size(), 60U);
}

}  // namespace
}  // namespace vastrel::game::testing

namespace vastrel::game::testing {
namespace {

// Uses the shared fixture directly, as these tests ask the rules and need none of the warp links,
// treaties or claims that Situation sets up.
class Colonisability : public MeasuresFixture {};

TEST_F(Colonisability, SurfaceNeedsAResearchedModule) {
    Empire const& self = us();
    // Surface names match whatever their case, and spaces around them are ignored, as the next
    // line shows.
    EXPECT_TRUE(rules->canColonizeSurface(self, "rock"));
    EXPECT_TRUE(rules->canColonizeSurface(self, " Ice "));
    EXPECT_FALSE(rules->canColonizeSurface(self, "Gas Giant"));  // its pod needs a level
    // One researched level is enough for the gas giant's pod, so the answer follows from the
    // empire's tech levels and not from the surface alone.
    us().research.tech_levels = {1};
    EXPECT_TRUE(rules->canColonizeSurface(us(), "Gas Giant"));
}

// Turns the two game limits on one after the other. Each first refuses the rock and then accepts
// it once the planet or the race fits, so each refusal can be traced to a single cause.
TEST_F(Colonisability, GameLimitsComeFirst) {
    ObjectId const rock = planet(kHome);
    object(rock).surface = "Rock";
    object(rock).atmosphere = "Methane";
    race(kUs).atmosphere = "Oxygen";
    race(kUs).native_surface = "Ice";
    EXPECT_TRUE(rules->canColonize(state, kUs, rock));
    state.options.only_breathable = true;
    EXPECT_FALSE(rules->canColonize(state, kUs, rock));
    // The lower-case spelling must match the race's "Oxygen", because atmospheres too are compared
    // without regard to case.
    object(rock).atmosphere = "oxygen";
    EXPECT_TRUE(rules->canColonize(state, kUs, rock));
    state.options.only_home_type = true;
    EXPECT_FALSE(rules->canColonize(state, kUs, rock));
    race(kUs).native_surface = "Rock";
    EXPECT_TRUE(rules->canColonize(state, kUs, rock));
    // A star, an object id with no object and an empire id with no empire all get a plain refusal,
    // even though the rock itself passes at this point.
    EXPECT_FALSE(rules->canColonize(state, kUs, star(kHome)));
    EXPECT_FALSE(rules->canColonize(state, kUs, ObjectId{999}));
    EXPECT_FALSE(rules->canColonize(state, EmpireId{9}, rock));
}


// A seeded played-looking state in which every empire has explored every
// system.
GameState exploredSample(Rules const& rules, SampleSizes const& sizes, std::uint64_t seed) {
    GameState state = buildTurnSample(rules, sizes, seed);
    for (Empire& empire : state.empires) empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
    return state;
}

// Each colonisation target's contest counts, as working it out for each
// system does, the rival empires (not partners, not the planning empire)
// with a vehicle or colony in its system, five times, and in each system
// linked from it once; over seeded played-looking states, every empire.
TEST(SituationOverSamples, ContestCountsEveryRivalPresent) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes sizes;
    sizes.systems = 30;
    sizes.empires = 7;
    sizes.vehicles = 500;
    std::size_t contested = 0;
    std::size_t targets = 0;
    for (std::uint64_t const seed : {5U, 2026U, 91919U}) {
        SCOPED_TRACE(seed);
        GameState state = exploredSample(*rules, sizes, seed);
        // Entries 0, 3, 6 and so on lose contact. An empire we have not met counts as a rival
        // whatever its treaty field says, so this puts both kinds of rival in the sample.
        for (Empire& empire : state.empires)
            for (std::size_t other = 0; other < empire.relations.size(); other += 3) empire.relations[other].contact = 0;
        std::size_t const systems = state.galaxy.systems.size();
        // One flag for each empire and system: an empire with ten ships in a system is still one
        // rival there.
        std::vector<std::vector<std::uint8_t>> present(state.empires.size(), std::vector<std::uint8_t>(systems, 0));
        // The owner has to be found before its id serves as an index, and a system outside the
        // galaxy, such as -1, is passed over.
        auto const mark = [&](EmpireId owner, SystemId system) {
            if (state.findEmpire(owner) != nullptr && system.value >= 0 && static_cast<std::size_t>(system.value) < systems)
                present[static_cast<std::size_t>(owner.value)][static_cast<std::size_t>(system.value)] = 1;
        };
        for (Vehicle const& vehicle : state.vehicles)
            if (vehicle.count > 0) mark(vehicle.owner, vehicle.location.system);
        for (std::optional<Colony> const& colony : state.colonies)
            if (colony)
                if (Object const* const planet = state.findObject(colony->planet)) mark(colony->owner, planet->system);
        ai::RaceAiData const data;
        for (Empire const& self : state.empires) {
            auto const rivalsIn = [&](SystemId system) {
                std::int32_t count = 0;
                for (Empire const& other : state.empires) {
                    auto const at = static_cast<std::size_t>(other.id.value);
                    if (other.id == self.id || at >= self.relations.size()) continue;
                    Relation const& relation = self.relations[at];
                    // A partner needs both contact and a treaty above None. War and None both
                    // leave the other empire a rival.
                    bool const partner = relation.contact != 0 && relation.treaty > static_cast<std::uint8_t>(Treaty::None);
                    if (!partner && present[at][static_cast<std::size_t>(system.value)] != 0) ++count;
                }
                return count;
            };
            ai::EmpireSituation const situation = ai::analyseEmpire(*rules, state, self.id, data);
            for (ai::ColonyTarget const& target : situation.colonyTargets) {
                SystemId const system{static_cast<std::int32_t>(target.system)};
                std::int32_t expected = 5 * rivalsIn(system);
                // Links are followed one step from the target's system, and each linked system
                // adds its rivals once. A link that leads outside the galaxy adds nothing.
                state.galaxy.forEachLinkedSystem(system, [&](SystemId linked) {
                    if (linked.value >= 0 && static_cast<std::size_t>(linked.value) < systems) expected += rivalsIn(linked);
                });
                ASSERT_EQ(target.contest, expected) << "empire " << self.id.value << ", planet " << target.planet;
                ++targets;
                contested += target.contest > 0 ? 1 : 0;
            }
        }
    }
    // The floors keep the test from passing on samples with hardly any targets, or with targets
    // that nobody contests.
    EXPECT_GT(targets, 50U);
    EXPECT_GT(contested, 20U);
}

// Each empire's own strength in a system is its vehicles' strengths there,
// ten more for each vehicle and each colony; the hostile strength the same
// over every living hostile empire it has met, and ten for each of their
// colonies it lists to strike there; over seeded states with every kind of
// standing, one empire dead.
TEST(SituationOverSamples, StrengthsSumEachEmpiresVehiclesAndColonies) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes{.systems = 30, .empires = 7, .vehicles = 500};
    constexpr std::array<Treaty, 4> kTreaties{Treaty::War, Treaty::None, Treaty::NonAggression,
                                              Treaty::Partnership};
    ai::RaceAiData const data;
    std::size_t hostileSums = 0;
    for (std::uint64_t const seed : {3U, 1999U, 70707U}) {
        SCOPED_TRACE(seed);
        GameState state = exploredSample(*rules, sizes, seed);
        for (Empire& empire : state.empires) {
            for (std::size_t other = 0; other < empire.relations.size(); ++other) {
                Relation& relation = empire.relations[other];
                // Contact depends on both empires, so each one has a different set of strangers:
                // empire 1 has not met empires 2 and 5, since 2 + 1 and 5 + 1 divide by 3.
                relation.contact = (other + static_cast<std::size_t>(empire.id.value)) % 3 != 0 ? 1 : 0;
                // Neighbouring empires get successive treaties, as 5 leaves 1 when divided by 4.
                // With seed 3, empire 0 falls on Partnership and empire 1 on War.
                relation.treaty = static_cast<std::uint8_t>(kTreaties[(other * 5 + seed) % kTreaties.size()]);
            }
        }
        // The dead empire must drop out of everyone's hostile strength, but it is still analysed
        // itself and keeps its own figures.
        state.empires.back().alive = 0;
        std::size_t const systems = state.galaxy.systems.size();
        std::vector<std::vector<std::int64_t>> rows(state.empires.size(), std::vector<std::int64_t>(systems, 0));
        for (Vehicle const& vehicle : state.vehicles) {
            // The cast turns a negative system into a huge number, so the single comparison with
            // the system count below rejects it too.
            auto const system = static_cast<std::size_t>(vehicle.location.system.value);
            if (vehicle.count > 0 && state.findEmpire(vehicle.owner) != nullptr && system < systems)
                rows[static_cast<std::size_t>(vehicle.owner.value)][system] +=
                    ai::vehicleStrength(*rules, state, vehicle) + 10;
        }
        for (std::optional<Colony> const& colony : state.colonies) {
            Object const* const planet = colony ? state.findObject(colony->planet) : nullptr;
            if (planet == nullptr || state.findEmpire(colony->owner) == nullptr) continue;
            auto const system = static_cast<std::size_t>(planet->system.value);
            if (system < systems) rows[static_cast<std::size_t>(colony->owner.value)][system] += 10;
        }
        for (Empire const& self : state.empires) {
            // Strength counts as hostile only from a living empire that we have met and hold no
            // treaty with. This differs from the contest, where an empire we have not met is a
            // rival.
            auto const hostile = [&](EmpireId other) {
                Empire const* const found = state.findEmpire(other);
                auto const at = static_cast<std::size_t>(other.value);
                return other != self.id && found != nullptr && found->alive == 1 && at < self.relations.size() &&
                       self.relations[at].contact != 0 &&
                       self.relations[at].treaty <= static_cast<std::uint8_t>(Treaty::None);
            };
            ai::EmpireSituation const situation = ai::analyseEmpire(*rules, state, self.id, data);
            std::vector<std::int64_t> expected(systems, 0);
            for (Empire const& other : state.empires) {
                if (!hostile(other.id)) continue;
                for (std::size_t system = 0; system < systems; ++system)
                    expected[system] += rows[static_cast<std::size_t>(other.id.value)][system];
            }
            // A listed colony of a hostile owner counts twice: 10 from its row above for being
            // there and 10 here for being a place to strike. A listed colony whose owner is not
            // hostile adds nothing.
            for (ai::ForeignColony const& colony : situation.foreignColonies)
                if (hostile(EmpireId{static_cast<std::int32_t>(colony.owner)})) expected[colony.system] += 10;
            ASSERT_EQ(situation.ownStrength, rows[static_cast<std::size_t>(self.id.value)])
                << "empire " << self.id.value;
            ASSERT_EQ(situation.hostileStrength, expected) << "empire " << self.id.value;
            // Adds one for each analysis with hostile strength somewhere, not one for each system,
            // so seven empires over three seeds give at most 21.
            hostileSums += std::ranges::count_if(expected, [](std::int64_t sum) { return sum > 0; }) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(hostileSums, 10U);
}

// The analysis numbers its foreign colonies from 0 in the order it finds
// them and ranks them from that order: put back in it and ranked again with
// the same angers they stand as they were, which the orders planning counts
// on when the turn's angers are those the analysis read.
TEST(SituationOverSamples, ForeignColoniesStandRankedFromTheirCreationOrder) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes{.systems = 30, .empires = 7, .vehicles = 400};
    ai::RaceAiData const data;
    std::size_t listed = 0;
    for (std::uint64_t const seed : {12U, 4242U, 60606U}) {
        GameState state = buildTurnSample(*rules, sizes, seed);
        for (Empire& empire : state.empires) empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
        for (Empire const& empire : state.empires) {
            std::vector<ai::ForeignColony> const ranked =
                ai::analyseEmpire(*rules, state, empire.id, data).foreignColonies;
            // The cast makes a negative index fail this check as well.
            for (std::size_t index = 0; index < ranked.size(); ++index)
                EXPECT_LT(static_cast<std::size_t>(ranked[index].creationIndex), ranked.size());
            std::vector<ai::ForeignColony> again = ranked;
            ai::orderByCreation(again);
            // After sorting, each index must equal its position, which proves that the numbers run
            // from 0 with no gap and no repeat.
            for (std::size_t index = 0; index < again.size(); ++index)
                EXPECT_EQ(again[index].creationIndex, static_cast<std::int32_t>(index));
            ai::rankForeignColonies(again);
            // Comparing whole records checks that the order is restored and also that neither step
            // altered a colony on the way.
            EXPECT_EQ(again, ranked) << "seed " << seed << ", empire " << empire.id.value;
            listed += ranked.size();
        }
    }
    EXPECT_GT(listed, 100U);
}

// Whether a target or foreign colony can be settled is what the rules say
// of that planet, over seeded states with mixed surface and atmosphere
// texts and each pair of the game's limits.
TEST(SituationOverSamples, ColonisableAsTheRulesSay) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes sizes;
    sizes.systems = 30;
    sizes.empires = 5;
    sizes.vehicles = 200;
    // Spellings of one surface that differ in case or spaces sit beside texts such as "Gas", part
    // of a real name, which must not be taken for the whole.
    std::array<std::string_view, 7> const surfaces{"Rock", "rock ", " Ice", "Gas Giant", "Ice", "", "Gas"};
    std::array<std::string_view, 4> const atmospheres{"Oxygen", "oxygen", "Methane", ""};
    std::size_t settleable = 0;
    std::size_t unsettleable = 0;
    std::size_t foreign = 0;
    for (std::uint64_t const seed : {6U, 2028U, 50505U}) {
        GameState state = buildTurnSample(*rules, sizes, seed);
        // The texts come from a generator of their own, seeded from the state's seed, so a failing
        // case can be repeated exactly.
        RandomState random = RandomState::fromSeed(seed ^ 0xC0101ULL);
        for (Object& object : state.galaxy.objects.edit()) {
            object.surface = surfaces[random.below(surfaces.size())];
            object.atmosphere = atmospheres[random.below(atmospheres.size())];
        }
        for (Empire& empire : state.empires) {
            empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
            // Picks one of the first two texts, so every race breathes oxygen in one spelling or
            // the other, and planets given "Methane" meet the breathable limit.
            empire.race.atmosphere = atmospheres[random.below(2)];
            empire.race.native_surface = surfaces[random.below(surfaces.size())];
        }
        ai::RaceAiData const data;
        // Bit 1 turns on the breathable limit and bit 2 the home type limit, so 0 to 3 run through
        // every pair. Each pass sets both options and carries nothing over from the one before.
        for (int const limits : {0, 1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", limits " << limits);
            state.options.only_breathable = (limits & 1) != 0;
            state.options.only_home_type = (limits & 2) != 0;
            for (Empire const& self : state.empires) {
                ai::EmpireSituation const situation = ai::analyseEmpire(*rules, state, self.id, data);
                for (ai::ColonyTarget const& target : situation.colonyTargets) {
                    ObjectId const planet{static_cast<std::int32_t>(target.planet)};
                    // The expected value comes from the rules for the same planet and empire, so
                    // any shortcut the analysis takes must still match them under every pair of
                    // limits.
                    bool const expected = rules->canColonize(state, self.id, planet);
                    ASSERT_EQ(target.colonisable, expected) << "empire " << self.id.value << ", planet " << planet.value;
                    (expected ? settleable : unsettleable) += 1;
                }
                // A met empire with a treaty keeps only the colonies we could settle.
                for (ai::ForeignColony const& colony : situation.foreignColonies) {
                    Relation const& relation = self.relations[colony.owner];
                    // Colonies of empires we have not met or are at war with are listed whether or
                    // not we could settle them, so they are passed over. The others had to pass
                    // that test to be listed.
                    if (relation.contact == 0 || relation.treaty < static_cast<std::uint8_t>(Treaty::None)) continue;
                    ASSERT_TRUE(rules->canColonize(state, self.id, ObjectId{static_cast<std::int32_t>(colony.planet)}));
                    ++foreign;
                }
            }
        }
    }
    EXPECT_GT(settleable, 100U);
    EXPECT_GT(unsettleable, 100U);
    EXPECT_GT(foreign, 100U);
}

// A warp point in `from` leading to a new one in `to`, which leads nowhere;
// the near point's id.
ObjectId addOneWayLink(GameState& state, SystemId from, SystemId to) {
    Object end;
    end.kind = kObjectWarpPoint;
    // The far point is added first because the near one has to store its id as the destination. It
    // gets no destination itself, which makes the link one-way.
    ObjectId const far = state.addObject(std::move(end), to);
    Object near;
    near.kind = kObjectWarpPoint;
    near.sector = Sector{1, 1};
    near.destination = far;
    return state.addObject(std::move(near), from);
}

// Unlisted colony targets leave every other figure as it was, the
// connection flag among them, over seeded states whose galaxies have no warp
// point and are fully explored (so that the flag must count the targets), a
// ring of them, a ring fully explored, or a ring half explored and all
// claimed (so that warp points wait to be explored); the targets, when the
// flag needed them, are the listed ones.
TEST(SituationOverSamples, PartialAnalysesAgreeWithTheWhole) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes sizes;
    sizes.systems = 24;
    sizes.empires = 5;
    sizes.vehicles = 150;
    ai::RaceAiData const data;
    std::size_t skipped = 0;
    std::size_t counted = 0;
    std::size_t cutOff = 0;
    for (std::uint64_t const seed : {8U, 777U, 31337U}) {
        for (int const shape : {0, 1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", shape " << shape);
            GameState state = buildTurnSample(*rules, sizes, seed);
            auto const oneWay = [&state](SystemId from, SystemId to) {
                static_cast<void>(addOneWayLink(state, from, to));
            };
            if (shape > 0) {
                auto const count = static_cast<std::int32_t>(state.galaxy.systems.size());
                // Links every system to the next in both directions, and the remainder closes the
                // ring: with 24 systems, 23 leads on to 0.
                for (std::int32_t system = 0; system < count; ++system) {
                    oneWay(SystemId{system}, SystemId{(system + 1) % count});
                    oneWay(SystemId{(system + 1) % count}, SystemId{system});
                }
            }
            if (shape == 0 || shape == 2) {
                for (Empire& empire : state.empires)
                    empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
            }
            if (shape == 3) {
                for (Empire& empire : state.empires) {
                    empire.claimed_systems.clear();
                    empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 0);
                    for (System const& system : state.galaxy.systems) {
                        empire.claimed_systems.push_back(system.id);
                        // Even systems are explored and odd ones are not, so on the ring each
                        // explored system has unexplored neighbours on both sides.
                        if (system.id.value % 2 == 0)
                            empire.knowledge.systems_explored[static_cast<std::size_t>(system.id.value)] = 1;
                    }
                }
            }
            for (Empire const& self : state.empires) {
                ai::EmpireSituation const full = ai::analyseEmpire(*rules, state, self.id, data);
                // The scope object is not passed to the analysis; it acts by being alive. The
                // lambda limits it to this one call, so the full analyses around it stay
                // unaffected.
                ai::EmpireSituation partial = [&] {
                    ai::ColonyTargetsUnlisted const unlisted;
                    return ai::analyseEmpire(*rules, state, self.id, data);
                }();
                // Targets may be missing where the full analysis has some, which counts as
                // skipped. If they are present, or there were none to begin with, they must equal
                // the full list.
                if (partial.colonyTargets.empty() && !full.colonyTargets.empty()) {
                    ++skipped;
                } else {
                    ASSERT_EQ(partial.colonyTargets, full.colonyTargets) << "empire " << self.id.value;
                    counted += full.colonyTargets.empty() ? 0 : 1;
                }
                cutOff += full.notConnected ? 1 : 0;
                // Filling in the targets lets one comparison cover every other field, so a field
                // added to the situation later is checked here if its equality includes it.
                partial.colonyTargets = full.colonyTargets;
                ASSERT_TRUE(partial == full) << "empire " << self.id.value;
                // With the home and the targets alone, the rest is left empty.
                ai::EmpireSituation const homeAndTargets = [&] {
                    ai::HomeAndTargetsAlone const alone;
                    return ai::analyseEmpire(*rules, state, self.id, data);
                }();
                // Begins as a default situation and receives the three kept fields, so anything
                // else that the limited analysis fills in shows up as a difference.
                ai::EmpireSituation expected;
                expected.homeSystem = full.homeSystem;
                expected.jumpsFromHome = full.jumpsFromHome;
                expected.colonyTargets = full.colonyTargets;
                ASSERT_TRUE(homeAndTargets == expected) << "empire " << self.id.value;
                ai::EmpireSituation const homeAlone = [&] {
                    ai::HomeAndTargetsAlone const alone;
                    ai::ColonyTargetsUnlisted const unlisted;
                    return ai::analyseEmpire(*rules, state, self.id, data);
                }();
                // With both scopes open the jumps are left out along with the targets, and the
                // home system is the one field still filled in. The same expected value is reused,
                // so it must be cleared after the comparison above.
                expected.jumpsFromHome.clear();
                expected.colonyTargets.clear();
                ASSERT_TRUE(homeAlone == expected) << "empire " << self.id.value;
            }
            // Outside the scopes the targets are listed again, and the rest worked out.
            ai::EmpireSituation const again = ai::analyseEmpire(*rules, state, EmpireId{0}, data);
            EXPECT_TRUE(again == ai::analyseEmpire(*rules, state, EmpireId{0}, data));
            // Claims have an entry for each system in a full analysis and none under
            // HomeAndTargetsAlone, so this shows that the scope no longer has an effect.
            EXPECT_FALSE(again.claimed.empty());
        }
    }
    // Each branch must be taken at least once: targets left out, targets listed because the flag
    // needed them, and the flag itself set. Otherwise the comparisons above would prove little.
    EXPECT_GT(skipped, 0U);
    EXPECT_GT(counted, 0U) << "some flag counted the targets";
    EXPECT_GT(cutOff, 0U) << "some galaxy left an empire not connected";
}


// Within a GalaxyListScope the analyses, territories and jumps read the warp
// links kept from the first ask while the galaxy stands: over seeded states
// with warp rings, dead-end points and points whose far end is gone, asked
// of every empire and then again of the same state with its links rewritten
// in place (one redirected, one added), each answer is the one worked out
// without a scope.
TEST(SituationOverSamples, KeptWarpLinksGiveTheAnswersWorkedOutAfresh) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes sizes;
    sizes.systems = 20;
    sizes.empires = 5;
    sizes.vehicles = 150;
    ai::RaceAiData const data;
    struct Answers {
        std::vector<ai::EmpireSituation> situations;
        std::vector<std::vector<SystemId>> territories;
        std::vector<std::vector<std::int32_t>> jumps;
    };
    // Collects three answers for each empire, in the order of the empire list, so that two
    // collections can be compared position by position.
    auto const answersOf = [&](GameState const& state) {
        Answers answers;
        for (Empire const& self : state.empires) {
            answers.situations.push_back(ai::analyseEmpire(*rules, state, self.id, data));
            answers.territories.push_back(ai::territoryOf(state, self.id));
            // Starts from the home the analysis has just found, which may be -1 for an empire that
            // has none.
            answers.jumps.push_back(ai::warpJumpsFrom(state, answers.situations.back().homeSystem));
        }
        return answers;
    };
    std::size_t unexplored = 0;
    std::size_t unvisited = 0;
    for (std::uint64_t const seed : {12U, 4242U, 65537U}) {
        SCOPED_TRACE(seed);
        GameState state = buildTurnSample(*rules, sizes, seed);
        auto const count = static_cast<std::int32_t>(state.galaxy.systems.size());
        std::vector<ObjectId> nears;
        auto const oneWay = [&state, &nears](std::int32_t from, std::int32_t to) {
            nears.push_back(addOneWayLink(state, SystemId{from}, SystemId{to}));
        };
        // Even systems lead three further on and every third system one back. With 20 systems, 18
        // leads to 1, 1 leads to 0 and 4 leads to 3.
        for (std::int32_t system = 0; system < count; system += 2) oneWay(system, (system + 3) % count);
        for (std::int32_t system = 1; system < count; system += 3) oneWay(system, (system + count - 1) % count);
        Object deadEnd;
        deadEnd.kind = kObjectWarpPoint;
        static_cast<void>(state.addObject(deadEnd, SystemId{1}));
        // The first dead end has no destination at all; this second one names an object that does
        // not exist. Both must be passed over in the same way with and without kept links.
        deadEnd.destination = ObjectId{1'000'000};
        static_cast<void>(state.addObject(deadEnd, SystemId{2}));
        for (Empire& empire : state.empires) {
            empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 0);
            for (std::int32_t system = 0; system < count; ++system) {
                // Each empire misses a different third of the systems: empire 0 misses 0, 3, 6 and
                // so on, and empire 1 misses 2, 5, 8.
                if ((system + empire.id.value) % 3 != 0)
                    empire.knowledge.systems_explored[static_cast<std::size_t>(system)] = 1;
                if (system % 2 == 0) empire.claimed_systems.push_back(SystemId{system});
            }
        }
        // These answers and those for the rewritten copy must be collected before the scope opens
        // below, since they are the ones worked out without kept links.
        Answers const first = answersOf(state);
        GameState rewritten = state;
        // Runs once on the copy and once on the original, so both end with the same links. It
        // sends the first point to the system of the last one and adds a point in the last system
        // that leads to the system of the second.
        auto const rewrite = [&nears, count](GameState& written) {
            Object& point = written.galaxy.objects.edit()[static_cast<std::size_t>(nears.front().value)];
            point.destination = nears.back();
            Object added;
            added.kind = kObjectWarpPoint;
            added.destination = nears[1];
            static_cast<void>(written.addObject(std::move(added), SystemId{count - 1}));
        };
        rewrite(rewritten);
        Answers const second = answersOf(rewritten);
        ai::GalaxyListScope const scope;
        Answers const keptFirst = answersOf(state);
        // The links change inside the same state object while the scope is open. Whatever was kept
        // for the first answers must be dropped here, or the second ones would still follow the
        // old routes.
        rewrite(state);
        Answers const keptSecond = answersOf(state);
        // Pointers keep the two pairs from copying every collected answer.
        for (auto const& [kept, fresh] : {std::pair{&keptFirst, &first}, std::pair{&keptSecond, &second}}) {
            for (std::size_t empire = 0; empire < fresh->situations.size(); ++empire) {
                SCOPED_TRACE(empire);
                ASSERT_TRUE(kept->situations[empire] == fresh->situations[empire]);
                EXPECT_EQ(kept->territories[empire], fresh->territories[empire]);
                EXPECT_EQ(kept->jumps[empire], fresh->jumps[empire]);
                unexplored += fresh->situations[empire].unexploredWarpPoints.size();
                unvisited += fresh->situations[empire].unvisitedWarpPoints.size();
            }
        }
        // If the rewrite changed nothing, links that had gone stale would still give matching
        // answers and the test could not notice.
        EXPECT_FALSE(first.situations == second.situations) << "the rewrite changes some answer";
    }
    EXPECT_GT(unexplored, 20U);
    EXPECT_GT(unvisited, 10U);
}

// A demand carried out and a demand entry used write nothing the analysis
// reads: over seeded states, every empire's reading after each kind of
// demand carried out (toward a third empire, a system, a planet) and an
// entry of each list used is the reading before; other politics commands
// do not leave a kept reading standing.
TEST(SituationOverSamples, DemandsCarriedOutLeaveTheReadingStanding) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes sizes;
    sizes.systems = 16;
    sizes.empires = 4;
    sizes.vehicles = 120;
    ai::RaceAiData const data;
    std::size_t applied = 0;
    for (std::uint64_t const seed : {6U, 1999U}) {
        SCOPED_TRACE(seed);
        GameState state = buildTurnSample(*rules, sizes, seed);
        for (Empire& empire : state.empires)
            empire.knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
        for (Empire const& self : state.empires) {
            // The demand comes from the next empire and concerns the one after that, wrapping at
            // the end: with four empires, 3 hears from 0 about 1.
            EmpireId const other{(self.id.value + 1) % static_cast<std::int32_t>(state.empires.size())};
            // Read before the messages and the list marks are written, so the comparison at the
            // end also shows that those leave the reading alone.
            ai::EmpireSituation const before = ai::analyseEmpire(*rules, state, self.id, data);
            std::vector<cmd::Command> commands;
            for (std::uint8_t type = 20; type <= 32; ++type) {
                Message message;
                message.id = state.next_message_id++;
                message.from_empire = other;
                message.to_empire = self.id;
                message.type = type;
                message.third_empire = EmpireId{(self.id.value + 2) % static_cast<std::int32_t>(state.empires.size())};
                // Even types name a system and no planet, odd types a planet and no system, so the
                // thirteen types cover both kinds of object.
                message.system = type % 2 == 0 ? 1 : -1;
                message.planet = type % 2 == 0 ? -1 : state.galaxy.objects.list().front().id.value;
                message.delivered = 1;
                // The command carries just the message id, so the message has to be in the state
                // before the command is applied.
                state.messages.push_back(message);
                commands.emplace_back(cmd::CarryOutDemand{static_cast<std::uint32_t>(message.id)});
            }
            Empire& record = *state.findEmpire(self.id);
            // Marks every other empire on all three lists, so that each UseDemandEntry below finds
            // an entry to use.
            for (Relation& relation : record.relations) relation.war_list = relation.break_list = relation.peace_list = 1;
            for (std::uint8_t const list : {cmd::kDemandListWar, cmd::kDemandListBreak, cmd::kDemandListPeace})
                commands.emplace_back(cmd::UseDemandEntry{list, other});
            ASSERT_TRUE(ai::leavesSituationStanding(commands));
            for (cmd::Command const& command : commands) {
                // Each command must be accepted, for a refused one would leave the reading
                // unchanged without proving anything.
                ASSERT_TRUE(applyCommand(*rules, state, self.id, command).ok);
                ++applied;
            }
            ASSERT_TRUE(ai::analyseEmpire(*rules, state, self.id, data) == before) << "empire " << self.id.value;
        }
    }
    // Thirteen demands and three list entries make 16 commands for each empire, so four empires
    // over two seeds give 128.
    EXPECT_GT(applied, 50U);
    // A demand that would leave the reading standing by itself must not do so for the whole list
    // when other commands stand beside it.
    std::vector<cmd::Command> const others{cmd::SendMessage{}, cmd::CarryOutDemand{}, cmd::SetResearch{}};
    EXPECT_FALSE(ai::leavesSituationStanding(others));
}

}  // namespace
}  // namespace vastrel::game::testing
