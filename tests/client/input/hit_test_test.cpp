// What a press does where on a window without a title bar: the resize edges
// and corners of a 1600 by 900 window, no-drag over drag, the record built
// from the frame's rectangles and Dear ImGui's windows over them, the names
// input scripts use, the callback's results, and the fullscreen size asked
// of the display.
#include "client/app/fullscreen_size.h"
#include "client/app/window_hit_test.h"
#include "client/input/hit_test.h"

#include "client/script/headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

namespace vastrel::client {
namespace {

HitTestRegions window1600(float border = 5) {
    HitTestRegions regions;
    regions.width = 1600;
    regions.height = 900;
    regions.border = border;
    regions.corner = 16;
    regions.drag = {HitRect{0, 0, 1600, 36}};
    regions.noDrag = {HitRect{1500, 4, 1530, 30}};  // a button on the draggable row
    return regions;
}

// The installed record is process-wide: each test leaves it empty.
class HitTest : public ::testing::Test {
protected:
    void TearDown() override {
        installHitTestRegions(HitTestRegions{});
        (void)buildHitTestRegions(0, 0, 0, 0, false);
    }
};

TEST_F(HitTest, EdgesAndCornersOfTheWindowResizeIt) {
    installHitTestRegions(window1600());
    struct Case {
        float x, y;
        std::string_view result;
    };
    Case const cases[] = {
        {2, 300, "resize-left"},
        {2, 10, "resize-top-left"},
        {300, 2, "resize-top"},
        {1598, 10, "resize-top-right"},
        {10, 897, "resize-bottom-left"},
        {1590, 898, "resize-bottom-right"},
        {1598, 300, "resize-right"},
        {300, 897, "resize-bottom"},
        // The corner runs 16 along each edge, from either side.
        {15.9f, 2, "resize-top-left"},
        {16, 2, "resize-top"},
        {2, 883.9f, "resize-left"},
        {2, 884, "resize-bottom-left"},
        // Inside the edges: the drag row, the button on it, the content.
        {300, 10, "drag"},
        {1510, 10, "normal"},
        {300, 36, "normal"},
        {300, 300, "normal"},
        // Outside the window.
        {1600, 10, "normal"},
        {10, 900, "normal"},
        {-0.5f, 10, "normal"},
        {10, -0.5f, "normal"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(hitTestName(hitTest(c.x, c.y)), c.result) << c.x << "," << c.y;
    }
}

TEST_F(HitTest, WithoutABorderNothingResizes) {
    installHitTestRegions(window1600(0));
    EXPECT_EQ(hitTest(2, 10), HitTestResult::Drag);
    EXPECT_EQ(hitTest(1598, 10), HitTestResult::Drag);
    EXPECT_EQ(hitTest(2, 300), HitTestResult::Normal);
    EXPECT_EQ(hitTest(1598, 898), HitTestResult::Normal);
    EXPECT_EQ(hitTestIn(HitTestRegions{}, 0, 0), HitTestResult::Normal);
}

TEST_F(HitTest, TheBorderAndCornerGrowWithTheScaleFromAHalf) {
    EXPECT_EQ(hitTestBorder(1), 5.0f);
    EXPECT_EQ(hitTestCorner(1), 16.0f);
    EXPECT_EQ(hitTestBorder(2), 10.0f);
    EXPECT_EQ(hitTestCorner(2), 32.0f);
    EXPECT_EQ(hitTestBorder(0.25f), 2.5f);
    EXPECT_EQ(hitTestCorner(0), 8.0f);
}

TEST_F(HitTest, NamesAreExact) {
    for (std::uint8_t value = 0; value <= 9; ++value) {
        std::optional<HitTestResult> const read = parseHitTestName(hitTestName(value));
        ASSERT_TRUE(read) << int(value);
        EXPECT_EQ(static_cast<std::uint8_t>(*read), value);
    }
    EXPECT_EQ(hitTestName(HitTestResult::ResizeBottomLeft), "resize-bottom-left");
    EXPECT_EQ(hitTestName(10), "?");
    EXPECT_EQ(hitTestName(12), "?");
    EXPECT_FALSE(parseHitTestName("Drag"));
    EXPECT_FALSE(parseHitTestName("drag "));
    EXPECT_FALSE(parseHitTestName(""));
}

TEST_F(HitTest, TheCallbackAnswersWithTheLibrarysResults) {
    installHitTestRegions(window1600());
    SDL_Point const left{2, 300};
    SDL_Point const row{300, 10};
    SDL_Point const content{300, 300};
    SDL_Point const bottomRight{1590, 898};
    EXPECT_EQ(windowHitTest(nullptr, &left, nullptr), SDL_HITTEST_RESIZE_LEFT);
    EXPECT_EQ(windowHitTest(nullptr, &row, nullptr), SDL_HITTEST_DRAGGABLE);
    EXPECT_EQ(windowHitTest(nullptr, &content, nullptr), SDL_HITTEST_NORMAL);
    EXPECT_EQ(windowHitTest(nullptr, &bottomRight, nullptr), SDL_HITTEST_RESIZE_BOTTOMRIGHT);
}

// --- Building ----------------------------------------------------------------

TEST_F(HitTest, RegionsAreStoredFromTheirSmallerToTheirLargerCorner) {
    addDragRegion({10, 20}, {5, 2});
    addNoDragRegion({7, 3}, {6, 9});
    HitTestRegions const built = buildHitTestRegions(100, 50, 5, 16, true);
    EXPECT_EQ(built.width, 100.0f);
    EXPECT_EQ(built.height, 50.0f);
    EXPECT_EQ(built.border, 5.0f);
    EXPECT_EQ(built.corner, 16.0f);
    EXPECT_EQ(built.drag, (std::vector<HitRect>{HitRect{5, 2, 10, 20}}));
    EXPECT_EQ(built.noDrag, (std::vector<HitRect>{HitRect{6, 3, 7, 9}}));
    // The frame's lists are empty after every build.
    EXPECT_EQ(buildHitTestRegions(100, 50, 5, 16, true), (HitTestRegions{100, 50, 5, 16, {}, {}}));
}

TEST_F(HitTest, DisabledGivesTheEmptyRecordAndStillEmptiesTheLists) {
    addDragRegion({0, 0}, {100, 36});
    addNoDragRegion({0, 0}, {10, 10});
    EXPECT_EQ(buildHitTestRegions(100, 50, 5, 16, false), HitTestRegions{});
    EXPECT_EQ(buildHitTestRegions(100, 50, 5, 16, true), (HitTestRegions{100, 50, 5, 16, {}, {}}));
}

TEST_F(HitTest, InstalledRecordsGiveTheirStorageBackToTheFrame) {
    for (int frame = 0; frame < 3; ++frame) {
        addDragRegion({0, 0}, {100, 36});
        installHitTestRegions(buildHitTestRegions(100, 50, 5, 16, true));
        EXPECT_EQ(hitTest(50, 10), HitTestResult::Drag) << frame;
    }
    // The lists a frame starts with are empty, whatever storage they got.
    EXPECT_EQ(buildHitTestRegions(100, 50, 5, 16, true), (HitTestRegions{100, 50, 5, 16, {}, {}}));
}

// Dear ImGui windows of one frame, the record built after it rendered.
class HitTestWithImGui : public HitTest {
protected:
    // Two frames, since Dear ImGui hides a new popup for its first; the
    // record of the second.
    template <typename Draw>
    HitTestRegions framesOf(Draw draw) {
        HitTestRegions built;
        for (int frame = 0; frame < 2; ++frame) {
            ImGui::NewFrame();
            addDragRegion({0, 0}, {800, 36});
            addDragRegion({0, 0}, {400, 36});
            draw();
            ImGui::Render();
            built = buildHitTestRegions(800, 600, 5, 16, true);
        }
        return built;
    }

    script::test::HeadlessImGui imgui;
};

TEST_F(HitTestWithImGui, APopupOverTheDragRowBecomesNoDragOnce) {
    HitTestRegions const built = framesOf([] {
        ImGui::OpenPopup("menu");
        ImGui::SetNextWindowPos(ImVec2(100, 20));
        ImGui::SetNextWindowSize(ImVec2(200, 100));
        if (ImGui::BeginPopup("menu")) {
            ImGui::TextUnformatted("Save");
            ImGui::EndPopup();
        }
    });
    EXPECT_EQ(built.noDrag, (std::vector<HitRect>{HitRect{100, 20, 300, 120}}));
    installHitTestRegions(built);
    EXPECT_EQ(hitTest(150, 25), HitTestResult::Normal);
    EXPECT_EQ(hitTest(150, 10), HitTestResult::Drag);
    EXPECT_EQ(hitTest(350, 25), HitTestResult::Drag);
}

TEST_F(HitTestWithImGui, WindowsThatOnlyTouchTheRowOrAreChildrenOrTooltipsDoNot) {
    HitTestRegions const built = framesOf([] {
        ImGui::SetNextWindowPos(ImVec2(100, 36));
        ImGui::SetNextWindowSize(ImVec2(200, 100));
        ImGui::Begin("below", nullptr, ImGuiWindowFlags_NoSavedSettings);
        // A child reaching up over the row is its parent's business.
        ImGui::SetCursorScreenPos(ImVec2(120, 10));
        ImGui::BeginChild("child", ImVec2(50, 50));
        ImGui::EndChild();
        ImGui::End();
        ImGui::SetNextWindowPos(ImVec2(500, 10));
        ImGui::SetTooltip("a tooltip");
    });
    EXPECT_TRUE(built.noDrag.empty()) << built.noDrag.size();
}

TEST_F(HitTestWithImGui, WithoutDragRectanglesNoWindowIsLookedAt) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("top", nullptr, ImGuiWindowFlags_NoSavedSettings);
    ImGui::End();
    ImGui::Render();
    EXPECT_TRUE(buildHitTestRegions(800, 600, 5, 16, true).noDrag.empty());
}

// --- The fullscreen size ---------------------------------------------------------

TEST(FullscreenSize, TheConfiguredSizeElseTheDesktopsElseTheWindows) {
    Settings chosen;
    chosen.window_width = 1600;
    chosen.window_height = 900;
    struct Case {
        std::int32_t width, height;
        std::optional<WindowSize> desktop;
        WindowSize asked;
    };
    Case const cases[] = {
        {0, 0, WindowSize{1920, 1080}, {1920, 1080}},
        {0, 0, std::nullopt, {1600, 900}},
        {1280, 0, WindowSize{1920, 1080}, {1280, 1080}},
        {1280, 720, WindowSize{1920, 1080}, {1280, 720}},
        {0, 720, std::nullopt, {1600, 720}},
    };
    for (Case const& c : cases) {
        chosen.fullscreen_width = c.width;
        chosen.fullscreen_height = c.height;
        EXPECT_EQ(exclusiveFullscreenSize(chosen, c.desktop), c.asked) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace vastrel::client
