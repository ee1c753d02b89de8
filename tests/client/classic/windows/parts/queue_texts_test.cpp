// The construction queue texts and costs over small games of the sample data
// set: one table of queue states whose time texts must agree with the
// engine's forecast of the same queue, and the listing of an empire's
// queues, the one-turn count, the reordering moves, the upgrades and the
// scrap commands.

#include "client/classic/windows/colony_game.h"

#include "client/classic/windows/parts/colony_queues.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "client/sample_game.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"
#include "sdk/views/queue_forecast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::firstColonyOf;
using testing::firstOfKind;
using testing::kComputer;
using testing::kHuman;
using testing::sampleGame;
using testing::sharedSampleRules;

// Adds nothing to the base fixture but a suite name and a type that the table's lambdas can take.
// Those lambdas reach the fixture through a plain reference, so the members they use must stay
// public.
class QueueTexts : public testing::ColonyGame {};

struct QueueCase {
    char const* name;
    // Gets the fixture as well as the queue, because some cases also change the colony or need the
    // rules and the state to work out a cost.
    std::function<void(QueueTexts&, game::ConstructionQueue&)> setUp;
    char const* head;
    char const* time;
};

class QueueTextCases : public QueueTexts {
protected:
    // Runs one case on the home colony's real queue. Only the queue is reset between cases: a
    // change to the colony, such as a cleared population, carries over to the cases after it, so
    // their order matters.
    void check(QueueCase const& each) {
        SCOPED_TRACE(each.name);
        game::ConstructionQueue& queue = colony().queue;
        queue = game::ConstructionQueue{};
        each.setUp(*this, queue);
        // Taken after setUp, since a case may clear the population and the rate depends on it.
        game::Resources const rate = rules.constructionRate(state, human, homeRef());
        EXPECT_EQ(queueHeadLabel(rules, state, queue.items), each.head);
        std::string const time = queueTimeText(rules, state, queue, rate);
        EXPECT_EQ(time, each.time);
        // The years always say what the engine's forecast says.
        std::vector<sdk::QueueItemForecast> const forecast = sdk::forecastQueueItems(rules, state, queue, rate);
        // An empty queue has no first forecast to read, so it is checked on its own. A held queue
        // shows "On Hold" in place of years and is left out of the comparison.
        if (queue.items.empty()) {
            EXPECT_TRUE(time.empty());
        } else if (queue.on_hold == 0) {
            EXPECT_EQ(time, yearsText(forecast.front().turns));
        }
        // A held or empty queue must use up no resources in the turn, whatever the colony's rate
        // is.
        if (queue.on_hold != 0 || queue.items.empty()) {
            EXPECT_EQ(queueUsage(rules, state, human, homeRef(), queue), game::Resources{});
        }
    }
};

TEST_F(QueueTextCases, AgreeWithTheForecastOfTheSameQueue) {
    QueueCase const cases[] = {
        {"empty queue", [](QueueTexts&, game::ConstructionQueue&) {}, "None", ""},
        {"on hold",
         [](QueueTexts& t, game::ConstructionQueue& queue) {
             queue.items.push_back(t.facilityItem("Mineral Silo"));
             queue.on_hold = 1;
         },
         "Mineral Silo", "On Hold"},
        {"two of one facility",
         [](QueueTexts& t, game::ConstructionQueue& queue) { queue.items.push_back(t.facilityItem("Mineral Silo", 2)); },
         "Mineral Silo x 2", "0.1 years"},
        {"zero rates: nobody lives there",
         [](QueueTexts& t, game::ConstructionQueue& queue) {
             queue.items.push_back(t.facilityItem("Mineral Silo"));
             // The population stays empty for the cases below. They therefore also show that an
             // item with nothing left to pay takes one turn, "0.1 years", and not "Never", even
             // when the colony produces nothing.
             t.colony().population.clear();
         },
         "Mineral Silo", "Never"},
        {"paid in full",
         [](QueueTexts& t, game::ConstructionQueue& queue) {
             game::QueueItem item = t.facilityItem("Ancestral Spire");
             // With the whole cost already spent nothing remains to be paid, yet the text does not
             // go below one turn.
             item.spent = t.rules.queueItemCost(t.state, item);
             queue.items.push_back(item);
         },
         "Ancestral Spire", "0.1 years"},
        {"upgrade of an unknown facility",
         [](QueueTexts&, game::ConstructionQueue& queue) {
             game::QueueItem item;
             item.kind = game::kQueueItemUpgrade;
             // An index that no facility has: the label keeps the prefix without a name, and the
             // item counts as free.
             item.facility = 100000;
             queue.items.push_back(item);
         },
         "Upg.", "0.1 years"},
        {"a design not in the state",
         [](QueueTexts&, game::ConstructionQueue& queue) {
             game::QueueItem item;
             // The kind is left at its default, which the label treats as a vehicle design; an
             // index without a design gives a fixed text instead of a failed lookup.
             item.design = 100000;
             queue.items.push_back(item);
         },
         "Unknown design", "0.1 years"},
    };
    for (QueueCase const& each : cases) check(each);
}

TEST_F(QueueTexts, AnExpensiveItemTakesYearsAtTheColonysRate) {
    // Fifty of them make the cost large against one turn's rate, so the division below is tested
    // and not just the minimum of one turn.
    game::QueueItem const item = facilityItem("Ancestral Spire", 50);
    colony().queue.items = {item};
    game::Resources const rate = rules.constructionRate(state, human, homeRef());
    // Keeps the division below from dividing by zero.
    ASSERT_GT(rate.minerals, 0);
    game::Resources const cost = itemCost(rules, state, item);
    // Rounds up, as a part of a turn still takes a turn: a cost of 1001 at a rate of 100 gives
    // (1001 + 99) / 100 = 11 turns, or "1.1 years". Minerals alone are counted, so the expected
    // text holds only while no other resource takes longer.
    std::int64_t const turns = (cost.minerals + rate.minerals - 1) / rate.minerals;
    std::string const expected = turns >= kNeverTurns ? std::string("Never")
                                                      : std::to_string(turns / 10) + "." + std::to_string(turns % 10) +
                                                            " years";
    EXPECT_EQ(queueTimeText(rules, state, colony().queue, rate), expected);
    game::Resources const usage = queueUsage(rules, state, human, homeRef(), colony().queue);
    // One turn can never draw more than the rate, however much the queue still has to pay.
    EXPECT_LE(usage.minerals, rate.minerals);
}

TEST(QueueYears, TenTurnsAYearAndNever) {
    // Zero turns is raised to one. Above that the text is the turns divided by ten with one
    // decimal: 15 gives 15 / 10 = 1 and 15 % 10 = 5. From 9999 on, and for negative numbers, it is
    // "Never", so 9998 is the last count shown in years.
    EXPECT_EQ(yearsText(0), "0.1 years");
    EXPECT_EQ(yearsText(1), "0.1 years");
    EXPECT_EQ(yearsText(15), "1.5 years");
    EXPECT_EQ(yearsText(9998), "999.8 years");
    EXPECT_EQ(yearsText(9999), "Never");
    EXPECT_EQ(yearsText(-1), "Never");
}

TEST(QueueModes, EmergencyThenSlowThenNothing) {
    game::ConstructionQueue queue;
    EXPECT_EQ(queueModeText(queue), "");
    queue.slow_turns = 3;
    EXPECT_EQ(queueModeText(queue), "Slow (3 turns left)");
    // The slow turns are still set to 3 here, so this shows that emergency wins when both apply.
    // Slow mode prints the turns left, emergency mode its own count out of ten.
    queue.emergency = 1;
    queue.emergency_turns = 4;
    EXPECT_EQ(queueModeText(queue), "Emergency (4 of 10 turns)");
}

TEST(QueueProgress, PaidShareOverAllResources) {
    EXPECT_EQ(progressFraction({}, {}), 0.0);
    // Each resource's payment is capped at its cost before the sums are taken: 50 + 100 + 0 = 150
    // paid of 200, or 0.75. The overpaid 50 and the 7 of a resource that costs nothing must not
    // fill the bar.
    EXPECT_EQ(progressFraction({100, 100, 0}, {50, 150, 7}), 0.75);
    // Negative costs and payments count as zero, which leaves 0 of 100. A cost of nothing, as in
    // the first check, gives 0.0 and no division by zero.
    EXPECT_EQ(progressFraction({100, -5, 0}, {-10, 0, 0}), 0.0);
}

TEST(OneTurnsWorth, HeldToOneAndTheLargestCount) {
    // The count is how many whole items one turn's rate pays for, taken from the scarcest resource
    // and held between 1 and the queue's limit. In the row with two costs, 1000 / 100 gives 10 and
    // 100 / 50 gives 2, so the answer is 2. The row with INT64_MAX shows that neither the small
    // tolerance nor the narrowing to 32 bits may overflow.
    struct Case {
        game::Resources cost;
        game::Resources rate;
        std::int32_t count;
    } const cases[] = {
        {{0, 0, 0}, {100, 0, 0}, game::cmd::kMaxQueueItemCount},  // free items: as many as allowed
        {{100, 0, 0}, {0, 0, 0}, 1},                              // no rate
        {{100, 0, 0}, {100, 0, 0}, 1},                            // rate equal to the cost
        {{100, 0, 0}, {200, 0, 0}, 2},
        {{100, 0, 0}, {199, 0, 0}, 1},
        {{10000, 0, 0}, {19999, 0, 0}, 2},                        // short by less than one part in 10,001
        {{10000, 0, 0}, {19998, 0, 0}, 1},
        {{100, 50, 0}, {1000, 100, 0}, 2},                        // the scarcest resource decides
        {{100, 0, 0}, {50, 0, 0}, 1},                             // not even one: still one
        {{1, 0, 0}, {INT64_MAX, 0, 0}, game::cmd::kMaxQueueItemCount},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.count);
        EXPECT_EQ(oneTurnsWorth(each.cost, each.rate), each.count);
    }
}

TEST_F(QueueTexts, OneTurnsWorthAtTheColonysRate) {
    game::Resources const rate = rules.constructionRate(state, human, homeRef());
    game::QueueItem const silo = facilityItem("Mineral Silo", 7);
    game::QueueItem one = silo;
    one.count = 1;
    // The silo item has a count of 7, but the result must equal that for a single one: the count
    // already on the item plays no part in the cost per piece.
    EXPECT_EQ(oneTurnsWorth(rules, state, human, homeRef(), silo), oneTurnsWorth(rules.queueItemCost(state, one), rate));
    // Without people there is no rate, and the answer falls back to the least count, one.
    colony().population.clear();
    EXPECT_EQ(oneTurnsWorth(rules, state, human, homeRef(), silo), 1);
}

TEST(ReorderMoves, GiveTheWantedOrder) {
    QueueRef const ref{game::ObjectId{3}, game::VehicleId::none()};
    // The list gives old positions in their new order, so the order already in place needs no
    // moves.
    std::vector<std::uint32_t> const same{0, 1, 2};
    EXPECT_TRUE(reorderMoves(ref, same).empty());
    std::vector<std::uint32_t> const lastFirst{2, 0, 1};
    std::vector<game::cmd::QueueMove> const moves = reorderMoves(ref, lastFirst);
    ASSERT_EQ(moves.size(), 1U);
    // {2, 0, 1} puts the old third item first. One move from 2 to 0 does it, because the other two
    // shift down by themselves.
    EXPECT_EQ(moves[0], (game::cmd::QueueMove{ref, 2, 0}));
    // Applying the moves to the labels gives the wanted order.
    std::vector<std::uint32_t> const wanted{3, 1, 0, 2};
    std::vector<std::uint32_t> items{0, 1, 2, 3};
    // The moves work one after another, each on the list the one before it left, and to_index
    // counts after the item has been taken out. From 0, 1, 2, 3 the moves 3 to 0 and then 2 to 1
    // would give 3, 1, 0, 2. Reading all indexes against the first list would give a wrong order.
    for (game::cmd::QueueMove const& move : reorderMoves(ref, wanted)) {
        std::uint32_t const moved = items[move.from_index];
        items.erase(items.begin() + move.from_index);
        items.insert(items.begin() + move.to_index, moved);
    }
    EXPECT_EQ(items, wanted);
    // Two entries allow only the positions 0 and 1, so the 7 makes the order invalid and no move
    // at all is made, not even a partial one.
    std::vector<std::uint32_t> const unknown{7, 0};
    EXPECT_TRUE(reorderMoves(ref, unknown).empty());
}

TEST_F(QueueTexts, ListsTheEmpiresQueuesInTheBuilderOrder) {
    game::Vehicle& ship = firstShip();
    std::vector<QueueEntry> entries = listQueues(rules, state, human);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().ref, homeRef());
    EXPECT_EQ(entries.front().name, state.findObject(home)->name);
    // Lists the queues anew on each call, because the ship is changed between calls. Answers the
    // kind as a number so that -1 can stand for "not listed".
    auto const listed = [&](game::VehicleId id) {
        for (QueueEntry const& entry : listQueues(rules, state, human)) {
            if (entry.ref.vehicle == id) return static_cast<int>(entry.kind);
        }
        return -1;
    };
    // Yard-less and empty: not a queue; with an item: a queue of kind ship.
    EXPECT_EQ(listed(ship.id), -1);
    // A default item is enough: for a ship without a yard it is having an item at all that puts
    // its queue on the list.
    ship.queue.items.push_back(game::QueueItem{});
    EXPECT_EQ(listed(ship.id), static_cast<int>(QueueKind::Ship));
    // The item is still queued, so a mothballed ship is left out for its status alone.
    ship.status = game::kVehicleMothballed;
    EXPECT_EQ(listed(ship.id), -1);
    // Every listed builder stands in the engine's order.
    ship.status = game::kVehicleNormal;
    // Read after the ship is back to normal, so that both lists describe the same state.
    std::vector<game::Builder> const builders = rules.empireBuilders(state, human);
    entries = listQueues(rules, state, human);
    // Has to stop the test on a mismatch, since the loop reads both lists with one index.
    ASSERT_EQ(entries.size(), builders.size());
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].ref, builders[i].target);
    // Nothing of another empire.
    game::EmpireId const computer = firstOfKind(state, kComputer);
    for (QueueEntry const& entry : listQueues(rules, state, computer)) EXPECT_NE(entry.ref, homeRef());
    // The same place answers nothing for an empire that does not own it.
    EXPECT_EQ(findQueue(state, computer, homeRef()), nullptr);
    // Compares addresses: the result points into the game state and is not a copy, so a change
    // made through it changes the game.
    EXPECT_EQ(findQueue(state, human, homeRef()), &colony().queue);
    EXPECT_EQ(findQueue(state, human, QueueRef{game::ObjectId::none(), ship.id}), &ship.queue);
}

TEST_F(QueueTexts, UpgradesEachFamilyOnceEvenPastAFacilityAtTheBestLevel) {
    game::Empire& empire = *state.findEmpire(human);
    empire.research.tech_levels.assign(rules.techAreas.size(), 10);
    std::int32_t const best = facility("Mineral Bore III");
    // The best facility comes first on purpose: meeting one that needs no upgrade must not hide
    // the two lesser ones of its family behind it. They become one item, naming the target
    // facility, with a count of 2.
    colony().facilities = {best, facility("Mineral Bore I"), facility("Mineral Bore I")};
    std::vector<game::QueueItem> const items = upgradeItems(rules, state, human, colony(), false);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].kind, game::kQueueItemUpgrade);
    EXPECT_EQ(items[0].facility, best);
    EXPECT_EQ(items[0].count, 2);
    colony().queue.items = {items[0]};
    // With the last argument false, upgrades already in the queue are not offered again; with true
    // the queue is disregarded and the same item comes back.
    EXPECT_TRUE(upgradeItems(rules, state, human, colony(), false).empty());
    EXPECT_EQ(upgradeItems(rules, state, human, colony(), true).size(), 1U);
    EXPECT_EQ(queueItemName(rules, state, items[0]), "Upg. Mineral Bore III");

    colony().queue.items = {facilityItem("Mineral Bore I"), facilityItem("Mineral Bore III")};
    std::vector<ReplaceableFacility> const replaced = replaceableFacilities(rules, state, human, colony());
    ASSERT_EQ(replaced.size(), 1U);
    // The result pairs a queue position with the facility to build instead. Position 0 holds the
    // outdated bore; position 1 already holds the best one and is not listed.
    EXPECT_EQ(replaced[0], (ReplaceableFacility{0, static_cast<std::uint32_t>(best)}));
}

TEST_F(QueueTexts, ScrapsAFacilityTypeFromTheLastSlot) {
    std::int32_t const silo = facility("Mineral Silo");
    colony().facilities = {silo, facility("Mineral Bore I"), silo};
    std::vector<game::cmd::Scrap> const commands =
        facilityScrapCommands(state, human, static_cast<std::uint32_t>(silo), {});
    ASSERT_EQ(commands.size(), 2U);
    // The highest slot comes first: taking out slot 2 leaves slot 0 where it is, while the other
    // way round the second command could hit a shifted slot.
    EXPECT_EQ(commands[0].facility_slot, 2);
    EXPECT_EQ(commands[1].facility_slot, 0);
    for (game::cmd::Scrap const& scrap : commands) {
        EXPECT_EQ(scrap.facility_planet, home);
        EXPECT_TRUE(scrap.vehicle.isNone());
        EXPECT_TRUE(scrap.type_wide);
        EXPECT_EQ(scrap.move_first, game::Location{});
    }
    // An empty planet list, as passed above, means no restriction. A list that does not name the
    // colony's planet filters its facilities out.
    std::vector<game::ObjectId> const elsewhere{game::ObjectId{home.value + 1}};
    EXPECT_TRUE(facilityScrapCommands(state, human, static_cast<std::uint32_t>(silo), elsewhere).empty());
}

TEST_F(QueueTexts, SummarisesAColony) {
    colony().queue.items = {facilityItem("Mineral Silo")};
    ColonySummary const summary = colonySummary(rules, state, colony());
    EXPECT_EQ(summary.name, state.findObject(home)->name);
    // The size is an index into the rules' table and must lie within it.
    EXPECT_LT(summary.planetSize, rules.planetSizes.size());
    EXPECT_GT(summary.population, 0);
    EXPECT_FALSE(summary.mood.empty());
    EXPECT_EQ(summary.facilities, static_cast<std::int32_t>(colony().facilities.size()));
    EXPECT_EQ(summary.queueLabel, "Mineral Silo");
    EXPECT_EQ(summary.timeText, "0.1 years");
    colony().population.clear();
    // A colony without people has no mood, and its text is empty instead of naming one.
    EXPECT_EQ(colonySummary(rules, state, colony()).mood, "");
}

TEST_F(QueueTexts, SystemWideAbilitiesAndBuilders) {
    EXPECT_TRUE(isSystemWideAbility(game::AbilityType::LongRangeScannerSystem));
    EXPECT_TRUE(isSystemWideAbility(game::AbilityType::ShieldModifierSystem));
    EXPECT_FALSE(isSystemWideAbility(game::AbilityType::SpaceYard));
    // An ID that no facility has is accepted and gives an empty list, as does a known facility
    // without such an ability.
    EXPECT_TRUE(systemWideAbilitiesPresent(rules, state, human, home, 1000000).empty());
    EXPECT_TRUE(systemWideAbilitiesPresent(rules, state, human, home, static_cast<std::uint32_t>(facility("Mineral Silo")))
                    .empty());
    game::Vehicle& ship = firstShip();
    // This ship has no space yard, so it cannot build, even though it does own a queue object.
    EXPECT_FALSE(vehicleCanBuild(rules, state, ship));
    EXPECT_FALSE(isUnitDesign(rules, state.designs[static_cast<std::size_t>(ship.design)]));
}

}  // namespace
}  // namespace vastrel::client::classic
