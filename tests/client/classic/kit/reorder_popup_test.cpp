// The reorder popup's moves over a table of arrangements: which moves are
// offered, where the entry goes and where the highlight follows it.

#include "client/classic/kit/reorder_popup.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Order = std::vector<std::size_t>;

// `order` holds, row by row, the index each entry had when the popup opened: {2, 0, 1} means that
// the third entry now stands first. `selected` is a row, not an entry, so it has to change
// whenever the highlighted entry moves.
TEST(ReorderPopup, MovesOverATable) {
    struct Case {
        char const* name;
        std::size_t count;
        std::int32_t selected;
        std::vector<ReorderMove> moves;
        Order order;
        std::int32_t selectedAfter;
    } const cases[] = {
        {"up on the first row", 3, 0, {ReorderMove::Up}, {0, 1, 2}, 0},
        {"to top on the first row", 3, 0, {ReorderMove::ToTop}, {0, 1, 2}, 0},
        {"down on the last row", 3, 2, {ReorderMove::Down}, {0, 1, 2}, 2},
        {"to bottom on the last row", 3, 2, {ReorderMove::ToBottom}, {0, 1, 2}, 2},
        {"third to top", 3, 2, {ReorderMove::ToTop}, {2, 0, 1}, 0},
        {"first down twice follows the entry", 3, 0, {ReorderMove::Down, ReorderMove::Down}, {1, 2, 0}, 2},
        {"second up", 3, 1, {ReorderMove::Up}, {1, 0, 2}, 0},
        {"first to bottom", 4, 0, {ReorderMove::ToBottom}, {1, 2, 3, 0}, 3},
        {"one entry", 1, 0, {ReorderMove::Up, ReorderMove::Down, ReorderMove::ToTop, ReorderMove::ToBottom}, {0}, 0},
        {"empty", 0, 0, {ReorderMove::Down, ReorderMove::ToBottom}, {}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ReorderPopup popup;
        // The texts are all alike because only the indexes matter here. The row is set after
        // `open`, which puts the highlight back on row 0.
        popup.open(std::vector<std::string>(c.count, "x"), "Reorder");
        EXPECT_TRUE(popup.openRequested);
        popup.selected = c.selected;
        // Order and highlight are changed together in place, so moves can be chained. Down twice
        // from row 0 goes {1, 0, 2} with row 1, then {1, 2, 0} with row 2.
        for (ReorderMove const move : c.moves) applyReorderMove(popup.order, popup.selected, move);
        EXPECT_EQ(popup.order, c.order);
        EXPECT_EQ(popup.selected, c.selectedAfter);
    }
}

TEST(ReorderPopup, OffersOnlyTheMovesThatChangeSomething) {
    // The arguments after the move are the highlighted row and the number of entries. With none or
    // one, no move can change anything, so all four are off.
    for (ReorderMove const move : {ReorderMove::Up, ReorderMove::Down, ReorderMove::ToTop, ReorderMove::ToBottom}) {
        EXPECT_FALSE(reorderMoveEnabled(move, 0, 0));
        EXPECT_FALSE(reorderMoveEnabled(move, 0, 1));
    }
    EXPECT_FALSE(reorderMoveEnabled(ReorderMove::Up, 0, 3));
    EXPECT_FALSE(reorderMoveEnabled(ReorderMove::ToTop, 0, 3));
    EXPECT_TRUE(reorderMoveEnabled(ReorderMove::Down, 0, 3));
    EXPECT_FALSE(reorderMoveEnabled(ReorderMove::Down, 2, 3));
    EXPECT_FALSE(reorderMoveEnabled(ReorderMove::ToBottom, 2, 3));
    EXPECT_TRUE(reorderMoveEnabled(ReorderMove::Up, 2, 3));
}

TEST(ReorderPopup, OpeningStartsOver) {
    ReorderPopup popup;
    popup.open({"A", "B", "C"}, "First");
    popup.selected = 2;
    // Leaves the order at {2, 0, 1}, which would hold an index out of range for the two entries of
    // the second opening if it were kept.
    applyReorderMove(popup.order, popup.selected, ReorderMove::ToTop);
    popup.open({"D", "E"}, "Second");
    EXPECT_EQ(popup.order, (Order{0, 1}));
    EXPECT_EQ(popup.selected, 0);
    EXPECT_EQ(popup.title, "Second");
    EXPECT_EQ(popup.items, (std::vector<std::string>{"D", "E"}));
}

}  // namespace
}  // namespace vastrel::client::classic
