// Strategy texts resolved into numbers, the default texts and weapon targets.

#include "game/combat/strategies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::combat {
namespace {

// Gives the pairs the fixed name "Hand Made", by which later tests tell a strategy made here from
// the plain defaults.
Strategy withPairs(std::vector<StrategySetting> pairs) {
    Strategy made;
    made.name = "Hand Made";
    made.settings = std::move(pairs);
    return made;
}

// The words of the texts join their bits: ships 1, planets 2, fighters 4, satellites 8, seekers
// 16, drones 32. "SHIPS, PLANETS/DRONES" gives 1 + 2 + 32 = 35, and "ALL" the six together, 63.
// Commas, spaces and both slashes part the words, and case does not count. A word cut too short,
// such as "shi", adds nothing.
TEST(TargetKindTexts, WordsSetTheirBitsByLengthAndStart) {
    struct Case {
        std::vector<std::string> texts;
        TargetKinds kinds;
    };
    std::vector<Case> const cases = {
        {{"SHIPS, PLANETS/DRONES"}, 35},
        {{"ALL"}, 63},
        {{"fighters"}, 4},
        {{"ftr"}, 4},
        {{"sat"}, 8},
        {{"satellites"}, 8},
        {{"satel"}, 0},  // too short for a satellite, not "sat"
        {{"Seekers\\Ships"}, 17},
        {{"ship", "planet"}, 3},
        {{"shi", "dron", "plane", "fighte"}, 0},
        {{"everything else", ""}, 0},
    };
    for (Case const& c : cases) EXPECT_EQ(parseTargetKinds(c.texts), c.kinds) << c.texts.front();
}

// These are the same bits that the words give, so a mask parsed from texts can be held against a
// vehicle type. A base shares the ship bit; a type that gives 0 matches no mask, not even "ALL".
TEST(TargetKindTexts, VehicleTypesGiveTheirBit) {
    EXPECT_EQ(targetKindOf(VehicleType::Ship), 1);
    EXPECT_EQ(targetKindOf(VehicleType::Base), 1);
    EXPECT_EQ(targetKindOf(VehicleType::Fighter), 4);
    EXPECT_EQ(targetKindOf(VehicleType::Satellite), 8);
    EXPECT_EQ(targetKindOf(VehicleType::Drone), 32);
    EXPECT_EQ(targetKindOf(VehicleType::Mine), 0);
    EXPECT_EQ(targetKindOf(VehicleType::Troop), 0);
    EXPECT_EQ(targetKindOf(VehicleType::WeaponPlatform), 0);
}

// Matching is looser than comparing whole names: "OPTIMAL" alone is enough, and "Capture Ships"
// and "Board Enemy Ships" reach the same value. It is no plain search for letters either, since
// "Cram" contains "ram" and gives nothing.
TEST(MovementStrategyTexts, TheFirstMatchingRuleDecides) {
    struct Case {
        std::string text;
        // Empty means that no rule matched; resolveStrategy() then keeps the movement it already
        // has, as its "Cram" row shows.
        std::optional<MovementStrategy> movement;
    };
    std::vector<Case> const cases = {
        {"", std::nullopt},
        {"Drop Troops", MovementStrategy::DropTroops},
        {"droptroop", std::nullopt},  // nine letters
        {"Don't Get Hurt", MovementStrategy::DontGetHurt},
        {"Maximum Weapons Range", MovementStrategy::MaximumWeaponsRange},
        {"OPTIMAL", MovementStrategy::OptimalWeaponsRange},
        {"Short Weapons Range", MovementStrategy::ShortWeaponsRange},
        {"Point Blank Range", MovementStrategy::PointBlank},
        {"Capture Ships", MovementStrategy::BoardEnemyShips},
        {"Board Enemy Ships", MovementStrategy::BoardEnemyShips},
        {"Ram Them", MovementStrategy::Ram},
        {"Cram", std::nullopt},
    };
    for (Case const& c : cases) EXPECT_EQ(parseMovementStrategy(c.text), c.movement) << c.text;
}

// The second argument is the answer for a text that says neither yes nor no. The first five calls
// pass the opposite of what they expect, so a word that was not recognized would fail them.
TEST(StrategyFlags, TrueFalseYesNoOrTheFallback) {
    EXPECT_TRUE(parseStrategyFlag("TRUE", false));
    EXPECT_TRUE(parseStrategyFlag("1", false));
    EXPECT_FALSE(parseStrategyFlag("false", true));
    EXPECT_TRUE(parseStrategyFlag("Yes!", false));
    EXPECT_FALSE(parseStrategyFlag("no", true));
    EXPECT_TRUE(parseStrategyFlag("maybe", true));
    EXPECT_FALSE(parseStrategyFlag("maybe", false));
}

TEST(ResolveStrategy, NoPairsGiveTheDefaultsWithTheName) {
    CombatStrategy expected;
    expected.name = "Hand Made";
    EXPECT_EQ(resolveStrategy(withPairs({})), expected);
}

// Ties two sources of the defaults together, the texts of defaultStrategy() and the member values
// of CombatStrategy. A default changed in one and not in the other fails the last comparison.
TEST(ResolveStrategy, TheDefaultTextsResolveBackToTheDefaults) {
    Strategy const made = defaultStrategy("Standard");
    // ASSERT ends the test on a wrong count, before the fixed indices below are read. The order
    // matters too: the type priorities start at 7 and the fire flags at 21, which leaves 14
    // places, one for each target kind.
    ASSERT_EQ(made.settings.size(), 56U);
    EXPECT_EQ(made.settings.front(), (StrategySetting{"Primary Movement Strategy", "Optimal Weapons Range"}));
    EXPECT_EQ(made.settings[2], (StrategySetting{"Targeting Priority 1", "Most Damaged"}));
    EXPECT_EQ(made.settings[7], (StrategySetting{"Type Priority Planets", "3"}));
    EXPECT_EQ(made.settings[21], (StrategySetting{"Dont Fire On Planets", "True"}));
    EXPECT_EQ(made.settings[35], (StrategySetting{"Fighters Launch Group Amount", "5"}));
    EXPECT_EQ(made.settings[37], (StrategySetting{"Break Formation Planets", "True"}));
    EXPECT_EQ(made.settings.back(), (StrategySetting{"Damage Until All Weapons Gone", "False"}));
    CombatStrategy expected;
    expected.name = "Standard";
    EXPECT_EQ(resolveStrategy(made), expected);
}

TEST(ResolveStrategy, PairsChangeTheirSettingOrNothing) {
    struct Case {
        char const* what;
        std::vector<StrategySetting> pairs;
        // Applied to a default CombatStrategy to make the expected result, so an empty lambda says
        // that the pairs must change nothing. The lambdas have to stay without captures to convert
        // to a plain function pointer.
        void (*change)(CombatStrategy&);
    };
    // What an unreadable value does depends on the field. "first" as a type priority gives 0, and
    // "maybe" as a fire flag gives false although the default text is "True". "many" fighters, an
    // unknown criterion and "maybe" for the type priority switch leave the value as it was. Slots
    // count from 1 in the texts: "Targeting Priority 2" sets targeting[1].
    std::vector<Case> const cases = {
        {"slot 0 ignored", {{"Targeting Priority 0", "Nearest"}}, [](CombatStrategy&) {}},
        {"slot 5 ignored", {{"Targeting Priority 5", "Nearest"}}, [](CombatStrategy&) {}},
        {"closest is nearest",
         {{"targeting-priority-2", "Closest"}},
         [](CombatStrategy& s) { s.targeting[1] = TargetingCriterion::Nearest; }},
        {"unknown criterion keeps", {{"Targeting Priority 3", "Prettiest"}}, [](CombatStrategy&) {}},
        {"no weapons",
         {{"Targeting Priority 4", "Has No Weapons"}},
         [](CombatStrategy& s) { s.targeting[3] = TargetingCriterion::DoesNotHaveWeapons; }},
        {"ships rank not a number",
         {{"Type Priority Ships", "first"}},
         [](CombatStrategy& s) { s.typePriority[11] = 0; }},
        {"rank by loose name",
         {{"TYPEPRIORITYSEEKERSONUS", "1"}},
         [](CombatStrategy& s) { s.typePriority[2] = 1; }},
        {"rank of no kind", {{"Type Priority Moons", "1"}}, [](CombatStrategy&) {}},
        {"fighters -3", {{"Fighters Launch Group Amount", "-3"}},
         [](CombatStrategy& s) { s.fightersLaunchGroupAmount = 0; }},
        {"fighters not a number", {{"Fighters Launch Group Amount", "many"}}, [](CombatStrategy&) {}},
        {"drones", {{"Drones Per Target", "7"}}, [](CombatStrategy& s) { s.dronesPerTarget = 7; }},
        {"ram them", {{"Primary Movement Strategy", "Ram Them"}},
         [](CombatStrategy& s) { s.primaryMovement = MovementStrategy::Ram; }},
        {"cram keeps the earlier value",
         {{"Primary Movement Strategy", "Short"}, {"Primary Movement Strategy", "Cram"}},
         [](CombatStrategy& s) { s.primaryMovement = MovementStrategy::ShortWeaponsRange; }},
        {"capture ships",
         {{"Secondary Movement Strategy", "Capture Ships"}},
         [](CombatStrategy& s) { s.secondaryMovement = MovementStrategy::BoardEnemyShips; }},
        {"maybe is the field's fallback",
         {{"Dont Fire On Planets", "maybe"}},
         [](CombatStrategy& s) { s.dontFireOn[0] = false; }},
        {"break formation", {{"break formation drones", "yes"}},
         [](CombatStrategy& s) { s.breakFormation[13] = true; }},
        {"use type priority maybe keeps",
         {{"Use Type Priority First", "1"}, {"Use Type Priority First", "maybe"}},
         [](CombatStrategy& s) { s.useTypePriorityFirst = true; }},
        {"damage percents",
         {{"Damage Percent Per Ship", "50"}, {"Damage Percent Per Planet", "x"},
          {"Damage Percent Per Satellite Group", "-5"}},
         [](CombatStrategy& s) {
             // The planet percentage stays at its default because "x" is no number. The -5 is kept
             // as written, unlike the fighters' group amount, where -3 becomes 0.
             s.damagePercentPerShip = 50;
             s.damagePercentPerSatelliteGroup = -5;
         }},
        {"until all weapons gone", {{"Damage Until All Weapons Gone", "True"}},
         [](CombatStrategy& s) { s.damageUntilAllWeaponsGone = true; }},
        {"unknown field", {{"Favourite Colour", "Blue"}}, [](CombatStrategy&) {}},
    };
    for (Case const& c : cases) {
        CombatStrategy expected;
        expected.name = "Hand Made";
        c.change(expected);
        EXPECT_EQ(resolveStrategy(withPairs(c.pairs)), expected) << c.what;
    }
}

// The words of field names are kept by their place in the list: strategies
// resolved one after another, with the same names, other names or fewer at
// each place, each read as if it were the first.
TEST(ResolveStrategy, EachReadsAsAloneWhateverCameBefore) {
    // The first place holds in turn a movement name, two different amounts, one of them again in
    // lower case, an empty name, a type priority and nothing at all. Words kept from the strategy
    // before would therefore set the wrong field.
    std::vector<Strategy> const strategies = {
        defaultStrategy("Standard"),
        withPairs({{"Drones Per Target", "7"}, {"Targeting Priority 2", "Nearest"}}),
        withPairs({{"Fighters Launch Group Amount", "7"}, {"Targeting Priority 2", "Farthest"}}),
        withPairs({{"drones per target", "3"}}),
        withPairs({{"", "7"}, {"Type Priority Ships", "2"}, {"Dont Fire On Ships", "True"}}),
        withPairs({{"Type Priority Ships", "2"}, {"Dont Fire On Bases", "True"}, {"Break Formation Mines", "yes"}}),
        withPairs({}),
        defaultStrategy("Again"),
    };
    std::vector<CombatStrategy> alone;
    for (Strategy const& strategy : strategies) {
        // Another strategy's names at every place first.
        static_cast<void>(resolveStrategy(withPairs({{"Damage Percent Per Ship", "10"}, {"Ram", "x"}})));
        alone.push_back(resolveStrategy(strategy));
    }
    // Fixed values for the reference results. Without them the loops below would compare
    // resolveStrategy() only with itself, and an error that came out the same each time would
    // pass.
    EXPECT_EQ(alone[1].dronesPerTarget, 7);
    EXPECT_EQ(alone[1].targeting[1], TargetingCriterion::Nearest);
    EXPECT_EQ(alone[2].fightersLaunchGroupAmount, 7);
    EXPECT_EQ(alone[3].dronesPerTarget, 3);
    EXPECT_EQ(alone[5].typePriority[11], 2);
    EXPECT_TRUE(alone[5].breakFormation[4]);
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < strategies.size(); ++i)
            EXPECT_EQ(resolveStrategy(strategies[i]), alone[i]) << strategies[i].name << " " << i;
    // Backwards, the strategies follow other neighbours than in the rounds above. The condition
    // compares before it counts down, so the body sees the last index down to 0 and the unsigned i
    // does not wrap inside it.
    for (std::size_t i = strategies.size(); i-- > 0;)
        EXPECT_EQ(resolveStrategy(strategies[i]), alone[i]) << strategies[i].name << " " << i;
}

TEST(EmpireStrategy, FallsBackToTheFirstOrTheDefaults) {
    std::vector<Empire> empires(2);
    empires[0].strategies = {withPairs({}), defaultStrategy("Second")};
    empires[0].strategies.edit()[1].settings.push_back({"Drones Per Target", "9"});
    EXPECT_EQ(empireStrategy(empires, EmpireId{0}, 1).dronesPerTarget, 9);
    // Index 7 is past the two strategies and -1 before them; both give the empire's first one,
    // known by its name.
    EXPECT_EQ(empireStrategy(empires, EmpireId{0}, 7).name, "Hand Made");
    EXPECT_EQ(empireStrategy(empires, EmpireId{0}, -1).name, "Hand Made");
    // Without a strategy to fall back on, the plain defaults come back. That holds for an empire
    // with an empty list, for a default-made id and for id 5 where there are just two empires.
    EXPECT_EQ(empireStrategy(empires, EmpireId{1}, 0), CombatStrategy{});
    EXPECT_EQ(empireStrategy(empires, EmpireId{}, 0), CombatStrategy{});
    EXPECT_EQ(empireStrategy(empires, EmpireId{5}, 0), CombatStrategy{});
}

TEST(StrategyNames, OutsideTheTablesIsAQuestionMark) {
    EXPECT_EQ(movementStrategyName(MovementStrategy::DontGetHurt), "Don't Get Hurt");
    EXPECT_EQ(movementStrategyName(static_cast<MovementStrategy>(8)), "?");
    EXPECT_EQ(targetKindName(TargetKind::SeekersOnOthers), "Seekers(On Others)");
    EXPECT_EQ(targetKindName(TargetKind::Drones), "Drones");
    EXPECT_EQ(targetKindName(static_cast<TargetKind>(14)), "?");
}

}  // namespace
}  // namespace vastrel::game::combat
