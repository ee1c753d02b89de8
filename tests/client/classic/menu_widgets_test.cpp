// The menu widgets and setup panels on a Dear ImGui context without a
// window: the rectangles they record and what a typed limit stores.
#include "client/classic/menu_window.h"
#include "client/classic/mod_labels.h"
#include "client/classic/panel_parts.h"
#include "client/script/ui_items.h"
#include "client/script/headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// The entry is held between 1 and the largest before it is multiplied by the unit: 2,000,000
// becomes 1,048,576 and stores 1,073,741,824, while 0 and -5 both store one unit, 1,024.
TEST(LimitEntry, HeldToOneUnitAndTheLargestEntry) {
    struct Case {
        std::int64_t entered, unit, largest, stored;
    };
    // The largest counts units, not the stored amount: 200 is within 100,000, so 200,000,000 is
    // stored unchanged.
    for (Case const c : {Case{1024, 1024, 1'048'576, 1'048'576}, Case{0, 1024, 1'048'576, 1024},
                         Case{-5, 1024, 1'048'576, 1024}, Case{2'000'000, 1024, 1'048'576, 1'073'741'824},
                         Case{200, 1'000'000, 100'000, 200'000'000}}) {
        EXPECT_EQ(limitEntry(c.entered, c.unit, c.largest), c.stored) << c.entered;
    }
}

TEST(ModLabels, TheLabelOrTheNameAndAPercentShownAsTyped) {
    mods::DeclaredOption option;
    option.decl.name = "tides";
    EXPECT_EQ(modOptionLabel(option), "tides");
    // The percent sequences must come back untouched, as they would not if the text were used as a
    // printf format.
    option.decl.label = "Tides %s";
    option.decl.description = "how %d high";
    EXPECT_EQ(modOptionLabel(option), "Tides %s");
    EXPECT_EQ(modOptionDescription(option), "how %d high");
}

class MenuWidgets : public ::testing::Test {
protected:
    // Recording is a switch outside the fixture, so the destructor turns it off again for the
    // tests that follow.
    MenuWidgets() { script::setItemRecording(true); }
    ~MenuWidgets() override { script::setItemRecording(false); }

    // The inner scope destroys the window before the frame is rendered. The item frame is closed
    // last, and lookups made after this returns still find what was drawn.
    template <typename Draw>
    void frame(Draw const& draw) {
        ImGui::NewFrame();
        {
            MenuWindow window(menu, "##menutest", "Test", MenuDecoration::None);
            if (window.open) draw(window);
        }
        ImGui::Render();
        script::beginItemFrame();
    }

    // Gives the first item whose text matches exactly, or null when none was recorded, so check
    // the result before reading its rectangle.
    static script::UiItem const* item(std::string_view text) {
        auto const& items = script::recordedItems();
        auto const found = std::find_if(items.begin(), items.end(), [&](auto const& i) { return i.text == text; });
        return found != items.end() ? &*found : nullptr;
    }

    script::test::HeadlessImGui imgui;
    MenuContext menu;
};

TEST_F(MenuWidgets, ACheckBoxIsItsBoxAndLabelWideAndSeventeenHigh) {
    float labelWidth = 0;
    frame([&](MenuWindow& window) {
        bool value = false;
        // Measured inside the frame, so the expected width follows the font in use.
        labelWidth = window.textWidth("Pirates");
        window.checkBox("pirates", ImVec2(300, 100), "Pirates", value);
    });
    script::UiItem const* const box = item("Pirates");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->rect.right - box->rect.left, 19 + labelWidth);
    EXPECT_FLOAT_EQ(box->rect.bottom - box->rect.top, 17);
}

TEST_F(MenuWidgets, ASteppersLessArrowAtTheMinimumChangesNothing) {
    NumberRange const range{1, 5, 10};
    std::int64_t value = 5;
    // Starts true so that a false at the end can only have come from the stepper's return value.
    bool changed = true;
    for (int i = 0; i < 3; ++i) {
        frame([&](MenuWindow& window) { changed = window.valueStepper("count", ImVec2(300, 100), 80, value, range, "5"); });
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace vastrel::client::classic
