// What the computer players think diplomatic items are worth, whether they
// hold what they would give, relative scores, open items made concrete and
// whether a trade is acceptable.

#include "../politics_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace vastrel::game::testing {
namespace {

// Tests how the computer players price diplomatic items and what they do with the prices. Small
// helpers build one message item each; the tests arrange planets, ships, levels and explored
// systems, then ask a context for itemValue, canGive or relativeScore, or ask a DiplomacyPlanner
// built on a context for concreteItem or tradeAcceptable. itemValue takes the giver first and the
// receiver second, and the answer can change when they are swapped. An item whose number is -1 or
// unset is open: it names a kind of thing but no particular one, and concreteItem fills it in.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

class ItemValues : public PoliticsFixture {
protected:
    MessageItem tech(std::int32_t area) {
        MessageItem item = itemOf(kItemTechnology);
        item.tech = area;
        return item;
    }
    MessageItem planetItem(ObjectId planet) {
        MessageItem item = itemOf(kItemPlanet);
        item.planet = planet.value;
        return item;
    }
    MessageItem vehicleItem(VehicleId vehicle) {
        MessageItem item = itemOf(kItemVehicle);
        item.vehicle = vehicle.value;
        return item;
    }
    // A star chart and a claimed system both carry just a system number, so one helper serves both
    // and the kind tells them apart.
    MessageItem chart(std::int32_t system, std::uint8_t kind = kItemStarChart) {
        MessageItem item = itemOf(kind);
        item.system = system;
        return item;
    }
    // Replaces the whole list, indexed by area, so areas past its end have no level at all.
    void levels(EmpireId empire, std::vector<std::int32_t> tech) {
        state.empires[static_cast<std::size_t>(empire.value)].research.tech_levels = std::move(tech);
    }
    void explore(EmpireId empire, SystemId system) {
        state.empires[static_cast<std::size_t>(empire.value)].knowledge.markExplored(system,
                                                                                     state.galaxy.systems.size());
    }
};

TEST_F(ItemValues, ResourcesCountAThousandUnitsAsOnePoint) {
    struct Case {
        MessageItem item;
        std::int64_t value;
    };
    // Amounts are added first, then divided by 1000 with the remainder dropped: -5 + 3000 is 2995
    // and gives 2. A negative total such as -4990 is worth 0, not -4. The sum must be exact before
    // it is limited: kMax + kMax + kMin is kMax - 1, while limiting after each step would leave -1
    // and a value of 0.
    Case const cases[] = {
        {resources(1000), 1},
        {resources(999), 0},
        {resources(-5, 3000), 2},
        {resources(-5000, 10), 0},
        {resources(kMax, kMax, kMax), kMax / 1000},
        // Mixed signs sum exactly; only a sum beyond the range saturates.
        {resources(kMax, kMax, kMin), (kMax - 1) / 1000},
        {resources(kMin, kMin, kMax), 0},
    };
    ai::AiContext c = context();
    for (Case const& one : cases) EXPECT_EQ(c.itemValue(one.item, kEnemy, kUs), one.value);
}

TEST_F(ItemValues, TechnologyIsWorthTheReceiversNextLevel) {
    levels(kEnemy, {3, 0});
    levels(kUs, {2, 0});
    ai::AiContext c = context();
    // The receiver is at level 2, so the next is 3, at 1000 a level. The giver has to be ahead for
    // the item to be worth anything.
    EXPECT_EQ(c.itemValue(tech(0), kEnemy, kUs), 3 * 1000);
    EXPECT_EQ(c.itemValue(tech(0), kUs, kEnemy), 0);  // they know more already
    EXPECT_EQ(c.itemValue(tech(1), kEnemy, kUs), 0);  // nobody knows any
    // An open area and one past the end of the list are both worth 0 and must not be used as an
    // index.
    EXPECT_EQ(c.itemValue(tech(-1), kEnemy, kUs), 0);
    EXPECT_EQ(c.itemValue(tech(7), kEnemy, kUs), 0);
    levels(kUs, {10, 0});
    levels(kEnemy, {11, 0});
    // The giver is ahead, 11 against 10, but the receiver cannot rise any further in this area.
    EXPECT_EQ(context().itemValue(tech(0), kEnemy, kUs), 0);  // at the area's maximum
}

TEST_F(ItemValues, PlanetsCountTheirValuesAndTheColonyOnThem) {
    ObjectId const bare = planet();
    ObjectId const settled = planet(kHome, Sector{1, 1});
    ObjectId const home = planet(kAway);
    ObjectId const sun = star(kHome);
    Colony& settlement = colony(settled, kEnemy, {kMine, kFarm}, 1000);
    settlement.cargo.units.push_back(UnitStack{0, 3});
    // A negative stack is ignored rather than subtracted, so the cargo counts 3 units and 2
    // people, which is the 5 in the sum below.
    settlement.cargo.units.push_back(UnitStack{0, -4});
    settlement.cargo.population.push_back(PopulationGroup{kEnemy, 2});
    colony(home, kEnemy).homeworld = 1;
    ai::AiContext c = context();
    EXPECT_EQ(c.itemValue(planetItem(bare), kEnemy, kUs), 300'000 / 100'000);
    // 300,000 for the planet, 100,000 for 1000 people, 2,000,000 for two facilities and 50,000 for
    // cargo make 2,450,000; divided by 100,000 and cut off, that is 24.
    EXPECT_EQ(c.itemValue(planetItem(settled), kEnemy, kUs),
              (300'000 + 100 * 1000 + 2 * 1'000'000 + 10'000 * 5) / 100'000);
    EXPECT_EQ(c.itemValue(planetItem(settled), kNeighbour, kUs), 0);  // not the giver's
    // Being a homeworld adds 1,000,000,000, which outweighs everything else: the value is 10,004,
    // against 24 for the settled planet.
    EXPECT_EQ(c.itemValue(planetItem(home), kEnemy, kUs), (300'000 + 100'000 + 1'000'000'000) / 100'000);
    EXPECT_EQ(c.itemValue(planetItem(sun), kEnemy, kUs), 0);
    state.options.finite_resources = true;
    EXPECT_EQ(context().itemValue(planetItem(bare), kEnemy, kUs), 0);
}

TEST_F(ItemValues, ShipsAreWorthTheirScrapAndUnarmedOnesAQuarter) {
    std::int32_t const freighter = design(kFreighterHull);
    Vehicle& ship = vehicle(kEnemy, freighter, placeOf(planet()));
    VehicleId const id = ship.id;
    ai::AiContext c = context();
    // 30 percent of (1,000, 0, 500) back, each part quartered.
    EXPECT_EQ(c.itemValue(vehicleItem(id), kEnemy, kUs), 100 * (300 / 4 + 0 + 150 / 4));
    state.findVehicle(id)->status = kVehicleMothballed;
    EXPECT_EQ(context().itemValue(vehicleItem(id), kEnemy, kUs), 0);
    // Active again, so that the count of zero set next is the only reason for the ship to be worth
    // nothing.
    state.findVehicle(id)->status = 0;
    state.findVehicle(id)->count = 0;
    EXPECT_EQ(context().itemValue(vehicleItem(id), kEnemy, kUs), 0);
    EXPECT_EQ(context().itemValue(vehicleItem(VehicleId{999}), kEnemy, kUs), 0);
}

TEST_F(ItemValues, UnitGroupsAreWorthTheRoundedScrapOfEachUnit) {
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.vehicleSizes[kFighterHull].costMinerals = 101;
        ruleset.vehicleSizes[kFighterHull].costOrganics = 5;
    });
    std::int32_t const fighter = design(kFighterHull);
    Vehicle& group = vehicle(kEnemy, fighter, placeOf(planet()));
    group.count = 4;
    VehicleId const id = group.id;
    // 30.3 rounds to 30, 1.5 to 2 (half to even).
    EXPECT_EQ(context().itemValue(vehicleItem(id), kEnemy, kUs), 100 * (30 + 2) * 4);
}

TEST_F(ItemValues, ChartsChannelsAndTreatiesHaveFixedValues) {
    explore(kUs, kHome);
    ai::AiContext c = context();
    // A chart of a system the receiver has already explored is worth nothing to it.
    EXPECT_EQ(c.itemValue(chart(kHome.value), kEnemy, kUs), 0);
    EXPECT_EQ(c.itemValue(chart(kAway.value), kEnemy, kUs), 20'000);
    EXPECT_EQ(c.itemValue(chart(40), kEnemy, kUs), 20'000);  // beyond the explored list
    EXPECT_EQ(c.itemValue(chart(-1), kEnemy, kUs), 0);         // open
    MessageItem channel = itemOf(kItemCommChannel);
    // No empire is named yet, so the channel is open and has no value.
    EXPECT_EQ(c.itemValue(channel, kEnemy, kUs), 0);
    channel.empire = kNeighbour.value;
    EXPECT_EQ(c.itemValue(channel, kEnemy, kUs), 50'000);
    std::pair<Treaty, std::int64_t> const treaties[] = {
        {Treaty::War, 100'000},         {Treaty::NonIntercourse, 200'000}, {Treaty::None, 400'000},
        {Treaty::NonAggression, 500'000}, {Treaty::Partnership, 1'100'000},
    };
    for (auto const& [treaty, value] : treaties) {
        MessageItem item = itemOf(kItemTreaty);
        item.treaty = static_cast<std::uint8_t>(treaty);
        EXPECT_EQ(c.itemValue(item, kEnemy, kUs), value) << treatyName(treaty);
    }
    // A kind the valuation does not know is worth 0.
    EXPECT_EQ(c.itemValue(itemOf(9), kEnemy, kUs), 0);
}

class EveryObjectColonisable : public RecordingPlanners {
public:
    // Says yes for every object, so the value of a system depends only on what lies in it and not
    // on the receiver's technology.
    bool canColonize(Rules const&, GameState const&, EmpireId, ObjectId) override { return true; }
};

TEST_F(ItemValues, AClaimedSystemIsWorthWhatTheReceiverCouldSettle) {
    EveryObjectColonisable seams;
    // Declared after the seams it installs: locals are destroyed in reverse order, so it goes
    // before the object it refers to.
    ai::ScopedPlannerSeams installed(seams);
    planet(kAway);
    planet(kAway, Sector{1, 1});
    state.empires[1].claimed_systems = {kAway};
    ai::AiContext c = context();
    // Two planets that the receiver could settle, at 100,000 each. The home system, which is not
    // among the claims, is worth 0.
    EXPECT_EQ(c.itemValue(chart(kAway.value, kItemSystem), kEnemy, kUs), 200'000);
    EXPECT_EQ(c.itemValue(chart(kHome.value, kItemSystem), kEnemy, kUs), 0);
}

TEST_F(ItemValues, WeCanGiveOnlyWhatWeHold) {
    us().stored = Resources{500, 500, 0};
    levels(kUs, {1, 0});
    ObjectId const ours = planet();
    colony(ours, kUs);
    ObjectId const theirs = planet(kAway);
    colony(theirs, kEnemy);
    VehicleId const ship = vehicle(kUs, design(kShipHull), placeOf(ours)).id;
    VehicleId const foreign = vehicle(kEnemy, design(kShipHull), placeOf(theirs)).id;
    explore(kUs, kHome);
    relation(kUs, kNeighbour).contact = 1;
    MessageItem channel = itemOf(kItemCommChannel);
    channel.empire = kNeighbour.value;
    MessageItem toReceiver = channel;
    // Names the receiver itself. Such a channel cannot be given, while the one to the neighbour,
    // with whom we have contact, can.
    toReceiver.empire = kEnemy.value;
    struct Case {
        MessageItem item;
        bool givable;
    };
    // Each resource is checked by itself: 501 of the second fails although the first is covered,
    // and negative amounts ask for nothing. A technology needs at least level 1, and an area past
    // the list counts as unknown. A treaty passes without any holding, and so does a system, even
    // though we have neither claimed nor explored it.
    Case const cases[] = {
        {resources(500, 500, 0), true},   {resources(500, 501, 0), false}, {resources(-9, 0, -9), true},
        {tech(0), true},                  {tech(1), false},                {tech(5), false},
        {planetItem(ours), true},         {planetItem(theirs), false},     {vehicleItem(ship), true},
        {vehicleItem(foreign), false},    {chart(kHome.value), true},      {chart(kAway.value), false},
        {itemOf(kItemTreaty), true},      {chart(kAway.value, kItemSystem), true},
        {channel, true},                  {toReceiver, false},             {itemOf(8), false},
    };
    ai::AiContext const c = context();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(c.canGive(cases[i].item, kEnemy), cases[i].givable) << i;
}

TEST_F(ItemValues, RelativeScoresAreTruncatedPercentages) {
    struct Case {
        std::int64_t ours;
        std::int64_t theirs;
        std::int64_t relative;
    };
    // The result is theirs * 100 / ours with the fraction dropped: 100 / 3 gives 33 and 200 / 3
    // gives 66. When our own score is zero or negative the result is 0, which also avoids dividing
    // by zero. At kMax and kMin the multiplication would overflow, so the result stays at the
    // limit.
    Case const cases[] = {
        {100, 150, 150}, {3, 1, 33}, {3, 2, 66}, {0, 50, 0}, {-4, 50, 0},
        {100, 0, 0},     {100, -50, -50}, {1, kMax, kMax}, {1, kMin, kMin},
    };
    for (Case const& one : cases) {
        scores = {one.ours, one.theirs, 0};
        EXPECT_EQ(context().relativeScore(one.ours, kEnemy), one.relative) << one.ours << " " << one.theirs;
    }
}

TEST_F(ItemValues, OpenItemsTakeOneOfOurThingsDrawnWhenThereAreSeveral) {
    levels(kUs, {2, 1});
    levels(kEnemy, {2, 0});
    ObjectId const home = planet();
    colony(home, kUs).homeworld = 1;
    ObjectId const outpost = planet(kAway);
    colony(outpost, kUs);
    explore(kUs, kHome);
    explore(kUs, kAway);
    ai::AiContext c = context();
    ai::DiplomacyPlanner planner(c);
    Random const before = c.random;

    // One candidate each: nothing is drawn.
    EXPECT_EQ(planner.concreteItem(tech(-1), kEnemy), tech(1));
    // The homeworld is never offered to fill an open item, which leaves the outpost as the only
    // candidate.
    EXPECT_EQ(planner.concreteItem(planetItem(ObjectId{}), kEnemy), planetItem(outpost));
    MessageItem const money = resources(5);
    // Money is already concrete and comes back unchanged.
    EXPECT_EQ(planner.concreteItem(money, kEnemy), money);
    EXPECT_EQ(c.random, before);

    // Two explored systems: one draw below 2.
    Random expected = before;
    // The draw picks a position among the explored systems. These are systems 0 and 1, so the
    // position is also the system's number.
    std::int32_t const picked = static_cast<std::int32_t>(expected.below(2));
    EXPECT_EQ(planner.concreteItem(chart(-1), kEnemy), chart(picked));
    EXPECT_EQ(c.random, expected);

    // Nothing of ours to fill it with.
    MessageItem channel = itemOf(kItemCommChannel);
    // The context refers to the live state, so clearing our contacts here takes effect for the
    // planner that already exists. Without contacts there is no channel to offer, and we own no
    // vehicle either.
    for (Relation& relation : c.state.empires[0].relations) relation.contact = 0;
    EXPECT_EQ(planner.concreteItem(channel, kEnemy), std::nullopt);
    EXPECT_EQ(planner.concreteItem(vehicleItem(VehicleId{}), kEnemy), std::nullopt);
}

TEST_F(ItemValues, AThousandUnitsForAnUnknownStarChartIsRefused) {
    ai::AiContext c = context();
    ai::DiplomacyPlanner planner(c);
    std::vector<MessageItem> const request{chart(kAway.value)};
    std::vector<MessageItem> const offer{resources(1000)};
    // The last argument is the least percentage of the request's value that the offer must reach.
    // A thousand units are worth 1 point and the chart 20,000, which is 0.005 percent, cut to 0.
    // So even a demand of 1 percent fails and only 0 passes.
    EXPECT_FALSE(planner.tradeAcceptable(request, offer, kNeighbour, 95));
    EXPECT_FALSE(planner.tradeAcceptable(request, offer, kNeighbour, 1));
    EXPECT_TRUE(planner.tradeAcceptable(request, offer, kNeighbour, 0));
}

TEST_F(ItemValues, HugeOffersSaturateInsteadOfWrapping) {
    ai::AiContext c = context();
    ai::DiplomacyPlanner planner(c);
    MessageItem const huge = resources(kMax, kMax, kMax);
    // Two of them: twice the largest single value, not a wrapped sum.
    std::vector<MessageItem> const two{huge, huge};
    std::vector<MessageItem> const one{huge};
    EXPECT_TRUE(planner.tradeAcceptable(one, two, kNeighbour, 200));
    EXPECT_FALSE(planner.tradeAcceptable(one, two, kNeighbour, 201));
    // Enough of them reach the 64-bit limit on both sides and stay there.
    std::vector<MessageItem> const many(1001, huge);
    // Both totals stop at the same limit and compare as 100 percent. A wrapped sum would turn
    // negative and upset this and the last check below.
    EXPECT_TRUE(planner.tradeAcceptable(many, many, kNeighbour, 100));
    EXPECT_FALSE(planner.tradeAcceptable(many, one, kNeighbour, 100));
    EXPECT_TRUE(planner.tradeAcceptable(one, many, kNeighbour, 1000));
}

TEST_F(ItemValues, ATreatyInATradeMustBeAcceptable) {
    // A long peace, good memories and no anger make the alliance welcome in itself, so that the
    // limit set further down is what turns it away.
    relation(kUs, kNeighbour).turns_since_war = 999;
    relation(kUs, kNeighbour).memory_counter = 100;
    relation(kUs, kNeighbour).anger = 0;
    MessageItem treaty = itemOf(kItemTreaty);
    treaty.treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    ai::AiContext c = context();
    ai::DiplomacyPlanner planner(c);
    std::vector<MessageItem> const request{treaty};
    // An empty offer passes at 0 percent, which leaves the treaty as the only thing that can
    // decide.
    EXPECT_TRUE(planner.tradeAcceptable(request, {}, kNeighbour, 0));
    // Now the alliance is above what the rules allow. It is refused on either side of the trade,
    // requested or offered, even where no value is demanded.
    data.politics.highestAllowedTreaty = Treaty::NonAggression;
    EXPECT_FALSE(planner.tradeAcceptable(request, {}, kNeighbour, 0));
    EXPECT_FALSE(planner.tradeAcceptable({}, request, kNeighbour, 0));
}

}  // namespace
}  // namespace vastrel::game::testing
