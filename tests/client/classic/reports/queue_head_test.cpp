// What the report panels say of a construction queue: the head item's name
// and the time it still takes, the latter always the queue forecast's own.

#include "client/classic/main_window_state.h"

#include "client/classic/reports/queue_head.h"
#include "sdk/views/queue_forecast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Checks the name shown for the first item of a construction queue, the time it still needs, and
// which ships can build at all. Queues are put together by hand from items made by the helper
// below, then read by the panel functions with the fixture's rules and state. The time is checked
// twice, against a fixed text and against the queue forecast, so that the panel and the forecast
// cannot drift apart.
class QueueHead : public MainWindowState {
protected:
    [[nodiscard]] game::QueueItem facilityItem(std::int32_t facility, std::int32_t count = 1) const {
        game::QueueItem item;
        item.kind = game::kQueueItemFacility;
        item.facility = facility;
        item.count = count;
        return item;
    }
};

// A count above one is added as " x 2". An index that leads nowhere gives a fallback: design 4096
// and facility -1 read as unknown, while an upgrade of a lost facility keeps only "Upg." with no
// trailing space.
TEST_F(QueueHead, TheHeadItemByNameAndCount) {
    std::int32_t const ship = warship(kViewer);
    std::string const facility = rules.facilities[0].name;
    std::string const shipName = state.designs[static_cast<std::size_t>(ship)].name;
    struct Case {
        game::QueueItem item;
        std::string name;
    };
    game::QueueItem design;
    design.design = ship;
    game::QueueItem missing = design;
    missing.design = 4096;
    game::QueueItem upgrade = facilityItem(0);
    upgrade.kind = game::kQueueItemUpgrade;
    game::QueueItem lostUpgrade = upgrade;
    lostUpgrade.facility = 1 << 20;
    for (Case const& c : {Case{facilityItem(0), facility}, Case{facilityItem(0, 2), facility + " x 2"},
                          Case{design, shipName}, Case{missing, "Unknown design"},
                          Case{facilityItem(-1), "Unknown facility"}, Case{upgrade, "Upg. " + facility},
                          Case{lostUpgrade, "Upg."}}) {
        SCOPED_TRACE(c.name);
        game::ConstructionQueue queue;
        // The second item, with its count of 7, must leave no trace in the name.
        queue.items = {c.item, facilityItem(0, 7)};
        EXPECT_EQ(queueHeadName(rules, state, queue), c.name);
    }
    EXPECT_EQ(queueHeadName(rules, state, game::ConstructionQueue{}), "None");
}

TEST_F(QueueHead, TheTimeLeftIsTheForecastsInYears) {
    game::Resources const cost = rules.queueItemCost(state, facilityItem(0));
    // A free item would need no resources, and the cases that depend on the rate would then mean
    // nothing.
    ASSERT_GT(cost.minerals + cost.organics + cost.radioactives, 0);
    game::QueueItem paid = facilityItem(0);
    paid.spent = cost;
    struct Case {
        char const* what;
        std::vector<game::QueueItem> items;
        bool onHold;
        game::Resources rate;
        std::string text;
    };
    // Ten turns make a year. A paid item still takes one turn, "0.1 years", even at a rate of
    // zero, whereas an unpaid one at that rate is "Never". The last case rounds a tenth of the
    // cost up: 25 gives 2 + 1 = 3 a turn, which covers it within ten turns, where 2 a turn would
    // bring only 20.
    for (Case const& c : {
             Case{"empty", {}, false, {100, 100, 100}, ""},
             Case{"on hold", {facilityItem(0)}, true, {100, 100, 100}, "On Hold"},
             Case{"no rate", {facilityItem(0)}, false, {0, 0, 0}, "Never"},
             Case{"paid in full", {paid}, false, {0, 0, 0}, "0.1 years"},
             Case{"a turn's worth", {facilityItem(0)}, false, cost, "0.1 years"},
             Case{"a tenth a turn", {facilityItem(0)}, false, {cost.minerals / 10 + (cost.minerals % 10 != 0),
                                                              cost.organics / 10 + (cost.organics % 10 != 0),
                                                              cost.radioactives / 10 + (cost.radioactives % 10 != 0)},
                  "1.0 years"},
         }) {
        SCOPED_TRACE(c.what);
        game::ConstructionQueue queue;
        queue.items = c.items;
        queue.on_hold = c.onHold ? 1 : 0;
        EXPECT_EQ(queueTimeRemaining(rules, state, queue, c.rate), c.text);
        // An empty queue has no first forecast to read, and a queue on hold shows words instead of
        // a time.
        if (c.items.empty() || c.onHold) continue;
        std::int32_t const turns = sdk::forecastQueueItems(rules, state, queue, c.rate).front().turns;
        // Only a positive number of turns can be written as years: 10 turns give "1.0 years" and 1
        // turn gives "0.1 years".
        if (turns > 0) {
            EXPECT_EQ(c.text, std::to_string(turns / 10) + "." + std::to_string(turns % 10) + " years");
        }
    }
}

// The yard component is what lets a ship build; the plain warship lacks it and is refused. The
// status is then overwritten, not combined, so being mothballed is shown to stop the yard by
// itself, without the cloak set before it.
TEST_F(QueueHead, ACloakedOrYardlessShipCannotBuild) {
    game::VehicleId const yard = vehicle(kViewer, design(kViewer, "Cruiser", {"Ion Drive I", "Yard Assembly Frame"}), {});
    game::VehicleId const plain = vehicle(kViewer, warship(kViewer), {});
    EXPECT_TRUE(vehicleCanBuild(rules, state, at(yard)));
    EXPECT_FALSE(vehicleCanBuild(rules, state, at(plain)));
    at(yard).status = game::kVehicleCloaked;
    EXPECT_FALSE(vehicleCanBuild(rules, state, at(yard)));
    at(yard).status = game::kVehicleMothballed;
    EXPECT_FALSE(vehicleCanBuild(rules, state, at(yard)));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
