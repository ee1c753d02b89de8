/*
 * Checks the commands that edit a construction queue: add, remove, move, set the count and set the
 * switches. A test fills queues directly through queueOf(), sends one command at a time through
 * expectDone() or expectRefused(), and reads the queue back. Since expectRefused() also compares
 * the whole state, a refusal that had already changed something would fail as well. Queues belong
 * to a colony or to a vehicle, and a target names one or the other.
 */
#include "queue_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::colonyTarget;
using testing::facilityItem;
using testing::QueueFixture;
using testing::upgradeItem;
using testing::vehicleItem;
using testing::vehicleTarget;

// The extremes stand for positions, counts and waypoints far outside any real range, where
// careless arithmetic would overflow.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// The largest unsigned index, which turns into -1 if it is converted to a signed 32-bit number.
constexpr std::uint32_t kUint32Max = std::numeric_limits<std::uint32_t>::max();

// Three vehicle items told apart by their counts 1, 2 and 3.
std::vector<QueueItem> threeItems(std::int32_t design) {
    return {vehicleItem(design, 1), vehicleItem(design, 2), vehicleItem(design, 3)};
}

// Reduces a queue to its counts in order, which is enough to follow items from threeItems(): a
// result of {1, 3} means the middle one has gone.
std::vector<std::int32_t> countsOf(ConstructionQueue const& queue) {
    std::vector<std::int32_t> counts;
    for (QueueItem const& item : queue.items) counts.push_back(item.count);
    return counts;
}

// --- QueueAdd ---

TEST(QueueAdd, RefusesWithTheBuildCheckAndChangesNothing) {
    QueueFixture f;
    // The queue starts with items in it, so a refusal that dropped or reordered them would show up
    // in the state comparison.
    f.queueOf(f.home).items = threeItems(f.skiff);
    struct Case {
        QueueTarget target;
        QueueItem item;
        std::string refusal;
    };
    // The upgrade is refused because the fixture gives home no facilities. The last case has a
    // valid count and target, so its kind, 3, is what gets it refused.
    Case const cases[] = {
        {colonyTarget(f.foreign), vehicleItem(f.skiff), "Not your planet"},
        {vehicleTarget(f.plainShip), vehicleItem(f.skiff), "This vehicle has no space yard"},
        {colonyTarget(f.home), vehicleItem(f.foreignDesign), "We do not own the design of the Visitor"},
        {colonyTarget(f.home), vehicleItem(-1), "There is no such vehicle design"},
        {colonyTarget(f.home), facilityItem(9999), "There is no such facility"},
        {colonyTarget(f.home), upgradeItem(f.facility("Mineral Bore I")), "Nothing to upgrade here"},
        {colonyTarget(f.home), QueueItem{3, -1, -1, 1, {}}, "Unknown item"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.refusal);
        f.expectRefused(cmd::QueueAdd{c.target, c.item, -1}, c.refusal);
    }
    // The empire giving the command is the one checked.
    f.expectRefused(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff), -1}, "Not your planet", 1);
}

// With three items queued, positions 0 to 2 insert before the item at that index. Position 3 is
// the end, and a negative or larger position appends too instead of being refused.
TEST(QueueAdd, InsertsAtAPositionInsideTheQueueAndAppendsOtherwise) {
    struct Case {
        std::int32_t position;
        std::vector<std::int32_t> counts;
    };
    Case const cases[] = {
        {0, {9, 1, 2, 3}},       {1, {1, 9, 2, 3}},       {2, {1, 2, 9, 3}},
        {3, {1, 2, 3, 9}},       {-1, {1, 2, 3, 9}},      {100, {1, 2, 3, 9}},
        {kInt32Max, {1, 2, 3, 9}}, {kInt32Min, {1, 2, 3, 9}}, {-2, {1, 2, 3, 9}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.position);
        // A new fixture for each case, since the command before has already changed its queue.
        QueueFixture f;
        f.queueOf(f.home).items = threeItems(f.skiff);
        f.expectDone(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff, 9), c.position});
        EXPECT_EQ(countsOf(f.queueOf(f.home)), c.counts);
    }
}

// In an empty queue even position 0 is the end, so the three positions must give the same one-item
// queue.
TEST(QueueAdd, AppendsToAnEmptyQueueWhateverThePosition) {
    for (std::int32_t const position : {-1, 0, 5}) {
        QueueFixture f;
        f.expectDone(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff), position});
        EXPECT_EQ(f.queueOf(f.home).items, std::vector<QueueItem>{vehicleItem(f.skiff)});
    }
}

TEST(QueueAdd, StartsTheItemWithNothingSpentAndOnlyTheFieldItsKindReads) {
    QueueFixture f;
    std::int32_t const bore = f.facility("Mineral Bore I");
    QueueItem given = facilityItem(bore, 1);
    // Payment claimed by the sender must not reach the queue, or an item could start partly paid
    // for. The ship below tries the same with negative amounts.
    given.spent = Resources{500, 20, 3};
    given.design = f.skiff;  // a facility item names no design
    f.expectDone(cmd::QueueAdd{colonyTarget(f.home), given, -1});

    QueueItem ship = vehicleItem(f.skiff, 2);
    ship.facility = bore;  // nor a vehicle item a facility
    ship.spent = Resources{-1, -1, -1};
    f.expectDone(cmd::QueueAdd{colonyTarget(f.home), ship, -1});

    std::vector<QueueItem> const expected{facilityItem(bore, 1), vehicleItem(f.skiff, 2)};
    EXPECT_EQ(f.queueOf(f.home).items, expected);
    // The field that the kind does not read is stored as -1, whatever the command carried in it.
    EXPECT_EQ(f.queueOf(f.home).items[0].design, -1);
    EXPECT_EQ(f.queueOf(f.home).items[1].facility, -1);
}

// Zero is tried on a facility and a negative count on a vehicle, so the rule holds for both kinds.
TEST(QueueAdd, RefusesACountBelowOneAsSettingTheCountDoes) {
    QueueFixture f;
    f.expectRefused(cmd::QueueAdd{colonyTarget(f.home), facilityItem(f.facility("Mineral Bore I"), 0), -1},
                    "Count must be positive");
    f.expectRefused(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff, -40), -1}, "Count must be positive");
    EXPECT_TRUE(f.queueOf(f.home).items.empty());
}

// The limit itself is accepted and one more is refused. The two items name the same design yet
// stay separate entries, giving the counts {7, 10000}; they are not merged into one.
TEST(QueueAdd, KeepsTheCountsItIsGivenUpToTheLimit) {
    QueueFixture f;
    f.expectDone(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff, 7), -1});
    f.expectDone(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff, 10000), -1});
    EXPECT_EQ(countsOf(f.queueOf(f.home)), (std::vector<std::int32_t>{7, 10000}));
    f.expectRefused(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff, 10001), -1},
                    "Count must be at most 10000");
    f.expectRefused(cmd::QueueAdd{colonyTarget(f.home), facilityItem(f.facility("Mineral Bore I"), kInt32Max), -1},
                    "Count must be at most 10000");
}

TEST(QueueAdd, AQueueHoldsAtMost255Items) {
    QueueFixture f;
    // Fills the queue to one below the limit, so the next add is the last that fits.
    f.queueOf(f.home).items.assign(cmd::kMaxQueueItems - 1, vehicleItem(f.skiff, 1));
    f.expectDone(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff, 2), -1});
    EXPECT_EQ(f.queueOf(f.home).items.size(), cmd::kMaxQueueItems);
    // Position 0 would insert at the front, but a full queue refuses that just as it refuses an
    // append.
    f.expectRefused(cmd::QueueAdd{colonyTarget(f.home), vehicleItem(f.skiff, 3), 0}, "A queue holds at most 255 items");
}

TEST(QueueAdd, AnUpgradeCountsTheOlderFacilitiesOfItsFamily) {
    QueueFixture f;
    std::int32_t const boreI = f.facility("Mineral Bore I");
    std::int32_t const boreII = f.facility("Mineral Bore II");
    std::int32_t const boreIII = f.facility("Mineral Bore III");
    // The fixture starts each research area at level 1; the third bore needs more, so the level is
    // raised before its upgrade can be queued.
    f.state.empires[0].research.tech_levels[static_cast<std::size_t>(f.area("Material Sciences"))] = 5;
    // The upgrade to the third bore counts the two first bores and the second one, which makes 3.
    // The campus is of another family, and the third bore is not older than itself.
    f.colony(f.home).facilities = {boreI, f.facility("Research Campus I"), boreII, boreIII, boreI};

    QueueItem given = upgradeItem(boreIII);
    // A vehicle or facility item with this count would be refused as above the limit; here it is
    // replaced by 3.
    given.count = kInt32Max;  // the sender's count means nothing for an upgrade
    given.design = f.skiff;
    given.spent = Resources{10, 10, 10};
    f.expectDone(cmd::QueueAdd{colonyTarget(f.home), given, -1});

    QueueItem expected = upgradeItem(boreIII);
    expected.count = 3;
    EXPECT_EQ(f.queueOf(f.home).items, std::vector<QueueItem>{expected});
}

TEST(QueueAdd, AYardShipQueuesVehicles) {
    QueueFixture f;
    f.expectDone(cmd::QueueAdd{vehicleTarget(f.yardShip), vehicleItem(f.skiff, 2), -1});
    EXPECT_EQ(f.queueOf(f.yardShip).items, std::vector<QueueItem>{vehicleItem(f.skiff, 2)});
    // The ship has a queue of its own, so the colony of the same empire stays untouched.
    EXPECT_TRUE(f.queueOf(f.home).items.empty());
}

// --- QueueRemove ---

TEST(QueueRemove, TakesTheItemOutAndMovesTheRestUp) {
    // Indexes refer to the queue as it stands at each command. Removing 1 from {1, 2, 3} leaves
    // {1, 3}; removing 1 again takes the 3 that moved up, and removing 0 then empties the queue.
    QueueFixture f;
    f.queueOf(f.home).items = threeItems(f.skiff);
    f.expectDone(cmd::QueueRemove{colonyTarget(f.home), 1});
    EXPECT_EQ(countsOf(f.queueOf(f.home)), (std::vector<std::int32_t>{1, 3}));
    f.expectDone(cmd::QueueRemove{colonyTarget(f.home), 1});
    f.expectDone(cmd::QueueRemove{colonyTarget(f.home), 0});
    EXPECT_TRUE(f.queueOf(f.home).items.empty());
}

TEST(QueueRemove, RefusesQueuesAndItemsThatAreNotThere) {
    QueueFixture f;
    f.queueOf(f.home).items = threeItems(f.skiff);
    // The foreign queues hold items, so index 0 exists there and the refusal must come from who
    // owns the queue.
    f.queueOf(f.foreign).items = threeItems(f.foreignDesign);
    f.queueOf(f.foreignYardShip).items = threeItems(f.foreignDesign);
    f.expectRefused(cmd::QueueRemove{colonyTarget(f.foreign), 0}, "No such queue");
    f.expectRefused(cmd::QueueRemove{colonyTarget(f.barren), 0}, "No such queue");
    // An id far beyond the planets in the galaxy has to be refused without being used as an index.
    f.expectRefused(cmd::QueueRemove{colonyTarget(ObjectId{kInt32Max}), 0}, "No such queue");
    f.expectRefused(cmd::QueueRemove{vehicleTarget(f.foreignYardShip), 0}, "No such queue");
    f.expectRefused(cmd::QueueRemove{vehicleTarget(VehicleId{12345}), 0}, "No such queue");
    // With three items the valid indexes are 0 to 2, so 3 is the first one past the end.
    f.expectRefused(cmd::QueueRemove{colonyTarget(f.home), 3}, "No such item");
    f.expectRefused(cmd::QueueRemove{colonyTarget(f.home), kUint32Max}, "No such item");
    // This colony belongs to empire 0 and its queue is empty, so the queue is found and the item
    // is what is missing.
    f.expectRefused(cmd::QueueRemove{colonyTarget(f.tiny), 0}, "No such item");
}

// --- QueueMove ---

TEST(QueueMove, PutsTheItemAtItsNewPlace) {
    struct Case {
        std::uint32_t from;
        std::uint32_t to;
        std::vector<std::int32_t> counts;
    };
    // The target is the index the item has afterwards, in a queue it was first taken out of. For 0
    // to 2, removing the 1 leaves {2, 3}, and inserting it at 2 gives {2, 3, 1}. Moving an item to
    // its own place succeeds and changes nothing.
    Case const cases[] = {
        {0, 2, {2, 3, 1}},  // the last index puts it at the end
        {2, 0, {3, 1, 2}}, {0, 1, {2, 1, 3}}, {1, 2, {1, 3, 2}}, {2, 1, {1, 3, 2}}, {1, 1, {1, 2, 3}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        QueueFixture f;
        f.queueOf(f.yardShip).items = threeItems(f.skiff);
        f.expectDone(cmd::QueueMove{vehicleTarget(f.yardShip), c.from, c.to});
        EXPECT_EQ(countsOf(f.queueOf(f.yardShip)), c.counts);
    }
}

TEST(QueueMove, RefusesQueuesAndPositionsThatAreNotThere) {
    QueueFixture f;
    f.queueOf(f.home).items = threeItems(f.skiff);
    f.queueOf(f.foreign).items = threeItems(f.foreignDesign);
    f.expectRefused(cmd::QueueMove{colonyTarget(f.foreign), 0, 1}, "No such queue");
    // Equal positions make no difference here: the queue must belong to the empire before a move
    // that would do nothing can succeed.
    f.expectRefused(cmd::QueueMove{vehicleTarget(f.foreignYardShip), 0, 0}, "No such queue");
    f.expectRefused(cmd::QueueMove{colonyTarget(f.home), 3, 0}, "No such item");
    // The target is checked like the source. Unlike QueueAdd, a position past the end is refused
    // and does not mean the end.
    f.expectRefused(cmd::QueueMove{colonyTarget(f.home), 0, 3}, "No such item");
    // Two equal indexes out of range must not pass as a move of an item to its own place.
    f.expectRefused(cmd::QueueMove{colonyTarget(f.home), kUint32Max, kUint32Max}, "No such item");
}

// --- QueueSetCount ---

TEST(QueueSetCount, ChangesHowManyAreBuiltTogether) {
    // Both vehicle and facility items take a new count, up to the same limit of 10000 that
    // QueueAdd applies.
    QueueFixture f;
    f.queueOf(f.home).items = {vehicleItem(f.skiff, 1), facilityItem(f.facility("Mineral Bore I"), 1)};
    f.expectDone(cmd::QueueSetCount{colonyTarget(f.home), 0, 5});
    f.expectDone(cmd::QueueSetCount{colonyTarget(f.home), 1, 10000});
    EXPECT_EQ(countsOf(f.queueOf(f.home)), (std::vector<std::int32_t>{5, 10000}));
}

TEST(QueueSetCount, RefusesEveryBadCountAndTarget) {
    QueueFixture f;
    f.queueOf(f.home).items = {vehicleItem(f.skiff, 2), upgradeItem(f.facility("Mineral Bore II"))};
    // The upgrade starts at a count of 2, so the 3 tried below is a real change to it.
    f.queueOf(f.home).items[1].count = 2;
    f.queueOf(f.foreign).items = threeItems(f.foreignDesign);
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.foreign), 0, 4}, "No such queue");
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.home), 2, 4}, "No such item");
    // Both the index and the count are bad. The answer names the item, so the item is looked up
    // before the count is judged.
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.home), kUint32Max, 0}, "No such item");
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.home), 0, 0}, "Count must be positive");
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.home), 0, kInt32Min}, "Count must be positive");
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.home), 0, 10001}, "Count must be at most 10000");
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.home), 1, 3},
                    "An upgrade converts every older facility; its count is fixed");
    // A count below one is reported before the rule on upgrades, which is why this text differs
    // from the one above.
    f.expectRefused(cmd::QueueSetCount{colonyTarget(f.home), 1, 0}, "Count must be positive");
}

// --- QueueFlags ---

cmd::QueueFlags flags(QueueTarget target, bool onHold, bool repeat, bool emergency, std::int32_t waypoint) {
    // The three switches are plain bools in a row, so their order at the call sites matters: on
    // hold, repeat, emergency.
    return cmd::QueueFlags{target, onHold, repeat, emergency, waypoint};
}

TEST(QueueFlags, SetsTheSwitchesAndTheWaypoint) {
    QueueFixture f;
    f.expectDone(flags(colonyTarget(f.home), true, true, false, 9));
    // The reference is read again after the next command, so it also shows that the command edits
    // the queue in place.
    ConstructionQueue const& queue = f.queueOf(f.home);
    EXPECT_EQ(queue.on_hold, 1);
    EXPECT_EQ(queue.repeat, 1);
    EXPECT_EQ(queue.emergency, 0);
    EXPECT_EQ(queue.auto_waypoint, 9);

    // The command carries all the switches and replaces them together: on_hold goes back to 0
    // because false was sent, while repeat stays at 1 because true was sent again.
    f.expectDone(flags(colonyTarget(f.home), false, true, false, -1));
    EXPECT_EQ(queue.on_hold, 0);
    EXPECT_EQ(queue.repeat, 1);
    EXPECT_EQ(queue.auto_waypoint, -1);

    // Waypoints run from 0 to 9, with -1 accepted as well; this tries the lowest, on a vehicle's
    // queue.
    f.expectDone(flags(vehicleTarget(f.yardShip), false, false, false, 0));
    EXPECT_EQ(f.queueOf(f.yardShip).auto_waypoint, 0);
}

TEST(QueueFlags, RefusesOtherQueuesAndWaypointsBeyondTheTen) {
    QueueFixture f;
    f.expectRefused(flags(colonyTarget(f.foreign), true, false, false, -1), "No such queue");
    f.expectRefused(flags(vehicleTarget(f.foreignYardShip), true, false, false, -1), "No such queue");
    // A target with no planet is answered like one with a queue of another empire.
    f.expectRefused(flags(colonyTarget(ObjectId::none()), true, false, false, -1), "No such queue");
    // 10 and -2 lie just outside the accepted range of -1 to 9. The switches are sent as true, so
    // the state comparison also shows that none of them is set when the waypoint is refused.
    for (std::int32_t const waypoint : {10, -2, kInt32Max, kInt32Min}) {
        SCOPED_TRACE(waypoint);
        f.expectRefused(flags(colonyTarget(f.home), true, true, true, waypoint), "Invalid waypoint");
    }
}

TEST(QueueFlags, EmergencyBuildingIsPaidForWithAsManyTurnsOfRecovery) {
    QueueFixture f;
    ConstructionQueue& queue = f.queueOf(f.home);
    // A leftover count from earlier must be cleared when emergency building begins, or it would
    // add to the recovery owed later.
    queue.emergency_turns = 7;
    f.expectDone(flags(colonyTarget(f.home), false, false, true, -1));
    EXPECT_EQ(queue.emergency, 1);
    EXPECT_EQ(queue.emergency_turns, 0);

    // No turn is processed in this test, so the counter is set by hand.
    queue.emergency_turns = 3;  // three turns of emergency building
    f.expectDone(flags(colonyTarget(f.home), true, false, true, -1));
    EXPECT_EQ(queue.emergency, 1);
    EXPECT_EQ(queue.emergency_turns, 3) << "staying in emergency keeps its turns";
    EXPECT_EQ(queue.on_hold, 1);

    // Leaving emergency building turns the 3 turns spent in it into 3 slow turns.
    f.expectDone(flags(colonyTarget(f.home), false, false, false, -1));
    EXPECT_EQ(queue.emergency, 0);
    EXPECT_EQ(queue.slow_turns, 3);

    // Asking for emergency building while slow_turns is above zero refuses the whole command, so
    // the repeat switch and waypoint 4 sent with it are not taken either.
    f.expectRefused(flags(colonyTarget(f.home), false, true, true, 4),
                    "The yard is recovering from emergency construction");

    // The other switches still change while it recovers.
    f.expectDone(flags(colonyTarget(f.home), true, true, false, 4));
    EXPECT_EQ(queue.emergency, 0);
    EXPECT_EQ(queue.slow_turns, 3);
    EXPECT_EQ(queue.repeat, 1);
    EXPECT_EQ(queue.auto_waypoint, 4);

    // Ends the recovery by hand; from zero slow turns emergency building is allowed again.
    queue.slow_turns = 0;
    f.expectDone(flags(colonyTarget(f.home), false, false, true, -1));
    EXPECT_EQ(queue.emergency, 1);
}

}  // namespace
}  // namespace vastrel::game
