/*
 * Checks the population phase and the system ability phase: growth, plague deaths, atmosphere
 * change, planet conditions and values, calming and cures. The fixture adds six facilities and one
 * planet size to the rules and puts the date on a whole year, since some effects happen just on
 * dates divisible by ten. A test sets the date and the colony, builds a TurnContext over the rules
 * and state, and calls a phase for one empire. The context works on the test's own state, so a
 * date or colony changed afterwards is seen by the next call. The last tests guard how planets are
 * shared between state copies and a value the step computes once per system.
 */
#include "economy_fixture.h"

#include "../support/sample_states.h"
#include "game/abilities/ability_totals.h"
#include "game/numbers/random.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

class PopulationPhase : public testing::EconomyFixture {
protected:
    // These are indices into the ruleset's facility list. They must match the place and order in
    // which withMore() appends the facilities, starting at 17.
    enum MoreFacilities : std::int32_t { kTerraformer = 17, kCalmDome, kClinic, kMedicalHub, kNursery, kEnricher };

    PopulationPhase() {
        // Installs the extended rules without further changes. The size "Medium" set below refers
        // to the planet size defined there.
        withMore([](ruleset::Ruleset&) {});
        for (Empire& empire : state.empires) empire.alive = 1;
        home = planet();
        object(home).name = "Tessa";
        object(home).size = "Medium";
        object(home).atmosphere = "Oxygen";
        // The turn whose phase date is 24010, a whole year.
        state.turn = 24010 - state.phaseDate();
    }

    // Rules of this data set, then `adjust`.
    void withMore(std::function<void(ruleset::Ruleset&)> const& adjust) {
        useRules([&](ruleset::Ruleset& ruleset) {
            using testing::ability;
            using testing::facility;
            // The order of these six must stay the same as in MoreFacilities; a new one goes at
            // the end of both.
            ruleset.facilities.push_back(facility("Terraformer", 18, 1, {}, {ability("Planet - Change Atmosphere", "3")}));
            ruleset.facilities.push_back(
                facility("Calm Dome", 19, 1, {}, {ability("Change Population Happiness - System", "150")}));
            ruleset.facilities.push_back(facility("Clinic", 20, 1, {}, {ability("Planet - Change Conditions", "10")}));
            ruleset.facilities.push_back(facility("Medical Hub", 21, 1, {}, {ability("Plague Prevention - System", "3")}));
            ruleset.facilities.push_back(facility("Nursery", 22, 1, {}, {ability("Change Population - System", "10")}));
            ruleset.facilities.push_back(facility("Enricher", 23, 1, {}, {ability("Planet Value Change - System", "5")}));
            PlanetSize size;
            size.name = "Medium";
            size.physicalType = "Planet";
            // The two limits are equal, so a colony can hold 1000 whether or not it lives under
            // domes.
            size.maxPopulation = size.maxPopulationDomed = 1000;
            ruleset.planetSizes = {size};
            // Runs last, so a test can override anything set up above.
            adjust(ruleset);
        });
    }

    // Moves the turn by the distance to the wanted date, forward or back. One turn is one step of
    // the date.
    void atDate(std::int32_t date) { state.turn += date - state.phaseDate(); }

    // The "Empire Starting Percent Reproduction" that gives the colony the
    // wanted percent.
    void useReproduction(Colony const& colony, std::int64_t wanted) {
        // The offset is what race, planet and the rest add to the starting setting. If the percent
        // were 13 with a start of 10, the offset would be 3, and a wanted 50 would need a start of
        // 47.
        std::int64_t const offset = rules->reproductionPercent(state, colony) -
                                    rules->settings.integer("Empire Starting Percent Reproduction", 10);
        std::string const start = std::to_string(wanted - offset);
        withMore([&](ruleset::Ruleset& ruleset) { ruleset.settings.set("Empire Starting Percent Reproduction", start); });
        // Confirms that the percent really moves one for one with the setting; a limit in between
        // would stop the test here.
        ASSERT_EQ(rules->reproductionPercent(state, colony), wanted);
    }

    std::vector<LogEntry> const& log(EmpireId empire) {
        return state.empires[static_cast<std::size_t>(empire.value)].turn_log;
    }

    ObjectId home;
};

TEST_F(PopulationPhase, OnePercentStillGrowsAMillionAndTheLimitStopsGrowth) {
    Colony& ours = colony(home, kUs, {}, 10);
    useReproduction(ours, 1);
    TurnContext context{*rules, state};
    context.populationPhase(kUs);
    // One percent a year of 10 millions is far below a million a turn, yet the group gains a whole
    // one.
    EXPECT_EQ(ours.population[0].amount, 11);

    // Exactly at the planet's limit there is no room, so even that smallest step must not happen.
    ours.population[0].amount = 1000;
    context.populationPhase(kUs);
    EXPECT_EQ(ours.population[0].amount, 1000);

    // 50 percent a year is 5 a turn: 0.05 of 990 is 49.5, to even 50 but
    // only 10 fit.
    ours.population[0].amount = 990;
    useReproduction(ours, 50);
    // useReproduction() has installed new rules, and the context above was made from the earlier
    // ones, so a new context is needed.
    TurnContext again{*rules, state};
    again.populationPhase(kUs);
    EXPECT_EQ(ours.population[0].amount, 1000);
}

TEST_F(PopulationPhase, ReproductionChecksByFrequency) {
    struct Case {
        std::string frequency;
        std::int32_t date;
        bool grows;
    };
    // Frequencies of 0 and below count as every turn. With 3 the date must be divisible by three:
    // 24003 is 3 x 8001, while 24004 leaves 1.
    for (Case const& c : {Case{"0", 24001, true}, Case{"-1", 24001, true}, Case{"1", 24001, true},
                          Case{"3", 24003, true}, Case{"3", 24004, false}}) {
        SCOPED_TRACE(c.frequency + " " + std::to_string(c.date));
        withMore([&](ruleset::Ruleset& ruleset) {
            ruleset.settings.set("Reproduction Check Frequency", c.frequency);
        });
        atDate(c.date);
        Colony& ours = colony(home, kUs, {}, 100);
        TurnContext context{*rules, state};
        context.populationPhase(kUs);
        EXPECT_EQ(ours.population[0].amount > 100, c.grows);
    }
}

TEST_F(PopulationPhase, PlagueKillsByLevelAndCanWipeAColonyOut) {
    // A fixed seed makes the deaths the same in each run of the test.
    state.random_state = RandomState::fromSeed(42);
    Colony& sick = colony(home, kUs, {}, 900);
    sick.plague_level = 9;
    atDate(24001);
    TurnContext context{*rules, state};
    context.populationPhase(kUs);
    std::int64_t const died = 900 - sick.population[0].amount;
    // Level 9 kills between 500 and 600 millions in a turn. The report must name the same number
    // that is missing from the colony, so growth must not blur the difference.
    EXPECT_GE(died, 500);
    EXPECT_LE(died, 600);
    ASSERT_FALSE(log(kUs).empty());
    EXPECT_EQ(log(kUs).back().title, "Plague on Tessa");
    EXPECT_EQ(log(kUs).back().text, fmt::format("{}M died of the plague this turn.", died));

    for (std::int64_t const spare : {1, 0}) {
        SCOPED_TRACE(spare);
        // A copy of the generator foretells the roll without using it up in the state. Level 1
        // kills 10 to 12, so the colony is given exactly that many, plus one or none. This works
        // as long as the plague roll is the first one the phase draws.
        RandomState peek = state.random_state;
        std::int64_t const deaths = 10 + peek.uniform(std::int64_t{0}, std::int64_t{2});
        Colony& small = colony(home, kUs, {}, deaths + spare);
        small.plague_level = 1;
        // Emptied in each round so that the history check below sees just the entry of this round.
        state.empires[0].history.clear();
        TurnContext once{*rules, state};
        once.populationPhase(kUs);
        // The colony may be gone after the phase, so it is looked up again instead of being read
        // through the reference made before.
        Colony const* const left = state.findColony(home);
        if (spare == 1) {
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->totalPopulation(), 1);
        } else {
            EXPECT_EQ(left, nullptr);
            EXPECT_EQ(log(kUs).back().title, "Plague wiped out Tessa");
            ASSERT_EQ(state.empires[0].history.size(), 1u);
            EXPECT_EQ(state.empires[0].history[0].text, "The colony on Tessa died out: plague");
            // Losing the colony must also queue an event for the happiness phase, besides the log
            // and history entries.
            ASSERT_EQ(once.happinessEvents.size(), 1u);
        }
    }
}

TEST_F(PopulationPhase, TheLargestFirstPeopleTurnTheAtmosphereOnTheFourthTurn) {
    race(kEnemy).atmosphere = "Methane";
    Colony& mixed = colony(home, kUs, {kTerraformer}, 0);
    // The two groups are equally large, so the one listed first decides. That is the enemy, whose
    // race breathes Methane.
    mixed.population = {{kEnemy, 50}, {kUs, 50}};
    for (std::int32_t turn = 1; turn <= 4; ++turn) {
        atDate(24000 + turn);
        TurnContext context{*rules, state};
        context.populationPhase(kUs);
        // The facility's value is 3. Three turns pass with the old atmosphere, and the fourth
        // changes it.
        EXPECT_EQ(object(home).atmosphere, turn < 4 ? "Oxygen" : "Methane") << turn;
    }
    // The counter must start over, or the next change would begin with turns already counted.
    EXPECT_EQ(mixed.atmosphere_turns, 0);
    EXPECT_EQ(log(kUs).back().title, "Tessa now has a Methane atmosphere");
    EXPECT_EQ(log(kUs).back().subject, fmt::format("planet:{}", home.value));
}

TEST_F(PopulationPhase, ConditionsImproveOnlyInWholeYears) {
    colony(home, kUs, {kClinic});
    // One turn past a whole year, so the clinic must do nothing yet; at 24020 its 10 percent take
    // the conditions from 1.0 to 1.1.
    atDate(24011);
    TurnContext context{*rules, state};
    context.populationPhase(kUs);
    EXPECT_EQ(object(home).conditions, 1.0);
    atDate(24020);
    context.populationPhase(kUs);
    EXPECT_EQ(object(home).conditions, 1.1);
}

TEST_F(PopulationPhase, SystemAbilitiesCalmAndCure) {
    Colony& ours = colony(home, kUs, {kCalmDome, kMedicalHub});
    ours.anger = 40;
    ours.plague_level = 3;
    TurnContext context{*rules, state};
    context.systemAbilityPhase(kUs);
    // The dome's 150 is more than the colony's 40, and anger stops at 0 instead of going negative.
    EXPECT_EQ(ours.anger, 0);
    // The hub's value is the highest plague level it cures: level 3 goes, and level 4 below is
    // left alone.
    EXPECT_EQ(ours.plague_level, 0);
    ASSERT_EQ(log(kUs).size(), 1u);
    EXPECT_EQ(log(kUs)[0].title, "Plague Cured");
    // Through the turn seam, a stronger plague stays.
    ours.plague_level = 4;
    // The seam is what a turn calls, so this also shows that the upkeep step keeps to the same
    // limit.
    turnSeams().colonyUpkeep(context, kUs);
    EXPECT_EQ(ours.plague_level, 4);
}

TEST_F(PopulationPhase, SystemGrowthIsSharedByTheGroupsAndValuesChangeInWholeYears) {
    // 10 millions shared 1:3 are 2.5 (to even 2) and 7.5 (8).
    Colony& mixed = colony(home, kUs, {kNursery, kEnricher}, 0);
    mixed.population = {{kUs, 25}, {kEnemy, 75}};
    atDate(24011);
    TurnContext context{*rules, state};
    context.systemAbilityPhase(kUs);
    // Growth comes on a date that is not a whole year, while the minerals are left at 100 until
    // 24020. The groups end at 25 + 2 and 75 + 8, and rounding halves to even keeps the sum at the
    // ten that were due.
    EXPECT_EQ(mixed.population, (PopulationGroups{{kUs, 27}, {kEnemy, 83}}));
    EXPECT_EQ(object(home).minerals, 100);
    atDate(24020);
    context.systemAbilityPhase(kUs);
    EXPECT_EQ(object(home).minerals, 105);
    state.options.finite_resources = true;
    atDate(24030);
    context.systemAbilityPhase(kUs);
    EXPECT_EQ(object(home).minerals, 110);  // 105 x 105 percent, truncated
    // Near the limit only what fits is added.
    mixed.population = {{kUs, 995}};
    // Ten are due, but 995 leaves room for five.
    context.systemAbilityPhase(kUs);
    EXPECT_EQ(mixed.population[0].amount, 1000);
}

// The phases write a planet only when it changes: in other turns the planets
// stay shared with the copies of the state, and a write leaves a copy's as
// they were.
TEST_F(PopulationPhase, PlanetsStaySharedUntilOneIsWritten) {
    // Both facilities could change the planet, one in each phase, but on 24011 neither is due.
    colony(home, kUs, {kClinic, kEnricher});
    atDate(24011);
    // The copy shares its planet list with the state until one of them is written.
    GameState const before = state;
    TurnContext context{*rules, state};
    context.populationPhase(kUs);
    context.systemAbilityPhase(kUs);
    // An unneeded write, even of an unchanged value, would part the two lists and make copies of a
    // state more costly.
    EXPECT_TRUE(state.galaxy.objects.sharesWith(before.galaxy.objects));
    atDate(24020);
    context.systemAbilityPhase(kUs);
    EXPECT_FALSE(state.galaxy.objects.sharesWith(before.galaxy.objects));
    EXPECT_EQ(object(home).minerals, 105);
    // The copy must keep the old value: 105 is seen in the state and 100 in the copy.
    EXPECT_EQ(before.findObject(home)->minerals, 100);
}

// The system ability step works each system's bests out once for all its
// colonies: it must change nothing they read. Over seeded sample states
// where colonies calm system-wide (and are angry and plagued), every best of
// every empire, system and kind is the same after each empire's step as
// before it.
TEST(SystemAbilityPhaseOverSamples, LeavesEveryBestAsItWas) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    // The kinds whose best value per system is compared before and after the step.
    constexpr std::array<AbilityType, 5> kKinds = {
        AbilityType::ChangePopulationHappinessSystem, AbilityType::ChangePopulationSystem,
        AbilityType::PlaguePreventionSystem, AbilityType::PlanetValueChangeSystem,
        AbilityType::PlanetConditionsChangeSystem};
    // Facility indices that carry at least one of these kinds. One with several kinds is listed
    // once for each, which just makes it likelier to be drawn.
    std::vector<std::int32_t> systemWide;
    for (std::size_t f = 0; f < rules->facilities.size(); ++f)
        for (AbilityType const kind : kKinds)
            if (hasAbility(rules->abilitiesOfFacility(static_cast<std::uint32_t>(f)), kind))
                systemWide.push_back(static_cast<std::int32_t>(f));
    // With an empty list the random pick below would have nothing to choose from.
    ASSERT_FALSE(systemWide.empty()) << "the sample has system-wide facilities";
    // Takes the bests in a fixed order, system by system and kind by kind, so two results can be
    // compared as whole lists.
    auto const bests = [&](GameState const& state, EmpireId empire) {
        std::vector<std::int64_t> all;
        for (System const& system : state.galaxy.systems)
            for (AbilityType const kind : kKinds)
                all.push_back(rules->bestSystemAbility(state, empire, system.id, kind, false));
        return all;
    };
    // Counts the steps that lowered an empire's total anger. If the step did nothing, the bests
    // would trivially stay the same and the test would prove little.
    std::size_t calmed = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        testing::SampleSizes sizes;
        // The shape varies with the seed: seed 1 has 13 systems and 4 empires, seed 3 has 19
        // systems and 3 empires.
        sizes.systems = 10 + static_cast<std::int32_t>(seed) * 3;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
        sizes.vehicles = 150;
        sizes.colonyPercent = 60;
        GameState state = testing::buildTurnSample(*rules, sizes, seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x5A5AULL);
        for (std::optional<Colony>& colony : state.colonies) {
            if (!colony) continue;
            // About one colony in three gets an extra system-wide facility, so that many systems
            // have a best worth keeping.
            if (random.below(3) == 0)
                colony->facilities.push_back(systemWide[random.below(systemWide.size())]);
            // Anger of 0 to 399 and plague levels of 0 to 3 give the step something to calm and
            // cure in most colonies.
            colony->anger = static_cast<std::int32_t>(random.below(400));
            colony->plague_level = static_cast<std::int32_t>(random.below(4));
        }
        // Both turns are worked out before the loop begins, so setting state.turn inside does not
        // shift the second one.
        for (std::int32_t const turn : {state.turn, state.turn + 1}) {
            state.turn = turn;  // one whole year and one not, whichever comes first
            // The empires take their steps one after another on the same state, so a later one
            // starts from what the earlier ones changed, as in a real turn.
            for (Empire const& empire : state.empires) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << ", turn " << turn << ", " << empire.name);
                std::vector<std::int64_t> const before = bests(state, empire.id);
                std::int64_t anger = 0;
                for (std::optional<Colony> const& colony : state.colonies)
                    if (colony && colony->owner == empire.id) anger += colony->anger;
                TurnContext context(*rules, state);
                context.systemAbilityPhase(empire.id);
                // A difference here would mean that a colony handled late in the step could see
                // another best than one handled early, and a value worked out once per system
                // would be wrong.
                EXPECT_EQ(bests(state, empire.id), before);
                std::int64_t angerAfter = 0;
                for (std::optional<Colony> const& colony : state.colonies)
                    if (colony && colony->owner == empire.id) angerAfter += colony->anger;
                if (angerAfter < anger) ++calmed;
            }
        }
    }
    EXPECT_GT(calmed, 5U) << "the step calms";
}

}  // namespace
}  // namespace vastrel::game
