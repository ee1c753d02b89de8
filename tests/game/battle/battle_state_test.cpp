/*
 * Checks a battle's piece list, its map and the figures worked out from them, against hand-worked
 * numbers or plainer computations written out in the tests. Pieces go in through addPiece, and the
 * index it returns is both what other battle methods take and the number markOnGrid writes into
 * cells. The battle points at the fixture's rules, state and random, so a test can change the
 * state or compare the generator after a call. A test that needs another, untouched battle calls
 * battleHeld.reset() before battle().
 */
#include "battle_fixture.h"

#include "game/battle/battle_detail.h"
#include "game/combat/strategies.h"
#include "game/queries/unit_stacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace vastrel::game::battletest {
namespace {

using combat::Battle;
using combat::kFreeCell;
using combat::kMapCells;
using combat::Piece;
using combat::PieceKind;

// How many cells of the map name the piece; every cell is read through
// the bounds-checked accessor of the grid.
std::int32_t cellsOf(Battle const& battle, std::int32_t piece) {
    std::int32_t count = 0;
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(kMapCells); ++cell) {
        if (battle.grid.at(cell) == piece) ++count;
    }
    return count;
}

// Writes the bare number without adding a piece, since cells hold plain indices. Callers of
// findFreeSpot fill with 0 and pass 1 as the piece whose own cells count as free; passing the fill
// number there would make the whole map look free.
void fillMap(Battle& battle, std::int32_t piece) { std::fill(battle.grid.begin(), battle.grid.end(), piece); }

// The kinds a point-defense walk aims at, looked up by type, are those of
// targetBitOf within the kinds, for every kind set and every piece kind and
// vehicle type a piece may hold (numbers past the named ones included).
TEST(KindsWithin, AreTheTargetBitsWithinTheKinds) {
    std::size_t aimed = 0;
    for (unsigned kinds = 0; kinds < 256; ++kinds) {
        combat::detail::KindsWithin const within(static_cast<combat::TargetKinds>(kinds));
        for (unsigned kind = 0; kind < 8; ++kind) {
            for (unsigned type : {0U, 1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U, 9U, 15U, 128U, 255U}) {
                Piece piece;
                piece.kind = static_cast<PieceKind>(kind);
                piece.vehicleType = static_cast<VehicleType>(type);
                combat::TargetKinds const expected =
                    static_cast<combat::TargetKinds>(kinds & combat::detail::targetBitOf(piece));
                // 256 kind sets, 8 kinds and 13 types make 26,624 comparisons, so the ASSERT stops
                // at the first mismatch, and the three numbers are enough to repeat it.
                ASSERT_EQ(within.of(piece), expected) << kinds << " " << kind << " " << type;
                aimed += expected != 0 ? 1 : 0;
            }
        }
    }
    // Guards against an empty pass: if nearly no piece had a target bit, both sides would be 0 and
    // the comparisons would still hold.
    EXPECT_GT(aimed, 5'000U);
}

constexpr std::int32_t kEmpires = 70;

// kEmpires empires, their treaties drawn one way at a time; one in every
// `unmetOneIn` (if not 0) has met nobody.
GameState drawnRelations(Random& dice, std::uint64_t unmetOneIn) {
    GameState state;
    state.empires.resize(kEmpires);
    for (Empire& empire : state.empires) {
        // A skipped empire keeps an empty relations list, so a treaty lookup has to cope with a
        // missing entry. With unmetOneIn 5, about 14 of the 70 empires end up that way.
        if (unmetOneIn != 0 && dice.below(unmetOneIn) == 0) continue;
        empire.relations.resize(kEmpires);
        // Each row is drawn on its own, so A's treaty with B need not match B's with A, and an
        // empire's entry for itself is random too.
        for (Relation& relation : empire.relations) relation.treaty = static_cast<std::uint8_t>(dice.below(kTreatyCount));
    }
    return state;
}

// The hostility a walk over the pieces asks owner after owner, each kept
// once asked, is hostileEitherWay of the side and the owner, for owners met
// in any order, those past the ids kept (and none) among them, treaties
// one way only and empires not met.
TEST(HostileTo, IsHostilityEitherWayForEveryOwnerInAnyOrder) {
    Random dice = Random::fromSeed(7);
    GameState const state = drawnRelations(dice, 5);
    std::size_t hostile = 0;
    std::size_t asked = 0;
    for (std::int32_t side = -1; side < kEmpires + 2; side += 3) {
        combat::detail::HostileTo hostileTo(state, EmpireId{side});
        // One HostileTo answers all 400 asks. With 73 possible owners an owner comes back about
        // five times, so kept answers are compared as well as first ones.
        for (std::int32_t ask = 0; ask < 400; ++ask) {
            // below(73) gives 0 to 72, so owners run from -1 to 71; 70 and 71 name no empire in
            // the state.
            EmpireId const owner{static_cast<std::int32_t>(dice.below(kEmpires + 3)) - 1};
            bool const expected = state.hostileEitherWay(EmpireId{side}, owner);
            ASSERT_EQ(hostileTo(owner), expected) << side << " " << owner.value;
            hostile += expected ? 1 : 0;
            ++asked;
        }
    }
    // Both answers have to turn up in number, or a constant answer could have matched throughout.
    EXPECT_GT(hostile, asked / 4);
    EXPECT_LT(hostile, asked);
}

// The target lists leave a side's own pieces to the hostility test alone.
TEST(HostileTo, NoSideIsHostileToItselfWhateverWasAskedBefore) {
    Random dice = Random::fromSeed(11);
    // With 0 nobody is left unmet, so every empire also has a randomly drawn treaty with itself.
    // The answer for the side itself must be false whatever that entry says.
    GameState const state = drawnRelations(dice, 0);
    for (std::int32_t side = -1; side < kEmpires + 2; ++side) {
        combat::detail::HostileTo hostileTo(state, EmpireId{side});
        EXPECT_FALSE(hostileTo(EmpireId{side})) << side;
        for (std::int32_t ask = 0; ask < 20; ++ask) {
            (void)hostileTo(EmpireId{static_cast<std::int32_t>(dice.below(kEmpires + 3)) - 1});
            EXPECT_FALSE(hostileTo(EmpireId{side})) << side;
        }
    }
}

TEST_F(BattleTest, StartsWithAFreeMapAndTheInitialValues) {
    Battle& b = battle();
    // 72 columns by 63 rows make 4536 cells. Tests below index the grid as y * 72 + x, so a change
    // of the map's width breaks them as well as this size.
    ASSERT_EQ(b.grid.size(), static_cast<std::size_t>(4536));
    EXPECT_TRUE(std::all_of(b.grid.begin(), b.grid.end(), [](std::int32_t cell) { return cell == kFreeCell; }));
    EXPECT_EQ(b.record.turn, 12);
    EXPECT_EQ(b.record.location, (Location{SystemId{0}, Sector{}}));
    EXPECT_EQ(b.record.turn_empire, -1);
    EXPECT_EQ(b.settings, combat::combatSettings(rules));
    EXPECT_EQ(b.round, 1);
    EXPECT_EQ(b.maxSatellites, 100);
    EXPECT_EQ(b.maxMines, 100);
    EXPECT_EQ(b.phase, combat::BattlePhase::Running);
    EXPECT_EQ(b.noneControlled, 1);
    EXPECT_EQ(b.scriptsMayControl, 1);
    EXPECT_TRUE(b.threatSide.isNone());
    EXPECT_TRUE(b.currentActor.isNone());
    EXPECT_EQ(b.currentShooter, -1);
    EXPECT_EQ(b.orderLog, nullptr);
    // The battle keeps the addresses of the fixture's objects. Later tests lean on this when they
    // set strategies after the battle exists, or compare random before and after a call.
    EXPECT_EQ(b.rules, &rules);
    EXPECT_EQ(b.state, &state);
    EXPECT_EQ(b.random, &random);
}

TEST_F(BattleTest, AddingPiecesGivesSerialsAndRecordEntries) {
    Battle& b = battle();
    Piece ship = vehiclePiece(kShip, {kGun});
    ship.x = 3;
    ship.y = 4;
    Piece group = groupPiece(kSatellite, {kGun}, 7, EmpireId{1});
    Piece planet = planetPiece({}, 10, EmpireId{2});
    planet.objectId = ObjectId{5};
    // Index and serial agree here only because no piece has died: the index is the place in the
    // list, the serial is one past the highest among the living.
    EXPECT_EQ(b.addPiece(ship), 0);
    EXPECT_EQ(b.addPiece(group), 1);
    EXPECT_EQ(b.addPiece(planet), 2);
    EXPECT_EQ(b.pieces[0].serial, 0);
    EXPECT_EQ(b.pieces[1].serial, 1);
    EXPECT_EQ(b.pieces[2].serial, 2);
    ASSERT_EQ(b.record.pieces.size(), 3U);
    ASSERT_EQ(b.acted.size(), 3U);

    BattleRecord::Piece const& first = b.record.pieces[0];
    EXPECT_EQ(first.kind, 0);
    EXPECT_EQ(first.design, ship.vehicle.design);
    EXPECT_EQ(first.vehicle, ship.vehicleId);
    EXPECT_EQ(first.x, 3);
    EXPECT_EQ(first.y, 4);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.damage, -1);
    EXPECT_TRUE(first.survivor.isNone());
    EXPECT_EQ(b.record.pieces[1].count, 7);
    EXPECT_EQ(b.record.pieces[1].owner, EmpireId{1});
    EXPECT_EQ(b.record.pieces[2].design, -1);
    EXPECT_EQ(b.record.pieces[2].planet, ObjectId{5});
    EXPECT_EQ(b.record.pieces[2].kind, 1);

    // A seeker's record count comes from seekerCount, as the group's came from its 7 units and the
    // ship's is 1. It also starts out marked as having acted, unlike the ship.
    Piece seeker;
    seeker.kind = PieceKind::Seeker;
    seeker.seekerCount = 4;
    b.addPiece(seeker);
    EXPECT_EQ(b.record.pieces[3].count, 4);
    EXPECT_EQ(b.acted[3], 1);
    EXPECT_EQ(b.acted[0], 0);
    // Adding never touches the map.
    EXPECT_EQ(cellsOf(b, kFreeCell), kMapCells);
}

TEST_F(BattleTest, ANewPieceTakesTheDeadHighestSerialAndItsHunters) {
    Battle& b = battle();
    b.addPiece(vehiclePiece(kShip, {kGun}));                              // 0, serial 0
    Piece drone = groupPiece(kDrone, {kGun}, 2, EmpireId{1});
    b.addPiece(drone);                                                    // 1, serial 1
    Piece other = groupPiece(kDrone, {kGun}, 2, EmpireId{1});
    b.addPiece(other);                                                    // 2, serial 2
    b.addPiece(vehiclePiece(kShip, {kGun}));                              // 3, serial 3
    b.pieces[1].droneTarget = 3;
    b.pieces[1].droneTargetOwner = EmpireId{0};
    b.pieces[2].droneTarget = 0;  // aimed at a living piece: stays
    b.pieces[3].alive = 0;

    // Piece 3 is dead, so the highest living serial is 2 and the newcomer takes 3 again, at index
    // 4. Group 1 was hunting the dead holder of serial 3, so both its target and the target's
    // owner are rewritten, here even to another empire.
    std::int32_t const added = b.addPiece(vehiclePiece(kShip, {kGun}, EmpireId{2}));
    EXPECT_EQ(added, 4);
    EXPECT_EQ(b.pieces[4].serial, 3);
    EXPECT_EQ(b.pieces[1].droneTarget, 4);
    EXPECT_EQ(b.pieces[1].droneTargetOwner, EmpireId{2});
    EXPECT_EQ(b.pieces[2].droneTarget, 0);

    // A dead target of another serial keeps its hunters.
    b.pieces[4].alive = 0;
    b.pieces[2].alive = 0;
    // Serials 0 and 1 are alive, so the newcomer takes 2. Group 1 aims at index 4, whose serial is
    // 3, and is therefore left aiming at a dead piece.
    std::int32_t const next = b.addPiece(vehiclePiece(kShip, {kGun}));
    EXPECT_EQ(b.pieces[static_cast<std::size_t>(next)].serial, 2);  // highest alive is the drone group's 1
    EXPECT_EQ(b.pieces[1].droneTarget, 4);

    for (Piece& piece : b.pieces) piece.alive = 0;
    // With nobody alive the highest counts as -1, so serials start over at 0 although the list
    // already holds six pieces.
    std::int32_t const lonely = b.addPiece(vehiclePiece(kShip, {kGun}));
    EXPECT_EQ(b.pieces[static_cast<std::size_t>(lonely)].serial, 0);
}

// The serial a new piece takes is one past the highest of the pieces
// alive (0 when none is), and the drone groups alive hunting a dead piece
// of that serial turn to it: for random runs of pieces added, taken out
// (the newest often), drones aimed anywhere, pieces put in past addPiece
// and the whole list emptied, as a battle's set-up does.
TEST_F(BattleTest, ANewPiecesSerialAndHuntersAreThoseOfAWalkOverThePiecesAlive) {
    std::size_t fast = 0;
    std::size_t passed = 0;
    for (std::uint64_t const seed : {3ULL, 19ULL, 404ULL, 9001ULL}) {
        SCOPED_TRACE(seed);
        battleHeld.reset();
        Battle& b = battle();
        Random dice = Random::fromSeed(seed);
        for (int step = 0; step < 600; ++step) {
            std::uint64_t const roll = dice.below(20);
            // Of 20 rolls, 4 kill a piece, 1 pushes a stray, and 1 empties the list one time in
            // eight; the rest go through addPiece. On an empty list the killing rolls add a piece
            // too.
            if (roll < 4 && !b.pieces.empty()) {
                std::size_t const victim = dice.below(2) == 0 ? b.pieces.size() - 1 : dice.below(b.pieces.size());
                b.pieces[victim].alive = 0;
                continue;
            }
            if (roll == 4) {
                Piece stray = vehiclePiece(kShip, {kGun});
                // Any serial from 0 to 39 may repeat or jump ahead, so merely remembering the last
                // serial given would not be enough. The acted and record lists grow along with
                // pieces because the three share their indices.
                stray.serial = static_cast<std::int32_t>(dice.below(40));
                stray.alive = dice.below(2) == 0 ? 1 : 0;
                b.pieces.push_back(stray);
                b.acted.push_back(0);
                b.record.pieces.emplace_back();
                continue;
            }
            if (roll == 5 && dice.below(8) == 0) {
                b.pieces.clear();
                b.acted.clear();
                b.record.pieces.clear();
                continue;
            }
            auto const count = static_cast<std::int32_t>(b.pieces.size());
            for (Piece& piece : b.pieces) {
                if (piece.kind == PieceKind::UnitGroup && count > 0 && dice.below(3) == 0) {
                    piece.droneTarget = static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(count)));
                }
            }
            std::int32_t highest = -1;
            for (Piece const& piece : b.pieces) {
                if (piece.alive != 0) highest = std::max(highest, piece.serial);
            }
            std::int32_t const expected = highest + 1;
            std::vector<std::int32_t> hunters;
            // The expected targets must be worked out before addPiece, which rewrites them in
            // place. A piece turns to count, the index the newcomer will get, only if it is a
            // living drone group whose target is dead and holds the very serial about to be given;
            // the others must keep their target unchanged.
            for (Piece const& piece : b.pieces) {
                std::int32_t target = piece.droneTarget;
                bool const turns = piece.alive != 0 && piece.kind == PieceKind::UnitGroup &&
                                   piece.vehicleType == VehicleType::Drone && target >= 0 && target < count &&
                                   b.pieces[static_cast<std::size_t>(target)].alive == 0 &&
                                   b.pieces[static_cast<std::size_t>(target)].serial == expected;
                hunters.push_back(turns ? count : target);
            }
            // Here the last piece alone gives the next serial, without a walk over the list. The
            // case is counted so that the end of the test can tell it was met often.
            bool const newestHeldIt = !b.pieces.empty() && b.pieces.back().alive != 0 && b.pieces.back().serial == highest;
            Piece const added = dice.below(3) == 0 ? groupPiece(kDrone, {kGun}, 2, EmpireId{1})
                                                   : vehiclePiece(kShip, {kGun}, EmpireId{2});
            std::int32_t const index = b.addPiece(added);
            ASSERT_EQ(index, count);
            ASSERT_EQ(b.pieces[static_cast<std::size_t>(index)].serial, expected) << step;
            for (std::size_t i = 0; i < hunters.size(); ++i) ASSERT_EQ(b.pieces[i].droneTarget, hunters[i]) << step << " " << i;
            passed += hunters.end() != std::find(hunters.begin(), hunters.end(), count) ? 1 : 0;
            fast += newestHeldIt ? 1 : 0;
        }
    }
    // Both the newest holding the highest serial and hunters passed on are met.
    EXPECT_GT(fast, 200U) << fast;
    EXPECT_GT(passed, 8U);
}

TEST_F(BattleTest, ASquarePastTheEdgeCoversOnlyCellsInsideTheMap) {
    Battle& b = battle();
    Piece planet = planetPiece({}, 0);
    // A planet covers a 4 by 4 square starting at its x and y. From (70, 61) only columns 70 and
    // 71 and rows 61 and 62 exist, so 2 * 2 = 4 cells are marked.
    planet.x = 70;
    planet.y = 61;
    std::int32_t const corner = b.addPiece(planet);
    b.markOnGrid(corner);
    EXPECT_EQ(cellsOf(b, corner), 4);
    EXPECT_EQ(b.cellAt(70, 61), corner);
    EXPECT_EQ(b.cellAt(71, 62), corner);
    // Cells a row-wrapping index would reach stay free.
    EXPECT_EQ(b.grid.at(62 * 72 + 0), kFreeCell);
    EXPECT_EQ(b.grid.at(0), kFreeCell);
    EXPECT_EQ(b.grid.at(1), kFreeCell);

    Piece edge = planetPiece({}, 0);
    edge.x = 69;
    edge.y = 10;
    std::int32_t const side = b.addPiece(edge);
    b.markOnGrid(side);
    // Columns 69 to 71 over four rows give 12 cells. Without a column check, cell (72, 10) would
    // come out as 10 * 72 + 72 = 11 * 72, the start of the next row.
    EXPECT_EQ(cellsOf(b, side), 12);
    EXPECT_EQ(b.grid.at(11 * 72 + 0), kFreeCell);

    b.clearFromGrid(corner);
    EXPECT_EQ(cellsOf(b, corner), 0);
    EXPECT_EQ(cellsOf(b, side), 12);
    EXPECT_EQ(b.grid.size(), static_cast<std::size_t>(kMapCells));
}

TEST_F(BattleTest, MarkingSkipsSeekersAndTheDeadAndClearingKeepsOthersCells) {
    Battle& b = battle();
    Piece seeker;
    seeker.kind = PieceKind::Seeker;
    std::int32_t const s = b.addPiece(seeker);
    // Marking a seeker or a dead piece is no error; the call leaves the map as it was, so a caller
    // need not test for either first.
    b.markOnGrid(s);
    Piece dead = vehiclePiece(kShip, {});
    dead.alive = 0;
    std::int32_t const d = b.addPiece(dead);
    b.markOnGrid(d);
    EXPECT_EQ(cellsOf(b, kFreeCell), kMapCells);

    std::int32_t const ship = b.addPiece(vehiclePiece(kShip, {}));
    b.grid.at(0) = 99;  // someone else's cell under the ship
    // The ship was not marked, so no cell carries its index. Clearing frees a cell only where it
    // finds that index; freeing by position alone would wipe out the 99.
    b.clearFromGrid(ship);
    EXPECT_EQ(b.grid.at(0), 99);
}

TEST_F(BattleTest, SquareAndCellTests) {
    Battle& b = battle();
    // Piece 5 holds cell (12, 10). The last argument of squareFree and cellFree names a piece
    // whose own cells count as free, which lets a piece test a place it partly covers already.
    b.grid.at(10 * 72 + 12) = 5;
    EXPECT_FALSE(b.squareFree(-1, 0, 1, 0));
    EXPECT_FALSE(b.squareFree(0, -1, 1, 0));
    EXPECT_FALSE(b.squareFree(72, 0, 1, 0));
    EXPECT_FALSE(b.squareFree(0, 63, 1, 0));
    EXPECT_TRUE(b.squareFree(12, 10, 0, 0));  // no size: inside is enough
    // From (10, 8) a size of 4 spans columns 10 to 13 and rows 8 to 11, which takes in (12, 10).
    // The square from column 13 further down just misses it.
    EXPECT_FALSE(b.squareFree(10, 8, 4, 0));
    EXPECT_TRUE(b.squareFree(10, 8, 4, 5));  // its own cell
    EXPECT_TRUE(b.squareFree(13, 10, 4, 0));
    EXPECT_TRUE(b.squareFree(70, 61, 4, 0));  // the part inside the map is free
    EXPECT_FALSE(b.cellFree(12, 10, 0));
    EXPECT_TRUE(b.cellFree(12, 10, 5));
    EXPECT_FALSE(b.cellFree(72, 10, 5));
    EXPECT_FALSE(b.cellFree(-1, 10, 5));
}

TEST_F(BattleTest, AFreeStartDrawsNothing) {
    Battle& b = battle();
    // The battle draws from this same generator, so an unchanged state proves that a free start
    // costs no draw. A stray draw would shift whatever the battle draws later.
    Random const before = random;
    combat::FreeSpot const spot = b.findFreeSpot(20, 30, 4, 0);
    EXPECT_TRUE(spot.found);
    EXPECT_EQ(spot.x, 20);
    EXPECT_EQ(spot.y, 30);
    EXPECT_EQ(random, before);
}

// The walk as it must go: one raw draw a step, its low two bits picking the
// direction, the position held to 0 .. 71 - size and 0 .. 62 - size.
combat::FreeSpot expectedWalk(Random& reference, std::int32_t x, std::int32_t y, std::int32_t size) {
    // This holds only where no square on the way is free, for it never looks at the map and takes
    // all ten steps. It draws from the caller's copy, which then stands where the real generator
    // should.
    for (int step = 0; step < 10; ++step) {
        switch (reference.next() % 4) {
        case 0: x += size; break;
        case 1: x -= size; break;
        case 2: y += size; break;
        default: y -= size; break;
        }
        // Both axes are held after each step, even the one that did not move. With size 4, a first
        // step of +4 in x from (71, 62) goes to (75, 62) and lands on (67, 58).
        x = std::min(std::max(x, 0), 71 - size);
        y = std::min(std::max(y, 0), 62 - size);
    }
    return combat::FreeSpot{x, y, false};
}

TEST_F(BattleTest, AFullMapDrawsTenTimesAndReportsNotFound) {
    for (std::uint64_t const seed : {1ULL, 2ULL, 3ULL, 77ULL, 4242ULL}) {
        SCOPED_TRACE(seed);
        random = Random::fromSeed(seed);
        battleHeld.reset();
        Battle& b = battle();
        fillMap(b, 0);
        Random reference = random;
        combat::FreeSpot const expected = expectedWalk(reference, 71, 62, 4);
        combat::FreeSpot const spot = b.findFreeSpot(71, 62, 4, 1);
        EXPECT_FALSE(spot.found);
        EXPECT_EQ(spot.x, expected.x);
        EXPECT_EQ(spot.y, expected.y);
        // Equal generators prove the number of draws: stopping early or drawing twice in a step
        // would leave them apart even if the spot happened to agree.
        EXPECT_EQ(random, reference);
        EXPECT_LE(spot.x, 67);
        EXPECT_LE(spot.y, 58);
    }
}

TEST_F(BattleTest, ASizeFourWalkNeverStopsPastColumn67OrRow58) {
    Battle& b = battle();
    fillMap(b, 0);
    // Only the last four columns and rows are free: a walk that went past
    // column 67 or row 58 would stop there; the rings find them instead.
    for (std::int32_t y = 0; y <= 62; ++y) {
        for (std::int32_t x = 0; x <= 71; ++x) {
            if (x >= 68 || y >= 59) b.grid.at(static_cast<std::size_t>(y * 72 + x)) = kFreeCell;
        }
    }
    for (int attempt = 0; attempt < 50; ++attempt) {
        // The generator is not reseeded, so the attempts follow different walks and each needs a
        // new copy. The spot found stays the same because the rings are centred on the start (40,
        // 40), not on the place where the walk ended.
        Random reference = random;
        combat::FreeSpot const walked = expectedWalk(reference, 40, 40, 4);
        combat::FreeSpot const spot = b.findFreeSpot(40, 40, 4, 1);
        EXPECT_EQ(random, reference);
        EXPECT_TRUE(spot.found);
        // Ring 19 around (40, 40) reaches from 21 to 59 on both axes. Row 59 is the first from
        // which a size-4 square, covering rows 59 to 62, is wholly free; the free columns begin 28
        // away, so no smaller ring can succeed.
        EXPECT_EQ(spot.x, 21);  // the first square of ring 19
        EXPECT_EQ(spot.y, 59);
        EXPECT_LE(walked.x, 67);
        EXPECT_LE(walked.y, 58);
    }

    // A size-4 piece put down in the corner writes only the cells inside.
    Piece planet = planetPiece({}, 0);
    planet.x = 71;
    planet.y = 62;
    // Without the reset the map would still be full of 0, which is also the index the first piece
    // gets, and the count below would take in those cells.
    battleHeld.reset();
    Battle& fresh = battle();
    std::int32_t const index = fresh.addPiece(planet);
    fresh.markOnGrid(index);
    EXPECT_EQ(cellsOf(fresh, index), 1);
    EXPECT_EQ(fresh.cellAt(71, 62), index);
}

TEST_F(BattleTest, RingsFindTheNearestFreeSquareAfterTheWalk) {
    Battle& b = battle();
    fillMap(b, 0);
    b.grid.at(0) = kFreeCell;
    Random reference = random;
    // Called only to move the reference on by ten draws; its spot is not used. Ten steps of one
    // cell from the far corner cannot come near (0, 0), so the free cell is left for the rings.
    expectedWalk(reference, 71, 62, 1);
    combat::FreeSpot const spot = b.findFreeSpot(71, 62, 1, 1);
    EXPECT_TRUE(spot.found);
    EXPECT_EQ(spot.x, 0);
    EXPECT_EQ(spot.y, 0);
    EXPECT_EQ(random, reference);
}

// One planet and what planetShields should make of it. Without population the facilities give
// nothing; otherwise maximum is the sum over them.
struct ShieldCase {
    std::vector<std::int32_t> facilities;
    std::int64_t population;
    std::int32_t maximum;
    std::uint8_t kind;
};

TEST_F(BattleTest, PlanetShields) {
    // The rows fit 40 for kWard, 30 for kPhaseWard and 50 for kDome, so the first two together
    // give 70. In the mixed rows the lower kind number holds: 1 over 2, and 0 over 2. Kind 0 also
    // stands for a planet with no shields, so it does not tell by itself whether there are any.
    std::vector<ShieldCase> const cases = {
        {{kWard, kPhaseWard, kDome}, 0, 0, 0},  // nobody to run the generators
        {{}, 100, 0, 0},
        {{kPhaseWard}, 100, 30, 2},
        {{kWard, kPhaseWard}, 100, 70, 1},
        {{kWard, kWard}, 100, 80, 1},
        {{kDome}, 100, 50, 0},
        {{kPhaseWard, kDome}, 100, 80, 0},
    };
    Battle& b = battle();
    for (ShieldCase const& c : cases) {
        SCOPED_TRACE(c.maximum);
        std::int32_t const index = b.addPiece(planetPiece(c.facilities, c.population));
        b.planetShields(index, true);
        EXPECT_EQ(b.pieces[static_cast<std::size_t>(index)].shieldsMax, c.maximum);
        EXPECT_EQ(b.pieces[static_cast<std::size_t>(index)].shields, c.maximum);
        EXPECT_EQ(b.pieces[static_cast<std::size_t>(index)].shieldKind, c.kind);
    }
}

TEST_F(BattleTest, PlanetShieldsTakeTheSideModifierAndTheDisruption) {
    Battle& b = battle();
    b.shieldModifiers[EmpireId{0}] = 5;
    b.shieldDisruption = 10;
    std::int32_t const index = b.addPiece(planetPiece({kWard}, 100));
    Piece& planet = b.pieces[static_cast<std::size_t>(index)];
    planet.shields = 100;
    // With false the call only caps the shields: 100 falls to 35, while 10 stays 10 below. With
    // true it fills them to the maximum.
    b.planetShields(index, false);
    // 40 from the generator plus 5 for the side less 10 of disruption makes 35. The disruption of
    // 100 further down would make it negative, and the maximum is held at 0.
    EXPECT_EQ(planet.shieldsMax, 35);
    EXPECT_EQ(planet.shields, 35);  // lowered to the maximum
    planet.shields = 10;
    b.planetShields(index, false);
    EXPECT_EQ(planet.shields, 10);  // never raised without refilling

    b.shieldDisruption = 100;
    b.planetShields(index, true);
    EXPECT_EQ(planet.shieldsMax, 0);

    // The modifier needs shields to add to.
    b.shieldDisruption = 0;
    std::int32_t const bare = b.addPiece(planetPiece({kTargeting}, 100));
    b.planetShields(bare, true);
    EXPECT_EQ(b.pieces[static_cast<std::size_t>(bare)].shieldsMax, 0);
}

TEST_F(BattleTest, PlanetAndGroupHitPoints) {
    Battle& b = battle();
    std::int32_t const platform = addDesign(kPlatform, {kPlate, kShield});  // 20 structure, 25 shields twice
    Piece planet = planetPiece({}, 5);
    planet.vehicle.cargo.units = {UnitStack{platform, 2}, UnitStack{platform, 0}};
    planet.carriedDamage = 30;
    // Population gives 50 and the two platforms 140, so 190 less 30 of carried damage leaves 160.
    // The stack of 0 adds nothing, and damage beyond the total gives 0, not a negative figure.
    EXPECT_EQ(b.planetHitPoints(planet), 5 * 10 + 2 * (20 + 50) - 30);
    planet.carriedDamage = 1000;
    EXPECT_EQ(b.planetHitPoints(planet), 0);

    Piece group = groupPiece(kFighter, {kPlate}, 3);
    group.stacks.push_back(UnitStack{platform, 2});
    group.stacks.push_back(UnitStack{platform, -4});
    // This comes to 30 + 140 = 170. The stack of -4 is left out; counted as it stands, it would
    // take 280 away.
    EXPECT_EQ(b.groupHitPoints(group), 3 * 10 + 2 * 70);
}

TEST_F(BattleTest, StrategiesAreCachedAndFallBackToTheFirstOrTheDefaults) {
    state.empires[0].strategies = {combat::defaultStrategy("First"), combat::defaultStrategy("Second")};
    Battle& b = battle();
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 1).name, "Second");
    // Index 2 is one past the empire's two strategies and -1 lies before them, so both give the
    // first. The defaults come only where there is no list to fall back on, as for no empire or an
    // id past the last one.
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 2).name, "First");
    EXPECT_EQ(b.strategyFor(EmpireId{0}, -1).name, "First");
    combat::CombatStrategy const* const cached = &b.strategyFor(EmpireId{0}, 0);
    EXPECT_EQ(&b.strategyFor(EmpireId{0}, 0), cached);
    EXPECT_EQ(b.strategyFor(EmpireId{1}, 3), combat::CombatStrategy{});
    EXPECT_EQ(b.strategyFor(EmpireId::none(), 0), combat::CombatStrategy{});
    EXPECT_EQ(b.strategyFor(EmpireId{40}, 0), combat::CombatStrategy{});
    // There is one place for each of the empire's two strategies; the asks for 2 and -1 added
    // none.
    EXPECT_EQ(b.strategyCache.at(0).size(), 2U);
}

TEST_F(BattleTest, EachStrategyIsResolvedFromItsOwnTextsWhateverIsAskedFirst) {
    Strategy rammers = combat::defaultStrategy("Rammers");
    Strategy boarders = combat::defaultStrategy("Boarders");
    // The first setting is the primary movement, as the primaryMovement checks below bear out.
    // Changing it makes the strategies differ in content, so a mix-up shows in more than the name.
    rammers.settings.front().value = "Ram";
    boarders.settings.front().value = "Board Enemy Ships";
    state.empires[0].strategies = {combat::defaultStrategy("First"), rammers, boarders};
    Battle& b = battle();
    // The last first, then the one before: each place holds its own.
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 2), combat::resolveStrategy(boarders));
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 1), combat::resolveStrategy(rammers));
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 1).primaryMovement, combat::MovementStrategy::Ram);
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 7).name, "First");
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 2).primaryMovement, combat::MovementStrategy::BoardEnemyShips);
    // Another empire's list is its own.
    state.empires[1].strategies = {rammers};
    EXPECT_EQ(b.strategyFor(EmpireId{1}, 0).name, "Rammers");
    EXPECT_EQ(b.strategyFor(EmpireId{0}, 0).name, "First");
}

TEST_F(BattleTest, SquaresPerRound) {
    Battle& b = battle();
    Piece mothballed = vehiclePiece(kShip, {kEngine, kEngine, kEngine, kComputer, kThrusters});
    mothballed.mothballed = 1;
    mothballed.vehicle.status = kVehicleMothballed;
    std::int32_t const still = b.addPiece(mothballed);
    std::int32_t const satellites = b.addPiece(groupPiece(kSatellite, {kThrusters}, 3));
    Piece fast = vehiclePiece(kShip, {kEngine, kEngine, kEngine, kComputer, kThrusters});
    std::int32_t const speed = rules.vehicleSpeed(state, fast.vehicle);
    ASSERT_GT(speed, 0);
    std::int32_t const ship = b.addPiece(fast);
    std::int32_t const slow = b.addPiece(vehiclePiece(kShip, {kEngine, kEngine, kEngine, kComputer}));
    std::int32_t const base = b.addPiece(vehiclePiece(kBase, {kThrusters}));
    std::int32_t const planet = b.addPiece(planetPiece({}, 1));
    Piece seeker;
    seeker.kind = PieceKind::Seeker;
    seeker.seekerSpeed = 9;
    std::int32_t const salvo = b.addPiece(seeker);

    // This ship has the same parts as the fast one, and the satellites carry thrusters too, so
    // their 0 does not come from a lack of parts.
    EXPECT_EQ(b.combatSpeedOf(still), 0);
    EXPECT_EQ(b.combatSpeedOf(satellites), 0);
    // Half the vehicle's speed, rounded up, plus 2 from the thrusters: a speed of 5 would give 3 +
    // 2 = 5. The slow ship has the same parts without thrusters, which shows that the bonus is
    // added after the halving.
    EXPECT_EQ(b.combatSpeedOf(ship), (speed + 1) / 2 + 2);
    EXPECT_EQ(b.combatSpeedOf(slow), (speed + 1) / 2);
    // Bases have no engine speed, so their Combat Movement gives nothing.
    EXPECT_EQ(b.combatSpeedOf(base), 0);
    EXPECT_EQ(b.combatSpeedOf(planet), 0);
    EXPECT_EQ(b.combatSpeedOf(salvo), 9);
}

TEST_F(BattleTest, StartOfARoundResetsThePiecesRoundFigures) {
    Battle& b = battle();
    std::int32_t const ship = b.addPiece(vehiclePiece(kShip, {kEngine, kEngine, kComputer, kGun}));
    Piece& piece = b.pieces[static_cast<std::size_t>(ship)];
    piece.engaged = {1, 2};
    piece.launched = {1, 2, 3, 4};
    piece.movementLeft = 0;
    b.startRoundMovement(ship);
    EXPECT_TRUE(piece.engaged.empty());
    EXPECT_EQ(piece.launched, (std::array<std::int32_t, 4>{}));
    EXPECT_GT(piece.combatSpeed, 0);
    EXPECT_EQ(piece.movementLeft, piece.combatSpeed);

    // A dead piece is passed over, so its old engaged list survives the call.
    piece.alive = 0;
    piece.engaged = {1};
    b.startRoundMovement(ship);
    EXPECT_EQ(piece.engaged.size(), 1U);
}

TEST_F(BattleTest, FleetAndCrewExperience) {
    Battle& b = battle();
    b.fleetExperience[FleetId{3}] = 30;
    Piece inFleet = vehiclePiece(kShip, {});
    inFleet.fleetId = FleetId{3};
    std::int32_t const member = b.addPiece(inFleet);
    Piece captured = inFleet;
    captured.changedHands = 1;
    std::int32_t const taken = b.addPiece(captured);
    Piece alone = vehiclePiece(kShip, {});
    std::int32_t const single = b.addPiece(alone);
    Piece elsewhere = inFleet;
    elsewhere.fleetId = FleetId{4};
    std::int32_t const unknown = b.addPiece(elsewhere);
    // Only the member gets the fleet's 30. The captured ship still names fleet 3 but has changed
    // hands, the lone one has no fleet set here, and fleet 4 has no entry in the battle's map,
    // which gives 0.
    EXPECT_EQ(b.fleetExperienceOf(member), 30);
    EXPECT_EQ(b.fleetExperienceOf(taken), 0);
    EXPECT_EQ(b.fleetExperienceOf(single), 0);
    EXPECT_EQ(b.fleetExperienceOf(unknown), 0);

    auto crew = [&](std::int32_t experience, EmpireId owner, bool mothballed, bool alive, PieceKind kind) {
        Piece piece = vehiclePiece(kShip, {}, owner);
        piece.kind = kind;
        piece.vehicle.experience = experience;
        piece.mothballed = mothballed ? 1 : 0;
        piece.alive = alive ? 1 : 0;
        b.addPiece(piece);
    };
    crew(5, EmpireId{1}, false, true, PieceKind::Vehicle);
    crew(30, EmpireId{1}, false, true, PieceKind::Vehicle);
    // From here on each figure beats 30 but fails on a single count: mothballed, dead, another
    // owner, and not a vehicle. Dropping any one of these tests would change the result.
    crew(50, EmpireId{1}, true, true, PieceKind::Vehicle);
    crew(60, EmpireId{1}, false, false, PieceKind::Vehicle);
    crew(70, EmpireId{2}, false, true, PieceKind::Vehicle);
    crew(80, EmpireId{1}, false, true, PieceKind::UnitGroup);
    EXPECT_EQ(b.bestCrewExperience(EmpireId{1}), 30);
    EXPECT_EQ(b.bestCrewExperience(EmpireId{0}), 0);
}

TEST_F(BattleTest, GroupsLeadersStrategiesAndControl) {
    Battle& b = battle();
    Piece leader = vehiclePiece(kShip, {kGun});
    leader.isLeader = 1;
    leader.group = 1;
    leader.formation = 0;
    leader.fleetStrategy = 4;
    leader.designStrategy = 2;
    leader.usesFleetStrategy = 1;
    std::int32_t const head = b.addPiece(leader);
    Piece member = leader;
    member.isLeader = 0;
    std::int32_t const follower = b.addPiece(member);
    Piece stranger = member;
    // The stranger differs from the follower only in its owner, so a shared group number does not
    // join pieces of different empires under one leader.
    stranger.owner = EmpireId{1};
    std::int32_t const foreign = b.addPiece(stranger);
    Piece loose = member;
    loose.group = -1;
    std::int32_t const single = b.addPiece(loose);

    EXPECT_EQ(b.leaderOf(head), -1);
    EXPECT_EQ(b.leaderOf(follower), head);
    EXPECT_EQ(b.leaderOf(foreign), -1);
    EXPECT_EQ(b.leaderOf(single), -1);
    b.pieces[static_cast<std::size_t>(head)].alive = 0;
    EXPECT_EQ(b.leaderOf(follower), -1);

    // The leader is dead by now, yet the follower still takes fleet strategy 4, for its own group
    // and flag decide. The loose piece has the same flag but group -1, so it takes its design's
    // strategy 2.
    EXPECT_EQ(b.strategyIndexOf(follower), 4);
    EXPECT_EQ(b.strategyIndexOf(single), 2);
    b.pieces[static_cast<std::size_t>(follower)].usesFleetStrategy = 0;
    EXPECT_EQ(b.strategyIndexOf(follower), 2);

    EXPECT_NE(b.formationOf(head), nullptr);
    EXPECT_EQ(b.formationOf(-1), nullptr);
    EXPECT_EQ(b.formationOf(single), b.formationOf(head));  // copied formation 0
    // A formation number with no formation behind it gives null, just as -1 does, so the pointer
    // has to be tested before use.
    b.pieces[static_cast<std::size_t>(single)].formation = 1;
    EXPECT_EQ(b.formationOf(single), nullptr);
    b.pieces[static_cast<std::size_t>(single)].formation = -1;
    EXPECT_EQ(b.formationOf(single), nullptr);

    EXPECT_TRUE(b.computerDecides(EmpireId{0}));
    // The computer decides for a side that nobody controls, and autoPlay hands it the controlled
    // sides as well.
    b.controlled = {EmpireId{0}};
    EXPECT_TRUE(b.isControlled(EmpireId{0}));
    EXPECT_FALSE(b.computerDecides(EmpireId{0}));
    EXPECT_TRUE(b.computerDecides(EmpireId{1}));
    b.autoPlay = 1;
    EXPECT_TRUE(b.computerDecides(EmpireId{0}));

    EXPECT_EQ(b.hullOf(head), kShip);
    EXPECT_TRUE(b.isOnMap(follower));
    Piece obstacle;
    obstacle.kind = PieceKind::Obstacle;
    EXPECT_FALSE(b.isOnMap(b.addPiece(obstacle)));
    EXPECT_FALSE(b.isOnMap(head));
    b.shieldModifiers[EmpireId{1}] = 6;
    EXPECT_EQ(b.shieldModifierOf(EmpireId{1}), 6);
    EXPECT_EQ(b.shieldModifierOf(EmpireId{0}), 0);
}

TEST_F(BattleTest, BoardingStrengthCountsWorkingQuarters) {
    Battle& b = battle();
    std::int32_t const ship = b.addPiece(vehiclePiece(kShip, {kQuarters, kQuarters, kMarines}));
    EXPECT_EQ(b.boardingStrength(ship), 4 + 4 + 7 + 5);
    // The damage list runs parallel to the parts, so the 10 falls on the first quarters. These
    // stop counting, and the strength drops by their 4, from 20 to 16.
    b.pieces[static_cast<std::size_t>(ship)].vehicle.component_damage = {10, 0, 0};
    EXPECT_EQ(b.boardingStrength(ship), 4 + 7 + 5);
}

TEST_F(BattleTest, StacksOfTheVehicleCopy) {
    Battle& b = battle();
    std::int32_t const other = addDesign(kFighter, {kGun});
    Piece group = groupPiece(kFighter, {kPlate}, 2);
    group.stacks = {UnitStack{group.vehicle.design, 0}, UnitStack{other, 3}};
    std::int32_t const index = b.addPiece(group);

    // The copy raises the stack of 0 to 1, so its total is 1 + 3 = 4.
    Vehicle const copy = b.vehicleWithStacks(index);
    ASSERT_EQ(copy.stacks.size(), 2U);
    EXPECT_EQ(copy.stacks[0].count, 1);
    EXPECT_EQ(copy.stacks[1].count, 3);
    EXPECT_EQ(copy.count, 4);
    EXPECT_EQ(b.pieces[static_cast<std::size_t>(index)].vehicle.count, 2);  // the piece's own copy is untouched

    // Unlike the copy, syncStacks writes to the piece's own vehicle and drops the empty stack
    // instead of raising it, so the total is 3.
    b.syncStacks(index);
    Vehicle const& own = b.pieces[static_cast<std::size_t>(index)].vehicle;
    EXPECT_EQ(unitStacks(own), (UnitStacks{UnitStack{other, 3}}));
    EXPECT_EQ(own.count, 3);
}

}  // namespace
}  // namespace vastrel::game::battletest

namespace vastrel::game::battletest {
namespace {

TEST(BattleNames, PieceAndWeaponKindsHaveTheirScriptNames) {
    using combat::PieceKind;
    EXPECT_EQ(combat::pieceKindName(PieceKind::Vehicle), "vehicle");
    EXPECT_EQ(combat::pieceKindName(PieceKind::Planet), "planet");
    EXPECT_EQ(combat::pieceKindName(PieceKind::UnitGroup), "unit_group");
    EXPECT_EQ(combat::pieceKindName(PieceKind::Seeker), "seeker");
    EXPECT_EQ(combat::pieceKindName(PieceKind::Obstacle), "obstacle");
    // A number that matches no named kind gives "?" instead of failing.
    EXPECT_EQ(combat::pieceKindName(static_cast<PieceKind>(5)), "?");
    EXPECT_EQ(weaponKindName(WeaponKind::None), "none");
    EXPECT_EQ(weaponKindName(WeaponKind::DirectFire), "direct_fire");
    EXPECT_EQ(weaponKindName(WeaponKind::Seeking), "seeking");
    EXPECT_EQ(weaponKindName(WeaponKind::Warhead), "warhead");
    EXPECT_EQ(weaponKindName(WeaponKind::PointDefense), "point_defense");
    EXPECT_EQ(weaponKindName(static_cast<WeaponKind>(9)), "?");
}

TEST_F(BattleTest, MarkingFreeCellsLeavesOtherPiecesTheirCells) {
    Battle& b = battle();
    Piece first = planetPiece({}, 0);
    first.x = 10;
    first.y = 10;
    std::int32_t const under = b.addPiece(first);
    b.markOnGrid(under);
    Piece second = planetPiece({}, 0);
    second.x = 12;
    second.y = 12;
    std::int32_t const over = b.addPiece(second);
    // The squares from (10, 10) and (12, 12) share columns and rows 12 and 13, which is 4 cells.
    // The first piece keeps them, so the second gets 16 - 4 = 12, and clearing it frees only
    // those.
    b.markFreeCellsOnGrid(over);
    EXPECT_EQ(cellsOf(b, under), 16);
    EXPECT_EQ(cellsOf(b, over), 12);
    EXPECT_EQ(b.cellAt(13, 13), under);
    b.clearFromGrid(over);
    EXPECT_EQ(cellsOf(b, under), 16);
    EXPECT_EQ(cellsOf(b, over), 0);
}

}  // namespace
}  // namespace vastrel::game::battletest
