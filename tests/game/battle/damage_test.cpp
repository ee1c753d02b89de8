// Moves on the map, the damage dispatcher with its pushes, reloads,
// conversions and relocations, hits on seekers, kills and their credit,
// and weapon shots with seekers and point defense.

#include "field_fixture.h"

#include <limits>

namespace vastrel::game::battletest {
namespace {

using combat::DamageType;
using combat::MapPoint;
using combat::PieceKind;

using GridMoveTest = FieldTest;
using DamageTest = FieldTest;
using ShotTest = FieldTest;

// Kinds of recorded events, held as plain numbers so that a renumbering in the record fails here.
constexpr std::uint8_t kMoveEvent = 0;
constexpr std::uint8_t kHitEvent = 2;
constexpr std::uint8_t kMissEvent = 3;
constexpr std::uint8_t kSeekerLaunchEvent = 7;

TEST_F(GridMoveTest, FacingFollowsTheStep) {
    struct Case {
        std::int32_t dx, dy, facing;
    };
    // Rows grow southwards, so a step of -1 in y faces north. The eight steps add up to zero,
    // which brings the piece back to (20,20) after the last one.
    std::vector<Case> const cases = {{0, -1, combat::kFacingNorth},     {1, 0, combat::kFacingEast},
                                     {0, 1, combat::kFacingSouth},      {-1, 0, combat::kFacingWest},
                                     {1, -1, combat::kFacingNorthEast}, {-1, -1, combat::kFacingNorthWest},
                                     {1, 1, combat::kFacingSouthEast},  {-1, 1, combat::kFacingSouthWest}};
    std::int32_t const piece = ship(kUs, {kPlate}, 20, 20);
    for (Case const& c : cases) {
        combat::Piece const& moved = battle().pieces[static_cast<std::size_t>(piece)];
        // The target is worked out before the move, because moved is a reference and shows the new
        // position afterwards. Subtracting the step then gives back the cell that was left, which
        // must be free.
        std::int32_t const x = moved.x + c.dx;
        std::int32_t const y = moved.y + c.dy;
        battle().movePiece(piece, x, y);
        EXPECT_EQ(moved.facing, c.facing) << c.dx << "," << c.dy;
        EXPECT_EQ(battle().cellAt(x, y), piece);
        EXPECT_EQ(battle().cellAt(x - c.dx, y - c.dy), combat::kFreeCell);
    }
    // Standing still keeps the facing but is still a recorded move.
    std::size_t const events = battle().record.events.size();
    combat::Piece const& moved = battle().pieces[static_cast<std::size_t>(piece)];
    battle().movePiece(piece, moved.x, moved.y);
    EXPECT_EQ(moved.facing, combat::kFacingSouthWest);
    ASSERT_EQ(battle().record.events.size(), events + 1);
    EXPECT_EQ(battle().record.events.back().kind, kMoveEvent);
    EXPECT_EQ(battle().record.events.back().target, piece);
}

TEST_F(GridMoveTest, PathsStopAtTakenCellsAndSpentMovement) {
    std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
    ship(kUs, {kPlate}, 13, 10);
    combat::Piece& piece = battle().pieces[static_cast<std::size_t>(mover)];
    piece.movementLeft = 5;
    // The third cell is taken, so two steps are made and 5 - 2 leaves 3. The path is cut there;
    // the free cell behind the obstacle is not tried.
    battle().moveAlong(mover, {{11, 10}, {12, 10}, {13, 10}, {14, 10}});
    EXPECT_EQ(piece.x, 12);
    EXPECT_EQ(piece.movementLeft, 3);  // what is left stays for later

    piece.movementLeft = 3;
    // Here the path is clear and the movement runs out: three points reach (12,13), and the last
    // two cells are dropped.
    battle().moveAlong(mover, {{12, 11}, {12, 12}, {12, 13}, {12, 14}, {12, 15}});
    EXPECT_EQ(piece.y, 13);
    EXPECT_EQ(piece.movementLeft, 0);
}

TEST_F(GridMoveTest, StraightPathSideSteps) {
    std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
    ship(kUs, {kPlate}, 12, 10);
    battle().pieces[static_cast<std::size_t>(mover)].movementLeft = 4;
    // The path avoids the ship at (12,10) by way of (12,11) and returns to the row at (13,10). The
    // detour costs nothing extra, since the side-step still gains a column: four points, four
    // cells.
    EXPECT_EQ(battle().straightPath(mover, 14, 10),
              (std::vector<MapPoint>{{11, 10}, {12, 11}, {13, 10}, {14, 10}}));
    battle().pieces[static_cast<std::size_t>(mover)].movementLeft = 0;
    EXPECT_TRUE(battle().straightPath(mover, 14, 10).empty());
}

TEST(BattleUniform, EqualBoundsDrawNothing) {
    Random random = Random::fromSeed(7);
    Random const before = random;
    // With one possible answer no output may be used up, or all later draws from the same
    // generator would shift.
    EXPECT_EQ(random.uniform(std::int32_t{5}, std::int32_t{5}), 5);
    EXPECT_EQ(random.next(), Random{before}.next());
}

TEST_F(DamageTest, ReloadTypesAndTheMasterComputer) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> parts;
        DamageType type;
        std::int32_t before, amount, after;
    };
    // Worked through: 0 + 30 is 30, 5 + 3 is 8, and 240 + 30 would be 270 but stops at 250. The
    // master computer holds off the increase but not the disruption.
    std::vector<Case> const cases = {
        {"a master computer keeps the weapons on time", {kGun, kComputer}, DamageType::IncreaseReloadTime, 0, 30, 0},
        {"disruption ignores it", {kGun, kComputer}, DamageType::DisruptReloadTime, 0, 30, 30},
        {"increase without one", {kGun}, DamageType::IncreaseReloadTime, 5, 3, 8},
        {"capped at 250", {kGun}, DamageType::DisruptReloadTime, 240, 30, 250},
    };
    for (Case const& c : cases) {
        std::int32_t const target = ship(kThem, c.parts, 30, 30);
        std::int32_t const source = ship(kUs, {kGun}, 32, 30);
        combat::Piece& piece = battle().pieces[static_cast<std::size_t>(target)];
        // Entry 0 is used right after this, so a ship without weapons has to stop the test here.
        ASSERT_FALSE(piece.weapons.empty()) << c.name;
        // Fills each entry with the starting value and keeps the number of entries.
        piece.weapons[0].reload.assign(piece.weapons[0].reload.size(), c.before);
        battle().applyDamage(source, target, c.type, c.amount);
        EXPECT_EQ(piece.weapons[0].reload[0], c.after) << c.name;
        // These damage types act on the reload times; the amount must not destroy the ship.
        EXPECT_EQ(piece.alive, 1) << c.name;
        // Both cells are needed again by the next case.
        battle().destroyPiece(target, -1);
        battle().destroyPiece(source, -1);
    }
}

TEST_F(DamageTest, CrewConversionDrawsOnlyWhereItCanAct) {
    struct Case {
        std::string name;
        std::int32_t hullIndex;
        std::vector<std::int32_t> parts;
        bool draws;
    };
    std::vector<Case> const cases = {
        {"a ship without a master computer", kShip, {kPlate}, true},
        {"a ship with one", kShip, {kPlate, kComputer}, false},
        {"a base", kBase, {kPlate}, false},
    };
    for (Case const& c : cases) {
        std::int32_t const target = ship(kThem, c.parts, 30, 30, c.hullIndex);
        std::int32_t const source = ship(kUs, {kGun}, 32, 30);
        Random const before = random;
        battle().applyDamage(source, target, DamageType::CrewConversion, 100);
        // Checks whether the generator moved and not whether the crew changed sides, which is up
        // to the roll. A base and a ship with a master computer have to be turned away before the
        // draw.
        EXPECT_EQ(!(random == before), c.draws) << c.name;
        // The conversion leaves no component damage, whether or not it was rolled for.
        EXPECT_EQ(battle().pieces[static_cast<std::size_t>(target)].vehicle.component_damage.empty(), true) << c.name;
        battle().destroyPiece(target, -1);
        battle().destroyPiece(source, -1);
    }
    // A seeker takes it as damage.
    std::int32_t const target = ship(kThem, {kPlate}, 40, 40);
    std::int32_t const salvo = seeker(kUs, target, 45, 45);
    battle().applyDamage(target, salvo, DamageType::CrewConversion, 10);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(salvo)].seekerCount, 1);
}

TEST_F(DamageTest, PushesAndPulls) {
    // At the map's edge the push moves nothing but the hit still lands.
    std::int32_t const edge = ship(kThem, {kPlate, kPlate, kPlate}, combat::kLastColumn, 20);
    // The push goes away from the pusher. It stands to the left of its target, so the target could
    // move only past the last column.
    std::int32_t const pusher = ship(kUs, {kPusher}, combat::kLastColumn - 3, 20);
    std::int64_t const before = battle().hitPointsNow(edge);
    battle().applyDamage(pusher, edge, DamageType::PushesTarget, 12);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(edge)].x, combat::kLastColumn);
    EXPECT_LT(battle().hitPointsNow(edge), before);

    // A pull stops as soon as the two touch.
    std::int32_t const far = ship(kThem, {kPlate, kPlate, kPlate}, 30, 40);
    std::int32_t const puller = ship(kUs, {kPusher}, 20, 40);
    // The last argument selects a pull. Twenty cells are asked for, but from x 30 the target stops
    // after nine, at 21, next to the puller at 20.
    battle().pushOrPull(far, puller, 20, false);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(far)].x, 21);
    EXPECT_EQ(battle().gapDistance(far, puller), 1);

    // A smaller ship cannot push a larger one.
    std::int32_t const big = ship(kThem, {kPlate, kPlate, kPlate}, 30, 10, kBigShip);
    std::int32_t const small = ship(kUs, {kPusher}, 27, 10);
    battle().applyDamage(small, big, DamageType::PushesTarget, 5);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(big)].x, 30);
    // The same push the other way round works: the small ship is to the left of the big one, so 27
    // - 5 puts it at 22.
    battle().applyDamage(big, small, DamageType::PushesTarget, 5);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(small)].x, 22);
}

TEST_F(DamageTest, RelocationStaysOffTheFirstRowsAndColumns) {
    std::int32_t const target = ship(kThem, {kPlate, kPlate, kPlate}, 30, 30);
    // The destination is drawn at random, so many jumps are made to give the lower limit of 3 a
    // chance to be broken.
    for (int i = 0; i < 200; ++i) {
        battle().displaceRandomly(target);
        combat::Piece const& piece = battle().pieces[static_cast<std::size_t>(target)];
        ASSERT_GE(piece.x, 3);
        ASSERT_GE(piece.y, 3);
        // The map and the piece's own coordinates must agree after each jump.
        ASSERT_EQ(battle().cellAt(piece.x, piece.y), target);
    }
}

TEST_F(DamageTest, SeekersCountCarriedDamageTwice) {
    std::int32_t const target = ship(kUs, {kPlate}, 40, 40);
    std::int32_t const salvo = seeker(kThem, target, 45, 45);
    combat::Piece& piece = battle().pieces[static_cast<std::size_t>(salvo)];
    piece.seekerCount = 3;
    // The first hit counts 4 + 2 x 0, which is below 10, so no seeker is lost and the 4 points are
    // carried.
    battle().applyDamage(target, salvo, DamageType::Normal, 4);
    EXPECT_EQ(piece.seekerCount, 3);
    EXPECT_EQ(piece.carriedDamage, 4);
    battle().applyDamage(target, salvo, DamageType::Normal, 4);  // 4 + 2 x 4 is not below 10
    EXPECT_EQ(piece.seekerCount, 2);
    // The second hit came to 12, and the 2 points above 10 are not carried over to the next
    // seeker.
    EXPECT_EQ(piece.carriedDamage, 0);
    // Seekers ignore damage that is meant for shields, however large.
    battle().applyDamage(target, salvo, DamageType::ShieldsOnly, 100);
    EXPECT_EQ(piece.seekerCount, 2);
}

TEST_F(DamageTest, KillsAndTheirCredit) {
    std::int32_t const launcher = ship(kUs, {kLauncher}, 10, 10);
    std::int32_t const victim = ship(kThem, {kPlate}, 20, 20);
    std::int32_t const salvo = seeker(kUs, victim, 19, 19);
    // Builds a chain: this seeker is aimed at the salvo, which is aimed at the victim. The
    // victim's death has to take the salvo with it, and the salvo's death this one.
    std::int32_t const aimedAtSalvo = seeker(kThem, salvo, 5, 5);
    std::int32_t const launcherDesign = battle().pieces[static_cast<std::size_t>(launcher)].vehicle.design;
    std::int32_t const experienceBefore = state.empires[0].experience;

    // The seeker strikes: the damage has no source, the kill is its launcher's.
    battle().currentShooter = launcher;
    battle().applyDamage(-1, victim, DamageType::Normal, 1000);
    // Set back to -1, so that the launcher is not credited with later damage that has no source.
    battle().currentShooter = -1;
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(victim)].alive, 0);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(salvo)].alive, 0);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(aimedAtSalvo)].alive, 0);
    // The launcher's design gets the victim's full tonnage even though the damage named no source,
    // while the empire's experience stays as it was.
    EXPECT_EQ(state.designs[static_cast<std::size_t>(launcherDesign)].enemy_tonnage_destroyed, 500);
    EXPECT_EQ(state.empires[0].experience, experienceBefore);
    EXPECT_EQ(battle().cellAt(20, 20), combat::kFreeCell);
    // Three pieces died here but one line was written, as the two seekers leave none.
    ASSERT_EQ(battle().record.summary.size(), 1U);
    EXPECT_EQ(battle().record.summary[0], "Turn 1: Ship (Empire 1) destroyed");

    // A kill by a piece earns its empire a tenth of the tonnage and its crew a point.
    std::int32_t const second = ship(kThem, {kPlate}, 30, 30);
    battle().applyDamage(launcher, second, DamageType::Normal, 1000);
    // A tenth of the 500 tons is 50. This time the launcher is passed as the source, and that is
    // what earns the experience.
    EXPECT_EQ(state.empires[0].experience, experienceBefore + 50);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(launcher)].vehicle.experience, 1);

    // Seekers and planets leave no summary line.
    std::int32_t const another = seeker(kThem, launcher, 50, 50);
    battle().destroyPiece(another, launcher);
    std::int32_t const planet = put(planetPiece({}, 10, kThem), 60, 50);
    battle().destroyPiece(planet, launcher);
    // The two lines are those of the two ships; the seeker and the planet added none.
    EXPECT_EQ(battle().record.summary.size(), 2U);
}

TEST_F(DamageTest, UnitGroupsLoseWholeUnits) {
    std::int32_t const shooter = ship(kUs, {kGun}, 10, 10);
    std::int32_t const group = put(groupPiece(kSatellite, {kPlate}, 3, kThem), 20, 20);
    // Losses are counted on the design, which a unit group holds in its stacks and not in a
    // vehicle.
    std::int32_t const design = battle().pieces[static_cast<std::size_t>(group)].stacks[0].design;
    battle().applyDamage(shooter, group, DamageType::Normal, 25);  // 10 a unit: two die, 5 carried
    combat::Piece const& piece = battle().pieces[static_cast<std::size_t>(group)];
    EXPECT_EQ(piece.count, 1);
    EXPECT_EQ(piece.destroyed, 2);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(design)].lost, 2);
    ASSERT_FALSE(battle().record.events.empty());
    EXPECT_EQ(battle().record.events.back().kind, 8);
    // For this kind of event the amount is the number of units lost, and the target field names
    // the shooter, not the group that was hit.
    EXPECT_EQ(battle().record.events.back().amount, 2);
    EXPECT_EQ(battle().record.events.back().target, shooter);
    battle().applyDamage(-1, group, DamageType::Normal, 5);  // with the 5 carried, the last one dies
    EXPECT_EQ(piece.alive, 0);
    // The line is written after the count has dropped, hence x0.
    EXPECT_EQ(battle().record.summary.back(), "Turn 1: Ship x0 (Empire 1) destroyed");
}

TEST_F(DamageTest, ALeaderThatCannotMoveLosesItsGroup) {
    std::int32_t const leader = ship(kThem, {kPlate, kPlate}, 20, 20);
    std::int32_t const member = ship(kThem, {kPlate}, 22, 20);
    std::int32_t const shooter = ship(kUs, {kGun}, 10, 10);
    for (std::int32_t const index : {leader, member}) battle().pieces[static_cast<std::size_t>(index)].group = 0;
    // The formation is set up by hand, with a slot other than 0 on the member so that its reset
    // can be seen.
    battle().pieces[static_cast<std::size_t>(leader)].isLeader = 1;
    battle().pieces[static_cast<std::size_t>(member)].formationSlot = 2;
    // One point does not kill the leader. The group breaks up because damage makes the battle look
    // at the leader's speed, not because the leader is lost.
    battle().applyDamage(shooter, leader, DamageType::Normal, 1);  // no engines: speed 0
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(leader)].isLeader, 0);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(member)].group, -1);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(member)].formationSlot, 0);
}

TEST_F(DamageTest, HugeHitsAreClampedInTheRecord) {
    std::int32_t const shooter = ship(kUs, {kGun}, 10, 10);
    std::int32_t const target = ship(kThem, {kPlate, kPlate}, 12, 10);
    // Read before the hit, because the event is expected to hold the structure the target had
    // beforehand.
    std::int64_t const structure = battle().hitPointsLessDamage(target);
    // Two to the power of 40 does not fit the event's 32-bit amount, so it has to be cut to the
    // largest value and not wrap round.
    battle().applyHit(shooter, target, DamageType::Normal, std::int64_t{1} << 40, 2);
    auto const hit = std::find_if(battle().record.events.begin(), battle().record.events.end(),
                                  [](BattleRecord::Event const& e) { return e.kind == kHitEvent; });
    ASSERT_NE(hit, battle().record.events.end());
    EXPECT_EQ(hit->amount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(hit->value1, 3);
    EXPECT_EQ(hit->value3, structure);
    EXPECT_GE(hit->value2, 0);

    // A hit without a shooter is recorded too.
    std::int32_t const other = ship(kThem, {kPlate, kPlate}, 30, 10);
    battle().applyHit(-1, other, DamageType::Normal, 5, 0);
    // Searched from the back, since the hit on the first target is still in the record.
    auto const last = std::find_if(battle().record.events.rbegin(), battle().record.events.rend(),
                                   [](BattleRecord::Event const& e) { return e.kind == kHitEvent; });
    EXPECT_EQ(last->target, other);
    EXPECT_EQ(last->value1, 0);  // 5 of a 10-point plate's damage is only carried
}

TEST_F(ShotTest, FighterGroupsFireOneShotPerWeapon) {
    combat::Piece wing = groupPiece(kFighter, {kAimedGun, kAimedGun}, 5);
    std::int32_t const fighters = put(std::move(wing), 10, 10);
    std::int32_t const target = ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate}, 11, 10);
    // Takes chance out of the shots, so that the total below is exact.
    battle().pieces[static_cast<std::size_t>(fighters)].alwaysHits = 1;
    battle().fireMount(fighters, 0, 0, target);
    auto const hit = std::find_if(battle().record.events.begin(), battle().record.events.end(),
                                  [](BattleRecord::Event const& e) { return e.kind == kHitEvent; });
    ASSERT_NE(hit, battle().record.events.end());
    // Five fighters with two guns each make 10 shots, all added up in one hit event of 400.
    EXPECT_EQ(hit->amount, 10 * 40);  // range 1: 40 a shot
}

TEST_F(ShotTest, ShipsOutOfSuppliesHoldFire) {
    std::int32_t const dry = ship(kUs, {kAimedGun}, 10, 10);
    std::int32_t const target = ship(kThem, {kPlate}, 12, 10);
    // Zero is the value that holds fire; the next test shows that a remainder of 3 is still
    // enough.
    battle().pieces[static_cast<std::size_t>(dry)].vehicle.supply = 0;
    battle().fireMount(dry, 0, 0, target);
    EXPECT_TRUE(battle().record.events.empty());
    // A reload of 0 means the weapon was not used and stays ready to fire.
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(dry)].weapons[0].reload[0], 0);
}

TEST_F(ShotTest, TheLastSuppliesStillFire) {
    std::int32_t const shooter = ship(kUs, {kThirsty}, 10, 10);
    std::int32_t const target = ship(kThem, {kPlate}, 12, 10);
    battle().pieces[static_cast<std::size_t>(shooter)].vehicle.supply = 3;
    battle().fireMount(shooter, 0, 0, target);
    // The store ends at 0 and does not go below it.
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(shooter)].vehicle.supply, 0);
    EXPECT_FALSE(battle().record.events.empty());
    // Firing also notes the target in the shooter's list of engaged pieces.
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(shooter)].engaged, std::vector<std::int32_t>{target});
}

TEST_F(ShotTest, MissesAreRecorded) {
    std::int32_t const shooter = ship(kUs, {kAimedGun}, 10, 10);
    std::int32_t const target = ship(kThem, {kPlate}, 60, 10);
    battle().pieces[static_cast<std::size_t>(target)].toHitDefense = 1000;  // a 1 percent chance
    for (int i = 0; i < 20; ++i) {
        // Without this the weapon would still be reloading after its first shot, and the later
        // rounds would not count.
        battle().pieces[static_cast<std::size_t>(shooter)].weapons[0].reload[0] = 0;
        battle().fireMount(shooter, 0, 0, target);
    }
    std::size_t misses = 0;
    for (BattleRecord::Event const& e : battle().record.events) misses += e.kind == kMissEvent ? 1U : 0U;
    // At 1 percent, 20 shots give 0.2 hits on average, so a floor of 15 misses leaves ample room
    // for an unlucky run.
    EXPECT_GE(misses, 15U);
}

TEST_F(ShotTest, SeekersFromOneCellMerge) {
    std::int32_t const launcher = ship(kUs, {kLauncher}, 10, 10);
    std::int32_t const target = ship(kThem, {kPlate}, 30, 10);
    auto fire = [&] {
        // Makes the launcher ready again, so each call is a real launch.
        battle().pieces[static_cast<std::size_t>(launcher)].weapons[0].reload[0] = 0;
        battle().fireMount(launcher, 0, 0, target);
    };
    fire();
    fire();
    // New pieces go to the end of the list. The second launch added none, so the last piece is the
    // salvo that holds both seekers.
    std::int32_t const salvo = static_cast<std::int32_t>(battle().pieces.size()) - 1;
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(salvo)].kind, PieceKind::Seeker);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(salvo)].seekerCount, 2);
    EXPECT_EQ(battle().record.events.back().kind, kSeekerLaunchEvent);
    battle().movePiece(launcher, 11, 10);
    fire();
    // From another cell the launch makes a new piece right after the first salvo, although
    // launcher and target are the same.
    EXPECT_EQ(static_cast<std::int32_t>(battle().pieces.size()) - 1, salvo + 1);
}

TEST_F(ShotTest, PointDefenseAnswersASmallStep) {
    // Two screens make two separate weapons, so the second one's reload can show whether it fired.
    std::int32_t const guard = ship(kThem, {kScreen, kScreen}, 20, 20);
    combat::Piece wing = groupPiece(kFighter, {kPlate}, 1);
    std::int32_t const fighter = put(std::move(wing), 24, 20);
    // With certain hits, the step on which the fighter dies is fixed.
    battle().pieces[static_cast<std::size_t>(guard)].alwaysHits = 1;
    battle().pieces[static_cast<std::size_t>(fighter)].movementLeft = 3;
    battle().moveAlong(fighter, {{23, 20}, {22, 20}, {21, 20}});
    // The first screen kills it on the first step; the second never fires and the move ends.
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(fighter)].alive, 0);
    // The fighter dies where its first step took it, three cells from the guard, and the other two
    // steps are not made.
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(fighter)].x, 23);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(guard)].weapons[1].reload[0], 0);

    // A moving ship fires its own point defense at what it comes near.
    std::int32_t const hunter = ship(kUs, {kScreen}, 50, 10);
    std::int32_t const salvo = seeker(kThem, guard, 53, 10);
    battle().pieces[static_cast<std::size_t>(hunter)].alwaysHits = 1;
    battle().pieces[static_cast<std::size_t>(hunter)].movementLeft = 1;
    battle().moveAlong(hunter, {{51, 10}});
    // A reload above 0 is the sign that the screen fired. The single step brought the hunter from
    // three cells to two from the seeker.
    EXPECT_GT(battle().pieces[static_cast<std::size_t>(hunter)].weapons[0].reload[0], 0);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(salvo)].seekerCount, 1);

    // A mothballed ship fires none.
    std::int32_t const asleep = ship(kThem, {kScreen}, 40, 40);
    battle().pieces[static_cast<std::size_t>(asleep)].mothballed = 1;
    // Hits are certain and the passer comes within two cells, closer than the fighter that was
    // shot above, so the mothballing alone explains why it survives.
    battle().pieces[static_cast<std::size_t>(asleep)].alwaysHits = 1;
    combat::Piece other = groupPiece(kFighter, {kPlate}, 1);
    std::int32_t const passer = put(std::move(other), 43, 40);
    battle().pieces[static_cast<std::size_t>(passer)].movementLeft = 1;
    battle().moveAlong(passer, {{42, 40}});
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(passer)].alive, 1);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(asleep)].weapons[0].reload[0], 0);
}

}  // namespace
}  // namespace vastrel::game::battletest
