// The UI context on a Dear ImGui context without a window: the frame's
// refresh, the painter it hands out, where its small drawing operations put
// their items and which lesson tags they leave, and how the frame's
// placement follows the client settings.
#include "client/classic/kit/ui_context.h"

#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <functional>
#include <string>

namespace vastrel::client::classic {
namespace {

// A 1920 by 1080 window with the classic screen widened, on a display of
// 1.25 device pixels per point.
UiContext widenedContext() {
    UiContext ui;
    // The height sets the scale, 1080 / 768 = 1.40625 device pixels to a classic pixel, and over
    // 1.25 device pixels a point that makes uiScale() 1.125, the factor behind the sizes the tests
    // below expect.
    ui.beginFrame(screenPlacement(1920, 1080, classicLayout(false), Widescreen::Extended, false), 1.25f, 3.5, 0.016f,
                  1.5f);
    return ui;
}

TEST(UiContext, EachFrameTakesThePlacementAndStartsItsListsEmpty) {
    UiContext ui;
    // Something is left in each list and in the scroll-bar request first, because on a new context
    // the checks for emptiness would pass even if beginFrame cleared nothing.
    ui.tags.push_back(TagRecord{"window:game-menu", {0, 0}, {1, 1}, nullptr, false});
    ui.coveredRects.push_back(CoveredRect{{0, 0}, {1, 1}});
    ui.selectedTags.push_back("game-menu:on");
    ui.pendingScrollbar.pending = true;
    ui.beginFrame(screenPlacement(1920, 1080, classicLayout(false), Widescreen::Extended, false), 1.25f, 3.5, 0.016f,
                  1.5f);
    // The width alone would allow 1920 / 1024 = 1.875, so the smaller factor from the height
    // counts. The classic screen is then 1024 * 1.40625 = 1440 pixels wide, and half of the
    // remaining 480 is the origin's x of 240.
    EXPECT_FLOAT_EQ(ui.scale, 1.40625f);
    EXPECT_FLOAT_EQ(ui.originX, 240);
    EXPECT_FLOAT_EQ(ui.originY, 0);
    // Each side band of 240 device pixels is 240 / 1.40625 = 170.67 classic pixels wide, so the
    // visible range runs from -170.67 to 1024 + 170.67 = 1194.67.
    EXPECT_NEAR(ui.visibleLeft, -170.67f, 0.01);
    EXPECT_NEAR(ui.visibleRight, 1194.67f, 0.01);
    EXPECT_EQ(ui.pixelsPerPoint, 1.25f);
    EXPECT_EQ(ui.time, 3.5);
    EXPECT_EQ(ui.frameSeconds, 0.016f);
    EXPECT_EQ(ui.textScale, 1.5f);
    EXPECT_TRUE(ui.tags.empty());
    EXPECT_TRUE(ui.coveredRects.empty());
    EXPECT_TRUE(ui.selectedTags.empty());
    EXPECT_FALSE(ui.pendingScrollbar.pending);
}

TEST(UiContext, ThePainterIsTheValuePartWithTheFlagsOfAWindowBelowAnother) {
    UiContext ui = widenedContext();
    ClassicFonts const fonts;
    // The context holds only the address, and the painter passes the same one on, so the fonts
    // have to outlive both.
    ui.fonts = &fonts;
    Painter const top = ui.painter();
    EXPECT_EQ(top.fonts, &fonts);
    EXPECT_EQ(top.scale, ui.scale);
    EXPECT_EQ(top.visibleLeft, ui.visibleLeft);
    EXPECT_EQ(top.textScale, 1.5f);
    EXPECT_EQ(top.reserved, 0u);
    EXPECT_EQ(top.windowFlags, 0);
    EXPECT_FLOAT_EQ(top.uiScale(), 1.125f) << "1.40625 device pixels over 1.25 a point";

    // Classic points to screen points: the classic screen's corners.
    ImVec2 const topLeft = top.toScreen(0, 0);
    // The origin of 240 device pixels is 240 / 1.25 = 192 points. The far corner is at 192 + 1024
    // * 1.125 = 1344 across and 768 * 1.125 = 864 down.
    ImVec2 const bottomRight = top.toScreen(1024, 768);
    EXPECT_FLOAT_EQ(topLeft.x, 192);
    EXPECT_FLOAT_EQ(topLeft.y, 0);
    EXPECT_FLOAT_EQ(bottomRight.x, 1344);
    EXPECT_FLOAT_EQ(bottomRight.y, 864);
    EXPECT_FLOAT_EQ(top.lineThickness(), 0.8f) << "one device pixel";

    // A painter is a value that carries its flags with it, so behindTopWindow has to be set before
    // painter() is called, and `top` can't serve for the window below.
    ui.behindTopWindow = true;
    Painter const below = ui.painter();
    EXPECT_EQ(below.windowFlags, ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoNavInputs |
                                     ImGuiWindowFlags_NoNavFocus | ImGuiWindowFlags_NoFocusOnAppearing);
}

TEST(UiContext, ClassicLinesAreWholeDevicePixels) {
    struct Case {
        float scale;
        float pixelsPerPoint;
        float thickness;
    };
    // The scale loses its fraction but counts as at least one device pixel, and the result is
    // divided by the pixels per point: 2.5 gives 2, 0.5 is raised to 1, 3 at two pixels a point
    // gives 3 / 2 = 1.5, and 0.75 gives 1 / 2 = 0.5.
    Case const cases[] = {{1.40625f, 1, 1}, {2.5f, 1, 2}, {0.5f, 1, 1}, {3, 2, 1.5f}, {0.75f, 2, 0.5f}};
    for (Case const& c : cases) {
        Painter painter;
        painter.scale = c.scale;
        painter.pixelsPerPoint = c.pixelsPerPoint;
        EXPECT_FLOAT_EQ(painter.lineThickness(), c.thickness) << c.scale << " / " << c.pixelsPerPoint;
    }
}

TEST(UiContext, TheGameDateIsTheGamesOwn) {
    // The argument counts tenths from 2400, so 9 still shows as a last digit, 10 carries over to
    // 2401.0, and 123 is 12 whole and 3 tenths.
    EXPECT_EQ(gameDate(0), "2400.0");
    EXPECT_EQ(gameDate(9), "2400.9");
    EXPECT_EQ(gameDate(10), "2401.0");
    EXPECT_EQ(gameDate(123), "2412.3");
}

class UiContextItems : public ::testing::Test {
protected:
    // Recording is a switch outside the fixture, so the destructor turns it off again for the
    // tests that follow.
    UiContextItems() { script::setItemRecording(true); }
    ~UiContextItems() override { script::setItemRecording(false); }

    // One frame with `build` in a window at (20, 30), then the frame's tags
    // made the recorded ones.
    void frame(std::function<void()> const& build) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(20, 30));
        ImGui::SetNextWindowSize(ImVec2(700, 300));
        ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoSavedSettings);
        build();
        ImGui::End();
        // This makes what `build` recorded readable through recordedTags() and recordedItems() in
        // place of the frame before, so it has to come after `build`, and the checks on those
        // lists after frame().
        script::beginItemFrame();
        ImGui::Render();
    }

    UiContext ui = widenedContext();

private:
    // Members are made before the constructor's body and destroyed after the destructor's, so the
    // ImGui context is there for the whole of each test.
    script::test::HeadlessImGui imgui_;
};

TEST_F(UiContextItems, ALabelIsTaggedAndItsValueStandsAtItsColumn) {
    ImVec2 labelMin;
    ImVec2 labelMax;
    float valueLeft = 0;
    frame([&] {
        ui.labelValue("Population", "12 M", 120);
        // After labelValue the last item is the value, not the label, so its left edge is the
        // column: 20 + 120 * 1.125 = 155.
        valueLeft = ImGui::GetItemRectMin().x;
        ui.labelValue("Population", "3 M", 120);
        labelMin = ImGui::GetItemRectMin();
        labelMax = ImGui::GetItemRectMax();
    });
    EXPECT_FLOAT_EQ(valueLeft, 20 + 120 * ui.uiScale()) << "the column counts from the window's left edge";
    std::vector<script::UiItem> const& tags = script::recordedTags();
    ASSERT_EQ(tags.size(), 2u) << "two labels of one text, two tag areas";
    EXPECT_EQ(tags[0].text, "Population");
    EXPECT_EQ(tags[1].text, "Population");
    EXPECT_LT(tags[0].rect.bottom, tags[1].rect.bottom);
    EXPECT_LT(tags[1].rect.right, 20 + 120 * ui.uiScale()) << "the label's own rectangle, not the value's";
    EXPECT_LT(labelMin.x, labelMax.x);
}

TEST_F(UiContextItems, AHeadingIsOneTaggedLineAt17ClassicPixels) {
    float height = 0;
    frame([&] {
        ui.heading("Empire Status");
        height = ImGui::GetItemRectSize().y;
    });
    // That is 19.125 points. With the context's text scale of 1.5 multiplied in it would be about
    // 28.7, far outside the tolerance.
    EXPECT_NEAR(height, 17 * ui.uiScale(), 0.5);
    ASSERT_EQ(script::recordedTags().size(), 1u);
    EXPECT_EQ(script::recordedTags()[0].text, "Empire Status");

    // The front screens' form draws the same.
    float painterHeight = 0;
    frame([&] {
        ui.painter().heading("Empire Status");
        painterHeight = ImGui::GetItemRectSize().y;
    });
    EXPECT_EQ(painterHeight, height);
    // Still one tag, because the second frame's recording replaces the first one's.
    EXPECT_EQ(script::recordedTags().size(), 1u);
}

TEST_F(UiContextItems, AMissingPictureOnlyTakesItsSpace) {
    ImVec2 size;
    // Starting at -1 means that a 0 below can only come from the measurement inside the frame.
    int vertices = -1;
    frame([&] {
        // Whatever is drawn adds vertices to the window's draw list, so an unchanged count shows
        // that nothing was drawn although the item has its full 45 by 22.5 points.
        int const before = ImGui::GetWindowDrawList()->VtxBuffer.Size;
        ui.image(Picture{}, ImVec2(40, 20));
        size = ImGui::GetItemRectSize();
        vertices = ImGui::GetWindowDrawList()->VtxBuffer.Size - before;
    });
    EXPECT_FLOAT_EQ(size.x, 40 * ui.uiScale());
    EXPECT_FLOAT_EQ(size.y, 20 * ui.uiScale());
    EXPECT_EQ(vertices, 0);
}

TEST_F(UiContextItems, ResourceAmountsAreNumbersWithTheirIconsInGroups) {
    // Without a texture cache every icon is missing and leaves its gap.
    for (bool const compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "spread");
        float left = 0;
        float right = 0;
        float numbers = 0;
        frame([&] {
            left = ImGui::GetCursorScreenPos().x;
            ui.resourceAmounts(game::Resources{1200, -5, 0}, compact);
            right = ImGui::GetItemRectMax().x;
            // Measured inside the frame, where the window's font and size are the current ones.
            numbers = ImGui::CalcTextSize("1200").x + ImGui::CalcTextSize("-5").x + ImGui::CalcTextSize("0").x;
        });
        float const u = ui.uiScale();
        float const gap = compact ? 6 : 14;
        // Each number is followed by 1 classic pixel and a 14 pixel icon place, and two gaps part
        // the three groups. Besides the numbers that is 50.625 + 31.5 = 82.125 points spread and
        // 50.625 + 13.5 = 64.125 compact.
        EXPECT_NEAR(right - left, numbers + 3 * (1 + 14) * u + 2 * gap * u, 0.01);
    }
}

TEST_F(UiContextItems, AnImageButtonWithoutItsPictureIsAButtonOfItsIdPressedOnlyWhileEnabled) {
    for (bool const enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        ImVec2 centre;
        ImVec2 size;
        bool pressed = false;
        auto const draw = [&] {
            // The button reports a click in a single frame, while this runs in four, so the
            // results are gathered with "or" instead of keeping the last one.
            pressed = imageButton(ui, "Scrap##button", Picture{}, ImVec2(40, 20), enabled) || pressed;
            size = ImGui::GetItemRectSize();
            centre = ImVec2(ImGui::GetItemRectMin().x + size.x / 2, ImGui::GetItemRectMin().y + size.y / 2);
        };
        // The first frame only finds the button's centre. Moving, pressing and releasing then get
        // a frame each, because ImGui takes in queued input at NewFrame and looks for the hovered
        // window among those already laid out.
        frame(draw);
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(centre.x, centre.y);
        frame(draw);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frame(draw);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        frame(draw);
        EXPECT_EQ(pressed, enabled);
        EXPECT_FLOAT_EQ(size.x, 40 * ui.uiScale()) << "the picture's place kept";
        EXPECT_FLOAT_EQ(size.y, 20 * ui.uiScale());
        std::vector<script::UiItem> const& items = script::recordedItems();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].text, "Scrap##button");
        EXPECT_EQ(items[0].flags, enabled ? 0u : script::kUiItemDisabled);
        // ImGui reads -FLT_MAX as no mouse at all. The empty frame takes the event in, so the next
        // case starts with nothing hovered.
        io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
        frame([] {});
    }
}

TEST(UiContext, TheFramesPlacementFollowsTheClientSettings) {
    (void)testing::sessionSettings();  // a user folder of the test's own
    Settings& chosen = settings();
    // A copy, because `chosen` refers to the shared settings that the test changes. The checks
    // below are EXPECTs, which let a failing test run on to the lines that put everything back.
    Settings const kept = chosen;
    ClassicLayout const& large = classicLayout(false);
    chosen.widescreen = Widescreen::Extended;
    chosen.integer_scaling = false;
    EXPECT_EQ(screenPlacement(1920, 1080), screenPlacement(1920, 1080, large, Widescreen::Extended, false));
    chosen.widescreen = Widescreen::Classic;
    chosen.integer_scaling = true;
    EXPECT_EQ(screenPlacement(1920, 1080), screenPlacement(1920, 1080, large, Widescreen::Classic, true));
    // This switch is not part of Settings, so restoring `kept` would not undo it and it is turned
    // off by itself.
    setSmallScreenLayout(true);
    EXPECT_EQ(screenPlacement(1920, 1080),
              screenPlacement(1920, 1080, classicLayout(true), Widescreen::Classic, true));
    setSmallScreenLayout(false);
    chosen = kept;
}

}  // namespace
}  // namespace vastrel::client::classic
