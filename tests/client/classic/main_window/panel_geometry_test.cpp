// Where the main window's panels stand as the visible classic range grows:
// the classic places, then the wide arrangement with the report area at the
// right edge, then report and galaxy side by side.
#include "client/classic/main_window/panel_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vastrel::client::classic {

// GoogleTest finds this printer through the namespace of ClassicRect, so it has to stand outside
// the unnamed namespace below. Failed comparisons then show the edges.
void PrintTo(ClassicRect const& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ") to (" << r.right << ", " << r.bottom << ")";
}

namespace {

// The tolerance covers float rounding and the table's values, which are cut to two decimals, such
// as -170.67. EXPECT rather than ASSERT lets all four edges be reported together.
void expectNear(ClassicRect const& got, ClassicRect const& want, char const* what) {
    EXPECT_NEAR(got.left, want.left, 0.01) << what;
    EXPECT_NEAR(got.top, want.top, 0.01) << what;
    EXPECT_NEAR(got.right, want.right, 0.01) << what;
    EXPECT_NEAR(got.bottom, want.bottom, 0.01) << what;
}

TEST(PanelGeometry, TheArrangementFollowsTheVisibleRange) {
    struct Case {
        char const* name;
        bool small;
        float left;
        float right;
        bool wide;
        bool sideBySide;
        ClassicRect command;
        ClassicRect report;
        ClassicRect galaxy;
        bool fillerShown;
        ClassicRect filler;
        bool spanShown;
        ClassicRect span;
        float middleX;
        float secondMiddleX;
    };
    // In the wide rows the report keeps its width of 286 and ends 67 before the right edge: 1030
    // gives 677 to 963. The filler span runs from 670 to 3 before the report, so at 1030 it is 674
    // - 670 = 4 wide and shown. Side by side starts at 1323, with the galaxy from 973 to 1311.
    // With a left edge of -170.67 the report's 671 becomes 500.33.
    Case const cases[] = {
        {"the classic screen", false, 0, 1024, false, false, {0, 29, 1024, 106}, {671, 117, 957, 470},
         {671, 479, 1013, 763}, true, {958, 107, 1020, 472}, false, {0, 107, 1024, 472}, 655, 0},
        {"half a pixel more is not wide", false, 0, 1024.5f, false, false, {0, 29, 1024, 106},
         {671, 117, 957, 470}, {671, 479, 1013, 763}, true, {958, 107, 1020, 472}, false, {0, 107, 1024, 472},
         655, 0},
        {"one pixel more is", false, 0, 1025, true, false, {0, 29, 1025, 106}, {672, 117, 958, 470},
         {671, 479, 1014, 763}, true, {959, 107, 1021, 472}, false, {0, 107, 669, 472}, 655, 0},
        {"a filler span beyond a gap of 4", false, 0, 1030, true, false, {0, 29, 1030, 106},
         {677, 117, 963, 470}, {671, 479, 1019, 763}, true, {964, 107, 1026, 472}, true, {670, 107, 674, 472},
         655, 0},
        {"not yet side by side", false, 0, 1322, true, false, {0, 29, 1322, 106}, {969, 117, 1255, 470},
         {671, 479, 1311, 763}, true, {1256, 107, 1318, 472}, true, {670, 107, 966, 472}, 655, 0},
        {"side by side", false, 0, 1323, true, true, {0, 29, 1323, 106}, {671, 117, 957, 760},
         {973, 117, 1311, 760}, false, {958, 107, 1020, 472}, false, {0, 107, 671, 472}, 655, 957},
        {"a 16:9 window widened both ways", false, -170.67f, 1194.67f, true, true, {-170.67f, 29, 1194.67f, 106},
         {500.33f, 117, 786.33f, 760}, {802.33f, 117, 1182.67f, 760}, false, {958, 107, 1020, 472}, false,
         {0, 107, 500.33f, 472}, 484.33f, 786.33f},
        {"the small screen stays as it is", true, -200, 1000, false, false, {0, 29, 496, 106},
         {503, 42, 789, 395}, {503, 404, 788, 594}, false, {958, 107, 1020, 472}, false, {0, 107, 800, 472}, 490,
         0},
    };
    for (Case const& c : cases) {
        // Names the row in each failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        PanelGeometry const g = panelsFor(classicLayout(c.small), c.left, c.right);
        // Addresses are compared, so the result must point at the shared layout record itself and
        // not at an equal copy.
        EXPECT_EQ(g.layout, &classicLayout(c.small));
        EXPECT_EQ(g.visibleLeft, c.left);
        EXPECT_EQ(g.visibleRight, c.right);
        EXPECT_EQ(g.wide, c.wide);
        EXPECT_EQ(g.sideBySide, c.sideBySide);
        expectNear(g.commandBand, c.command, "command band");
        expectNear(g.reportRect, c.report, "report");
        expectNear(g.galaxyRect, c.galaxy, "galaxy");
        // Rectangles are checked even when their flag is false: a hidden filler or span still has
        // the place given in the row.
        EXPECT_EQ(g.fillerShown, c.fillerShown);
        expectNear(g.fillerRect, c.filler, "filler");
        EXPECT_EQ(g.fillerSpanShown, c.spanShown);
        expectNear(g.fillerSpan, c.span, "filler span");
        EXPECT_NEAR(g.middleX, c.middleX, 0.01);
        EXPECT_NEAR(g.secondMiddleX, c.secondMiddleX, 0.01);
    }
}

TEST(PanelGeometry, TheSystemPanelAndItsGrid) {
    PanelGeometry const large = panelsFor(classicLayout(false), 0, 1024);
    EXPECT_EQ(large.systemRect, (ClassicRect{8, 113, 660, 765}));
    EXPECT_EQ(large.gridOrigin, (ClassicPoint{9, 114}));
    EXPECT_EQ(large.sectorSize, 50);
    EXPECT_EQ(large.selectionButtons, (ClassicPoint{965, 34}));

    PanelGeometry const small = panelsFor(classicLayout(true), 0, 800);
    EXPECT_EQ(small.systemRect, (ClassicRect{8, 113, 492, 597}));
    EXPECT_EQ(small.gridOrigin, (ClassicPoint{16, 121}));
    EXPECT_EQ(small.sectorSize, 36);
    EXPECT_EQ(small.selectionButtons, (ClassicPoint{448, 34}));

    // The panel and its grid follow the left edge: 8 - 100 = -92 and 9 - 100 = -91. The selection
    // buttons follow the right edge: 965 + (1200 - 1024) = 1141. The sector size does not grow
    // with the range.
    PanelGeometry const wide = panelsFor(classicLayout(false), -100, 1200);
    EXPECT_EQ(wide.systemRect, (ClassicRect{-92, 113, 560, 765}));
    EXPECT_EQ(wide.gridOrigin, (ClassicPoint{-91, 114}));
    EXPECT_EQ(wide.sectorSize, 50);
    EXPECT_EQ(wide.selectionButtons, (ClassicPoint{1141, 34}));
}

TEST(PanelGeometry, ArrangingRewritesTheOneRecordForTheLayoutInUse) {
    // This holds only while nothing in the process has arranged the panels yet, so it must come
    // before the first arrangePanels call. The tests above use panelsFor, which returns its result
    // by itself.
    EXPECT_EQ(panelGeometry().layout, &classicLayout(false)) << "the classic screen before the first arrangement";
    EXPECT_EQ(&arrangePanels(0, 1400), &panelGeometry());
    EXPECT_TRUE(panelGeometry().wide);
    setSmallScreenLayout(true);
    // The same range that was wide for the large layout must not be wide for the small one.
    arrangePanels(0, 1400);
    EXPECT_EQ(panelGeometry().layout, &classicLayout(true));
    EXPECT_FALSE(panelGeometry().wide);
    // The layout choice is shared by the whole process, so it is put back for whatever runs next.
    setSmallScreenLayout(false);
}

}  // namespace
}  // namespace vastrel::client::classic
