// The economy report of the coming turn and the income forecast.

#include "construction_fixture.h"

#include "game/economy/empire_income.h"
#include "game/numbers/saturating.h"

namespace vastrel::game::testing {
namespace {

class EconomySummaries : public ConstructionFixture {
protected:
    Empire& us() { return state.empires[0]; }
};

// The forecast goes in the order of the turn: income is added, upkeep paid, then the builders in
// turn, and what exceeds the capacity is lost. The two halves differ only in the stores.
TEST_F(EconomySummaries, ReportForecastsUpkeepConstructionAndStorage) {
    ObjectId const home = medium();
    Colony& yard = colony(home, kUs, {kYard, kMine, kSpaceport});
    yard.queue.items = {facilityItem(kYard, 10)};  // takes (500, 300, 0) a turn
    ObjectId const second = medium(kHome, Sector{5, 5});
    // The second yard asks for the same (500, 300, 0), so the stores decide whether one or both
    // can build.
    colony(second, kUs, {kYard}).queue.items = {facilityItem(kYard, 10)};
    std::int32_t const freighter = design(kFreighterHull);  // upkeep (250, 0, 125)
    state.designs.edit()[static_cast<std::size_t>(freighter)].owner = kUs;
    vehicle(kUs, freighter, Location{kAway, Sector{8, 8}});
    EmpireIncome const income = rules->empireIncome(state, kUs);
    Resources const capacity = rules->storageCapacity(state, kUs);

    // Enough for the first builder only once upkeep is paid.
    Resources const projected = saturatingAdd(
        saturatingAdd(saturatingAdd(income.production.delivered, income.floor), income.generated), income.remote_mining);
    // Income is subtracted beforehand so that the projected store is known: 500 organics, and 125
    // radioactives that upkeep uses up. The first builder takes 300 organics and leaves 200, too
    // few for the second, which is why construction shows one share.
    us().stored = Resources{0, 500 - projected.organics, 125 - projected.radioactives};
    rules->updateEconomySummaries(state);
    EconomyReport const& report = us().economy;
    EXPECT_EQ(report.colonies, income.production.delivered);
    EXPECT_EQ(report.maintenance, (Resources{250, 0, 125}));
    EXPECT_EQ(report.construction, (Resources{500, 300, 0}));
    EXPECT_EQ(report.storage_capacity, capacity);
    EXPECT_EQ(report.lost_to_storage, Resources{});
    EXPECT_TRUE(report.exchanges.empty());

    // Stores far over the capacity: both builders pay and the rest is lost.
    us().stored = Resources{capacity.minerals + 5000, capacity.organics + 5000, capacity.radioactives + 5000};
    rules->updateEconomySummaries(state);
    EXPECT_EQ(us().economy.construction, (Resources{1000, 600, 0}));
    // Spent are 2 x 500 + 250 = 1,250 minerals, 2 x 300 = 600 organics and 125 radioactives. The
    // sum can use us().stored after the update because the summary only forecasts and leaves the
    // stores as they are.
    Resources const expectedLoss =
        saturatingSubtract(saturatingSubtract(saturatingAdd(us().stored, projected), Resources{1250, 600, 125}), capacity);
    EXPECT_EQ(us().economy.lost_to_storage, expectedLoss);
}

// The stores could easily pay for the queued yard, so construction is 0 because the empire is
// dead, not because it is poor.
TEST_F(EconomySummaries, DeadEmpireShowsIncomeOnly) {
    ObjectId const home = medium();
    colony(home, kUs, {kYard}).queue.items = {facilityItem(kYard)};
    us().stored = Resources{100000, 100000, 100000};
    us().alive = 0;
    // A stale entry, which the update has to clear. Unlike the phases, the summaries do rewrite
    // the report of a dead empire.
    us().economy.exchanges = {EmpireExchange{kEnemy, {1, 1, 1}, 0, 0, {}, {}}};
    rules->updateEconomySummaries(state);
    EXPECT_EQ(us().economy.construction, Resources{});
    EXPECT_EQ(us().economy.maintenance, Resources{});
    EXPECT_TRUE(us().economy.exchanges.empty());
    EXPECT_EQ(rules->exchangesOf(state, kUs, Resources{1, 1, 1}), std::vector<EmpireExchange>{});
}

// The forecast is returned as a report of its own, with the outgoing and storage lines left at
// zero. An unknown id and none() give an empty report.
TEST_F(EconomySummaries, ForecastHoldsTheIncomeSideOnly) {
    colony(medium(), kUs, {kMine, kSpaceport});
    us().stored = Resources{1'000'000, 1'000'000, 1'000'000};
    EconomyReport const forecast = rules->incomeForecast(state, kUs);
    EmpireIncome const income = rules->empireIncome(state, kUs);
    EXPECT_EQ(forecast.colonies, income.production.delivered);
    EXPECT_EQ(forecast.research, income.research);
    EXPECT_EQ(forecast.storage_capacity, Resources{});
    EXPECT_EQ(forecast.maintenance, Resources{});
    EXPECT_EQ(rules->incomeForecast(state, EmpireId{40}), EconomyReport{});
    EXPECT_EQ(rules->incomeForecast(state, EmpireId::none()), EconomyReport{});
}

}  // namespace
}  // namespace vastrel::game::testing
