// Seekers in flight: waiting out their launch round, flying at their speed,
// striking with the table entry for the distance flown, and removed when
// their target is gone or at peace or their weapon runs out of reach.

#include "field_fixture.h"

#include "game/battle/battle_detail.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace vastrel::game::battletest {
namespace {

using combat::PieceKind;

constexpr std::uint8_t kHitEvent = 2;

struct SeekerTest : FieldTest {
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // A salvo of two seekers fired by `launcher` with its first weapon.
    std::int32_t salvo(std::int32_t launcher, std::int32_t target, std::int32_t x, std::int32_t y) {
        combat::Piece const& from = at(launcher);
        combat::Piece seeker;
        seeker.kind = PieceKind::Seeker;
        seeker.owner = from.owner;
        seeker.startOwner = from.owner;
        seeker.seekTarget = target;
        seeker.seekerLauncher = launcher;
        seeker.seekerLauncherSerial = from.serial;
        seeker.seekerMount = from.weapons.at(0);
        seeker.seekerSpeed = from.weapons.at(0).component->weapon.seekerSpeed;
        seeker.seekerHitPoints = 10;
        seeker.seekerCount = 2;
        seeker.seekerLaunchRound = battle().round;
        return put(std::move(seeker), x, y);
    }
    // Forty tries at a piece on a free square of the box, the sides taking
    // turns: fighter groups, seeker launchers and point-defense ships.
    struct Crowd {
        std::vector<std::int32_t> placed;
        std::vector<std::int32_t> launchers;
        std::int32_t screened = -1;  // the first point-defense ship
    };
    template <class Below>
    Crowd crowd(Below const& below, std::int32_t x0, std::int32_t width, std::int32_t y0, std::int32_t height) {
        Crowd made;
        for (std::int32_t i = 0; i < 40; ++i) {
            std::int32_t const x = x0 + below(width);
            std::int32_t const y = y0 + below(height);
            if (battle().cellAt(x, y) != combat::kFreeCell) continue;
            EmpireId const owner = i % 2 == 0 ? kUs : kThem;
            if (i % 5 == 4) {
                made.placed.push_back(put(groupPiece(kFighter, {kGun}, 2, owner), x, y));
            } else if (i % 5 == 3) {
                made.launchers.push_back(ship(owner, {kSwiftSeeker, kPlate}, x, y));
                made.placed.push_back(made.launchers.back());
            } else {
                made.placed.push_back(ship(owner, {kScreen, kScreen, kPlate}, x, y));
                if (made.screened < 0) made.screened = made.placed.back();
            }
        }
        return made;
    }
    std::size_t hits() const {
        std::size_t count = 0;
        for (auto const& event : battleHeld->record.events) count += event.kind == kHitEvent ? 1 : 0;
        return count;
    }
};

TEST_F(SeekerTest, WaitsItsLaunchRoundThenStrikesWithTheEntryForTheDistance) {
    std::int32_t const launcher = ship(kUs, {kSwiftSeeker}, 10, 30);
    std::int32_t const target = ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate}, 17, 30);
    std::int32_t const seeker = salvo(launcher, target, 11, 30);  // 6 squares to fly

    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).x, 11);
    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).x, 15);
    EXPECT_EQ(at(seeker).seekerTravelled, 4);
    EXPECT_EQ(at(seeker).alive, 1);
    EXPECT_EQ(hits(), 0u);

    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).alive, 0);
    ASSERT_EQ(hits(), 1u);
    auto const hit = std::find_if(battle().record.events.begin(), battle().record.events.end(),
                                  [](auto const& event) { return event.kind == kHitEvent; });
    EXPECT_EQ(hit->piece, seeker);
    EXPECT_EQ(hit->target, target);
    EXPECT_EQ(hit->amount, 2 * 35);  // two seekers, the table's 35 at range 6
    EXPECT_EQ(hit->value1, 1);
    EXPECT_EQ(battle().currentShooter, -1);
}

TEST_F(SeekerTest, ALostTargetOrPeaceRemovesTheSalvoWithoutDamage) {
    for (bool const peace : {false, true}) {
        std::int32_t const launcher = ship(kUs, {kSwiftSeeker}, 10, 30);
        std::int32_t const target = ship(kThem, {kPlate}, 17, 30);
        std::int32_t const seeker = salvo(launcher, target, 11, 30);
        ++battle().round;
        if (peace)
            setTreaty(kUs, kThem, Treaty::NonAggression);
        else
            battle().destroyPiece(target, -1);
        std::size_t const before = hits();
        // The salvo of a destroyed target is already gone with it.
        if (!peace) {
            EXPECT_EQ(at(seeker).alive, 0);
        }
        battle().moveSeekers(kUs);
        EXPECT_EQ(at(seeker).alive, 0) << peace;
        EXPECT_EQ(at(seeker).x, 11) << peace;
        EXPECT_EQ(hits(), before) << peace;
        setTreaty(kUs, kThem, Treaty::War);
        battle().destroyPiece(launcher, -1);
        battle().destroyPiece(target, -1);
    }
}

TEST_F(SeekerTest, RunsOutAfterTheLastSquareWithDamage) {
    std::int32_t const launcher = ship(kUs, {kShortSeeker}, 10, 30);  // speed 10, damage to range 6
    std::int32_t const target = ship(kThem, {kPlate}, 19, 30);
    std::int32_t const seeker = salvo(launcher, target, 11, 30);  // 8 squares to fly
    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).alive, 0);
    EXPECT_EQ(at(seeker).seekerTravelled, 7);
    EXPECT_EQ(at(seeker).x, 18);
    EXPECT_EQ(hits(), 0u);
    EXPECT_EQ(at(target).alive, 1);
}

TEST_F(SeekerTest, AKillByASeekerCreditsItsLauncher) {
    std::int32_t const launcher = ship(kUs, {kSwiftSeeker}, 10, 30);
    std::int32_t const target = ship(kThem, {kPlate}, 12, 30);
    std::int32_t const seeker = salvo(launcher, target, 11, 30);
    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(target).alive, 0);
    EXPECT_EQ(at(seeker).alive, 0);
    Design const& design = state.designs[static_cast<std::size_t>(at(launcher).vehicle.design)];
    EXPECT_GT(design.enemy_tonnage_destroyed, 0);
    EXPECT_EQ(state.empires[0].experience, 0);
}

// Seeded fields of point-defense ships among fighters and salvoes, the
// ships stepping about, salvoes launched and flying and pieces taken out:
// after every step (and the shots it draws) the live list a ship's step
// walks holds every piece alive, in list order, beside them only pieces
// taken out, and the blocks a salvo's step asks, while they hold, have
// every piece whose point defense reaches a salvo's cell.
TEST_F(SeekerTest, KeptListsAndBlocksHoldEveryPieceTheReactionsMayAsk) {
    std::size_t defendersAsked = 0;
    auto const liveListHolds = [&] {
        battle().listLivePieces();
        std::vector<std::int32_t> const& live = battle().livePieces;
        if (std::adjacent_find(live.begin(), live.end(), std::greater_equal<>{}) != live.end()) return false;
        if (!live.empty() && static_cast<std::size_t>(live.back()) >= battle().pieces.size()) return false;
        for (std::size_t i = 0; i < battle().pieces.size(); ++i)
            if (at(static_cast<std::int32_t>(i)).alive != 0 &&
                !std::binary_search(live.begin(), live.end(), static_cast<std::int32_t>(i)))
                return false;
        // The seekers and unit groups among them, in their order, beside
        // them only those taken out, and the others' kinds among those a
        // ship's point defense is told they have.
        std::vector<std::int32_t> const& small = battle().liveSmallPieces;
        std::size_t kept = 0;
        for (std::int32_t const i : live) {
            combat::Piece const& piece = at(i);
            if (piece.kind == PieceKind::Seeker || piece.kind == PieceKind::UnitGroup) {
                if (kept < small.size() && small[kept] == i)
                    ++kept;
                else if (piece.alive != 0)
                    return false;
            } else if ((combat::detail::targetBitOf(piece) & ~battle().liveLargeKinds) != 0) {
                return false;
            }
        }
        return kept == small.size();
    };
    // The list of point defenders, while it is taken as current, names every
    // piece with point defense and no other, in list order.
    auto const defendersHold = [&] {
        if (!battle().pointDefendersCurrent()) return true;
        std::vector<std::int32_t> defending;
        for (std::size_t i = 0; i < battle().pieces.size(); ++i)
            if (combat::detail::hasPointDefense(at(static_cast<std::int32_t>(i))))
                defending.push_back(static_cast<std::int32_t>(i));
        ++defendersAsked;
        return defending == battle().pointDefenders;
    };
    std::size_t asked = 0;
    auto const blocksHold = [&] {
        if (!battle().pointDefendersCurrent() || !battle().defenderBlocksHold()) return true;
        std::vector<std::int32_t> const& defenders = battle().pointDefenders;
        for (std::size_t s = 0; s < battle().pieces.size(); ++s) {
            combat::Piece const& salvo = at(static_cast<std::int32_t>(s));
            if (salvo.kind != PieceKind::Seeker || salvo.alive == 0 || salvo.x < 0 || salvo.x > combat::kLastColumn ||
                salvo.y < 0 || salvo.y > combat::kLastRow)
                continue;
            std::vector<std::int32_t> const& block =
                battle().defenderBlocks[static_cast<std::size_t>((salvo.y / 8) * 9 + salvo.x / 8)];
            for (std::size_t k = 0; k < defenders.size(); ++k) {
                std::int32_t const gap = battle().gapDistance(defenders[k], static_cast<std::int32_t>(s));
                if (gap > at(defenders[k]).pointDefenseReach) continue;
                ++asked;
                if (!std::binary_search(block.begin(), block.end(), static_cast<std::int32_t>(k))) return false;
            }
        }
        return true;
    };
    auto const fired = [&] {
        return std::count_if(battle().record.events.begin(), battle().record.events.end(),
                             [](auto const& event) { return event.kind == 1; });
    };
    std::size_t steps = 0;
    for (std::uint64_t const seed : {3U, 11U, 29U}) {
        Random dice = Random::fromSeed(seed);
        auto const below = [&](std::size_t n) { return static_cast<std::int32_t>(dice.below(n)); };
        auto [placed, launchers, screened] = crowd(below, 20, 30, 20, 20);
        for (std::int32_t turn = 0; turn < 30; ++turn) {
            // Now and then a fighter group joins, or a copy of a point-defense
            // ship with its mounts as they are.
            if (std::int32_t const x = 20 + below(30), y = 20 + below(20);
                turn % 5 == 2 && battle().cellAt(x, y) == combat::kFreeCell) {
                if (turn % 10 == 2 && screened >= 0) {
                    combat::Piece copy = at(screened);
                    copy.x = x;
                    copy.y = y;
                    copy.alive = 1;
                    placed.push_back(battle().addPiece(std::move(copy)));
                    battle().markOnGrid(placed.back());
                    ASSERT_TRUE(defendersHold()) << seed << " " << turn;
                } else {
                    placed.push_back(put(groupPiece(kFighter, {kGun}, 2, turn % 2 == 0 ? kUs : kThem), x, y));
                }
            }
            for (std::int32_t const launcher : launchers) {
                if (at(launcher).alive == 0) continue;
                std::int32_t const aimed = placed[static_cast<std::size_t>(below(placed.size()))];
                if (at(aimed).alive == 0 || at(aimed).owner == at(launcher).owner) continue;
                salvo(launcher, aimed, at(launcher).x + below(3) - 1, at(launcher).y + below(3) - 1);
            }
            for (std::int32_t const piece : placed) {
                combat::Piece const& mover = at(piece);
                if (mover.alive == 0 || mover.kind != PieceKind::Vehicle) continue;
                std::int32_t const x = mover.x + below(3) - 1;
                std::int32_t const y = mover.y + below(3) - 1;
                if (!battle().squareFree(x, y, mover.size, piece)) continue;
                at(piece).movementLeft = 1;
                battle().stepPiece(piece, x, y);
                ++steps;
                ASSERT_TRUE(liveListHolds()) << seed << " " << turn << " " << piece;
                ASSERT_TRUE(blocksHold()) << seed << " " << turn << " " << piece;
                ASSERT_TRUE(defendersHold()) << seed << " " << turn << " " << piece;
            }
            ++battle().round;
            battle().moveSeekers(turn % 2 == 0 ? kUs : kThem);
            ASSERT_TRUE(blocksHold()) << seed << " " << turn;
            ASSERT_TRUE(defendersHold()) << seed << " " << turn;
            if (turn % 4 == 3) battle().destroyPiece(placed[static_cast<std::size_t>(below(placed.size()))], -1);
            if (turn % 9 == 8) battle().livePiecesStale = true;  // as a round begins
            ASSERT_TRUE(liveListHolds()) << seed << " " << turn;
        }
        for (std::size_t i = 0; i < battle().pieces.size(); ++i)
            if (at(static_cast<std::int32_t>(i)).alive != 0) battle().destroyPiece(static_cast<std::int32_t>(i), -1);
    }
    EXPECT_GT(steps, 500U);
    EXPECT_GT(defendersAsked, 500U);
    EXPECT_GT(asked, 20U);
    EXPECT_GT(fired(), 50);
}

// Seeded fields of point-defense ships moved about one, two or three at a
// time, now and then off the map, grown or with a longer or no reach: the
// blocks brought up to date after each move are those made afresh, and stay
// so move after move.
TEST_F(SeekerTest, RefreshedDefenderBlocksAreThoseMadeAfresh) {
    std::size_t moved = 0;
    std::size_t entries = 0;
    for (std::uint64_t const seed : {4U, 17U, 60U}) {
        Random dice = Random::fromSeed(seed);
        auto const below = [&](std::size_t n) { return static_cast<std::int32_t>(dice.below(n)); };
        std::vector<std::int32_t> defenders;
        for (std::int32_t i = 0; i < 30; ++i) {
            std::int32_t const x = below(combat::kMapWidth);
            std::int32_t const y = below(combat::kMapHeight);
            if (battle().cellAt(x, y) != combat::kFreeCell) continue;
            std::int32_t const placed = ship(i % 2 == 0 ? kUs : kThem, {kScreen, kPlate}, x, y);
            if (i % 3 == 0) continue;  // a ship of no point defense among them
            defenders.push_back(placed);
        }
        battle().listPointDefenders();
        battle().refreshDefenderBlocks();
        for (std::int32_t step = 0; step < 300; ++step) {
            std::int32_t const count = 1 + below(3);
            for (std::int32_t n = 0; n < count; ++n) {
                combat::Piece& piece = at(defenders[static_cast<std::size_t>(below(defenders.size()))]);
                switch (below(8)) {
                case 0: piece.x = below(combat::kMapWidth + 6) - 3; break;
                case 1: piece.y = below(combat::kMapHeight + 6) - 3; break;
                case 2: piece.size = 1 + below(2); break;
                case 3: piece.pointDefenseReach = below(30) - 1; break;
                default:
                    piece.x = std::clamp(piece.x + below(3) - 1, 0, combat::kLastColumn);
                    piece.y = std::clamp(piece.y + below(3) - 1, 0, combat::kLastRow);
                    break;
                }
                ++moved;
            }
            battle().refreshDefenderBlocks();
            ASSERT_TRUE(battle().defenderBlocksHold()) << seed << " " << step;
            std::vector<std::vector<std::int32_t>> const kept = battle().defenderBlocks;
            std::vector<combat::Battle::DefenderMark> const marks = battle().defenderMarks;
            battle().mapDefenderBlocks();
            ASSERT_EQ(kept, battle().defenderBlocks) << seed << " " << step;
            ASSERT_TRUE(marks == battle().defenderMarks) << seed << " " << step;
            for (std::vector<std::int32_t> const& block : kept) entries += block.size();
            // The next moves start from the blocks brought up to date, not
            // from those made afresh.
            battle().defenderBlocks = kept;
            battle().defenderMarks = marks;
        }
        for (std::size_t i = 0; i < battle().pieces.size(); ++i)
            if (at(static_cast<std::int32_t>(i)).alive != 0) battle().destroyPiece(static_cast<std::int32_t>(i), -1);
    }
    EXPECT_GT(moved, 1000U);
    EXPECT_GT(entries, 10'000U);
}

// Seeded marks of every square, on the map, off it, of no size and of any
// reach, some at the ends of the numbers: the cells of the map a mark lets
// pass are those further off its square than its reach, yet within the
// furthest a mount looks, by the gap between the squares.
TEST(DefenderMarkTest, PassedCellsAreThoseOutOfReachByTheGap) {
    Random dice = Random::fromSeed(91);
    auto const below = [&](std::size_t n) { return static_cast<std::int32_t>(dice.below(n)); };
    auto const any = [&](std::int32_t low, std::int32_t high) {
        switch (below(12)) {
        case 0: return std::numeric_limits<std::int32_t>::min();
        case 1: return std::numeric_limits<std::int32_t>::max();
        default: return low + below(static_cast<std::size_t>(high - low + 1));
        }
    };
    auto const spanGap = [](std::int64_t from, std::int64_t fromSize, std::int64_t to, std::int64_t toSize) {
        return std::max<std::int64_t>({to - (from + fromSize) + 1, from - (to + toSize) + 1, 0});
    };
    std::size_t passed = 0;
    std::size_t asked = 0;
    for (std::int32_t n = 0; n < 3000; ++n) {
        combat::Piece piece;
        piece.x = any(-90, combat::kMapWidth + 90);
        piece.y = any(-90, combat::kMapHeight + 90);
        piece.size = below(8) == 0 ? any(-3, 0) : 1 + below(4);
        piece.pointDefenseReach = any(-3, combat::kWeaponMountRange + 3);
        combat::Battle::DefenderMark const mark = combat::Battle::DefenderMark::of(n, piece);
        for (std::int32_t c = 0; c < 40; ++c) {
            std::int32_t const x = below(combat::kMapWidth);
            std::int32_t const y = below(combat::kMapHeight);
            std::int64_t const gap = std::max(spanGap(piece.x, piece.size, x, 1), spanGap(piece.y, piece.size, y, 1));
            bool const plain = gap <= combat::kWeaponMountRange && gap > piece.pointDefenseReach;
            ASSERT_EQ(mark.passesCell(x, y), plain) << piece.x << " " << piece.y << " " << piece.size << " "
                                                    << piece.pointDefenseReach << " at " << x << " " << y;
            passed += plain ? 1 : 0;
            ++asked;
        }
    }
    EXPECT_GT(passed, asked / 10);
    EXPECT_LT(passed, asked - asked / 10);
}

// Seeded fields of point-defense ships walking among seekers, launchers
// and fighter groups, some pieces taken out and some joining: after every
// step and flight the kept blocks of a walking ship's point defense hold
// every piece alive in the block of its corner (or among those off the
// map), and the defender marks taken to hold without a look at them do.
TEST_F(SeekerTest, KeptPassingBlocksAndUnmovedMarksAreThosePiecesStandOn) {
    auto const passingHold = [&] {
        battle().refreshPassingBlocks();
        combat::Battle::PassingBlocks const& kept = battle().passingBlocks;
        if (kept.piecesOf != battle().pieces.size() || kept.slotOf.size() != battle().pieces.size()) return false;
        std::vector<std::int32_t> seen(battle().pieces.size(), 0);
        auto const listHolds = [&](std::vector<std::int32_t> const& list, std::int32_t slot) {
            if (!std::is_sorted(list.begin(), list.end())) return false;
            for (std::int32_t const i : list) {
                if (i < 0 || static_cast<std::size_t>(i) >= seen.size() || seen[static_cast<std::size_t>(i)]++ != 0)
                    return false;
                // Those taken out may wait in a list until a walk meets them.
                if (at(i).alive != 0 && kept.slotOf[static_cast<std::size_t>(i)] != slot) return false;
            }
            return true;
        };
        if (!listHolds(kept.elsewhere, -1)) return false;
        for (std::size_t b = 0; b < kept.blocks.size(); ++b)
            if (!listHolds(kept.blocks[b], static_cast<std::int32_t>(b))) return false;
        for (std::size_t i = 0; i < battle().pieces.size(); ++i) {
            combat::Piece const& piece = at(static_cast<std::int32_t>(i));
            if (piece.alive == 0) continue;
            bool const onMap = piece.size >= 1 && piece.x >= 0 && piece.x <= combat::kLastColumn && piece.y >= 0 &&
                               piece.y <= combat::kLastRow;
            std::int32_t const slot = onMap ? (piece.y / 8) * 9 + piece.x / 8 : -1;
            if (seen[i] != 1 || kept.slotOf[i] != slot) return false;
            if (onMap && piece.size > kept.largest) return false;
        }
        return true;
    };
    std::size_t unmoved = 0;
    auto const marksHold = [&] {
        if (!battle().pointDefendersCurrent() || !battle().defenderMarksUnmoved()) return true;
        ++unmoved;
        return battle().defenderBlocksHold();
    };
    std::size_t steps = 0;
    for (std::uint64_t const seed : {5U, 23U, 71U}) {
        Random dice = Random::fromSeed(seed);
        auto const below = [&](std::size_t n) { return static_cast<std::int32_t>(dice.below(n)); };
        auto [placed, launchers, screened] = crowd(below, 15, 40, 15, 30);
        static_cast<void>(screened);
        for (std::int32_t turn = 0; turn < 24; ++turn) {
            for (std::int32_t const launcher : launchers) {
                if (at(launcher).alive == 0) continue;
                std::int32_t const aimed = placed[static_cast<std::size_t>(below(placed.size()))];
                if (at(aimed).alive == 0 || at(aimed).owner == at(launcher).owner) continue;
                salvo(launcher, aimed, at(launcher).x + below(3) - 1, at(launcher).y + below(3) - 1);
            }
            if (std::int32_t const x = 15 + below(40), y = 15 + below(30);
                turn % 4 == 1 && battle().cellAt(x, y) == combat::kFreeCell)
                placed.push_back(put(groupPiece(kFighter, {kGun}, 2, turn % 2 == 0 ? kUs : kThem), x, y));
            // Each ship walks two steps, as a walk toward a square does.
            for (std::int32_t const piece : placed) {
                if (at(piece).alive == 0 || at(piece).kind != PieceKind::Vehicle) continue;
                battle().walkingPiece = piece;
                for (std::int32_t step = 0; step < 2 && at(piece).alive != 0; ++step) {
                    std::int32_t const x = at(piece).x + below(3) - 1;
                    std::int32_t const y = at(piece).y + below(3) - 1;
                    if (!battle().squareFree(x, y, at(piece).size, piece)) continue;
                    at(piece).movementLeft = 1;
                    battle().stepPiece(piece, x, y);
                    ++steps;
                    ASSERT_TRUE(marksHold()) << seed << " " << turn << " " << piece;
                }
                battle().walkingPiece = -1;
                battle().defenderBlocksChecked = false;
                ASSERT_TRUE(passingHold()) << seed << " " << turn << " " << piece;
            }
            ++battle().round;
            battle().moveSeekers(turn % 2 == 0 ? kUs : kThem);
            ASSERT_TRUE(marksHold()) << seed << " " << turn;
            ASSERT_TRUE(passingHold()) << seed << " " << turn;
            if (turn % 3 == 2) battle().destroyPiece(placed[static_cast<std::size_t>(below(placed.size()))], -1);
        }
        for (std::size_t i = 0; i < battle().pieces.size(); ++i)
            if (at(static_cast<std::int32_t>(i)).alive != 0) battle().destroyPiece(static_cast<std::int32_t>(i), -1);
    }
    EXPECT_GT(steps, 500U);
    EXPECT_GT(unmoved, 100U);
}

}  // namespace
}  // namespace vastrel::game::battletest
