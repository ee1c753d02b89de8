// Ground combat: the stacks, the rounds, the losses, the record and the
// reports.

#include "ground_fixture.h"

#include "game/codec/game_state_codec.h"
#include "game/numbers/random.h"
#include "game/turn/turn_context.h"

namespace vastrel::game::combattest {
namespace {

using combat::GroundCombatResult;

// Runs ground battles on the fixture's colony and checks the outcome, the stacks left, the
// designs' tallies, the battle record and the log texts. The input struct points at the invaders,
// the garrison, the population and the record, so a test changes those in place and then calls
// fight(), which writes its results back through the same pointers. The militia count in the input
// and the random generator carry over from one fight to the next. Most tests pick designs whose
// chance to hit is 0 or 100, so that the losses can be worked out by hand. Others call the damage,
// to-hit and report functions directly.
struct GroundCombat : GroundTest {
    std::int32_t sharp = addDesign(kTroop, entries({kGun, kPlate, kSharp}));  // always hits undefended troops
    std::int32_t warded = addDesign(kTroop, entries({kPlate, kWard}));        // nothing undefended hits it
    combat::CombatSettings settings;
    UnitStacks invaders;
    BattleRecord::GroundCombat record;
    // The fixed seed makes fights with chances between 0 and 100 repeat exactly from run to run.
    Random random = Random::fromSeed(11);
    combat::GroundBattle input;

    GroundCombat() {
        input.attacker = EmpireId{0};
        // The base fixture has already built the colony when this body runs. The pointers into it
        // stay good only while the state keeps that colony where it is.
        input.defender = EmpireId{1};
        input.invaders = &invaders;
        input.cargo = &colony().cargo.units;
        input.population = &colony().population;
        input.record = &record;
    }
    // A second call goes on from whatever the first one left in the stacks, the militia count and
    // the generator; nothing is reset in between.
    GroundCombatResult fight() { return combat::resolveGroundCombat(rules, state, settings, input, random); }
    Design const& designOf(std::int32_t id) const { return state.designs[static_cast<std::size_t>(id)]; }
};

// Fighters are not troops and a stack of 0 has nobody in it, so there is no battle. That must be
// settled before the militia is counted, a number is drawn or the record is filled: the militia
// stays at -1, its value before a first count.
TEST_F(GroundCombat, InvadersWithoutTroopsChangeNothing) {
    invaders = {UnitStack{fighter, 3}, UnitStack{trooper, 0}};
    GameState const before = state;
    Random const drawsBefore = random;
    EXPECT_EQ(fight(), GroundCombatResult{});
    EXPECT_TRUE(state == before);
    EXPECT_EQ(random, drawsBefore);
    EXPECT_EQ(input.militia, -1);
    EXPECT_EQ(record, BattleRecord::GroundCombat{});
}

// With no people there is no militia, and the garrison is empty, so the planet falls before a
// first round. The record is still completed: the stacks at the end equal those at the start and
// the attacker is marked as the winner.
TEST_F(GroundCombat, NoDefendersAtAllTakeThePlanetInNoRounds) {
    colony().population.clear();
    invaders = {UnitStack{trooper, 4}};
    GroundCombatResult const result = fight();
    EXPECT_TRUE(result.planetTaken);
    EXPECT_FALSE(result.invadersDefeated);
    EXPECT_EQ(result.rounds, 0);
    EXPECT_EQ(result.invaderTroopsAtStart, 4);
    EXPECT_EQ(invaders, (UnitStacks{{trooper, 4}}));
    EXPECT_EQ(input.militia, 0);
    EXPECT_EQ(record.attacker, 0);
    EXPECT_EQ(record.defender, 1);
    EXPECT_TRUE(record.rounds.empty());
    EXPECT_EQ(record.stacks3, record.attacker_troops);
    EXPECT_EQ(record.attacker_won, 1);
}

// At 0 percent every hit does nothing, so the battle runs through all its rounds and neither
// outcome flag is set. That pair of false flags is what a stalemate looks like in the result.
TEST_F(GroundCombat, GroundPercentZeroIsAStalemateAfterEveryRound) {
    settings.groundDamagePercent = 0;
    invaders = {UnitStack{sharp, 5}};
    colony().cargo.units = {UnitStack{trooper, 2}};
    GroundCombatResult const result = fight();
    EXPECT_EQ(result.rounds, settings.groundCombatTurns);
    EXPECT_FALSE(result.planetTaken);
    EXPECT_FALSE(result.invadersDefeated);
    EXPECT_EQ(result.invaderTroopsLost + result.defenderUnitsLost + result.militiaLost, 0);
    EXPECT_EQ(input.militia, 5);
    ASSERT_EQ(record.rounds.size(), static_cast<std::size_t>(settings.groundCombatTurns));
    // A round holds the invaders' counts, the garrison's counts and the militia: five sharp, two
    // troopers, and five militia from 105 people.
    EXPECT_EQ(record.rounds.back(), (BattleRecord::GroundRound{{5}, {2}, 5}));
}

TEST_F(GroundCombat, AFigureOfZeroNeverHits) {
    // The invaders' offense 0 against the warded defense 50: 0 - 50 + 50.
    settings.groundDamagePercent = 100;
    // Without people there is no militia, so the warded stack alone stands against the invaders.
    colony().population.clear();
    invaders = {UnitStack{trooper, 20}};
    colony().cargo.units = {UnitStack{warded, 2}};
    GroundCombatResult const result = fight();
    EXPECT_EQ(result.rounds, settings.groundCombatTurns);
    // Twenty armed troopers fire in every round and still kill nobody. The warded units carry no
    // weapon, so the battle can't be decided from their side either.
    EXPECT_EQ(colony().cargo.units, (UnitStacks{{warded, 2}}));
    EXPECT_FALSE(result.planetTaken);
    EXPECT_FALSE(result.invadersDefeated);
}

TEST_F(GroundCombat, AFigureOfAHundredAlwaysHitsAndCreditsTheKiller) {
    // Offense 50 against defense 0: 50 - 0 + 50. 40 damage kills the three
    // 10-point porters in the first round.
    settings.groundDamagePercent = 100;
    colony().population.clear();
    invaders = {UnitStack{sharp, 1}};
    colony().cargo.units = {UnitStack{porter, 3}};
    ASSERT_EQ(rules.designStructure(designOf(porter)), 10);
    GroundCombatResult const result = fight();
    EXPECT_EQ(result.rounds, 1);
    EXPECT_TRUE(result.planetTaken);
    EXPECT_EQ(result.defenderUnitsLost, 3);
    // A stack that is wiped out stays in the list with a count of 0, so positions in the list keep
    // their meaning for the record.
    EXPECT_EQ(colony().cargo.units, (UnitStacks{{porter, 0}}));
    EXPECT_EQ(designOf(porter).lost, 3);
    // The killer's design is credited with hull size, not with hit points or damage: three porters
    // count as three times the size of the porter's hull.
    EXPECT_EQ(designOf(sharp).enemy_tonnage_destroyed, 3 * rules.hullSize(designOf(porter)));
    EXPECT_EQ(record.stacks4, (UnitStacks{{porter, 0}}));
    EXPECT_EQ(record.rounds_fought, 1);
}

// The militia is counted from the population only when the input holds -1. The first battle turns
// that into 5 and leaves 4, and the second must begin with those 4 instead of counting 105 people
// again.
TEST_F(GroundCombat, ASecondBattleStartsFromTheMilitiaLeft) {
    settings.groundDamagePercent = 100;
    settings.groundCombatTurns = 1;
    invaders = {UnitStack{sharp, 1}};  // 40 damage: one 30-point militia unit
    GroundCombatResult const first = fight();
    EXPECT_EQ(first.militiaLost, 1);
    EXPECT_EQ(input.militia, 4);
    // The record keeps both ends of the battle: militia is the number at the start, value4 the
    // number left.
    EXPECT_EQ(record.militia, 5);
    EXPECT_EQ(record.value4, 4);

    // A new stack makes the second battle independent of whether the first invader survived the
    // militia's fire. At 0 percent nobody dies in it, so both militia figures must read 4.
    UnitStacks more = {UnitStack{trooper, 1}};
    input.invaders = &more;
    settings.groundDamagePercent = 0;
    GroundCombatResult const second = fight();
    EXPECT_EQ(second.militiaLost, 0);
    EXPECT_EQ(record.militia, 4);
    EXPECT_EQ(input.militia, 4);
}

TEST_F(GroundCombat, TheRecordRoundTripsThroughTheStateCodec) {
    // The empty porter stack sits in the middle on purpose: the record leaves it out, so from
    // there on the places in the record and in the invaders' list differ by one.
    invaders = {UnitStack{fighter, 2}, UnitStack{trooper, 6}, UnitStack{porter, 0}, UnitStack{sharp, 2}};
    colony().cargo.units = {UnitStack{porter, 4}, UnitStack{trooper, 1}};
    record.planet = planet.value;
    record.population = 105;
    GroundCombatResult const result = fight();
    ASSERT_GE(result.rounds, 1);
    EXPECT_EQ(record.attacker_troops,
              (UnitStacks{{fighter, 2}, {trooper, 6}, {sharp, 2}}));
    EXPECT_EQ(record.defender_troops, (UnitStacks{{porter, 4}, {trooper, 1}}));
    EXPECT_EQ(record.rounds.size(), static_cast<std::size_t>(result.rounds));
    // The fighters never fight: their count stays in every round.
    for (BattleRecord::GroundRound const& round : record.rounds) EXPECT_EQ(round.attacker_counts[0], 2);
    // Place 1 is the troopers in both lists, while the sharp units are at place 2 in the record
    // and place 3 in the invaders' list. The survivors must be written back across that gap.
    EXPECT_EQ(record.stacks3[1].count, invaders[1].count);
    EXPECT_EQ(record.stacks3[2].count, invaders[3].count);
    EXPECT_EQ(record.stacks4[0].count, colony().cargo.units[0].count);
    EXPECT_EQ(record.value4, input.militia);

    BattleRecord battle;
    battle.location = Location{SystemId{0}, Sector{3, 4}};
    battle.ground_combats = {record};
    GameState holder;  // the record alone, in an otherwise empty game
    holder.battles = {battle};
    auto const bytes = encodeGameState(holder);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    auto const decoded = decodeGameState(bytes.value());
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    ASSERT_EQ(decoded.value().battles.size(), 1U);
    // Comparing the whole record catches a field that the codec drops or swaps, including the
    // counts of every round.
    EXPECT_EQ(decoded.value().battles[0].ground_combats, std::vector<BattleRecord::GroundCombat>{record});
}

TEST_F(GroundCombat, DamageKillsWholeUnitsInOrderAndHandsBackTheRest) {
    UnitStacks list = {UnitStack{trooper, 3}, UnitStack{porter, 2}};
    std::vector<combat::TroopStack> targets = {combat::troopStack(rules, state, list, 0),
                                               combat::troopStack(rules, state, list, 1)};
    // Setting 100 hit points by hand replaces the designs' own figures, which keeps the sums below
    // simple.
    targets[0].hitPoints = 100;
    targets[1].hitPoints = 100;
    UnitStacks theirs = {UnitStack{sharp, 1}, UnitStack{trooper, 1}};
    std::vector<combat::TroopStack> const firers = {combat::troopStack(rules, state, theirs, 0),
                                                    combat::troopStack(rules, state, theirs, 1)};
    // 250 damage kills two of the three troopers at 100 each. The 50 left can't kill a third and
    // is returned, not spent on wounding it.
    EXPECT_EQ(combat::applyGroundDamage(rules, state, targets, firers, 250, random), 50);
    EXPECT_EQ(targets[0].units, 1);
    EXPECT_EQ(targets[1].units, 2);
    // Which firing stack gets a kill is drawn at random, so only the sum over both designs is
    // certain.
    std::int64_t const credited = designOf(sharp).enemy_tonnage_destroyed + designOf(trooper).enemy_tonnage_destroyed;
    EXPECT_EQ(credited, 2 * rules.hullSize(designOf(trooper)));
    // The rest falls on the next stack with units; the militia credits nobody.
    combat::TroopStack militia;
    militia.units = 1;
    // 150 damage kills the last trooper for 100. The remaining 50 moves on to the porters, is too
    // little for one of them and comes back.
    EXPECT_EQ(combat::applyGroundDamage(rules, state, targets, std::vector<combat::TroopStack>{militia}, 150, random),
              50);
    EXPECT_EQ(targets[0].units, 0);
    EXPECT_EQ(targets[1].units, 2);
    EXPECT_EQ(designOf(sharp).enemy_tonnage_destroyed + designOf(trooper).enemy_tonnage_destroyed, credited);
}

// A stack with 0 or negative hit points is passed over: it keeps its 4 units and takes nothing
// from the damage. All 250 reaches the troopers, kills two at 100 each and leaves 50.
TEST_F(GroundCombat, AStackWithoutHitPointsNeitherDiesNorSoaksUpDamage) {
    UnitStacks list = {UnitStack{porter, 4}, UnitStack{trooper, 3}};
    std::vector<combat::TroopStack> targets = {combat::troopStack(rules, state, list, 0),
                                               combat::troopStack(rules, state, list, 1)};
    targets[1].hitPoints = 100;
    for (std::int64_t const none : {std::int64_t{0}, std::int64_t{-5}}) {
        targets[0].hitPoints = none;
        // The first pass leaves 1 trooper, so the count is put back before the second.
        targets[1].units = 3;
        // The list of firers may be empty; the units die all the same, with no design to credit.
        EXPECT_EQ(combat::applyGroundDamage(rules, state, targets, {}, 250, random), 50) << none;
        EXPECT_EQ(targets[0].units, 4) << none;
        EXPECT_EQ(targets[1].units, 1) << none;
    }
}

// The result is filled in by hand, so the texts can be compared word for word without a fight. The
// attacker and the defender get different wording for the same battle.
TEST_F(GroundCombat, ReportsNameAnUnsetDefenderUnknownAndTellOnlyTheLiving) {
    TurnContext context(rules, state);
    GroundCombatResult result;
    result.rounds = 3;
    result.invaderTroopsLost = 2;
    result.invaderTroopsAtStart = 6;
    result.defenderUnitsLost = 1;
    result.militiaLost = 4;
    result.planetTaken = true;
    // The unset defender has no log of its own, so the attacker's entry is the only one written.
    context.reportGroundCombat(planet, EmpireId{0}, EmpireId::none(), result);
    ASSERT_EQ(state.empires[0].turn_log.size(), 1U);
    LogEntry const& entry = state.empires[0].turn_log[0];
    EXPECT_EQ(entry.category, 5);
    EXPECT_EQ(entry.title, "Ground combat at Tarsis");
    EXPECT_EQ(entry.text,
              "Our troops fought the unknown on Tarsis II. 3 rounds: the invaders lost 2 of 6 troops, the defenders "
              "1 units and 4 militia. The planet was taken.");
    EXPECT_EQ(entry.location, (Location{SystemId{0}, Sector{3, 4}}));

    // A fallen empire gets no entry: the attacker's log stays at one while the defender, still
    // alive, receives its own. With neither outcome flag set the text ends in a stalemate.
    state.empires[0].alive = 0;
    result.planetTaken = false;
    context.reportGroundCombat(planet, EmpireId{0}, EmpireId{1}, result);
    EXPECT_EQ(state.empires[0].turn_log.size(), 1U);
    ASSERT_EQ(state.empires[1].turn_log.size(), 1U);
    EXPECT_EQ(state.empires[1].turn_log[0].text,
              "Troops of the Empire 0 fought our defenders on Tarsis II. 3 rounds: the invaders lost 2 of 6 troops, "
              "the defenders 1 units and 4 militia. It is still a stalemate.");
    result.invadersDefeated = true;
    context.reportGroundCombat(planet, EmpireId{0}, EmpireId{1}, result);
    EXPECT_TRUE(state.empires[1].turn_log[1].text.ends_with("The invaders were defeated."));
}

TEST_F(GroundCombat, TheAttackersStrengthAddsItsPercentToTheDamage) {
    settings.groundDamagePercent = 100;
    settings.groundCombatTurns = 1;
    // Militia would take part of the damage; without people all of it falls on the porters.
    colony().population.clear();
    state.empires[0].race.characteristics[static_cast<std::size_t>(Characteristic::PhysicalStrength)] = 150;
    // A characteristic of 150 is a bonus of 50 percent. If this did not hold, the figures below
    // would say nothing about the strength.
    ASSERT_EQ(rules.empireGroundCombatBonus(state.empires[0]), 50);
    invaders = {UnitStack{sharp, 1}};
    colony().cargo.units = {UnitStack{porter, 10}};
    fight();  // 40 hits, 20 more for strength: six 10-point porters
    EXPECT_EQ(colony().cargo.units, (UnitStacks{{porter, 4}}));
}

// Round two has 40 carried and 40 new, which at 50 percent make 40: one unit dies and 10 are left,
// carried as 20. Round three has 60, which make 30: one more dies. Were the leftover carried as it
// stands and halved again, round two would use up exactly 30 and round three would kill nobody.
TEST_F(GroundCombat, DamageTooSmallForAUnitIsCarriedAtFullStrength) {
    // The champion always hits and is never hit; at 50 percent its 40 make
    // 20, short of a 30-point militia unit, and the 20 left count as 40 in
    // the next round.
    std::int32_t const champion = addDesign(kTroop, entries({kGun, kPlate, kSharp, kWard}));
    settings.groundDamagePercent = 50;
    settings.groundCombatTurns = 3;
    invaders = {UnitStack{champion, 1}};
    GroundCombatResult const result = fight();
    EXPECT_EQ(result.rounds, 3);
    EXPECT_EQ(result.militiaLost, 2);  // none, then one, then one
    EXPECT_EQ(input.militia, 3);
    EXPECT_EQ(result.invaderTroopsLost, 0);
    ASSERT_EQ(record.rounds.size(), 3U);
    // The militia is noted after the round's damage, so 5 in the first entry shows that round one
    // killed nobody.
    EXPECT_EQ(record.rounds[0].militia, 5);
    EXPECT_EQ(record.rounds[1].militia, 4);
}

TEST_F(GroundCombat, ThePlanetAndTheDefendersStrengthAddToTheirDamage) {
    std::int32_t const champion = addDesign(kTroop, entries({kGun, kPlate, kSharp, kWard}));
    settings.groundDamagePercent = 100;
    settings.groundCombatTurns = 1;
    colony().population.clear();
    // This percent belongs to the planet and helps the defenders alone; the strength of empire 1
    // is added on top of it.
    input.groundDefensePercent = 50;
    state.empires[1].race.characteristics[static_cast<std::size_t>(Characteristic::PhysicalStrength)] = 150;
    // The troopers' chance against the ward is 0, so the single champion survives to deal its
    // damage.
    colony().cargo.units = {UnitStack{champion, 1}};
    invaders = {UnitStack{trooper, 6}};
    // The three parts make 90, and 90 / 20 gives four kills with 10 left over.
    GroundCombatResult const result = fight();
    // 40, 20 for the planet, 30 for strength: four 20-point troopers.
    EXPECT_EQ(invaders, (UnitStacks{{trooper, 2}}));
    EXPECT_EQ(result.invaderTroopsLost, 4);
    EXPECT_EQ(designOf(trooper).lost, 4);
    EXPECT_EQ(designOf(champion).enemy_tonnage_destroyed, 4 * rules.hullSize(designOf(trooper)));
    EXPECT_FALSE(result.planetTaken || result.invadersDefeated);
}

// Sharp parts do not add up, neither two in one design nor one in each of two stacks: the figure
// stays at 50, the same as for a single one.
TEST_F(GroundCombat, ToHitFiguresTakeTheBestOfEachFamilyOnce) {
    std::int32_t const twice = addDesign(kTroop, entries({kSharp, kSharp, kGun}));
    UnitStacks list = {UnitStack{sharp, 2}, UnitStack{twice, 1}, UnitStack{trooper, 0}};
    std::vector<combat::TroopStack> stacks = {combat::troopStack(rules, state, list, 0),
                                              combat::troopStack(rules, state, list, 1)};
    // The lambda holds the stacks by reference, so each new list assigned below is measured by the
    // same call.
    auto offense = [&] {
        return rules.troopToHit(state, stacks, AbilityType::CombatToHitOffensePlus,
                                AbilityType::CombatToHitOffenseMinus);
    };
    EXPECT_EQ(offense(), 50);
    EXPECT_EQ(rules.troopToHit(state, stacks, AbilityType::CombatToHitDefensePlus,
                               AbilityType::CombatToHitDefenseMinus),
              0);
    stacks = {combat::troopStack(rules, state, list, 2)};  // no units
    EXPECT_EQ(offense(), 0);
    // This stack is not built from a design and so has no parts to bring an ability: nine units
    // still give 0.
    combat::TroopStack militia;
    militia.units = 9;
    militia.countsAsTroops = true;
    stacks = {militia};
    EXPECT_EQ(offense(), 0);
}

}  // namespace
}  // namespace vastrel::game::combattest
