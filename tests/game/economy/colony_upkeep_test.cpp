/*
 * Checks the upkeep steps that change a colony rather than measure it: losing it, fitting its
 * cargo, removing destroyed facilities, curing plague and setting planet conditions. The fixture
 * gives planet Tessa a cargo capacity of 100 and known tonnages, and tests then act through the
 * turn context, the rules or the colony itself. Results are read back from the shared state:
 * colony slots, planet values, empire history and turn logs, plus the happiness events queued in
 * the context. The context holds a pointer to the rules, so it has to be set again whenever the
 * rules are replaced.
 */
#include "economy_fixture.h"

#include "game/numbers/extended.h"
#include "game/turn/turn_context.h"

namespace vastrel::game {
namespace {

class ColonyUpkeep : public testing::EconomyFixture {
protected:
    // The index right after the seven hulls of the economy data set, which is why the constructor
    // below grows the list to eight.
    enum MoreHulls : std::int32_t { kTroopHull = 7 };

    ColonyUpkeep() {
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.vehicleSizes.resize(8);
            ruleset.vehicleSizes[kTroopHull].vehicleType = VehicleType::Troop;
            // With these tonnages a troop takes 10 of cargo space and a ship 20. A population unit
            // takes 5, so 10 of them fill 50.
            ruleset.vehicleSizes[kTroopHull].tonnage = 10;
            ruleset.vehicleSizes[kShipHull].tonnage = 20;
        });
        // The context was made with the fixture's first rules, which useRules
        // has just replaced.
        context.rules = &*rules;
        home = planet();
        object(home).name = "Tessa";
        // This storage is the whole capacity in the cargo tests, because the colonies there have
        // no facilities.
        object(home).abilities = {testing::ability("Cargo Storage", "100")};
    }

    std::vector<LogEntry> const& log(EmpireId empire) {
        return state.empires[static_cast<std::size_t>(empire.value)].turn_log;
    }

    ObjectId home;
    // Initialised after the base fixture's constructor, so the rules and the state already exist.
    // A test that calls useRules again must point context.rules at the new rules as well.
    TurnContext context{*rules, state};
};

TEST_F(ColonyUpkeep, LosingAColonyQueuesTheRightTriggerAndRecordsWhy) {
    struct Case {
        std::string type;
        std::string reason;
        std::string trigger;
        std::string history;
    };
    for (Case const& c : {
             Case{"Homeworld", "plague", "Homeworld Lost", "The colony on Tessa died out: plague"},
             Case{"homeworld", "", "Any Planet Lost", "The colony on Tessa died out"},
             Case{"Colony", "war", "Any Planet Lost", "The colony on Tessa died out: war"},
         }) {
        SCOPED_TRACE(c.type);
        // Events and history would pile up from one case to the next, and the checks for exactly
        // one entry would fail.
        context.happinessEvents.clear();
        state.empires[0].history.clear();
        object(home).minerals = 5;
        object(home).organics = 100;
        // The type is matched with its exact case: "Homeworld" queues the special trigger,
        // "homeworld" the general one. Each pass also founds the colony anew, since the previous
        // pass emptied the slot.
        colony(home, kUs).colony_type = c.type;
        context.loseColony(home, c.reason);
        EXPECT_FALSE(state.colonies[static_cast<std::size_t>(home.value)].has_value());
        ASSERT_EQ(context.happinessEvents.size(), 1u);
        EXPECT_EQ(context.happinessEvents[0], (HappinessEvent{kUs, c.trigger, kHome, home, 1}));
        ASSERT_EQ(state.empires[0].history.size(), 1u);
        EXPECT_EQ(state.empires[0].history[0].text, c.history);
        EXPECT_EQ(state.empires[0].history[0].location, placeOf(home));
        // Ten points off each value, never below 0.
        EXPECT_EQ(object(home).minerals, 0);
        EXPECT_EQ(object(home).organics, 90);
    }
    // A planet without a colony: nothing happens.
    context.loseColony(home, "again");
    // The one event is left over from the last case, so the second loss queued nothing.
    EXPECT_EQ(context.happinessEvents.size(), 1u);
}

TEST_F(ColonyUpkeep, FiniteResourcesLoseAPercentOfWhatIsLeft) {
    // With finite resources the loss is 10 percent of the remainder instead of 10 points: 1,000
    // gives up 100.
    state.options.finite_resources = true;
    object(home).minerals = 1000;
    object(home).organics = 15;
    colony(home, kUs);
    context.loseColony(home, "");
    EXPECT_EQ(object(home).minerals, 900);
    EXPECT_EQ(object(home).organics, 14);  // 1.5 truncated to 1
}

TEST_F(ColonyUpkeep, CargoLosesTroopsOfAnEmptyColonyFirstThenPeopleThenUnits) {
    std::int32_t const troops = design(kTroopHull);
    std::int32_t const ships = design(kShipHull);
    // Capacity 100: 10 people (50) and 6 troops (60) are 10 over.
    Colony& empty = colony(home, kUs, {}, 0);
    empty.cargo.population = {{kUs, 6}, {kEnemy, 4}};
    // Together with the ship the hold carries 50 + 20 + 60 = 130. Losing three troops would be
    // enough, but the whole stack goes, because a colony without people keeps none of its troops
    // once it is over capacity.
    empty.cargo.units = {{ships, 1}, {troops, 6}};
    rules->fitColonyCargo(state, empty, 0, false);
    // Troops gone, which alone makes room (50 + 20): people stay.
    EXPECT_EQ(empty.cargo.units, (UnitStacks{{ships, 1}}));
    EXPECT_EQ(empty.cargo.population, (PopulationGroups{{kUs, 6}, {kEnemy, 4}}));

    // With people the troops stay and the first group goes first.
    Colony& lived = colony(home, kUs);
    lived.cargo.population = {{kUs, 6}, {kEnemy, 4}};
    lived.cargo.units = {{troops, 5}};
    rules->fitColonyCargo(state, lived, 0, false);  // 50 + 50 fits
    EXPECT_EQ(lived.cargo.population, (PopulationGroups{{kUs, 6}, {kEnemy, 4}}));
    // The hold is exactly full, so 12 must be freed. At 5 each that is 2.4, rounded up to 3, all
    // from the first group.
    rules->fitColonyCargo(state, lived, 12, false);  // 12 more free: 3 millions
    EXPECT_EQ(lived.cargo.population, (PopulationGroups{{kUs, 3}, {kEnemy, 4}}));
    // Only 40 may stay in use. The hold has 35 + 50 = 85, so the 7 remaining people go (50 left)
    // and then one troop (40 left).
    rules->fitColonyCargo(state, lived, 60, true);  // every person, then one troop
    EXPECT_TRUE(lived.cargo.population.empty());
    EXPECT_EQ(lived.cargo.units, (UnitStacks{{troops, 4}}));
    // The last argument keeps a unit stack that has run down to 0 in the list. Emptied population
    // groups were removed even with it set.
    rules->fitColonyCargo(state, lived, 100, true);
    EXPECT_EQ(lived.cargo.units, (UnitStacks{{troops, 0}}));  // kept
    rules->fitColonyCargo(state, lived, 100, false);  // fits: nothing changes
    EXPECT_EQ(lived.cargo.units, (UnitStacks{{troops, 0}}));
    // Asking for 101 free out of 100 leaves a limit below zero, so even an empty hold is over it.
    // That is what makes this call remove the stack of 0, which the call before left alone.
    rules->fitColonyCargo(state, lived, 101, false);
    EXPECT_TRUE(lived.cargo.units.empty());
}

TEST_F(ColonyUpkeep, AHoldOfBillionsFitsAtOnce) {
    Colony& full = colony(home, kUs);
    // The first group needs 20 billion of space, too many to remove one by one. It disappears
    // completely, and the second then shrinks from 30 to 20, which fills the 100 exactly.
    full.cargo.population = {{kUs, 4'000'000'000}, {kEnemy, 30}};
    rules->fitColonyCargo(state, full, 0, false);
    EXPECT_EQ(full.cargo.population, (PopulationGroups{{kEnemy, 20}}));
    // An empty group at the front is passed over and stays in the list, while the group behind it
    // is cut to the 20 that fit.
    full.cargo.population = {{kEnemy, 0}, {kUs, 4'000'000'000}};
    rules->fitColonyCargo(state, full, 0, false);
    EXPECT_EQ(full.cargo.population, (PopulationGroups{{kEnemy, 0}, {kUs, 20}}));
}

TEST_F(ColonyUpkeep, DestroyedFacilitiesAreTakenOnceAndTheTallyGoesWithThem) {
    // The order of the result shows which ones go: the first two of type 7 are taken and the last
    // stays, giving 3, 7. Taking from the end would leave 7, 3.
    Colony& target = colony(home, kUs, {7, 3, 7, 7});
    target.destroyed_facilities = {{7, 2}};
    target.removeDestroyedFacilities();
    EXPECT_EQ(target.facilities, (std::vector<std::int32_t>{3, 7}));
    EXPECT_TRUE(target.destroyed_facilities.empty());

    target.facilities = {7};
    // More are owed than the colony owns. The surplus is dropped with the tally, so facilities
    // built later do not pay for it.
    target.destroyed_facilities = {{7, 5}};
    target.removeDestroyedFacilities();
    EXPECT_TRUE(target.facilities.empty());
    EXPECT_TRUE(target.destroyed_facilities.empty());

    // A tally partly applied keeps only what is still owed; a later blow
    // at another facility must not take the survivors of the first.
    target.facilities = {3, 7};
    // Counts of 0 owe nothing. After the blow at 7 only two of that type are due, so the 3 and one
    // 7 survive.
    target.destroyed_facilities = {{3, 0}, {7, 0}};
    target.addDestroyedFacility(7, 2);
    target.facilities = {3, 7, 7, 7};
    target.removeDestroyedFacilities();
    EXPECT_EQ(target.facilities, (std::vector<std::int32_t>{3, 7}));
    target.addDestroyedFacility(3, 1);
    target.removeDestroyedFacilities();
    EXPECT_EQ(target.facilities, (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(target.destroyed_facilities.empty());
}

TEST_F(ColonyUpkeep, ACureTellsTheCurerAndTheOwnerOnce) {
    Colony& sick = colony(home, kUs);
    sick.plague_level = 3;
    // Without a curer only the owner gets the message.
    context.curePlague(sick, EmpireId::none());
    EXPECT_EQ(sick.plague_level, 0);
    ASSERT_EQ(log(kUs).size(), 1u);
    EXPECT_EQ(log(kUs)[0].title, "Plague Cured");
    EXPECT_EQ(log(kUs)[0].text, "Tessa is free of the plague.");
    EXPECT_EQ(log(kUs)[0].subject, "PlagueCured");
    // The curer is the owner here, so one message is added, not two. The level is already 0, which
    // shows that curePlague reports without checking for a plague first.
    context.curePlague(sick, kUs);
    EXPECT_EQ(log(kUs).size(), 2u);
    // A foreign curer and the owner each get one message.
    context.curePlague(sick, kNeighbour);
    EXPECT_EQ(log(kUs).size(), 3u);
    EXPECT_EQ(log(kNeighbour).size(), 1u);
}

TEST_F(ColonyUpkeep, ConditionsStopAtOptimalWithOneMessage) {
    Colony& ours = colony(home, kUs);
    // Starts below the top value of 1.5, because the message belongs to the step that reaches it.
    object(home).conditions = 1.4;
    context.setPlanetConditions(ours, Extended::fromDouble(1.6));
    EXPECT_EQ(object(home).conditions, 1.5);
    ASSERT_EQ(log(kUs).size(), 1u);
    EXPECT_EQ(log(kUs)[0].title, "Tessa has optimal conditions");
    EXPECT_EQ(log(kUs)[0].subject, "PlanetConditionsAtMax");
    // Already at 1.5, so the value is held there again and no second message is written.
    context.setPlanetConditions(ours, Extended::fromDouble(1.7));
    EXPECT_EQ(log(kUs).size(), 1u);
    // The lower end is 0.1, not 0, and reaching it is not reported.
    context.setPlanetConditions(ours, Extended::fromInteger(0));
    EXPECT_EQ(object(home).conditions, 0.1);
    context.setPlanetConditions(ours, Extended::fromDouble(0.75));
    EXPECT_EQ(object(home).conditions, 0.75);
    EXPECT_EQ(log(kUs).size(), 1u);
}

TEST_F(ColonyUpkeep, AnEmpiresColoniesInSlotOrder) {
    ObjectId const second = planet(kAway);
    ObjectId const third = planet();
    // Founded in the reverse of slot order on purpose: the list follows the planets' ids, not the
    // order of founding.
    colony(third, kUs);
    colony(second, kEnemy);
    colony(home, kUs);
    EXPECT_EQ(state.empireColonies(kUs), (std::vector<ObjectId>{home, third}));
    EXPECT_EQ(state.empireColonies(kNeighbour), std::vector<ObjectId>{});
}

}  // namespace
}  // namespace vastrel::game
