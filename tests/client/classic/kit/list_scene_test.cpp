// The classic lists in a real window, driven by an input script: a list of
// 100 rows and a table of 5 columns, each framed with the classic scroll
// bar, and two check-box rows. The script turns the wheel over the list,
// clicks its down arrow, drags its thumb to the bottom and ticks a check
// box, finding each by its tag or item; the tags the frame records and
// the last screenshot are held against what they should be.
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/kit_scene.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "learn/ui_tags.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;

constexpr float kRowStep = 20;

using ListScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The window under test, as a Set Construction Queue window would draw its
// lists.
struct ListsWindow {
    bool grid = false;
    bool sorted = true;
    std::uint64_t revealed = 0;
    float listScroll = 0;
    float listEnd = 0;

    void draw(UiContext& ui) {
        Painter const painter = ui.painter();
        ImGui::SetNextWindowPos(painter.toScreen(40, 40));
        ImGui::SetNextWindowSize(ImVec2(944, 688));
        ImGui::Begin("Lists", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ui.tagging = true;
        ui.windowTagged = false;
        ui.currentScreen = ScreenId::SetQueue;

        beginRows(painter, "##list", ImVec2(320, 480), kRowStep);
        ImGuiWindow const* rows = ImGui::GetCurrentWindow();
        listScroll = rows->Scroll.y;
        listEnd = rows->ScrollMax.y;
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        for (int i = 0; i < 100; ++i) {
            std::string const label = "Row " + std::to_string(i + 1);
            ImGui::Selectable(label.c_str(), i == 4, 0, ImVec2(0, kRowStep));
            ui.tagListRow("set-queue:available", label, revealed);
        }
        ImGui::PopStyleVar();
        endRows(painter);
        // The window tags its list under the list tag of its rows: the
        // scroll bar's parts follow under that name too.
        ui.tagArea("set-queue:available", ui.pendingScrollbar.listMin, ui.pendingScrollbar.listMax);

        ui.checkBox("Show grid", grid);
        ui.boxCheckBox("Sort by name", sorted, 4);

        ImGui::SetCursorScreenPos(ImVec2(painter.toScreen(400, 50).x, painter.toScreen(400, 50).y));
        TableColumn const columns[5] = {{"Name", 0, 0, true, -1},   {"Cost", 70, 0, true, 2},
                                        {"Turns", 60, 0, false, -1}, {"Size", 60, 0x80FF80, true, -1},
                                        {"Note", 120, 0, false, -1}};
        if (beginTable(painter, "##table", 5, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV, ImVec2(560, 400),
                       kRowStep)) {
            for (TableColumn const& column : columns) {
                ImGui::TableSetupColumn(column.label, column.width > 0 ? ImGuiTableColumnFlags_WidthFixed
                                                                       : ImGuiTableColumnFlags_WidthStretch,
                                        column.width);
            }
            drawTableHeader(ui, columns);
            for (int i = 0; i < 40; ++i) {
                ImGui::TableNextRow(0, kRowStep);
                ImGui::TableNextColumn();
                ImGui::Text("Design %d", i + 1);
                ImGui::TableNextColumn();
                ImGui::Text("%d", 120 + 15 * i);
                ImGui::TableNextColumn();
                ImGui::Text("%d", 1 + i % 7);
                ImGui::TableNextColumn();
                ImGui::Text("%d kT", 50 + 25 * (i % 9));
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(i % 3 == 0 ? "refit" : "");
            }
            endTable(painter);
        }
        ImGui::End();
        ui.tagging = false;
    }
};

TEST_F(ListScene, AScriptScrollsTheListWithTheWheelTheArrowAndTheThumbAndTicksABox) {
    KitScene scene(*device);
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);

    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "wheel tag set-queue:list:track by -3\n"
        "wait 3\n"
        "click tag set-queue:list:down\n"
        "wait 3\n"
        "drag tag set-queue:list:thumb to tag set-queue:list:down\n"
        "wait 3\n"
        "click item \"Show grid\"\n"
        "wait 3\n"
        "screenshot after\n",
        "lists.vsc", problems);
    if (!script) ImGui_ImplSDL3_Shutdown();
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    ListsWindow window;
    std::vector<float> scrolls;
    std::vector<TagRecord> lastTags;
    std::vector<std::string> const pictures = test::runScriptScene(
        *device, scene, runner, probe, "list_scene", 300, [&] { window.draw(scene.ui); },
        [&] {
            if (scrolls.empty() || scrolls.back() != window.listScroll) scrolls.push_back(window.listScroll);
            lastTags = scene.ui.tags;
            probe.tagged.clear();
            for (TagRecord const& tag : scene.ui.tags) {
                probe.tagged.emplace_back(tag.text, script::Rect{tag.min.x, tag.min.y, tag.max.x, tag.max.y});
            }
        });
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"after"}));
    // Three notches are three rows, the arrow one more, the thumb at the
    // bottom the very end.
    ASSERT_GT(window.listEnd, 0);
    EXPECT_EQ(scrolls.front(), 0);
    EXPECT_NE(std::find(scrolls.begin(), scrolls.end(), 3 * kRowStep), scrolls.end());
    EXPECT_NE(std::find(scrolls.begin(), scrolls.end(), 4 * kRowStep), scrolls.end());
    EXPECT_EQ(scrolls.back(), window.listEnd);
    EXPECT_TRUE(window.grid);
    EXPECT_TRUE(window.sorted);

    auto const tagged = [&](std::string_view text) {
        return std::count_if(lastTags.begin(), lastTags.end(), [&](TagRecord const& t) { return t.text == text; });
    };
    for (char const* part : {"up", "down", "track", "thumb"}) {
        for (std::string const list : {"set-queue:list", "set-queue:table"}) {
            std::string const text = list + ":" + part;
            EXPECT_EQ(tagged(text), 1) << text;
            EXPECT_TRUE(learn::isKnownUiTag(text)) << text;
        }
    }
    EXPECT_GT(tagged("set-queue:available:other"), 10);
    EXPECT_EQ(tagged("set-queue:available:named"), 0);
    EXPECT_EQ(tagged("set-queue:available:down"), 1);
    EXPECT_TRUE(learn::isKnownUiTag("set-queue:available:down"));
}

}  // namespace
}  // namespace vastrel::client::classic
