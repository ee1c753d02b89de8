// The small classic widgets on a Dear ImGui context without a window, over
// the test installation's pictures: check-box rows enabled, disabled, cut
// and without their picture, pictures into a draw list, the string fields
// with a string longer than their room, and the combat status strip.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/recording_device.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws the small widgets and judges them by the vertices they leave in the window's draw list, by
// colour, place and texture coordinates, with no pixels compared. frame() runs a body inside a
// plain window and copies the vertices, which drawnIn() and verticesAt() then search. That copy
// holds only the latest frame, so checks must follow the frame they are about. The combat strip
// needs a Dialog in place of the plain window, so its test builds its frames by hand and fills the
// same copy.
constexpr ImU32 kDimmedWhite = IM_COL32(255, 255, 255, 110);

class SmallWidgets : public ::testing::Test {
protected:
    SmallWidgets() : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)) {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ui.textures = &textures;
    }
    ~SmallWidgets() override { script::setItemRecording(false); }

    // One frame of a 300 by 200 window at the screen's corner; its draw
    // list's vertices are kept.
    void frame(std::function<void()> const& body) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin("Widgets", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        ImDrawList const* list = ImGui::GetWindowDrawList();
        // Copied before End(), as the window's draw list is current only up to there and Dear
        // ImGui refills its buffer in the next frame.
        vertices.assign(list->VtxBuffer.begin(), list->VtxBuffer.end());
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
    }

    // Clicks at a point over three frames; the body's results are counted.
    int clicks(ImVec2 at, std::function<bool()> const& body) {
        // Hover, press and release take a frame each. Counting the true results, not just noting
        // one, would show a widget that reports the same click twice.
        int count = 0;
        auto const counted = [&] { count += body() ? 1 : 0; };
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        frame(counted);
        io.AddMouseButtonEvent(0, true);
        frame(counted);
        io.AddMouseButtonEvent(0, false);
        frame(counted);
        return count;
    }

    // The whole packed colour must match, alpha included, which is how a dimmed white is told from
    // a full one.
    [[nodiscard]] bool drawnIn(ImU32 colour) const {
        return std::any_of(vertices.begin(), vertices.end(), [&](ImDrawVert const& v) { return v.col == colour; });
    }
    // Coordinates are compared exactly, so a caller must compute the point just as the drawing
    // code does.
    [[nodiscard]] std::size_t verticesAt(ImVec2 at) const {
        return static_cast<std::size_t>(std::count_if(vertices.begin(), vertices.end(), [&](ImDrawVert const& v) {
            return v.pos.x == at.x && v.pos.y == at.y;
        }));
    }

    script::test::HeadlessImGui imgui;
    test::RecordingDevice device;
    TextureCache textures;
    UiContext ui;
    std::vector<ImDrawVert> vertices;
};

TEST_F(SmallWidgets, ACheckBoxFlipsOnlyWhileEnabledAndIsDimmedWhenNot) {
    struct Case {
        bool enabled;
        bool boxed;
        int flips;
        ImU32 tint;
    };
    Case const cases[] = {{true, false, 1, IM_COL32_WHITE},
                          {false, false, 0, kDimmedWhite},
                          {true, true, 1, IM_COL32_WHITE},
                          {false, true, 0, kDimmedWhite}};
    for (Case const& c : cases) {
        bool value = true;
        frame([] {});
        auto const row = [&] {
            return c.boxed ? ui.boxCheckBox("Show grid", value, 4, c.enabled)
                           : ui.checkBox("Show grid", value, c.enabled);
        };
        EXPECT_EQ(clicks(ImVec2(100, 14), row), c.flips) << c.enabled << c.boxed;
        // The value starts true: one flip leaves it false, no flip leaves it true.
        EXPECT_EQ(value, c.flips == 0);
        // Set again, since the clicks may have cleared it and the tint is looked for on a ticked
        // box.
        value = true;
        frame([&] { row(); });
        EXPECT_TRUE(drawnIn(c.tint)) << "the tick's tint " << c.enabled << c.boxed;
        // The label takes its colour from the style, unlike the picture, which is tinted white.
        ImU32 const label = ImGui::GetColorU32(c.enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled);
        EXPECT_TRUE(drawnIn(label)) << "the label's colour " << c.enabled << c.boxed;
    }
}

TEST_F(SmallWidgets, ALongLabelIsCutWithItsWholeTextAsATooltip) {
    script::setItemRecording(true);
    std::string const label = "Show the distance to every star system in reach of the selected fleet";
    bool value = false;
    ImGui::GetIO().AddMousePosEvent(200, 14);
    frame([&] { ui.checkBox(label, value); });
    // Dear ImGui finds the hovered window among those of earlier frames, so the row can be
    // hovered, and show its tooltip, only from the second frame on.
    frame([&] { ui.checkBox(label, value); });
    auto const& items = script::recordedItems();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](auto const& item) { return item.text == label; }))
        << "the row is the item of its whole label";
    auto const& tags = script::recordedTags();
    auto const cut =
        std::find_if(tags.begin(), tags.end(), [](auto const& t) { return (t.flags & script::kTagCut) != 0; });
    ASSERT_NE(cut, tags.end());
    EXPECT_EQ(cut->text, label);
    // Dear ImGui's internal name for its first tooltip window. A window can be found by name after
    // it was last shown, hence the check of Active.
    ImGuiWindow const* tooltip = ImGui::FindWindowByName("##Tooltip_00");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->Active);
}

TEST_F(SmallWidgets, WithoutTheGeneralPictureTicksAreDots) {
    test::TempFolder empty;
    TextureCache bare(device, MediaFiles(empty.path()));
    ui.textures = &bare;
    bool on = true;
    bool off = false;
    frame([&] {
        ui.checkBox("On", on);
        // Puts an unticked dot beside the ticked one, so both colours are in this frame; the next
        // frame has only the unticked box.
        ui.tickIcon(false, 13);
    });
    EXPECT_TRUE(drawnIn(kTickOnColor));
    EXPECT_TRUE(drawnIn(kTickOffColor));
    frame([&] { ui.checkBox("Off", off); });
    EXPECT_FALSE(drawnIn(kTickOnColor));
    EXPECT_TRUE(drawnIn(kTickOffColor));
}

TEST_F(SmallWidgets, PicturesAlongASegmentAndTurnedAboutTheirCentre) {
    Picture const picture{7, 0.25f, 0.5f, 0.75f, 1.0f, 10, 10};
    std::size_t drawn = 0;
    frame([&] {
        ImDrawList* list = ImGui::GetWindowDrawList();
        std::size_t const before = static_cast<std::size_t>(list->VtxBuffer.Size);
        // A segment whose ends are equal has no direction to lay the picture along.
        addPictureAlong(list, picture, ImVec2(50, 50), ImVec2(50, 50), 8, IM_COL32_WHITE);
        addPictureAlong(list, Picture{}, ImVec2(0, 0), ImVec2(50, 50), 8, IM_COL32_WHITE);
        drawn = static_cast<std::size_t>(list->VtxBuffer.Size) - before;
        // Drawn last, so that its corners are the last four vertices of the window.
        addPictureRotated(list, picture, ImVec2(100, 100), 40, 20, std::numbers::pi_v<float> / 2, IM_COL32_WHITE);
    });
    EXPECT_EQ(drawn, 0u) << "equal ends and a missing picture draw nothing";
    ASSERT_GE(vertices.size(), 4u);
    ImDrawVert const* corners = vertices.data() + vertices.size() - 4;
    struct Corner {
        float x, y, u, v;
    };
    // A quarter turn about (100, 100) takes an offset (x, y) to (-y, x). The top left corner of
    // the 40 by 20 picture, at (-20, -10), goes to (10, -20), which is (110, 80). Each corner
    // keeps its own texture coordinates.
    Corner const expected[4] = {
        {110, 80, 0.25f, 0.5f}, {110, 120, 0.75f, 0.5f}, {90, 120, 0.75f, 1}, {90, 80, 0.25f, 1}};
    for (int i = 0; i < 4; ++i) {
        // Places are compared with a tolerance, because the cosine of a quarter turn is not
        // exactly 0 in floats; texture coordinates are passed on unchanged.
        EXPECT_NEAR(corners[i].pos.x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(corners[i].pos.y, expected[i].y, 1e-4) << i;
        EXPECT_EQ(corners[i].uv.x, expected[i].u) << i;
        EXPECT_EQ(corners[i].uv.y, expected[i].v) << i;
    }
}

TEST_F(SmallWidgets, AStringLongerThanItsFieldIsKeptWholeUntilEdited) {
    std::string const original(40, 'w');
    std::string value = original;
    ImGuiIO& io = ImGui::GetIO();
    // The limit of 8 is far below the 40 letters: drawing the field or moving the cursor must not
    // cut the string.
    auto const field = [&] { inputString("##name", value, 8); };
    frame([&] {
        ImGui::SetKeyboardFocusHere();
        field();
    });
    // The focus asked for takes effect in a later frame, so the field is drawn a few more times
    // before keys are sent.
    for (int i = 0; i < 3; ++i) frame(field);
    EXPECT_EQ(value, original);
    auto const press = [&](ImGuiKey key) {
        io.AddKeyEvent(key, true);
        frame(field);
        io.AddKeyEvent(key, false);
        frame(field);
    };
    // Puts the cursor behind the last letter with nothing selected, so that Backspace removes one
    // letter.
    press(ImGuiKey_End);
    EXPECT_EQ(value, original);
    io.AddInputCharacter('z');
    frame(field);
    EXPECT_EQ(value, original) << "no room for more";
    press(ImGuiKey_Backspace);
    // An edit shortens the string by one, to 39, and does not cut it to the limit.
    EXPECT_EQ(value, std::string(39, 'w'));

    std::string text = "line one\nline two";
    // 17 characters against a limit of 4: the multi-line field keeps its text as well.
    frame([&] { inputStringMultiline("##notes", text, ImVec2(200, 60), 4); });
    EXPECT_EQ(text, "line one\nline two");
}

TEST_F(SmallWidgets, TheCombatStripShowsTenEmblemsOnTheLargeScreenAndFramesOnlyThoseShown) {
    // Without this picture no emblem would be drawn and the counts below would mean nothing.
    ASSERT_FALSE(textures.raceEmblem("Thessari", true).empty());
    std::vector<std::string> const races(12, "Thessari");
    ui.fonts = nullptr;
    struct Case {
        std::int32_t current;
        bool framed;
    };
    // The frame appears for places 0 to 9 only: 9 is the last one shown, 10 and 11 are in the list
    // of twelve but not on the strip, and -1 is no empire.
    Case const cases[] = {{3, true}, {9, true}, {10, false}, {11, false}, {-1, false}};
    for (Case const& c : cases) {
        std::vector<ImVec2> emblems;
        ImGui::NewFrame();
        {
            // The inner block ends the dialog before Render(), so vertices and screen positions
            // are taken while it is still open.
            Dialog dialog(ui, "Combat###combat", DialogSize::Standard, 0);
            ui.combatStatus(dialog, "Sector 4", "2400.3", races, c.current);
            ImDrawList const* list = ImGui::GetWindowDrawList();
            vertices.assign(list->VtxBuffer.begin(), list->VtxBuffer.end());
            // Emblems start at 555 and follow every 28 pixels: the tenth is at 807, and the places
            // at 835 and 863 must stay empty.
            for (int i = 0; i < 12; ++i)
                emblems.push_back(dialog.painter.toScreen(dialog.rect.left + 555 + 28.0f * i, dialog.rect.top + 7));
        }
        ImGui::Render();
        std::size_t shown = 0;
        for (ImVec2 const at : emblems) shown += verticesAt(at) > 0 ? 1 : 0;
        EXPECT_EQ(shown, 10u) << c.current;
        EXPECT_EQ(drawnIn(kCurrentEmpireColor), c.framed) << c.current;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
