#pragma once
// A small simultaneous game of the sample data set on a Dear ImGui context
// without a window, its systems placed and explored as a test needs: the
// galaxy map view drawn alone in a host window, or a window drawn one frame
// at a time as the classic mode draws it, with the pointer and clicks on
// recorded items or at points.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::galaxytest {

class GalaxyGame : public ::testing::Test {
protected:
    // Where the view alone is drawn.
    static constexpr ImVec2 kAt{100, 50};

    GalaxyGame() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        ui.session = session.get();
        // Nothing explored unless a test says so.
        empire().knowledge.systems_explored.assign(state().galaxy.systems.size(), 0);
    }
    ~GalaxyGame() override { script::setItemRecording(false); }

    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::EmpireId viewer() const { return session->empire; }
    [[nodiscard]] game::Empire& empire() { return *state().findEmpire(session->empire); }
    [[nodiscard]] game::System& system(std::int32_t id) {
        return state().galaxy.systems.edit()[static_cast<std::size_t>(id)];
    }
    [[nodiscard]] std::size_t systemCount() { return state().galaxy.systems.size(); }
    void place(std::int32_t id, std::int32_t x, std::int32_t y) {
        system(id).x = x;
        system(id).y = y;
    }
    void explore(std::int32_t id, bool on = true) {
        empire().knowledge.systems_explored[static_cast<std::size_t>(id)] = on ? 1 : 0;
    }
    // Every system far in the corner but those a test places.
    void clearTheMap() {
        for (std::size_t i = 0; i < systemCount(); ++i) place(static_cast<std::int32_t>(i), 67, 46);
    }

    // One frame of the view alone at kAt in a host window over the screen,
    // the pointer at `pointer`, the left button as given.
    GalaxyMapViewResult viewFrame(ImVec2 size, GalaxyMapViewOptions const& options, ImVec2 pointer, bool down = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(pointer.x, pointer.y);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, down);
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::SetCursorScreenPos(kAt);
        GalaxyMapViewResult const result = galaxyMapView(ui, "##map", size, options);
        drawnVertices = ImGui::GetWindowDrawList()->VtxBuffer.Size;
        clipRects.clear();
        for (ImDrawCmd const& command : ImGui::GetWindowDrawList()->CmdBuffer) clipRects.push_back(command.ClipRect);
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
        return result;
    }
    // Settled frames with the pointer there: the hover of the last.
    GalaxyMapViewResult hoverAt(ImVec2 size, GalaxyMapViewOptions const& options, ImVec2 pointer) {
        (void)viewFrame(size, options, pointer);
        return viewFrame(size, options, pointer);
    }
    // A press and release there: the result of the release's frame.
    GalaxyMapViewResult clickAt(ImVec2 size, GalaxyMapViewOptions const& options, ImVec2 pointer) {
        (void)hoverAt(size, options, pointer);
        (void)viewFrame(size, options, pointer, true);
        return viewFrame(size, options, pointer, false);
    }

    // One frame of a window as the classic mode draws it.
    bool frame(Screen& window, ScreenId id = ScreenId::GalaxyMap) {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = id;
        ui.tagging = true;
        ui.windowTagged = false;
        bool const open = window.draw(ui);
        ui.tagging = false;
        ImGui::Render();
        script::beginItemFrame();
        return open;
    }
    // The pointer there, then the button down and up, a frame each: whether
    // the window stayed open through them.
    bool clickPoint(Screen& window, ImVec2 point) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(point.x, point.y);
        bool open = frame(window);
        open = frame(window) && open;
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        open = frame(window) && open;
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        return frame(window) && open;
    }
    bool click(Screen& window, std::string_view item) {
        script::UiItem const* const found = vastrel::testing::recordedItem(item);
        EXPECT_NE(found, nullptr) << item;
        if (found == nullptr) return true;
        return clickPoint(window, ImVec2((found->rect.left + found->rect.right) / 2,
                                         (found->rect.top + found->rect.bottom) / 2));
    }
    [[nodiscard]] static bool shown(std::string_view text) { return vastrel::testing::recordedItem(text) != nullptr; }
    [[nodiscard]] static script::UiItem const* tag(std::string_view text) {
        std::vector<script::UiItem> const& tags = script::recordedTags();
        auto const found =
            std::find_if(tags.begin(), tags.end(), [&](script::UiItem const& each) { return each.text == text; });
        return found == tags.end() ? nullptr : &*found;
    }
    // The screen point of a system's centre on the Galaxy Map window's map,
    // from its tag of the last frame.
    [[nodiscard]] ImVec2 onWindowMap(std::int32_t id) {
        script::UiItem const* const map = tag("galaxy-map:map");
        EXPECT_NE(map, nullptr);
        if (map == nullptr) return ImVec2(0, 0);
        GalaxyMapLayout const layout = galaxyMapLayout(ImVec2(map->rect.left, map->rect.top), ImVec2(544, 376), 1);
        return layout.centre(system(id).x, system(id).y);
    }

    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    UiContext ui;
    int drawnVertices = 0;
    std::vector<ImVec4> clipRects;
};

}  // namespace vastrel::client::classic::galaxytest
