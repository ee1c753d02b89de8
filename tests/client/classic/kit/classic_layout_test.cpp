// The two classic layouts, the flag that picks one, and the order strip's
// slots and pages.
#include "client/classic/kit/classic_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace vastrel::client::classic {
namespace {

// The flag is global to the process. The first check relies on no earlier test having left it set,
// and the test puts it back to false at its end for the same reason.
TEST(ClassicLayout, TheFlagPicksTheLayoutAndItsSystemsFolder) {
    EXPECT_FALSE(smallScreenLayout()) << "the 1024 by 768 layout until the classic mode chooses";
    EXPECT_EQ(classicLayout(false).systemsFolder, "Pictures/Systems/1024X768/");
    EXPECT_EQ(classicLayout(true).systemsFolder, "Pictures/Systems/800X600/");
    // Compares addresses, not contents: callers may hold on to the reference, as the layout is not
    // rebuilt on each call.
    EXPECT_EQ(&classicLayout(true), &classicLayout(true)) << "built once";

    setSmallScreenLayout(true);
    EXPECT_TRUE(smallScreenLayout());
    EXPECT_EQ(&classicLayout(smallScreenLayout()), &classicLayout(true));
    setSmallScreenLayout(false);
    EXPECT_FALSE(smallScreenLayout());
}

TEST(ClassicLayout, EachLayoutDescribesItsOwnScreen) {
    ClassicLayout const& large = classicLayout(false);
    ClassicLayout const& small = classicLayout(true);
    EXPECT_FALSE(large.small);
    EXPECT_TRUE(small.small);
    EXPECT_EQ(large.width, 1024);
    EXPECT_EQ(large.height, 768);
    EXPECT_EQ(small.width, 800);
    EXPECT_EQ(small.height, 600);
    EXPECT_EQ(large.screensFolder, "Pictures/Game/Screens/1024X768/");
    EXPECT_EQ(small.screensFolder, "Pictures/Game/Screens/800X600/");
    // Both panels are 290 wide and 361 high (957 - 667 and 470 - 109, 789 - 499 and 395 - 34);
    // only the position differs between the layouts.
    EXPECT_EQ(large.reportPanel, (ClassicRect{667, 109, 957, 470}));
    EXPECT_EQ(small.reportPanel, (ClassicRect{499, 34, 789, 395}));

    // The small screen has no filler beside its report panel.
    EXPECT_EQ(large.framePictures.size(), 9u);
    EXPECT_EQ(small.framePictures.size(), 8u);
    EXPECT_EQ(large.framePicture("RightFiller.bmp"), (ClassicPoint{958, 107}));
    EXPECT_EQ(small.framePicture("RightFiller.bmp"), std::nullopt);
    EXPECT_EQ(small.framePicture("Middle.bmp"), (ClassicPoint{490, 29}));
    // The comparison is case-sensitive, and a name that is not found gives nullopt rather than a
    // default point.
    EXPECT_EQ(large.framePicture("middle.bmp"), std::nullopt) << "found by the exact file name";

    EXPECT_EQ(large.savedGameColumns, (std::array<float, 6>{200, 260, 410, 450, 500, 555}));
    EXPECT_EQ(small.savedGameColumns, (std::array<float, 6>{180, 240, 370, 410, 430, 485}));
}

TEST(ClassicLayout, TheAutomaticChoiceGoesByTheDisplaysLogicalWidth) {
    struct Case {
        std::optional<std::int32_t> modeWidth;
        float contentScale;
        std::int32_t logical;
        bool small;
    };
    // The logical width is the mode's width divided by the content scale and rounded to the
    // nearest whole number, with halves going up. The small layout is chosen up to and including
    // 800, so the rows crowd around that edge. An unknown display counts as 1024 wide and gets the
    // large layout.
    Case const cases[] = {
        {800, 1.0f, 800, true},
        {801, 1.0f, 801, false},
        {std::nullopt, 1.0f, 1024, false},  // nothing known of the display
        {1600, 2.0f, 800, true},
        {1602, 2.0f, 801, false},  // 801 exactly
        {1601, 2.0f, 801, false},  // 800.5 rounds away from zero
        {1599, 2.0f, 800, true},   // 799.5 too
        {1280, 0.0f, 1280, false},  // no content scale: the mode's width
    };
    for (Case const& c : cases) {
        std::int32_t const logical = logicalDisplayWidth(c.modeWidth, c.contentScale);
        EXPECT_EQ(logical, c.logical) << c.modeWidth.value_or(-1) << " at " << c.contentScale;
        EXPECT_EQ(autoSmallLayout(logical), c.small) << logical;
    }
    // A fixed choice ignores the width, even where the automatic one would decide otherwise; only
    // Auto looks at it.
    EXPECT_TRUE(smallLayoutFor(LayoutChoice::Classic800x600, 1920));
    EXPECT_FALSE(smallLayoutFor(LayoutChoice::Classic1024x768, 640));
    EXPECT_TRUE(smallLayoutFor(LayoutChoice::Auto, 800));
    EXPECT_FALSE(smallLayoutFor(LayoutChoice::Auto, 801));
}

TEST(ClassicLayout, TallDialogs) {
    // The small layout leaves 125 of its 600 free, and the large one 100 of its 768.
    EXPECT_EQ(tallDialogHeight(true, 600), 475);
    EXPECT_EQ(tallDialogHeight(false, 768), 668);
}

TEST(ClassicLayout, OrderSlotsFillColumnsTopThenBottomAndPagesOnTheSmallScreen) {
    struct Case {
        bool small;
        std::int32_t index;
        OrderSlot slot;
    };
    // Two orders fill a column, top then bottom. A small page has five columns, so ten orders:
    // index 39 is page 3 with 9 left over, which is column 4, bottom. The large strip has a single
    // page, so 39 is column 19, bottom.
    Case const cases[] = {
        {true, 0, {0, 0, 0}},  {true, 1, {0, 0, 1}},  {true, 9, {0, 4, 1}},
        {true, 10, {1, 0, 0}}, {true, 39, {3, 4, 1}}, {false, 0, {0, 0, 0}},
        {false, 9, {0, 4, 1}}, {false, 10, {0, 5, 0}}, {false, 39, {0, 19, 1}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(orderSlot(classicLayout(c.small), c.index), c.slot) << c.index << (c.small ? " small" : " large");
    }
    // Forty orders make up the four small pages of ten; the large strip must hold all of them on
    // page 0.
    for (std::int32_t index = 0; index < 40; ++index) {
        EXPECT_EQ(orderSlot(classicLayout(false), index).page, 0) << index;
    }
}

TEST(ClassicLayout, PagesWrapBothWays) {
    ClassicLayout const& small = classicLayout(true);
    ASSERT_EQ(small.orderPages, 4);
    // Stepping back from page 0 must give the last page. A bare remainder would not do, since -1 %
    // 4 is -1 in C++.
    EXPECT_EQ(stepPage(small, 0, -1), 3);
    EXPECT_EQ(stepPage(small, 3, 1), 0);
    EXPECT_EQ(stepPage(small, 1, 1), 2);
    EXPECT_EQ(stepPage(small, 2, -1), 1);
    ClassicLayout const& large = classicLayout(false);
    ASSERT_EQ(large.orderPages, 1);
    // With one page, a step either way stays on page 0.
    EXPECT_EQ(stepPage(large, 0, 1), 0);
    EXPECT_EQ(stepPage(large, 0, -1), 0);
}

}  // namespace
}  // namespace vastrel::client::classic
