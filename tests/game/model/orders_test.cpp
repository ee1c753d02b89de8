/*
 * Checks the operations on an order list in its plain and its repeating form. A repeating list is
 * stored turned, with the current order at the front, and a separate position tells how far it has
 * turned from the order in which it was given. The tests build lists from letters, pass list,
 * repeat flag and position together through the operations, and read the letters back. Where
 * several calls follow one another, each starts from the list and position the last one left.
 */
#include "game/model/orders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Orders told apart by their amount, written as letters for readability.
Order order(char name) {
    Order o;
    o.amount = name;
    return o;
}

OrderList orders(std::string const& names) {
    OrderList list;
    for (char const name : names) {
        list.push_back(order(name));
    }
    return list;
}

// Reads back the amount alone, so comparing two strings says nothing about the other fields of the
// orders.
std::string names(OrderList const& list) {
    std::string text;
    for (Order const& o : list) {
        text.push_back(static_cast<char>(o.amount));
    }
    return text;
}

TEST(OrderList, RepeatingOrdersTurnAndCanBeShownAsGiven) {
    OrderList list = orders("ABC");
    std::uint16_t position = 0;
    // With repeat on, the finished front order goes to the back and the position rises by one: ABC
    // at 0 becomes BCA at 1.
    finishOrder(list, 1, position);
    EXPECT_EQ(names(list), "BCA");
    EXPECT_EQ(position, 1);
    // The first order given sits at index length - position, here 3 - 1 = 2, so reading BCA from
    // there and wrapping gives ABC. The current order B is at the front of the stored list but at
    // index 1 of the list as shown.
    EXPECT_EQ(names(ordersInTurn(list, 1, position)), "ABC");
    EXPECT_EQ(currentOrderIndex(list, 1, position), 1U);

    // Two more finishes complete the round: the position goes 1, 2 and then back to 0 instead of
    // 3.
    finishOrder(list, 1, position);
    finishOrder(list, 1, position);
    EXPECT_EQ(names(list), "ABC");
    EXPECT_EQ(position, 0);
}

TEST(OrderList, FinishingWithoutRepeatRemovesTheOrder) {
    OrderList list = orders("AB");
    // Without repeat a position has no meaning, so a leftover 5 must come back as 0.
    std::uint16_t position = 5;
    finishOrder(list, 0, position);
    EXPECT_EQ(names(list), "B");
    EXPECT_EQ(position, 0);

    // An empty list has no front order to move and no length to take a modulo by, so finishing
    // must leave it alone even with repeat on.
    OrderList empty;
    finishOrder(empty, 1, position);
    EXPECT_TRUE(empty.empty());
}

TEST(OrderList, FinishingTheOnlyRepeatingOrderKeepsIt) {
    OrderList list = orders("A");
    std::uint16_t position = 0;
    // The position wraps at once: (0 + 1) mod 1 = 0.
    finishOrder(list, 1, position);
    EXPECT_EQ(names(list), "A");
    EXPECT_EQ(position, 0);
}

TEST(OrderList, PositionBeyondTheLengthIsTakenModuloTheLength) {
    OrderList list = orders("BCA");
    std::uint16_t position = 7;  // 7 mod 3 = 1
    EXPECT_EQ(currentOrderIndex(list, 1, position), 1U);
    EXPECT_EQ(names(ordersInTurn(list, 1, position)), "ABC");
    // The wrapped value is what gets stored: (7 + 1) mod 3 = 2, not 8.
    finishOrder(list, 1, position);
    EXPECT_EQ(names(list), "CAB");
    EXPECT_EQ(position, 2);
    // With repeat off the position is ignored: it still holds 2, yet the index is 0 and the list
    // is shown as stored.
    EXPECT_EQ(currentOrderIndex(list, 0, position), 0U);
    EXPECT_EQ(names(ordersInTurn(list, 0, position)), "CAB");
}

TEST(OrderList, DroppingTheFirstOrder) {
    struct Case {
        std::string stored;
        std::uint8_t repeat;
        std::uint16_t position;
        std::string after;
        std::uint16_t positionAfter;
    };
    std::vector<Case> const cases = {
        {"BCDA", 1, 1, "CDA", 1},  // position stays, reduced by both lengths
        {"BCDA", 1, 6, "CDA", 2},  // 6 mod 4 = 2, then mod 3
        {"CAB", 1, 5, "AB", 0},    // 5 mod 3 = 2, then mod 2
        {"A", 1, 0, "", 0},        // nothing left: position 0
        {"AB", 0, 3, "B", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        OrderList list = orders(c.stored);
        std::uint16_t position = c.position;
        // Unlike finishing, dropping removes the front order even when the list repeats. BCDA at 1
        // shows as ABCD; without B it is CDA at 1, which shows as ACD, so the remaining orders
        // keep their given sequence.
        dropFirstOrder(list, c.repeat, position);
        EXPECT_EQ(names(list), c.after);
        EXPECT_EQ(position, c.positionAfter);
    }
}

TEST(OrderList, ReplacingOrders) {
    struct Case {
        char const* label;
        std::string stored;
        std::uint8_t repeat;
        std::uint16_t position;
        std::string given;
        // How many orders the giver believes are stored. The extra orders are appended only if
        // this matches the stored length and repeat stays the same; a stale count replaces the
        // whole list.
        std::optional<std::size_t> known;
        std::uint8_t newRepeat;
        std::string after;
        std::uint8_t repeatAfter;
        std::uint16_t positionAfter;
    };
    std::vector<Case> const cases = {
        // Additions follow the player's last order, before the turned ones.
        {"append while repeating", "BCA", 1, 1, "ABCDE", 3, 1, "BCDEA", 1, 1},
        {"append without repeat", "BC", 0, 0, "BCD", 2, 0, "BCD", 0, 0},
        // Switching repeat on or off starts again from the first order given.
        {"repeat switched off", "BCA", 1, 1, "ABCD", 3, 0, "ABCD", 0, 0},
        {"repeat switched on", "AB", 0, 0, "ABC", 2, 1, "ABC", 1, 0},
        // Anything else replaces the list.
        {"no known count", "BCA", 1, 1, "XY", std::nullopt, 1, "XY", 1, 0},
        {"known count out of date", "BCA", 1, 1, "ABCD", 2, 1, "ABCD", 1, 0},
        {"new list shorter", "BCA", 1, 1, "AB", 3, 1, "AB", 1, 0},
        {"empty stored list extended", "", 1, 4, "XY", 0, 1, "XY", 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        OrderList list = orders(c.stored);
        std::uint8_t repeat = c.repeat;
        std::uint16_t position = c.position;
        // Appending to BCA at 1 inserts at index 3 - 1 = 2, between C and A, which gives BCDEA and
        // leaves the position at 1. A replacement stores the given list unturned, with position 0.
        replaceOrders(list, repeat, position, orders(c.given), c.known, c.newRepeat);
        EXPECT_EQ(names(list), c.after);
        EXPECT_EQ(repeat, c.repeatAfter);
        EXPECT_EQ(position, c.positionAfter);
    }
}

TEST(OrderList, ExtendedRepeatingListStillShowsAsGiven) {
    OrderList list = orders("BCA");
    std::uint8_t repeat = 1;
    std::uint16_t position = 1;
    // D goes in before the turned A, so the list is stored as BCDA; read from index 4 - 1 = 3 it
    // shows ABCD again.
    replaceOrders(list, repeat, position, orders("ABCD"), 3, 1);
    EXPECT_EQ(names(ordersInTurn(list, repeat, position)), "ABCD");
    EXPECT_EQ(currentOrderIndex(list, repeat, position), 1U);
}

TEST(OrderList, OrderDefaults) {
    Order const o;
    EXPECT_EQ(o.kind, 0);
    EXPECT_EQ(o.location, Location{});
    EXPECT_EQ(o.object, -1);
    EXPECT_EQ(o.vehicle, -1);
    EXPECT_EQ(o.design, -1);
    EXPECT_EQ(o.amount, 0);
    EXPECT_EQ(o.cargo, 0);
}

// Kind 29 is the last with a name and 30 the first without; 255 is the largest value a byte can
// hold.
TEST(OrderKindName, NamesEveryKindAndQuestionsTheRest) {
    EXPECT_EQ(orderKindName(0), "Move To");
    EXPECT_EQ(orderKindName(17), "Move To Waypoint");
    EXPECT_EQ(orderKindName(21), "Scrap / Analyze / Mothball");
    EXPECT_EQ(orderKindName(29), "Abandon Planet");
    EXPECT_EQ(orderKindName(30), "?");
    EXPECT_EQ(orderKindName(255), "?");
}

}  // namespace
}  // namespace vastrel::game
