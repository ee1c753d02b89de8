// The order builders are paid in and what each takes from the treasury.

#include "construction_fixture.h"

#include "../support/sample_states.h"
#include "game/economy/builders_by_empire.h"

namespace vastrel::game::testing {
namespace {

// Sets up queues for kUs and asks the rules what one builder takes from a stock that the test
// owns.
class BuilderOrder : public ConstructionFixture {
protected:
    // The facilities default to a single kYard, so tests that need more spending power pass their
    // own list. The returned reference is the live colony, for later changes.
    Colony& queued(ObjectId where, std::vector<QueueItem> items, std::vector<std::int32_t> facilities = {kYard}) {
        Colony& made = colony(where, kUs, std::move(facilities));
        made.queue.items = std::move(items);
        return made;
    }

    // Returns what the queue takes and lowers stock by the same amount, so that successive calls
    // share one treasury.
    Resources spend(QueueTarget const& target, Resources& stock) {
        Builder const builder{target, Location{}};
        return rules->queueSpending(state, kUs, builder, *state.queueOf(target), stock);
    }
};

TEST_F(BuilderOrder, RankFollowsTheHeadItem) {
    std::int32_t const ship = design(kShipHull);
    struct Case {
        std::vector<QueueItem> items;
        std::int32_t rank;
    };
    for (Case const& c : {
             // Lower ranks are served first. Only the head counts: a supply post before a
             // spaceport gives 4, not 0, and a vehicle before a spaceport gives 5. An empty queue,
             // the unknown facility 500 and an upgrade to a spaceport all fall to 5 as well.
             Case{{}, 5},
             Case{{facilityItem(kSpaceport)}, 0},
             Case{{facilityItem(kMine)}, 1},
             Case{{facilityItem(kFarm)}, 2},
             Case{{facilityItem(kSupplyPost), facilityItem(kSpaceport)}, 4},
             Case{{facilityItem(kShed)}, 5},
             Case{{facilityItem(500)}, 5},
             Case{{vehicleItem(ship), facilityItem(kSpaceport)}, 5},
             Case{{upgradeItem(kSpaceport, 1)}, 5},
         }) {
        EXPECT_EQ(rules->builderRank(c.items), c.rank) << c.items.size();
    }
}

TEST_F(BuilderOrder, ColoniesAlwaysListedVehiclesOnlyWithWorkInStableRankOrder) {
    std::int32_t const ship = design(kShipHull);
    ObjectId const a = medium(kHome, Sector{1, 1});
    ObjectId const b = medium(kHome, Sector{2, 2});
    ObjectId const c = medium(kHome, Sector{4, 4});
    ObjectId const d = medium(kAway, Sector{5, 5});
    ObjectId const empty = medium(kAway, Sector{6, 6});
    ObjectId const foreign = medium(kAway, Sector{7, 7});
    queued(a, {facilityItem(kSpaceport)});
    queued(b, {vehicleItem(ship)});
    queued(c, {facilityItem(kSupplyPost)});
    queued(d, {facilityItem(kSpaceport)});
    queued(empty, {});
    // Has the best-ranked head, yet must stay off the list because its owner is another empire.
    colony(foreign, kEnemy, {kYard}).queue.items = {facilityItem(kSpaceport)};
    // Ids, not references: each new vehicle may move the ones made before.
    yardShip();
    // The ship made just before has an empty queue and must be missing from the list, unlike the
    // colony with an empty queue.
    VehicleId const busyId = yardShip(Location{kAway, Sector{9, 9}}).id;
    state.findVehicle(busyId)->queue.items = {vehicleItem(ship)};
    VehicleId const earlyId = yardShip().id;
    state.findVehicle(earlyId)->queue.items = {facilityItem(kSpaceport)};  // ranked by its head like a colony
    Vehicle const& busy = *state.findVehicle(busyId);
    Vehicle const& early = *state.findVehicle(earlyId);

    std::vector<QueueTarget> order;
    for (Builder const& builder : rules->empireBuilders(state, kUs)) order.push_back(builder.target);
    // Rank 0 holds a, d and early, rank 4 holds c, and rank 5 holds b, empty and busy. Within a
    // rank colonies come before vehicles, which is why busy, made before early, still ends last.
    EXPECT_EQ(order, (std::vector<QueueTarget>{at(a), at(d), on(early), at(c), at(b), at(empty), on(busy)}));
    std::vector<Builder> const builders = rules->empireBuilders(state, kUs);
    // A colony's builder stands where its planet is, a vehicle's where the vehicle is.
    EXPECT_EQ(builders.front().location, placeOf(a));
    EXPECT_EQ(builders[6].location, (Location{kAway, Sector{9, 9}}));
}

TEST_F(BuilderOrder, BuilderTakesAllItNeedsOrNothing) {
    ObjectId const first = medium(kHome, Sector{1, 1});
    ObjectId const second = medium(kHome, Sector{2, 2});
    queued(first, {facilityItem(kYardII)});  // cost (2,000, 0, 0): needs (500, 0, 0) of (500, 300, 0)
    queued(second, {facilityItem(kFarm)});   // the farm costs nothing: needs nothing
    Resources exact{500, 0, 0};
    EXPECT_EQ(spend(at(first), exact), (Resources{500, 0, 0}));
    EXPECT_EQ(exact, Resources{});

    // Of the cost of 2,000 only 200 is left, which is below the yard's 500, so the need is 200. A
    // stock of 199 gives nothing rather than a part.
    state.colonies[static_cast<std::size_t>(first.value)]->queue.items[0].spent = Resources{1800, 0, 0};
    Resources stock{199, 0, 0};
    EXPECT_EQ(spend(at(first), stock), Resources{});
    EXPECT_EQ(stock, (Resources{199, 0, 0}));
    EXPECT_EQ(spend(at(second), stock), Resources{});  // the next still tries, and needs nothing
    EXPECT_EQ(stock, (Resources{199, 0, 0}));
    ObjectId const third = medium(kHome, Sector{4, 4});
    queued(third, {facilityItem(kYardII)}).queue.items[0].spent = Resources{1900, 0, 0};
    EXPECT_EQ(spend(at(third), stock), (Resources{100, 0, 0}));  // needs 100 of the 199 left
    EXPECT_EQ(stock, (Resources{99, 0, 0}));
    stock.minerals = 199;
    stock.minerals = 200;
    // The stock now equals the need of 200, which is enough.
    EXPECT_EQ(spend(at(first), stock), (Resources{200, 0, 0}));
    EXPECT_EQ(stock, Resources{});

    // More is spent than the item costs, so the need must stop at zero; a negative one would pay
    // minerals back into the stock.
    state.colonies[static_cast<std::size_t>(first.value)]->queue.items[0].spent = Resources{5000, 0, 0};
    EXPECT_EQ(spend(at(first), stock), Resources{});  // covered already: nothing from an empty stock
}

TEST_F(BuilderOrder, ForecastRunsTheListWithOneStock) {
    ObjectId const a = medium(kHome, Sector{1, 1});
    ObjectId const b = medium(kHome, Sector{2, 2});
    ObjectId const c = medium(kHome, Sector{4, 4});
    Colony& big = queued(a, {facilityItem(kYard, 10)});    // needs (500, 300, 0)
    // A second yard doubles what the colony can spend per turn.
    queued(b, {facilityItem(kYard, 10)}, {kYard, kYard});  // needs (1,000, 600, 0)
    queued(c, {facilityItem(kYard, 10)});                  // needs (500, 300, 0)
    (void)big;
    // The three queues rank alike and keep their order. After a takes (500, 300, 0) the stock is
    // (700, 700, 0), too few minerals for b, which takes nothing. Then c takes (500, 300, 0) and
    // leaves (200, 400, 0).
    Resources stock{1200, 1000, 0};
    std::vector<Resources> taken;
    for (Builder const& builder : rules->empireBuilders(state, kUs))
        taken.push_back(rules->queueSpending(state, kUs, builder, *state.queueOf(builder.target), stock));
    EXPECT_EQ(taken, (std::vector<Resources>{{500, 300, 0}, {}, {500, 300, 0}}));
    EXPECT_EQ(stock, (Resources{200, 400, 0}));
}

TEST_F(BuilderOrder, HeldBlockedAndUnableBuildersTakeNothing) {
    ObjectId const home = medium();
    Colony& yard = queued(home, {facilityItem(kYard)});
    // Far more than any queue here needs, so a zero below comes from the builder's state and not
    // from a short stock.
    Resources plenty{100000, 100000, 100000};
    yard.queue.on_hold = 1;
    EXPECT_EQ(spend(at(home), plenty), Resources{});
    // Undone before the anger is raised, so that each zero has one cause.
    yard.queue.on_hold = 0;
    yard.anger = 95;
    EXPECT_EQ(spend(at(home), plenty), Resources{});
    yard.anger = 35;
    yard.cloaked = 1;
    // A cloaked colony can build neither the ship nor the base, so with only these two queued
    // nothing is taken.
    yard.queue.items = {vehicleItem(design(kShipHull)), vehicleItem(design(kBaseHull))};
    EXPECT_EQ(spend(at(home), plenty), Resources{});
    // A blocked head is passed over for the next item that can be built.
    yard.queue.items.push_back(facilityItem(kYard));
    // One kYard needs just 200 organics, under the 300 the colony could spend. The stock shows
    // this one payment, so the calls before it took nothing.
    EXPECT_EQ(spend(at(home), plenty), (Resources{500, 200, 0}));
    EXPECT_EQ(plenty, (Resources{99500, 99800, 100000}));
}

// One walk for all empires lists, for each, what its own walk lists: over
// played samples, with queues on colonies and ships of every empire and on
// an owner the state lacks, which no empire's list takes.
TEST(BuildersOfEmpires, EachEmpiresListIsItsOwnWalks) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    // Counts the builders over all seeds; without it the comparison could pass on empty lists.
    std::size_t listed = 0;
    for (std::uint64_t const seed : {3u, 17u, 256u, 9001u}) {
        SCOPED_TRACE(seed);
        SampleSizes sizes;
        sizes.vehicles = 150;
        GameState state = buildTurnSample(*rules, sizes, seed);
        std::size_t n = 0;
        for (Vehicle& vehicle : state.vehicles) {
            // Takes the 1st, 4th, 7th vehicle and so on. As n is already raised, the owner changes
            // below for the 7th, the 28th, the 49th.
            if (n++ % 3 != 0) continue;
            vehicle.queue.items.push_back(QueueItem{});
            // Valid ids end at size - 1, so size + 2 names no empire.
            if (n % 7 == 0) vehicle.owner = EmpireId{static_cast<std::int32_t>(state.empires.size()) + 2};
        }
        std::vector<std::vector<Builder>> const all = buildersOfEmpires(*rules, state);
        ASSERT_EQ(all.size(), state.empires.size());
        for (std::size_t e = 0; e < state.empires.size(); ++e) {
            EXPECT_EQ(all[e], rules->empireBuilders(state, EmpireId{static_cast<std::int32_t>(e)})) << "empire " << e;
            listed += all[e].size();
        }
    }
    EXPECT_GT(listed, 100u);
}

}  // namespace
}  // namespace vastrel::game::testing
