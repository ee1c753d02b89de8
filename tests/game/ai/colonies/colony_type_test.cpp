// The colony type of a new colony: the economy's four rules, then the race's
// table with its gates, counts, size and value tests, else a mining colony.

#include "../economy_planners_fixture.h"

#include "game/ai/colonies/colony_type.h"
#include "game/turn/seams.h"

#include <gtest/gtest.h>

#include <limits>

namespace vastrel::game::testing {
namespace {

// The two ends of the 64-bit range, used to push the deficit sums past what the type can hold.
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();

ai::PlanetTypePlan entry(char const* type) {
    ai::PlanetTypePlan made;
    // Sets one bit for each state: a count of 3 would give binary 111. An entry made here
    // therefore applies in every state until a test narrows it.
    made.states = ai::AiStateSet{(1u << ai::kAiStateCount) - 1};
    made.planetType = type;
    return made;
}

class ColonyType : public EconomyPlannersFixture {
protected:
    // The target lies in kAway while colonies() fills kHome unless told otherwise, so per-system
    // counts stay at none by default. Its three values of 100 are the base that the tests raise or
    // lower.
    ColonyType() { target = sizedPlanet(kAway, "Medium Planet", 100, 100, 100); }

    // Passes the test's own data, so a change to the table takes effect at the next call.
    std::string choice(ObjectId where) { return ai::chooseColonyType(*rules, state, kUs, where, data); }
    std::string choice() { return choice(target); }

    // `count` colonies of ours of that type, each on a new planet of the
    // system.
    void colonies(std::int32_t count, std::string const& type, SystemId system = kHome) {
        for (std::int32_t i = 0; i < count; ++i) colony(sizedPlanet(system, "Medium Planet"), kUs).colony_type = type;
    }

    ObjectId target;
};

TEST(SizeRank, NamesTinyToHugeAndNothingElse) {
    struct Case {
        char const* name;
        std::int32_t rank;
    };
    // Case and surrounding spaces do not matter. An unknown name and an empty one both give -1,
    // which is below Tiny.
    for (Case const c : {Case{"Tiny", 0}, Case{"Small", 1}, Case{"medium", 2}, Case{" Large ", 3}, Case{"Huge", 4},
                         Case{"Gigantic", -1}, Case{"", -1}}) {
        EXPECT_EQ(ai::sizeRank(c.name), c.rank) << c.name;
    }
}

TEST_F(ColonyType, APoorEmpireMinesWhateverTheTableSays) {
    data.planetTypes = {entry("Research Compound")};
    // Two conditions must hold together: a low mineral stock and a mineral-rich planet. With 1,500
    // stored, a value of 120 forces mining and 80 does not; with 2,001 stored, even 120 leaves the
    // choice to the table.
    us().stored.minerals = 1500;
    object(target).minerals = 120;
    EXPECT_EQ(choice(), "Mining Colony");
    object(target).minerals = 80;
    EXPECT_EQ(choice(), "Research Compound");
    us().stored.minerals = 2001;
    object(target).minerals = 120;
    EXPECT_EQ(choice(), "Research Compound");
}

TEST_F(ColonyType, DeficitsChooseOrganicsThenMineralsThenRadioactives) {
    data.planetTypes = {entry("Research Compound")};
    us().economy.colonies = Resources{1000, 1000, 1000};
    us().economy.trade = Resources{500, 500, 500};
    // Maintenance minus the five incomes (1,500 of each here).
    us().economy.maintenance = Resources{3501, 3501, 3501};
    EXPECT_EQ(choice(), "Farming Colony");
    // Each value drops to 49 in turn and stays there, which rules out that resource although its
    // deficit remains. The choice moves on to the next resource and, after the last, to the table.
    object(target).organics = 49;
    EXPECT_EQ(choice(), "Mining Colony");
    object(target).minerals = 49;
    EXPECT_EQ(choice(), "Refining Colony");
    object(target).radioactives = 49;
    EXPECT_EQ(choice(), "Research Compound");
    us().economy.maintenance = Resources{3500, 3500, 3500};  // a deficit of 2,000 is none
    object(target).minerals = object(target).organics = object(target).radioactives = 100;
    EXPECT_EQ(choice(), "Research Compound");
}

TEST_F(ColonyType, DeficitsNearTheLimitsSaturate) {
    data.planetTypes = {entry("Research Compound")};
    // Only organics are pushed to the limits. Plain 64-bit arithmetic would turn kMost - kLeast
    // into -1, so the largest possible deficit would pass for a surplus and the farming rule would
    // not fire.
    us().economy.maintenance = Resources{0, kMost, 0};
    us().economy.colonies = Resources{0, kLeast, 0};
    us().economy.trade = Resources{0, kLeast, 0};
    EXPECT_EQ(choice(), "Farming Colony");
    // Incomes at the top leave the deepest surplus, not a wrapped deficit.
    us().economy.maintenance = Resources{kLeast, kLeast, kLeast};
    us().economy.colonies = Resources{kMost, kMost, kMost};
    us().economy.remote_mining = Resources{kMost, kMost, kMost};
    EXPECT_EQ(choice(), "Research Compound");
}

TEST_F(ColonyType, NoEntryOrNoPlanetGivesAMiningColony) {
    EXPECT_EQ(choice(), "Mining Colony");
    data.planetTypes = {entry("Research Compound")};
    // The table now holds an entry that fits the target, yet planet 999 and empire 9 still get the
    // fallback.
    EXPECT_EQ(choice(ObjectId{999}), "Mining Colony");
    EXPECT_EQ(ai::chooseColonyType(*rules, state, EmpireId{9}, target, data), "Mining Colony");
}

TEST_F(ColonyType, OnlyEntriesOfTheCurrentStateCount) {
    ai::PlanetTypePlan military = entry("Military Installation");
    // entry() has set every state, so the set is emptied before the single state goes in. The
    // military entry is first in the table and must be passed over until the empire's state is
    // Attack.
    military.states = ai::AiStateSet{};
    military.states.insert(ai::AiState::Attack);
    data.planetTypes = {military, entry("Resupply Base")};
    EXPECT_EQ(choice(), "Resupply Base");
    us().ai_state = static_cast<std::int32_t>(ai::AiState::Attack);
    EXPECT_EQ(choice(), "Military Installation");
    // The entry's own text comes back, not the canonical name.
    data.planetTypes = {entry("my own type")};
    EXPECT_EQ(choice(), "my own type");
}

TEST_F(ColonyType, PercentOfColoniesCountsTheOtherColonies) {
    struct Case {
        std::int32_t farming;  // other colonies of the type
        std::int32_t others;   // other colonies of another type
        bool onThePlanet;      // a farming colony of ours on the planet itself
        bool accepted;
    };
    // Accepted while 20 x (all others) >= 100 x (farming others).
    for (Case const c : {Case{3, 7, false, false}, Case{2, 8, false, true}, Case{2, 8, true, true},
                         Case{3, 8, false, false}, Case{3, 12, false, true}, Case{0, 0, false, true}}) {
        // Empties every slot but keeps their number, so colonies from the previous case do not
        // enter the count.
        state.colonies.assign(state.colonies.size(), std::nullopt);
        colonies(c.farming, "Farming Colony");
        colonies(c.others, "Resupply Base");
        // The planet's own colony must not count. If it did, the case of 2 and 8 would become 3 of
        // 11, or 220 against 300, and be refused.
        if (c.onThePlanet) colony(target, kUs).colony_type = "Farming Colony";
        ai::PlanetTypePlan farming = entry("Farming Colony");
        farming.percentOfColonies = 20;
        data.planetTypes = {farming, entry("Refining Colony")};
        EXPECT_EQ(choice(), c.accepted ? "Farming Colony" : "Refining Colony") << c.farming << " of " << c.others;
    }
}

TEST_F(ColonyType, TotalsAndSystemCountsCompareKnownTypesByIndex) {
    ai::PlanetTypePlan homeworld = entry("Homeworld");
    homeworld.maximumTotalInEmpire = 2;
    data.planetTypes = {homeworld, entry("Resupply Base")};
    // Counts towards the Homeworld limit although the name differs. One such colony leaves room
    // under the maximum of 2; the lower-case homeworld added next fills it.
    colonies(1, "Imperial Center");
    EXPECT_EQ(choice(), "Homeworld");
    colonies(1, "homeworld");
    EXPECT_EQ(choice(), "Resupply Base");

    ai::PlanetTypePlan base = entry("Resupply Base");
    base.maxPerSystem = 1;
    data.planetTypes = {base, entry("my Own Type")};
    colonies(3, "Resupply Base", kHome);
    EXPECT_EQ(choice(), "Resupply Base");  // none in the planet's own system
    // The three bases in kHome did not matter, but a single one beside the target reaches the
    // limit of 1 for its system.
    colonies(1, "Resupply Base", kAway);
    EXPECT_EQ(choice(), "my Own Type");
    // Names none of the nine compare by name matching.
    ai::PlanetTypePlan own = entry("My own type");
    own.maximumTotalInEmpire = 1;
    data.planetTypes = {own, entry("Resupply Base")};
    // Differs from the entry in capitals and in a doubled space, and still counts as the same
    // type, which uses up the total of 1.
    colonies(1, "my  OWN type", kHome);
    EXPECT_EQ(choice(), "Resupply Base");
}

TEST_F(ColonyType, ResearchAndIntelligenceCompoundsHaveGates) {
    data.planetTypes = {entry("Research Compound"), entry("Intelligence Compound"), entry("Resupply Base")};
    EXPECT_EQ(choice(), "Research Compound");
    // Reaching the maximum exactly already closes the gate, so the next entry in the table is
    // taken.
    us().economy.research = data.settings.maxResearchPoints;
    EXPECT_EQ(choice(), "Intelligence Compound");
    // Put back to zero so that the next refusal can only come from the technology levels.
    us().economy.research = 0;
    // Nothing left to research: every open area at its maximum.
    us().research.tech_levels.assign(kAreaCount, kMaximumLevel);
    EXPECT_EQ(choice(), "Intelligence Compound");
    us().economy.intelligence = data.settings.maxIntelligencePoints;
    EXPECT_EQ(choice(), "Resupply Base");
    // Again clears the earlier cause, leaving the intelligence option as the one reason for
    // refusal. Research stays closed because the levels are still at their maximum.
    us().economy.intelligence = 0;
    state.options.allow_intel = false;
    EXPECT_EQ(choice(), "Resupply Base");
}

TEST_F(ColonyType, AMinimumSizeRanksTheStellarSizeAndConstructedPlanetsAboveAll) {
    ai::PlanetTypePlan large = entry("Construction Yard");
    large.minimumPlanetSize = "Large";
    // The only entry in the table, so a planet that is too small shows up as the mining fallback.
    data.planetTypes = {large};
    EXPECT_EQ(choice(), "Mining Colony");  // Medium
    object(target).size = "Large Planet";
    EXPECT_EQ(choice(), "Construction Yard");
    object(target).size = "Ringworld";  // constructed
    EXPECT_EQ(choice(), "Construction Yard");
    object(target).size = "Huge";  // no record: its own name
    EXPECT_EQ(choice(), "Construction Yard");
    object(target).size = "Tiny Rock";
    EXPECT_EQ(choice(), "Mining Colony");
    // A record's name asks for its stellar size; a constructed one for more
    // than any natural planet.
    data.planetTypes.front().minimumPlanetSize = "Large Planet";
    object(target).size = "Large Planet";
    EXPECT_EQ(choice(), "Construction Yard");
    data.planetTypes.front().minimumPlanetSize = "Ringworld";
    // Large Planet passed the previous minimum but falls short of a constructed one; only a planet
    // that is itself constructed meets it.
    EXPECT_EQ(choice(), "Mining Colony");
    object(target).size = "Ringworld";
    EXPECT_EQ(choice(), "Construction Yard");
}

TEST_F(ColonyType, OnlyValuesAboveOneHundredAskAnything) {
    struct Case {
        std::int32_t wanted;
        std::int32_t have;
        bool accepted;
    };
    // A wish of 100 is met even by a value of 0, because it is not above one hundred. From 101 on,
    // the planet needs at least the wished value.
    for (Case const c : {Case{100, 0, true}, Case{101, 100, false}, Case{101, 101, true}, Case{-5, 0, true}}) {
        for (std::int32_t Object::*value : {&Object::minerals, &Object::organics, &Object::radioactives}) {
            ai::PlanetTypePlan rich = entry("Farming Colony");
            // Only the resource under test carries the wish. The other two ask for 0, which is no
            // demand, so a refusal can be traced to one field.
            rich.mineralValue = value == &Object::minerals ? c.wanted : 0;
            rich.organicsValue = value == &Object::organics ? c.wanted : 0;
            rich.radioactivesValue = value == &Object::radioactives ? c.wanted : 0;
            data.planetTypes = {rich, entry("Resupply Base")};
            // All three are reset before the tested one is overwritten on the next line; the other
            // way round, the case's value would be lost.
            object(target).minerals = object(target).organics = object(target).radioactives = 100;
            object(target).*value = c.have;
            EXPECT_EQ(choice(), c.accepted ? "Farming Colony" : "Resupply Base") << c.wanted << " " << c.have;
        }
    }
}

TEST_F(ColonyType, FiniteResourcesScaleTheValueByTheMiddleOfTheSettings) {
    // The middle of the two settings is (5,000 + 50,000) / 2 = 27,500, the figure used in the sum
    // below.
    useData([](ruleset::Ruleset& ruleset) {
        ruleset.settings.set("Planet Value Low Resources", "5000");
        ruleset.settings.set("Planet Value High Resources", "50000");
    });
    state.options.finite_resources = true;
    ai::PlanetTypePlan rich = entry("Farming Colony");
    rich.organicsValue = 150;
    data.planetTypes = {rich, entry("Resupply Base")};
    // 150 x 27,500 / 100 = 41,250.
    object(target).organics = 41'249;
    EXPECT_EQ(choice(), "Resupply Base");
    object(target).organics = 41'250;
    EXPECT_EQ(choice(), "Farming Colony");
    // With the option off the same wish of 150 is compared directly, so a value of 150 is enough.
    state.options.finite_resources = false;
    object(target).organics = 150;
    EXPECT_EQ(choice(), "Farming Colony");
}

TEST_F(ColonyType, SettingsNearTheLimitsNeitherOverflowNorWrap) {
    state.options.finite_resources = true;
    ai::PlanetTypePlan rich = entry("Farming Colony");
    // Wish and planet value are both the largest 32-bit number, so only the scale decides. A
    // negative middle makes the demand negative and any value meets it; the top one asks for more
    // than the field can hold.
    rich.organicsValue = std::numeric_limits<std::int32_t>::max();
    data.planetTypes = {rich, entry("Resupply Base")};
    object(target).organics = std::numeric_limits<std::int32_t>::max();
    struct Case {
        char const* low;
        char const* high;
        bool accepted;
    };
    // The middle of the whole range is -1; of the top alone the top itself,
    // which no value reaches.
    for (Case const c : {Case{"-9223372036854775808", "9223372036854775807", true},
                         Case{"9223372036854775807", "9223372036854775807", false},
                         Case{"-9223372036854775808", "-9223372036854775808", true},
                         Case{"9223372036854775807", "-9223372036854775808", true}}) {
        // The rules are changed anew for each case. The last case has low and high swapped and
        // must give the same answer as the first.
        useData([&](ruleset::Ruleset& ruleset) {
            ruleset.settings.set("Planet Value Low Resources", c.low);
            ruleset.settings.set("Planet Value High Resources", c.high);
        });
        EXPECT_EQ(choice(), c.accepted ? "Farming Colony" : "Resupply Base") << c.low << " " << c.high;
    }
}

TEST_F(ColonyType, TheRacesOwnDataAnswersTheTurnFlowAndThePlanners) {
    // Without game files the race plays the built-in table, whose first
    // entry for every state is the research compound.
    std::string const builtIn = ai::chooseColonyType(*rules, state, kUs, target);
    EXPECT_EQ(builtIn, "Research Compound");
    TurnSeams defaults;
    // The turn flow's default seam must agree with the direct call that is given no data.
    EXPECT_EQ(defaults.chooseColonyType(*rules, state, kUs, target), builtIn);
    data.planetTypes = {entry("Resupply Base")};
    // Made after the table is changed. The planners' seam answers from this context, so it returns
    // the test's entry and not the built-in one.
    ai::AiContext context = plannerContext();
    ai::PlannerSeams seams;
    EXPECT_EQ(seams.chooseColonyType(context, target), "Resupply Base");
}

}  // namespace
}  // namespace vastrel::game::testing
