// What the player does with an active pick before the map's own clicks and
// keys: a left click on a sector of the system panel completes the pick,
// Escape ends it.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"

#include <imgui.h>

#include <cmath>

namespace vastrel::client::classic {
namespace {

bool inCoveredRect(UiContext const& ui, ImVec2 point) {
    for (CoveredRect const& rect : ui.coveredRects) {
        if (point.x >= rect.min.x && point.x < rect.max.x && point.y >= rect.min.y && point.y < rect.max.y) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<game::Sector> sectorAtPoint(PanelGeometry const& geometry, ClassicPoint point) noexcept {
    if (geometry.sectorSize <= 0) return std::nullopt;
    float const column = std::floor((point.x - geometry.gridOrigin.x) / geometry.sectorSize);
    float const row = std::floor((point.y - geometry.gridOrigin.y) / geometry.sectorSize);
    if (column < 0 || row < 0 || column > game::kSectorMax || row > game::kSectorMax) return std::nullopt;
    return game::Sector{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

std::optional<ClassicPoint> mapPointer(UiContext const& ui) {
    if (!ImGui::IsMousePosValid()) return std::nullopt;
    ImVec2 const mouse = ImGui::GetMousePos();
    // A window under the pointer keeps the map's press even when its own
    // item took the press earlier in this frame (and so is active now).
    ImGuiHoveredFlags const overWindow = ImGuiHoveredFlags_AnyWindow | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem;
    if (ImGui::IsWindowHovered(overWindow) || inCoveredRect(ui, mouse)) return std::nullopt;
    float const scale = ui.scale > 0 ? ui.scale : 1;
    return ClassicPoint{(mouse.x * ui.pixelsPerPoint - ui.originX) / scale,
                        (mouse.y * ui.pixelsPerPoint - ui.originY) / scale};
}

void MainWindow::pickInput(UiContext& ui) {
    if (pick == Pick::None || shownSystem.isNone()) return;
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
        endPick();
        inputLatch = kLatchMapClick;
        return;
    }
    if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left)) return;
    std::optional<ClassicPoint> const point = mapPointer(ui);
    if (!point) return;
    std::optional<game::Sector> const clicked = sectorAtPoint(panelGeometry(), *point);
    if (!clicked) return;
    inputLatch = kLatchMapClick;
    completePick(ui, game::Location{shownSystem, *clicked});
}

}  // namespace vastrel::client::classic
