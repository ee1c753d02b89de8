// The menu widgets on a Dear ImGui context without a window: what their
// clicks and typed entries do, the rectangles they record, Escape, the list
// picker, and what a typed limit stores.
#include "client/classic/front/menu_window.h"
#include "client/classic/front/panel_parts.h"

#include "menu_frames.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The entry is first held to 1..largest and then multiplied by the unit, so the largest value
// limits what is typed, not what is stored.
TEST(LimitEntry, HeldToOneUnitAndTheLargestEntry) {
    struct Case {
        std::int64_t entered, unit, largest, stored;
    };
    // Traced: 0 and -5 are raised to 1 and store 1 * 1024 = 1024; 2,000,000 is cut to 1,048,576
    // and stores that times 1024 = 1,073,741,824; 200 is in range and stores 200 * 1,000,000.
    for (Case const c : {Case{1024, 1024, 1'048'576, 1'048'576}, Case{0, 1024, 1'048'576, 1024},
                         Case{-5, 1024, 1'048'576, 1024}, Case{2'000'000, 1024, 1'048'576, 1'073'741'824},
                         Case{200, 1'000'000, 100'000, 200'000'000}}) {
        EXPECT_EQ(limitEntry(c.entered, c.unit, c.largest), c.stored) << c.entered;
    }
}

using MenuWidgets = testing::MenuFrames;

TEST_F(MenuWidgets, ACheckBoxIsItsBoxAndLabelWideAndSeventeenHigh) {
    float labelWidth = 0;
    frame([&](MenuWindow& window) {
        bool value = false;
        // Measured inside the frame because the window exists only there; the label's width
        // depends on the font, so the test adds it to the fixed 19 instead of expecting one
        // number.
        labelWidth = window.textWidth("Pirates");
        return window.checkBox("pirates", ImVec2(300, 100), "Pirates", value);
    });
    script::UiItem const* const box = item("Pirates");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->rect.right - box->rect.left, 19 + labelWidth);
    EXPECT_FLOAT_EQ(box->rect.bottom - box->rect.top, 17);
}

// Two states are kept apart here: the selected value, which belongs to the caller, and the
// highlighted row, which the list keeps in Dear ImGui's storage. The list returns true only when a
// click changes the value.
TEST_F(MenuWidgets, ARowListSelectsOnAClickAndTheHighlightFollowsEveryClick) {
    std::vector<std::string> const rows = {"Small", "Medium", "Large"};
    int selected = 7;  // out of range: no row shows the on icon
    auto const draw = [&](MenuWindow& window) {
        return window.rowList("size", ImVec2(300, 100), ImVec2(500, 200), selected, rows);
    };
    EXPECT_FALSE(frame(draw));
    // Reads the stored row before the list is drawn in that frame, so it sees what earlier frames
    // left. The ids have to match the list's own, "##rows" under "size". A result of -1 means
    // nothing is stored yet, and -2 that the window was not open.
    auto const highlight = [&] {
        int row = -2;
        frame([&](MenuWindow& window) {
            ImGui::PushID("size");
            row = ImGui::GetStateStorage()->GetInt(ImGui::GetID("##rows"), -1);
            ImGui::PopID();
            return window.rowList("size", ImVec2(300, 100), ImVec2(500, 200), selected, rows);
        });
        return row;
    };
    EXPECT_EQ(highlight(), -1);
    EXPECT_TRUE(click("Medium", draw));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(highlight(), 1);
    selected = 2;  // the caller moves the value; the highlight stays
    EXPECT_EQ(highlight(), 1);
    // The value is 2 already, so the click reports no change, yet the highlight still moves from
    // row 1 to row 2.
    EXPECT_FALSE(click("Large", draw));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(highlight(), 2);
}

TEST_F(MenuWidgets, ACheckListRowWithoutAValueIgnoresClicks) {
    bool pirates = false;
    // "Locked" points at the same bool as "Pirates", so a click that got through the disabled row
    // would show up in it.
    std::vector<CheckItem> const items = {{"Pirates", &pirates, true}, {"Nothing", nullptr, true},
                                          {"Locked", &pirates, false}};
    auto const draw = [&](MenuWindow& window) {
        return window.checkList("events", ImVec2(300, 100), ImVec2(500, 200), items);
    };
    // A click looks its target up among the items of the last frame, so one frame has to be drawn
    // first.
    frame(draw);
    EXPECT_FALSE(click("Nothing", draw));
    EXPECT_FALSE(click("Locked", draw));
    EXPECT_FALSE(pirates);
    EXPECT_TRUE(click("Pirates", draw));
    EXPECT_TRUE(pirates);
}

// A stepper over 0..5000, its field typed into and Enter pressed or not.
struct StepperCase {
    char const* typed;
    // Digits after the point that the stored whole number includes: with 1, a typed "2.5" is
    // stored as 25.
    std::int32_t decimals;
    bool enter;
    std::int64_t value;
};

class Steppers : public testing::MenuFrames, public ::testing::WithParamInterface<StepperCase> {};

TEST_P(Steppers, OnlyEnterAppliesAParsedEntryHeldToTheRange) {
    StepperCase const c = GetParam();
    NumberRange const range{1, 0, 5000};
    // None of the entries that are applied gives 7, so a final 7 means that the entry was dropped.
    std::int64_t value = 7;
    auto const draw = [&](MenuWindow& window) {
        return window.valueStepper("count", ImVec2(300, 100), 80, value, range, std::to_string(value), true,
                                   c.decimals);
    };
    frame(draw);
    click("count", draw);  // focuses the field, its text all selected
    type(c.typed, draw);
    if (c.enter) press(ImGuiKey_Enter, draw);
    // Escape leaves the field without applying it. This is what shows, in the case without Enter,
    // that typing alone stores nothing.
    press(ImGuiKey_Escape, draw);
    frame(draw);
    EXPECT_EQ(value, c.value) << c.typed;
}

// In turn: a thousands separator is accepted, one decimal scales by ten, text that is no number
// keeps 7, a missing Enter keeps 7, and 99999 is held to 5000.
INSTANTIATE_TEST_SUITE_P(Entries, Steppers,
                         ::testing::Values(StepperCase{"1,000", 0, true, 1000}, StepperCase{"2.5", 1, true, 25},
                                           StepperCase{"abc", 0, true, 7}, StepperCase{"1,000", 0, false, 7},
                                           StepperCase{"99999", 0, true, 5000}));

TEST_F(MenuWidgets, ASteppersLessArrowAtTheMinimumChangesNothing) {
    NumberRange const range{1, 5, 10};
    std::int64_t value = 5;
    auto const draw = [&](MenuWindow& window) {
        return window.valueStepper("count", ImVec2(300, 100), 80, value, range, "5");
    };
    frame(draw);
    EXPECT_FALSE(click("##less", draw));
    EXPECT_EQ(value, 5);
}

TEST_F(MenuWidgets, CancelOnEscapeOnlyWithNoActiveItemAndNoPopup) {
    std::string name = "Fleet";
    auto const draw = [&](MenuWindow& window) {
        window.textBox("##name", ImVec2(300, 100), ImVec2(500, 120), name);
        return window.cancelButton();
    };
    frame(draw);
    EXPECT_TRUE(press(ImGuiKey_Escape, draw));
    click("##name", draw);  // the field is being edited
    EXPECT_FALSE(press(ImGuiKey_Escape, draw));
    bool popupOpen = false;
    auto const withPopup = [&](MenuWindow& window) {
        // Opened once only; a call on each frame would open the popup again after it was closed.
        if (!popupOpen) {
            ImGui::OpenPopup("##box");
            popupOpen = true;
        }
        // Comes before BeginPopup, so the button has to learn of the popup from its open state and
        // not from its having been drawn in this frame.
        bool const cancelled = window.cancelButton();
        if (ImGui::BeginPopup("##box")) ImGui::EndPopup();
        return cancelled;
    };
    frame(withPopup);
    // Sent by hand because press() joins the results of two frames, and only the one with the key
    // down is checked here.
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
    EXPECT_FALSE(frame(withPopup));
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, false);
    frame(withPopup);
}

TEST_F(MenuWidgets, TheListPickerGivesMinusOneWhileOpenAndOnCancelOrEscape) {
    ListPicker picker;
    auto const draw = [&](MenuWindow& window) { return picker.draw(window.context) >= 0; };
    int chosen = -2;
    auto const choose = [&](MenuWindow& window) {
        chosen = picker.draw(window.context);
        return chosen >= 0;
    };
    // No frame has been started yet, so a closed picker has to return before it draws anything.
    EXPECT_EQ(picker.draw(menu), -1);  // closed
    picker.open("Pick", "Which one", {"Alpha", "Beta"});
    frame(choose);
    EXPECT_EQ(chosen, -1);
    EXPECT_TRUE(picker.isOpen);
    // The index is given in one of the click's three frames and a later frame may set chosen back
    // to -1, so the joined result is checked instead of chosen.
    EXPECT_TRUE(click("Beta", choose));
    EXPECT_FALSE(picker.isOpen);

    picker.open("Pick", "Which one", {"Alpha", "Beta"});
    frame(draw);
    EXPECT_FALSE(click("Cancel", draw));
    EXPECT_FALSE(picker.isOpen);

    picker.open("Pick", "Which one", {"Alpha", "Beta"});
    frame(draw);
    EXPECT_FALSE(press(ImGuiKey_Escape, draw));
    EXPECT_FALSE(picker.isOpen);
}

}  // namespace
}  // namespace vastrel::client::classic
