// Targeting: distances, who is a candidate, the damage percent test with
// its rounding, the order of the candidates (ties as the battle's own
// quicksort leaves them) and the movement a piece follows.

#include "field_fixture.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::CombatStrategy;
using combat::MovementStrategy;
using combat::TargetCandidate;
using combat::TargetingCriterion;
using combat::TargetKind;

// Tests which pieces an attacker may fire on, in what order, and which movement a piece follows.
// The tests place pieces through the fixture, then ask targetCandidates with a strategy, a gap
// limit and a mask of kinds, and compare the list of piece indexes. The small ones spell the
// expected list out. The generated ones change the battle step by step and hold its answers
// against a reference: a filter by gapDistance, the fully sorted list, or the answer given once
// the kept data is thrown away. Writers of some fields must tell the battle, through damageWritten
// or a counter, before the next question.
CombatStrategy firingOnEverything() {
    CombatStrategy strategy;
    strategy.dontFireOn.fill(false);
    return strategy;
}

// Distance is the one key, so candidates equally far away are true ties and their order is left to
// the sort itself.
CombatStrategy nearestFirst() {
    CombatStrategy strategy = firingOnEverything();
    strategy.targeting = {TargetingCriterion::Nearest, TargetingCriterion::None, TargetingCriterion::None,
                          TargetingCriterion::None};
    return strategy;
}

// dontFireOn and typePriority are arrays indexed by the number of the target kind.
std::size_t slot(TargetKind kind) { return static_cast<std::size_t>(kind); }

using Targeting = FieldTest;

// The gap runs between the nearest edges: 0 on the planet, 1 when touching, so a gap of 5 means
// four empty cells. The corner distance compares top-left corners and takes the larger of the
// column and row differences: (25, 12) against (20, 10) is 5 and 2, hence 5.
TEST_F(Targeting, Distances) {
    struct Case {
        std::int32_t x, y;
        std::int32_t gap, corner;
    };
    // Against a planet covering (20..23, 10..13).
    std::vector<Case> const cases = {
        {24, 10, 1, 4},  // touching its right side
        {25, 12, 2, 5},  // one empty column between
        {21, 11, 0, 1},  // on it
        {19, 9, 1, 1},   // touching a corner diagonally
        {15, 10, 5, 5},  // four empty columns between
    };
    std::int32_t const planet = put(planetPiece({}, 100, kThem), 20, 10);
    // The aim square of this four-cell-wide planet lies one cell in from its top-left corner on
    // both axes; a ship of one cell is aimed at where it stands.
    EXPECT_EQ(battle().aimSquare(planet), (combat::MapPoint{21, 11}));
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        std::int32_t const piece = ship(kUs, {kPlate}, c.x, c.y);
        EXPECT_EQ(battle().gapDistance(piece, planet), c.gap);
        // The gap must not depend on which of the two pieces is asked about first.
        EXPECT_EQ(battle().gapDistance(planet, piece), c.gap);
        EXPECT_EQ(battle().cornerDistance(piece, planet), c.corner);
        EXPECT_EQ(battle().aimSquare(piece), (combat::MapPoint{c.x, c.y}));
    }
}

// The limit is inclusive and -1 means no limit, while a mask of 0 lets every kind through. The
// ships stand at columns 10 and 15, a gap of 5, so a limit of 4 drops the enemy and 5 keeps it.
TEST_F(Targeting, GapLimitAndMask) {
    std::int32_t const attacker = ship(kUs, {kPlate, kAimedGun}, 10, 10);
    std::int32_t const enemy = ship(kThem, {kPlate, kGun}, 15, 10);  // four empty cells between: gap 5
    CombatStrategy const strategy;
    struct Case {
        std::int32_t maxGap;
        combat::TargetKinds mask;
        std::vector<std::int32_t> expected;
    };
    std::vector<Case> const cases = {
        {4, 0, {}}, {5, 0, {enemy}}, {-1, 0, {enemy}}, {-1, combat::kTargetPlanets, {}}, {-1, combat::kTargetShips, {enemy}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "maxGap " << c.maxGap << " mask " << int{c.mask});
        EXPECT_EQ(battle().targetCandidates(attacker, strategy, c.maxGap, c.mask), c.expected);
    }
    // Not an enemy once at peace.
    setTreaty(kUs, kThem, Treaty::NonAggression);
    // The same battle has just listed this enemy several times, so the new treaty must show in the
    // next answer and not wait for a new battle.
    EXPECT_TRUE(battle().targetCandidates(attacker, strategy, -1, 0).empty());
    EXPECT_FALSE(battle().areEnemies(attacker, enemy));
}

// Attackers and targets of sizes 1 to 4 strewn over the map: a gap limit
// keeps exactly the candidates whose gap from the attacker is within it,
// for limits from touching to far beyond the map and the largest of all.
TEST_F(Targeting, AGapLimitKeepsTheCandidatesWithinIt) {
    CombatStrategy strategy = nearestFirst();
    strategy.damagePercentPerShip = 100;  // no damage limit: only the gap leaves pieces out
    Random dice = Random::fromSeed(41);
    std::vector<std::int32_t> placed;
    // The three sides take turns, fifteen pieces each, so every attacker has enemies of two sides.
    for (std::int32_t i = 0; i < 45; ++i) {
        EmpireId const owner = i % 3 == 0 ? kUs : i % 3 == 1 ? kThem : kOthers;
        combat::Piece piece = vehiclePiece(kShip, {kPlate, kGun}, owner);
        piece.size = 1 + static_cast<std::int32_t>(dice.below(4));
        // The bound leaves room for the whole piece: x runs from 0 to the map's width less the
        // size, so a piece of size 4 covers at most the last four columns.
        auto const x = static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(combat::kMapWidth - piece.size + 1)));
        auto const y = static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(combat::kMapHeight - piece.size + 1)));
        placed.push_back(put(std::move(piece), x, y));
    }
    std::size_t kept = 0;
    std::size_t left = 0;
    for (std::int32_t const attacker : placed) {
        // The list with no limit is the reference; filtering it by gapDistance gives what each
        // limited list must hold. This tests the limit against the distance function itself and
        // not against another limited list.
        std::vector<std::int32_t> const all = battle().targetCandidates(attacker, strategy, -1, 0);
        // A limit of 0 keeps only pieces that overlap the attacker. The largest 32-bit value
        // checks that the limit is not simply added to a coordinate, a sum that would overflow.
        for (std::int32_t const maxGap : {0, 1, 2, 3, 7, 20, 70, std::numeric_limits<std::int32_t>::max()}) {
            std::vector<std::int32_t> within;
            for (std::int32_t const candidate : all)
                if (battle().gapDistance(attacker, candidate) <= maxGap) within.push_back(candidate);
            std::vector<std::int32_t> limited = battle().targetCandidates(attacker, strategy, maxGap, 0);
            // Both lists are sorted by index because only membership is compared. Leaving
            // candidates out changes what the quicksort works on, and with it the order of ties,
            // so the raw orders may differ although both are right.
            std::sort(within.begin(), within.end());
            std::sort(limited.begin(), limited.end());
            EXPECT_EQ(limited, within) << "attacker " << attacker << ", gap " << maxGap;
            kept += limited.size();
            left += all.size() - limited.size();
        }
    }
    // Without these floors the test could pass on empty lists, or with limits that leave nothing
    // out.
    EXPECT_GT(kept, 500U);
    EXPECT_GT(left, 500U);
}

// A seeker's kind depends on the side that asks. One flying at any piece of that side is on us,
// here the mate and not the attacker itself; one flying at an ally, or at nothing (-1), is on
// others.
TEST_F(Targeting, SeekersOnUsAndOnOthers) {
    setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);
    std::int32_t const attacker = ship(kUs, {kPlate, kAimedGun}, 10, 10);
    std::int32_t const mate = ship(kUs, {kPlate}, 12, 10);
    std::int32_t const friendOfOurs = ship(kOthers, {kPlate}, 40, 40);
    std::int32_t const onUs = seeker(kThem, mate, 11, 11);
    std::int32_t const onOthers = seeker(kThem, friendOfOurs, 11, 12);
    std::int32_t const atNothing = seeker(kThem, -1, 11, 13);
    EXPECT_EQ(battle().targetKindFor(onUs, kUs), TargetKind::SeekersOnUs);
    EXPECT_EQ(battle().targetKindFor(onOthers, kUs), TargetKind::SeekersOnOthers);
    EXPECT_EQ(battle().targetKindFor(atNothing, kUs), TargetKind::SeekersOnOthers);

    CombatStrategy strategy = nearestFirst();
    // The seekers stand 1, 2 and 3 cells from the attacker, so the order follows from distance
    // alone with no ties. The allied ship is not listed.
    EXPECT_EQ(battle().targetCandidates(attacker, strategy, -1, 0), (std::vector<std::int32_t>{onUs, onOthers, atNothing}));
    strategy.dontFireOn[slot(TargetKind::SeekersOnUs)] = true;
    EXPECT_EQ(battle().targetCandidates(attacker, strategy, -1, 0), (std::vector<std::int32_t>{onOthers, atNothing}));
    // The stock strategy spares seekers aimed at others.
    EXPECT_EQ(battle().targetCandidates(attacker, CombatStrategy{}, -1, 0), std::vector<std::int32_t>{onUs});
}

// A planet of an enemy is spared while living troops of our side or of a friend are fighting on
// it. The last row keeps the troop stack and the invader but with a count of 0, and the planet is
// a target again: the count decides, not the presence of a stack.
TEST_F(Targeting, PlanetsUnderLandedTroops) {
    // The design is made for kOthers in every row, even where kUs is the invader. The first row
    // passes only if the side of the landed troops is read from the planet's invader and not from
    // the design.
    std::int32_t const troopDesign = addDesign(kTroop, {kPlate}, kOthers);
    struct Case {
        std::string name;
        EmpireId invader;
        std::int32_t troops;
        bool othersAllied;
        bool candidate;
    };
    std::vector<Case> const cases = {
        {"our own troops are down", kUs, 3, false, false},
        {"an enemy of ours invades", kOthers, 3, false, true},
        {"a friend of ours invades", kOthers, 3, true, false},
        {"our troops all fell", kUs, 0, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty field, or the ships and planets of the rows before would be
        // listed too. The treaty is set for either outcome, so that no row leans on the one before
        // it.
        battleHeld.reset();
        setTreaty(kUs, kOthers, c.othersAllied ? Treaty::MilitaryAlliance : Treaty::War);
        std::int32_t const attacker = ship(kUs, {kPlate, kAimedGun}, 10, 10);
        combat::Piece planet = planetPiece({}, 100, kThem);
        planet.landedTroops = {UnitStack{troopDesign, c.troops}};
        planet.invader = c.invader;
        std::int32_t const target = put(std::move(planet), 20, 10);
        std::vector<std::int32_t> const expected = c.candidate ? std::vector<std::int32_t>{target} : std::vector<std::int32_t>{};
        // This strategy spares no kind of target, so only the landed troops can keep the planet
        // out of the list.
        EXPECT_EQ(battle().targetCandidates(attacker, firingOnEverything(), -1, 0), expected);
    }
}

// While any piece of the side is on its way to land troops, its other pieces hold fire on planets
// without weapons. The attacker carries no troops, which shows that the rule works for the whole
// side and not just for the lander.
TEST_F(Targeting, ALandingLeavesPlanetsThatCannotFireBack) {
    std::int32_t const troopDesign = addDesign(kTroop, {kPlate});
    std::int32_t const guns = addDesign(kPlatform, {kAimedGun}, kThem);
    std::int32_t const screens = addDesign(kPlatform, {kScreen}, kThem);
    combat::Piece carrier = vehiclePiece(kShip, {kPlate, kHold});
    // The troops must be aboard: without them DropTroops cannot be used, the lander would follow
    // its second movement and the side would plan no landing.
    carrier.vehicle.cargo.units = {UnitStack{troopDesign, 2}};
    std::int32_t const lander = put(std::move(carrier), 5, 5);
    std::int32_t const attacker = ship(kUs, {kPlate, kAimedGun}, 10, 10);
    std::int32_t const bare = put(planetPiece({}, 100, kThem), 20, 10);
    combat::Piece screened = planetPiece({}, 100, kThem);
    screened.vehicle.cargo.units = {UnitStack{screens, 1}};
    // Screens do not count as a means to fire back, so a planet with platforms of this kind is
    // spared just like the bare one.
    std::int32_t const onlyScreens = put(std::move(screened), 30, 10);
    combat::Piece armed = planetPiece({}, 100, kThem);
    armed.vehicle.cargo.units = {UnitStack{guns, 1}};
    std::int32_t const withGuns = put(std::move(armed), 40, 10);

    CombatStrategy landing = nearestFirst();
    landing.primaryMovement = MovementStrategy::DropTroops;
    useStrategy(kUs, landing);
    // The list below rests on this movement being in force, so it is checked first; otherwise a
    // failure could not be told from a wrong rule about planets.
    EXPECT_EQ(battle().movementInForce(lander), MovementStrategy::DropTroops);
    EXPECT_TRUE(battle().sidePlansLanding(kUs));
    EXPECT_FALSE(battle().sidePlansLanding(kThem));
    EXPECT_EQ(battle().targetCandidates(attacker, landing, -1, 0), std::vector<std::int32_t>{withGuns});

    // Both strategies order by distance and fire on everything, so the movement is the one
    // difference that matters. With the landing off, all three planets return, nearest first.
    useStrategy(kUs, nearestFirst());
    EXPECT_FALSE(battle().sidePlansLanding(kUs));
    EXPECT_EQ(battle().targetCandidates(attacker, nearestFirst(), -1, 0),
              (std::vector<std::int32_t>{bare, onlyScreens, withGuns}));
}

TEST_F(Targeting, DamagePercentTest) {
    struct Case {
        std::string name;
        std::int32_t limit;
        std::int64_t full;
        std::int64_t now;
        bool untilWeaponsGone;
        bool kept;
    };
    std::vector<Case> const cases = {
        {"81 % damaged is over 80", 80, 100, 19, false, false},
        {"80 % damaged is within 80", 80, 100, 20, false, true},
        {"25 of 40 is 62.5, rounded to 62: 38 % damaged", 38, 40, 25, false, true},
        {"and so over 37", 37, 40, 25, false, false},
        {"35 of 40 is 87.5, rounded to 88: 12 % damaged", 12, 40, 35, false, true},
        {"and so over 11", 11, 40, 35, false, false},
        {"a limit of 100 tests nothing", 100, 100, 0, false, true},
        {"a ship still armed is fought to the end", 80, 100, 19, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        battleHeld.reset();
        std::int32_t const attacker = ship(kUs, {kPlate, kAimedGun}, 10, 10);
        std::int32_t const damaged = ship(kThem, {kPlate, kPlate, kPlate, kPlate, kGun}, 11, 10);  // 50 structure
        std::int32_t const fresh = ship(kThem, {kPlate, kGun}, 14, 10);
        combat::Piece& piece = battle().pieces[static_cast<std::size_t>(damaged)];
        // The full figure and the remaining one are set apart from each other. The ship's parts
        // give 50 structure, so a carried damage of 50 less the wanted value leaves exactly that
        // value: 19 left takes 31 carried.
        piece.hitPoints = c.full;
        piece.carriedDamage = 50 - c.now;
        // Every expectation below is built on this figure, so the row stops here if the setup did
        // not produce it.
        ASSERT_EQ(battle().hitPointsLessDamage(damaged), c.now);
        CombatStrategy strategy = nearestFirst();
        strategy.damagePercentPerShip = c.limit;
        // The gun itself is undamaged, so in the last row the ship still counts as armed and the
        // limit of 80 does not apply, although 81 % is gone.
        strategy.damageUntilAllWeaponsGone = c.untilWeaponsGone;
        std::vector<std::int32_t> const expected =
            c.kept ? std::vector<std::int32_t>{damaged, fresh} : std::vector<std::int32_t>{fresh};
        EXPECT_EQ(battle().targetCandidates(attacker, strategy, -1, 0), expected);
        // With nothing else to shoot at, it stays.
        battle().pieces[static_cast<std::size_t>(fresh)].alive = 0;
        EXPECT_EQ(battle().targetCandidates(attacker, strategy, -1, 0), std::vector<std::int32_t>{damaged});
    }
}

TEST_F(Targeting, MostAndLeastDamagedKeys) {
    std::int32_t const attacker = ship(kUs, {kPlate, kAimedGun}, 10, 10);
    // 40 structure: 25 left is 62.5 % (62), 26 left is 65 %.
    std::int32_t const a = ship(kThem, {kPlate, kPlate, kPlate, kGun}, 11, 10);
    std::int32_t const b = ship(kThem, {kPlate, kPlate, kPlate, kGun}, 12, 10);
    // Ship a keeps 26 of 40 and ship b 25, a single point apart, so the keys are 65 and 62
    // percent.
    battle().pieces[static_cast<std::size_t>(a)].carriedDamage = 14;
    battle().pieces[static_cast<std::size_t>(b)].carriedDamage = 15;
    CombatStrategy strategy = firingOnEverything();
    strategy.targeting = {TargetingCriterion::MostDamaged, TargetingCriterion::None, TargetingCriterion::None,
                          TargetingCriterion::None};
    EXPECT_EQ(battle().targetCandidates(attacker, strategy, -1, 0), (std::vector<std::int32_t>{b, a}));
    // Turning the criterion round is what proves the keys differ. Two tied candidates change
    // places in the sort, which would give b before a under both criteria.
    strategy.targeting[0] = TargetingCriterion::LeastDamaged;
    EXPECT_EQ(battle().targetCandidates(attacker, strategy, -1, 0), (std::vector<std::int32_t>{a, b}));
}

// Equal candidates end where the battle's quicksort leaves them, which is
// not where a stable sort would.
TEST_F(Targeting, QuicksortOrderOfTies) {
    struct Case {
        std::string name;
        std::vector<std::int64_t> keys;
        std::vector<std::int32_t> priorities;
        bool typeFirst;
        std::vector<std::int32_t> expected;
        bool unlikeStable;
    };
    // Smaller keys and smaller type priorities come first. The row of four equals can be followed
    // by hand with a partition that pivots on the middle entry and swaps equals as well: 0 and 3
    // change places, then 1 and 2, giving {3, 2, 1, 0}; each half then swaps once more, giving {2,
    // 3, 0, 1}.
    std::vector<Case> const cases = {
        {"two equal change places", {0, 0}, {1, 1}, false, {1, 0}, true},
        {"three equal come out reversed", {0, 0, 0}, {1, 1, 1}, false, {2, 1, 0}, true},
        {"four equal", {0, 0, 0, 0}, {1, 1, 1, 1}, false, {2, 3, 0, 1}, true},
        {"two pairs of equals", {1, 0, 1, 0}, {1, 1, 1, 1}, false, {3, 1, 0, 2}, true},
        {"distinct keys sort plainly", {3, 1, 2}, {1, 1, 1}, false, {1, 2, 0}, false},
        {"type priorities play no part when not first", {0, 1}, {14, 1}, false, {0, 1}, false},
        {"type priorities first", {0, 1}, {14, 1}, true, {1, 0}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TargetCandidate> list;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            TargetCandidate candidate;
            // The piece number is the place in the unsorted list, so the result reads as a
            // permutation of the starting places. Only the first key varies; the zeros behind it
            // leave ties as ties.
            candidate.piece = static_cast<std::int32_t>(i);
            candidate.typePriority = c.priorities[i];
            candidate.keys = {c.keys[i], 0, 0, 0};
            list.push_back(candidate);
        }
        // The copy is taken before the sort below rearranges the list, so both sorts start from
        // the same order and use the same comparison. Whatever differs afterwards comes from the
        // treatment of ties.
        std::vector<TargetCandidate> stable = list;
        std::stable_sort(stable.begin(), stable.end(), [&](TargetCandidate const& x, TargetCandidate const& y) {
            return combat::candidateBefore(x, y, c.typeFirst);
        });
        // Both bounds are inclusive. The size is made signed before 1 is taken off, so an empty
        // list would give -1 and not a huge unsigned number.
        combat::sortTargetCandidates(list, 0, static_cast<std::int64_t>(list.size()) - 1, c.typeFirst);
        std::vector<std::int32_t> order;
        std::vector<std::int32_t> stableOrder;
        for (TargetCandidate const& candidate : list) order.push_back(candidate.piece);
        for (TargetCandidate const& candidate : stable) stableOrder.push_back(candidate.piece);
        EXPECT_EQ(order, c.expected);
        // Guards the table itself: a row meant to show the quicksort's own order must really
        // differ from a stable sort, and the others must agree with it.
        EXPECT_EQ(order != stableOrder, c.unlikeStable);
    }
}

// All three enemies are 2 cells away, the diagonal one included, since the larger of the two
// differences counts. They were placed as first, second, third and come out reversed, as the row
// of three equals does above.
TEST_F(Targeting, CandidatesAtOneDistanceKeepTheQuicksortOrder) {
    std::int32_t const attacker = ship(kUs, {kPlate, kAimedGun}, 10, 10);
    std::int32_t const first = ship(kThem, {kPlate, kGun}, 12, 10);
    std::int32_t const second = ship(kThem, {kPlate, kGun}, 12, 12);
    std::int32_t const third = ship(kThem, {kPlate, kGun}, 8, 10);
    EXPECT_EQ(battle().targetCandidates(attacker, nearestFirst(), -1, 0),
              (std::vector<std::int32_t>{third, second, first}));
}

// Generated fields whose ships and groups are hit, mended, change design,
// carry damage, lose units and weapons, turn faster or stronger again and
// again: the lists made with the figures and entries the battle keeps for a
// target are those made with nothing kept, under strategies that order by
// damage, size, speed, strength, weapons and distance and leave out the most
// damaged or those still armed.
TEST_F(Targeting, ListsWithKeptFiguresAreThoseMadeAfresh) {
    std::vector<std::vector<std::int32_t>> const designs = {
        {kPlate, kPlate, kGun}, {kPlate, kAimedGun}, {kPlate, kPlate, kPlate, kShield}, {kRegen, kGun, kPlate}};
    std::vector<CombatStrategy> strategies;
    for (TargetingCriterion const first : {TargetingCriterion::MostDamaged, TargetingCriterion::LeastDamaged,
                                           TargetingCriterion::Largest, TargetingCriterion::Nearest}) {
        CombatStrategy strategy = firingOnEverything();
        strategy.targeting = {first, TargetingCriterion::MostDamaged, TargetingCriterion::Smallest,
                              TargetingCriterion::Nearest};
        // The strategies with a limit of 45 drop ships that others keep, so lists of different
        // length are kept side by side for the same attacker.
        strategy.damagePercentPerShip = first == TargetingCriterion::Nearest ? 100 : 45;
        strategy.damagePercentPerFighterGroup = 60;
        strategies.push_back(strategy);
    }
    for (TargetingCriterion const first : {TargetingCriterion::Fastest, TargetingCriterion::Weakest,
                                           TargetingCriterion::DoesNotHaveWeapons, TargetingCriterion::Farthest}) {
        CombatStrategy strategy = firingOnEverything();
        strategy.targeting = {first, TargetingCriterion::Farthest, TargetingCriterion::Strongest,
                              TargetingCriterion::LeastDamaged};
        strategy.damagePercentPerShip = 30;
        // Three of these strategies go on firing at armed ships past the limit of 30 and one does
        // not, so changes to the weapon flags must alter some lists and not others.
        strategy.damageUntilAllWeaponsGone = first != TargetingCriterion::Farthest;
        strategy.useTypePriorityFirst = first == TargetingCriterion::Weakest;
        strategies.push_back(strategy);
    }
    std::set<std::vector<std::int32_t>> lists;
    std::size_t compared = 0;
    for (std::uint64_t const seed : {5U, 88U, 1234U}) {
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        // Eighteen pieces in two ranks of nine, four columns apart, with the rows shifted by up to
        // four cells. Every sixth piece is a fighter group, so the limits for ships and for groups
        // are both in play.
        for (std::int32_t i = 0; i < 18; ++i) {
            auto const x = static_cast<std::int32_t>(3 + 4 * (i % 9));
            auto const y = static_cast<std::int32_t>(10 + 20 * (i / 9) + static_cast<std::int32_t>(dice.below(5)));
            EmpireId const owner = i % 3 == 0 ? kUs : i % 3 == 1 ? kThem : kOthers;
            auto const& parts = designs[dice.below(designs.size())];
            placed.push_back(i % 6 == 5 ? put(groupPiece(kFighter, parts, 3, owner), x, y) : ship(owner, parts, x, y));
        }
        // The designs are gathered from the ships alone, because only ships change design below; a
        // group keeps its own.
        std::vector<std::int32_t> const shipDesigns = [&] {
            std::vector<std::int32_t> found;
            for (std::int32_t const piece : placed)
                if (battle().pieces[static_cast<std::size_t>(piece)].kind == combat::PieceKind::Vehicle)
                    found.push_back(battle().pieces[static_cast<std::size_t>(piece)].vehicle.design);
            return found;
        }();
        for (int step = 0; step < 60; ++step) {
            // The reference stays valid through the step because nothing is added to the piece
            // list until the next seed.
            combat::Piece& piece = battle().pieces[static_cast<std::size_t>(placed[dice.below(placed.size())])];
            Vehicle& vehicle = piece.vehicle;
            // Speed, strength and unit counts are drawn from only three or four values, so that
            // equal keys are common and the order of ties is tested along with the keys.
            switch (dice.below(10)) {
            case 0: toggleEntryDamage(state, vehicle, dice); break;
            case 1: piece.carriedDamage = static_cast<std::int64_t>(dice.below(30)); break;
            case 2: vehicle.component_damage.clear(); break;
            case 3:
                if (piece.kind == combat::PieceKind::Vehicle)
                    vehicle.design = shipDesigns[dice.below(shipDesigns.size())];
                break;
            case 4: piece.combatSpeed = static_cast<std::int32_t>(dice.below(4)); break;
            case 5: piece.strength = static_cast<std::int64_t>(dice.below(3)) * 40; break;
            case 6:
                piece.hasWeapons = static_cast<std::uint8_t>(dice.below(2));
                piece.hasUsableWeapon = static_cast<std::uint8_t>(dice.below(2));
                break;
            case 7:
                // A count of 0 is possible, so a group may have lost some or all of its units
                // while the piece is still marked alive.
                for (UnitStack& stack : piece.stacks) stack.count = static_cast<std::int32_t>(dice.below(4));
                break;
            case 8:
                if (piece.kind == combat::PieceKind::Vehicle)
                    piece.targetKind = dice.below(2) == 0 ? TargetKind::Ships : TargetKind::Transports;
                break;
            // The change runs from -5 to +5 and stops at 0, so hit points never go negative.
            default: piece.hitPoints = std::max<std::int64_t>(piece.hitPoints + 5 - static_cast<std::int64_t>(dice.below(11)), 0); break;
            }
            // Written as every writer of the entries' damage does.
            battle().damageWritten(static_cast<std::int32_t>(&piece - battle().pieces.data()));
            // A ship moved, as the battle moves a placed piece: only the
            // distance keys change.
            if (step % 7 == 0) {
                std::int32_t const moved = placed[dice.below(placed.size())];
                combat::Piece const& mover = battle().pieces[static_cast<std::size_t>(moved)];
                battle().movePiece(moved,
                                   std::clamp(mover.x + static_cast<std::int32_t>(dice.below(5)) - 2, 0,
                                              combat::kLastColumn),
                                   mover.y);
            }
            // Every list first with what was kept before the change, then
            // each afresh; then all of them again, so that every strategy's
            // kept entries are those of this step when the next one comes.
            std::vector<std::vector<std::int32_t>> kept;
            for (std::int32_t const attacker : placed)
                for (CombatStrategy const& strategy : strategies)
                    kept.push_back(battle().targetCandidates(attacker, strategy, -1, 0));
            // The loops below run in the same order as those above, so one running index pairs
            // each fresh list with the kept one for the same attacker and strategy.
            std::size_t next = 0;
            for (std::int32_t const attacker : placed) {
                for (CombatStrategy const& strategy : strategies) {
                    // Everything the battle keeps for target lists is dropped before each single
                    // question, and the list of live pieces is marked stale. A store left out here
                    // would supply the reference as well, and an outdated entry in it would go
                    // unnoticed.
                    battle().targetMemos.clear();
                    battle().workingStructures.clear();
                    battle().designStructures.clear();
                    battle().strategyTargets.clear();
                    battle().livePiecesStale = true;
                    ASSERT_EQ(kept[next], battle().targetCandidates(attacker, strategy, -1, 0))
                        << seed << " step " << step << " attacker " << attacker;
                    lists.insert(kept[next]);
                    ++next;
                    ++compared;
                }
            }
            for (std::int32_t const attacker : placed)
                for (CombatStrategy const& strategy : strategies)
                    static_cast<void>(battle().targetCandidates(attacker, strategy, -1, 0));
        }
        // The battle is not reset between seeds, so this field's pieces are destroyed before the
        // next ones are placed; otherwise they would turn up in the later lists.
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
    // Three seeds, 60 steps, 18 attackers and 8 strategies make 25,920 comparisons. The floor on
    // distinct lists shows that the steps really change the answers.
    EXPECT_GT(compared, 20'000U);
    EXPECT_GT(lists.size(), 200U);
}

// Generated fields where pieces die (destroyed, their seekers with them, or
// simply marked dead), new ships and seekers join, ships change hands and
// move, salvos are hit, thinned and turned on other targets: the lists made
// over the walk and entries the battle keeps are those made with nothing
// kept, and so are they once the piece list is emptied and filled again
// with a piece back that had died.
// The first of an ordered list is found as the walk writes the list, over
// those within the damage limit alone: whatever the damage, the ties and the
// limits, it is the first of the whole sort (and the sort's second follows).
TEST_F(Targeting, TheFirstFoundByTheWalkIsTheFirstOfTheSort) {
    std::vector<std::vector<std::int32_t>> const designs = {
        {kPlate, kPlate, kGun}, {kPlate, kAimedGun}, {kPlate, kPlate, kPlate, kShield}};
    std::vector<CombatStrategy> strategies;
    for (TargetingCriterion const first : {TargetingCriterion::MostDamaged, TargetingCriterion::LeastDamaged,
                                           TargetingCriterion::Largest, TargetingCriterion::Nearest}) {
        CombatStrategy strategy = firingOnEverything();
        // With a single criterion many candidates tie for first place, which is where a search for
        // the smallest and the quicksort could disagree.
        strategy.targeting = {first, TargetingCriterion::None, TargetingCriterion::None, TargetingCriterion::None};
        strategy.damagePercentPerShip = first == TargetingCriterion::Largest ? 100 : 40;
        strategy.damagePercentPerFighterGroup = 50;
        strategy.useTypePriorityFirst = first == TargetingCriterion::LeastDamaged;
        // The priority is set in every strategy but takes effect only in the one with
        // useTypePriorityFirst, which puts fighters at the front whatever their damage.
        strategy.typePriority[slot(TargetKind::Fighters)] = 1;
        strategies.push_back(strategy);
    }
    std::size_t fronts = 0;
    std::size_t limited = 0;
    for (std::uint64_t const seed : {7U, 314U, 2718U}) {
        Random dice = Random::fromSeed(seed);
        // Only this seed's pieces attack and change. Those of earlier seeds stay on the field as
        // further targets, so later lists are longer.
        std::vector<std::int32_t> placed;
        for (std::int32_t i = 0; i < 16; ++i) {
            auto const x = static_cast<std::int32_t>(4 + 3 * (i % 8));
            auto const y = static_cast<std::int32_t>(12 + 15 * (i / 8) + static_cast<std::int32_t>(dice.below(3)));
            EmpireId const owner = i % 2 == 0 ? kUs : kThem;
            auto const& parts = designs[dice.below(designs.size())];
            placed.push_back(i % 5 == 4 ? put(groupPiece(kFighter, parts, 3, owner), x, y) : ship(owner, parts, x, y));
        }
        for (int step = 0; step < 40; ++step) {
            combat::Piece& piece = battle().pieces[static_cast<std::size_t>(placed[dice.below(placed.size())])];
            if (dice.below(2) == 0) {
                toggleEntryDamage(state, piece.vehicle, dice);
                // Damage to a vehicle's entries has to be reported to the battle. Carried damage,
                // in the other branch, is written without a call.
                battle().damageWritten(static_cast<std::int32_t>(&piece - battle().pieces.data()));
            } else {
                piece.carriedDamage = static_cast<std::int64_t>(dice.below(40));
            }
            for (std::int32_t const attacker : placed) {
                for (CombatStrategy const& strategy : strategies) {
                    for (std::int32_t const gap : {-1, 10}) {
                        // The sorted list is the reference for all that follows. The ordered one
                        // is asked for its front before its second entry, so the front is checked
                        // before anything behind it has been asked for.
                        std::vector<std::int32_t> const sorted = battle().targetCandidates(attacker, strategy, gap, 0);
                        combat::OrderedCandidates const order = battle().orderedTargets(attacker, strategy, gap, 0);
                        ASSERT_EQ(order.size(), sorted.size());
                        // An empty list has no front, and reading it from a vector would be
                        // undefined; the equal sizes were all there was to check.
                        if (sorted.empty()) continue;
                        ASSERT_EQ(order.front(), sorted.front())
                            << seed << " step " << step << " attacker " << attacker << " gap " << gap;
                        if (sorted.size() > 1) {
                            ASSERT_EQ(order[1], sorted[1]);
                        }
                        ++fronts;
                        if (strategy.damagePercentPerShip < 100) ++limited;
                    }
                }
            }
        }
    }
    // The second count covers only lists made under a damage limit, where the first must be sought
    // among those within the limit.
    EXPECT_GT(fronts, 1000U);
    EXPECT_GT(limited, 500U);
}

TEST_F(Targeting, ListsOverTheKeptWalkAndEntriesAreThoseMadeAfresh) {
    std::vector<std::vector<std::int32_t>> const designs = {{kPlate, kGun}, {kPlate, kAimedGun}, {kPlate, kShield}};
    std::vector<CombatStrategy> strategies = {nearestFirst(), firingOnEverything()};
    strategies[1].targeting = {TargetingCriterion::Farthest, TargetingCriterion::MostDamaged,
                               TargetingCriterion::None, TargetingCriterion::None};
    // This strategy passes over seekers on others while the first one lists them, so the two need
    // different candidates from the same field.
    strategies[1].dontFireOn[slot(TargetKind::SeekersOnOthers)] = true;
    // Salvos first by the side they fly at, then by what is left of them.
    CombatStrategy salvosFirst = firingOnEverything();
    salvosFirst.targeting = {TargetingCriterion::MostDamaged, TargetingCriterion::Fastest,
                             TargetingCriterion::Nearest, TargetingCriterion::None};
    salvosFirst.useTypePriorityFirst = true;
    salvosFirst.typePriority.fill(3);
    salvosFirst.typePriority[slot(TargetKind::SeekersOnUs)] = 1;
    salvosFirst.typePriority[slot(TargetKind::SeekersOnOthers)] = 2;
    strategies.push_back(salvosFirst);
    // Drops the live list, the figures kept per target and the entries kept per strategy. The
    // structure stores cleared in the earlier test stay, as the steps here write no design and no
    // damage of entries.
    auto freshWalk = [&] {
        battle().livePiecesStale = true;
        battle().targetMemos.clear();
        battle().strategyTargets.clear();
    };
    std::size_t compared = 0;
    std::set<std::vector<std::int32_t>> lists;
    // Asks for every list with what is kept, then for each one afresh, pairing them by a running
    // index. A failed ASSERT leaves only this lambda, so the calling loop goes on with its next
    // step.
    auto compareAll = [&](std::uint64_t seed, int step) {
        std::vector<std::vector<std::int32_t>> kept;
        auto const count = static_cast<std::int32_t>(battle().pieces.size());
        // Every index serves as attacker, dead pieces and seekers included, so the kept and the
        // fresh answers must agree for those too. Forty pieces make 240 lists a call, from three
        // strategies and two gap limits.
        for (std::int32_t attacker = 0; attacker < count; ++attacker)
            for (CombatStrategy const& strategy : strategies)
                for (std::int32_t const gap : {-1, 12})
                    kept.push_back(battle().targetCandidates(attacker, strategy, gap, 0));
        std::size_t next = 0;
        for (std::int32_t attacker = 0; attacker < count; ++attacker) {
            for (CombatStrategy const& strategy : strategies) {
                for (std::int32_t const gap : {-1, 12}) {
                    freshWalk();
                    ASSERT_EQ(kept[next], battle().targetCandidates(attacker, strategy, gap, 0))
                        << seed << " step " << step << " attacker " << attacker;
                    lists.insert(kept[next]);
                    ++next;
                    ++compared;
                }
            }
        }
        // All again, so that every strategy's kept entries are those of this
        // step when the next one comes.
        for (std::int32_t attacker = 0; attacker < count; ++attacker)
            for (CombatStrategy const& strategy : strategies)
                static_cast<void>(battle().targetCandidates(attacker, strategy, -1, 0));
    };
    for (std::uint64_t const seed : {3U, 61U, 907U}) {
        battleHeld.reset();
        Random dice = Random::fromSeed(seed);
        EmpireId const owners[] = {kUs, kThem, kOthers};
        auto randomCell = [&] {
            // The braces fix the order of evaluation, so the column is drawn before the row on
            // every compiler and the seed gives the same cells.
            return std::pair{static_cast<std::int32_t>(2 + dice.below(60)), static_cast<std::int32_t>(2 + dice.below(40))};
        };
        auto addShip = [&] {
            auto const [x, y] = randomCell();
            // An occupied cell means no ship this time; there is no second try, so the field may
            // hold fewer ships than there were calls.
            if (battle().cellAt(x, y) != combat::kFreeCell) return;
            ship(owners[dice.below(3)], designs[dice.below(designs.size())], x, y);
        };
        auto livePiece = [&](bool seekerToo) {
            std::vector<std::int32_t> found;
            for (std::size_t i = 0; i < battle().pieces.size(); ++i) {
                combat::Piece const& piece = battle().pieces[i];
                if (piece.alive != 0 && (seekerToo || piece.kind != combat::PieceKind::Seeker))
                    found.push_back(static_cast<std::int32_t>(i));
            }
            // No draw is made when nothing qualifies, and -1 tells the caller to skip its step.
            return found.empty() ? -1 : found[dice.below(found.size())];
        };
        // Enough that the walk with no range limit takes its distances from
        // the kept squares.
        for (int i = 0; i < 40; ++i) addShip();
        auto liveSeeker = [&] {
            std::vector<std::int32_t> found;
            for (std::size_t i = 0; i < battle().pieces.size(); ++i) {
                combat::Piece const& piece = battle().pieces[i];
                if (piece.alive != 0 && piece.kind == combat::PieceKind::Seeker)
                    found.push_back(static_cast<std::int32_t>(i));
            }
            return found.empty() ? -1 : found[dice.below(found.size())];
        };
        for (int step = 0; step < 50; ++step) {
            // Salvos hit, thinned, toughened, slowed or turned on other
            // targets (as a writer of a salvo's target tells).
            for (int salvos = 0; salvos < 3; ++salvos) {
                std::int32_t const salvo = liveSeeker();
                // The early steps may have no salvo in flight yet.
                if (salvo < 0) break;
                combat::Piece& piece = battle().pieces[static_cast<std::size_t>(salvo)];
                // The first four changes are written without telling the battle, so its lists have
                // to follow them unaided. Only a new target needs the counter raised.
                switch (dice.below(5)) {
                case 0: piece.carriedDamage = static_cast<std::int64_t>(dice.below(20)); break;
                case 1: piece.seekerCount = static_cast<std::int32_t>(1 + dice.below(4)); break;
                case 2: piece.seekerHitPoints = static_cast<std::int64_t>(5 + dice.below(11)); break;
                case 3: piece.combatSpeed = static_cast<std::int32_t>(dice.below(6)); break;
                default:
                    if (std::int32_t const aimed = livePiece(false); aimed >= 0) {
                        piece.seekTarget = aimed;
                        // A new target can turn a salvo from one on us into one on others and so
                        // change who may fire on it. Without the raised counter the battle could
                        // go on using places sorted out under the old target.
                        ++battle().salvoTargetsWritten;
                    }
                    break;
                }
            }
            // Two of the seven cases launch a salvo, which keeps some in flight although others
            // are being destroyed.
            switch (dice.below(7)) {
            case 0: addShip(); break;
            case 1:
            case 6:
                if (std::int32_t const aimed = livePiece(false); aimed >= 0) {
                    auto const [x, y] = randomCell();
                    // Unlike ships, salvos are placed without asking whether the cell is free.
                    seeker(owners[dice.below(3)], aimed, x, y);
                }
                break;
            case 2:
                if (std::int32_t const gone = livePiece(false); gone >= 0) battle().destroyPiece(gone, -1);
                break;
            case 3:
                // Seekers may be picked here too. The flag is written with no call and no counter,
                // so the kept walk must skip the dead piece on its own.
                if (std::int32_t const gone = livePiece(true); gone >= 0)
                    battle().pieces[static_cast<std::size_t>(gone)].alive = 0;
                break;
            case 4:
                // Given over as captures give pieces over: the owner's
                // writers tell so.
                if (std::int32_t const taken = livePiece(false); taken >= 0) {
                    battle().pieces[static_cast<std::size_t>(taken)].owner = owners[dice.below(3)];
                    // The counter rises even when the draw returns the same owner; one rise too
                    // many does no harm to the lists, a missing one would leave them with the old
                    // side.
                    ++battle().ownersWritten;
                }
                break;
            default:
                // Moved as the battle moves a placed piece: its square changes
                // only through movePiece.
                if (std::int32_t const moved = livePiece(true); moved >= 0) {
                    combat::Piece const& piece = battle().pieces[static_cast<std::size_t>(moved)];
                    // The new column, up to four cells to either side and held on the map, is
                    // worked out from the old square before the call changes it.
                    battle().movePiece(moved,
                                       std::clamp(piece.x + static_cast<std::int32_t>(dice.below(9)) - 4, 0,
                                                  combat::kLastColumn),
                                       piece.y);
                }
                break;
            }
            compareAll(seed, step);
        }
        // Emptied and filled again in the same order, a dead piece back among
        // them: the walk covers it again.
        for (std::int32_t attacker = 0; attacker < 3; ++attacker)
            static_cast<void>(battle().targetCandidates(attacker, strategies[0], -1, 0));
        // A vector that has been moved from is valid but in no stated condition, so clear is what
        // makes the list surely empty. Nothing else is told to the battle: it must notice by
        // itself that its kept lists belong to the old pieces.
        std::vector<combat::Piece> again = std::move(battle().pieces);
        battle().pieces.clear();
        bool revived = false;
        // Adding the pieces in their old order gives each its old index, so the targets that
        // seekers hold by index still mean the same pieces.
        for (combat::Piece& piece : again) {
            // Only the first dead vehicle comes back. The list is as long as before and differs in
            // this one piece, the case in which outdated places are hardest to notice.
            if (!revived && piece.alive == 0 && piece.kind == combat::PieceKind::Vehicle) {
                piece.alive = 1;
                revived = true;
            }
            battle().addPiece(std::move(piece));
        }
        // If no ship had died under this seed, the comparison below would not test a return at
        // all.
        EXPECT_TRUE(revived) << seed;
        // A step of -1 marks failures from the refilled list in the message.
        compareAll(seed, -1);
    }
    EXPECT_GT(compared, 10'000U);
    EXPECT_GT(lists.size(), 300U);
}

// The primary movement is followed if the piece can use it, else the secondary, else DontGetHurt.
// The first row is the exception: an unarmed ship told to keep its optimal range rams at once,
// without a look at its usable or unusable second choice.
TEST_F(Targeting, MovementInForce) {
    struct Case {
        std::string name;
        std::int32_t hullIndex;
        std::vector<std::int32_t> parts;
        MovementStrategy primary;
        MovementStrategy secondary;
        MovementStrategy expected;
    };
    using M = MovementStrategy;
    std::vector<Case> const cases = {
        {"an unarmed ship keeps no range: it rams", kShip, {kPlate}, M::OptimalWeaponsRange, M::PointBlank, M::Ram},
        {"an armed ship keeps its range", kShip, {kAimedGun}, M::OptimalWeaponsRange, M::Ram, M::OptimalWeaponsRange},
        {"no marines: the second choice", kShip, {kAimedGun}, M::BoardEnemyShips, M::PointBlank, M::PointBlank},
        {"marines board", kShip, {kMarines}, M::BoardEnemyShips, M::PointBlank, M::BoardEnemyShips},
        {"neither usable: stay safe", kShip, {kPlate}, M::PointBlank, M::ShortWeaponsRange, M::DontGetHurt},
        {"neither usable but ram second: ram", kShip, {kPlate}, M::PointBlank, M::Ram, M::Ram},
        {"no troops aboard: no landing", kShip, {kAimedGun}, M::DropTroops, M::ShortWeaponsRange, M::ShortWeaponsRange},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        battleHeld.reset();
        std::int32_t const piece = ship(kUs, c.parts, 10, 10, c.hullIndex);
        CombatStrategy strategy;
        strategy.primaryMovement = c.primary;
        strategy.secondaryMovement = c.secondary;
        useStrategy(kUs, strategy);
        EXPECT_EQ(battle().movementInForce(piece), c.expected);
    }

    // A drone group rams only a target still on the map.
    battleHeld.reset();
    std::int32_t const victim = ship(kThem, {kPlate}, 30, 30);
    std::int32_t const drones = put(groupPiece(kDrone, {kPlate}, 3), 10, 10);
    CombatStrategy ramming;
    ramming.primaryMovement = MovementStrategy::Ram;
    ramming.secondaryMovement = MovementStrategy::ShortWeaponsRange;
    useStrategy(kUs, ramming);
    // No target is set yet, so ramming is out, and without a weapon the short range is no choice
    // either; the group falls back to DontGetHurt.
    EXPECT_FALSE(battle().canUseMovement(drones, MovementStrategy::Ram));
    EXPECT_EQ(battle().movementInForce(drones), MovementStrategy::DontGetHurt);
    // Naming a living target is all that changes, and it makes the ramming usable.
    battle().pieces[static_cast<std::size_t>(drones)].droneTarget = victim;
    EXPECT_EQ(battle().movementInForce(drones), MovementStrategy::Ram);
    battle().pieces[static_cast<std::size_t>(victim)].alive = 0;
    EXPECT_FALSE(battle().canUseMovement(drones, MovementStrategy::Ram));
    // Only drones need a target to ram. For a ship the answer is yes with none set, and even
    // though this one has just been marked dead.
    EXPECT_TRUE(battle().canUseMovement(victim, MovementStrategy::Ram));
}

}  // namespace
}  // namespace vastrel::game::battletest
