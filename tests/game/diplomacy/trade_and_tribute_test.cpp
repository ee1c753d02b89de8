/*
 * These tests check what one empire earns from another through trade treaties and through tribute.
 * Trade takes a percentage of the partner's output that grows with the turns the treaty has
 * lasted, and the treaty decides whether research and intelligence are included. Tribute takes a
 * fixed share of a subject's income and goes to a single master. The last tests follow both
 * through the turn: the trade phase credits trade, the income phase of the paying empire credits
 * its master, and the economy summaries list both by partner.
 */
#include "game/diplomacy/trade_and_tribute.h"

#include "../economy/economy_fixture.h"
#include "game/numbers/saturating.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

using testing::EconomyFixture;

// The neighbour produces 800 minerals, 800 organics, 300 research and 100
// intelligence points a turn; we trade with it.
class Trade : public EconomyFixture {
protected:
    Trade() {
        colony(planet(kAway), kNeighbour, {kMine, kFarm, kLab, kSpaceport});
        // Trade and tribute both stop when the empire at either end is dead, so each one has to be
        // alive for the figures to appear.
        for (Empire& empire : state.empires) empire.alive = 1;
    }

    // Sets only the first empire's record, including its count of turns. That empire is the one
    // receiving the trade, so a test that needs both directions calls this twice.
    void treaty(EmpireId a, EmpireId b, Treaty value, std::int32_t turns = 0) {
        setTreaty(a, b, value);
        relation(a, b).trade_turns = turns;
    }
    Relation& relation(EmpireId a, EmpireId b) {
        return state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)];
    }
    // Tribute needs the treaty on both records and the flag on the master's side. Clearing the
    // weaker side's flag keeps the roles clear if the pair was bound before.
    void subject(EmpireId weaker, EmpireId master, Treaty value) {
        setTreaty(weaker, master, value);
        setTreaty(master, weaker, value);
        relation(master, weaker).dominant = 1;
        relation(weaker, master).dominant = 0;
    }
};

TEST_F(Trade, ThePartnersOutputIsWhatItsColoniesDeliver) {
    IncomeFigures const output = rules->empireOutput(state, kNeighbour);
    EXPECT_EQ(output.resources, (Resources{800, 800, 0}));
    EXPECT_EQ(output.research, 300);
    EXPECT_EQ(output.intelligence, 100);
}

TEST_F(Trade, ThePercentGrowsWithTheTurnsUpToTheCap) {
    struct Case {
        Treaty treaty;
        std::int32_t turns;
        std::uint32_t percent;
    };
    // Each turn adds one percent up to 20, so 7 turns give 7 and 35 turns give 20. A negative
    // count gives 0, and treaties without trade give 0 however long they last.
    std::vector<Case> const cases = {
        {Treaty::TradeAlliance, 35, 20}, {Treaty::TradeAlliance, 7, 7},    {Treaty::Partnership, 0, 0},
        {Treaty::TradeAlliance, -3, 0},  {Treaty::Protectorate, 15, 0},    {Treaty::NonAggression, 15, 0},
    };
    for (Case const& c : cases) {
        treaty(kUs, kNeighbour, c.treaty, c.turns);
        EXPECT_EQ(rules->tradePercent(state, kUs, kNeighbour), c.percent) << c.turns;
        IncomeFigures const trade = rules->tradeWith(state, kUs, kNeighbour);
        // 800 minerals at a modifier of 100.
        EXPECT_EQ(trade.resources.minerals, std::int64_t{c.percent} * 8) << c.turns;
    }
    EXPECT_EQ(rules->tradePercent(state, kUs, kUs), 0U);
    // The id 3 is one past the last of the three empires.
    EXPECT_EQ(rules->tradePercent(state, kUs, EmpireId{3}), 0U);
    // Only the receiving side's record counts.
    treaty(kUs, kNeighbour, Treaty::None, 30);
    // Our own record says None, so its 30 turns are worth nothing to us. The neighbour's record
    // says Partnership, so it earns the full 20 percent from us at the same time.
    treaty(kNeighbour, kUs, Treaty::Partnership, 30);
    EXPECT_EQ(rules->tradePercent(state, kUs, kNeighbour), 0U);
    EXPECT_EQ(rules->tradePercent(state, kNeighbour, kUs), 20U);
}

TEST_F(Trade, TheTreatyDecidesWhatIsTraded) {
    struct Case {
        Treaty treaty;
        std::int64_t research;
        std::int64_t intelligence;
    };
    // At 20 turns the share is 20 percent: 160 of 800 minerals, 60 of 300 research and 20 of 100
    // intelligence. All four treaties trade resources, three add research, and only the
    // Partnership adds intelligence.
    std::vector<Case> const cases = {
        {Treaty::TradeAlliance, 0, 0},
        {Treaty::TradeAndResearchAlliance, 60, 0},
        {Treaty::MilitaryAlliance, 60, 0},
        {Treaty::Partnership, 60, 20},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(treatyName(c.treaty));
        treaty(kUs, kNeighbour, c.treaty, 20);
        EXPECT_EQ(rules->tradeWith(state, kUs, kNeighbour),
                  (IncomeFigures{Resources{160, 160, 0}, c.research, c.intelligence}));
        EXPECT_EQ(rules->resourcesFromTrade(state, kUs), (Resources{160, 160, 0}));
        EXPECT_EQ(rules->researchFromTrade(state, kUs), c.research);
        EXPECT_EQ(rules->intelFromTrade(state, kUs), c.intelligence);
    }
    // The Partnership from the last case is still in place, so the drop to zero comes from the
    // partner's death alone.
    state.empires[2].alive = 0;
    EXPECT_EQ(rules->resourcesFromTrade(state, kUs), Resources{});
    EXPECT_EQ(rules->researchFromTrade(state, kUs), 0);
}

TEST_F(Trade, TheModifierScalesTheShare) {
    treaty(kUs, kNeighbour, Treaty::TradeAlliance, 20);
    EXPECT_EQ(rules->tradeModifier(state, kUs), 100);
    // The modifier is applied on top of the percentage: 800 at 20 percent is 160, and 150 percent
    // of that is 240. At 0 the treaty yields nothing at all, research and intelligence included.
    race(kUs).characteristics[static_cast<std::size_t>(Characteristic::PoliticalSavvy)] = 150;
    EXPECT_EQ(rules->tradeModifier(state, kUs), 150);
    EXPECT_EQ(rules->tradeWith(state, kUs, kNeighbour).resources, (Resources{240, 240, 0}));
    race(kUs).characteristics[static_cast<std::size_t>(Characteristic::PoliticalSavvy)] = 0;
    EXPECT_EQ(rules->tradeModifier(state, kUs), 0);
    EXPECT_EQ(rules->tradeWith(state, kUs, kNeighbour), IncomeFigures{});
}

TEST(TradeShare, NothingOfWhatIsNotPositive) {
    EXPECT_EQ(tradeShare(800, 20, 100), 160);
    // The two steps matter: working out 333 * 20 * 150 / 10000 in one go gives 99.9, which would
    // truncate to 99.
    EXPECT_EQ(tradeShare(333, 20, 150), 100);  // 67 rounded, then 100.5 truncated
    EXPECT_EQ(tradeShare(-800, 20, 100), 0);
    EXPECT_EQ(tradeShare(800, 0, 100), 0);
    EXPECT_EQ(tradeShare(800, 20, -5), 0);
}

TEST_F(Trade, ASubjectPaysItsFirstMasterItsShare) {
    // Protected by us, subjugated by the enemy: we come first.
    subject(kNeighbour, kUs, Treaty::Protectorate);
    subject(kNeighbour, kEnemy, Treaty::Subjugation);
    // A Protectorate pays 20 percent and a Subjugation 40 percent, rounded to the nearest whole
    // number. So 1000 gives 200 or 400, and 3 gives 0.6 or 1.2, both of which become 1. A negative
    // amount pays nothing, so a master never takes over part of a debt.
    IncomeFigures const amounts{Resources{1000, -10, 3}, 50, 0};
    EXPECT_EQ(rules->tributeShare(state, kNeighbour, amounts), (IncomeFigures{Resources{200, 0, 1}, 10, 0}));
    subject(kNeighbour, kUs, Treaty::Subjugation);
    EXPECT_EQ(rules->tributeShare(state, kNeighbour, amounts), (IncomeFigures{Resources{400, 0, 1}, 20, 0}));
    // What it pays comes from its gross generation, floor included.
    EmpireProduction const gross = rules->empireGrossIncome(state, kNeighbour);
    // The expected values cut off fractions while the share is rounded, so they agree only when
    // two fifths of the delivered amount leaves a remainder below one half. A delivery of 800
    // gives 320 either way.
    EXPECT_EQ(rules->tributePaid(state, kNeighbour).resources,
              (Resources{gross.delivered.minerals * 2 / 5, gross.delivered.organics * 2 / 5,
                         gross.delivered.radioactives * 2 / 5}));
    EXPECT_EQ(rules->tributeReceived(state, kUs), rules->tributeResources(state, kNeighbour));
    // The enemy's Subjugation is still on record, but a subject pays only the first master found,
    // so the second gets nothing.
    EXPECT_EQ(rules->tributeReceived(state, kEnemy), Resources{});
    // The total from trade also contains tribute. A Subjugation brings no trade of its own, so
    // here the two figures are equal.
    EXPECT_EQ(rules->resourcesFromTrade(state, kUs), rules->tributeReceived(state, kUs));
}

TEST_F(Trade, ADeadMasterReceivesNothing) {
    subject(kNeighbour, kUs, Treaty::Subjugation);
    // With its master dead the subject keeps its income: the amount paid is zero too, so nothing
    // is taken and then lost.
    state.empires[0].alive = 0;
    EXPECT_EQ(rules->tributeShare(state, kNeighbour, IncomeFigures{Resources{1000, 0, 0}, 0, 0}), IncomeFigures{});
    EXPECT_EQ(rules->tributePaid(state, kNeighbour), IncomeFigures{});
    EXPECT_EQ(rules->tributeReceived(state, kUs), Resources{});
}

TEST_F(Trade, TheTradeStepCreditsTradeAndTheIncomeStepTheTribute) {
    treaty(kUs, kNeighbour, Treaty::Partnership, 20);
    TurnContext context{*rules, state};
    context.tradePhase(kUs);
    Empire const& us = state.empires[0];
    EXPECT_EQ(us.stored, (Resources{160, 160, 0}));
    EXPECT_EQ(us.economy.trade, (Resources{160, 160, 0}));

    // This replaces the Partnership once its trade has been credited, so the next step can add
    // nothing but tribute to the 160 already stored.
    subject(kNeighbour, kUs, Treaty::Subjugation);
    // Worked out before the income phase, which changes the state the figure is derived from.
    Resources const owed = rules->tributeResources(state, kNeighbour);
    // Without this check a tribute of zero would let the comparisons below pass without showing
    // anything.
    ASSERT_GT(owed.minerals, 0);
    // The phase runs for the payer, yet it is our store that grows. The master does not need an
    // income phase of its own to be paid.
    context.incomePhase(kNeighbour);
    EXPECT_EQ(state.empires[0].stored, saturatingAdd(Resources{160, 160, 0}, owed));
    EXPECT_EQ(state.empires[2].economy.tariffs_out, owed);
}

TEST_F(Trade, TheEconomySummariesShowTradeAndTributeByPartner) {
    treaty(kUs, kNeighbour, Treaty::Partnership, 20);
    subject(kEnemy, kUs, Treaty::Protectorate);
    // The enemy needs income of its own, or its tribute would be zero and the entry for it would
    // prove nothing.
    colony(planet(kHome), kEnemy, {kMine, kSpaceport});
    rules->updateEconomySummaries(state);
    Resources const tribute = rules->tributeResources(state, kEnemy);
    ASSERT_GT(tribute.minerals, 0);
    EconomyReport const& ours = state.empires[0].economy;
    EXPECT_EQ(ours.trade, (Resources{160, 160, 0}));
    EXPECT_EQ(ours.tariffs_in, tribute);
    // One entry per partner, with the enemy before the neighbour as in the list of empires. Trade
    // and tribute stay in separate fields, so the enemy's entry shows only tribute and the
    // neighbour's only trade.
    std::vector<EmpireExchange> const expected = {
        {kEnemy, Resources{}, 0, 0, tribute, Resources{}},
        {kNeighbour, Resources{160, 160, 0}, 60, 20, Resources{}, Resources{}},
    };
    EXPECT_EQ(ours.exchanges, expected);
    EXPECT_EQ(rules->exchangesOf(state, kUs, Resources{}), expected);
    // The payer's own report must show the same amount going out as ours shows coming in.
    EXPECT_EQ(state.empires[1].economy.tariffs_out, tribute);
}

}  // namespace
}  // namespace vastrel::game
