/*
 * Compares the turn output that the rules work out for a colony with figures calculated by hand. A
 * test sets up planets, colonies and stars in the shared state, and outputOf then asks the rules
 * for a ColonyOutput, so a change between two calls shows its own effect. Facility abilities are
 * scaled by the planet's value, raised by planet bonuses, then scaled by mood, population and
 * race. Riots and blockades remove production but leave supply alone. Solar output, depletion and
 * the share delivered to the empire are checked as separate figures.
 */
#include "economy_fixture.h"

namespace vastrel::game {
namespace {

class ColonyProduction : public testing::EconomyFixture {
protected:
    // The colony lookup is dereferenced unchecked, so the planet must already hold a colony.
    ColonyOutput outputOf(ObjectId where) { return rules->colonyProduction(state, *state.findColony(where)); }
};

TEST_F(ColonyProduction, WorkedOrganicsExample) {
    // Happy (110) and a population row of 130, a neutral race: modifier 140.
    useRules([](ruleset::Ruleset& ruleset) {
        // Mood and population add up as differences from 100: 100 + 10 + 30 = 140. Multiplying
        // them would give 143. The default colony of 1,000 people falls under the row for 5,000.
        ruleset.settings.set("Number Of Population Modifiers", "1");
        ruleset.settings.set("Pop Modifier 1 Population Amount", "5000");
        ruleset.settings.set("Pop Modifier 1 Production Modifier Percent", "130");
    });
    ObjectId const farmland = planet();
    object(farmland).organics = 98;
    colony(farmland, kUs, {kFarm}).anger = 20;
    ColonyOutput const output = outputOf(farmland);
    EXPECT_EQ(output.mood, Mood::Happy);
    EXPECT_EQ(output.organics_modifier, 140);
    // 800 at 98 percent rounds to 784; 784 at 140 percent truncates to 1,097.
    EXPECT_EQ(output.production, (Resources{0, 1097, 0}));
    EXPECT_EQ(output.facilities_operating, 1);
    // The colony has no lab, yet the research modifier is still reported, because mood and
    // population apply to points as well.
    EXPECT_EQ(output.research_modifier, 140);
}

TEST_F(ColonyProduction, PlanetBonusRaceAndPointsEachTakeTheirOwnRounding) {
    ObjectId const where = planet();
    object(where).organics = 75;
    object(where).minerals = -20;  // a negative value counts as 0
    colony(where, kUs, {kFarm, kMine, kSoilLab, kLab, kLab, kThinkTank});
    // The race figure of 93 is what the organics modifier reports below. The soil lab's 10 percent
    // goes into the production but not into that modifier.
    race(kUs).characteristics[static_cast<std::size_t>(Characteristic::FarmingAptitude)] = 93;
    race(kUs).characteristics[static_cast<std::size_t>(Characteristic::Intelligence)] = 250;
    ColonyOutput const output = outputOf(where);
    // Organics: 800 at 75 = 600; +10 percent = 660; at 93 percent = 613.8.
    EXPECT_EQ(output.production, (Resources{0, 613, 0}));
    EXPECT_EQ(output.organics_modifier, 93);
    EXPECT_EQ(output.minerals_modifier, 100);
    // Research: two labs 600, +20 percent 720, at 250 percent 1,800; no
    // planet value.
    EXPECT_EQ(output.research, 1800);
    EXPECT_EQ(output.research_modifier, 250);
    // Two labs at 100 each. The Intelligence characteristic of 250 scales research and leaves
    // intelligence points as they are.
    EXPECT_EQ(output.intelligence, 200);
    // Farm, mine and the two labs produce; the soil lab and think tank do not.
    EXPECT_EQ(output.facilities_operating, 4);
}

TEST_F(ColonyProduction, AColonyWithoutPeopleReportsOnlyItsSituation) {
    ObjectId const where = planet();
    // A population of 0 adds no population group at all. The spaceport still connects the colony,
    // and anger 95 still sets the mood, since neither depends on people.
    colony(where, kUs, {kSpaceport, kFarm, kDepot}, 0).anger = 95;
    ColonyOutput const output = outputOf(where);
    EXPECT_TRUE(output.connected);
    EXPECT_EQ(output.delivery_percent, 100);
    EXPECT_EQ(output.mood, Mood::Rioting);
    EXPECT_EQ(output.production, Resources{});
    EXPECT_EQ(output.supply, 0);
    EXPECT_EQ(output.facilities_operating, 0);
    EXPECT_EQ(output.reproduction_percent, 0);

    // An enemy ship in the planet's own sector is enough for a blockade, and it is reported even
    // with nobody living there.
    vehicle(kEnemy, design(kShipHull), placeOf(where));
    EXPECT_TRUE(outputOf(where).blockaded);
}

TEST_F(ColonyProduction, RiotingOrBlockadedColoniesKeepSupplyAndOperatingFacilities) {
    ObjectId const where = planet();
    // The reference points into the state, so changes to the anger below reach the next outputOf
    // call.
    Colony& target = colony(where, kUs, {kFarm, kSupplyPost, kLab});
    ColonyOutput const working = outputOf(where);
    EXPECT_EQ(working.production.organics, 800);
    EXPECT_EQ(working.reproduction_percent, 10);

    target.anger = 90;
    ColonyOutput rioting = outputOf(where);
    EXPECT_EQ(rioting.production, Resources{});
    EXPECT_EQ(rioting.research, 0);
    EXPECT_EQ(rioting.supply, 500);
    // The farm and the lab count as operating although their output is withheld. The supply post
    // does not count, just as in the working colony.
    EXPECT_EQ(rioting.facilities_operating, 2);
    EXPECT_EQ(rioting.organics_modifier, 100);

    // Back to Indifferent, so that the blockade alone explains the missing production.
    target.anger = 35;
    vehicle(kEnemy, design(kBaseHull), placeOf(where));
    ColonyOutput const blockaded = outputOf(where);
    EXPECT_TRUE(blockaded.blockaded);
    EXPECT_EQ(blockaded.production, Resources{});
    EXPECT_EQ(blockaded.intelligence, 0);
    EXPECT_EQ(blockaded.supply, 500);
    EXPECT_EQ(blockaded.facilities_operating, 2);
}

// Zero is judged on the total, not on each facility: a depot (0) alone is unlimited, but with a
// supply post the total is 0 + 500 = 500. A colony with no supply facility has 0, which does not
// mean unlimited.
TEST_F(ColonyProduction, SupplyOfZeroOrLessMeansUnlimited) {
    struct Case {
        std::vector<std::int32_t> facilities;
        std::int64_t supply;
    };
    for (Case const& c : {
             Case{{}, 0},
             Case{{kSupplyPost}, 500},
             Case{{kSupplyPost, kSupplyPost}, 1000},
             Case{{kDepot}, kUnlimitedSupply},
             Case{{kDepot, kSupplyPost}, 500},
         }) {
        ObjectId const where = planet();
        colony(where, kUs, c.facilities);
        EXPECT_EQ(outputOf(where).supply, c.supply) << c.facilities.size();
    }
}

TEST_F(ColonyProduction, FiniteResourcesCapOutputAtWhatIsLeft) {
    state.options.finite_resources = true;
    // The star feeds the solar plant, which adds 10 minerals that do not come out of the planet.
    star(kHome);
    ObjectId const where = planet();
    object(where).minerals = 500;  // what is left, not a percent
    object(where).organics = 5000;
    colony(where, kUs, {kMine, kFarm, kSolarPlant});
    ColonyOutput const output = outputOf(where);
    // The mine could dig 800 but only 500 are left, and the 10 solar minerals come on top.
    // Depletion therefore shows 500, not 510.
    EXPECT_EQ(output.production, (Resources{500 + 10, 800, 0}));
    EXPECT_EQ(output.depletion, (Resources{500, 800, 0}));
    EXPECT_EQ(output.solar, (Resources{10, 0, 0}));

    // A negative remainder counts as nothing left, so depletion cannot turn negative and give
    // minerals back.
    object(where).minerals = -5;
    EXPECT_EQ(outputOf(where).depletion.minerals, 0);
}

TEST_F(ColonyProduction, EachStarAndDestroyedStarAddsTheSolarPart) {
    ObjectId const where = planet();
    colony(where, kUs, {kSolarPlant, kSolarPlant});
    EXPECT_EQ(outputOf(where).production.minerals, 0);
    // Two plants at 10 per star give 20. The destroyed star then counts like a whole one, 2 x 10 x
    // 2 = 40, while the star in the other system adds nothing.
    star(kHome);
    EXPECT_EQ(outputOf(where).solar.minerals, 20);
    star(kHome, kObjectDestroyedStar);
    star(kAway);
    ColonyOutput const output = outputOf(where);
    EXPECT_EQ(output.solar.minerals, 40);
    EXPECT_EQ(output.production.minerals, 40);
    // Both plants count as operating, so solar generation is production in this sense, unlike
    // supply.
    EXPECT_EQ(output.facilities_operating, 2);
}

TEST_F(ColonyProduction, DeliveryIsWholeWithASpaceportAShareAtHomeElseNothing) {
    ObjectId const atHome = planet(kHome);
    ObjectId const awayPort = planet(kAway);
    ObjectId const awayBare = planet(kAway, Sector{9, 9});
    colony(atHome, kUs, {kFarm});
    colony(awayBare, kUs, {kFarm});
    EXPECT_FALSE(outputOf(atHome).connected);
    EXPECT_EQ(outputOf(atHome).delivery_percent, 25);
    EXPECT_EQ(outputOf(awayBare).delivery_percent, 0);

    // The port stands on another planet of the same system, so one spaceport connects every colony
    // of ours there.
    colony(awayPort, kUs, {kSpaceport});
    EXPECT_TRUE(outputOf(awayBare).connected);
    EXPECT_EQ(outputOf(awayBare).delivery_percent, 100);

    useRules([](ruleset::Ruleset& ruleset) {
        // The share is held between 0 and 100: 150 gives 100, and -5 gives 0. Each useRules call
        // starts again from the economy data set, so the second value replaces the first.
        ruleset.settings.set("Home System Percentage Value With No Spaceport", "150");
    });
    EXPECT_EQ(outputOf(atHome).delivery_percent, 100);
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.settings.set("Home System Percentage Value With No Spaceport", "-5");
    });
    EXPECT_EQ(outputOf(atHome).delivery_percent, 0);
}

TEST_F(ColonyProduction, WithoutARecordedHomeTheFirstHomeworldsSystemIsHome) {
    // Clearing the recorded home makes the rules look for a homeworld among the colonies instead.
    state.empires[0].home_system = SystemId::none();
    ObjectId const first = planet(kAway);
    ObjectId const second = planet(kHome);
    ObjectId const other = planet(kHome, Sector{9, 9});
    colony(first, kUs, {kFarm}).homeworld = 1;
    colony(second, kUs, {kFarm}).homeworld = 1;  // a later slot: not the home
    colony(other, kUs, {kFarm});
    EXPECT_EQ(outputOf(first).delivery_percent, 25);
    EXPECT_EQ(outputOf(second).delivery_percent, 0);
    EXPECT_EQ(outputOf(other).delivery_percent, 0);

    // With the first homeworld gone, the next one in slot order takes over. It lies in kHome, so
    // the ordinary colony there now gets the 25 percent share.
    state.colonies[static_cast<std::size_t>(first.value)]->homeworld = 0;
    EXPECT_EQ(outputOf(first).delivery_percent, 0);
    EXPECT_EQ(outputOf(other).delivery_percent, 25);

    state.colonies[static_cast<std::size_t>(second.value)]->homeworld = 0;
    EXPECT_EQ(outputOf(other).delivery_percent, 0);  // no home at all
}

}  // namespace
}  // namespace vastrel::game
