// The computer's choices in battle: the safe square, the landing, boarding
// and ram targets, and the squares of the four weapon ranges.

#include "field_fixture.h"

#include "game/abilities/ability_totals.h"
#include "game/battle/kept_ranges.h"
#include "game/battle/threat_map.h"
#include "game/numbers/saturating.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::MapPoint;

std::vector<Component> tacticsParts() {
    return {
        part("Boarders 5", 10, {ability("Boarding Attack", "5")}),
        aimedAtAll(combattest::weapon("Drain 12", WeaponType::DirectFire, {12}), "Shields Only"),
        aimedAtAll(combattest::weapon("Drain 13", WeaponType::DirectFire, {13}), "Shields Only"),
        aimedAtAll(combattest::weapon("Shove", WeaponType::DirectFire, {12}), "Pushes Target"),
        aimedAtAll(combattest::weapon("Reach Four", WeaponType::DirectFire, {10, 10, 10, 10}), "Normal"),
        aimedAtAll(combattest::weapon("Flat Twenty", WeaponType::DirectFire, std::vector<std::int32_t>(20, 50)),
                   "Normal"),
        part("Glow 30", 10, {ability("Emissive Armor", "30")}),
    };
}

struct TacticsTest : FieldTest {
    TacticsTest() : FieldTest(tacticsParts()) {
        for (EmpireId const side : {kUs, kThem, kOthers}) {
            battle().sideRandom.try_emplace({side, false}, Random::fromSeed(31));
            battle().sideRandom.try_emplace({side, true}, Random::fromSeed(32));
        }
    }

    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // Guns of every reach, point defense, shields and plates mixed.
    std::vector<std::vector<std::int32_t>> mixedDesigns() {
        return {{kGun, kGun, kPointGun}, {kAimedGun, kRising, kRising}, {kShort, kShort, kShort, kShieldRegen},
                {partNamed("Reach Four"), kPointGun}, {kPlate, kShield}, {kGun, kShort}};
    }

    // Ships of the three sides, every seventh a fighter group, on `tries`
    // random squares (those already taken are passed by).
    std::vector<std::int32_t> randomField(Random& placement, std::int32_t tries,
                                          std::vector<std::vector<std::int32_t>> const& designs) {
        std::vector<std::int32_t> placed;
        for (std::int32_t i = 0; i < tries; ++i) {
            auto const x = static_cast<std::int32_t>(placement.below(70));
            auto const y = static_cast<std::int32_t>(placement.below(61));
            if (battle().cellAt(x, y) != combat::kFreeCell || battle().cellAt(x + 1, y + 1) != combat::kFreeCell)
                continue;
            EmpireId const owner = i % 3 == 0 ? kUs : i % 3 == 1 ? kThem : kOthers;
            auto const& parts = designs[placement.below(designs.size())];
            placed.push_back(i % 7 == 6 ? put(groupPiece(kFighter, parts, 3, owner), x, y) : ship(owner, parts, x, y));
        }
        return placed;
    }

    // The safe square of a mover of ours that reaches the whole map, scored
    // cell by cell: our pieces weigh as own, theirs as hostile, the others'
    // not at all.
    combat::MapPoint plainSafeSquare() { return plainSafeSquare(0, 71, 0, 62); }

    // The same over the squares x0..x1, y0..y1 alone.
    combat::MapPoint plainSafeSquare(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
        std::vector<std::int64_t> hostile(72 * 63, 0);
        std::vector<std::int64_t> own(72 * 63, 0);
        for (combat::Piece const& piece : battle().pieces) {
            if (piece.alive == 0) continue;
            if (piece.owner == kUs) ++own[static_cast<std::size_t>(piece.y * 72 + piece.x)];
            if (piece.owner == kThem) ++hostile[static_cast<std::size_t>(piece.y * 72 + piece.x)];
        }
        auto scoreOf = [&](std::int32_t x, std::int32_t y) {
            if (hostile[static_cast<std::size_t>(y * 72 + x)] > 0) return std::uint64_t{0};
            std::uint64_t score = 0;
            for (std::int32_t ex = 0; ex < 72; ++ex)
                for (std::int32_t ey = 0; ey < 63; ++ey) {
                    std::int64_t const h = hostile[static_cast<std::size_t>(ey * 72 + ex)];
                    std::int64_t const o = own[static_cast<std::size_t>(ey * 72 + ex)];
                    if (h == 0 && o == 0) continue;
                    auto const d2 = static_cast<std::uint64_t>((ex - x) * (ex - x) + (ey - y) * (ey - y));
                    if (h > 0)
                        score += combat::safeSquareRoot(static_cast<std::uint64_t>(100 * h * h) * d2);
                    else
                        score += combat::safeSquareRoot(static_cast<std::uint64_t>(9 * o * o) * d2);
                }
            return score;
        };
        combat::MapPoint best{-1, -1};
        std::uint64_t bestScore = 0;
        for (std::int32_t x = x0; x <= x1; ++x)
            for (std::int32_t y = y0; y <= y1; ++y) {
                std::uint64_t const score = scoreOf(x, y);
                if (best.x < 0 || score > bestScore) {
                    best = combat::MapPoint{x, y};
                    bestScore = score;
                }
            }
        return best;
    }

    // The plan of one ready weapon, its first instance, at the target.
    static combat::FirePlan aimAt(std::int32_t target, std::uint64_t weapon = 0) {
        combat::FirePlan plan;
        plan.primaryTarget = target;
        plan.mounts = {combat::MountRef{combat::kWeaponList, weapon, 0, target}};
        return plan;
    }
};

TEST(SafeSquareRoot, FloorsEveryValue) {
    EXPECT_EQ(combat::safeSquareRoot(0), 0U);
    EXPECT_EQ(combat::safeSquareRoot(1), 1U);
    EXPECT_EQ(combat::safeSquareRoot(3), 1U);
    EXPECT_EQ(combat::safeSquareRoot(17800), 133U);
    EXPECT_EQ(combat::safeSquareRoot(162), 12U);
    EXPECT_EQ(combat::safeSquareRoot(~std::uint64_t{0}), 4294967295U);
    for (std::uint64_t root : {std::uint64_t{2}, std::uint64_t{1000}, std::uint64_t{3037000499}}) {
        EXPECT_EQ(combat::safeSquareRoot(root * root), root);
        EXPECT_EQ(combat::safeSquareRoot(root * root - 1), root - 1);
        EXPECT_EQ(combat::safeSquareRoot(root * root + 1), root);
    }
}

TEST_F(TacticsTest, TheSafeSquareOfTheWorkedExample) {
    std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
    ship(kThem, {kPlate}, 20, 10);
    at(mover).movementLeft = 3;
    // (7, 7) scores 133 + 12 = 145, as (7, 13) does; the first scanned wins.
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{7, 7}));
    at(mover).movementLeft = 0;
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{10, 10}));
    // Pieces of empires at peace neither threaten nor count.
    setTreaty(kUs, kThem, Treaty::MilitaryAlliance);
    at(mover).movementLeft = 3;
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{7, 7}));  // only our own ship weighs now
}

// Three crowded maps one after the other: the roots the safe square keeps
// from the maps before serve the next one as if worked out afresh.
TEST_F(TacticsTest, TheSafeSquareOfACrowdedMapMatchesTheScoreWorkedOutCellByCell) {
    setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);  // their ships are skipped
    for (std::uint64_t const seed : {5U, 6U, 7U}) {
        Random placing = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        std::int32_t const mover = ship(kUs, {kPlate}, 36, 31);
        placed.push_back(mover);
        for (int i = 0; i < 60; ++i) {
            EmpireId const owner = i % 3 == 0 ? kUs : i % 3 == 1 ? kThem : kOthers;
            placed.push_back(ship(owner, {kPlate}, static_cast<std::int32_t>(placing.below(72)),
                                  static_cast<std::int32_t>(placing.below(63))));
        }
        at(mover).movementLeft = 40;  // the whole map: enough roots to keep tables
        EXPECT_EQ(battle().safeSquare(mover), plainSafeSquare()) << seed;
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
}

// Crowds of many pieces to a cell weigh more than the roots the small tables
// hold: those maps are scored as the plain sum too, and so are the maps of
// few pieces to a cell after them.
TEST_F(TacticsTest, TheSafeSquareOfHeavyCrowdsMatchesTheScoreWorkedOutCellByCell) {
    setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);
    std::int32_t const mover = ship(kUs, {kPlate}, 36, 31);
    at(mover).movementLeft = 40;
    std::vector<std::int32_t> placed;
    for (auto const& [cx, cy, count] : {std::array<std::int32_t, 3>{10, 10, 70}, std::array<std::int32_t, 3>{60, 50, 3},
                                        std::array<std::int32_t, 3>{20, 55, 1}}) {
        for (std::int32_t i = 0; i < count; ++i) placed.push_back(ship(kThem, {kPlate}, cx, cy));
        placed.push_back(ship(kUs, {kPlate}, cx + 1, cy - 1));
    }
    for (std::int32_t i = 0; i < 240; ++i) placed.push_back(ship(kUs, {kPlate}, 50, 20));  // 9 x 240^2 is wide too
    EXPECT_EQ(battle().safeSquare(mover), plainSafeSquare());
    // The heavy crowds gone: every weight fits the small tables again.
    for (std::size_t i = 0; i < 70; ++i) battle().destroyPiece(placed[i], -1);
    for (std::size_t i = placed.size() - 240; i < placed.size(); ++i) battle().destroyPiece(placed[i], -1);
    EXPECT_EQ(battle().safeSquare(mover), plainSafeSquare());
}

// Movers of every reach on every part of the map, edges and corners too:
// the squares they reach, cut off by the edges, scored as the plain sum.
TEST_F(TacticsTest, TheSafeSquareWithinEveryReachMatchesTheScoreWorkedOutCellByCell) {
    setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);
    Random placing = Random::fromSeed(11);
    std::vector<std::int32_t> placed;
    for (int i = 0; i < 45; ++i) {
        EmpireId const owner = i % 3 == 0 ? kUs : i % 3 == 1 ? kThem : kOthers;
        auto const x = static_cast<std::int32_t>(placing.below(72));
        auto const y = static_cast<std::int32_t>(placing.below(63));
        // A few cells of two or three pieces.
        std::int32_t const pieces = i % 9 == 0 ? 3 : i % 5 == 0 ? 2 : 1;
        for (std::int32_t p = 0; p < pieces; ++p) placed.push_back(ship(owner, {kPlate}, x, y));
    }
    for (int trial = 0; trial < 60; ++trial) {
        auto const x = static_cast<std::int32_t>(trial % 4 == 0 ? placing.below(3) : placing.below(72));
        auto const y = static_cast<std::int32_t>(trial % 4 == 1 ? 62 - placing.below(3) : placing.below(63));
        std::int32_t const mover = ship(kUs, {kPlate}, x, y);
        auto const reach = static_cast<std::int32_t>(placing.below(trial % 3 == 0 ? 40 : 12));
        at(mover).movementLeft = reach;
        EXPECT_EQ(battle().safeSquare(mover), plainSafeSquare(std::max(x - reach, 0), std::min(x + reach, 71),
                                                              std::max(y - reach, 0), std::min(y + reach, 62)))
            << trial << " at " << x << ", " << y << " reach " << reach;
        battle().destroyPiece(mover, -1);
    }
}

// Hundreds of counted cells: the scores over the map run from well below
// 2^16 to well above it, and so do the sums of the roots of many cells.
TEST_F(TacticsTest, TheSafeSquareAmongHundredsOfCellsMatchesTheScoreWorkedOutCellByCell) {
    Random placing = Random::fromSeed(12);
    for (int i = 0; i < 200; ++i)
        ship(i % 4 == 0 ? kUs : kThem, {kPlate}, static_cast<std::int32_t>(placing.below(72)),
             static_cast<std::int32_t>(placing.below(63)));
    for (auto const& [x, y, reach] : {std::array<std::int32_t, 3>{36, 31, 40}, std::array<std::int32_t, 3>{3, 60, 9},
                                      std::array<std::int32_t, 3>{70, 2, 4}, std::array<std::int32_t, 3>{20, 30, 2}}) {
        std::int32_t const mover = ship(kUs, {kPlate}, x, y);
        at(mover).movementLeft = reach;
        EXPECT_EQ(battle().safeSquare(mover), plainSafeSquare(std::max(x - reach, 0), std::min(x + reach, 71),
                                                              std::max(y - reach, 0), std::min(y + reach, 62)))
            << x << ", " << y << " reach " << reach;
        battle().destroyPiece(mover, -1);
    }
}

// The cells one call counted, and how each owner's pieces weighed, are
// nothing to the next call: between calls pieces move, die and change hands
// (an ally's turning hostile among them), and every call is scored afresh.
TEST_F(TacticsTest, SuccessiveSafeSquaresAfterMovesDeathsAndCapturesMatchTheScoreWorkedOutCellByCell) {
    setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);
    Random placing = Random::fromSeed(13);
    std::vector<std::int32_t> placed;
    for (int i = 0; i < 90; ++i) {
        EmpireId const owner = i % 3 == 0 ? kUs : i % 3 == 1 ? kThem : kOthers;
        auto const x = static_cast<std::int32_t>(placing.below(72));
        auto const y = static_cast<std::int32_t>(placing.below(63));
        std::int32_t const crowd = i % 11 == 0 ? 2 : 1;
        for (std::int32_t p = 0; p < crowd; ++p) placed.push_back(ship(owner, {kPlate}, x, y));
    }
    for (int trial = 0; trial < 40; ++trial) {
        std::int32_t const moved = placed[placing.below(placed.size())];
        if (at(moved).alive != 0)
            battle().movePiece(moved, static_cast<std::int32_t>(placing.below(72)),
                               static_cast<std::int32_t>(placing.below(63)));
        if (trial % 4 == 1) battle().destroyPiece(placed[placing.below(placed.size())], -1);
        if (trial % 3 == 2) {
            combat::Piece& taken = at(placed[placing.below(placed.size())]);
            taken.owner = taken.owner == kOthers ? kThem : taken.owner == kThem ? kUs : kOthers;
        }
        auto const x = static_cast<std::int32_t>(placing.below(72));
        auto const y = static_cast<std::int32_t>(placing.below(63));
        std::int32_t const mover = ship(kUs, {kPlate}, x, y);
        auto const reach = static_cast<std::int32_t>(placing.below(trial % 5 == 0 ? 30 : 6));
        at(mover).movementLeft = reach;
        EXPECT_EQ(battle().safeSquare(mover), plainSafeSquare(std::max(x - reach, 0), std::min(x + reach, 71),
                                                              std::max(y - reach, 0), std::min(y + reach, 62)))
            << trial << " at " << x << ", " << y << " reach " << reach;
        battle().destroyPiece(mover, -1);
    }
}

// More weights than the kept roots hold: crowds of every size up to a
// cell's worth of seventy, so that the tables kept from one call make room
// before the next; movers of every small reach go on being scored as the
// plain sum, and so do those after the crowds are gone.
TEST_F(TacticsTest, TheSafeSquareAfterMoreWeightsThanAreKeptMatchesTheScoreWorkedOutCellByCell) {
    setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);
    Random placing = Random::fromSeed(14);
    std::vector<std::int32_t> crowds;
    for (std::int32_t crowd = 1; crowd <= 40; ++crowd) {
        EmpireId const owner = crowd % 2 == 0 ? kUs : kThem;
        auto const x = static_cast<std::int32_t>(placing.below(72));
        auto const y = static_cast<std::int32_t>(placing.below(63));
        for (std::int32_t p = 0; p < crowd; ++p) crowds.push_back(ship(owner, {kPlate}, x, y));
    }
    for (int trial = 0; trial < 24; ++trial) {
        if (trial == 16)
            for (std::int32_t const piece : crowds) battle().destroyPiece(piece, -1);
        auto const x = static_cast<std::int32_t>(placing.below(72));
        auto const y = static_cast<std::int32_t>(placing.below(63));
        std::int32_t const mover = ship(kUs, {kPlate}, x, y);
        auto const reach = static_cast<std::int32_t>(1 + placing.below(trial % 4 == 3 ? 6 : 2));
        at(mover).movementLeft = reach;
        EXPECT_EQ(battle().safeSquare(mover), plainSafeSquare(std::max(x - reach, 0), std::min(x + reach, 71),
                                                              std::max(y - reach, 0), std::min(y + reach, 62)))
            << trial << " at " << x << ", " << y << " reach " << reach;
        // A crowd of its own, of a size no call has met yet.
        for (std::int32_t p = 0; p < 41 + trial; ++p) crowds.push_back(ship(kUs, {kPlate}, x, y));
        battle().destroyPiece(mover, -1);
    }
}

TEST_F(TacticsTest, ACellWithAHostilePieceOnItScoresNothing) {
    std::int32_t const mover = ship(kUs, {kPlate}, 1, 1);
    at(mover).movementLeft = 1;
    // Hostiles on every other candidate: away from them would be best, but
    // each of those cells holds one.
    for (std::int32_t x = 0; x <= 2; ++x)
        for (std::int32_t y = 0; y <= 2; ++y)
            if (x != 1 || y != 1) ship(kThem, {kPlate}, x, y);
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{1, 1}));
}

TEST_F(TacticsTest, LandingGoesForTheLargestPopulationUnlessOrderedElsewhere) {
    std::int32_t const small = put(planetPiece({}, 5, kThem), 20, 20);
    std::int32_t const large = put(planetPiece({}, 8, kThem), 30, 20);
    std::int32_t const same = put(planetPiece({}, 8, kOthers), 40, 20);
    put(planetPiece({}, 50, kUs), 50, 20);  // our own is never a target
    std::int32_t const lander = ship(kUs, {kPlate}, 10, 10);
    EXPECT_EQ(battle().landingTarget(lander), large);
    EXPECT_NE(large, same);  // equal populations: the first

    Order attack;
    attack.kind = 2;
    at(small).objectId = ObjectId{7};
    attack.object = 7;
    at(lander).vehicle.orders = {attack};
    EXPECT_EQ(battle().landingTarget(lander), small);

    setTreaty(kUs, kThem, Treaty::MilitaryAlliance);
    at(lander).vehicle.orders.clear();
    EXPECT_EQ(battle().landingTarget(lander), same);
}

TEST_F(TacticsTest, BoardingSkipsShieldsAndEqualStrengthAndPrefersTheLaterHull) {
    std::int32_t const boarders = partNamed("Boarders 5");
    std::int32_t const boarder = ship(kUs, {boarders, boarders}, 10, 10);  // attack 10
    std::int32_t const near = ship(kThem, {kPlate}, 12, 10);
    std::int32_t const far = ship(kThem, {kPlate}, 40, 40, kBigShip);
    EXPECT_EQ(battle().boardingTarget(boarder), far);
    at(far).shields = 3;
    EXPECT_EQ(battle().boardingTarget(boarder), near);
    at(far).shields = 0;
    // Ten to defend against ten: not below the attack.
    std::int32_t const guarded = ship(kThem, {boarders, boarders}, 45, 45, kBigShip);
    at(far).alive = 0;
    EXPECT_EQ(battle().boardingStrength(guarded), 10);
    EXPECT_EQ(battle().boardingTarget(boarder), near);
}

TEST_F(TacticsTest, RamTargets) {
    std::int32_t const rammer = ship(kUs, {kPlate}, 10, 10);
    std::int32_t const near = ship(kThem, {kPlate}, 12, 10);
    std::int32_t const nearer = ship(kOthers, {kPlate}, 11, 11);
    EXPECT_EQ(battle().ramTarget(rammer), nearer);
    at(nearer).alive = 0;
    EXPECT_EQ(battle().ramTarget(rammer), near);

    std::int32_t const drones = put(groupPiece(kDrone, {kBlast}, 3, kUs), 30, 30);
    at(drones).droneTarget = near;
    EXPECT_EQ(battle().ramTarget(drones), near);
    battle().destroyPiece(near, -1);
    EXPECT_EQ(battle().ramTarget(drones), -1);
}

TEST_F(TacticsTest, FireMapsWeighTheDamageTypes) {
    struct Case {
        std::string weapon;
        std::int64_t perCell;
    };
    std::vector<Case> const cases = {{"Drain 12", 2}, {"Drain 13", 3}, {"Shove", 0}, {"Aimed Gun", 40}};
    for (Case const& c : cases) {
        std::int32_t const target = ship(kThem, {kPlate}, 30, 30);
        std::int32_t const shooter = ship(kUs, {partNamed(c.weapon)}, 10, 10);
        if (c.weapon == "Aimed Gun") {
            battle().destroyPiece(shooter, -1);
            std::int32_t const gunner = ship(kUs, {kAimedGun}, 10, 10);
            combat::CellMap const map = battle().fireMap(gunner, aimAt(target));
            EXPECT_EQ(map[30 * 72 + 31], 40);
            EXPECT_EQ(map[30 * 72 + 32], 39);
            EXPECT_EQ(map[30 * 72 + 30], 0);  // never the target's own cell
            battle().destroyPiece(gunner, -1);
        } else {
            combat::CellMap const map = battle().fireMap(shooter, aimAt(target));
            EXPECT_EQ(map[29 * 72 + 29], c.perCell) << c.weapon;
            EXPECT_EQ(map[30 * 72 + 32], 0) << c.weapon;
            battle().destroyPiece(shooter, -1);
        }
        battle().destroyPiece(target, -1);
    }
}

TEST_F(TacticsTest, PointBlankStandsBesideTheTargetOnOurSide) {
    std::int32_t const target = ship(kThem, {kPlate}, 30, 30);
    std::int32_t const shooter = ship(kUs, {kAimedGun}, 40, 25);
    EXPECT_EQ(battle().weaponRangeSquare(shooter, combat::MovementStrategy::PointBlank, target, -1, aimAt(target)),
              (combat::MapPoint{31, 29}));
}

TEST_F(TacticsTest, MaximumRangeStandsOffBeyondTheTargetsReach) {
    // An unarmed piece stands off at the target's reach 4 plus its speed 3
    // plus 2: distance 9 from the target's corner, or nowhere when no free
    // interior cell lies at that distance.
    struct Case {
        std::string name;
        std::int32_t x, y;  // the target's corner
        bool ringFilled;
        std::int64_t distance;  // -1: no square
    };
    std::vector<Case> const cases = {
        {"open field", 30, 30, false, 9},
        {"every interior cell at 9 taken", 1, 1, true, -1},
    };
    for (Case const& c : cases) {
        battleHeld.reset();
        for (EmpireId const side : {kUs, kThem}) {
            battle().sideRandom.try_emplace({side, false}, Random::fromSeed(31));
            battle().sideRandom.try_emplace({side, true}, Random::fromSeed(32));
        }
        std::int32_t const target = ship(kThem, {partNamed("Reach Four"), kEngine, kThrusters}, c.x, c.y);
        std::int32_t const unarmed = ship(kUs, {kPlate}, 50, 30);
        at(unarmed).movementLeft = 30;
        ASSERT_EQ(rules.weaponRange(at(target).weapons[0].entry), 4);
        ASSERT_EQ(battle().combatSpeedOf(target), 3);
        if (c.ringFilled) {
            for (std::int32_t x = 1; x <= 70; ++x)
                for (std::int32_t y = 1; y <= 61; ++y)
                    if (std::max(std::abs(x - c.x), std::abs(y - c.y)) == 9) ship(kUs, {kPlate}, x, y);
        }
        MapPoint const square =
            battle().weaponRangeSquare(unarmed, combat::MovementStrategy::MaximumWeaponsRange, target, -1, {});
        if (c.distance < 0) {
            EXPECT_EQ(square, (MapPoint{-1, -1})) << c.name;
        } else {
            ASSERT_GE(square.x, 0) << c.name;
            EXPECT_EQ(std::max(std::abs(square.x - c.x), std::abs(square.y - c.y)), c.distance) << c.name;
        }
    }
    // With no target and no danger near, there is no such square.
    battleHeld.reset();
    battle().sideRandom.try_emplace({kUs, false}, Random::fromSeed(31));
    std::int32_t const unarmed = ship(kUs, {kPlate}, 50, 30);
    at(unarmed).movementLeft = 30;
    EXPECT_EQ(battle().weaponRangeSquare(unarmed, combat::MovementStrategy::MaximumWeaponsRange, -1, -1, {}).x, -1);
}

TEST_F(TacticsTest, WeaponRangeSearchesNeverChooseABorderCell) {
    std::int32_t const target = ship(kThem, {kPlate}, 1, 1);
    std::int32_t const shooter = ship(kUs, {kAimedGun}, 20, 20);
    at(shooter).movementLeft = 30;
    Random const battleDraws = random;
    for (combat::MovementStrategy const strategy :
         {combat::MovementStrategy::MaximumWeaponsRange, combat::MovementStrategy::OptimalWeaponsRange,
          combat::MovementStrategy::ShortWeaponsRange}) {
        combat::MapPoint const square = battle().weaponRangeSquare(shooter, strategy, target, -1, aimAt(target));
        EXPECT_GE(square.x, 1);
        EXPECT_LE(square.x, 70);
        EXPECT_GE(square.y, 1);
        EXPECT_LE(square.y, 61);
    }
    // Optimal: the best fire (the gun's 40 at one square), no danger, the
    // three inside cells beside the target tied and drawn between.
    combat::MapPoint const optimal =
        battle().weaponRangeSquare(shooter, combat::MovementStrategy::OptimalWeaponsRange, target, -1, aimAt(target));
    EXPECT_EQ(std::max(std::abs(optimal.x - 1), std::abs(optimal.y - 1)), 1);
    // Ties are drawn from the side's own generator, never the battle's.
    EXPECT_EQ(random, battleDraws);
    EXPECT_NE(battle().sideRandom.at({kUs, false}), Random::fromSeed(31));
}

// Adds the value on the border of the square of side 2k + 1 around the
// cell, the square cut to the map: a ring past an edge runs along it.
void addBorder(combat::CellMap& map, std::int32_t cx, std::int32_t cy, std::int32_t k, std::int64_t value) {
    std::int32_t const x0 = std::max(cx - k, 0);
    std::int32_t const x1 = std::min(cx + k, combat::kLastColumn);
    std::int32_t const y0 = std::max(cy - k, 0);
    std::int32_t const y1 = std::min(cy + k, combat::kLastRow);
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t y = y0; y <= y1; ++y)
            if (x == x0 || x == x1 || y == y0 || y == y1) {
                std::int64_t& cell = map[static_cast<std::size_t>(y * combat::kMapWidth + x)];
                cell = saturatingAdd(cell, value);
            }
}

// The fire map as its rules read: two maps of the whole field, each ready
// mount's rings laid on one of them in plan order, one cell at a time.
combat::CellMap plainFireMap(combat::Battle const& battle, std::int32_t index, combat::FirePlan const& plan) {
    Rules const& rules = *battle.rules;
    GameState const& state = *battle.state;
    combat::CellMap pointDefense(static_cast<std::size_t>(combat::kMapCells), 0);
    combat::CellMap others(static_cast<std::size_t>(combat::kMapCells), 0);
    bool othersReach = false;
    combat::Piece const& shooter = battle.pieces.at(static_cast<std::size_t>(index));
    bool const units = shooter.kind == combat::PieceKind::UnitGroup;
    bool const smallCraft =
        units && (shooter.vehicleType == VehicleType::Fighter || shooter.vehicleType == VehicleType::Satellite);
    for (combat::MountRef const& ref : plan.mounts) {
        if (ref.target < 0 || static_cast<std::size_t>(ref.target) >= battle.pieces.size()) continue;
        auto const& list = ref.list == combat::kWarheadList ? shooter.warheads : shooter.weapons;
        if (ref.weapon >= list.size() || !battle.mountReady(index, ref)) continue;
        combat::WeaponMount const& weapon = list[static_cast<std::size_t>(ref.weapon)];
        combat::DamageType const type = weapon.damageType;
        if (type == combat::DamageType::PushesTarget || type == combat::DamageType::PullsTarget ||
            type == combat::DamageType::RandomTargetMovement)
            continue;
        combat::Piece const& aimed = battle.pieces[static_cast<std::size_t>(ref.target)];
        std::int64_t threshold = 0;
        if (!smallCraft && aimed.kind == combat::PieceKind::Vehicle) {
            std::int64_t regeneration = rules.vehicleAbilitySum(state, aimed.vehicle, AbilityType::ShieldRegeneration);
            std::int64_t hullArmor = 0;
            auto const design = static_cast<std::size_t>(aimed.vehicle.design);
            if (aimed.vehicle.design >= 0 && design < state.designs.size()) {
                Design const& own = state.designs[design];
                regeneration = saturatingAdd(regeneration, rules.hullAbilitySum(own, AbilityType::ShieldRegeneration));
                hullArmor = maxAbility(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(own.hull)),
                                       AbilityType::EmissiveArmor);
            }
            if (regeneration >= aimed.shields)
                threshold = std::max(rules.vehicleAbilityMax(state, aimed.vehicle, AbilityType::EmissiveArmor), hullArmor);
        }
        bool const fighters = units && shooter.vehicleType == VehicleType::Fighter;
        std::int64_t const shots = fighters ? battle.fighterShots(index, weapon) : 1;
        bool const isPointDefense =
            weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense;
        combat::CellMap& map = isPointDefense ? pointDefense : others;
        for (std::int32_t i = 1; i <= rules.weaponRange(weapon.entry); ++i) {
            std::int64_t damage = rules.weaponDamageAtRange(weapon.entry, i);
            if (type == combat::DamageType::ShieldsOnly || type == combat::DamageType::OnlyEngines ||
                type == combat::DamageType::OnlyMasterComputers)
                damage = (damage + 2) / 5;
            std::int64_t const value = damage < threshold ? 0 : saturatingMultiply(shots, damage);
            if (value == 0) continue;
            addBorder(map, std::clamp(aimed.x, 0, combat::kLastColumn), std::clamp(aimed.y, 0, combat::kLastRow), i,
                      value);
            if (!isPointDefense && value > 0) othersReach = true;
        }
    }
    return othersReach ? others : pointDefense;
}

// The danger map as its rules read: the threat, and each hostile seeker's
// rings by the damage at their distance.
combat::CellMap plainDangerMap(combat::Battle const& battle, std::int32_t index) {
    combat::CellMap danger = battle.threat;
    danger.resize(static_cast<std::size_t>(combat::kMapCells), 0);
    combat::Piece const& target = battle.pieces.at(static_cast<std::size_t>(index));
    for (combat::Piece const& seeker : battle.pieces) {
        if (seeker.alive == 0 || seeker.kind != combat::PieceKind::Seeker || seeker.seekTarget != index ||
            !battle.state->hostileEitherWay(seeker.owner, target.owner))
            continue;
        auto damageAt = [&](std::int32_t k) { return battle.rules->weaponDamageAtRange(seeker.seekerMount.entry, k); };
        std::int32_t reach = 1;
        for (std::int32_t k = 1; k <= 20; ++k)
            if (damageAt(k) >= 1) reach = k + 1;
        std::int32_t const cx = std::clamp(seeker.x, 0, combat::kLastColumn);
        std::int32_t const cy = std::clamp(seeker.y, 0, combat::kLastRow);
        for (std::int32_t k = 0; k < reach; ++k)
            if (damageAt(std::max(k, 1)) > 0) addBorder(danger, cx, cy, k, damageAt(std::max(k, 1)));
    }
    return danger;
}

// Generated fields of many armed pieces, seekers among them: every piece's
// fire map (under its own plan, and with all its mounts at one target) and
// danger map are those of the plain walks, one fire map after another, so
// that what one search leaves in the kept maps never shows in the next.
TEST_F(TacticsTest, FireAndDangerMapsAreThoseOfThePlainWalks) {
    std::vector<std::vector<std::int32_t>> const designs = {
        {kGun, kGun, kPointGun},       {kAimedGun, kRising, kRising}, {kShort, kShort, kShort, kShieldRegen},
        {partNamed("Drain 12"), kGun}, {partNamed("Shove"), kAimedGun}, {kScreen, kShort, kLauncher},
        {partNamed("Reach Four"), kPointGun, kPointGun}, {kPlate, kShield}};
    std::size_t compared = 0;
    std::size_t firing = 0;
    std::size_t chased = 0;
    for (std::uint64_t const seed : {5U, 17U, 2024U}) {
        Random placement = Random::fromSeed(seed);
        std::vector<std::int32_t> const placed = randomField(placement, 36, designs);
        std::int32_t const launcher = ship(kThem, {kLauncher}, 70, 61);
        for (std::size_t s = 0; s < 8 && s < placed.size(); ++s) {
            if (at(placed[s]).owner == kThem) continue;
            std::int32_t const salvo = seeker(kThem, placed[s], static_cast<std::int32_t>(placement.below(72)),
                                              static_cast<std::int32_t>(placement.below(63)));
            at(salvo).seekerMount = at(launcher).weapons.at(0);
        }
        for (std::int32_t const piece : placed) {
            if (at(piece).alive == 0) continue;
            combat::computeThreatMap(battle(), at(piece).owner);
            EXPECT_EQ(battle().dangerMap(piece), plainDangerMap(battle(), piece)) << seed << " " << piece;
            chased += plainDangerMap(battle(), piece) != battle().threat ? 1 : 0;
            combat::FirePlan const own = battle().planFire(piece, false, false);
            combat::FirePlan atOne = own;
            std::int32_t const aimed = placed[placement.below(placed.size())];
            for (combat::MountRef& ref : atOne.mounts) ref.target = aimed;
            for (combat::FirePlan const* plan : std::vector<combat::FirePlan const*>{&own, &atOne}) {
                combat::CellMap const expected = plainFireMap(battle(), piece, *plan);
                EXPECT_EQ(battle().fireMap(piece, *plan), expected) << seed << " " << piece;
                ++compared;
                firing += std::any_of(expected.begin(), expected.end(), [](std::int64_t v) { return v > 0; }) ? 1 : 0;
            }
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
        battle().destroyPiece(launcher, -1);
    }
    EXPECT_GT(compared, 100U);
    EXPECT_GT(firing, 50U);
    EXPECT_GT(chased, 3U);
}

// Seekers after one piece share their rings only with seekers of their own
// entry: salvos of three launchers, in runs and in turn, lay the plain
// walk's danger map.
TEST_F(TacticsTest, SeekersOfSeveralEntriesAfterOnePieceLayThePlainWalksDanger) {
    std::int32_t const piece = ship(kUs, {kPlate}, 30, 30);
    std::vector<combat::WeaponMount> mounts;
    for (std::int32_t const launcher : {kLauncher, kSwiftSeeker, kShortSeeker})
        mounts.push_back(at(ship(kThem, {launcher}, 60 + static_cast<std::int32_t>(mounts.size()), 60)).weapons.at(0));
    std::int32_t const pattern[] = {0, 0, 1, 0, 2, 2, 1, 1, 0, 2};
    for (std::size_t i = 0; i < std::size(pattern); ++i) {
        std::int32_t const salvo = seeker(kThem, piece, 20 + 3 * static_cast<std::int32_t>(i), 25 + static_cast<std::int32_t>(i % 4));
        at(salvo).seekerMount = mounts.at(static_cast<std::size_t>(pattern[i]));
    }
    combat::computeThreatMap(battle(), kUs);
    combat::CellMap const plain = plainDangerMap(battle(), piece);
    EXPECT_EQ(battle().dangerMap(piece), plain);
    EXPECT_NE(plain, battle().threat);
}

// The mounts of one entry deal the same values at targets of one
// threshold alone: a ship of four guns with its mounts at a plain target
// and a glowing one (whose armor takes the guns' weaker ranges), in turn
// and in runs, lays the rings of the plain walk.
TEST_F(TacticsTest, MountsOfOneEntryAtTargetsOfTwoThresholdsLayThePlainWalksRings) {
    std::int32_t const shooter = ship(kUs, {kGun, kGun, kGun, kGun, kGun}, 30, 30);
    std::int32_t const plain = ship(kThem, {kPlate}, 40, 34);
    std::int32_t const glowing = ship(kThem, {partNamed("Glow 30")}, 22, 27);
    combat::computeThreatMap(battle(), kUs);
    combat::FirePlan const own = battle().planFire(shooter, false, false);
    ASSERT_GE(own.mounts.size(), 5U);
    for (std::size_t const run : {1U, 2U, 3U}) {
        combat::FirePlan plan = own;
        for (std::size_t i = 0; i < plan.mounts.size(); ++i)
            plan.mounts[i].target = (i / run) % 2 == 0 ? plain : glowing;
        combat::CellMap const expected = plainFireMap(battle(), shooter, plan);
        EXPECT_EQ(battle().fireMap(shooter, plan), expected) << run;
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](std::int64_t v) { return v > 0; })) << run;
    }
}

// Seekers listed when the threat map was made, some dead since, and others
// launched after it, at pieces chosen at random: every piece's danger map is
// the plain walk's, and both kinds of seeker show in some.
TEST_F(TacticsTest, DangerMapsFindTheSeekersListedAndThoseLaunchedSince) {
    std::vector<std::vector<std::int32_t>> const designs = {{kGun, kGun}, {kShort, kPlate}, {kAimedGun, kShield}};
    std::size_t compared = 0;
    std::size_t listedChase = 0;
    std::size_t addedChase = 0;
    for (std::uint64_t const seed : {3U, 11U, 404U}) {
        Random placement = Random::fromSeed(seed);
        std::vector<std::int32_t> const placed = randomField(placement, 24, designs);
        std::int32_t const launcher = ship(kThem, {kLauncher}, 70, 61);
        auto const launch = [&](std::size_t count) {
            std::vector<std::int32_t> salvos;
            for (std::size_t s = 0; s < count; ++s) {
                std::int32_t const aimed = placed[placement.below(placed.size())];
                EmpireId const by = at(aimed).owner == kThem ? kUs : kThem;
                std::int32_t const salvo = seeker(by, aimed, static_cast<std::int32_t>(placement.below(72)),
                                                  static_cast<std::int32_t>(placement.below(63)));
                at(salvo).seekerMount = at(launcher).weapons.at(0);
                salvos.push_back(salvo);
            }
            return salvos;
        };
        std::vector<std::int32_t> const listed = launch(12);
        combat::computeThreatMap(battle(), kUs);
        for (std::size_t s = 0; s < listed.size(); s += 3) battle().destroyPiece(listed[s], -1);
        std::vector<std::int32_t> const added = launch(6);
        auto const chasing = [&](std::vector<std::int32_t> const& salvos, std::int32_t piece) {
            return std::any_of(salvos.begin(), salvos.end(), [&](std::int32_t salvo) {
                return at(salvo).alive != 0 && at(salvo).seekTarget == piece &&
                       battle().state->hostileEitherWay(at(salvo).owner, at(piece).owner);
            });
        };
        for (std::int32_t const piece : placed) {
            if (at(piece).alive == 0) continue;
            EXPECT_EQ(battle().dangerMap(piece), plainDangerMap(battle(), piece)) << seed << " " << piece;
            ++compared;
            listedChase += chasing(listed, piece) ? 1 : 0;
            addedChase += chasing(added, piece) ? 1 : 0;
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
        for (std::int32_t const salvo : listed) battle().destroyPiece(salvo, -1);
        for (std::int32_t const salvo : added) battle().destroyPiece(salvo, -1);
        battle().destroyPiece(launcher, -1);
    }
    EXPECT_GT(compared, 20U);
    EXPECT_GT(listedChase, 3U);
    EXPECT_GT(addedChase, 3U);
}

// The best free interior cell by a key (none: no key), every cell looked
// at, x outer and y inner, exact ties drawn one in ten: the weapon-range
// searches as a reader of the rules would run them, one after the other.
template <typename KeyOf>
MapPoint plainBestCell(combat::Battle const& battle, KeyOf keyOf, Random& dice) {
    MapPoint best{-1, -1};
    std::array<std::int64_t, 3> bestKey{};
    for (std::int32_t x = 1; x <= combat::kLastColumn - 1; ++x) {
        for (std::int32_t y = 1; y <= combat::kLastRow - 1; ++y) {
            if (battle.grid[static_cast<std::size_t>(y * combat::kMapWidth + x)] != combat::kFreeCell) continue;
            std::optional<std::array<std::int64_t, 3>> const key = keyOf(x, y);
            if (!key) continue;
            if (best.x < 0 || *key > bestKey) {
                best = MapPoint{x, y};
                bestKey = *key;
            } else if (*key == bestKey && dice.below(10) == 0) {
                best = MapPoint{x, y};
            }
        }
    }
    return best;
}

// The optimal weapon range's square worked out search by search, with the
// fallback when nothing can be fired on.
MapPoint plainOptimalSquare(combat::Battle const& battle, std::int32_t index, std::int32_t primary,
                            combat::FirePlan const& plan, Random& dice) {
    combat::CellMap const fire = battle.fireMap(index, plan);
    combat::CellMap const danger = battle.dangerMap(index);
    combat::Piece const& mover = battle.pieces[static_cast<std::size_t>(index)];
    auto const cell = [](std::int32_t x, std::int32_t y) { return static_cast<std::size_t>(y * combat::kMapWidth + x); };
    auto const distance = [](combat::Piece const& from, std::int32_t x, std::int32_t y) {
        return std::int64_t{std::max(std::abs(from.x - x), std::abs(from.y - y))};
    };
    auto const fromTarget = [&](std::int32_t x, std::int32_t y) {
        return primary < 0 ? 0 : distance(battle.pieces[static_cast<std::size_t>(primary)], x, y);
    };
    using Key = std::optional<std::array<std::int64_t, 3>>;
    auto const fallback = [&]() -> MapPoint {
        if (primary < 0) {
            for (std::int32_t x = std::max(mover.x - 10, 0); x <= std::min(mover.x + 10, combat::kLastColumn); ++x)
                for (std::int32_t y = std::max(mover.y - 10, 0); y <= std::min(mover.y + 10, combat::kLastRow); ++y)
                    if (danger[cell(x, y)] > 0) return MapPoint{mover.x, mover.y};
        }
        combat::Piece const& from = primary < 0 ? mover : battle.pieces[static_cast<std::size_t>(primary)];
        std::int64_t const way = primary < 0 ? -1 : 1;
        MapPoint const found = plainBestCell(
            battle,
            [&](std::int32_t x, std::int32_t y) -> Key {
                return std::array<std::int64_t, 3>{-danger[cell(x, y)], way * distance(from, x, y), 0};
            },
            dice);
        return found.x < 0 ? MapPoint{mover.x, mover.y} : found;
    };
    MapPoint const safe = plainBestCell(
        battle,
        [&](std::int32_t x, std::int32_t y) -> Key {
            if (danger[cell(x, y)] != 0 || fire[cell(x, y)] <= 0) return std::nullopt;
            return std::array<std::int64_t, 3>{fire[cell(x, y)], -fromTarget(x, y), 0};
        },
        dice);
    if (safe.x >= 0) return safe;
    auto const ratio = [&](std::int32_t x, std::int32_t y) {
        return saturatingMultiply(danger[cell(x, y)], 1000) / fire[cell(x, y)];
    };
    MapPoint const weighed = plainBestCell(
        battle,
        [&](std::int32_t x, std::int32_t y) -> Key {
            if (fire[cell(x, y)] <= 0) return std::nullopt;
            return std::array<std::int64_t, 3>{-ratio(x, y), -fromTarget(x, y), 0};
        },
        dice);
    if (weighed.x < 0) return fallback();
    if (ratio(weighed.x, weighed.y) < 9999) return weighed;
    combat::CellMap crowd(static_cast<std::size_t>(combat::kMapCells), 0);
    for (combat::Piece const& piece : battle.pieces)
        if (piece.alive != 0 && piece.owner == mover.owner && piece.x >= 0 && piece.x <= combat::kLastColumn &&
            piece.y >= 0 && piece.y <= combat::kLastRow)
            ++crowd[cell(piece.x, piece.y)];
    return plainBestCell(
        battle,
        [&](std::int32_t x, std::int32_t y) -> Key {
            if (fire[cell(x, y)] <= 0) return std::nullopt;
            return std::array<std::int64_t, 3>{fire[cell(x, y)], -danger[cell(x, y)], -crowd[cell(x, y)]};
        },
        dice);
}

// A piece's three asks of the optimal square, with its own plan and, for the
// fallback, at another piece and at none: each square and the side's draws
// are those of the searches one by one. `seen` is told each square and
// whether its ask drew.
template <typename Seen>
void expectOptimalAsks(combat::Battle& battle, std::uint64_t seed, std::int32_t piece, combat::FirePlan const& own,
                       std::int32_t other, Seen&& seen) {
    std::vector<std::pair<combat::FirePlan, std::int32_t>> const asks = {
        {own, own.primaryTarget}, {combat::FirePlan{}, other}, {combat::FirePlan{}, -1}};
    std::pair<EmpireId, bool> const dice{battle.pieces[static_cast<std::size_t>(piece)].owner, false};
    for (auto const& ask : asks) {
        Random expectedDraws = battle.sideRandom.at(dice);
        Random const before = expectedDraws;
        MapPoint const expected = plainOptimalSquare(battle, piece, ask.second, ask.first, expectedDraws);
        MapPoint const square =
            battle.weaponRangeSquare(piece, combat::MovementStrategy::OptimalWeaponsRange, ask.second, -1, ask.first);
        EXPECT_EQ(square, expected) << seed << " piece " << piece << " at " << ask.second;
        EXPECT_EQ(battle.sideRandom.at(dice), expectedDraws) << seed << " piece " << piece;
        seen(square, expectedDraws != before);
    }
}

// Generated fields, every piece asked for its optimal square with its own
// plan and, for the fallback, with none: the square and the side's draws
// are those of the searches run one by one over the whole interior.
TEST_F(TacticsTest, OptimalSquaresAreThoseOfTheSearchesOneByOne) {
    std::vector<std::vector<std::int32_t>> const designs = mixedDesigns();
    std::size_t compared = 0;
    std::size_t drawn = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> squares;
    for (std::uint64_t const seed : {3U, 41U, 977U}) {
        Random placement = Random::fromSeed(seed);
        std::vector<std::int32_t> const placed = randomField(placement, seed == 3U ? 12 : 40, designs);
        for (std::int32_t const piece : placed) {
            if (at(piece).alive == 0) continue;
            combat::computeThreatMap(battle(), at(piece).owner);
            combat::FirePlan const own = battle().planFire(piece, false, false);
            std::int32_t const other = placed[placement.below(placed.size())];
            expectOptimalAsks(battle(), seed, piece, own, other, [&](MapPoint square, bool drew) {
                drawn += drew ? 1 : 0;
                squares.insert({square.x, square.y});
                ++compared;
            });
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
    EXPECT_GT(compared, 150U);
    EXPECT_GT(drawn, 50U);
    EXPECT_GT(squares.size(), 40U);
}

// Generated fields, every piece asked five times for its optimal square with
// its own plan: twice as it stands (the second ask finds the rings, target
// square, danger and grid cells of the first and plays its draws again), then
// moved onto the square it was given (the same rings over other cells), then
// after a piece of the field has stepped aside, then after the target has.
// Each square and the side's draws are those of the searches one by one,
// with the kept answers and without them.
TEST_F(TacticsTest, KeptOptimalAnswersAreThoseOfTheSearchesOneByOne) {
    std::vector<std::vector<std::int32_t>> const designs = mixedDesigns();
    std::size_t compared = 0;
    std::size_t drawn = 0;
    std::size_t moved = 0;
    auto const moveTo = [&](std::int32_t piece, MapPoint square) {
        battle().clearFromGrid(piece);
        at(piece).x = square.x;
        at(piece).y = square.y;
        battle().markOnGrid(piece);
        ++moved;
    };
    auto const stepAside = [&](std::int32_t piece) {
        if (piece < 0 || at(piece).alive == 0) return;
        for (auto const& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
            std::int32_t const x = at(piece).x + dx;
            std::int32_t const y = at(piece).y + dy;
            if (x < 1 || x > combat::kLastColumn - 1 || y < 1 || y > combat::kLastRow - 1 ||
                battle().cellAt(x, y) != combat::kFreeCell)
                continue;
            moveTo(piece, MapPoint{x, y});
            return;
        }
    };
    for (bool const kept : {true, false}) {
        combat::keepRangeSearches(kept);
        for (std::uint64_t const seed : {5U, 88U, 2024U}) {
            Random placement = Random::fromSeed(seed);
            std::vector<std::int32_t> const placed = randomField(placement, 40, designs);
            for (std::int32_t const piece : placed) {
                if (at(piece).alive == 0) continue;
                combat::computeThreatMap(battle(), at(piece).owner);
                combat::FirePlan const own = battle().planFire(piece, false, false);
                std::pair<EmpireId, bool> const dice{at(piece).owner, false};
                MapPoint given{-1, -1};
                for (std::int32_t ask = 0; ask < 5; ++ask) {
                    if (ask == 2 && given.x >= 0 && battle().cellAt(given.x, given.y) == combat::kFreeCell)
                        moveTo(piece, given);
                    if (ask == 3) stepAside(placed[placement.below(placed.size())]);
                    if (ask == 4) stepAside(own.primaryTarget);
                    Random expectedDraws = battle().sideRandom.at(dice);
                    Random const before = expectedDraws;
                    MapPoint const expected =
                        plainOptimalSquare(battle(), piece, own.primaryTarget, own, expectedDraws);
                    MapPoint const square = battle().weaponRangeSquare(
                        piece, combat::MovementStrategy::OptimalWeaponsRange, own.primaryTarget, -1, own);
                    EXPECT_EQ(square, expected) << seed << " piece " << piece << " ask " << ask << " " << kept;
                    EXPECT_EQ(battle().sideRandom.at(dice), expectedDraws) << seed << " piece " << piece;
                    drawn += expectedDraws != before ? 1 : 0;
                    ++compared;
                    given = square;
                }
            }
            for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
        }
    }
    combat::keepRangeSearches(true);
    EXPECT_GT(compared, 500U);
    EXPECT_GT(drawn, 150U);
    EXPECT_GT(moved, 200U);
}

// Generated fields with hostile salvos after some of the pieces, placed
// anywhere up to the map's edges: the search lays their rings on the threat
// map itself while it runs. Each piece's optimal square and draws are those
// of the searches one by one over its danger map, under every strategy the
// threat map after the search is the one made before it, and a danger map
// asked afterwards is the plain one.
TEST_F(TacticsTest, SalvosAfterAPieceLeaveTheThreatMapAsItWas) {
    std::vector<std::vector<std::int32_t>> const designs = mixedDesigns();
    std::size_t compared = 0;
    std::size_t chased = 0;
    for (std::uint64_t const seed : {9U, 64U, 1201U}) {
        Random placement = Random::fromSeed(seed);
        std::vector<std::int32_t> const placed = randomField(placement, 30, designs);
        std::int32_t const launcher = ship(kThem, {kLauncher}, 70, 61);
        std::vector<std::int32_t> salvos;
        for (std::size_t s = 0; s < 12 && s < placed.size(); ++s) {
            if (at(placed[s]).owner == kThem) continue;
            for (std::int32_t n = 0; n < 2; ++n) {
                std::int32_t const salvo =
                    seeker(kThem, placed[s], static_cast<std::int32_t>(placement.below(72)),
                           static_cast<std::int32_t>(placement.below(63)));
                at(salvo).seekerMount = at(launcher).weapons.at(0);
                salvos.push_back(salvo);
            }
        }
        for (std::int32_t const piece : placed) {
            if (at(piece).alive == 0) continue;
            combat::computeThreatMap(battle(), at(piece).owner);
            combat::CellMap const threat = battle().threat;
            chased += battle().dangerMap(piece) != threat ? 1 : 0;
            combat::FirePlan const own = battle().planFire(piece, false, false);
            std::int32_t const other = placed[placement.below(placed.size())];
            expectOptimalAsks(battle(), seed, piece, own, other, [&](MapPoint, bool) {
                EXPECT_EQ(battle().threat, threat) << seed << " piece " << piece;
                ++compared;
            });
            for (combat::MovementStrategy const strategy :
                 {combat::MovementStrategy::MaximumWeaponsRange, combat::MovementStrategy::ShortWeaponsRange,
                  combat::MovementStrategy::PointBlank}) {
                static_cast<void>(battle().weaponRangeSquare(piece, strategy, own.primaryTarget, -1, own));
                EXPECT_EQ(battle().threat, threat) << seed << " piece " << piece;
            }
            EXPECT_EQ(battle().dangerMap(piece), plainDangerMap(battle(), piece)) << seed << " " << piece;
        }
        for (std::int32_t const salvo : salvos) battle().destroyPiece(salvo, -1);
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
        battle().destroyPiece(launcher, -1);
    }
    EXPECT_GT(compared, 150U);
    EXPECT_GT(chased, 10U);
}

// Each piece asked for its optimal square again and again, with a hostile
// salvo after it that moves between the asks, is shot down and followed by
// another, and with the threat map made again, as it was and after a piece
// has moved to a cell anywhere: each square and the side's draws are those
// of the searches one by one, whether the threat map and the rings laid on
// it are those an answer was kept over or not.
TEST_F(TacticsTest, KeptOptimalAnswersFollowTheSalvosAndTheThreatMap) {
    std::vector<std::vector<std::int32_t>> const designs = mixedDesigns();
    std::size_t compared = 0;
    std::size_t drawn = 0;
    for (std::uint64_t const seed : {12U, 345U, 6789U}) {
        Random placement = Random::fromSeed(seed);
        std::vector<std::int32_t> const placed = randomField(placement, 36, designs);
        std::int32_t const launcher = ship(kThem, {kLauncher}, 70, 61);
        auto const near = [&](std::int32_t piece) {
            auto const offset = [&] { return static_cast<std::int32_t>(placement.below(13)) - 6; };
            return MapPoint{std::clamp(at(piece).x + offset(), 0, combat::kLastColumn),
                            std::clamp(at(piece).y + offset(), 0, combat::kLastRow)};
        };
        for (std::int32_t const piece : placed) {
            if (at(piece).alive == 0) continue;
            EmpireId const owner = at(piece).owner;
            EmpireId const hunter = owner == kThem ? kUs : kThem;
            auto const launch = [&] {
                MapPoint const from = near(piece);
                std::int32_t const salvo = seeker(hunter, piece, from.x, from.y);
                at(salvo).seekerMount = at(launcher).weapons.at(0);
                return salvo;
            };
            combat::computeThreatMap(battle(), owner);
            combat::FirePlan const own = battle().planFire(piece, false, false);
            std::int32_t salvo = launch();
            std::pair<EmpireId, bool> const dice{owner, false};
            for (std::int32_t ask = 0; ask < 7; ++ask) {
                if (ask == 1 || ask == 6) {
                    MapPoint const to = near(piece);
                    at(salvo).x = to.x;
                    at(salvo).y = to.y;
                }
                if (ask == 2) combat::computeThreatMap(battle(), owner);
                if (ask == 3) {
                    std::int32_t const other = placed[placement.below(placed.size())];
                    auto const x = 1 + static_cast<std::int32_t>(placement.below(70));
                    auto const y = 1 + static_cast<std::int32_t>(placement.below(61));
                    if (other != piece && at(other).alive != 0 && battle().cellAt(x, y) == combat::kFreeCell) {
                        battle().clearFromGrid(other);
                        at(other).x = x;
                        at(other).y = y;
                        battle().markOnGrid(other);
                    }
                    combat::computeThreatMap(battle(), owner);
                }
                if (ask == 4) battle().destroyPiece(salvo, -1);
                if (ask == 5) salvo = launch();
                Random expectedDraws = battle().sideRandom.at(dice);
                Random const before = expectedDraws;
                MapPoint const expected =
                    plainOptimalSquare(battle(), piece, own.primaryTarget, own, expectedDraws);
                MapPoint const square = battle().weaponRangeSquare(
                    piece, combat::MovementStrategy::OptimalWeaponsRange, own.primaryTarget, -1, own);
                EXPECT_EQ(square, expected) << seed << " piece " << piece << " ask " << ask;
                EXPECT_EQ(battle().sideRandom.at(dice), expectedDraws) << seed << " piece " << piece << " ask " << ask;
                drawn += expectedDraws != before ? 1 : 0;
                ++compared;
            }
            battle().destroyPiece(salvo, -1);
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
        battle().destroyPiece(launcher, -1);
    }
    EXPECT_GT(compared, 300U);
    EXPECT_GT(drawn, 100U);
}

// Pieces of one cell and of four put on the map, taken off, put back where
// cells are free, stepped and moved anywhere up to and past the map's edges: every
// row of the grid whose cells changed has a new stamp, which the kept range
// answers read for the cells of the row.
TEST_F(TacticsTest, EveryRowOfTheGridWrittenHasANewStamp) {
    std::vector<std::vector<std::int32_t>> const designs = mixedDesigns();
    std::size_t changedRows = 0;
    for (std::uint64_t const seed : {8U, 222U}) {
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> placed = randomField(dice, 20, designs);
        for (std::int32_t i = 0; i < 4; ++i) {
            combat::Piece rock;
            rock.kind = combat::PieceKind::Obstacle;
            rock.size = 4;
            placed.push_back(put(std::move(rock), 10 + 15 * i, 30));
        }
        for (std::int32_t step = 0; step < 400; ++step) {
            std::vector<std::int32_t> const cells = battle().grid;
            auto const stamps = battle().gridRowStamps;
            std::int32_t const piece = placed[dice.below(placed.size())];
            switch (dice.below(5)) {
            case 0: battle().clearFromGrid(piece); break;
            case 1: battle().markOnGrid(piece); break;
            case 2: battle().markFreeCellsOnGrid(piece); break;
            case 3:
                battle().movePiece(piece, at(piece).x + static_cast<std::int32_t>(dice.below(3)) - 1,
                                   at(piece).y + static_cast<std::int32_t>(dice.below(3)) - 1);
                break;
            default:
                battle().clearFromGrid(piece);
                at(piece).x = static_cast<std::int32_t>(dice.below(78)) - 3;
                at(piece).y = static_cast<std::int32_t>(dice.below(69)) - 3;
                battle().markFreeCellsOnGrid(piece);
                break;
            }
            for (std::int32_t y = 0; y < combat::kMapHeight; ++y) {
                auto const from = cells.begin() + y * combat::kMapWidth;
                if (std::equal(from, from + combat::kMapWidth, battle().grid.begin() + y * combat::kMapWidth)) continue;
                EXPECT_NE(battle().gridRowStamps[static_cast<std::size_t>(y)], stamps[static_cast<std::size_t>(y)])
                    << seed << " step " << step << " row " << y;
                ++changedRows;
            }
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
    EXPECT_GT(changedRows, 300U);
}

// Fields where every cell a short gun reaches near its target is deadly and
// equally so (their guns do the same at every range), our own salvos in
// flight over the free cells there: the crowd decides between the cells,
// and from ask to ask, the salvos moved on, the square and the draws are
// those of the searches one by one with the crowd counted afresh.
TEST_F(TacticsTest, DeadlySquaresWeighTheCrowdOfEachAskAlone) {
    std::int32_t const flat = partNamed("Flat Twenty");
    std::size_t deadly = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> squares;
    for (std::uint64_t const seed : {7U, 58U, 311U}) {
        Random placement = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        std::int32_t const target = ship(kThem, {kPlate}, 36, 31);
        placed.push_back(target);
        for (std::int32_t i = 0; i < 8; ++i) {
            auto const x = 44 + static_cast<std::int32_t>(placement.below(6));
            auto const y = 28 + static_cast<std::int32_t>(placement.below(8));
            if (battle().cellAt(x, y) == combat::kFreeCell) placed.push_back(ship(kThem, {flat, flat}, x, y));
        }
        std::int32_t const shooter = ship(kUs, {kShort}, 30, 31);
        placed.push_back(shooter);
        std::vector<std::int32_t> salvos;
        for (std::int32_t i = 0; i < 14; ++i) salvos.push_back(seeker(kUs, target, 33, 28));
        combat::computeThreatMap(battle(), kUs);
        combat::FirePlan const plan = aimAt(target);
        for (std::int32_t ask = 0; ask < 12; ++ask) {
            for (std::int32_t const salvo : salvos) {
                at(salvo).x = 33 + static_cast<std::int32_t>(placement.below(7));
                at(salvo).y = 28 + static_cast<std::int32_t>(placement.below(7));
            }
            std::pair<EmpireId, bool> const dice{kUs, false};
            Random expectedDraws = battle().sideRandom.at(dice);
            MapPoint const expected = plainOptimalSquare(battle(), shooter, target, plan, expectedDraws);
            MapPoint const square =
                battle().weaponRangeSquare(shooter, combat::MovementStrategy::OptimalWeaponsRange, target, -1, plan);
            EXPECT_EQ(square, expected) << seed << " ask " << ask;
            EXPECT_EQ(battle().sideRandom.at(dice), expectedDraws) << seed << " ask " << ask;
            combat::CellMap const fire = battle().fireMap(shooter, plan);
            combat::CellMap const danger = battle().dangerMap(shooter);
            auto const cell = static_cast<std::size_t>(square.y * combat::kMapWidth + square.x);
            deadly += fire[cell] > 0 && saturatingMultiply(danger[cell], 1000) / fire[cell] >= 9999 ? 1 : 0;
            squares.insert({square.x, square.y});
        }
        for (std::int32_t const salvo : salvos) battle().destroyPiece(salvo, -1);
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
    EXPECT_GT(deadly, 30U);
    EXPECT_GT(squares.size(), 10U);
}

// Generated fields whose ships take damage, run dry, change hands, gain
// experience and are laid up again and again: the speed and to-hit figures
// the battle keeps for a piece are those worked out afresh, and the kinds
// a piece's point defense may aim at cover every point-defense weapon it
// carries.
TEST_F(TacticsTest, KeptFiguresAreThoseWorkedOutAgain) {
    std::vector<std::vector<std::int32_t>> const designs = {
        {kEngine, kEngine, kQuarters, kGun, kAimPlus}, {kEngine, kComputer, kPointGun},
        {kEngine, kEngine, kEngine, kScreen},          {kEngine, kThrusters, kQuarters, kPointGun, kScreen},
        {kPlate, kGun, kAimMinus},                     {kEngine, kEngine, kComputer, kQuarters, kAimPlusII}};
    std::set<std::int32_t> speeds;
    std::set<std::pair<std::int32_t, std::int32_t>> toHits;
    std::size_t compared = 0;
    std::size_t guarded = 0;
    for (std::uint64_t const seed : {3U, 41U, 977U}) {
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        for (std::int32_t i = 0; i < 24; ++i) {
            auto const x = static_cast<std::int32_t>(2 * (i % 12) * 3);
            auto const y = static_cast<std::int32_t>(10 + 20 * (i / 12) + static_cast<std::int32_t>(dice.below(5)));
            EmpireId const owner = i % 2 == 0 ? kUs : kThem;
            auto const& parts = designs[dice.below(designs.size())];
            placed.push_back(i % 5 == 4 ? put(groupPiece(kFighter, parts, 2, owner), x, y) : ship(owner, parts, x, y));
        }
        for (std::int32_t const piece : placed) {
            combat::TargetKinds carried = 0;
            for (combat::WeaponMount const& weapon : at(piece).weapons)
                if (weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense)
                    carried |= weapon.targetMask;
            EXPECT_EQ(at(piece).pointDefenseTargets & carried, carried) << seed << " " << piece;
            guarded += carried != 0 ? 1 : 0;
        }
        for (int step = 0; step < 40; ++step) {
            std::int32_t const piece = placed[dice.below(placed.size())];
            Vehicle& vehicle = at(piece).vehicle;
            switch (dice.below(6)) {
            case 0: toggleEntryDamage(state, vehicle, dice); battle().damageWritten(piece); break;
            case 1: vehicle.supply = vehicle.supply > 0 ? 0 : 50; break;
            case 2: vehicle.owner = vehicle.owner == kUs ? kThem : kUs; break;
            case 3: vehicle.status = vehicle.status == kVehicleMothballed ? kVehicleNormal : kVehicleMothballed; break;
            case 4: vehicle.experience = (vehicle.experience + 15) % 60; break;
            default: vehicle.component_damage.clear(); battle().damageWritten(piece); break;
            }
            for (std::int32_t const other : placed) {
                std::int32_t const expected = rules.vehicleSpeed(state, at(other).vehicle);
                ASSERT_EQ(battle().vehicleSpeedOf(other), expected) << seed << " step " << step << " piece " << other;
                speeds.insert(expected);
                ++compared;
                // The to-hit figures with what the battle kept, and worked
                // out with nothing kept.
                battle().updateToHitModifiers(other);
                std::pair<std::int32_t, std::int32_t> const kept{at(other).toHitOffense, at(other).toHitDefense};
                battle().toHits.clear();
                battle().updateToHitModifiers(other);
                ASSERT_EQ(kept, std::make_pair(at(other).toHitOffense, at(other).toHitDefense))
                    << seed << " step " << step << " piece " << other;
                toHits.insert(kept);
            }
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
    EXPECT_GT(compared, 1'000U);
    EXPECT_GT(speeds.size(), 2U);
    EXPECT_GT(toHits.size(), 2U);
    EXPECT_GT(guarded, 10U);
}

}  // namespace
}  // namespace vastrel::game::battletest
