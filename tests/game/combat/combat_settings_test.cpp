// The combat settings, the chance to hit, crew experience and the to-hit
// figures of empires and vehicles.

#include "combat_fixture.h"

#include <limits>

namespace vastrel::game::combattest {
namespace {

using combat::CombatSettings;
using combat::combatSettings;

// Checks how settings text becomes CombatSettings, how toHitChance and gainExperience keep within
// their limits, and how offense and defense figures add up. The settings tests send key and text
// pairs through settingsOf and combatRules and read them back with combatSettings. The chance and
// experience tests need no rules, while the CombatFigures tests put empires, a ship and a fleet
// into the fixture's state and compare the sums.
ruleset::Settings settingsOf(std::initializer_list<std::pair<char const*, char const*>> values) {
    ruleset::Settings settings;
    for (auto const& [key, value] : values) settings.set(key, value);
    return settings;
}

TEST(CombatSettings, NoKeyGivesTheDefaults) {
    CombatSettings const read = combatSettings(*combatRules());
    // Equality alone would follow a changed default in the struct; the three figures below pin
    // some of them by value.
    EXPECT_EQ(read, CombatSettings{});
    EXPECT_EQ(read.spaceCombatTurns, 30);
    EXPECT_EQ(read.planetDefenseModifier, -200);
    EXPECT_TRUE(read.createReplay);
}

TEST(CombatSettings, BoundsApply) {
    struct Case {
        char const* key;
        char const* value;
        // A pointer to member, so that one loop can check a different field for each row.
        std::int32_t CombatSettings::*field;
        std::int32_t expected;
    };
    // Turns are held between 1 and 250, and text that is no number leaves the default of 30. The
    // planet modifier may go below zero, so -350 stays. A number too large for 32 bits stops at
    // the largest value instead of wrapping.
    Case const cases[] = {
        {"Number Of Space Combat Turns", "0", &CombatSettings::spaceCombatTurns, 1},
        {"Number Of Space Combat Turns", "1000", &CombatSettings::spaceCombatTurns, 250},
        {"Number Of Space Combat Turns", "250", &CombatSettings::spaceCombatTurns, 250},
        {"Number Of Space Combat Turns", "many", &CombatSettings::spaceCombatTurns, 30},
        {"Combat Mine Group Amount", "-5", &CombatSettings::mineGroupAmount, 1},
        {"Number Of Ground Combat Turns", "0", &CombatSettings::groundCombatTurns, 1},
        {"Damage Points To Kill One Population", "-1", &CombatSettings::damagePerPopulation, 1},
        {"Planet Combat Defense Modifier", "-350", &CombatSettings::planetDefenseModifier, -350},
        {"Combat Base To Hit Value", "99999999999", &CombatSettings::baseToHit, std::numeric_limits<std::int32_t>::max()},
    };
    for (Case const& c : cases) {
        CombatSettings const read = combatSettings(*combatRules(settingsOf({{c.key, c.value}})));
        EXPECT_EQ(read.*c.field, c.expected) << c.key << " = " << c.value;
    }
}

// Both "False" and "0" switch a flag off. The drone flag is not set here and keeps its default, so
// the fighter key does not reach it.
TEST(CombatSettings, FlagsAreRead) {
    CombatSettings const read = combatSettings(
        *combatRules(settingsOf({{"Fighters Can Be Hit By Mines", "False"}, {"Create Combat Replay", "0"}})));
    EXPECT_FALSE(read.fightersHitByMines);
    EXPECT_TRUE(read.dronesHitByMines);
    EXPECT_FALSE(read.createReplay);
}

TEST(ToHitChance, FallsWithDistanceWithinOneAndNinetyNine) {
    CombatSettings const settings;
    EXPECT_EQ(settings.toHitChance(0, 0, 0, 0), 99);
    EXPECT_EQ(settings.toHitChance(5, 0, 0, 0), 50);
    EXPECT_EQ(settings.toHitChance(12, 0, 0, 0), 1);
    EXPECT_EQ(settings.toHitChance(-4, 0, 0, 0), 99);  // a negative distance counts as 0
    // The figures fit a base of 100 less 10 a square: three squares leave 70, plus 20 is 90, less
    // 35 and 5 is 50.
    EXPECT_EQ(settings.toHitChance(3, 20, 35, 5), 50);
}

// The product of distance and rate can reach about 4.6e18, far beyond 32 bits. A wrapped sum could
// change sign and end at the opposite bound, so each call expects the bound its true sum points
// to.
TEST(ToHitChance, ExtremeInputsClampWithoutOverflow) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    CombatSettings wild;
    wild.baseToHit = most;
    wild.toHitPerSquare = most;
    EXPECT_EQ(wild.toHitChance(0, most, least, least), 99);
    EXPECT_EQ(wild.toHitChance(most, least, most, most), 1);
    // A negative rate turns the rule round: distance now raises the chance.
    wild.toHitPerSquare = least;
    EXPECT_EQ(wild.toHitChance(most, 0, 0, 0), 99);
    CombatSettings const plain;
    EXPECT_EQ(plain.toHitChance(0, most, 0, 0), 99);
    EXPECT_EQ(plain.toHitChance(0, least, 0, 0), 1);
}

TEST(GainExperience, StopsAtFiftyAndNeverFalls) {
    std::int32_t percent = 49;
    std::int32_t tenths = 5;
    // 49 percent and 5 tenths are 495 tenths; 20 more make 515, held at 500, which is stored as 50
    // and 0.
    EXPECT_EQ(combat::gainExperience(percent, tenths, 20), 500);
    EXPECT_EQ(percent, 50);
    EXPECT_EQ(tenths, 0);

    percent = 49;
    tenths = 5;
    // A negative gain changes neither number. The result is ten times the whole percent, without
    // the tenths, so 490 and not 495.
    EXPECT_EQ(combat::gainExperience(percent, tenths, -30), 490);
    EXPECT_EQ(percent, 49);
    EXPECT_EQ(tenths, 5);

    percent = 12;
    tenths = 7;
    // 127 tenths plus 8 are 135, stored as 13 and 5, and 130 is returned.
    EXPECT_EQ(combat::gainExperience(percent, tenths, 8), 130);
    EXPECT_EQ(percent, 13);
    EXPECT_EQ(tenths, 5);

    // Above the cap already (an old state): kept, not lowered.
    percent = 60;
    tenths = 0;
    EXPECT_EQ(combat::gainExperience(percent, tenths, 5), 600);
    EXPECT_EQ(percent, 60);
}

struct CombatFigures : CombatTest {
    // The id is the empire's index in state.empires, so the first one added is 0. Use the returned
    // reference before adding another empire, since growth may move the stored ones.
    Empire& addEmpire(std::int32_t culture, std::int32_t aggressiveness, std::int32_t defensiveness) {
        Empire empire;
        empire.id = EmpireId{static_cast<std::int32_t>(state.empires.size())};
        empire.race.culture = culture;
        empire.race.characteristics[static_cast<std::size_t>(Characteristic::Aggressiveness)] = aggressiveness;
        empire.race.characteristics[static_cast<std::size_t>(Characteristic::Defensiveness)] = defensiveness;
        return state.empires.emplace_back(std::move(empire));
    }
};

TEST_F(CombatFigures, EmpireFiguresComeFromCultureAndRace) {
    // The rules hold one culture, so index 7 names none and adds nothing. A race figure counts by
    // its distance from 100: 100 gives 0 and 90 gives -10.
    Empire const& cultureless = addEmpire(7, 100, 90);
    EXPECT_EQ(rules.empireCombatOffense(cultureless), 0);
    EXPECT_EQ(rules.empireCombatDefense(cultureless), -10);
    Empire const& warlike = addEmpire(0, 100, 120);
    EXPECT_EQ(rules.empireCombatOffense(warlike), 100);
    EXPECT_EQ(rules.empireCombatDefense(warlike), 120);
}

TEST_F(CombatFigures, VehicleFiguresAddBonusesOwnerAndAbilities) {
    addEmpire(0, 110, 100);  // offense 110, defense 100
    Vehicle& ship = addShip({kAim, kEngine});
    ship.owner = EmpireId{0};
    // The owner's 110 is 100 from the culture plus 10 from the race. The aim component's 15 goes
    // to offense alone, so the defense below lacks it.
    EXPECT_EQ(rules.vehicleCombatOffense(state, ship, 7, 3), 7 + 3 + 110 + 15);
    EXPECT_EQ(rules.vehicleCombatDefense(state, ship, 7, 3), 7 + 3 + 100);
    EXPECT_EQ(rules.vehicleOffenseBonus(state, ship), 110 + 15);

    ship.owner = EmpireId{5};  // no such empire: only the vehicle's own figures
    EXPECT_EQ(rules.vehicleCombatOffense(state, ship, 0, 0), 15);

    ship.status = kVehicleMothballed;
    // Mothballing drops everything, even the 7 and 3 passed in.
    EXPECT_EQ(rules.vehicleCombatOffense(state, ship, 7, 3), 0);
}

TEST_F(CombatFigures, FleetExperienceOnlyFromTheOwnersFleet) {
    addEmpire(0, 100, 100);
    Vehicle& ship = addShip({kEngine});
    ship.owner = EmpireId{0};
    EXPECT_EQ(combat::fleetExperience(state, ship), 0);
    Fleet fleet;
    fleet.owner = EmpireId{0};
    fleet.experience = 12;
    ship.fleet = state.addFleet(std::move(fleet)).id;
    EXPECT_EQ(combat::fleetExperience(state, ship), 12);
    // The ship still points to this fleet, but the owners now differ, so the link alone brings no
    // experience.
    state.fleets.back().owner = EmpireId{3};
    EXPECT_EQ(combat::fleetExperience(state, ship), 0);
}

}  // namespace
}  // namespace vastrel::game::combattest
