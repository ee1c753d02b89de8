// The Facility Construction minister: upgrades within half the spare income
// every fifth turn, replacements of queued facilities, colony types for
// colonies without one, and one facility per colony from the race's lists.

#include "../economy_planners_fixture.h"

#include "core/format.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

// Tests the facility planner by running it on small hand-made galaxies and comparing the commands
// it issues, in order, with expected phrases. A test puts shopping lists made by plan() into
// data.facilityPlans, places colonies with ours(), and calls planned(), which runs planFacilities
// in a fresh context and turns each command into words through said(). The commands are collected
// but not applied to the state, so one test can call planned() several times and see each answer
// worked out anew. Order matters throughout: lists are read from the front, and colonies are
// expected to be served in the order they were placed.
ai::FacilityPlan plan(char const* type, std::vector<ai::FacilityPlanItem> items) {
    // One bit for each AI state, all set: a count of 4 would give binary 1111. The list therefore
    // holds in every state, and no test here has to put the empire in a particular one.
    return ai::FacilityPlan{ai::AiStateSet{(1u << ai::kAiStateCount) - 1}, type, std::move(items)};
}

// What a command did, in a word and its planet: "add 3 facility 1",
// "upgrade 3 facility 17", "replace 3 item 0 facility 17", "type 3 Mining
// Colony".
std::string said(cmd::Command const& command) {
    if (auto const* add = std::get_if<cmd::QueueAdd>(&command)) {
        // New facilities and upgrades travel in the same command and differ only in the item's
        // kind. Whatever is not an upgrade reads as "add", and the facility named is the one
        // wanted, not the one being upgraded.
        bool const upgrade = add->item.kind == kQueueItemUpgrade;
        return core::format("{} {} facility {}", upgrade ? "upgrade" : "add", add->target.planet.value,
                            add->item.facility);
    }
    if (auto const* replace = std::get_if<cmd::QueueReplaceFacility>(&command)) {
        return core::format("replace {} item {} facility {}", replace->target.planet.value, replace->index,
                            replace->facility);
    }
    if (auto const* type = std::get_if<cmd::SetColonyType>(&command)) {
        return core::format("type {} {}", type->planet.value, type->colony_type);
    }
    // Any other command gives its bare name, so an unexpected one shows up as a mismatch in the
    // compared list instead of being lost.
    return std::string(commandName(command));
}

class FacilityPlanner : public EconomyPlannersFixture {
protected:
    // Choosing a colony type depends on the home system: an untyped colony in kHome is expected to
    // become a "Homeworld", whatever the planet's values.
    FacilityPlanner() { planners.situation.homeSystem = kHome.value; }

    // A colony of ours of that type on a new medium planet of the system.
    ObjectId ours(SystemId system, std::string type, std::vector<std::int32_t> facilities = {}) {
        ObjectId const where = sizedPlanet(system, "Medium Planet");
        colony(where, kUs, std::move(facilities)).colony_type = std::move(type);
        return where;
    }

    // Colonies are indexed by object id and each slot is optional. The planet must already hold a
    // colony, since dereferencing an empty slot is undefined.
    Colony& colonyAt(ObjectId where) { return *state.colonies[static_cast<std::size_t>(where.value)]; }

    // The default turn 7 is not a multiple of five, so upgrades stay out of a test unless it asks
    // for turn 10. The default spare income is there so that money decides nothing; only the
    // budget test lowers it.
    std::vector<std::string> planned(bool firstCall, std::uint32_t planTurn = 7,
                                     Resources spare = Resources{100'000, 100'000, 100'000}) {
        ai::AiContext context = plannerContext();
        context.planTurn = planTurn;
        context.turnStartNet = spare;
        context.planFacilities(firstCall);
        // A logged line fails the test. The streamed text is evaluated only on failure, so front()
        // is never called on an empty log.
        EXPECT_TRUE(context.log.empty()) << context.log.front();
        std::vector<std::string> words;
        for (cmd::Command const& command : context.commands) words.push_back(said(command));
        return words;
    }

    // Must spell its phrase exactly as said() does; a change to the wording there has to be made
    // here and in upgrade() too.
    std::string add(ObjectId where, std::int32_t facility) {
        return core::format("add {} facility {}", where.value, facility);
    }
    std::string upgrade(ObjectId where, std::int32_t facility) {
        return core::format("upgrade {} facility {}", where.value, facility);
    }

    // Wishes name an ability, not a facility. Both kMine and kMineTwo serve this one, and the
    // planner picks the better of those that are available.
    static constexpr char const* kMinerals = "Resource Generation - Minerals";
};

TEST_F(FacilityPlanner, OnAFifthTurnTheSecondCallUpgradesThenBuilds) {
    data.facilityPlans = {plan("Mining Colony", {{kMinerals, 3}})};
    // Level 1 in mining makes Mine II available. From then on both upgrades and new builds choose
    // it over kMine, which is why kMine appears in none of the expected commands.
    us().research.tech_levels[kMining] = 1;
    ObjectId const first = ours(kHome, "Mining Colony", {kMine});
    ObjectId const second = ours(kHome, "Mining Colony");
    // The upgrade fills the first queue, so only the second builds.
    EXPECT_EQ(planned(false, 10), (std::vector<std::string>{upgrade(first, kMineTwo), add(second, kMineTwo)}));
    // The first call, or another turn, builds only.
    std::vector<std::string> const builds{add(first, kMineTwo), add(second, kMineTwo)};
    EXPECT_EQ(planned(true, 10), builds);
    EXPECT_EQ(planned(false, 11), builds);
}

TEST_F(FacilityPlanner, AnUpgradeWantsABetterLevelAndNoneQueued) {
    ObjectId const where = ours(kHome, "Mining Colony", {kMine, kMine, kFarm});
    // A queued vehicle blocks new builds but not upgrades, so anything planned below comes from
    // the upgrade step alone.
    colonyAt(where).queue.items.push_back(QueueItem{kQueueItemVehicle, 0, -1, 1, {}});
    EXPECT_TRUE(planned(false, 10).empty());  // Mine II not yet researched
    us().research.tech_levels[kMining] = 1;
    // Two mines could be improved, yet a colony gets a single upgrade per call. The farm yields
    // nothing, as there is no better one to move to.
    EXPECT_EQ(planned(false, 10), (std::vector<std::string>{upgrade(where, kMineTwo)}));
    // With an upgrade already waiting, the colony gets no second one, although its mines are still
    // the old kind. The vehicle queued before it did not have this effect.
    colonyAt(where).queue.items.push_back(QueueItem{kQueueItemUpgrade, -1, kMineTwo, 2, {}});
    EXPECT_TRUE(planned(false, 10).empty());
}

TEST_F(FacilityPlanner, QueuedWorkStillGetsBetterFacilitiesOfItsFamily) {
    data.facilityPlans = {plan("Mining Colony", {{kMinerals, 3}})};
    us().research.tech_levels[kMining] = 1;
    ObjectId const where = ours(kHome, "Mining Colony");
    // Three queued facilities cover the three outcomes: a farm with nothing better available, a
    // mine that can be bettered, and a Mine II that is already the best of its family.
    colonyAt(where).queue.items = {QueueItem{kQueueItemFacility, -1, kFarm, 1, {}},
                                   QueueItem{kQueueItemFacility, -1, kMine, 1, {}},
                                   QueueItem{kQueueItemFacility, -1, kMineTwo, 1, {}}};
    // The index is the position in the queue counted from zero, so item 1 is the mine. The
    // replacement changes the entry where it stands and is not an extra build.
    EXPECT_EQ(planned(false, 10),
              (std::vector<std::string>{core::format("replace {} item 1 facility {}", where.value, kMineTwo)}));
    // The first call leaves queued work as it is, and a queue that is not empty also rules out a
    // new build.
    EXPECT_TRUE(planned(true, 10).empty());
}

TEST_F(FacilityPlanner, UpgradesStopOnceHalfTheSpareIncomeIsSpent) {
    useData([](ruleset::Ruleset& ruleset) { ruleset.facilities[kMineTwo].costMinerals = 1000; });
    us().research.tech_levels[kMining] = 1;
    std::vector<ObjectId> places;
    for (int i = 0; i < 3; ++i) {
        places.push_back(ours(kHome, "Mining Colony", {kMine}));
        // The vehicle keeps each colony from building, so the commands returned are upgrades only
        // and their number shows where the budget ran out.
        colonyAt(places.back()).queue.items.push_back(QueueItem{kQueueItemVehicle, 0, -1, 1, {}});
    }
    // Each upgrade costs 500; a budget of 500 is spent after the first, and
    // the second still starts while the spending equals it.
    EXPECT_EQ(planned(false, 10, Resources{1000, 0, 0}),
              (std::vector<std::string>{upgrade(places[0], kMineTwo), upgrade(places[1], kMineTwo)}));
    // Half of 999 is less than 500. The first upgrade starts with nothing spent; the 500 it costs
    // then exceeds the budget and the second is not started. With 1000 above, 500 does not exceed
    // 500, so a second starts and only the third is held back.
    EXPECT_EQ(planned(false, 10, Resources{999, 0, 0}), (std::vector<std::string>{upgrade(places[0], kMineTwo)}));
    // A negative spare income in any resource leaves no budget at all.
    EXPECT_TRUE(planned(false, 10, Resources{100'000, -2, 0}).empty());
}

TEST_F(FacilityPlanner, TwoColoniesOfOneSystemGetOneSpaceport) {
    data.facilityPlans = {plan("Mining Colony", {{"Spaceport", 1}, {kMinerals, 3}})};
    ObjectId const first = ours(kAway, "Mining Colony");
    ObjectId const second = ours(kAway, "Mining Colony");
    ObjectId const home = ours(kHome, "Mining Colony");
    // The planner counts what it has just ordered: the second colony sees the spaceport given to
    // the first in this same call, although no queue in the state holds it yet, and moves on to
    // minerals. The home colony lies in another system and gets its own.
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(first, kSpaceport), add(second, kMine),
                                                       add(home, kSpaceport)}));
    // A race that never builds them goes on to the next wish.
    race(kUs).traits = {kNoSpaceports};
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(first, kMine), add(second, kMine), add(home, kMine)}));
}

TEST_F(FacilityPlanner, ColoniesWithoutATypeAreGivenOne) {
    data.facilityPlans = {plan("Homeworld", {{"Resource Generation - Organics", 1}}),
                          plan("Mining Colony", {{kMinerals, 1}}), plan("Farming Colony", {{"Spaceport", 1}})};
    struct Case {
        SystemId system;
        // The planet's three resource values, in the order sizedPlanet() takes them. A first value
        // above the others makes a mining colony, a second a farming colony, a third a refining
        // colony.
        std::array<std::int32_t, 3> values;
        char const* type;        // given, or none
        // Negative when nothing is built. That is the refining case: the type is given, but none
        // of the three lists above is for it.
        std::int32_t facility;   // then built
    };
    // Where the highest value is shared, as in 90, 90, 60 and 60, 60, 60, no type is given and the
    // colony builds from the homeworld's list, hence the farm. With 100, 90, 60 the first value
    // wins outright and the mining list applies.
    for (Case const c : {Case{kAway, {90, 90, 60}, nullptr, kFarm}, Case{kAway, {100, 90, 60}, "Mining Colony", kMine},
                         Case{kAway, {10, 90, 60}, "Farming Colony", kSpaceport},
                         Case{kAway, {10, 20, 60}, "Refining Colony", -1}, Case{kHome, {100, 0, 0}, "Homeworld", kFarm},
                         Case{kAway, {60, 60, 60}, nullptr, kFarm}}) {
        // Removes the colony of the case before while keeping the vector's length, since object
        // ids index into it. Without this the earlier colonies would add commands of their own.
        state.colonies.assign(state.colonies.size(), std::nullopt);
        ObjectId const where = sizedPlanet(c.system, "Medium Planet", c.values[0], c.values[1], c.values[2]);
        colony(where, kUs);
        std::vector<std::string> expected;
        // The type comes first, and it already steers the build in the same call: the facility
        // expected next is from the new type's list, although the command has not been carried
        // out.
        if (c.type != nullptr) expected.push_back(core::format("type {} {}", where.value, c.type));
        if (c.facility >= 0) expected.push_back(add(where, c.facility));
        EXPECT_EQ(planned(true), expected) << c.values[0] << " " << c.values[1] << " " << c.values[2];
    }
    // A type that is none of the nine builds from the homeworld's list too.
    state.colonies.assign(state.colonies.size(), std::nullopt);
    ObjectId const odd = ours(kAway, "Gas Mine");
    // There is no type command here: a colony that has a type keeps it, even one the planner does
    // not know.
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(odd, kFarm)}));
}

TEST_F(FacilityPlanner, WishesOfNoAmountOrAlreadyMetAreSkipped) {
    data.facilityPlans = {plan("Mining Colony", {{"Resource Generation - Organics", 0},
                                                 {kMinerals, 1},
                                                 {"Nothing Builds This", 5},
                                                 {"Spaceport", 1}})};
    // The mine already standing meets the wish for one. Before it comes a wish for zero and after
    // it an ability that no facility has, so the spaceport in last place is the first wish that
    // can be acted on.
    ObjectId const where = ours(kAway, "Mining Colony", {kMine});
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kSpaceport)}));
}

TEST_F(FacilityPlanner, OnlyColoniesWithAnEmptyQueueAndRoomBuild) {
    data.facilityPlans = {plan("Mining Colony", {{kMinerals, 5}})};
    ObjectId const queued = ours(kAway, "Mining Colony");
    colonyAt(queued).queue.items.push_back(QueueItem{kQueueItemVehicle, 0, -1, 1, {}});
    // A single shed leaves no room on a Tiny Rock. This colony's queue is empty, so only the lack
    // of space holds it back.
    ObjectId const full = sizedPlanet(kAway, "Tiny Rock");
    colony(full, kUs, {kShed}).colony_type = "Mining Colony";
    // An enemy colony of a type we have a list for, with room and an empty queue, must still get
    // no command from us.
    colony(sizedPlanet(kAway, "Medium Planet"), kEnemy).colony_type = "Mining Colony";
    ObjectId const open = ours(kAway, "Mining Colony", {kMine});
    // One facility per colony and call.
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(open, kMine)}));
}

TEST_F(FacilityPlanner, ResearchProducersStopAtTheRacesMaximum) {
    data.facilityPlans = {plan("Research Compound", {{"Point Generation - Research", 2}, {kMinerals, 1}})};
    ObjectId const where = ours(kAway, "Research Compound");
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kLab)}));
    // Income equal to the maximum already counts as reached, so the research wish is passed over
    // and the next one, minerals, is built.
    us().economy.research = data.settings.maxResearchPoints;
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kMine)}));
    // Back to zero, so that the missing lab below can only be due to there being nothing left to
    // research.
    us().economy.research = 0;
    // Nothing left to research; every level reached makes the better mine.
    us().research.tech_levels.assign(kAreaCount, kMaximumLevel);
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kMineTwo)}));
}

TEST_F(FacilityPlanner, IntelligenceProducersWantIntelligenceInTheGame) {
    data.facilityPlans = {plan("Intelligence Compound", {{"Point Generation - Intelligence", 2}, {kMinerals, 1}})};
    ObjectId const where = ours(kAway, "Intelligence Compound");
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kLab)}));
    // The lab expected above serves the intelligence wish as well; with intelligence switched off
    // in the game the planner goes on to minerals.
    state.options.allow_intel = false;
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kMine)}));
    // Switched on again, so that the income limit set next is the only reason to skip the wish.
    state.options.allow_intel = true;
    us().economy.intelligence = data.settings.maxIntelligencePoints;
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kMine)}));
}

TEST_F(FacilityPlanner, OnePerSystemAndSupplyLookAtTheWholeSystem) {
    data.facilityPlans = {plan("Mining Colony", {{"Resource Gen Modifier System - Minerals", 1},
                                                 {"Supply Generation", 1},
                                                 {"Resource Conversion", 1},
                                                 {kMinerals, 1}})};
    // The hub and the supply post stand on a neighbour in the same system and meet the first two
    // wishes for the colony tested. No list exists for "Resupply Base", so the neighbour itself
    // orders nothing.
    ours(kAway, "Resupply Base", {kMineralsHub, kSupplyPost});
    ObjectId const where = ours(kAway, "Mining Colony");
    ObjectId const other = ours(kHome, "Resupply Base");
    // A converter queued in another system does not count against the wish for one in kAway.
    colonyAt(other).queue.items.push_back(QueueItem{kQueueItemFacility, -1, kConverter, 1, {}});
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kConverter)}));
}

TEST_F(FacilityPlanner, YardsAirAndFiniteResources) {
    data.facilityPlans = {plan("Construction Yard", {{"Space Yard", 2},
                                                     {"Planet - Change Atmosphere", 1},
                                                     {kMinerals, 1},
                                                     {"Resource Generation - Organics", 1}})};
    // One yard is enough: the list asks for two, yet no second yard is ordered in any of the steps
    // below.
    ObjectId const where = ours(kAway, "Construction Yard", {kYard});
    object(where).atmosphere = "Oxygen";  // what we breathe
    state.options.finite_resources = true;
    // With finite resources a planet without minerals gets no mine, so the farm, last on the list,
    // is chosen. A single unit left, as set below, is enough to bring the mine back.
    object(where).minerals = 0;
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kFarm)}));
    object(where).minerals = 1;
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kMine)}));
    // The largest people on the planet decide; the first of equals.
    object(where).atmosphere = "Methane";
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kAirMaker)}));
    race(kEnemy).atmosphere = "Methane";
    // Equal groups: the enemy's comes first and breathes methane, so the air already suits the
    // people who decide and the mine follows. One enemy fewer, 999 against 1000, makes us the
    // largest group, and the air is to be changed again.
    colonyAt(where).population = {PopulationGroup{kEnemy, 1000}, PopulationGroup{kUs, 1000}};
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kMine)}));
    colonyAt(where).population = {PopulationGroup{kEnemy, 999}, PopulationGroup{kUs, 1000}};
    EXPECT_EQ(planned(true), (std::vector<std::string>{add(where, kAirMaker)}));
}

TEST_F(FacilityPlanner, AHumanEmpiresMinisterBuildsOnlyOnItsColonies) {
    data.facilityPlans = {plan("Mining Colony", {{kMinerals, 1}})};
    us().kind = kEmpireHuman;
    // The areas are a bit mask with one bit for each minister; only this minister's bit is set, so
    // the human player has handed over nothing else.
    us().minister_areas = 1u << static_cast<unsigned>(Minister::FacilityConstruction);
    ours(kAway, "Mining Colony");  // not handed over
    ObjectId const handed = ours(kAway, "Mining Colony");
    colonyAt(handed).minister = 1;
    // planned() is not used here because forMinisters has to be set on the context before the
    // planner runs.
    ai::AiContext context = plannerContext();
    context.forMinisters = true;
    context.planFacilities(true);
    ASSERT_EQ(context.commands.size(), 1U);
    EXPECT_EQ(said(context.commands.front()), add(handed, kMine));
}

TEST_F(FacilityPlanner, ASystemHasAFacilityBuiltOrQueuedOnOneOfOurColonies) {
    ours(kAway, "Mining Colony", {kSpaceport});
    colony(sizedPlanet(kHome, "Medium Planet"), kEnemy, {kSupplyPost});
    ObjectId const queuing = ours(kHome, "Mining Colony");
    // The upgrade would bring a Mine II but is not counted, while the farm queued behind it is. A
    // queued new facility counts as if it stood.
    colonyAt(queuing).queue.items = {QueueItem{kQueueItemUpgrade, -1, kMineTwo, 1, {}},
                                     QueueItem{kQueueItemFacility, -1, kFarm, 1, {}}};
    ai::AiContext context = plannerContext();
    EXPECT_TRUE(context.systemHasFacilityWith(kAway, "Spaceport"));
    EXPECT_FALSE(context.systemHasFacilityWith(kHome, "Spaceport"));
    EXPECT_FALSE(context.systemHasFacilityWith(kHome, "Supply Generation"));  // not ours
    EXPECT_FALSE(context.systemHasFacilityWith(kHome, kMinerals));           // an upgrade is no facility
    EXPECT_TRUE(context.systemHasFacilityWith(kHome, "Resource Generation - Organics"));
    // None of our colonies lies in system 7, and the answer is a plain no.
    EXPECT_FALSE(context.systemHasFacilityWith(SystemId{7}, "Spaceport"));
}

}  // namespace
}  // namespace vastrel::game::testing
