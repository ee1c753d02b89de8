// The construction choices and the queue schedule over a small game of the
// sample data set: every offered row's refusal is the build check's own,
// Only Latest, the grouping under headings, One Turn's Worth, free slots
// and the completion times of a queue that cannot be paid in full.

#include "client/classic/windows/colony_game.h"

#include "client/classic/windows/parts/construction_choices.h"
#include "game/numbers/resource_turns.h"
#include "game/queries/design_stats.h"
#include "ruleset/load.h"
#include "sdk/views/queue_forecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::ColonyGame;

// The refusal test walks these tabs, so a tab missing here would have its rows go unchecked there.
constexpr ChoiceTab kTabs[] = {ChoiceTab::Ships, ChoiceTab::Facilities, ChoiceTab::Units, ChoiceTab::Upgrades};

class Choices : public ColonyGame {};

// Walks both builders, every tab and both settings of Only Latest, and compares each row with what
// the rules say for that same builder and item. The refusal text has to be identical, not merely
// present or absent.
TEST_F(Choices, EveryRowsRefusalIsTheBuildChecksOwn) {
    researchEverything();
    freeSlots(3);
    // A colony with one free slot and a yard queued, so that some rows
    // are refused for room or for a second yard and others are taken.
    std::int32_t const free = freeFacilitySlots(rules, state, colony());
    // The silo count below is free - 2, which must be at least 1. With 3 free slots the yard takes
    // one and a single silo another, leaving one.
    ASSERT_GE(free, 3);
    colony().queue.items.push_back(facilityItem("Orbital Yard Platform"));
    colony().queue.items.push_back(facilityItem("Mineral Silo", free - 2));
    // The home colony's rate is used for the ship's rows as well, so the expected turns can be
    // worked out from one rate throughout.
    game::Resources const rate = rules.constructionRate(state, human, homeRef());

    std::size_t refused = 0;
    std::size_t taken = 0;
    for (QueueRef const& builder : {homeRef(), shipRef()}) {
        for (ChoiceTab const tab : kTabs) {
            for (bool const onlyLatest : {false, true}) {
                std::vector<AvailableRow> const rows =
                    availableRows(rules, state, human, builder, tab, onlyLatest, rate, {});
                for (AvailableRow const& row : rows) {
                    SCOPED_TRACE(row.label);
                    EXPECT_EQ(row.refusal, rules.checkBuild(state, human, builder, row.item));
                    EXPECT_EQ(row.cost, itemCost(rules, state, row.item));
                    // A negative result means the cost is never met and is shown as -1. Anything
                    // else is raised to at least 1, so an item that costs nothing still takes a
                    // turn.
                    std::int32_t const turns = game::turnsAt(row.cost, rate);
                    EXPECT_EQ(row.turns, turns < 0 ? -1 : std::max(turns, 1));
                    (row.refusal.empty() ? taken : refused) += 1;
                }
            }
        }
    }
    // Both outcomes must have occurred, otherwise the loops could pass on empty lists or on rows
    // that all went the same way.
    EXPECT_GT(refused, 0U);
    EXPECT_GT(taken, 0U);

    // Multi-Add: the first tagged builder that refuses speaks for the row.
    QueueRef const none{game::ObjectId::none(), game::VehicleId::none()};
    // The order matters: the ship's refusal is used only for a row the home colony accepts.
    std::vector<QueueRef> const tagged{homeRef(), shipRef()};
    for (AvailableRow const& row :
         availableRows(rules, state, human, none, ChoiceTab::Facilities, false, game::Resources{}, tagged)) {
        std::string expected = rules.checkBuild(state, human, tagged[0], row.item);
        if (expected.empty()) expected = rules.checkBuild(state, human, tagged[1], row.item);
        EXPECT_EQ(row.refusal, expected) << row.label;
        // No rate in Multi-Add: only what costs nothing is ever done.
        EXPECT_EQ(row.turns, row.cost == game::Resources{} ? 1 : -1) << row.label;
    }
}

TEST_F(Choices, TabsOfferDesignsFacilitiesAndUpgrades) {
    std::vector<AvailableRow> const ships =
        availableRows(rules, state, human, homeRef(), ChoiceTab::Ships, false, game::Resources{}, {});
    ASSERT_FALSE(ships.empty());
    for (AvailableRow const& row : ships) {
        EXPECT_EQ(row.item.kind, game::kQueueItemVehicle);
        // A row stands for a single vehicle.
        EXPECT_EQ(row.item.count, 1);
        game::Design const& design = state.designs.at(static_cast<std::size_t>(row.item.design));
        EXPECT_EQ(row.group, designTypeName(rules, state, design));
        // A design beyond the empire's technology may still be listed, but its row must then carry
        // this flag. Facility rows below are never flagged.
        EXPECT_EQ(row.techBlocked, !rules.canBuildDesign(empire(), design));
    }
    std::vector<AvailableRow> const facilities =
        availableRows(rules, state, human, homeRef(), ChoiceTab::Facilities, false, game::Resources{}, {});
    ASSERT_FALSE(facilities.empty());
    for (AvailableRow const& row : facilities) {
        EXPECT_EQ(row.group, rules.facilities.at(static_cast<std::size_t>(row.item.facility)).group);
        EXPECT_FALSE(row.techBlocked);
    }
    // A vehicle upgrades nothing.
    EXPECT_TRUE(availableRows(rules, state, human, shipRef(), ChoiceTab::Upgrades, false, {}, {}).empty());

    // An obsolete design is hidden by Only Latest only.
    state.designs.edit().at(static_cast<std::size_t>(firstDesign())).obsolete = 1;
    // The two calls differ only in the last argument, Only Latest, so that alone accounts for the
    // obsolete design going missing.
    std::vector<std::int32_t> const all = designChoices(rules, state, human, false, false);
    std::vector<std::int32_t> const latest = designChoices(rules, state, human, false, true);
    EXPECT_NE(std::find(all.begin(), all.end(), firstDesign()), all.end());
    EXPECT_EQ(std::find(latest.begin(), latest.end(), firstDesign()), latest.end());
}

TEST_F(Choices, OnlyLatestKeepsAFamilysEarlierMemberWhenAnotherFamilyStandsBetween) {
    // The sample's Mineral Bore II joins the gardens' family: Bore I then
    // has another family after it, so it stays beside Bore III.
    ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
    ASSERT_TRUE(loaded.ruleset);
    // Gives a facility's index in the ruleset. An unknown name would give the index one past the
    // end, so all four names have to exist in the sample data.
    auto const at = [&](std::string_view name) {
        auto const found = std::find_if(loaded.ruleset->facilities.begin(), loaded.ruleset->facilities.end(),
                                        [&](game::Facility const& f) { return f.name == name; });
        return static_cast<std::uint32_t>(found - loaded.ruleset->facilities.begin());
    };
    std::uint32_t const bore1 = at("Mineral Bore I");
    std::uint32_t const bore2 = at("Mineral Bore II");
    std::uint32_t const bore3 = at("Mineral Bore III");
    std::uint32_t const garden1 = at("Hydroponic Garden I");
    // Bore II now has the family of the gardens. Only Latest drops a facility when the next one
    // listed is of the same family, so Bore I, followed by Bore II, and Bore II, followed by Bore
    // III, both stay.
    loaded.ruleset->facilities[bore2].family = loaded.ruleset->facilities[garden1].family;
    // The ruleset is moved from here, so the indexes had to be looked up before this line. They
    // still apply because the facilities keep their order.
    game::Rules const mixed(std::move(*loaded.ruleset), testing::kSampleInstall);
    researchEverything();

    std::vector<std::uint32_t> const all = facilityChoices(mixed, empire(), false);
    std::vector<std::uint32_t> const latest = facilityChoices(mixed, empire(), true);
    // With everything researched, the full list holds every facility, which makes any gap in the
    // other list the work of Only Latest.
    EXPECT_EQ(all.size(), mixed.facilities.size());
    auto const has = [](std::vector<std::uint32_t> const& list, std::uint32_t facility) {
        return std::find(list.begin(), list.end(), facility) != list.end();
    };
    EXPECT_TRUE(has(latest, bore1));
    EXPECT_TRUE(has(latest, bore2));
    EXPECT_TRUE(has(latest, bore3));
    EXPECT_FALSE(has(latest, garden1));  // Garden II follows it
    // The last facility has no successor that could replace it, so it ends both lists.
    EXPECT_EQ(latest.back(), all.back());
    // Unchanged, the family's run keeps its last member only.
    std::vector<std::uint32_t> const plain = facilityChoices(rules, empire(), true);
    EXPECT_FALSE(has(plain, bore1));
    EXPECT_TRUE(has(plain, bore3));
}

// Groups hold row indexes in their original order, with empty text in front. Sorting ignores case
// but grouping does not: "base" and "Base" stay two groups, side by side, in the order they first
// appear.
TEST(ChoiceGroups, NoTypeFirstThenCaseInsensitiveKeepingTheRowOrder) {
    std::vector<std::string> const texts{"Ship", "", "base", "Base", "ship", "Attack", ""};
    std::vector<TextGroup> const groups = groupRowsByText(texts);
    std::vector<TextGroup> const expected{
        {"", {1, 6}}, {"Attack", {5}}, {"base", {2}}, {"Base", {3}}, {"Ship", {0}}, {"ship", {4}}};
    EXPECT_EQ(groups, expected);

    // The middle row has no group and so comes first, under "No Type". A line is a heading flag, a
    // text and a row index; headings carry index 0, which refers to no row, and row lines leave
    // the text empty.
    std::vector<AvailableRow> rows(3);
    rows[0].group = "Resources";
    rows[2].group = "resources";
    std::vector<AvailableLine> const lines = availableLines(rows);
    std::vector<AvailableLine> const wanted{{true, "No Type", 0}, {false, {}, 1}, {true, "Resources", 0},
                                            {false, {}, 0},       {true, "resources", 0}, {false, {}, 2}};
    EXPECT_EQ(lines, wanted);
}

TEST_F(Choices, OneTurnsWorthOfASatelliteAndOfACostAtARate) {
    // Both designs are copies, so changing the type below leaves the game's own design alone.
    game::Design satellite = state.designs.at(static_cast<std::size_t>(firstDesign()));
    game::Design ship = satellite;
    satellite.design_type = "Recon Satellite";
    ASSERT_EQ(designTypeName(rules, state, satellite), "Recon Satellite");
    game::Resources const plenty{1000000, 1000000, 1000000};
    // A satellite is offered one at a time however much the rate would pay for.
    EXPECT_EQ(designOneTurnsWorth(rules, state, satellite, plenty), 1);

    game::DesignStats const stats = game::designStats(rules, &empire(), ship.hull, ship.entries);
    // At least one resource must really cost something, or six times the cost would set no limit
    // to measure.
    ASSERT_GT(stats.cost.minerals, 0);
    game::Resources const sixOf{stats.cost.minerals * 6, stats.cost.organics * 6, stats.cost.radioactives * 6};
    EXPECT_EQ(designOneTurnsWorth(rules, state, ship, sixOf), 6);
    // With no income the answer is still 1, not 0.
    EXPECT_EQ(designOneTurnsWorth(rules, state, ship, game::Resources{}), 1);
    // 2000 / 300 is 6 with a remainder, which is dropped. The two resources that cost nothing set
    // no limit.
    EXPECT_EQ(oneTurnsWorth(game::Resources{300, 0, 0}, game::Resources{2000, 2000, 2000}), 6);
}

TEST_F(Choices, FreeSlotsCountAQueuedFacilityOfCountZeroAndStopAtZero) {
    freeSlots(3);
    game::Colony& home = colony();
    std::int32_t const free = rules.maxFacilities(state, home) - static_cast<std::int32_t>(home.facilities.size());
    ASSERT_GT(free, 2);
    EXPECT_EQ(freeFacilitySlots(rules, state, home), free);
    // A queued facility with a count of 0 still takes up one slot, hence free - 1 below.
    home.queue.items.push_back(facilityItem("Mineral Silo", 0));
    home.queue.items.push_back(designItem(firstDesign(), 5));  // takes no slot
    EXPECT_EQ(freeFacilitySlots(rules, state, home), free - 1);
    // The queue now wants 11 slots more than there are, and the answer stops at 0 instead of going
    // to -11.
    home.queue.items.push_back(facilityItem("Mineral Silo", free + 10));
    EXPECT_EQ(freeFacilitySlots(rules, state, home), 0);
}

// A populated colony can build units without a space yard but needs one for ships. A vehicle needs
// a yard for both.
TEST_F(Choices, BuildersOfShipsAndUnits) {
    bool const yard = rules.colonyHasSpaceYard(colony());
    EXPECT_EQ(builderCanBuildKind(rules, state, human, homeRef(), BuildKind::Ships), yard);
    EXPECT_TRUE(builderCanBuildKind(rules, state, human, homeRef(), BuildKind::Units));
    game::Vehicle const& ship = *state.findVehicle(shipRef().vehicle);
    bool const shipBuilds = rules.hasSpaceYard(state, ship);
    EXPECT_EQ(builderCanBuildKind(rules, state, human, shipRef(), BuildKind::Ships), shipBuilds);
    EXPECT_EQ(builderCanBuildKind(rules, state, human, shipRef(), BuildKind::Units), shipBuilds);
    // The colony itself is unchanged here; asking on behalf of another empire is enough to be
    // refused.
    game::EmpireId const other = testing::firstOfKind(state, testing::kComputer);
    EXPECT_FALSE(builderCanBuildKind(rules, state, other, homeRef(), BuildKind::Units));
    // Without people the colony builds nothing, yard or not. This comes last because the checks
    // above need the population.
    colony().population.clear();
    EXPECT_FALSE(builderCanBuildKind(rules, state, human, homeRef(), BuildKind::Units));
    EXPECT_FALSE(builderCanBuildKind(rules, state, human, homeRef(), BuildKind::Ships));
}

TEST_F(Choices, ANeverPaidItemStopsItselfAndEveryLaterItem) {
    std::vector<game::QueueItem> withOrganics;
    std::vector<game::QueueItem> without;
    for (game::Facility const& facility : rules.facilities) {
        // Sorted by whether organics are part of the cost, since that decides which items the rate
        // below can ever finish.
        game::QueueItem item = facilityItem(facility.name);
        (facility.costOrganics > 0 ? withOrganics : without).push_back(item);
    }
    ASSERT_FALSE(withOrganics.empty());
    ASSERT_GE(without.size(), 2U);
    game::ConstructionQueue queue;
    // In order: a payable item, one already paid for, one that can never be paid, and the first
    // item again.
    queue.items = {without[0], without[1], withOrganics[0], without[0]};
    queue.items[1].spent = itemCost(rules, state, queue.items[1]);  // paid in full
    game::Resources const rate{300, 0, 300};  // no organics ever come in

    std::vector<ScheduleRow> const rows = queueSchedule(rules, state, queue, rate);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_GT(rows[0].doneIn, 0);
    // A fully paid item has nothing remaining and yet takes a turn of its own, so it is done one
    // turn after the item ahead of it.
    EXPECT_EQ(rows[1].turns, 1);
    EXPECT_EQ(rows[1].progress, 1.0);
    EXPECT_EQ(rows[1].remaining, game::Resources{});
    EXPECT_EQ(rows[1].doneIn, rows[0].doneIn + 1);
    EXPECT_EQ(rows[2].turns, -1);
    EXPECT_EQ(rows[2].doneIn, -1);
    EXPECT_EQ(rows[3].doneIn, -1);
    // Taken alone the last item could be paid for, so its turns are positive. It is never done
    // only because the item ahead of it blocks the queue.
    EXPECT_GT(rows[3].turns, 0);
    EXPECT_EQ(rows[0].progress, 0.0);
    // The window's schedule must agree with the forecast on every item's cost and completion time,
    // including the -1 of the blocked ones.
    std::vector<sdk::QueueItemForecast> const forecast = sdk::forecastQueueItems(rules, state, queue, rate);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cost, forecast[i].cost);
        EXPECT_EQ(rows[i].doneIn, forecast[i].done_in);
    }
}

// Here -1 is the same value that rows and schedules use for something never finished. The singular
// is for exactly 1, so 0 reads as a plural.
TEST(TurnsText, NeverOneTurnAndTurns) {
    EXPECT_EQ(turnsText(-1), "never");
    EXPECT_EQ(turnsText(1), "1 turn");
    EXPECT_EQ(turnsText(0), "0 turns");
    EXPECT_EQ(turnsText(12), "12 turns");
}

}  // namespace
}  // namespace vastrel::client::classic
