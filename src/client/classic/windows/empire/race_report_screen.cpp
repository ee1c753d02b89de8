// The race report of one empire as a window of its own, centred on the
// classic screen over the window that opened it, with which it closes.
#include "client/classic/kit/painter.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/parts/race_report.h"

#include <imgui.h>

#include <memory>

namespace vastrel::client::classic {
namespace {

// The report outlives the frame in report_, while this class supplies the host window around it: a
// bare ImGui window without title bar or padding, pinned in place. The contents are drawn by
// drawRaceReport, whose result decides whether the screen stays open.
class RaceReportScreen final : public Screen {
public:
    explicit RaceReportScreen(std::int32_t empire) { report_.empire = empire; }

    bool draw(UiContext& ui) override {
        Painter const painter = ui.painter();
        float const s = painter.uiScale();
        ImVec2 const corner = raceReportCorner();
        // Set anew each frame, so the window follows a change of scale. The corner is in classic
        // pixels and goes through toScreen; the size is multiplied by the scale by hand.
        ImGui::SetNextWindowPos(painter.toScreen(corner.x, corner.y), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(kRaceReportWidth * s, kRaceReportHeight * s), ImGuiCond_Always);
        ImGuiWindowFlags const flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                       ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings | painter.windowFlags;
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        bool const shown = ImGui::Begin("Race Report", nullptr, flags);
        // Begin has read both style values by now; popping them here keeps the report's own
        // contents on the normal style.
        ImGui::PopStyleVar(2);
        if (!shown) {
            // ImGui wants End even after a Begin that returned false. Returning true keeps the
            // screen open while it is merely not shown.
            ImGui::End();
            return true;
        }
        if (ImGui::IsWindowAppearing() && !ui.behindTopWindow) ImGui::SetWindowFocus();
        ImVec2 const at = ImGui::GetWindowPos();
        ImVec2 const size = ImGui::GetWindowSize();
        ui.tagWindow(at, ImVec2(at.x + size.x, at.y + size.y));
        bool const open = drawRaceReport(ui, report_, corner);
        ImGui::End();
        return open;
    }

    [[nodiscard]] bool closesWithParent() const override { return true; }

private:
    RaceReport report_;
};

}  // namespace

std::unique_ptr<Screen> makeRaceReportScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<RaceReportScreen>(args.empire);
}

}  // namespace vastrel::client::classic
