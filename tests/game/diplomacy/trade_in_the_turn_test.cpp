/*
 * Plays one turn twice from identical states, once with empire 0 accepting a pending trade and
 * once with an empty order list, and checks the trade as the difference between the two results.
 * The offer is written straight into the state's messages, so no earlier turn has to run. Both
 * games need the same rules, options and starting stores, or the differences would show more than
 * the trade.
 */
#include "../turn/turn_fixture.h"

#include "game/diplomacy/message_types.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

// Two human empires in a simultaneous game; empire 1 offered empire 0 a
// trade last turn: 300 minerals for 120 organics.
GameState offeredTrade() {
    GameState state = testing::turnState({testing::kHuman, testing::kHuman});
    state.turn = 12;
    state.options.allow_surrender = 1;
    for (Empire& empire : state.empires) {
        for (Relation& relation : empire.relations) relation.contact = 1;
        empire.stored = Resources{1000, 1000, 0};
    }
    Message offer;
    offer.id = 0;
    offer.from_empire = EmpireId{1};
    offer.to_empire = EmpireId{0};
    offer.type = kMessageProposeTrade;
    offer.sent_turn = 11;
    offer.dated = 11;
    offer.delivered = 1;
    PackageItem minerals;
    minerals.amount.minerals = 300;
    PackageItem organics;
    organics.amount.organics = 120;
    offer.offer = {minerals};
    offer.request = {organics};
    state.messages.push_back(offer);
    // Message 0 is taken by hand above, so the counter starts past it and a later message cannot
    // share the id that the answer names.
    state.next_message_id = 1;
    return state;
}

TEST(TradeInTheTurn, AHumansAcceptedTradeMovesBothSidesOnce) {
    GameState control = offeredTrade();
    GameState traded = offeredTrade();
    cmd::AnswerMessage answer;
    answer.message = 0;
    answer.accept = true;
    // The order list carries turn 12, the same as state.turn.
    std::vector<EmpireOrders> const orders = {EmpireOrders{EmpireId{0}, 12, {answer}}};
    std::vector<EmpireOrders> const none = {EmpireOrders{EmpireId{0}, 12, {}}};

    TurnResult const result = processTurn(testing::turnRules(), traded, orders, TurnOptions{});
    (void)processTurn(testing::turnRules(), control, none, TurnOptions{});
    EXPECT_TRUE(result.refusals.empty());
    ASSERT_EQ(traded.turn, 13);

    // Whatever else the turn did to the stores, it did alike in both games.
    Resources const& ours = traded.empires[0].stored;
    Resources const& theirs = traded.empires[1].stored;
    // If the control game ends with 1040 minerals, this one must end with 1340; a trade applied
    // twice would show 600.
    EXPECT_EQ(ours.minerals - control.empires[0].stored.minerals, 300);
    EXPECT_EQ(ours.organics - control.empires[0].stored.organics, -120);
    EXPECT_EQ(theirs.minerals - control.empires[1].stored.minerals, -300);
    EXPECT_EQ(theirs.organics - control.empires[1].stored.organics, 120);
    EXPECT_EQ(traded.messages.front().answered, 1);
}

}  // namespace
}  // namespace vastrel::game
