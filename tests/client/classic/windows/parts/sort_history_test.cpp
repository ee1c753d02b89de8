// The list windows' remembered sort and their name order.

#include "client/classic/windows/parts/sort_history.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// One run of clicks and what must be left. The stored bytes hold the column plus 1, since 0 marks
// a free place, while the last field lists the columns as a window reads them, newest first.
struct PushCase {
    char const* what;
    game::SortSetting before;
    std::vector<int> pushed;  // columns clicked in turn
    int defaultColumn;
    game::SortSetting after;
    std::vector<int> columns;
};

TEST(SortHistory, PushesTheNewestFirstAndKeepsFive) {
    // Clicking column 3 on an empty history with default 1 stores 3 + 1 = 4, then the default as
    // 2, and reads back as 3, 1. An unclicked history shows the default without storing it. Column
    // 900 is cut to byte 255, which reads back as 254.
    PushCase const cases[] = {
        {"an empty history shows the default", {0, 0, 0, 0, 0}, {}, 1, {0, 0, 0, 0, 0}, {1}},
        {"the first push keeps the default behind it", {0, 0, 0, 0, 0}, {3}, 1, {4, 2, 0, 0, 0}, {3, 1}},
        {"later pushes do not add the default again", {4, 2, 0, 0, 0}, {0}, 1, {1, 4, 2, 0, 0}, {0, 3, 1}},
        {"a column clicked twice stays twice", {0, 0, 0, 0, 0}, {2, 2}, 1, {3, 3, 2, 0, 0}, {2, 2, 1}},
        {"the fifth click drops the default", {0, 0, 0, 0, 0}, {3, 4, 5, 6, 0}, 1, {1, 7, 6, 5, 4}, {0, 6, 5, 4, 3}},
        {"the oldest entry drops off", {1, 2, 3, 4, 5}, {6}, 1, {7, 1, 2, 3, 4}, {6, 0, 1, 2, 3}},
        {"a negative column stores as the first", {0, 0, 0, 0, 0}, {-4}, 2, {1, 3, 0, 0, 0}, {0, 2}},
        {"a column past a byte is clamped", {0, 0, 0, 0, 0}, {900}, 0, {255, 1, 0, 0, 0}, {254, 0}},
        {"gaps in a stored history are skipped", {3, 0, 2, 0, 0}, {}, 1, {3, 0, 2, 0, 0}, {2, 1}},
    };
    for (PushCase const& c : cases) {
        SCOPED_TRACE(c.what);
        SortHistory history{c.before};
        // Starts as a copy, so the comparison below also holds for rows without clicks.
        SortHistory returned = history;
        for (int column : c.pushed) returned = history.push(column, c.defaultColumn);
        EXPECT_EQ(history.bytes, c.after);
        EXPECT_EQ(returned, history);
        EXPECT_EQ(history.columns(c.defaultColumn), c.columns);
    }
}

TEST(SortHistory, StoresBackIntoTheOptionsField) {
    game::InterfaceSettings options;
    // The history is made from the settings field and can be assigned back to it, so a window
    // needs no conversion of its own.
    SortHistory history = options.planets_sort;
    options.planets_sort = history.push(3, 1);
    EXPECT_EQ(options.planets_sort, (game::SortSetting{4, 2, 0, 0, 0}));
}

TEST(CompareNoCase, OrdersByLowerCaseBytesAndShorterFirst) {
    struct Case {
        std::string_view a, b;
        int order;
    };
    // The underscore row shows the folding to lower case: "_" is 0x5f, below "a" at 0x61 but above
    // "A" at 0x41. Bytes 0xe9 and 0xc9 stay different, as letters outside ASCII are not folded.
    Case const cases[] = {
        {"abc", "ABD", -1}, {"ab", "abc", -1}, {"ABC", "abc", 0},  {"abd", "ABC", 1},
        {"", "", 0},        {"", "a", -1},     {"Zeta", "alpha", 1}, {"a\xe9", "a\xc9", 1},
        {"_x", "ax", -1},   {"b", "A", 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(compareNoCase(c.a, c.b), c.order);
        // Swapping the sides must turn the sign, which a sort needs to give a consistent order.
        EXPECT_EQ(compareNoCase(c.b, c.a), -c.order);
    }
}

}  // namespace
}  // namespace vastrel::client::classic
