// Walking in combat, side-steps drawn by the generator's lowest bit,
// formations followed, left and dissolved, the boxed-in test and the orders
// written for a recorded side.

#include "field_fixture.h"

#include <algorithm>
#include <array>

namespace vastrel::game::battletest {
namespace {

using WalkTest = FieldTest;
using FormationTest = FieldTest;

// Held as plain numbers, so a renumbering of the order kinds in the log fails here.
constexpr std::uint8_t kMoveOrder = 0;
constexpr std::uint8_t kClearGroupOrder = 10;

// Takes the signed index that ship() and put() hand out. There is no range check here, so -1,
// which other calls take for no piece, must not be passed.
combat::Piece& at(combat::Battle& battle, std::int32_t index) { return battle.pieces[static_cast<std::size_t>(index)]; }

TEST_F(WalkTest, StraightAndDiagonalWalks) {
    std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
    at(battle(), mover).movementLeft = 3;
    // The generator is a plain value, so this copy keeps its state from before the walk. Comparing
    // the next output of temporary copies shows whether anything was drawn without advancing the
    // fixture's own generator.
    Random const before = random;
    battle().moveToward(mover, 14, 10);
    EXPECT_EQ(at(battle(), mover).x, 13);
    EXPECT_EQ(at(battle(), mover).y, 10);
    EXPECT_EQ(at(battle(), mover).movementLeft, 0);
    EXPECT_EQ(Random{random}.next(), Random{before}.next());  // free steps draw nothing

    std::int32_t const diagonal = ship(kUs, {kPlate}, 20, 20);
    // A diagonal step costs one point like a straight one: (20,20) to (23,23) takes three steps,
    // and 5 - 3 leaves 2.
    at(battle(), diagonal).movementLeft = 5;
    battle().moveToward(diagonal, 23, 23);
    EXPECT_EQ(at(battle(), diagonal).x, 23);
    EXPECT_EQ(at(battle(), diagonal).y, 23);
    EXPECT_EQ(at(battle(), diagonal).movementLeft, 2);

    // A walk to the cell the piece already stands on must cost and record nothing, whereas
    // movePiece records a move even on the spot.
    std::size_t const events = battle().record.events.size();
    battle().moveToward(diagonal, 23, 23);
    EXPECT_EQ(at(battle(), diagonal).movementLeft, 2);
    EXPECT_EQ(battle().record.events.size(), events);
    EXPECT_EQ(Random{random}.next(), Random{before}.next());
}

TEST_F(WalkTest, TheLowestBitPicksTheSideStep) {
    for (int trial = 0; trial < 6; ++trial) {
        std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
        std::int32_t const blocker = ship(kThem, {kPlate}, 11, 10);
        at(battle(), mover).movementLeft = 1;
        // The expected side is read from a copy before the walk draws the same bit. For a walk
        // along a row, 0 means one row down (y 11) and 1 means one row up (y 9); both still
        // advance x to 11.
        bool const second = (Random{random}.next() & 1U) == 1;
        battle().moveToward(mover, 14, 10);
        EXPECT_EQ(at(battle(), mover).x, 11) << trial;
        EXPECT_EQ(at(battle(), mover).y, second ? 9 : 11) << trial;
        // Both cells near the start must be free again for the next trial. The -1 names no killer.
        battle().destroyPiece(mover, -1);
        battle().destroyPiece(blocker, -1);
    }
}

TEST_F(WalkTest, PicksGoOnUntilAFreeSideOrFourFailures) {
    std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
    ship(kThem, {kPlate}, 11, 10);
    ship(kThem, {kPlate}, 11, 11);  // the first side-step is taken
    at(battle(), mover).movementLeft = 1;
    Random copy = random;
    int draws = 0;
    bool reached = false;
    // Plays the walk's draws on the copy. Bits 0, 0, 1 give three draws and the free cell (11,9);
    // four zeros give four draws and no step, so the mover stays on row 10.
    for (; draws < 4 && !reached; ++draws) reached = (copy.next() & 1U) == 1;
    battle().moveToward(mover, 14, 10);
    EXPECT_EQ(at(battle(), mover).y, reached ? 9 : 10);
    EXPECT_EQ(Random{random}.next(), Random{copy}.next());  // exactly `draws` outputs used
}

TEST_F(WalkTest, BothSidesTakenEndsTheWalkAfterFourDraws) {
    std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
    ship(kThem, {kPlate}, 11, 10);
    ship(kThem, {kPlate}, 11, 11);
    ship(kThem, {kPlate}, 11, 9);
    at(battle(), mover).movementLeft = 2;
    Random afterFour = random;
    // The walk does not check beforehand that both sides are taken: each of the four picks costs
    // one output, even though none can succeed. Its movement stays at 2, as a failed step is free.
    for (int i = 0; i < 4; ++i) afterFour.next();
    battle().moveToward(mover, 14, 10);
    EXPECT_EQ(at(battle(), mover).x, 10);
    EXPECT_EQ(at(battle(), mover).movementLeft, 2);
    EXPECT_EQ(Random{random}.next(), Random{afterFour}.next());
}

TEST_F(WalkTest, BoxedInCountsOnlyCellsOnTheMap) {
    std::int32_t const middle = ship(kUs, {kPlate}, 30, 30);
    for (std::int32_t dx = -1; dx <= 1; ++dx)
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && !(dx == 1 && dy == 1)) ship(kThem, {kPlate}, 30 + dx, 30 + dy);
    EXPECT_FALSE(battle().isBoxedIn(middle));
    // The last gap is filled by a ship of the same side, so friendly pieces box a ship in just as
    // enemies do.
    ship(kUs, {kPlate}, 31, 31);
    EXPECT_TRUE(battle().isBoxedIn(middle));

    // A corner has three neighbours on the map: (1,0), (0,1) and (1,1). The cells beyond the edge
    // must not count as ways out.
    std::int32_t const corner = ship(kUs, {kPlate}, 0, 0);
    ship(kThem, {kPlate}, 1, 0);
    ship(kThem, {kPlate}, 0, 1);
    EXPECT_FALSE(battle().isBoxedIn(corner));
    ship(kThem, {kPlate}, 1, 1);
    EXPECT_TRUE(battle().isBoxedIn(corner));
}

// Holds indices and not references, since pieces are added to the battle as it goes and its
// methods take indices anyway.
struct Fleet {
    std::int32_t leader, member;
};

// Builds a formation by writing the piece fields directly. Both ships are placed before a
// reference to either is taken, because adding a piece may move the others in storage.
Fleet makeFleet(FieldTest& test, EmpireId owner) {
    std::int32_t const leader = test.ship(owner, {kGun}, 20, 20);
    std::int32_t const member = test.ship(owner, {kGun}, 10, 10);
    combat::Piece& head = at(test.battle(), leader);
    head.isLeader = 1;
    head.group = 0;
    head.formation = 0;
    head.facing = combat::kFacingNorth;
    combat::Piece& follower = at(test.battle(), member);
    // Group 0 is a real group, as -1 means none. The slot is 1 because leaving or dissolving
    // resets it to 0, and the tests could not see that reset from 0.
    follower.group = 0;
    follower.formationSlot = 1;
    return {leader, member};
}

TEST_F(FormationTest, MembersFollowToTheirSlotAndRecordTheMove) {
    std::vector<TacticalOrder> log;
    // The battle keeps this pointer, so the vector must outlive the calls that may write to it.
    // Orders are written for the sides listed in controlled.
    battle().orderLog = &log;
    battle().controlled = {kUs};
    Fleet const fleet = makeFleet(*this, kUs);
    ASSERT_TRUE(battle().hasFormationPlace(fleet.member));
    // The expected cell comes from formationPosition itself, so this checks that the member gets
    // to its slot, not the shape of the formation.
    combat::MapPoint const slot = battle().formationPosition(fleet.member);
    at(battle(), fleet.member).movementLeft = 30;
    battle().followLeader(fleet.leader);
    EXPECT_EQ(at(battle(), fleet.member).x, slot.x);
    EXPECT_EQ(at(battle(), fleet.member).y, slot.y);
    // The whole walk leaves one order with the final cell, not one for each step.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, kMoveOrder);
    EXPECT_EQ(log[0].x, slot.x);
    EXPECT_EQ(log[0].y, slot.y);

    // A member that already acted this round waits for its own turn.
    log.clear();
    battle().movePiece(fleet.member, 5, 5);
    battle().acted[static_cast<std::size_t>(fleet.member)] = 1;
    battle().followLeader(fleet.leader);
    EXPECT_EQ(at(battle(), fleet.member).x, 5);
    EXPECT_TRUE(log.empty());
}

TEST_F(FormationTest, AMemberThatBreaksFormationLeavesAndActsFreely) {
    std::vector<TacticalOrder> log;
    battle().orderLog = &log;
    battle().controlled = {kUs};
    Fleet const fleet = makeFleet(*this, kUs);
    combat::CombatStrategy breaking;
    // All entries are set, so the member leaves whichever of them applies to it.
    breaking.breakFormation.fill(true);
    useStrategy(kUs, breaking);
    EXPECT_TRUE(battle().leavesFormation(fleet.member));
    // False means the formation did not act for the member, which is now free to act alone. The
    // true result further down goes with its movement being used up.
    EXPECT_FALSE(battle().actInFormation(fleet.member));
    EXPECT_EQ(at(battle(), fleet.member).group, -1);
    EXPECT_EQ(at(battle(), fleet.member).formationSlot, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, kClearGroupOrder);

    combat::CombatStrategy staying;
    staying.breakFormation.fill(false);
    useStrategy(kUs, staying);
    // Leaving cleared the group and the slot, so both are put back by hand before the second half.
    at(battle(), fleet.member).group = 0;
    at(battle(), fleet.member).formationSlot = 1;
    at(battle(), fleet.member).movementLeft = 30;
    EXPECT_TRUE(battle().actInFormation(fleet.member));
    // Whatever the way to the slot leaves of the 30 points is forfeited, so the member cannot move
    // again.
    EXPECT_EQ(at(battle(), fleet.member).movementLeft, 0);
    EXPECT_EQ(at(battle(), fleet.member).group, 0);
}

TEST_F(FormationTest, DissolvingClearsEveryMemberAndRecordsIt) {
    std::vector<TacticalOrder> log;
    battle().orderLog = &log;
    battle().controlled = {kUs};
    Fleet const fleet = makeFleet(*this, kUs);
    battle().dissolveFormation(fleet.leader);
    EXPECT_EQ(at(battle(), fleet.leader).isLeader, 0);
    EXPECT_EQ(at(battle(), fleet.leader).group, -1);
    EXPECT_EQ(at(battle(), fleet.leader).formation, -1);
    EXPECT_EQ(at(battle(), fleet.member).group, -1);
    EXPECT_EQ(at(battle(), fleet.member).formationSlot, 0);
    ASSERT_EQ(log.size(), 2u);
    // One order is written for each piece, the member's before the leader's.
    EXPECT_EQ(log[0].piece, fleet.member);
    EXPECT_EQ(log[1].piece, fleet.leader);
    EXPECT_EQ(log[1].empire, kUs);
}

TEST_F(FormationTest, ALeaderWithoutAGroupRecordsOnlyItself) {
    std::vector<TacticalOrder> log;
    battle().orderLog = &log;
    battle().controlled = {kUs};
    std::int32_t const alone = ship(kUs, {kGun}, 20, 20);
    // Neither ship is given a group. Matching members by equal group alone would take this one for
    // a member and log two orders.
    ship(kUs, {kGun}, 30, 30);
    at(battle(), alone).isLeader = 1;
    battle().dissolveFormation(alone);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].piece, alone);
}

TEST_F(FormationTest, DronesAndUnrecordedSidesWriteNoOrders) {
    std::vector<TacticalOrder> log;
    battle().orderLog = &log;
    battle().controlled = {kUs};
    // The two pieces are refused for different reasons: the drones belong to a recorded side but
    // are drones, while the other is a ship whose side is not in controlled.
    std::int32_t const drones = put(groupPiece(kDrone, {kBlast}, 2, kUs), 10, 10);
    std::int32_t const theirs = ship(kThem, {kGun}, 30, 30);
    battle().recordMoveOrder(drones, 12, 12);
    battle().recordMoveOrder(theirs, 31, 31);
    EXPECT_TRUE(log.empty());
}

// One walk of a fighter group asks the point defenders' blocks once, not at
// every step: a walk of many steps leaves the battle as the same walk made
// of lone steps does (each asking them anew), over seeded fields of
// point-defense ships, moved about between walks, and fighter groups with
// and without point defense of their own.
struct WalkScene : FieldTest {
    // The framework's test class leaves TestBody pure virtual; this empty body lets a test create
    // scenes as plain objects. The framework does not run them, so it calls no SetUp on them
    // either.
    void TestBody() override {}

    // Indices of the point-defense ships laid out. Destroyed ones stay in the list, so a user has
    // to check alive.
    std::vector<std::int32_t> ships;

    // The field of the seed; the walkers, in order.
    std::vector<std::int32_t> lay(std::uint64_t seed) {
        // The layout has its own generator, so the same seed gives two scenes the same pieces
        // under the same indices without touching the battle's random state.
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> walkers;
        for (std::int32_t i = 0; i < 36; ++i) {
            auto const x = static_cast<std::int32_t>(10 + dice.below(40));
            auto const y = static_cast<std::int32_t>(10 + dice.below(30));
            if (battle().cellAt(x, y) != combat::kFreeCell) continue;
            EmpireId const owner = i % 2 == 0 ? kUs : kThem;
            // Every third index is a fighter group, and indices 0, 9, 18 and 27 also get a screen.
            // An index whose cell is taken places nothing, so there may be fewer than 36 pieces.
            if (i % 3 == 0) {
                std::vector<std::int32_t> parts = {kGun};
                if (i % 9 == 0) parts.push_back(kScreen);
                walkers.push_back(put(groupPiece(kFighter, std::move(parts), 3, owner), x, y));
            } else {
                ships.push_back(ship(owner, {kScreen, kPlate, kPlate}, x, y));
            }
        }
        return walkers;
    }
};

// The walk of Battle::moveToward made of single steps, each of which asks
// the point defenders as a lone step does.
void walkStepByStep(combat::Battle& battle, std::int32_t index, std::int32_t tx, std::int32_t ty) {
    auto const sign = [](std::int32_t value) { return value > 0 ? 1 : value < 0 ? -1 : 0; };
    // The bounds come first, so cellFree is asked only about cells on the map. The last column and
    // row are themselves valid.
    auto const open = [&](std::int32_t x, std::int32_t y) {
        return x >= 0 && x <= combat::kLastColumn && y >= 0 && y <= combat::kLastRow && battle.cellFree(x, y, index);
    };
    // Tested again before each step, because point defense may destroy the walker during the step
    // before.
    while (battle.isOnMap(index) && at(battle, index).movementLeft > 0) {
        std::int32_t const x = at(battle, index).x;
        std::int32_t const y = at(battle, index).y;
        if (x == tx && y == ty) return;
        // Despite the names, dx and dy are the next cell and not offsets: from x 10 towards 14, dx
        // is 11.
        std::int32_t const dx = x + sign(tx - x);
        std::int32_t const dy = y + sign(ty - y);
        std::int32_t const nx = std::clamp(dx, 0, combat::kLastColumn);
        std::int32_t const ny = std::clamp(dy, 0, combat::kLastRow);
        std::array<std::int32_t, 4> sides{};  // first x, y; second x, y
        if (x != tx && y != ty) {
            // A blocked diagonal falls back on its two straight parts: from (10,10) towards
            // (14,14) these are (11,10), then (10,11).
            sides = {nx, y, x, ny};
        } else if (y == ty) {
            // From (10,10) towards (14,10) the sides are (11,11) and (11,9). On row 0 the second
            // is clamped back to the blocked cell itself, so that pick simply fails.
            sides = {nx, std::min(y + 1, combat::kLastRow), nx, std::max(y - 1, 0)};
        } else {
            sides = {std::min(tx + 1, combat::kLastColumn), ny, std::max(tx - 1, 0), ny};
        }
        std::int32_t sx = dx;
        std::int32_t sy = dy;
        if (!open(dx, dy)) {
            bool found = false;
            for (int pick = 0; pick < 4 && !found; ++pick) {
                // The bit must come from the battle's own generator, as the test compares both
                // generators at the end. Sides 0 and 2 are the starts of the two pairs.
                std::size_t const side = (battle.random->next() & 1U) == 0 ? 0 : 2;
                if (open(sides[side], sides[side + 1])) {
                    sx = sides[side];
                    sy = sides[side + 1];
                    found = true;
                }
            }
            if (!found) return;
        }
        battle.stepPiece(index, sx, sy);
    }
}

TEST(FighterWalk, OneWalkLeavesTheBattleAsStepByStepWalks) {
    std::size_t steps = 0;
    std::size_t shots = 0;
    for (std::uint64_t const seed : {5U, 19U, 23U, 41U}) {
        WalkScene walked;
        WalkScene stepped;
        std::vector<std::int32_t> const walkers = walked.lay(seed);
        // Equal lists mean that an index names the same piece in both scenes, which the rest of
        // the test relies on.
        ASSERT_EQ(stepped.lay(seed), walkers);
        // Targets and moves are drawn apart from the scenes' generators, whose states are
        // themselves compared.
        Random aims = Random::fromSeed(seed + 1);
        for (std::int32_t pass = 0; pass < 3; ++pass) {
            for (std::int32_t const walker : walkers) {
                auto const tx = static_cast<std::int32_t>(aims.below(60));
                auto const ty = static_cast<std::int32_t>(aims.below(50));
                std::int32_t const moves = 2 + static_cast<std::int32_t>(aims.below(8));
                if (!walked.battle().isOnMap(walker)) continue;
                at(walked.battle(), walker).movementLeft = moves;
                walked.battle().moveToward(walker, tx, ty);
                at(stepped.battle(), walker).movementLeft = moves;
                walkStepByStep(stepped.battle(), walker, tx, ty);
                // With 9 points given and 4 left, 5 steps are added. A walker shot down adds none,
                // so the total is a lower bound.
                if (stepped.battle().isOnMap(walker)) steps += static_cast<std::size_t>(moves - at(stepped.battle(), walker).movementLeft);
                // Compared after each walk, so a failure names the first walk that differs and
                // stops before later ones blur it.
                ASSERT_EQ(walked.battle().record.events, stepped.battle().record.events) << seed << " " << walker;
                // A point-defense ship moves in between, anywhere on the field.
                std::int32_t const moved = walked.ships[static_cast<std::size_t>(aims.below(walked.ships.size()))];
                combat::Piece const& defender = at(walked.battle(), moved);
                auto const x = static_cast<std::int32_t>(10 + aims.below(40));
                auto const y = static_cast<std::int32_t>(10 + aims.below(30));
                if (defender.alive == 0 || walked.battle().cellAt(x, y) != combat::kFreeCell) continue;
                // The same move is made in both scenes. Anything remembered about the defenders
                // from an earlier walk would now be stale and show up as a difference.
                walked.battle().movePiece(moved, x, y);
                stepped.battle().movePiece(moved, x, y);
            }
        }
        ASSERT_EQ(walked.battle().pieces.size(), stepped.battle().pieces.size());
        for (std::size_t i = 0; i < walked.battle().pieces.size(); ++i) {
            combat::Piece const& a = walked.battle().pieces[i];
            combat::Piece const& b = stepped.battle().pieces[i];
            EXPECT_EQ(a.alive, b.alive) << seed << " " << i;
            EXPECT_EQ(a.x, b.x) << seed << " " << i;
            EXPECT_EQ(a.y, b.y) << seed << " " << i;
            EXPECT_EQ(a.count, b.count) << seed << " " << i;
            EXPECT_EQ(a.shields, b.shields) << seed << " " << i;
            EXPECT_EQ(a.carriedDamage, b.carriedDamage) << seed << " " << i;
        }
        // Catches a different number of draws even where the events and the pieces agree.
        EXPECT_EQ(walked.random.next(), stepped.random.next()) << seed;
        for (auto const& event : walked.battle().record.events) shots += event.kind == 1 ? 1 : 0;
    }
    // The fields are close enough that walks draw fire and take side-steps.
    EXPECT_GT(steps, 200u);
    EXPECT_GT(shots, 20u);
}

}  // namespace
}  // namespace vastrel::game::battletest
