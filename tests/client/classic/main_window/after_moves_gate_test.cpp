// The after-moves gate: what the classic mode may do after the moves, row by
// row of its table.

#include "client/classic/main_window/after_moves_gate.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client::classic::testing {
namespace {

// Checks the gate as a pure table: each row pairs six input flags with the six expected output
// flags, and one loop runs the rows through the gate and compares both sides as text.
struct GateRow {
    const char* name;
    AfterMovesFlags in;
    // Position matters: the first flag lets running moves be cut short, and the last is set in
    // just the rows whose first input, animating, is set.
    AfterMovesFlags out;
};

// Keeps the flags' order, one digit each, so a failure prints something like "010000" against
// "011110" and the differing position names the flag.
std::string flags(AfterMovesFlags const& f) {
    std::string text;
    for (bool const b : f) text += b ? '1' : '0';
    return text;
}

TEST(AfterMovesGate, FollowsItsTable) {
    // in: animating, mode flag, unsettled battle, battle to show, tracked
    // window, waiting for the player.
    GateRow const rows[] = {
        {"nothing at all allows every step", {0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 0}},
        {"plain moves may not be cut short", {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}},
        {"the mode's flag lets moves be cut", {1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1}},
        {"an unsettled battle lets moves be cut", {1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 1}},
        {"a battle to show lets moves be cut", {1, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 1}},
        {"a tracked window does not", {1, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}},
        {"a wait for the player lets moves be cut", {1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}},
        {"an unsettled battle allows only battles", {0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
        {"an unsettled battle over all else", {0, 1, 1, 1, 1, 1}, {0, 1, 0, 0, 0, 0}},
        {"a battle to show holds the game end", {0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 0}},
        {"a tracked window holds the last two", {0, 0, 0, 0, 1, 0}, {0, 1, 1, 0, 0, 0}},
        {"a wait holds the last one", {0, 0, 0, 0, 0, 1}, {0, 1, 1, 1, 0, 0}},
        {"the mode's flag counts only while animating", {0, 1, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 0}},
        {"everything while animating", {1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 1}},
    };
    for (GateRow const& row : rows) {
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the row's name
        // tells which one failed.
        EXPECT_EQ(flags(afterMovesGate(row.in)), flags(row.out)) << row.name;
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
