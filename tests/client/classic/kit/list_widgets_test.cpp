// The framed lists and the classic scroll bar on a Dear ImGui context
// without a window: the wheel, the arrows and the track over a list of
// rows, the region stack, the part tags it leaves for scripts, and the
// column and size rules.
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/headless_imgui.h"
#include "learn/ui_tags.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace vastrel::client::classic {
namespace {

// One row of the test lists in points; the expected scroll positions below are multiples of it, so
// 16 is one row down and 48 is three.
constexpr float kStep = 16;

class ScrollBars : public ::testing::Test {
protected:
    ScrollBars() {
        // Without a platform backend nothing else gives Dear ImGui a display size, and it has to
        // be known before the first NewFrame.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ui.currentScreen = ScreenId::SetQueue;
    }

    // One frame of a window with a list of `rows` rows of one step, begun
    // inside a disabled block when asked; the list's scrolling window is
    // kept. A new number of rows is drawn once before, so that the list's
    // scroll range has caught up with its rows.
    void frame(int rows = 100, bool disabled = false) {
        // The initial -1 matches no row count, so the first call draws twice as well. A change of
        // `disabled` alone draws once, since the scroll range depends only on the rows.
        if (rows != shownRows) {
            shownRows = rows;
            drawOnce(rows, disabled);
        }
        drawOnce(rows, disabled);
    }

    void drawOnce(int rows, bool disabled) {
        // tag() returns the first match, so records left from an earlier draw must go first or
        // they would hide the new positions.
        ui.tags.clear();
        ui.pendingScrollbar = {};
        ui.tagging = true;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 300));
        ImGui::Begin("Lists", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        // BeginDisabled opens a block even when given false, so the EndDisabled below is right in
        // both cases.
        ImGui::BeginDisabled(disabled);
        Painter const painter = ui.painter();
        beginRows(painter, "##list", ImVec2(300, 200), kStep);
        // Between beginRows and endRows the current window is the scrolling child. After endRows
        // it would be the outer window, whose scroll position says nothing about the rows.
        list = ImGui::GetCurrentWindow();
        // With no spacing, row i starts exactly i * kStep below the first. The default gap would
        // make a row taller than the step that the scrolling counts in.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        for (int i = 0; i < rows; ++i) ImGui::Dummy(ImVec2(100, kStep));
        ImGui::PopStyleVar();
        endRows(painter);
        ImGui::EndDisabled();
        ImGui::End();
        ImGui::Render();
    }

    // The list at a scroll position, shown: put straight into the window,
    // as Dear ImGui takes its own scroll targets in whole points.
    void scrolledTo(float y, int rows = 100) {
        // The first frame makes `list` valid and brings its range up to date before the position
        // is written; the second draws there and lets Dear ImGui clamp it. The assertion thus
        // catches a target outside the range, but it returns only from this helper, not from the
        // calling test.
        frame(rows);
        list->Scroll.y = y;
        frame(rows);
        ASSERT_FLOAT_EQ(list->Scroll.y, y);
    }

    // A missing tag fails the test without stopping it, and the first record is returned instead,
    // so at least one tag must have been recorded. The reference points into ui.tags, which the
    // next frame clears: a test that needs a record across frames copies it.
    TagRecord const& tag(std::string_view text) const {
        auto const found = std::find_if(ui.tags.begin(), ui.tags.end(), [&](auto const& t) { return t.text == text; });
        EXPECT_NE(found, ui.tags.end()) << text;
        return found != ui.tags.end() ? *found : ui.tags.front();
    }
    static ImVec2 centre(TagRecord const& record) {
        return ImVec2((record.min.x + record.max.x) / 2, (record.min.y + record.max.y) / 2);
    }

    // The wheel turned over the rows for one frame, and the frame after.
    float afterWheel(float notches, int rows = 100, bool disabled = false) {
        ImGuiIO& io = ImGui::GetIO();
        // The pointer arrives one frame before the wheel, so that the list is already hovered when
        // the notch comes. The last frame lets a scroll target set during the wheel's frame reach
        // Scroll.y.
        io.AddMousePosEvent(50, 50);
        frame(rows, disabled);
        io.AddMouseWheelEvent(0, notches);
        frame(rows, disabled);
        frame(rows, disabled);
        return list->Scroll.y;
    }

    // A click at a point: the pointer there, the button down, up.
    float afterClick(ImVec2 at, int rows = 100, bool disabled = false) {
        ImGuiIO& io = ImGui::GetIO();
        // Moving, pressing and releasing each get their own frame, so the part under the pointer
        // is hovered before the button goes down. The button ends up released, ready for another
        // click.
        io.AddMousePosEvent(at.x, at.y);
        frame(rows, disabled);
        io.AddMouseButtonEvent(0, true);
        frame(rows, disabled);
        io.AddMouseButtonEvent(0, false);
        frame(rows, disabled);
        return list->Scroll.y;
    }

    // Declared first so that the Dear ImGui context exists before the constructor body calls
    // GetIO, and outlives the other members.
    script::test::HeadlessImGui imgui;
    UiContext ui;
    ImGuiWindow* list = nullptr;
    int shownRows = -1;
};

TEST_F(ScrollBars, TheWheelMovesWholeRowsAndStopsAtBothEnds) {
    frame();
    float const end = list->ScrollMax.y;
    ASSERT_GT(end, 100 * kStep - 300);
    scrolledTo(35);
    // Position 35 lies inside row 2, which starts at 32. Steps count from that row: one up is row
    // 1 at 16, one down is row 3 at 48, so the odd 3 points are dropped either way.
    EXPECT_FLOAT_EQ(afterWheel(1), 16) << "one notch up from 35";
    scrolledTo(35);
    EXPECT_FLOAT_EQ(afterWheel(-1), 48) << "one notch down from 35";
    scrolledTo(0);
    EXPECT_FLOAT_EQ(afterWheel(1), 0);
    scrolledTo(end - 16);
    // Three notches ask for 48 points where only 16 are left, so the end cuts the move short.
    EXPECT_FLOAT_EQ(afterWheel(-3), end) << "past the end";
}

TEST_F(ScrollBars, TheArrowsMoveARowAndNeverStopBetweenZeroAndOne) {
    frame();
    float const end = list->ScrollMax.y;
    // If the end were a multiple of the step, the last two cases would reach it by an ordinary
    // whole-row move and would not show that the final step is cut off there.
    ASSERT_NE(std::fmod(end, kStep), 0) << "the end lies between two rows";
    struct Case {
        float from;
        char const* part;
        float to;
    };
    // Dear ImGui keeps scroll positions in whole points.
    Case const cases[] = {{17, "set-queue:list:up", 0},          {2, "set-queue:list:up", 0},
                          {35, "set-queue:list:up", 16},         {35, "set-queue:list:down", 48},
                          {end - 1, "set-queue:list:down", end}, {end - 2, "set-queue:list:down", end}};
    for (Case const& c : cases) {
        scrolledTo(c.from);
        EXPECT_FLOAT_EQ(afterClick(centre(tag(c.part))), c.to) << c.part << " from " << c.from;
    }
}

TEST_F(ScrollBars, TheTrackPutsTheThumbsMiddleUnderThePointerAndItsBottomIsTheEnd) {
    frame();
    float const end = list->ScrollMax.y;
    TagRecord const track = tag("set-queue:list:track");
    float const thumb = tag("set-queue:list:thumb").max.y - tag("set-queue:list:thumb").min.y;
    // One point above the lower edge is still on the track. Centring the thumb there would push it
    // past the bottom, so the position is held at the end, even though that is not a whole row.
    EXPECT_FLOAT_EQ(afterClick(ImVec2(centre(track).x, track.max.y - 1)), end) << "f = 1 is exactly the end";

    scrolledTo(0);
    float const middle = (track.min.y + track.max.y) / 2;
    float const at = afterClick(ImVec2(centre(track).x, middle));
    EXPECT_EQ(std::fmod(at, kStep), 0) << "whole rows";
    TagRecord const moved = tag("set-queue:list:thumb");
    // The thumb travels the track's height less its own while the list scrolls from 0 to the end.
    // Rounding to whole rows can therefore shift it by one row's share of that travel: with a
    // travel of 150 and an end of 1500, 16 * 150 / 1500 = 1.6 points. The added 1 allows for
    // rounding to points.
    EXPECT_NEAR((moved.min.y + moved.max.y) / 2, middle, kStep * (track.max.y - track.min.y - thumb) / end + 1);
}

TEST_F(ScrollBars, TheThumbIsAtLeastSixAndFillsATrackWhoseRowsFit) {
    // 20000 rows are 320000 points in a list 200 high, so a thumb in proportion would be well
    // under one point and the minimum decides its height.
    frame(20000);
    TagRecord const thumb = tag("set-queue:list:thumb");
    EXPECT_FLOAT_EQ(thumb.max.y - thumb.min.y, 6);

    // Three rows take 48 of the 200 points. The clicks below pass 3 as well, because the default
    // would bring back 100 rows and a range to scroll.
    frame(3);
    EXPECT_FLOAT_EQ(list->ScrollMax.y, 0);
    TagRecord const track = tag("set-queue:list:track");
    TagRecord const fitting = tag("set-queue:list:thumb");
    EXPECT_FLOAT_EQ(fitting.min.y, track.min.y);
    EXPECT_FLOAT_EQ(fitting.max.y, track.max.y);
    EXPECT_FLOAT_EQ(afterClick(centre(track), 3), 0) << "nothing to scroll";
    EXPECT_FLOAT_EQ(afterClick(centre(tag("set-queue:list:down")), 3), 0);
}

TEST_F(ScrollBars, ADisabledListIgnoresTheWheelTheArrowsAndTheTrack) {
    // 32 is neither end of the range, so the wheel, both arrows and the track would each move an
    // enabled list from here.
    scrolledTo(32);
    EXPECT_FLOAT_EQ(afterWheel(-1, 100, true), 32);
    frame(100, true);
    EXPECT_FLOAT_EQ(afterClick(centre(tag("set-queue:list:down")), 100, true), 32);
    EXPECT_FLOAT_EQ(afterClick(centre(tag("set-queue:list:up")), 100, true), 32);
    TagRecord const track = tag("set-queue:list:track");
    EXPECT_FLOAT_EQ(afterClick(ImVec2(centre(track).x, track.max.y - 1), 100, true), 32);
}

TEST_F(ScrollBars, ThePartTagsAreScriptTagsAndTheListsOwnTagTakesTheRequest) {
    frame();
    for (char const* part : {"up", "down", "track", "thumb"}) {
        std::string const text = std::string("set-queue:list:") + part;
        EXPECT_NO_FATAL_FAILURE(tag(text));
        EXPECT_TRUE(learn::isKnownUiTag(text)) << text;
    }
    ASSERT_TRUE(ui.pendingScrollbar.pending);
    // Copied because tagArea clears the pending request, while its bounds are still needed for the
    // comparison. Index 1 of the part arrays is the down arrow.
    ScrollbarRequest const request = ui.pendingScrollbar;
    ui.tagArea("set-queue:available", request.listMin, request.listMax);
    EXPECT_FALSE(ui.pendingScrollbar.pending);
    TagRecord const down = tag("set-queue:available:down");
    EXPECT_EQ(down.min.x, request.partMin[1].x);
    EXPECT_EQ(down.max.y, request.partMax[1].y);
    EXPECT_TRUE(learn::isKnownUiTag("set-queue:available:thumb"));
}

TEST_F(ScrollBars, RegionsNestAndAnEndWithNoneOpenDoesNothing) {
    ImGui::NewFrame();
    ImGui::Begin("Nested", nullptr, ImGuiWindowFlags_NoSavedSettings);
    Painter const painter;  // a front screen's: no context to tag
    // No region is open yet, so this call must not close a window either; otherwise the Begin and
    // End around it would no longer pair.
    endRows(painter);
    EXPECT_TRUE(scrollRegions().empty());
    beginRows(painter, "##outer", ImVec2(300, 300), kStep);
    beginRows(painter, "#inner", ImVec2(200, 100), kStep);
    ASSERT_EQ(scrollRegions().size(), 2u);
    // The label is kept without its leading hash signs, whether there is one or two.
    EXPECT_EQ(scrollRegions().back().label, "inner");
    endRows(painter);
    ASSERT_EQ(scrollRegions().size(), 1u);
    EXPECT_EQ(scrollRegions().back().label, "outer");
    endRows(painter);
    EXPECT_TRUE(scrollRegions().empty());
    ImGui::End();
    ImGui::Render();
}

TEST_F(ScrollBars, ARevealRequestNamesItsRowsAndScrollsTheFirstIntoSightOnce) {
    // Kept outside the lambda so that the serial handled in one draw is remembered in the next.
    std::uint64_t handled = 0;
    std::vector<std::string> named;
    auto const reveal = [&] {
        ui.tags.clear();
        named.clear();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 300));
        ImGui::Begin("Lists", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ui.tagging = true;
        beginRows(ui.painter(), "##list", ImVec2(300, 200), kStep);
        list = ImGui::GetCurrentWindow();
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        for (int i = 0; i < 100; ++i) {
            std::string const label = "Row " + std::to_string(i);
            ImGui::Dummy(ImVec2(100, kStep));
            // Labels start at Row 0 here, so the number is also the row's index. tagListRow comes
            // after the Dummy because it concerns the row just drawn.
            if (ui.isNamedItem(label)) named.push_back(label);
            ui.tagListRow("set-queue:available", label, handled);
        }
        ImGui::PopStyleVar();
        endRows(ui.painter());
        ImGui::End();
        ImGui::Render();
    };
    reveal();
    reveal();
    EXPECT_TRUE(named.empty()) << "no request";
    EXPECT_FLOAT_EQ(list->Scroll.y, 0);

    // The first named row drawn takes the request.
    ui.revealLabels = {"Row 70", "Row 60"};
    // The serial differs from the handled 0, which makes this a new request. Row 60 takes it
    // although it is listed second, because it is drawn first.
    ui.revealSerial = 7;
    reveal();
    EXPECT_EQ(named, (std::vector<std::string>{"Row 60", "Row 70"}));
    EXPECT_EQ(handled, 7u);
    // The scroll asked for in the previous draw shows in this one, and so do the tags for the rows
    // now in sight.
    reveal();
    float const centred = list->Scroll.y;
    // Row 60 has its middle at 960 + 8 + 8 = 976, and the middle of the view is 98 below the
    // scroll position, so about 878 is expected, give or take a row. Row 70 starts at 1128, below
    // the view's lower edge near 1074.
    EXPECT_NEAR(centred + 98, 60 * kStep + 8 + kStep / 2, kStep) << "Row 60 about the middle of the rows";
    EXPECT_EQ(std::count_if(ui.tags.begin(), ui.tags.end(),
                            [](TagRecord const& t) { return t.text == "set-queue:available:named"; }),
              1)
        << "only the named rows in sight are tagged: Row 70 is not";

    // The request still stands in `ui` with serial 7, but `handled` is 7 too. Two draws give a
    // wrongly repeated scroll time to show.
    list->Scroll.y = 0;
    reveal();
    reveal();
    EXPECT_FLOAT_EQ(list->Scroll.y, 0) << "a handled serial asks no more";
}

TEST(ListSizes, ColumnsOfNoWidthEachTakeTheRest) {
    UiContext ui;
    ui.scale = 2;
    TableColumn const fixed{"Name", 100};
    TableColumn const rest{"Rest", 0};
    TableColumn const negative{"Other", -5};
    struct Case {
        std::vector<TableColumn> columns;
        float total;
        std::vector<float> edges;
    };
    // Fixed widths are scaled and the total is not: at scale 2, 100 becomes 200. In the second
    // case both flexible columns get the full remaining 300, so the edges run on to 800, past the
    // total of 500. When the fixed columns already exceed the total, a flexible one gets 0, and no
    // columns leave just the starting edge.
    Case const cases[] = {
        {{fixed, rest}, 500, {0, 200, 500}},
        {{rest, fixed, negative}, 500, {0, 300, 500, 800}},
        {{fixed, fixed}, 300, {0, 200, 400}},
        {{fixed, rest}, 100, {0, 200, 200}},
        {{}, 100, {0}},
    };
    for (Case const& c : cases) EXPECT_EQ(columnEdges(ui, c.columns, c.total), c.edges) << c.total;
}

TEST(ListSizes, TheInnerWidthAndTheListHeightHaveTheirFloors) {
    Painter painter;
    painter.scale = 2;
    // At scale 2 a width of 100 loses 60. A width of 60 would leave nothing and -10 less than
    // nothing, so both are raised to 1.
    EXPECT_FLOAT_EQ(innerWidth(painter, 100), 40);
    EXPECT_FLOAT_EQ(innerWidth(painter, 60), 1);
    EXPECT_FLOAT_EQ(innerWidth(painter, -10), 1);

    script::test::HeadlessImGui imgui;
    UiContext ui;
    ui.scale = 2;
    for (float const height : {100.0f, 700.0f}) {
        ImGui::NewFrame();
        ImGui::SetNextWindowSize(ImVec2(300, height));
        ImGui::Begin("Sized", nullptr, ImGuiWindowFlags_NoSavedSettings);
        // The child is current when listHeight is called, yet the root window's height counts: 700
        // gives 170, while 100 would give -430 and is raised to 72. Measuring the child's 50 would
        // give 72 both times.
        ImGui::BeginChild("inner", ImVec2(100, 50));
        EXPECT_FLOAT_EQ(listHeight(ui), std::max(72.0f, height - 530)) << "of the root window " << height;
        ImGui::EndChild();
        ImGui::End();
        ImGui::Render();
    }
}

}  // namespace
}  // namespace vastrel::client::classic
