// The income, maintenance and storage steps of an empire's end of turn.

#include "economy_fixture.h"

#include "game/economy/empire_income.h"
#include "game/economy/trade_income.h"
#include "game/numbers/saturating.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

namespace vastrel::game::testing {
namespace {

// Tests set up the empire in slot 0 by hand and run single phases on it. us() and kUs have to mean
// the same empire, since run() passes kUs while the checks read us().
class EconomyPhases : public EconomyFixture {
protected:
    static constexpr Location kField{kAway, Sector{4, 4}};
    static constexpr Location kDeepSpace{kAway, Sector{8, 8}};

    EconomyPhases() {
        // Freighters cost (200,000, 0, 500): 50,000 minerals of upkeep each.
        useRules([](ruleset::Ruleset& ruleset) { ruleset.vehicleSizes[kFreighterHull].costMinerals = 200'000; });
        // Maintenance draws at random which vehicles to abandon; a fixed seed keeps the tests
        // repeatable.
        state.random_state = RandomState::fromSeed(1234);
    }

    Empire& us() { return state.empires[0]; }

    // The default supply of 0 makes the ship out of supply, which puts it in the first group to be
    // abandoned. Every call adds a design of its own, so losses can be told apart by design.
    Vehicle& freighter(std::string name, std::int64_t supply = 0) {
        std::int32_t const id = design(kFreighterHull);
        state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
        Vehicle& made = vehicle(kUs, id, kDeepSpace);
        made.name = std::move(name);
        made.supply = supply;
        return made;
    }

    // The amounts are percent values in a normal game, scaling the mining rate, but the quantity
    // left to mine when finite_resources is set. The id is returned so that a test can look the
    // field up again after a phase has changed it.
    ObjectId asteroids(Location where, std::int32_t minerals, std::int32_t organics) {
        Object made;
        made.kind = kObjectAsteroidField;
        made.sector = where.sector;
        made.minerals = minerals;
        made.organics = organics;
        return state.addObject(std::move(made), where.system);
    }

    std::size_t ourVehicles() {
        return static_cast<std::size_t>(std::count_if(state.vehicles.begin(), state.vehicles.end(),
                                                       [](Vehicle const& v) { return v.owner == kUs; }));
    }

    // A new context for each call means that nothing but the state carries over from one phase to
    // the next.
    void run(void (TurnContext::*phase)(EmpireId)) {
        TurnContext context(*rules, state);
        (context.*phase)(kUs);
    }
};

// Any shortfall costs one vehicle, and each full 20,000 of it one more: 19,999 gives 1 + 0 = 1,
// 20,000 gives 1 + 1 = 2, and 40,000 gives 1 + 2 = 3. Without a shortfall nothing is abandoned.
TEST_F(EconomyPhases, EachFullShortfallStepAbandonsOneMore) {
    struct Case {
        std::int64_t shortfall;
        std::size_t abandoned;
    };
    for (Case const& c : {Case{0, 0}, Case{1, 1}, Case{19'999, 1}, Case{20'000, 2}, Case{40'000, 3}}) {
        // Survivors of the row before would add their upkeep to the bill, so each row starts again
        // with exactly five freighters and a bill of 250,000 minerals and 625 radioactives.
        state.vehicles.clear();
        state.designs.clear();
        for (int i = 0; i < 5; ++i) freighter("Freighter");
        // Only minerals are short. The store of -5 organics is lifted to 0 but does not count as a
        // shortfall: the first row has it too and still abandons nothing.
        us().stored = Resources{250'000 - c.shortfall, -5, 1'000'000};
        run(&TurnContext::maintenancePhase);
        EXPECT_EQ(5 - ourVehicles(), c.abandoned) << c.shortfall;
        EXPECT_EQ(us().stored, (Resources{0, 0, 1'000'000 - 5 * 125})) << c.shortfall;
        // The report shows the whole bill, also when the stores could not cover it and vehicles
        // were lost.
        EXPECT_EQ(us().economy.maintenance, (Resources{250'000, 0, 625})) << c.shortfall;
    }
}

// Each resource is settled by itself. Minerals go from 60,000 to 10,000 although radioactives fall
// short, and the 100 radioactives are used up, not kept.
TEST_F(EconomyPhases, ShortStoresGoToZeroAndTheOthersStillPay) {
    freighter("Freighter");  // (50,000, 0, 125)
    us().stored = Resources{60'000, 0, 100};
    run(&TurnContext::maintenancePhase);
    EXPECT_EQ(us().stored, (Resources{10'000, 0, 0}));
    EXPECT_EQ(ourVehicles(), 0u);  // 25 short: one abandoned
}

// Two ships pay, so 100,000 minerals are short and at least six vehicles are asked for. Only the
// stranded one goes: while there are paying ships out of supply, the draw is confined to them and
// does not move on to supplied ships when they run out.
TEST_F(EconomyPhases, OutOfSupplyShipsThatCostGoFirst) {
    Vehicle& stranded = freighter("Stranded");
    // The id is kept because the phase removes the vehicle, after which the reference may no
    // longer be used.
    VehicleId const strandedId = stranded.id;
    freighter("Supplied", 100);
    freighter("Laid Up").status = kVehicleMothballed;  // pays nothing: never a candidate
    us().stored = Resources{0, 0, 0};                   // far short: many asked for
    run(&TurnContext::maintenancePhase);
    ASSERT_EQ(ourVehicles(), 2u);
    EXPECT_EQ(state.findVehicle(strandedId), nullptr);
    // The stranded freighter was made first, so its design is the one at index 0.
    EXPECT_EQ(state.designs[0].lost, 1);
    ASSERT_FALSE(us().turn_log.empty());
    EXPECT_EQ(us().turn_log.back().title, "Ship Abandoned");
    EXPECT_EQ(us().turn_log.back().text,
              "The Maintenance Minister reports that the Stranded was abandoned for lack of maintenance funds.");
}

// With no paying ship out of supply, the draw widens to all that is there, including a unit group
// that adds nothing to the bill. The number asked for is 1 + 50,125 / 20,000 = 3, and running out
// of vehicles before that simply ends the draw.
TEST_F(EconomyPhases, WithNobodyOutOfSupplyAnyVehicleMayGoUnitsToo) {
    freighter("Supplied", 100);
    std::int32_t const fighter = design(kFighterHull);
    std::int32_t const other = design(kFighterHull);
    Vehicle& group = vehicle(kUs, fighter, kDeepSpace);
    group.name = "Wing";
    group.count = 5;
    // The group holds two designs, 3 + 2 = 5 units. Losses are booked to the design of each stack,
    // not all five to the design the group was made with.
    group.stacks = {UnitStack{fighter, 3}, UnitStack{other, 2}};
    us().stored = Resources{0, 0, 0};  // 50,125 short: three asked, two there
    run(&TurnContext::maintenancePhase);
    EXPECT_EQ(ourVehicles(), 0u);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(fighter)].lost, 3);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(other)].lost, 2);
    bool unitTitle = false;
    // The two are abandoned in a drawn order, so the entry for the group need not be the last one
    // and the whole log is searched.
    for (LogEntry const& entry : us().turn_log) unitTitle = unitTitle || entry.title == "Unit Group Abandoned";
    EXPECT_TRUE(unitTitle);
}

// The lambda rebuilds ships, stores and seed from scratch, so two calls with the same seed must
// lose the same ships. Six freighters owe 300,000 and 40,000 is missing, so three go and three
// stay.
TEST_F(EconomyPhases, TheDrawsFollowTheGameSeed) {
    auto const survivors = [this](RandomState seed) {
        state.vehicles.clear();
        state.designs.clear();
        for (int i = 0; i < 6; ++i) freighter(fmt::format("F{}", i));
        state.random_state = seed;
        us().stored = Resources{300'000 - 40'000, 0, 1'000'000};
        run(&TurnContext::maintenancePhase);
        std::vector<std::string> left;
        for (Vehicle const& v : state.vehicles) left.push_back(v.name);
        return left;
    };
    std::vector<std::string> const first = survivors(RandomState::fromSeed(9876));
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(survivors(RandomState::fromSeed(9876)), first);
}

// The rows cover a store above the cap, which is neither raised nor cut; one 1,000 below it, where
// only 1,000 of the income fits; and an empty one, which gets the full amount. The floor of 5,000
// on delivered minerals makes sure the second row really runs into the cap.
TEST_F(EconomyPhases, IncomeCreditsWithTheCapAndStartsTheReport) {
    ObjectId const home = planet();
    colony(home, kUs, {kMine, kMine, kMine, kMine, kMine, kMine, kMine, kSpaceport});
    EmpireIncome const income = rules->empireIncome(state, kUs);
    ASSERT_GE(income.production.delivered.minerals, 5000);
    struct Case {
        std::int64_t stored;
        std::int64_t after;
    };
    for (Case const& c : {Case{2'100'000'000, 2'100'000'000}, Case{1'999'999'000, 2'000'000'000},
                          Case{0, income.production.delivered.minerals}}) {
        us().stored = Resources{c.stored, 0, 0};
        // Left over on purpose: the income phase starts a new report, so old upkeep must be gone
        // afterwards.
        us().economy.maintenance = Resources{1, 1, 1};
        run(&TurnContext::incomePhase);
        EXPECT_EQ(us().stored.minerals, c.after) << c.stored;
        EXPECT_EQ(us().economy.colonies, income.production.delivered);
        EXPECT_EQ(us().economy.maintenance, Resources{});
    }
}

// One pod mines at a rate of 100 minerals and 50 organics. At a value of 40 percent that is 40 and
// 20, while each resource mined loses a single point, 40 to 39, whatever the amount taken.
TEST_F(EconomyPhases, RemoteMiningWearsAPercentFieldOnePointPerEntry) {
    ObjectId const field = asteroids(kField, 40, 40);
    std::int32_t const id = design(kShipHull, {DesignEntry{kMiningPod, -1}});
    state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
    vehicle(kUs, id, kField);
    run(&TurnContext::incomePhase);
    EXPECT_EQ(object(field).minerals, 39);
    EXPECT_EQ(object(field).organics, 39);
    EXPECT_EQ(us().economy.remote_mining, (Resources{40, 20, 0}));
}

// Here the field's numbers are quantities and do not scale the rate. Of 20 minerals the pod takes
// all 20, not 100; of 500 organics it takes its 50 and leaves 450.
TEST_F(EconomyPhases, FiniteGamesTakeWhatWasMined) {
    state.options.finite_resources = true;
    ObjectId const field = asteroids(kField, 20, 500);
    std::int32_t const id = design(kShipHull, {DesignEntry{kMiningPod, -1}});
    state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
    vehicle(kUs, id, kField);
    // A colony that could mine 800 a turn from a planet with 300 left.
    ObjectId const home = planet();
    object(home).minerals = 300;
    object(home).organics = 5000;
    colony(home, kUs, {kMine, kSpaceport});
    run(&TurnContext::incomePhase);
    EXPECT_EQ(object(field).minerals, 0);
    EXPECT_EQ(object(field).organics, 450);
    EXPECT_EQ(object(home).minerals, 0);
    EXPECT_EQ(object(home).organics, 5000);
    // The credit is limited to what the planet still held, so the empire gains exactly what the
    // planet loses.
    EXPECT_EQ(us().economy.colonies.minerals, 300);
}

// One resource is over the capacity, one exactly at it and one below; only the 7 over are cut.
TEST_F(EconomyPhases, StorageCutsOnlyWhatIsOverTheCapacity) {
    Resources const capacity = rules->storageCapacity(state, kUs);
    us().stored = Resources{capacity.minerals + 7, capacity.organics, 3};
    run(&TurnContext::storagePhase);
    EXPECT_EQ(us().stored, (Resources{capacity.minerals, capacity.organics, 3}));
    EXPECT_EQ(us().economy.lost_to_storage, (Resources{7, 0, 0}));
    EXPECT_EQ(us().economy.storage_capacity, capacity);
    // The second run finds nothing to cut and must write 0 again, which shows that the loss is set
    // anew each time and not added up.
    run(&TurnContext::storagePhase);
    EXPECT_EQ(us().economy.lost_to_storage, Resources{});
}

// Default-made seams must already lead to the phases. The calls share one context, and the stores
// are set by hand between them so that each result can be worked out without the one before.
TEST_F(EconomyPhases, TheTurnSeamsRunThePhases) {
    colony(planet(), kUs, {kMine, kSpaceport});
    freighter("Freighter");
    TurnContext context(*rules, state);
    TurnSeams seams;
    seams.collectIncome(context, kUs);
    EXPECT_EQ(us().stored.minerals, rules->empireIncome(state, kUs).production.delivered.minerals);
    seams.shareStarCharts(context, kUs);  // the trade step: no partners, no change
    EXPECT_EQ(us().economy.trade, Resources{});
    us().stored = Resources{60'000, 0, 1'000};
    seams.payMaintenance(context, kUs);
    // The bill is met in full, so the freighter survives and its upkeep still appears in the
    // summary at the end.
    EXPECT_EQ(us().stored, (Resources{10'000, 0, 875}));
    us().stored = Resources{9'000'000, 0, 0};
    seams.updateStorage(context, kUs);
    EXPECT_EQ(us().stored.minerals, rules->storageCapacity(state, kUs).minerals);
    seams.updateEconomySummaries(*rules, state);
    EXPECT_EQ(us().economy.maintenance, (Resources{50'000, 0, 125}));
}

// Received tariffs count only as far as the gross covers them, and neither part goes below 0.
// Minerals split 700 into 300 and 400; organics have 80 received but only 50 gross, so 50 and 0;
// the gross of -5 gives 0 and 0.
TEST(TradeSplit, TariffsAreTakenOutOfTheGrossOnce) {
    // Gross holds trade and tariffs received together; the trade step adds
    // only the rest, because the tariffs came in with the subject's income.
    TradeIncome income;
    income.gross = Resources{700, 50, -5};
    income.received = Resources{300, 80, 10};
    EXPECT_EQ(pureTrade(income), (Resources{400, 0, 0}));
    EXPECT_EQ(tariffsIn(income), (Resources{300, 50, 0}));
    EXPECT_EQ(saturatingAdd(pureTrade(income), tariffsIn(income)), (Resources{700, 50, 0}));
}

TEST_F(EconomyPhases, ASubjectsTariffReachesItsMasterOnce) {
    // Our neighbour is our subject. The tariff is whatever the tribute rules
    // ask (nothing while they are a stand-in); the sums hold either way.
    setTreaty(kNeighbour, kUs, Treaty::Subjugation);
    setTreaty(kUs, kNeighbour, Treaty::Subjugation);
    // The treaty reads the same from both sides, so this mark in our relation to the neighbour is
    // what makes us the master.
    state.empires[0].relations[2].dominant = 1;
    ASSERT_EQ(state.overlordOf(kNeighbour), kUs);
    colony(planet(kAway), kNeighbour, {kMine, kFarm, kSpaceport});
    colony(planet(), kUs, {kMine, kSpaceport});
    Empire& subject = state.empires[2];
    subject.stored = Resources{};
    us().stored = Resources{1000, 1000, 1000};

    // Worked out before any phase runs, so the expected sums rest on the same state the phases
    // start from.
    EmpireIncome const paid = rules->empireIncome(state, kNeighbour);
    EmpireIncome const own = rules->empireIncome(state, kUs);
    Resources const tariff = paid.tariffs_out;
    TradeIncome const trade = tradeIncome(*rules, state, kUs);
    EXPECT_EQ(tariffsIn(trade), tariff);

    TurnContext context(*rules, state);
    // The subject's income phase pays the tariff straight into the master's store. The master's
    // own phases must therefore not add it again.
    context.incomePhase(kNeighbour);
    EXPECT_EQ(us().stored, saturatingAdd(Resources{1000, 1000, 1000}, tariff));
    context.incomePhase(kUs);
    context.tradePhase(kUs);
    // Our own gain has four parts. No tariff is taken off, as we have no master ourselves.
    Resources const ownGain = saturatingAdd(saturatingAdd(own.production.delivered, own.floor),
                                            saturatingAdd(own.generated, own.remote_mining));
    Resources const start{1000, 1000, 1000};
    EXPECT_EQ(us().stored, saturatingAdd(saturatingAdd(start, ownGain), saturatingAdd(tariff, pureTrade(trade))));
    EXPECT_EQ(us().economy.trade, pureTrade(trade));
    EXPECT_EQ(subject.economy.tariffs_out, tariff);

    rules->updateEconomySummaries(state);
    EXPECT_EQ(us().economy.tariffs_in, tariff);
    EXPECT_EQ(us().economy.trade, pureTrade(trade));
    EXPECT_EQ(subject.economy.tariffs_out, tariff);
    for (EmpireExchange const& exchange : us().economy.exchanges) {
        if (exchange.empire == kNeighbour) {
            EXPECT_EQ(exchange.tariffs_in, tariff);
        }
    }
}

// The freighter's upkeep cannot be paid from empty stores, so a living empire would lose it.
// Comparing the whole state also catches changes to the report, the log or the random state. An
// unknown id and none() are accepted and do nothing.
TEST_F(EconomyPhases, DeadAndUnknownEmpiresAreLeftAlone) {
    freighter("Freighter");
    us().alive = 0;
    us().stored = Resources{};
    GameState const before = state;
    run(&TurnContext::maintenancePhase);
    run(&TurnContext::incomePhase);
    run(&TurnContext::storagePhase);
    TurnContext context(*rules, state);
    context.maintenancePhase(EmpireId{42});
    context.incomePhase(EmpireId::none());
    EXPECT_EQ(state, before);
}

}  // namespace
}  // namespace vastrel::game::testing
