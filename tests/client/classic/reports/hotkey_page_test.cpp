// The Hotkeys topic's six groups: fixed rows where no setting changes a key,
// the rest read from the bindings, the order actions split over two groups.
#include "client/classic/reports/hotkey_page.h"

#include "client/input/key_actions.h"
#include "client/input/key_chord.h"
#include "client/settings/settings.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Checks the rows of the Hotkeys topic, asked for by group number, against the table of key
// actions and a set of bindings. Expected labels are read from the action table through this
// helper, so the tests go on holding when actions are added or reordered. Most tests pass their
// own bindings; the last one changes the shared settings and has to put them back.
std::vector<KeyActionInfo> actionsOf(std::string_view group) {
    std::vector<KeyActionInfo> found;
    for (KeyActionInfo const& action : keyActions()) {
        if (action.group == group) found.push_back(action);
    }
    return found;
}

// An action has two chords, slot 0 the primary and slot 1 the alternative. Both must be emptied,
// since either one alone is enough to give the action a row.
void clearAction(KeyBindings& bindings, KeyAction action) {
    setKeyChord(bindings, action, 0, KeyChord{});
    setKeyChord(bindings, action, 1, KeyChord{});
}

TEST(HotkeyPage, DefaultWindowKeysInTableOrder) {
    KeyBindings const bindings = defaultKeyBindings();
    std::vector<std::string> expected;
    for (KeyActionInfo const& action : actionsOf("Windows")) {
        KeyBinding const& binding = bindings[action.id];
        // The same rule the page follows: an action with at least one chord is listed, one with
        // neither is left out.
        if (!binding.primary.empty() || !binding.alternative.empty()) expected.emplace_back(action.label);
    }
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> labels;
    for (HotkeyRow const& row : hotkeyGroupRows(1, bindings)) labels.push_back(row.second);
    EXPECT_EQ(labels, expected);
}

TEST(HotkeyPage, ActionWithoutChordsHasNoRow) {
    KeyBindings bindings = defaultKeyBindings();
    std::size_t const before = hotkeyGroupRows(1, bindings).size();
    KeyActionInfo const first = actionsOf("Windows").front();
    // The action must have a row to begin with, or clearing it could not make the list one
    // shorter.
    ASSERT_FALSE(bindings[first.id].primary.empty() && bindings[first.id].alternative.empty());
    clearAction(bindings, first.id);
    std::vector<HotkeyRow> const after = hotkeyGroupRows(1, bindings);
    EXPECT_EQ(after.size() + 1, before);
    for (HotkeyRow const& row : after) EXPECT_NE(row.second, first.label);
}

// Three bound orders are split as two and one: the first group takes the larger half. The second
// group then has its one order and the two fixed waypoint rows, three in all.
TEST(HotkeyPage, OddOrderRowsGiveTheExtraToTheFirstGroup) {
    KeyBindings bindings;  // nothing bound
    std::vector<KeyActionInfo> const orders = actionsOf("Orders");
    // Guards the indexing below, which reads the first three orders.
    ASSERT_GE(orders.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        // The function keys follow one another in Dear ImGui's key enum, so adding i to F1 gives
        // F1, F2 and F3.
        setKeyChord(bindings, orders[i].id, 0, KeyChord{static_cast<ImGuiKey>(ImGuiKey_F1 + static_cast<int>(i)), false, false, false});
    }
    std::vector<HotkeyRow> const first = hotkeyGroupRows(2, bindings);
    std::vector<HotkeyRow> const second = hotkeyGroupRows(3, bindings);
    ASSERT_EQ(first.size(), 2U);
    ASSERT_EQ(second.size(), 3U) << "one order row, then the two waypoint rows";
    EXPECT_EQ(first[0].second, orders[0].label);
    EXPECT_EQ(first[1].second, orders[1].label);
    EXPECT_EQ(second[0].second, orders[2].label);
    EXPECT_EQ(second[1].first, "Ctrl+1..9, Ctrl+0");
    EXPECT_EQ(second[2].first, "Alt+1..9, Alt+0");
}

TEST(HotkeyPage, FixedRowsWhateverTheBindings) {
    KeyBindings const none;
    KeyBindings const defaults = defaultKeyBindings();
    struct Case {
        int group;
        std::size_t fixedRows;
    };
    // With nothing bound, only the fixed rows are left, so the sizes count exactly those.
    for (Case const c : {Case{0, 5}, Case{4, 2}, Case{5, 12}}) {
        EXPECT_EQ(hotkeyGroupRows(c.group, none).size(), c.fixedRows) << "group " << c.group;
    }
    EXPECT_EQ(hotkeyGroupRows(5, defaults), hotkeyGroupRows(5, none));
    EXPECT_EQ(hotkeyGroupRows(0, none).front(), (HotkeyRow{"Esc, Enter", "Close a window whose bottom button is Close"}));
    EXPECT_EQ(hotkeyGroupRows(4, none).back(), (HotkeyRow{"Right click (galaxy)", "Open the Galaxy Map"}));
    // Group numbers run from 0 to 5; the numbers just outside give no rows instead of failing.
    EXPECT_TRUE(hotkeyGroupRows(6, defaults).empty());
    EXPECT_TRUE(hotkeyGroupRows(-1, defaults).empty());
}

TEST(HotkeyPage, RebindingShowsAtTheNextReading) {
    // A full copy of the bindings, as the settings are shared by the whole program and other tests
    // may read them.
    KeyBindings const saved = settings().keys;
    KeyActionInfo const first = actionsOf("Windows").front();
    KeyChord const chord{ImGuiKey_F12, true, true, false};
    clearAction(settings().keys, first.id);
    setKeyChord(settings().keys, first.id, 0, chord);
    // Called without bindings, the function reads the current settings at that moment, so the new
    // chord shows with no further step.
    std::vector<HotkeyRow> const rows = hotkeyGroupRows(1);
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // would skip it.
    settings().keys = saved;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), (HotkeyRow{keyChordName(chord), std::string(first.label)}));
}

}  // namespace
}  // namespace vastrel::client::classic
