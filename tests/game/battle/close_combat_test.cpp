// Boarding, ramming and whether a piece may land troops: the rules'
// worked figures, the refusals and what each outcome costs both sides.

#include "field_fixture.h"

#include "game/combat/combat.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::DamageType;
using combat::PieceKind;

// An attacker and a target are set on the field by index, then brought together by board(), ram()
// or landTroops(), or merely questioned through landingProblem(). The outcome is read from the
// pieces, the events filtered by kind, the summary lines and, for landings, ground_combats and the
// log. One field serves a whole test, so loops destroy their pieces or drop the battle before the
// next case reuses the cells. Kind 2 marks a blow struck by a ram or a warhead.
constexpr std::uint8_t kHitEvent = 2;
// A boarding event's amount tells the outcome: 0 repelled, 1 captured, 2 the target blew itself
// up.
constexpr std::uint8_t kBoardingEvent = 9;

// These parts join the field's own, and partNamed() finds them by these exact names, so renaming
// one means changing the tests too.
std::vector<Component> closeCombatParts() {
    Component warhead = combattest::weapon("Small Warhead", WeaponType::Warhead, {30});
    warhead.weapon.targets = {"Ships"};
    warhead.weapon.damageType = "Normal";
    return {
        part("Boarders 5", 10, {ability("Boarding Attack", "5")}),
        part("Boarders 4", 10, {ability("Boarding Attack", "4")}),
        part("Charges", 10, {ability("Self-Destruct", "1")}),
        warhead,
    };
}

// The suite names are aliases of this one fixture. gtest builds a fresh one for every test, so
// designs and pieces do not carry over between tests.
struct CloseCombatTest : FieldTest {
    CloseCombatTest() : FieldTest(closeCombatParts()) {}

    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // Reads battleHeld directly, so the battle must already have been made; the tests place their
    // pieces first. The events are copied in recorded order, so a result taken earlier does not
    // grow with later ones.
    std::vector<BattleRecord::Event> eventsOf(std::uint8_t kind) const {
        std::vector<BattleRecord::Event> found;
        for (BattleRecord::Event const& event : battleHeld->record.events)
            if (event.kind == kind) found.push_back(event);
        return found;
    }
};

using BoardingTest = CloseCombatTest;
using RamTest = CloseCombatTest;
using LandingProblemTest = CloseCombatTest;

TEST_F(BoardingTest, AttackAboveDefenceCapturesAndEqualIsRepelled) {
    struct Case {
        std::string boarders;
        std::int32_t outcome;
    };
    // Two crew quarters defend with 8.
    std::vector<Case> const cases = {{"Boarders 5", 1}, {"Boarders 4", 0}};
    for (Case const& c : cases) {
        // Two boarding parts make the attack: 2 x 5 = 10 beats the defence of 8 and captures,
        // while 2 x 4 = 8 merely equals it and is repelled.
        std::int32_t const boarder = ship(kUs, {partNamed(c.boarders), partNamed(c.boarders), kPlate}, 20, 20);
        std::int32_t const target = ship(kThem, {kQuarters, kQuarters, kPlate}, 21, 21);
        ASSERT_EQ(battle().boardingStrength(target), 8);
        // Both cases add to one record, so the second starts with an event already there and the
        // test looks at the growth by one.
        std::size_t const before = eventsOf(kBoardingEvent).size();
        battle().board(boarder, target);
        std::vector<BattleRecord::Event> const boardings = eventsOf(kBoardingEvent);
        ASSERT_EQ(boardings.size(), before + 1) << c.boarders;
        EXPECT_EQ(boardings.back().amount, c.outcome) << c.boarders;
        // The component field carries the empire that held the target before the attempt, even
        // when the ship has just changed owner.
        EXPECT_EQ(boardings.back().component, kThem.value) << c.boarders;
        EXPECT_EQ(boardings.back().piece, boarder);
        EXPECT_EQ(at(boarder).hasAttacked, 1);
        // Both outcomes cost the boarding parties: they cannot try again.
        EXPECT_EQ(rules.vehicleAbilitySum(state, at(boarder).vehicle, AbilityType::BoardingAttack), 0) << c.boarders;
        battle().board(boarder, target);
        EXPECT_EQ(eventsOf(kBoardingEvent).size(), before + 1) << c.boarders;
        battle().destroyPiece(boarder, -1);
        battle().destroyPiece(target, -1);
    }
    std::vector<std::string> const& lines = battle().record.summary;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Turn 1: Ship (Empire 1) repelled boarders from Ship (Empire 0)"), 1);
}

TEST_F(BoardingTest, ShieldsOrAGapPreventIt) {
    std::int32_t const boarder = ship(kUs, {partNamed("Boarders 5"), partNamed("Boarders 5")}, 20, 20);
    std::int32_t const shielded = ship(kThem, {kQuarters}, 21, 20);
    at(shielded).shields = 1;
    std::int32_t const apart = ship(kThem, {kQuarters}, 18, 20);  // one free cell between
    // Copying the generator and comparing it after the calls proves that a refusal draws no random
    // number, which would otherwise shift later results.
    Random const draws = random;
    battle().board(boarder, shielded);
    battle().board(boarder, apart);
    EXPECT_TRUE(battle().record.events.empty());
    EXPECT_EQ(at(boarder).hasAttacked, 0);
    EXPECT_EQ(random, draws);
    // With the shields down the same ship can be taken.
    at(shielded).shields = 0;
    // The refusals left hasAttacked at 0 and the boarding parties aboard, so the same ship can try
    // again at once.
    battle().board(boarder, shielded);
    EXPECT_EQ(eventsOf(kBoardingEvent).size(), 1U);
}

TEST_F(BoardingTest, ASelfDestructBlastsBothShips) {
    std::int32_t const boarder = ship(kUs, {partNamed("Boarders 5"), partNamed("Boarders 5"), kPlate}, 20, 20);
    std::int32_t const target = ship(kThem, {partNamed("Charges"), kPlate}, 21, 20);
    battle().board(boarder, target);
    EXPECT_EQ(at(target).alive, 0);
    EXPECT_EQ(at(boarder).alive, 0);
    std::vector<BattleRecord::Event> const boardings = eventsOf(kBoardingEvent);
    ASSERT_EQ(boardings.size(), 1U);
    EXPECT_EQ(boardings[0].amount, 2);
    ASSERT_FALSE(battle().record.summary.empty());
    // The reason has to come first, ahead of any lines the two losses add.
    EXPECT_EQ(battle().record.summary[0], "Turn 1: Ship (Empire 1) self-destructed rather than be captured");
}

TEST_F(RamTest, AShipRamsAShip) {
    std::vector<std::int32_t> hundred(10, kPlate);
    std::int32_t const rammer = ship(kUs, hundred, 20, 20);
    std::int32_t const target = ship(kThem, std::vector<std::int32_t>(5, kPlate), 21, 20);
    // Given some movement, so that the 0 checked afterwards is the ram's doing.
    at(rammer).movementLeft = 3;
    ASSERT_EQ(battle().structureNow(rammer), 100);
    ASSERT_EQ(battle().structureNow(target), 50);
    battle().ram(rammer, target);
    std::vector<BattleRecord::Event> const hits = eventsOf(kHitEvent);
    // The rammer's own damage is not recorded as a hit, so one event is expected though both ships
    // suffer.
    ASSERT_EQ(hits.size(), 1U);
    // The blow is six tenths of the rammer's structure: 100 gives 60. The event records the full
    // blow, though the target had just 50 to lose.
    EXPECT_EQ(hits[0].amount, 60);
    EXPECT_EQ(hits[0].piece, rammer);
    EXPECT_EQ(at(target).alive, 0);
    // The rammer pays 50 that no shield stops, and has no move left.
    EXPECT_EQ(rules.workingStructure(state, at(rammer).vehicle), 50);
    EXPECT_EQ(at(rammer).movementLeft, 0);
    // The kill counts twice, and so does the experience.
    Design const& design = state.designs[static_cast<std::size_t>(at(rammer).vehicle.design)];
    Design const& lost = state.designs[static_cast<std::size_t>(at(target).vehicle.design)];
    EXPECT_EQ(design.enemy_tonnage_destroyed, 2 * rules.hullSize(lost));
    EXPECT_EQ(at(rammer).vehicle.experience * 10 + at(rammer).vehicle.experience_tenths, 20);
    EXPECT_EQ(battle().record.summary.front(), "Turn 1: Ship (Empire 0) rammed Ship (Empire 1)");
}

TEST_F(RamTest, APlanetTakesAQuarterAndCrushesTheRammer) {
    std::int32_t const rammer = ship(kUs, std::vector<std::int32_t>(10, kPlate), 20, 20);
    std::int32_t const world = put(planetPiece({}, 1000, kThem), 21, 20);
    battle().ram(rammer, world);
    std::vector<BattleRecord::Event> const hits = eventsOf(kHitEvent);
    ASSERT_EQ(hits.size(), 1U);
    // A ship of 100 strikes another ship for 60; a planet takes a quarter of that, 60 / 4 = 15.
    EXPECT_EQ(hits[0].amount, 15);
    EXPECT_EQ(hits[0].target, world);
    EXPECT_EQ(at(rammer).alive, 0);
}

TEST_F(RamTest, DronesStrikeWithEveryWarheadThenDie) {
    std::int32_t const drones = put(groupPiece(kDrone, {partNamed("Small Warhead"), kPlate}, 3, kUs), 20, 20);
    std::int32_t const target = ship(kThem, std::vector<std::int32_t>(30, kPlate), 21, 20);
    // Three drones of two parts at 10 each: 3 x 2 x 10 = 60.
    ASSERT_EQ(battle().structureNow(drones), 60);
    battle().ram(drones, target);
    std::vector<std::int32_t> amounts;
    for (BattleRecord::Event const& hit : eventsOf(kHitEvent)) {
        EXPECT_EQ(hit.piece, drones);
        amounts.push_back(hit.amount);
    }
    // The three warheads strike first for 30 each, then the bodies for six tenths of 60, which is
    // 36. That last blow still comes from the full 60, so firing the warheads must not lower the
    // structure before the collision.
    EXPECT_EQ(amounts, (std::vector<std::int32_t>{30, 30, 30, 36}));
    EXPECT_EQ(at(drones).alive, 0);
    EXPECT_EQ(at(target).alive, 1);
    EXPECT_EQ(battle().structureNow(target), 300 - 126);
}

TEST_F(LandingProblemTest, EachRefusalInItsTurn) {
    std::int32_t const troops = addDesign(kTroop, {kPlate});
    std::int32_t const fighters = addDesign(kFighter, {kPlate});
    std::int32_t const world = put(planetPiece({}, 1000, kThem), 30, 30);  // cells 30..33
    struct Case {
        std::string name;
        std::int32_t x, y;
        UnitStacks cargo;
        EmpireId invader;                  // whose troops are landed on the planet
        std::int32_t landed;               // and how many
        std::string problem;
    };
    // The refusals have a fixed order: adjacency, then another empire's troops, then the hold. The
    // first case has foreign troops on the planet too, yet reports the distance, and foreign
    // troops are reported ahead of an empty hold. An invader with 0 troops left blocks nobody, and
    // units that include no troops get a different answer from an empty hold.
    std::vector<Case> const cases = {
        {"one free cell between", 35, 30, {{troops, 2}}, kOthers, 1, "No colony of another empire is adjacent."},
        {"touching", 34, 31, {{troops, 2}}, {}, 0, ""},
        {"touching diagonally", 29, 29, {{troops, 2}}, {}, 0, ""},
        {"overlapping is adjacent too", 33, 33, {{troops, 2}}, {}, 0, ""},
        {"another empire's troops", 34, 30, {{troops, 2}}, kOthers, 1, "Another empire's troops are already there."},
        {"another empire's troops, before the hold", 34, 30, {}, kOthers, 1,
         "Another empire's troops are already there."},
        {"our own troops there", 34, 30, {{troops, 2}}, kUs, 1, ""},
        {"their troops all gone", 34, 30, {{troops, 2}}, kOthers, 0, ""},
        {"no troops among the units", 34, 30, {{fighters, 2}, {troops, 0}}, {}, 0, "(refused without a message)"},
        {"an empty hold", 34, 30, {}, {}, 0, "It carries no troops."},
    };
    for (Case const& c : cases) {
        // The cases share the planet, so both fields are written anew each time; a leftover
        // invader would change the next answer.
        at(world).invader = c.invader;
        at(world).landedTroops = {UnitStack{troops, c.landed}};
        combat::Piece transport = vehiclePiece(kShip, {kPlate}, kUs);
        transport.vehicle.cargo.units = c.cargo;
        std::int32_t const lander = put(std::move(transport), c.x, c.y);
        EXPECT_EQ(combat::landingProblem(battle(), lander), c.problem) << c.name;
        // The search for a planet ignores troops, so it still names the planet when the landing is
        // refused for another reason; here -1 comes just from the gap.
        EXPECT_EQ(battle().adjacentEnemyPlanet(lander), c.problem.starts_with("No colony") ? -1 : world) << c.name;
        battle().destroyPiece(lander, -1);
    }
}

TEST_F(LandingProblemTest, APlanetWithoutHolderOrOfOurOwnIsNoTarget) {
    std::int32_t const troops = addDesign(kTroop, {kPlate});
    std::int32_t const ours = put(planetPiece({}, 1000, kUs), 10, 10);
    combat::Piece unheld = planetPiece({}, 1000, kThem);
    // The owner stays kThem, but with startOwner cleared and no captor the planet has no holder,
    // and without a holder it is no target.
    unheld.startOwner = EmpireId{};
    std::int32_t const nobody = put(std::move(unheld), 15, 10);
    combat::Piece transport = vehiclePiece(kShip, {kPlate}, kUs);
    transport.vehicle.cargo.units = {{troops, 2}};
    // x = 14 lies between the planets: one covers 10 to 13 and the other starts at 15, so both are
    // adjacent.
    std::int32_t const lander = put(std::move(transport), 14, 10);
    EXPECT_EQ(battle().adjacentEnemyPlanet(lander), -1);
    // A captor makes a holder; the later of two adjacent planets is taken.
    at(nobody).captor = kThem;
    EXPECT_EQ(at(nobody).holder(), kThem);
    EXPECT_EQ(battle().adjacentEnemyPlanet(lander), nobody);
    at(ours).owner = kThem;
    EXPECT_EQ(battle().adjacentEnemyPlanet(lander), nobody);
}

using LandingTest = CloseCombatTest;

TEST_F(LandingTest, TroopsTakeAnUndefendedPlanetAndFillItsHold) {
    std::int32_t const troops = addDesign(kTroop, {kGun, kPlate});
    std::int32_t const fighters = addDesign(kFighter, {kPlate});
    std::int32_t const world = put(planetPiece({}, 0, kThem), 30, 30);
    combat::Piece transport = vehiclePiece(kShip, {kPlate}, kUs);
    // The fighters must stay aboard and the three troops leave, while the stack of 0 has to
    // disappear rather than remain as an empty entry.
    transport.vehicle.cargo.units = {{fighters, 2}, {troops, 3}, {troops, 0}};
    std::int32_t const lander = put(std::move(transport), 34, 30);
    battle().landTroops(lander);

    EXPECT_EQ(at(lander).vehicle.cargo.units, (UnitStacks{{fighters, 2}}));
    EXPECT_EQ(at(world).owner, kUs);
    EXPECT_EQ(at(world).vehicle.owner, kUs);
    // A fallen planet names its captor, and holder() then answers the captor instead of the
    // starting owner.
    EXPECT_EQ(at(world).captor, kUs);
    EXPECT_EQ(at(world).holder(), kUs);
    EXPECT_TRUE(at(world).landedTroops.empty());
    EXPECT_TRUE(at(world).invader.isNone());
    // -1 says that no militia count is carried over; after a failed landing the number left stands
    // here instead.
    EXPECT_EQ(at(world).militiaLeft, -1);
    EXPECT_EQ(at(world).vehicle.cargo.units, (UnitStacks{{troops, 3}}));
    EXPECT_EQ(battle().troopsLanded[kUs], 3);
    ASSERT_EQ(battle().record.ground_combats.size(), 1U);
    BattleRecord::GroundCombat const& entry = battle().record.ground_combats[0];
    EXPECT_EQ(entry.value1, world);
    EXPECT_EQ(entry.value2, lander);
    EXPECT_EQ(entry.attacker, kUs.value);
    EXPECT_EQ(entry.defender, kThem.value);
    ASSERT_EQ(battle().log.size(), 1U);
    EXPECT_EQ(battle().log[0],
              "Ground combat on Planet: 0 rounds; invaders lost 0 of 3 troops, defenders 0 units and 0 militia; the "
              "planet fell.");
    std::vector<std::string> const& lines = battle().record.summary;
    EXPECT_EQ(lines, (std::vector<std::string>{"Turn 1: Ship (Empire 0) landed 3 troops on Planet",
                                               "Turn 1: Planet fell to Empire 0 troops"}));
    EXPECT_EQ(eventsOf(5).size(), 1U);  // the owner changed
    EXPECT_EQ(eventsOf(6).size(), 1U);  // the troops arrived

    // The old owner now lands against the captor.
    combat::Piece counter = vehiclePiece(kShip, {kPlate}, kThem);
    counter.vehicle.cargo.units = {{troops, 1}};
    std::int32_t const back = put(std::move(counter), 29, 29);
    // The planet began as kThem's, yet kThem may land on it: the holder is now kUs, and the
    // defender recorded below follows the holder.
    EXPECT_EQ(combat::landingProblem(battle(), back), "");
    battle().landTroops(back);
    ASSERT_EQ(battle().record.ground_combats.size(), 2U);
    EXPECT_EQ(battle().record.ground_combats[1].defender, kUs.value);
}

TEST_F(LandingTest, AFailedLandingLeavesThePlanetToItsHolderReloadedAndShielded) {
    std::int32_t const porters = addDesign(kTroop, {kPlate});  // no weapon
    std::int32_t const platform = addDesign(kPlatform, {kGun});
    combat::Piece planet = planetPiece({kWard}, 1000, kThem);
    planet.vehicle.cargo.units = {{platform, 1}};
    std::int32_t const world = put(std::move(planet), 30, 30);
    ASSERT_FALSE(at(world).weapons.empty());
    // Counters at 3, shields at 0 and an entry in engaged give the later checks something to find:
    // the landing has to reset all three.
    at(world).weapons[0].reload.assign(at(world).weapons[0].reload.size(), 3);
    at(world).shields = 0;
    at(world).owner = kOthers;  // converted earlier in the battle
    at(world).engaged = {4};
    combat::Piece transport = vehiclePiece(kShip, {kPlate}, kUs);
    transport.vehicle.cargo.units = {{porters, 1}};
    std::int32_t const lander = put(std::move(transport), 34, 30);
    battle().landTroops(lander);

    ASSERT_EQ(battle().record.ground_combats.size(), 1U);
    EXPECT_NE(battle().log.back().find("; the invasion failed."), std::string::npos) << battle().log.back();
    // The planet goes to its holder, which is kThem by startOwner as there is no captor, and does
    // not stay with kOthers.
    EXPECT_EQ(at(world).owner, kThem);
    EXPECT_TRUE(at(world).captor.isNone());
    EXPECT_TRUE(at(world).landedTroops.empty());
    EXPECT_TRUE(at(world).invader.isNone());
    // The militia raised from 1000 people, and what it has left, stay for the next landing.
    EXPECT_EQ(battle().record.ground_combats[0].militia, 50);
    // value4 is the militia left after the combat. The planet keeps the same number, so the next
    // landing meets the survivors and not a newly raised 50.
    EXPECT_EQ(at(world).militiaLeft, battle().record.ground_combats[0].value4);
    for (std::int32_t const counter : at(world).weapons[0].reload) EXPECT_EQ(counter, 0);
    EXPECT_EQ(at(world).shields, at(world).shieldsMax);
    EXPECT_GT(at(world).shieldsMax, 0);
    EXPECT_TRUE(at(world).engaged.empty());

    // Blocked by nobody now: a second empire may try.
    combat::Piece other = vehiclePiece(kShip, {kPlate}, kOthers);
    other.vehicle.cargo.units = {{porters, 1}};
    std::int32_t const second = put(std::move(other), 29, 29);
    EXPECT_EQ(combat::landingProblem(battle(), second), "");
}

// Whoever holds the planet after the ground combat has it freshly armed:
// every reload counter at 0 and its shields full.
TEST_F(LandingTest, AnyLandingLeavesThePlanetReloadedAndShielded) {
    std::int32_t const troops = addDesign(kTroop, {kGun, kPlate});
    std::int32_t const platform = addDesign(kPlatform, {kGun});
    struct Case {
        std::string name;
        std::int64_t population;
        std::int32_t groundDamagePercent;
        EmpireId holder;
        bool troopsStay;
        std::string ending;
    };
    // At 100 percent ground damage five armed troops overcome one platform. At 0 nobody can be
    // hurt, so the fight ends undecided and the troops stay landed.
    std::vector<Case> const cases = {
        {"taken", 10, 100, kUs, false, "; the planet fell."},  // too few people for a militia
        {"stalemate", 1000, 0, kThem, true, "."},
    };
    for (Case const& c : cases) {
        // A new battle gives each case an empty record, but its sides, order and settings then
        // have to be set again before pieces are placed. The designs live in the state and remain
        // usable.
        battleHeld.reset();
        battle().sides = {kUs, kThem};
        battle().order = {kUs, kThem};
        battle().settings.groundDamagePercent = c.groundDamagePercent;
        combat::Piece planet = planetPiece({kWard}, c.population, kThem);
        planet.vehicle.cargo.units = {{platform, 1}};
        std::int32_t const world = put(std::move(planet), 30, 30);
        ASSERT_FALSE(at(world).weapons.empty()) << c.name;
        ASSERT_GT(at(world).shieldsMax, 0) << c.name;
        for (combat::WeaponMount& weapon : at(world).weapons) weapon.reload.assign(weapon.reload.size(), 3);
        at(world).shields = 0;
        at(world).engaged = {4};
        combat::Piece transport = vehiclePiece(kShip, {kPlate}, kUs);
        transport.vehicle.cargo.units = {{troops, 5}};
        std::int32_t const lander = put(std::move(transport), 34, 30);
        battle().landTroops(lander);

        ASSERT_EQ(battle().record.ground_combats.size(), 1U) << c.name;
        // The text is matched from the word militia to its end, so the stalemate's plain full stop
        // proves that no verdict was added.
        EXPECT_TRUE(battle().log.back().ends_with("militia" + c.ending)) << c.name << ": " << battle().log.back();
        EXPECT_EQ(at(world).owner, c.holder) << c.name;
        EXPECT_EQ(!at(world).landedTroops.empty(), c.troopsStay) << c.name;
        // The invader is kept as long as landed troops remain, because it tells whose they are
        // when another empire tries to land.
        EXPECT_EQ(at(world).invader, c.troopsStay ? kUs : EmpireId{}) << c.name;
        ASSERT_FALSE(at(world).weapons.empty()) << c.name;
        for (combat::WeaponMount const& weapon : at(world).weapons)
            for (std::int32_t const counter : weapon.reload) EXPECT_EQ(counter, 0) << c.name;
        EXPECT_EQ(at(world).shields, at(world).shieldsMax) << c.name;
        EXPECT_GT(at(world).shields, 0) << c.name;
        EXPECT_TRUE(at(world).engaged.empty()) << c.name;
    }
}

TEST_F(LandingTest, AnotherEmpiresTroopsKeepTheLanderOff) {
    std::int32_t const troops = addDesign(kTroop, {kGun, kPlate});
    std::int32_t const world = put(planetPiece({}, 1000, kThem), 30, 30);
    at(world).landedTroops = {{troops, 2}};
    at(world).invader = kOthers;
    combat::Piece transport = vehiclePiece(kShip, {kPlate}, kUs);
    transport.vehicle.cargo.units = {{troops, 3}};
    std::int32_t const lander = put(std::move(transport), 34, 30);
    // A refused landing must leave cargo, landed troops, events and the random generator as they
    // were; this copy makes a change in the last visible.
    Random const draws = random;
    battle().landTroops(lander);
    EXPECT_EQ(at(lander).vehicle.cargo.units, (UnitStacks{{troops, 3}}));
    EXPECT_EQ(at(world).landedTroops, (UnitStacks{{troops, 2}}));
    EXPECT_TRUE(battle().record.events.empty());
    EXPECT_EQ(random, draws);
}

}  // namespace
}  // namespace vastrel::game::battletest
