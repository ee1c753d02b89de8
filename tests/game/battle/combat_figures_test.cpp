/*
 * Checks the figures a battle derives for its pieces: to-hit offense and defense, targets per
 * round, usable weapons, strength, target kinds, hit points, shields and upkeep between rounds.
 * Most tests build a piece with the fixture's helpers, add it to the battle, call one refresh or
 * query method and compare the result with a sum written out by hand. The tests named Kept instead
 * make seeded random changes and compare the battle's figures with what the rules compute afresh.
 * Pieces are addressed by the index addPiece returns. Changes written straight into a piece need
 * the matching refresh call before its stored figures are read.
 */
#include "battle_fixture.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace vastrel::game::battletest {
namespace {

using combat::Battle;
using combat::Piece;
using combat::PieceKind;
using combat::TargetKind;
using combat::TargetKinds;
using combat::WeaponMount;

// Gives empire 0 three different bonuses (10 and 4 from its race, 7 from the battle), so that an
// expected sum such as 30 + 10 + 7 shows which of them a piece received.
struct FiguresTest : BattleTest {
    FiguresTest() {
        // Racial offense +10, defense +4.
        state.empires[0].race.characteristics[static_cast<std::size_t>(Characteristic::Aggressiveness)] = 110;
        state.empires[0].race.characteristics[static_cast<std::size_t>(Characteristic::Defensiveness)] = 104;
        // The battle's own modifier is kept per empire and stays apart from the race. A test with
        // a second side has to set that side's entry itself.
        battle().combatModifiers[EmpireId{0}] = 7;
    }

    // The reference points into the battle's vector, so it must not be held across addPiece, which
    // may move the pieces. The tests keep the index and call this again instead.
    Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // Builds a weapon mount without attaching it to a piece. The entry is the position in the
    // design's list, the component is what stands there, and the length of the reload list is the
    // number of weapon instances, each ready to fire at 0. Stack fields are left for the caller to
    // set.
    WeaponMount mountOf(std::int64_t entry, std::int32_t component, std::size_t instances = 1) {
        WeaponMount mount;
        mount.entryIndex = entry;
        mount.entry = DesignEntry{component, -1};
        mount.component = rules.component(static_cast<std::uint32_t>(component));
        mount.reload.assign(instances, 0);
        return mount;
    }
};

// The abilities field is the expected total after the family rule, not the plain sum of the
// facilities' values.
struct PlanetCase {
    std::vector<std::int32_t> facilities;
    std::int32_t abilities;
    bool alwaysHits;
};

// Within a family the best facility counts, and different families add up: 10 and 20 of one family
// give 20, while 20 and 10 of two families give 30.
TEST_F(FiguresTest, PlanetToHitByFacilityFamily) {
    std::vector<PlanetCase> const cases = {
        {{}, 0, false},
        {{kTargeting}, 10, false},
        {{kTargeting, kTargetingII}, 20, false},  // one family: its best
        {{kTargetingII, kTracker}, 30, false},    // two families
        {{kFlawless}, 0, true},
    };
    Battle& b = battle();
    for (PlanetCase const& c : cases) {
        SCOPED_TRACE(c.abilities);
        std::int32_t const planet = b.addPiece(planetPiece(c.facilities, 0));
        b.updateToHitModifiers(planet);
        // For the two-family case this comes to 30 + 10 + 7 + 30 = 77. A facility that always hits
        // adds nothing to the offense and is reported in its own flag.
        EXPECT_EQ(at(planet).toHitOffense, 30 + 10 + 7 + c.abilities);
        EXPECT_EQ(at(planet).toHitDefense, -200);
        EXPECT_EQ(at(planet).alwaysHits, c.alwaysHits ? 1 : 0);
    }
}

// A planet also takes aiming abilities from the platforms in its cargo. The two aiming parts of
// the first design, 10 and 20, share a family and give 20; the malus of -25 belongs to another
// family and is added to that. A stack with a count of zero gives nothing.
TEST_F(FiguresTest, PlanetWeaponPlatformsCountByComponentFamily) {
    std::int32_t const sharp = addDesign(kPlatform, {kAimPlus, kAimPlusII, kGun});
    std::int32_t const blunt = addDesign(kPlatform, {kAimMinus, kTrueAim});
    std::int32_t const ship = addDesign(kShip, {kAimPlusII});
    Battle& b = battle();
    Piece planet = planetPiece({}, 1);
    planet.vehicle.cargo.units = {UnitStack{sharp, 1}, UnitStack{blunt, 0}, UnitStack{ship, 4}};
    std::int32_t const index = b.addPiece(planet);
    b.updateToHitModifiers(index);
    EXPECT_EQ(at(index).toHitOffense, 30 + 10 + 7 + 20);
    EXPECT_EQ(at(index).alwaysHits, 0);  // the True Aim platform has no units
    // Changing the count in place stands for units arriving. The same update call must then pick
    // up both the malus and the always-hit ability: 67 becomes 42.
    at(index).vehicle.cargo.units[1].count = 2;
    b.updateToHitModifiers(index);
    EXPECT_EQ(at(index).toHitOffense, 30 + 10 + 7 + 20 - 25);
    EXPECT_EQ(at(index).alwaysHits, 1);
}

// The parts give 10 - 25 = -15. The ship takes that in full and ends at 2, while the fighter
// group's net stops at 0 and leaves 17. A positive net still counts for a group, as the third
// piece shows with 20.
TEST_F(FiguresTest, ANegativeNetCountsForAVehicleButNotForAUnitGroup) {
    Battle& b = battle();
    std::int32_t const group = b.addPiece(groupPiece(kFighter, {kAimPlus, kAimMinus, kGun}, 3));
    std::int32_t const ship = b.addPiece(vehiclePiece(kShip, {kAimPlus, kAimMinus, kGun}));
    b.updateToHitModifiers(group);
    b.updateToHitModifiers(ship);
    EXPECT_EQ(at(group).toHitOffense, 7 + 10);
    EXPECT_EQ(at(group).toHitDefense, 4);
    EXPECT_EQ(at(ship).toHitOffense, 7 + 10 - 15);
    EXPECT_EQ(at(ship).toHitDefense, 4);  // the combat modifier is offense only

    std::int32_t const aimed = b.addPiece(groupPiece(kFighter, {kAimPlusII, kTrueAim}, 3));
    b.updateToHitModifiers(aimed);
    EXPECT_EQ(at(aimed).toHitOffense, 7 + 10 + 20);
    EXPECT_EQ(at(aimed).alwaysHits, 1);
}

// Mothballing wipes out the race's 10, the battle's 7 and the crew's 20 as well as the parts'
// bonuses. Both the piece's flag and the vehicle's status are set here.
TEST_F(FiguresTest, AMothballedVehicleHasNoModifiersAndNeverAlwaysHits) {
    Battle& b = battle();
    Piece piece = vehiclePiece(kShip, {kAimPlus, kTrueAim, kGun});
    piece.mothballed = 1;
    piece.vehicle.status = kVehicleMothballed;
    piece.vehicle.experience = 20;
    // The flag starts raised, so the update has to clear it actively; leaving it alone would fail
    // the last check.
    piece.alwaysHits = 1;
    std::int32_t const index = b.addPiece(piece);
    b.updateToHitModifiers(index);
    EXPECT_EQ(at(index).toHitOffense, 0);
    EXPECT_EQ(at(index).toHitDefense, 0);
    EXPECT_EQ(at(index).alwaysHits, 0);
}

// The best crew's experience replaces a lower total and is not added to it. The veteran ship's own
// 5 + 10 is below the ace's 30, so its offense is 30, and only the battle's 7 comes on top. Its
// defense of 5 + 4 gives way to 30 in the same way.
TEST_F(FiguresTest, CrewFleetAndBestExperience) {
    Battle& b = battle();
    b.fleetExperience[FleetId{2}] = 3;
    Piece veteran = vehiclePiece(kShip, {kVeteran, kGun});
    veteran.vehicle.experience = 5;
    std::int32_t const raised = b.addPiece(veteran);
    Piece plain = vehiclePiece(kShip, {kGun});
    plain.vehicle.experience = 5;
    plain.fleetId = FleetId{2};
    std::int32_t const normal = b.addPiece(plain);
    Piece ace = vehiclePiece(kShip, {kGun});
    ace.vehicle.experience = 30;
    // The ace has to be in the battle before the updates below, since the best crew is looked up
    // among the pieces at that moment. Its index is not needed.
    b.addPiece(ace);

    b.updateToHitModifiers(raised);
    b.updateToHitModifiers(normal);
    EXPECT_EQ(at(raised).toHitOffense, 30 + 7);
    EXPECT_EQ(at(raised).toHitDefense, 30);
    EXPECT_EQ(at(normal).toHitOffense, 5 + 3 + 10 + 7);
    EXPECT_EQ(at(normal).toHitDefense, 5 + 3 + 4);
    // A piece that changed hands no longer gets its fleet's 3, so 25 falls to 22, though its fleet
    // id still stands.
    at(normal).changedHands = 1;
    b.updateToHitModifiers(normal);
    EXPECT_EQ(at(normal).toHitOffense, 5 + 10 + 7);
}

// The to-hit figures kept by piece while its vehicle's status, design,
// owner, damage (by the piece's stamp) and stacks stay are those the rules
// give for the vehicle as
// it is, over seeded changes of those and of crew experience: ships with and
// without the best crew's experience and always hitting, entries knocked out
// and repaired, mothballed and back, designs swapped.
TEST_F(FiguresTest, KeptToHitFiguresAreTheRulesFigures) {
    Battle& b = battle();
    Random dice = Random::fromSeed(31);
    std::vector<std::int32_t> pieces;
    for (std::int32_t i = 0; i < 10; ++i) {
        std::vector<std::int32_t> parts = {kGun};
        if (i % 2 == 0) parts.push_back(kVeteran);
        if (i % 3 != 0) parts.push_back(kTrueAim);
        if (i % 4 == 1) parts.push_back(kAimPlus);
        Piece piece = vehiclePiece(kShip, std::move(parts));
        piece.vehicle.experience = 3 * i;
        pieces.push_back(b.addPiece(piece));
    }
    std::vector<std::int32_t> designs;
    // Design swaps below draw from the designs these pieces already have, so a swapped index is
    // always a valid one.
    for (std::int32_t const piece : pieces) designs.push_back(at(piece).vehicle.design);
    std::size_t best = 0;
    std::size_t always = 0;
    std::size_t asked = 0;
    for (std::int32_t step = 0; step < 500; ++step) {
        std::int32_t const piece = pieces[static_cast<std::size_t>(dice.below(pieces.size()))];
        Vehicle& vehicle = at(piece).vehicle;
        switch (dice.below(5)) {
        case 0:
        case 1:
            // The longest of these designs has three entries, so a fourth slot also covers damage
            // noted past the end of a design's list. One write in three damages an entry, the
            // others mend it.
            vehicle.component_damage.resize(4, 0);
            vehicle.component_damage[static_cast<std::size_t>(dice.below(4))] = dice.below(3) == 0 ? 1000 : 0;
            b.damageWritten(piece);  // as every writer of the list does
            break;
        // Status, design and experience are written with no call to the battle. The kept figures
        // must notice such changes on their own at the next update; damage is announced through
        // its stamp.
        case 2: vehicle.status = vehicle.status == kVehicleMothballed ? 0 : kVehicleMothballed; break;
        case 3: vehicle.design = designs[static_cast<std::size_t>(dice.below(designs.size()))]; break;
        default: vehicle.experience = static_cast<std::int32_t>(dice.below(40)); break;
        }
        // Every piece is asked after each step, not just the changed one, because one crew's
        // experience can move the figures of other ships that take the side's best.
        for (std::int32_t const asking : pieces) {
            b.updateToHitModifiers(asking);
            Vehicle const& now = at(asking).vehicle;
            std::int64_t offense = rules.vehicleCombatOffense(state, now, now.experience, 0);
            std::int64_t defense = rules.vehicleCombatDefense(state, now, now.experience, 0);
            if (rules.vehicleHasAbility(state, now, AbilityType::CombatBestExperience)) {
                // The best crew is compared with the whole rules figure, race and parts included.
                // The battle's 7 stays out of this comparison and is added to the offense
                // afterwards, in the check below.
                offense = std::max<std::int64_t>(offense, b.bestCrewExperience(EmpireId{0}));
                defense = std::max<std::int64_t>(defense, b.bestCrewExperience(EmpireId{0}));
                ++best;
            }
            bool const hits = rules.vehicleHasAbility(state, now, AbilityType::WeaponsAlwaysHit);
            ASSERT_EQ(at(asking).toHitOffense, offense + 7) << step << " " << asking;
            ASSERT_EQ(at(asking).toHitDefense, defense) << step << " " << asking;
            ASSERT_EQ(at(asking).alwaysHits, hits ? 1 : 0) << step << " " << asking;
            always += hits ? 1 : 0;
            ++asked;
        }
    }
    // Guards against a run that proves nothing: with 5,000 questions, more than 500 and fewer than
    // 4,500 must take the best crew, so both branches were really compared. The next pair does the
    // same for always hitting.
    EXPECT_GT(best, asked / 10);
    EXPECT_LT(best, asked * 9 / 10);
    EXPECT_GT(always, asked / 10);
    EXPECT_LT(always, asked * 9 / 10);
}

// A kill brings up to date the to-hit figures its experience can move (the
// killer's, its fleet's when the fleet's percent rises, those that take the
// side's best crew) and a refresh of the whole side moves no other: over
// seeded kills, hits (refreshed as their writer does) and losses (which
// refresh nobody, while a best crew may be gone) on two sides of veterans,
// fleet members and plain ships, every kill taken both ways gives the same
// figures, crews, fleets and draws.
TEST_F(FiguresTest, AKillMovesTheFiguresARefreshOfTheWholeSideDoes) {
    Battle& b = battle();
    b.combatModifiers[EmpireId{1}] = 3;
    b.fleetExperience[FleetId{2}] = 4;
    b.fleetExperienceTenths[FleetId{2}] = 8;
    b.fleetExperience[FleetId{3}] = 1;
    // This generator picks the test's steps and is separate from the fixture's random, which is
    // rewound below. Sharing one would make the rewind repeat the steps as well.
    Random dice = Random::fromSeed(57);
    std::vector<std::int32_t> pieces;
    for (std::int32_t i = 0; i < 16; ++i) {
        std::vector<std::int32_t> parts = {kGun};
        if (i % 3 == 0) parts.push_back(kVeteran);
        if (i % 4 == 1) parts.push_back(kAimPlus);
        // Even pieces belong to empire 0 and odd ones to empire 1. The fleet number below uses the
        // same parity: pieces 0, 6 and 10 are in fleet 2, and 1, 5, 11 and 15 in fleet 3, so no
        // fleet mixes the sides.
        Piece piece = vehiclePiece(kShip, std::move(parts), EmpireId{i % 2});
        piece.vehicle.experience = 2 * i;
        if (i % 5 < 2) piece.fleetId = FleetId{2 + i % 2};  // a fleet of each side
        pieces.push_back(b.addPiece(piece));
    }
    // All figures must be current before the first kill. A kill refreshes only the figures it can
    // move, so a stale one elsewhere would differ from the whole-side refresh for no fault of the
    // kill.
    for (std::int32_t const piece : pieces) b.updateToHitModifiers(piece);
    // Flattens the battle into four numbers a piece, in piece order: offense, defense, experience,
    // tenths. The count of moved figures below relies on this layout, so a value added here
    // changes its stride of 4.
    auto const figures = [&] {
        std::vector<std::int64_t> all;
        for (Piece const& piece : b.pieces)
            for (std::int64_t const value : {std::int64_t{piece.toHitOffense}, std::int64_t{piece.toHitDefense},
                                             std::int64_t{piece.vehicle.experience}, std::int64_t{piece.vehicle.experience_tenths}})
                all.push_back(value);
        return all;
    };
    std::size_t kills = 0;
    std::size_t moved = 0;  // figures of another piece than the killer that changed
    for (std::int32_t step = 0; step < 3000; ++step) {
        std::int32_t const piece = pieces[static_cast<std::size_t>(dice.below(pieces.size()))];
        switch (dice.below(8)) {
        case 0: {
            Vehicle& vehicle = at(piece).vehicle;
            vehicle.component_damage.resize(2, 0);
            vehicle.component_damage[static_cast<std::size_t>(dice.below(2))] = dice.below(2) == 0 ? 1000 : 0;
            b.damageWritten(piece);
            b.refreshCombatFigures(piece);  // as every hit does
            break;
        }
        case 1:
            // Taken out, or back for the seeded run to go on; a loss
            // refreshes nobody.
            at(piece).alive = at(piece).alive != 0 ? 0 : 1;
            // A returning piece may have missed changes while it was out, so its figures are made
            // current before the next comparison.
            if (at(piece).alive != 0) b.updateToHitModifiers(piece);
            break;
        default: {
            // A piece that is out cannot be the killer. The break leaves the switch, so the step
            // passes without counting as a kill.
            if (at(piece).alive == 0) break;
            // Everything a kill may write is saved here: pieces, both fleet tables and the
            // generator's position. The kill is played the narrow way, recorded, undone, then
            // played again with the whole side refreshed. Leaving one of these out of the undo
            // would start the second run from a different state.
            std::vector<Piece> const before = b.pieces;
            auto const fleets = b.fleetExperience;
            auto const tenths = b.fleetExperienceTenths;
            Random const draws = random;
            std::vector<std::int64_t> const was = figures();
            std::int32_t const gained = dice.below(3) == 0 ? 1 : 10;
            b.gainExperience(piece, gained);
            std::vector<std::int64_t> const kept = figures();
            auto const keptFleets = b.fleetExperience;
            auto const keptTenths = b.fleetExperienceTenths;
            // Drawing the next number from copies compares the two generators' positions without
            // moving the real one. Equal numbers mean that both ways used up the same draws.
            Random keptDraws = random;
            b.pieces = before;
            b.fleetExperience = fleets;
            b.fleetExperienceTenths = tenths;
            random = draws;
            b.gainExperienceRefreshingSide(piece, gained);
            ASSERT_EQ(kept, figures()) << "step " << step << " killer " << piece;
            ASSERT_EQ(keptFleets, b.fleetExperience) << "step " << step;
            ASSERT_EQ(keptTenths, b.fleetExperienceTenths) << "step " << step;
            Random plainDraws = random;
            ASSERT_EQ(keptDraws.next(), plainDraws.next()) << "step " << step;
            // Steps through the pieces four values at a time, so k / 4 is the piece's index. Only
            // offense and defense are compared, at k and k + 1, and the killer is left out because
            // its own figures may move anyway.
            for (std::size_t k = 0; k < was.size(); k += 4)
                if (static_cast<std::int32_t>(k / 4) != piece && (was[k] != kept[k] || was[k + 1] != kept[k + 1])) ++moved;
            ++kills;
            // Now and then the experience is spent again, so that the crews
            // keep rising past one another.
            if (step % 50 == 0)
                for (std::int32_t const other : pieces) {
                    at(other).vehicle.experience = static_cast<std::int32_t>(dice.below(30));
                    if (at(other).alive != 0) b.updateToHitModifiers(other);
                }
            break;
        }
        }
    }
    // Six of eight draws ask for a kill, about 2,250 of 3,000 steps, less those whose killer is
    // out. The second floor makes sure that kills often reached other pieces, without which the
    // comparison would say little.
    EXPECT_GT(kills, 1'000U);
    EXPECT_GT(moved, 100U);
}

// Seekers get fixed figures, 0 and 40, whatever was stored before. An obstacle passes through the
// refresh untouched and keeps the 3 it was given.
TEST_F(FiguresTest, SeekersAndObstacles) {
    Battle& b = battle();
    Piece seeker;
    seeker.kind = PieceKind::Seeker;
    seeker.toHitOffense = 9;
    std::int32_t const salvo = b.addPiece(seeker);
    b.updateToHitModifiers(salvo);
    EXPECT_EQ(at(salvo).toHitOffense, 0);
    EXPECT_EQ(at(salvo).toHitDefense, 40);
    Piece obstacle;
    obstacle.kind = PieceKind::Obstacle;
    obstacle.toHitDefense = 3;
    std::int32_t const rock = b.addPiece(obstacle);
    b.refreshCombatFigures(rock);
    EXPECT_EQ(at(rock).toHitDefense, 3);
}

// Satellites engage one target per unit, while a fighter group counts as one. Tracking is the
// larger alternative, not a factor or an extra: two satellites with tracking 3 get 3, not 6 or 5.
TEST_F(FiguresTest, TargetsPerRound) {
    Battle& b = battle();
    std::int32_t const satellites = b.addPiece(groupPiece(kSatellite, {kGun}, 7));
    std::int32_t const fighters = b.addPiece(groupPiece(kFighter, {kGun}, 7));
    std::int32_t const trackers = b.addPiece(groupPiece(kSatellite, {kGun, kTracking}, 2));
    std::int32_t const tracked = b.addPiece(vehiclePiece(kShip, {kGun, kTracking}));
    std::int32_t const ship = b.addPiece(vehiclePiece(kShip, {kGun}));
    std::int32_t const planet = b.addPiece(planetPiece({}, 1));
    for (std::int32_t index : {satellites, fighters, trackers, tracked, ship, planet}) b.refreshCombatFigures(index);
    EXPECT_EQ(at(satellites).targetsPerRound, 7);
    EXPECT_EQ(at(fighters).targetsPerRound, 1);
    EXPECT_EQ(at(trackers).targetsPerRound, 3);
    EXPECT_EQ(at(tracked).targetsPerRound, 3);
    EXPECT_EQ(at(ship).targetsPerRound, 1);
    EXPECT_EQ(at(planet).targetsPerRound, 10);
}

// The tracking kept by piece while its vehicle's status, design, owner,
// damage (by the piece's stamp) and stacks stay is what the rules give for
// the vehicle as it is,
// over seeded changes of those: trackers knocked out and repaired,
// mothballed and back, designs swapped.
TEST_F(FiguresTest, KeptTrackingIsTheRulesTracking) {
    Battle& b = battle();
    Random dice = Random::fromSeed(37);
    std::vector<std::int32_t> pieces;
    for (std::int32_t i = 0; i < 8; ++i) {
        std::vector<std::int32_t> parts = {kGun};
        if (i % 2 == 0) parts.push_back(kTracking);
        // Ships 0 and 6 end up with a tracker on each side of the gun, so knocking one out must
        // leave the other's value standing. Ships 1, 5 and 7 have none at the start.
        if (i % 3 == 0) parts.insert(parts.begin(), kTracking);
        pieces.push_back(b.addPiece(vehiclePiece(kShip, std::move(parts))));
    }
    std::vector<std::int32_t> designs;
    for (std::int32_t const piece : pieces) designs.push_back(at(piece).vehicle.design);
    std::size_t tracked = 0;
    std::size_t asked = 0;
    for (std::int32_t step = 0; step < 400; ++step) {
        std::int32_t const piece = pieces[static_cast<std::size_t>(dice.below(pieces.size()))];
        Vehicle& vehicle = at(piece).vehicle;
        switch (dice.below(4)) {
        case 0:
        case 1:
            vehicle.component_damage.resize(3, 0);
            vehicle.component_damage[static_cast<std::size_t>(dice.below(3))] = dice.below(2) == 0 ? 1000 : 0;
            b.damageWritten(piece);  // as every writer of the list does
            break;
        case 2: vehicle.status = vehicle.status == kVehicleMothballed ? 0 : kVehicleMothballed; break;
        default: vehicle.design = designs[static_cast<std::size_t>(dice.below(designs.size()))]; break;
        }
        for (std::int32_t const asking : pieces) {
            b.refreshCombatFigures(asking);
            std::int64_t const tracking =
                rules.vehicleAbilityMax(state, at(asking).vehicle, AbilityType::MultiplexTracking);
            // A piece without working trackers can still engage one target, so the rules' figure
            // is raised to at least 1.
            ASSERT_EQ(at(asking).targetsPerRound, std::max<std::int64_t>(tracking, 1)) << step << " " << asking;
            tracked += tracking > 1 ? 1 : 0;
            ++asked;
        }
    }
    EXPECT_GT(tracked, asked / 10);
    EXPECT_LT(tracked, asked * 9 / 10);
}

// Usable mounts are limited by what can still carry them: an undestroyed entry on a ship, or the
// units present in the mount's stack for satellites and platforms.
TEST_F(FiguresTest, UsableMountsAndFighterShots) {
    Battle& b = battle();
    Piece ship = vehiclePiece(kShip, {kPlate, kGun, kPointGun});
    ship.weapons = {mountOf(1, kGun), mountOf(2, kPointGun)};
    std::int32_t const vessel = b.addPiece(ship);
    b.refreshCombatFigures(vessel);
    EXPECT_EQ(b.usableMounts(vessel, at(vessel).weapons[0]), 1);
    EXPECT_EQ(at(vessel).hasUsableWeapon, 1);
    EXPECT_EQ(at(vessel).hasUsableOffensiveWeapon, 1);
    at(vessel).vehicle.component_damage = {0, 10, 0};  // the gun is gone
    b.refreshCombatFigures(vessel);
    EXPECT_EQ(b.usableMounts(vessel, at(vessel).weapons[0]), 0);
    EXPECT_EQ(at(vessel).hasUsableWeapon, 1);
    EXPECT_EQ(at(vessel).hasUsableOffensiveWeapon, 0);  // point defense only

    Piece group = groupPiece(kSatellite, {kGun}, 3);
    // The mount lists five instances but the stack holds three satellites, so three are usable.
    WeaponMount satelliteGun = mountOf(0, kGun, 5);
    satelliteGun.stackIndex = 0;
    group.weapons = {satelliteGun};
    std::int32_t const satellites = b.addPiece(group);
    EXPECT_EQ(b.usableMounts(satellites, at(satellites).weapons[0]), 3);
    // The group has a single stack, so index 4 points at none. Such a mount counts as having no
    // usable instance instead of reading past the list.
    at(satellites).weapons[0].stackIndex = 4;
    EXPECT_EQ(b.usableMounts(satellites, at(satellites).weapons[0]), 0);
    EXPECT_EQ(b.fighterShots(satellites, at(satellites).weapons[0]), 1);

    Piece wing = groupPiece(kFighter, {kGun, kGun}, 4);
    std::int32_t const other = addDesign(kFighter, {kGun});
    wing.stacks.push_back(UnitStack{other, 0});
    WeaponMount fighterGun = mountOf(0, kGun, 1);
    // Each pair is a stack index and the guns per fighter in that stack. The shots are 4 x 2 for
    // the first stack and 0 x 1 for the empty second; index 9 names no stack and is skipped, which
    // gives 8. The wing still counts as one mount while it has a fighter.
    fighterGun.stackCounts = {{0, 2}, {1, 1}, {9, 5}};
    wing.weapons = {fighterGun};
    std::int32_t const fighters = b.addPiece(wing);
    EXPECT_EQ(b.fighterShots(fighters, at(fighters).weapons[0]), 8);
    EXPECT_EQ(b.usableMounts(fighters, at(fighters).weapons[0]), 1);
    at(fighters).stacks[0].count = 0;
    EXPECT_EQ(b.usableMounts(fighters, at(fighters).weapons[0]), 0);

    Piece planet = planetPiece({}, 1);
    std::int32_t const platform = addDesign(kPlatform, {kGun});
    planet.vehicle.cargo.units = {UnitStack{platform, 2}};
    WeaponMount platformGun = mountOf(0, kGun, 6);
    // For a planet the stack index refers to its cargo units, not to the piece's own stacks. Two
    // platforms limit the six instances to 2.
    platformGun.stackIndex = 0;
    planet.weapons = {platformGun};
    std::int32_t const world = b.addPiece(planet);
    EXPECT_EQ(b.usableMounts(world, at(world).weapons[0]), 2);
}

// Strength is zero without weapons, and a ship or wing without supply keeps a fifth of it. The
// gunship goes from 125 + 470 = 595 to 119.
TEST_F(FiguresTest, StrengthAndSupplyToFight) {
    Battle& b = battle();
    std::int32_t const gunship = b.addPiece(vehiclePiece(kShip, {kGun, kShield, kMarines}));
    EXPECT_TRUE(b.hasSupplyToFight(gunship));
    std::int64_t const full = 5 * 25 + 10 * (40 + 7);
    EXPECT_EQ(b.pieceStrength(gunship), full);
    at(gunship).vehicle.supply = 0;
    EXPECT_FALSE(b.hasSupplyToFight(gunship));
    EXPECT_EQ(b.pieceStrength(gunship), full / 5);

    // A shield alone gives no strength; defenses count for a piece that can also shoot.
    std::int32_t const unarmed = b.addPiece(vehiclePiece(kShip, {kShield}));
    EXPECT_EQ(b.pieceStrength(unarmed), 0);

    std::int32_t const fighter = addDesign(kFighter, {kGun, kGun});
    // The carrier has no gun of its own and is rated by the fighters in its cargo: 3 fighters x 10
    // x two guns of 40, or 2,400.
    Piece carrier = vehiclePiece(kShip, {kBay});
    carrier.vehicle.cargo.units = {UnitStack{fighter, 3}};
    EXPECT_EQ(b.pieceStrength(b.addPiece(carrier)), 3 * 10 * 80);

    std::int32_t const wing = b.addPiece(groupPiece(kFighter, {kGun, kGun, kPlate}, 4));
    EXPECT_EQ(b.pieceStrength(wing), 10 * 8);
    at(wing).vehicle.supply = 0;
    EXPECT_EQ(b.pieceStrength(wing), 2 * 8);

    std::int32_t const platform = addDesign(kPlatform, {kGun});
    Piece planet = planetPiece({kDome}, 5);
    std::int32_t const bare = b.addPiece(planet);
    EXPECT_EQ(b.pieceStrength(bare), 0);
    EXPECT_TRUE(b.hasSupplyToFight(bare));
    // Only the local piece is changed and then added as a second planet; the bare one in the
    // battle stays as it was. With the platforms the strength is 100 + 800 = 900.
    planet.vehicle.cargo.units = {UnitStack{platform, 2}};
    EXPECT_EQ(b.pieceStrength(b.addPiece(planet)), 2 * 50 + 10 * 80);
}

struct KindCase {
    std::int32_t hull;
    std::vector<std::int32_t> components;
    TargetKind kind;
};

// The table shows which trait wins when a ship has several: a colonizer comes before a bay, a bay
// before guns, and guns before a cargo hold.
TEST_F(FiguresTest, TargetKinds) {
    std::vector<KindCase> const cases = {
        {kBase, {kGun}, TargetKind::Bases},
        {kBase, {kPlate}, TargetKind::BasesNoWeapons},
        {kFighter, {kGun}, TargetKind::Fighters},
        {kSatellite, {kGun}, TargetKind::Satellites},
        {kDrone, {kGun}, TargetKind::Drones},
        {kShip, {kGun, kColonizer, kBay}, TargetKind::ColonyShips},
        {kShip, {kGun, kBay}, TargetKind::Carriers},
        {kShip, {kGun, kHold}, TargetKind::Ships},
        {kShip, {kHold}, TargetKind::Transports},
        {kShip, {kPlate}, TargetKind::ShipsNoWeapons},
        {kTroop, {kPlate}, TargetKind::ShipsNoWeapons},
    };
    Battle& b = battle();
    for (KindCase const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The pieces get indexes 0 to 10 in table order, and the last checks of this test use 0, 2
        // and 10 directly. Reordering the table or inserting a row means changing those numbers
        // too.
        std::int32_t const index = b.addPiece(vehiclePiece(c.hull, c.components));
        b.refreshTargetingFlags(index);
        EXPECT_EQ(at(index).targetKind, c.kind);
    }
    std::int32_t const planet = b.addPiece(planetPiece({}, 1));
    b.refreshTargetingFlags(planet);
    EXPECT_EQ(at(planet).targetKind, TargetKind::Planets);

    Piece seeker;
    seeker.kind = PieceKind::Seeker;
    seeker.seekTarget = planet;
    std::int32_t const salvo = b.addPiece(seeker);
    // A seeker's kind depends on who asks: the same salvo is on us for the empire it flies at and
    // on others for everyone else. With no target, -1, it counts as on others.
    EXPECT_EQ(b.targetKindFor(salvo, EmpireId{0}), TargetKind::SeekersOnUs);
    EXPECT_EQ(b.targetKindFor(salvo, EmpireId{1}), TargetKind::SeekersOnOthers);
    at(salvo).seekTarget = -1;
    EXPECT_EQ(b.targetKindFor(salvo, EmpireId{0}), TargetKind::SeekersOnOthers);
    EXPECT_EQ(b.targetKindFor(planet, EmpireId{1}), TargetKind::Planets);

    EXPECT_EQ(b.targetBit(planet), combat::kTargetPlanets);
    EXPECT_EQ(b.targetBit(salvo), combat::kTargetSeekers);
    EXPECT_EQ(b.targetBit(0), combat::kTargetShips);
    EXPECT_EQ(b.targetBit(2), combat::kTargetFighters);
    EXPECT_EQ(b.targetBit(10), 0);  // troops
}

// A planet is armed through platforms in its cargo, a group only if it has units left, and a
// mothballed ship not at all.
TEST_F(FiguresTest, HasWeapons) {
    Battle& b = battle();
    std::int32_t const platform = addDesign(kPlatform, {kGun});
    Piece planet = planetPiece({}, 1);
    EXPECT_FALSE(b.pieceHasWeapons(b.addPiece(planet)));
    planet.vehicle.cargo.units = {UnitStack{platform, 1}};
    EXPECT_TRUE(b.pieceHasWeapons(b.addPiece(planet)));
    Piece broken = vehiclePiece(kShip, {kGun});
    broken.vehicle.component_damage = {10};  // destroyed still counts
    EXPECT_TRUE(b.pieceHasWeapons(b.addPiece(broken)));
    broken.mothballed = 1;
    EXPECT_FALSE(b.pieceHasWeapons(b.addPiece(broken)));
    Piece group = groupPiece(kFighter, {kGun}, 0);
    EXPECT_FALSE(b.pieceHasWeapons(b.addPiece(group)));
}

// The peak is taken with the mount's range shift, the maximum without it.
struct PeakCase {
    std::int32_t component;
    std::int32_t mount;
    std::int32_t peak;
    std::int64_t maximum;
};

// The rising weapon's damage grows with range, so a shift of 2 lowers its peak from 20 to 18 while
// its maximum stays 20. The gun reads 40 either way, and a part that is no weapon gives 0.
TEST_F(FiguresTest, PeakDamageTakesTheMountsRangeShift) {
    std::vector<PeakCase> const cases = {
        {kRising, -1, 20, 20},
        {kRising, kLongMount, 18, 20},  // range 20 reads the table at 18
        {kGun, kLongMount, 40, 40},
        {kPlate, -1, 0, 0},
    };
    for (PeakCase const& c : cases) {
        SCOPED_TRACE(c.peak);
        DesignEntry const entry{c.component, c.mount};
        EXPECT_EQ(rules.peakDamage(entry), c.peak);
        EXPECT_EQ(rules.weaponMaxDamage(entry), c.maximum);
    }
}

// Carried damage is treated differently by kind of piece. For a ship it lowers the structure but
// not the percentage: 10 of 30 lost is 33, with the carried 5 left out. For a group it lowers the
// hit points and the percentage: 10 of 210 is 4, rounded down.
TEST_F(FiguresTest, HitPointsAndDamagePercent) {
    Battle& b = battle();
    Piece ship = vehiclePiece(kShip, {kPlate, kPlate, kGun});
    ship.vehicle.component_damage = {10, 0, 0};
    ship.carriedDamage = 5;
    std::int32_t const vessel = b.addPiece(ship);
    EXPECT_EQ(b.hitPointsNow(vessel), 20);
    EXPECT_EQ(b.hitPointsLessDamage(vessel), 15);
    EXPECT_EQ(b.structureNow(vessel), 15);
    EXPECT_EQ(b.damagePercent(vessel), 33);

    Piece group = groupPiece(kPlatform, {kPlate, kShield}, 3);  // 70 hit points, structure 20 + 25
    group.hitPoints = 210;
    group.carriedDamage = 10;
    std::int32_t const platforms = b.addPiece(group);
    EXPECT_EQ(b.hitPointsNow(platforms), 200);
    // The group's structure is 135 with the carried 10 not taken off, unlike the ship's above.
    EXPECT_EQ(b.structureNow(platforms), 3 * 45);
    EXPECT_EQ(b.damagePercent(platforms), 4);

    Piece planet = planetPiece({}, 10);
    planet.hitPoints = 200;
    std::int32_t const world = b.addPiece(planet);
    EXPECT_EQ(b.hitPointsNow(world), 100);
    EXPECT_EQ(b.damagePercent(world), 50);
    // The percentage is measured against the hit points noted at set-up. With 100 now against 50
    // then, the result stops at 0 instead of going negative, and a set-up figure of 0 also gives
    // 0.
    at(world).hitPoints = 50;  // grew since set-up
    EXPECT_EQ(b.damagePercent(world), 0);
    at(world).hitPoints = 0;
    EXPECT_EQ(b.damagePercent(world), 0);

    Piece seeker;
    seeker.kind = PieceKind::Seeker;
    seeker.seekerHitPoints = 6;
    seeker.seekerCount = 3;
    seeker.carriedDamage = 4;
    std::int32_t const salvo = b.addPiece(seeker);
    EXPECT_EQ(b.hitPointsNow(salvo), 14);
    // Three seekers of 6 less the 4 carried leave 14 in all, while the structure is what remains
    // of the one being hit, 6 - 4 = 2.
    EXPECT_EQ(b.structureNow(salvo), 2);
    EXPECT_EQ(b.damagePercent(salvo), 0);
}

// Ships whose entries are hit and mended, whose design changes and whose
// carried damage moves between the questions: the hit points kept with the
// design and entry damage are the rules' working structure every time.
TEST_F(FiguresTest, KeptHitPointsAreTheWorkingStructure) {
    Battle& b = battle();
    Random dice = Random::fromSeed(52);
    std::vector<std::vector<std::int32_t>> const parts = {
        {kPlate, kPlate, kGun}, {kPlate, kGun}, {kPlate, kShield, kPlate, kPlate}, {kGun}};
    std::vector<std::int32_t> pieces;
    for (std::size_t i = 0; i < 8; ++i) pieces.push_back(b.addPiece(vehiclePiece(kShip, parts[i % parts.size()])));
    std::vector<std::int32_t> designs;
    for (std::int32_t const piece : pieces) designs.push_back(at(piece).vehicle.design);
    std::set<std::int64_t> seen;
    for (std::int32_t step = 0; step < 600; ++step) {
        Piece& piece = at(pieces[static_cast<std::size_t>(dice.below(pieces.size()))]);
        Vehicle& vehicle = piece.vehicle;
        switch (dice.below(5)) {
        case 0:
        case 1: {
            // The damage list is sized to the present design. A later design swap leaves that
            // length behind, so lists both longer and shorter than the design's entries are asked
            // about as well.
            std::size_t const entries = state.designs.at(static_cast<std::size_t>(vehicle.design)).entries.size();
            vehicle.component_damage.resize(entries, 0);
            vehicle.component_damage[static_cast<std::size_t>(dice.below(entries))] =
                static_cast<std::int32_t>(dice.below(25));
            break;
        }
        case 2: vehicle.component_damage.clear(); break;
        case 3: vehicle.design = designs[static_cast<std::size_t>(dice.below(designs.size()))]; break;
        default: piece.carriedDamage = static_cast<std::int64_t>(dice.below(40)); break;
        }
        // Written as every writer of the entries' damage does.
        b.damageWritten(static_cast<std::int32_t>(&piece - b.pieces.data()));
        for (std::int32_t const asked : pieces) {
            std::int64_t const structure = rules.workingStructure(state, at(asked).vehicle);
            auto const [now, less] = b.hitPointsNowAndLessDamage(asked);
            // Both figures stop at 0. A structure of 30 with 39 carried gives 30 and 0, not -9.
            ASSERT_EQ(now, std::max<std::int64_t>(structure, 0)) << step << " " << asked;
            ASSERT_EQ(less, std::max<std::int64_t>(structure - at(asked).carriedDamage, 0)) << step << " " << asked;
            seen.insert(structure);
        }
    }
    EXPECT_GE(seen.size(), 5U);
}

// Mounts of every component, made again and again in a seeded order: the
// damage type and target kinds kept per component are those its texts give.
TEST_F(FiguresTest, KeptMountFiguresAreThoseOfTheComponentTexts) {
    Battle& b = battle();
    Random dice = Random::fromSeed(8);
    auto const count = static_cast<std::uint64_t>(rules.components.size());
    std::set<std::pair<std::uint8_t, TargetKinds>> seen;
    for (std::int32_t step = 0; step < 400; ++step) {
        auto const index = static_cast<std::int32_t>(dice.below(count));
        Component const* const component = rules.component(static_cast<std::uint32_t>(index));
        ASSERT_NE(component, nullptr);
        // Components are drawn with repeats, so a mount may be built from figures kept earlier.
        // The reference values below are parsed from the component's texts each time.
        WeaponMount const mount = combat::makeWeaponMount(b, DesignEntry{index, -1}, 0);
        combat::DamageType const type = combat::damageTypeFromName(component->weapon.damageType);
        TargetKinds const targets = combat::parseTargetKinds(component->weapon.targets);
        ASSERT_EQ(mount.damageType, type) << step << " " << index;
        ASSERT_EQ(mount.targetMask, targets) << step << " " << index;
        seen.emplace(static_cast<std::uint8_t>(type), targets);
    }
    // At least three different pairs must have come up; otherwise one constant answer could pass.
    EXPECT_GE(seen.size(), 3U);
}

// Each instance counts down separately and stops at 0. Warheads do not count down at all, and
// neither does a dead piece's weapon. The same upkeep restores movement to the full combat speed.
TEST_F(FiguresTest, ReloadsCountDownBetweenRounds) {
    Battle& b = battle();
    Piece ship = vehiclePiece(kShip, {kGun, kGun});
    WeaponMount gun = mountOf(0, kGun, 3);
    gun.reload = {3, 1, 0};
    ship.weapons = {gun};
    WeaponMount warhead = mountOf(1, kGun, 1);
    warhead.reload = {2};
    ship.warheads = {warhead};
    std::int32_t const vessel = b.addPiece(ship);
    Piece dead = ship;
    dead.alive = 0;
    std::int32_t const wreck = b.addPiece(dead);
    b.endOfRoundUpkeep();
    EXPECT_EQ(at(vessel).weapons[0].reload, (std::vector<std::int32_t>{2, 0, 0}));
    EXPECT_EQ(at(vessel).warheads[0].reload, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(at(wreck).weapons[0].reload, (std::vector<std::int32_t>{3, 1, 0}));
    EXPECT_EQ(at(vessel).movementLeft, at(vessel).combatSpeed);
}

// The shield gains 4 a round, 10 to 14 to 18, and never reaches its maximum of 25 here. Armor
// regeneration works from a pool that repairs broken entries and is emptied when there is nothing
// to repair.
TEST_F(FiguresTest, ShieldAndArmorRegenerationBetweenRounds) {
    Battle& b = battle();
    Piece ship = vehiclePiece(kShip, {kShield, kShieldRegen, kRegen, kRepairable, kGun});
    ship.shields = 10;
    ship.shieldsMax = 25;
    ship.vehicle.component_damage = {0, 0, 0, 10, 0};
    // Starting above the limit shows the order of the steps: the pool is cut to 10,000 first and
    // the repair's 10 is taken from that, leaving 9,990. Paying before the cut would leave 10,000.
    ship.armorRegen = 20'000;
    std::int32_t const vessel = b.addPiece(ship);
    b.endOfRoundUpkeep();
    EXPECT_EQ(at(vessel).shields, 14);
    EXPECT_EQ(at(vessel).shieldsMax, 25);
    EXPECT_EQ(at(vessel).vehicle.component_damage[3], 0);
    EXPECT_EQ(at(vessel).armorRegen, 10'000 - 10);  // the pool stops at 10,000

    b.endOfRoundUpkeep();  // nothing broken: the pool is not kept
    EXPECT_EQ(at(vessel).armorRegen, 0);
    EXPECT_EQ(at(vessel).shields, 18);

    at(vessel).vehicle.supply = 0;  // no supply: no regeneration
    b.endOfRoundUpkeep();
    EXPECT_EQ(at(vessel).shields, 18);
}

// Shields and movement are only ever lowered to their new limits here. The ship's shields follow
// its maximum from 25 to 20, but the planet's stay at 5 though its maximum becomes 35.
TEST_F(FiguresTest, RefreshAfterChangeCapsMovementAndLowersShields) {
    Battle& b = battle();
    Piece ship = vehiclePiece(kShip, {kShield, kEngine, kComputer, kGun});
    ship.shields = 25;
    ship.shieldsMax = 25;
    ship.movementLeft = 50;
    std::int32_t const vessel = b.addPiece(ship);
    b.shieldDisruption = 5;
    b.refreshAfterChange(vessel);
    EXPECT_EQ(at(vessel).shieldsMax, 20);
    EXPECT_EQ(at(vessel).shields, 20);
    EXPECT_EQ(at(vessel).movementLeft, b.combatSpeedOf(vessel));

    Piece planet = planetPiece({kWard}, 10);
    planet.shields = 5;
    std::int32_t const world = b.addPiece(planet);
    b.refreshAfterChange(world);
    EXPECT_EQ(at(world).shieldsMax, 35);
    EXPECT_EQ(at(world).shields, 5);

    // A dead piece is skipped altogether, so the planted 99 must survive the call.
    at(world).alive = 0;
    at(world).shieldsMax = 99;
    b.refreshAfterChange(world);
    EXPECT_EQ(at(world).shieldsMax, 99);
}

// Troops are recognized by the design of the units in the cargo, and a stack with a count of zero
// does not count as carrying them.
TEST_F(FiguresTest, CarriesTroops) {
    Battle& b = battle();
    std::int32_t const troop = addDesign(kTroop, {kPlate});
    Piece ship = vehiclePiece(kShip, {kHold});
    EXPECT_FALSE(b.carriesTroops(b.addPiece(ship)));
    ship.vehicle.cargo.units = {UnitStack{troop, 1}};
    EXPECT_TRUE(b.carriesTroops(b.addPiece(ship)));
    ship.vehicle.cargo.units = {UnitStack{troop, 0}};
    EXPECT_FALSE(b.carriesTroops(b.addPiece(ship)));
}

}  // namespace
}  // namespace vastrel::game::battletest
