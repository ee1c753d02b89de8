// The construction step: builders paid in order from the treasury, the
// shortage reports, completion outcomes and repeats, the spending recorded,
// and the emergency and slow counters.

#include "construction_step_fixture.h"
#include "game/construction/queue_counters.h"

namespace vastrel::game::testing {
namespace {

// Each run() is one turn's construction step for our empire on a state that stays between calls,
// so a test can follow queues, log and counters over several turns. Resource figures are in the
// order minerals, organics, radioactives.
class ConstructionPhase : public ConstructionStepFixture {
protected:
    // A named colony of ours without a yard: it builds at the base rate of
    // 2,000 a resource, facilities and units only.
    ObjectId plainColony(std::string name, std::vector<QueueItem> items, Sector sector = Sector{3, 3}) {
        // The empty facility list is what leaves the colony without a yard; without that argument
        // it would get one.
        return yardColony(std::move(name), std::move(items), sector, {});
    }
    void run() { context->constructionPhase(kUs); }
    std::vector<QueueItem> const& queueOf(ObjectId planet) { return colonyAt(planet).queue.items; }
};

TEST_F(ConstructionPhase, FirstBuilderInOrderPaysAndTheNextFindsTheTreasuryShort) {
    ObjectId const first = plainColony("Alpha", {facilityItem(kHangar)}, Sector{1, 1});
    ObjectId const second = plainColony("Beta", {facilityItem(kHangar)}, Sector{2, 2});
    // A Hangar costs 600 minerals: Alpha pays it and leaves 400, too little for Beta's.
    us().stored = Resources{1000, 0, 0};
    run();
    EXPECT_EQ(colonyAt(first).facilities, std::vector<std::int32_t>{kHangar});
    EXPECT_TRUE(queueOf(first).empty());
    EXPECT_EQ(us().stored, (Resources{400, 0, 0}));
    EXPECT_EQ(us().economy.construction, (Resources{600, 0, 0}));
    ASSERT_EQ(titles(), (std::vector<std::string>{"Hangar completed", "Lack of Resources at Beta"}));
    LogEntry const& shortage = log()[1];
    EXPECT_EQ(shortage.text, "Nothing was built this turn: the treasury is short of Minerals.");
    EXPECT_EQ(shortage.subject, "planet:" + std::to_string(second.value));
    EXPECT_EQ(shortage.location, placeOf(second));
    EXPECT_EQ(shortage.category, 0);
    // The 400 minerals left are not put towards the item; a builder pays its turn's need in full
    // or nothing.
    EXPECT_EQ(queueOf(second).front().spent, Resources{});
}

TEST_F(ConstructionPhase, ShortageNamesTheShortResourcesInOrder) {
    struct Case {
        Resources stored;
        std::int32_t facility;
        std::string names;
    };
    for (Case const& c : {
             // A resource is named when the item needs more of it than is stored. The Biolab needs
             // no minerals, so an empty treasury is short of two; with 49 organics and 50
             // radioactives, 49 is too little and 50 is enough.
             Case{{0, 0, 0}, kBiolab, "Organics, Radioactives"},
             Case{{0, 49, 50}, kBiolab, "Organics"},
             Case{{0, 0, 0}, kHangar, "Minerals"},
             Case{{10, 60, 0}, kBunker, "Minerals, Radioactives"},
             Case{{0, 0, 0}, kBunker, "Minerals, Organics, Radioactives"},
         }) {
        state.empires[0].turn_log.clear();
        state.colonies.assign(state.colonies.size(), std::nullopt);
        plainColony("Alpha", {facilityItem(c.facility)});
        us().stored = c.stored;
        run();
        ASSERT_EQ(log().size(), 1U) << c.names;
        EXPECT_EQ(log()[0].text, "Nothing was built this turn: the treasury is short of " + c.names + ".");
        EXPECT_EQ(us().stored, c.stored) << "a shortage pays nothing at all";
    }
}

TEST_F(ConstructionPhase, YardShipShortageNamesItsVehicleSubject) {
    std::int32_t const freighter = design(kFreighterHull);  // (1,000, 0, 500)
    Vehicle& yard = yardShip(Location{kAway, Sector{4, 4}});
    yard.name = "Forge";
    yard.queue.items = {vehicleItem(freighter)};
    run();
    ASSERT_EQ(log().size(), 1U);
    EXPECT_EQ(log()[0].title, "Lack of Resources at Forge");
    EXPECT_EQ(log()[0].text, "Nothing was built this turn: the treasury is short of Minerals, Radioactives.");
    EXPECT_EQ(log()[0].subject, "hull:" + std::to_string(yard.design));
    EXPECT_EQ(log()[0].location, (Location{kAway, Sector{4, 4}}));
}

TEST_F(ConstructionPhase, YardShipDestroyedEarlierInTheTurnBuildsNothing) {
    std::int32_t const ship = design(kShipHull);  // costs nothing
    VehicleId const wreck = yardShip(Location{kAway, Sector{4, 4}}).id;
    // The ship costs nothing and the treasury cannot stop it, so the count of 0 has to.
    state.findVehicle(wreck)->queue.items = {vehicleItem(ship)};
    state.findVehicle(wreck)->count = 0;
    run();
    EXPECT_EQ(state.vehicles.size(), 1U);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(state.findVehicle(wreck)->queue.items.size(), 1U);
}

TEST_F(ConstructionPhase, HeadPaysItsNeedWhileTheWholeRateCountsAsSpent) {
    // Yard II costs (2,000, 0, 0); 500 of it is left.
    QueueItem nearlyPaid = facilityItem(kYardII);
    // 500 are due and the rate allows 2,000. Alpha pays 500, and the 1,500 left of the rate lapse;
    // the Shed behind costs nothing and still waits a turn.
    nearlyPaid.spent = Resources{1500, 0, 0};
    ObjectId const finishing = plainColony("Alpha", {nearlyPaid, facilityItem(kShed)}, Sector{1, 1});
    ObjectId const dear = plainColony("Beta", {facilityItem(kVault), facilityItem(kShed)}, Sector{2, 2});
    us().stored = Resources{10'000, 10'000, 10'000};
    run();
    EXPECT_EQ(colonyAt(finishing).facilities, std::vector<std::int32_t>{kYardII});
    EXPECT_EQ(queueOf(finishing), std::vector<QueueItem>{facilityItem(kShed)}) << "nothing passes to the next item";
    ASSERT_EQ(queueOf(dear).size(), 2U);
    // The Vault takes minerals alone, yet the full rate is noted in all three resources. So spent
    // is progress and not a record of payment; the treasury and the economy show what was paid.
    EXPECT_EQ(queueOf(dear).front().spent, (Resources{2000, 2000, 2000}));
    EXPECT_EQ(us().stored, (Resources{10'000 - 500 - 2000, 10'000, 10'000}));
    EXPECT_EQ(us().economy.construction, (Resources{2500, 0, 0}));
}

TEST_F(ConstructionPhase, ItemsThatCostNothingCompleteOnTheFirstTurn) {
    // 777 has no design and the upgrade covers 0 facilities; one item leaves the queue per turn,
    // so four items become 3, 2 and 1.
    ObjectId const home = yardColony("Alpha", {vehicleItem(777), upgradeItem(kYardII, 0), facilityItem(kShed),
                                               facilityItem(kShed)});
    us().stored = Resources{};
    // One item a turn: the vanished design goes, then the empty upgrade
    // (with its message), then one shed.
    run();
    EXPECT_EQ(queueOf(home).size(), 3U);
    EXPECT_TRUE(log().empty());
    run();
    EXPECT_EQ(queueOf(home).size(), 2U);
    EXPECT_EQ(titles(), std::vector<std::string>{"Alpha upgraded"});
    run();
    EXPECT_EQ(queueOf(home).size(), 1U);
    EXPECT_EQ(colonyAt(home).facilities, (std::vector<std::int32_t>{kYard, kShed}));
    EXPECT_EQ(us().economy.construction, Resources{});
}

TEST_F(ConstructionPhase, RateOfZeroIsNeverShortAndBuildsOnlyWhatCostsNothing) {
    setConstruction(kUs, 0);  // -100 with a yard: no rate at all
    ObjectId const idle = yardColony("Alpha", {facilityItem(kVault)}, Sector{1, 1});
    ObjectId const free = yardColony("Beta", {facilityItem(kShed)}, Sector{2, 2});
    // Guards the premise: with a rate above 0 the Vault would be short and the titles below would
    // differ.
    ASSERT_EQ(rules->constructionRate(state, kUs, at(idle)), Resources{});
    us().stored = Resources{};
    for (int turn = 0; turn < 3; ++turn) run();
    // Need is capped by the rate, so at a rate of 0 the Vault asks for 0 of an empty treasury, and
    // 0 is not short of 0. It waits three turns without a message.
    EXPECT_EQ(titles(), std::vector<std::string>{"Shed completed"});
    EXPECT_EQ(queueOf(idle).front().spent, Resources{});
    EXPECT_TRUE(queueOf(free).empty());
    // A debt is a shortage even of nothing.
    us().stored = Resources{0, -1, 0};
    // Alpha still asks for 0, but -1 is less than 0, so Organics is named while the two at 0 are
    // not.
    run();
    EXPECT_EQ(log().back().text, "Nothing was built this turn: the treasury is short of Organics.");
}

TEST_F(ConstructionPhase, BlockedItemsLeaveTheQueueBeforePaying) {
    std::int32_t const ship = design(kShipHull);
    std::int32_t const fighter = design(kPodHull);
    ObjectId const noYard = plainColony("Alpha", {vehicleItem(ship), facilityItem(kVault), vehicleItem(ship),
                                                   vehicleItem(fighter)},
                                        Sector{1, 1});
    ObjectId const held = plainColony("Beta", {vehicleItem(ship), facilityItem(kVault)}, Sector{2, 2});
    colonyAt(held).queue.on_hold = 1;
    us().stored = Resources{10'000, 10'000, 10'000};
    run();
    // Both ships go in one step, from the head and from behind the Vault, and the Vault that comes
    // to the front is paid in the same turn. The pod is a unit and needs no yard.
    ASSERT_EQ(queueOf(noYard).size(), 2U);
    EXPECT_EQ(queueOf(noYard)[0].facility, kVault);
    EXPECT_EQ(queueOf(noYard)[0].spent, (Resources{2000, 2000, 2000}));
    EXPECT_EQ(queueOf(noYard)[1], vehicleItem(fighter));
    // On hold: cleared of what it cannot build, and nothing paid.
    ASSERT_EQ(queueOf(held).size(), 1U);
    EXPECT_EQ(queueOf(held)[0].spent, Resources{});
}

TEST_F(ConstructionPhase, ThreeBuildersAtTheShipLimitGetOneReportAndKeepTheirItems) {
    std::int32_t const ship = design(kShipHull);  // costs nothing
    state.options.max_ships_per_player = 1;
    ObjectId const a = yardColony("Alpha", {vehicleItem(ship)}, Sector{1, 1});
    ObjectId const b = yardColony("Beta", {vehicleItem(ship)}, Sector{2, 2});
    ObjectId const c = yardColony("Gamma", {vehicleItem(ship)}, Sector{4, 4});
    vehicle(kUs, ship, placeOf(a));
    run();
    // One report for the empire in a turn, from the first builder turned away.
    EXPECT_EQ(titles(), std::vector<std::string>{"Alpha cannot build " + state.designs[0].name});
    for (ObjectId const planet : {a, b, c}) EXPECT_EQ(queueOf(planet), std::vector<QueueItem>{vehicleItem(ship)});
    // With repeat too, and again next turn.
    colonyAt(a).queue.repeat = 1;
    run();
    EXPECT_EQ(log().size(), 2U);
    EXPECT_EQ(queueOf(a), std::vector<QueueItem>{vehicleItem(ship)});
    EXPECT_EQ(state.vehicles.size(), 1U);
}

TEST_F(ConstructionPhase, PaymentForABuildThatFailsIsLostAndStillReported) {
    std::int32_t const freighter = design(kFreighterHull);  // (1,000, 0, 500)
    state.options.max_ships_per_player = 0;
    QueueItem item = vehicleItem(freighter);
    item.spent = Resources{600, 0, 500};
    ObjectId const home = yardColony("Alpha", {item});  // the yard: (500, 300, 0) a turn
    us().stored = Resources{1000, 1000, 1000};
    run();
    // Minerals: 1,000 - 600 = 400 are due and within the yard's 500; radioactives are already
    // covered. The item is thus paid off, and the money is gone although no ship appears.
    EXPECT_EQ(us().economy.construction, (Resources{400, 0, 0}));
    EXPECT_EQ(us().stored, (Resources{600, 1000, 1000}));
    // Equal to a new item, so spent is back at 0 and the 600 and 400 count for nothing.
    EXPECT_EQ(queueOf(home), std::vector<QueueItem>{vehicleItem(freighter)});
    // Paid again from nothing: two turns of the yard's 500 minerals.
    run();
    EXPECT_EQ(queueOf(home).front().spent, (Resources{500, 300, 0}));
}

TEST_F(ConstructionPhase, RepeatKeepsABuiltItemWhileItMayBeBuiltAgain) {
    std::int32_t const ship = design(kShipHull);
    struct Case {
        char const* what;
        std::vector<std::int32_t> facilities;
        QueueItem item;
        bool stays;
    };
    for (Case const& c : {
             // An item stays if the same thing could be built once more after this one. A yard and
             // eight sheds plus the new shed fill the colony; a yard already stands where the
             // second is queued; an upgrade once done is not repeated.
             Case{"a ship", {kYard}, vehicleItem(ship), true},
             Case{"a facility with room left", {kYard}, facilityItem(kShed), true},
             Case{"a facility that filled the colony",
                  {kYard, kShed, kShed, kShed, kShed, kShed, kShed, kShed, kShed}, facilityItem(kShed), false},
             Case{"a second yard", {kYard}, facilityItem(kYardII), false},
             Case{"an upgrade", {kYard}, upgradeItem(kYardII, 1), false},
         }) {
        state.colonies.assign(state.colonies.size(), std::nullopt);
        us().stored = Resources{100'000, 100'000, 100'000};
        QueueItem paid = c.item;
        // Paid in full beforehand, the item completes in this one run whatever the rate.
        paid.spent = rules->queueItemCost(state, c.item);
        ObjectId const home = yardColony("Alpha", {paid, facilityItem(kVault)}, Sector{3, 3}, c.facilities);
        colonyAt(home).queue.repeat = 1;
        run();
        // The Vault behind it is still queued in each case, so 2 means kept and 1 means gone.
        ASSERT_EQ(queueOf(home).size(), c.stays ? 2U : 1U) << c.what;
        if (c.stays) {
            EXPECT_EQ(queueOf(home).front(), c.item) << c.what;
        }
    }
}

TEST_F(ConstructionPhase, EmergencyRunsElevenStepsThenSlowForTen) {
    ObjectId const home = plainColony("Alpha", {facilityItem(kVault)});
    colonyAt(home).queue.emergency = 1;
    us().stored = Resources{1'000'000, 0, 0};
    std::vector<std::int64_t> paid;
    for (int step = 0; step < 23; ++step) {
        run();
        paid.push_back(us().economy.construction.minerals);
    }
    // Payment comes before the counters move. Ten steps raise the count to 10, the eleventh still
    // pays 1.5 times the base 2,000 and then ends the emergency; ten turns at a quarter follow,
    // then the base again. 11 + 10 + 2 gives the 23 steps.
    std::vector<std::int64_t> expected(11, 3000);
    expected.insert(expected.end(), 10, 500);
    expected.insert(expected.end(), 2, 2000);
    EXPECT_EQ(paid, expected);
}

TEST_F(ConstructionPhase, CountersMoveForEveryQueueAndTwiceForCloakedColonies) {
    ObjectId const idle = plainColony("Alpha", {}, Sector{1, 1});
    ObjectId const cloaked = yardColony("Beta", {facilityItem(kVault)}, Sector{2, 2});
    ObjectId const held = plainColony("Gamma", {facilityItem(kVault)}, Sector{4, 4});
    // A cloaked colony's queue is counted twice in one run, so it uses up its emergency in fewer
    // turns.
    colonyAt(cloaked).cloaked = 1;
    colonyAt(held).queue.on_hold = 1;
    VehicleId const yard = yardShip().id;  // nothing queued
    for (ConstructionQueue* queue : {&colonyAt(idle).queue, &colonyAt(cloaked).queue, &colonyAt(held).queue,
                                     &state.findVehicle(yard)->queue})
        queue->emergency = 1;
    // The step for our empire must leave another empire's counters alone.
    Colony& foreign = colony(medium(kAway), kEnemy);
    foreign.queue.emergency = 1;
    run();
    // An empty queue and one on hold count as well: an emergency runs down even while nothing is
    // built.
    EXPECT_EQ(colonyAt(idle).queue.emergency_turns, 1);
    EXPECT_EQ(colonyAt(cloaked).queue.emergency_turns, 2);
    EXPECT_EQ(colonyAt(held).queue.emergency_turns, 1);
    EXPECT_EQ(state.findVehicle(yard)->queue.emergency_turns, 1);
    EXPECT_EQ(state.findColony(foreign.planet)->queue.emergency_turns, 0);
}

TEST(QueueCounters, EmergencyThenSlowTurns) {
    struct Case {
        std::uint8_t emergency;
        std::int32_t emergencyTurns;
        std::int32_t slowTurns;
        std::int32_t max;
        std::uint8_t emergencyAfter;
        std::int32_t emergencyTurnsAfter;
        std::int32_t slowTurnsAfter;
    };
    for (Case const& c : {
             // When the count has reached the maximum, the emergency ends, the count stays and the
             // slow turns are set to it: 10 gives 10, and 4 gives 4, replacing the 7 there before.
             // Outside an emergency slow turns fall by one down to 0; a negative number is left as
             // it is.
             Case{1, 0, 0, 10, 1, 1, 0},
             Case{1, 9, 0, 10, 1, 10, 0},
             Case{1, 10, 0, 10, 0, 10, 10},
             Case{1, 4, 7, 3, 0, 4, 4},   // past the maximum already: ends at once
             Case{1, 0, 3, 0, 0, 0, 0},   // a maximum of 0 ends it on the first step
             Case{0, 10, 10, 10, 0, 10, 9},
             Case{0, 0, 1, 10, 0, 0, 0},
             Case{0, 0, 0, 10, 0, 0, 0},
             Case{0, 0, -2, 10, 0, 0, -2},
         }) {
        ConstructionQueue queue;
        queue.emergency = c.emergency;
        queue.emergency_turns = c.emergencyTurns;
        queue.slow_turns = c.slowTurns;
        construction::advanceQueueCounters(queue, c.max);
        EXPECT_EQ(queue.emergency, c.emergencyAfter) << c.emergencyTurns << " " << c.slowTurns;
        EXPECT_EQ(queue.emergency_turns, c.emergencyTurnsAfter) << c.emergencyTurns << " " << c.slowTurns;
        EXPECT_EQ(queue.slow_turns, c.slowTurnsAfter) << c.emergencyTurns << " " << c.slowTurns;
    }
}

TEST_F(ConstructionPhase, TheTurnsConstructionSeamRunsIt) {
    ObjectId const home = plainColony("Alpha", {facilityItem(kShed)});
    // Goes through the seam and not through run(), so the test fails if the step is not hooked up
    // there.
    turnSeams().runConstruction(*context, kUs);
    EXPECT_EQ(colonyAt(home).facilities, std::vector<std::int32_t>{kShed});
}

TEST_F(ConstructionPhase, UnknownOrDeadEmpireBuildsNothing) {
    ObjectId const home = plainColony("Alpha", {facilityItem(kShed)});
    // Switched on so that a step that wrongly ran would show in the counter as well as in the
    // queue.
    colonyAt(home).queue.emergency = 1;
    us().alive = 0;
    run();
    // Ids that name no empire have to be turned away before they are used as an index.
    context->constructionPhase(EmpireId{9});
    context->constructionPhase(EmpireId::none());
    EXPECT_EQ(queueOf(home).size(), 1U);
    EXPECT_EQ(colonyAt(home).queue.emergency_turns, 0);
}

}  // namespace
}  // namespace vastrel::game::testing
