// The command panel's tables and small rules: the strip places each of the
// learning vocabulary's order buttons once, the pager arrows carry the
// labels of the other pages, every label is a tag lessons know, and the key
// hints of the bindings.
#include "client/classic/main_window/command_panel.h"

#include "client/classic/kit/classic_layout.h"
#include "learn/ui_tags.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Both ends are included, so labelsOfSlots(10, 29) gives twenty labels in strip order. A first
// above last gives an empty list, and last has to be an index the strip has.
std::vector<std::string> labelsOfSlots(std::size_t first, std::size_t last) {
    std::vector<std::string> labels;
    for (std::size_t i = first; i <= last; ++i) labels.push_back(slotLabel(stripSlots()[i]));
    return labels;
}

TEST(CommandPanelTables, TheStripShowsEachOrderButtonOnceWithTheModsButtonAtopColumn17) {
    std::set<std::size_t> shown;
    for (StripSlot const& slot : stripSlots()) {
        EXPECT_TRUE(shown.insert(slot.button).second) << "button " << slot.button << " twice";
        EXPECT_LT(slot.block, 3);
        EXPECT_LT(slot.column, 23);
    }
    // The set is sorted, so rbegin is the largest button index. No repeats, N entries and a
    // largest index of N - 1 leave no room for a gap: the strip holds exactly the buttons 0 to N -
    // 1.
    EXPECT_EQ(shown.size(), learn::orderButtons().size());
    EXPECT_EQ(*shown.rbegin(), learn::orderButtons().size() - 1);

    EXPECT_EQ(stripSlots()[34].button, kModsButton);
    // The mods button stands for no order, so slotOrder answers with nothing here. It splits the
    // row: below 34 a slot's index is its OrderId's number, and the orders go on from slot 35.
    EXPECT_FALSE(slotOrder(stripSlots()[34]));
    EXPECT_EQ(slotOrder(stripSlots()[35]), OrderId::Minister);
    EXPECT_EQ(slotOrder(stripSlots()[33]), OrderId::ConvertResources);
    EXPECT_EQ(slotOrder(stripSlots()[39]), OrderId::ReplayRewind);
    for (std::size_t i = 0; i < 34; ++i) EXPECT_EQ(slotOrder(stripSlots()[i]), static_cast<OrderId>(i)) << i;

    EXPECT_EQ(slotLabel(stripSlots()[0]), "order:move-to");
    EXPECT_EQ(slotLabel(stripSlots()[28]), "order:cloak");
    EXPECT_EQ(slotLabel(stripSlots()[34]), "order:mod-orders");
}

TEST(CommandPanelTables, EveryLabelAndWindowTagIsOneLessonsKnow) {
    for (StripSlot const& slot : stripSlots()) EXPECT_TRUE(learn::isKnownUiTag(slotLabel(slot))) << slotLabel(slot);
    std::span<CommandButton const> const buttons = commandButtons();
    ASSERT_EQ(buttons.size(), 12U);
    // The last button opens no window and is checked after the loop, so n runs from 0 to 10. A
    // window's action number is one above its index, 1 for button 0 and 10 for button 9, while
    // button 10 has action 0.
    for (std::size_t n = 0; n + 1 < buttons.size(); ++n) {
        ASSERT_TRUE(buttons[n].window) << n;
        std::string const tag = "command:" + std::string(screenSlug(*buttons[n].window));
        EXPECT_TRUE(learn::isKnownUiTag(tag)) << tag;
        // The key actions of the windows come in the table's order, Help
        // first among them.
        EXPECT_EQ(static_cast<std::size_t>(buttons[n].action), n == 10 ? 0 : n + 1) << n;
    }
    EXPECT_FALSE(buttons.back().window);
    EXPECT_EQ(buttons.back().action, KeyAction::EndTurn);
}

TEST(CommandPanelTables, TheTileStateOfAnOrder) {
    // A false first argument outweighs the other two, and the second argument outweighs the third.
    EXPECT_EQ(tileState(false, true, true), TileState::Unavailable);
    EXPECT_EQ(tileState(true, true, true), TileState::On);
    EXPECT_EQ(tileState(true, false, true), TileState::Hovered);
    EXPECT_EQ(tileState(true, false, false), TileState::Normal);
}

TEST(CommandPanelPager, OnePageLeavesBothArrowsWithoutLabels) {
    PagerLabels const labels = pagerLabels(classicLayout(false), 0);
    EXPECT_TRUE(labels.back.empty());
    EXPECT_TRUE(labels.forward.empty());
}

TEST(CommandPanelPager, TheOtherPagesGoToTheArrowThatReachesThemSooner) {
    ClassicLayout const& small = classicLayout(true);
    // The slot ranges below hold for four pages of five columns. With two slots to a column, page
    // p starts at slot 10 * p, so pages 1 and 2 are slots 10 to 29 and page 3 is slots 30 to 39.
    ASSERT_EQ(small.orderPages, 4);
    ASSERT_EQ(small.orderColumns, 5);
    // Page 0 shows columns 0 to 4; pages 1 and 2 lie ahead, page 3 behind.
    PagerLabels const fromFirst = pagerLabels(small, 0);
    EXPECT_EQ(fromFirst.forward, labelsOfSlots(10, 29));
    EXPECT_EQ(fromFirst.back, labelsOfSlots(30, 39));
    EXPECT_NE(std::ranges::find(fromFirst.forward, "order:cloak"), fromFirst.forward.end());

    PagerLabels const fromLast = pagerLabels(small, 3);
    // Pages wrap around. From page 3, page 0 is one step ahead and page 1 two, while page 2 is
    // three ahead but one back, so it goes to the back arrow.
    std::vector<std::string> ahead = labelsOfSlots(0, 19);
    EXPECT_EQ(fromLast.forward, ahead);
    EXPECT_EQ(fromLast.back, labelsOfSlots(20, 29));

    EXPECT_EQ(stepPage(small, 3, 1), 0);
    EXPECT_EQ(stepPage(small, 0, -1), 3);
}

TEST(CommandPanelPager, APageIsBehindOnlyWhenMoreThanHalfThePagesAhead) {
    EXPECT_FALSE(listedOnBackArrow(1, 0, 4));
    // Two steps ahead of four is exactly half, and the tie goes to the forward arrow.
    EXPECT_FALSE(listedOnBackArrow(2, 0, 4));
    EXPECT_TRUE(listedOnBackArrow(3, 0, 4));
    EXPECT_TRUE(listedOnBackArrow(0, 1, 4));
    EXPECT_FALSE(listedOnBackArrow(0, 2, 4));
    EXPECT_FALSE(listedOnBackArrow(0, 0, 1));
}

TEST(CommandPanelHints, TheKeyHintOfTheFirstChord) {
    struct Case {
        char const* what;
        KeyChord primary;
        KeyChord alternative;
        char const* hint;
    };
    std::vector<Case> const cases{
        {"Ctrl and Shift", {ImGuiKey_M, true, true, false}, {}, "(Ctrl Shift M)"},
        {"a key alone", {ImGuiKey_M, false, false, false}, {}, "(Key M)"},
        {"Alt", {ImGuiKey_F5, false, false, true}, {}, "(Alt F5)"},
        {"all three in their order", {ImGuiKey_Enter, true, true, true}, {}, "(Ctrl Shift Alt Enter)"},
        {"no key", {}, {}, ""},
        {"modifiers without a key", {0, true, false, false}, {}, ""},
        {"only the second chord", {}, {ImGuiKey_N, false, false, false}, ""},
    };
    for (Case const& c : cases) {
        KeyBindings bindings;
        // Both chords are bound, so a hint borrowed from the alternative would show up: in the
        // last case N is bound there and the hint must still be empty.
        bindings[KeyAction::MoveTo] = KeyBinding{c.primary, c.alternative};
        EXPECT_EQ(keyHintText(bindings, KeyAction::MoveTo), c.hint) << c.what;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
