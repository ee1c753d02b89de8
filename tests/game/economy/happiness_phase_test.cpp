/*
 * Checks how events, nearby ships, troops, plague and natural drift change the anger of colonies,
 * and which reports reach an empire's log. A test installs trigger rows, sets up colonies and
 * queued events, and calls run(), which passes the queue through a turn context and takes back
 * what the phase left in it. Trigger values are tenths of a point, so 70 raises anger by 7. State
 * and logs carry over from one run() to the next within a test, so later expectations build on
 * earlier ones.
 */
#include "economy_fixture.h"

#include "game/economy/happiness.h"
#include "game/turn/turn_context.h"

namespace vastrel::game {
namespace {

class HappinessPhase : public testing::EconomyFixture {
protected:
    // The rules must be in place before a phase runs, and the names set here appear in the report
    // texts the tests compare, such as "the Home system" and "Riots on Tessa".
    HappinessPhase() {
        withTriggers({});
        for (Empire& empire : state.empires) empire.alive = 1;
        state.galaxy.systems.edit()[0].name = "Home";
        home = planet();
        object(home).name = "Tessa";
    }

    static constexpr std::int32_t kTroopHull = 7;

    // One model, every race's, with these rows and limits of +-100 points.
    void withTriggers(std::vector<HappinessTrigger> triggers) {
        useRules([&](ruleset::Ruleset& ruleset) {
            HappinessModel model;
            model.maxPositiveChange = 1000;
            model.maxNegativeChange = -1000;
            model.triggers = triggers;
            ruleset.happinessModels = {model};
            // kTroopHull is 7, so the list needs eight entries for that index to exist.
            ruleset.vehicleSizes.resize(8);
            ruleset.vehicleSizes[kTroopHull].vehicleType = VehicleType::Troop;
        });
    }

    std::vector<LogEntry> const& log(EmpireId empire) {
        return state.empires[static_cast<std::size_t>(empire.value)].turn_log;
    }

    // Runs the phase for kUs alone. The queue is copied in and back out, so a test can see which
    // events were taken and which stay for another empire.
    void run() {
        TurnContext context{*rules, state};
        context.happinessEvents = queued;
        turnSeams().updateHappiness(context, kUs);
        queued = context.happinessEvents;
    }

    ObjectId home;
    std::vector<HappinessEvent> queued;
};

TEST(HappinessTriggers, ScopesByNormalisedName) {
    struct Case {
        std::string_view name;
        TriggerScope scope;
    };
    for (Case const& c : {
             // Case and extra spaces do not matter. An "in System" or "in Sector" ending narrows
             // the scope, and "Any" without a further word is Local, not Empire.
             Case{"Any Planet Lost", TriggerScope::Empire},
             Case{"  any   ship lost", TriggerScope::Empire},
             Case{"New Treaty War", TriggerScope::Empire},
             Case{"Homeworld Lost", TriggerScope::Empire},
             Case{"Ship Lost in System", TriggerScope::System},
             Case{"Battle in System - Win", TriggerScope::System},
             Case{"Battle in Sector - Win", TriggerScope::Local},
             Case{"Any", TriggerScope::Local},
             Case{"Facility Constructed", TriggerScope::Local},
         }) {
        EXPECT_EQ(happinessTriggerScope(c.name), c.scope) << c.name;
    }
    EXPECT_EQ(triggerCause("our ship in  SECTOR"), 22u);
    // Not every trigger has a cause to name in a report, so callers must handle an empty result.
    EXPECT_EQ(triggerCause("Natural Decrease"), std::nullopt);
    EXPECT_EQ(moodCauseText(30), "plague");
}

TEST_F(HappinessPhase, AnEmotionlessEmpiresEventsAreTakenAndNothingElseHappens) {
    withTriggers({{"Any Planet Lost", 500}, {"Natural Decrease", 50}});
    race(kUs).traits = {kEmotionless};
    colony(home, kUs).anger = 20;
    // The same event is queued for two empires. Ours must be taken although it has no effect,
    // while the enemy's must remain for the enemy's own phase.
    queued = {{kUs, "Any Planet Lost", kHome, home, 1}, {kEnemy, "Any Planet Lost", kHome, home, 1}};
    run();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].empire, kEnemy);
    // Neither the event's 50 points nor the drift of 5 may reach an emotionless people.
    EXPECT_EQ(state.findColony(home)->anger, 20);
    EXPECT_TRUE(log(kUs).empty());
}

TEST_F(HappinessPhase, EmpireWideReportsNeedATotalOf210) {
    withTriggers({{"Any Planet Lost", 50}, {"New Treaty War", 300}});
    // A racial modifier could scale the totals below and move them across the threshold, so the
    // test insists on none.
    ASSERT_EQ(rules->racialModifier(race(kUs), RacialModifierKind::Happiness), 0);
    // The total is the trigger's value times the event's count: 50 x 3 = 150 stays below 210,
    // while 50 x 5 = 250 further down reaches it.
    queued = {{kUs, "Any Planet Lost", SystemId::none(), ObjectId::none(), 3}};
    run();
    EXPECT_TRUE(log(kUs).empty());
    queued = {{kUs, "Any Planet Lost", SystemId::none(), ObjectId::none(), 5}};
    run();
    ASSERT_EQ(log(kUs).size(), 1u);
    EXPECT_EQ(log(kUs)[0].title, "Population Growing Unhappy");
    EXPECT_EQ(log(kUs)[0].text,
              "The Planetary Minister reports that our people are growing unhappy because of the loss of our planets.");
    EXPECT_EQ(log(kUs)[0].subject, "PopulationAngry");
    EXPECT_EQ(log(kUs)[0].go_to, kGoToNone);

    // Treaties mean nothing between fixed teams.
    state.options.team_mode = true;
    // 300 would be enough for a report, so the unchanged log size shows that team mode drops the
    // event.
    queued = {{kUs, "New Treaty War", SystemId::none(), ObjectId::none(), 1}};
    run();
    EXPECT_EQ(log(kUs).size(), 1u);
    state.options.team_mode = false;
    queued = {{kUs, "New Treaty War", SystemId::none(), ObjectId::none(), 1}};
    run();
    EXPECT_EQ(log(kUs).size(), 2u);
}

TEST_F(HappinessPhase, MoodsDriftTowardIndifferenceAndMinoritiesDriftTheirOwnWay) {
    withTriggers({{"Natural Decrease", 20}, {"Natural Decrease for Other Races", 50}});
    struct Case {
        std::int32_t anger;
        std::int64_t ours;
        std::int64_t others;
        std::int32_t after;
    };
    // Below 30 anger falls by 2, from 45 it rises by 2, and 30 to 44 stay put. When other races
    // outnumber ours, 49 to 51, their own row applies and adds 5 instead; at 50 to 50 the ordinary
    // row still holds.
    for (Case const& c : {Case{29, 100, 0, 27}, Case{30, 100, 0, 30}, Case{44, 100, 0, 44}, Case{45, 100, 0, 47},
                          Case{20, 49, 51, 25}, Case{20, 50, 50, 18}}) {
        SCOPED_TRACE(c.anger);
        Colony& ours = colony(home, kUs, {}, 0);
        ours.population = {{kUs, c.ours}, {kEnemy, c.others}};
        ours.anger = c.anger;
        run();
        EXPECT_EQ(state.findColony(home)->anger, c.after);
    }
}

TEST_F(HappinessPhase, ShipsNearbyCountBySectorFirst) {
    withTriggers({{"Enemy Ship in Sector", 10},
                  {"Enemy Ship in System", 100},
                  {"Our Ship in Sector", -20},
                  {"Our Ship in System", -1000}});
    colony(home, kUs).anger = 35;
    std::int32_t const ship = design(kShipHull);
    vehicle(kEnemy, ship, placeOf(home));
    // These three are in the system but in other sectors. With an enemy ship in the planet's own
    // sector the system row is not used: anger rises by 1, not by a further 10 or more.
    for (std::uint8_t x : {0, 1, 2}) vehicle(kEnemy, ship, Location{kHome, Sector{x, 0}});
    run();
    EXPECT_EQ(state.findColony(home)->anger, 36);
    // A Non-Aggression neighbour's ship is one of ours.
    vehicle(kNeighbour, ship, placeOf(home));
    // Both sector rows now apply: +1 for the enemy and -2 for the neighbour take 36 to 35. Our
    // system row would have taken off 100.
    run();
    EXPECT_EQ(state.findColony(home)->anger, 35);
}

TEST_F(HappinessPhase, TheChangeIsTruncatedTowardZero) {
    // 19 tenths are 1.9 points, which must become 1, and -1.9 must become -1 where rounding down
    // would give -2. The colony starts at 35, so the results are 36 and 34.
    for (std::int32_t const plague : {-19, 19}) {
        withTriggers({{"Planet Plagued", plague}});
        Colony& sick = colony(home, kUs);
        sick.plague_level = 1;
        run();
        EXPECT_EQ(state.findColony(home)->anger, 35 + plague / 19);
    }
}

TEST_F(HappinessPhase, InvadersCountOnceAndTheGarrisonByUnit) {
    withTriggers({{"Enemy Troops on Planet", 70}, {"Our Troops on Planet", -10}});
    std::int32_t const troops = design(kTroopHull);
    std::int32_t const ships = design(kShipHull);
    Colony& held = colony(home, kUs);
    // Three troop units at -1 point each take 35 to 32. The five ships in the same cargo are not
    // troops and must not count.
    held.cargo.units = {{troops, 3}, {ships, 5}, {troops, 0}};
    run();
    EXPECT_EQ(state.findColony(home)->anger, 32);
    held.invader = kEnemy;
    // Forty landed units still add the 7 points once, not forty times.
    held.landed_troops = {{troops, 40}};
    run();
    EXPECT_EQ(state.findColony(home)->anger, 36);  // +7 once, -3
    // The invader is still set, but with no troops left on the ground there is no invasion to
    // resent, so the garrison's -3 works alone.
    held.landed_troops = {{troops, 0}};
    run();
    EXPECT_EQ(state.findColony(home)->anger, 33);
}

TEST_F(HappinessPhase, OnlySystemsWhoseMoodChangedAreReported) {
    withTriggers({{"Ship Lost in System", -300}});
    colony(home, kUs).anger = 0;
    queued = {{kUs, "Ship Lost in System", kHome, ObjectId::none(), 1}};
    run();
    // Anger cannot go below 0, so the 30 points change nothing and there is nothing to report.
    EXPECT_EQ(state.findColony(home)->anger, 0);
    EXPECT_TRUE(log(kUs).empty());

    colony(home, kUs).anger = 50;
    // The event names no system, just a planet. The phase has to find the system through that
    // planet.
    queued = {{kUs, "Ship Lost in System", SystemId::none(), home, 1}};
    run();
    EXPECT_EQ(state.findColony(home)->anger, 20);
    ASSERT_EQ(log(kUs).size(), 1u);
    EXPECT_EQ(log(kUs)[0].title, "Population Growing Happier");
    EXPECT_EQ(log(kUs)[0].text, "The Planetary Minister reports that the people of the Home system are growing "
                                "happier because of the loss of our ships.");
    EXPECT_EQ(log(kUs)[0].location, (Location{kHome, Sector{6, 6}}));
}

TEST_F(HappinessPhase, RiotsAreReportedEveryTurnAtNinetyOrMore) {
    colony(home, kUs).anger = 95;
    run();
    run();
    // Anger stays at 95 with no triggers, and the second run reports it again although nothing
    // changed.
    ASSERT_EQ(log(kUs).size(), 2u);
    EXPECT_EQ(log(kUs)[1].title, "Riots on Tessa");
    EXPECT_EQ(log(kUs)[1].subject, "PlanetRiots");
    // A homeworld never goes above 80.
    colony(home, kUs).anger = 95;
    // The cap brings 95 down to 80, which is below the riot level, so the log stays at two
    // entries.
    state.findColony(home)->homeworld = 1;
    run();
    EXPECT_EQ(state.findColony(home)->anger, 80);
    EXPECT_EQ(log(kUs).size(), 2u);
}

}  // namespace
}  // namespace vastrel::game
