// The turn's close carries out the announced events that are due, through
// the default seams, with the generator made from the turn's seed.

#include "../turn/turn_fixture.h"

#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

// One human empire on turn 12, without new events; the sample data set's
// ninth event adds 500 to each store of its empire.
GameState quietGame() {
    GameState state = testing::turnState({testing::kHuman});
    state.turn = 12;
    state.options.event_frequency = 0;
    state.empires[0].stored = Resources{1000, 1000, 1000};
    return state;
}

constexpr std::int32_t kWindfall = 8;

TEST(EventsInTheTurn, ADueEventStrikesWhenTheTurnCloses) {
    GameState control = quietGame();
    GameState struck = quietGame();
    PendingEvent due;
    due.event = kWindfall;
    due.empire = 0;
    due.turn = 12;
    PendingEvent later = due;
    later.turn = 14;
    struck.events = {due, later};
    std::vector<EmpireOrders> const none = {EmpireOrders{EmpireId{0}, 12, {}}};

    (void)processTurn(testing::turnRules(), control, none, TurnOptions{});
    TurnResult const result = processTurn(testing::turnRules(), struck, none, TurnOptions{});
    EXPECT_TRUE(result.refusals.empty());
    ASSERT_EQ(struck.turn, 13);

    Resources const& gained = struck.empires[0].stored;
    Resources const& plain = control.empires[0].stored;
    EXPECT_EQ(gained.minerals - plain.minerals, 500);
    EXPECT_EQ(gained.organics - plain.organics, 500);
    EXPECT_EQ(gained.radioactives - plain.radioactives, 500);
    ASSERT_EQ(struck.events.size(), 2U);
    EXPECT_TRUE(struck.events[0].isFree());
    EXPECT_EQ(struck.events[1], later);
    EXPECT_EQ(struck.empires[0].history.size(), control.empires[0].history.size() + 1);
}

}  // namespace
}  // namespace vastrel::game
