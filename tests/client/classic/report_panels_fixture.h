#pragma once
// The report panels' tests' fixture: a Dear ImGui context without a window
// over a small hand-built game of the sample data set's rules and the test
// installation's pictures, one frame of a body in a window at the screen's
// top left, clicks, and what the frame recorded.

#include "main_window_state.h"

#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_panels.h"
#include "client/recording_device.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/model/cargo.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {

class ReportPanels : public MainWindowState {
protected:
    ReportPanels() : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)) {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ui.textures = &textures;
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, args.object); };
        script::setItemRecording(true);
        state.empires[0].race.style = "Korvane";
        state.empires[1].race.style = "Thessari";
        state.empires[2].race.style = "Ulmari";
    }
    ~ReportPanels() override {
        ui.session = nullptr;
        script::setItemRecording(false);
    }

    // The game as it stands now, for the viewer; its accepted commands
    // counted.
    ClassicSession& start() {
        session = makeSession(state, kViewer);
        session->onCommand = [this](game::cmd::Command const&) { ++commands; };
        ui.session = session.get();
        return *session;
    }

    // One frame of the body in a window at the screen's top left; the texts
    // it wrote are kept in `written`.
    void frame(std::function<void()> const& body) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        ImGui::SetNextWindowSize(ImVec2(300, 460));
        ImGui::Begin("Report", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::LogToBuffer();
        body();
        written = GImGui->LogBuffer.c_str();
        ImGui::LogFinish();
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
    }

    // The pointer at a point and a button pressed and let go, a frame each.
    void click(ImVec2 at, int button, std::function<void()> const& body) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        frame(body);
        io.AddMouseButtonEvent(button, true);
        frame(body);
        io.AddMouseButtonEvent(button, false);
        frame(body);
        io.AddMousePosEvent(-1000, -1000);
    }

    [[nodiscard]] static bool tagged(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }
    [[nodiscard]] static std::vector<script::UiItem> itemsCalled(std::string_view text) {
        std::vector<script::UiItem> found;
        for (script::UiItem const& item : script::recordedItems()) {
            if (script::itemCalled(item, text)) found.push_back(item);
        }
        return found;
    }
    [[nodiscard]] static ImVec2 middle(script::UiItem const& item) {
        return ImVec2((item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2);
    }

    ReportLink vehicleReport(game::VehicleId vehicle, ReportTab tab = ReportTab::Detail, bool noLinks = false) {
        ReportLink link;
        frame([&] { link = drawVehicleReport(ui, vehicle, tab, noLinks); });
        return link;
    }
    ReportLink planetReport(game::ObjectId object, ReportTab tab = ReportTab::Detail, bool noLinks = false) {
        ReportLink link;
        frame([&] { link = drawPlanetReport(ui, object, tab, noLinks); });
        return link;
    }

    // A foreign warship beside a ship of the viewer's that carries a long
    // range scanner, in the viewer's sight; jammed when asked.
    game::VehicleId scannedForeigner(bool jammer) {
        std::vector<std::string_view> extra;
        if (jammer) extra.push_back("Scanner Jammer");
        game::VehicleId const foreign = vehicle(kOther, warship(kOther, "Corvette", extra), game::Sector{4, 4}, "Raider");
        (void)vehicle(kViewer, warship(kViewer, "Corvette", {"Long Range Scanner"}), game::Sector{3, 3}, "Watcher");
        state.empires[0].knowledge.seen_vehicles.push_back(foreign.value);
        return foreign;
    }

    script::test::HeadlessImGui imgui;
    test::RecordingDevice device;
    TextureCache textures;
    UiContext ui;
    std::unique_ptr<ClassicSession> session;
    int commands = 0;
    std::string written;
    std::vector<std::pair<ScreenId, std::int32_t>> opened;
};

}  // namespace vastrel::client::classic::testing
