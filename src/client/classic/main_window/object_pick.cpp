// The popup in which the player chooses among a sector's things for the
// pick that found several: beside the sector and kept on the screen, one
// row per candidate, and Cancel (or Escape), which closes only the popup.

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "game/model/game_state.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kPopupWidth = 248;
constexpr float kPopupHeight = 253;
constexpr float kRowHeight = 38;

// Any pick without a case of its own gets the attack wording, so a new kind of pick needs its own
// case here.
char const* askedFor(MainWindow::Pick pick) {
    switch (pick) {
    case MainWindow::Pick::Warp:
        return "Please select the warp connection to use";
    case MainWindow::Pick::Colonize:
        return "Please select the planet to colonize";
    case MainWindow::Pick::DropCargo:
        return "Please select the destination for cargo";
    default:
        return "Please select the target to attack";
    }
}

struct Shown {
    std::string name;
    Picture picture;
};

// The vehicle is tried first, then the object. A candidate found as neither gives an empty name
// and picture; its row is still drawn, but blank.
Shown shownCandidate(UiContext const& ui, MainWindow::PickCandidate const& candidate) {
    game::GameState const& state = ui.session->state;
    if (game::Vehicle const* const vehicle = state.findVehicle(candidate.vehicle)) {
        return {vehicle->name, vehiclePicture(ui, *vehicle)};
    }
    if (game::Object const* const object = state.findObject(candidate.object)) {
        return {objectName(state, candidate.object.value, ui.session->empire), objectPicture(ui, *object)};
    }
    return {};
}

}  // namespace

// The corner starts at the right edge of the sector, level with its top. With the grid at (10, 20)
// and sectors of 40, sector (3, 2) gives (170, 100). The popup is then moved left to end at
// visibleRight, and up to end at the screen's foot: on a height of 768 the top is at most 515, and
// never above 0.
ClassicPoint objectPickCorner(PanelGeometry const& geometry, game::Sector sector) noexcept {
    float left = geometry.gridOrigin.x + geometry.sectorSize * static_cast<float>(sector.x + 1);
    float top = geometry.gridOrigin.y + geometry.sectorSize * static_cast<float>(sector.y);
    left = std::min(left, geometry.visibleRight - kPopupWidth);
    float const screenHeight = geometry.layout != nullptr ? geometry.layout->height : 768;
    top = std::max(std::min(top, screenHeight - kPopupHeight), 0.0F);
    return {left, top};
}

void MainWindow::drawObjectPick(UiContext& ui) {
    if (!objectPick || ui.session == nullptr) return;
    Painter const painter = ui.painter();
    float const u = ui.uiScale();
    ClassicPoint const corner = objectPickCorner(panelGeometry(), objectPick->location.sector);
    ImGui::SetNextWindowPos(painter.toScreen(corner.x, corner.y));
    ImGui::SetNextWindowSize(ImVec2(kPopupWidth * u, kPopupHeight * u));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 255));
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoNav;
    // Clicks are only noted while drawing and acted on after the window has ended. Resetting the
    // pick inside the row loop would destroy the candidates being walked; `chosen` is a copy and
    // outlives them.
    std::optional<PickCandidate> chosen;
    bool cancelled = false;
    if (ImGui::Begin("##pickobject", nullptr, kFlags)) {
        // Raised on every frame, so that no window drawn over the map hides it, while the focus is
        // taken just once; repeating that would pull the focus back each frame.
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        if (!objectPickFocused) {
            ImGui::SetWindowFocus();
            objectPickFocused = true;
        }
        ui.coverWindow();
        ImVec2 const origin = ImGui::GetWindowPos();
        // Turns classic pixels counted from the popup's own corner into screen points.
        auto const at = [&](float x, float y) { return ImVec2(origin.x + x * u, origin.y + y * u); };
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // The prompt is cut at the popup's inner edge instead of running over it.
        list->PushClipRect(at(12, 8), at(240, 29), true);
        list->AddText(at(12, 11), kLabelColor, askedFor(objectPick->pick));
        list->PopClipRect();

        ImGui::SetCursorScreenPos(at(8, 37));
        if (ImGui::BeginChild("##candidates", ImVec2(232 * u, 166 * u), ImGuiChildFlags_None,
                              ImGuiWindowFlags_NoBackground)) {
            for (std::size_t i = 0; i < objectPick->candidates.size(); ++i) {
                PickCandidate const& candidate = objectPick->candidates[i];
                Shown const shown = shownCandidate(ui, candidate);
                // Two candidates may bear the same name; the index keeps their ImGui ids apart.
                ImGui::PushID(static_cast<int>(i));
                // The leading ## hides the label of the Selectable, since the name is drawn by
                // hand to the right of the picture.
                std::string const label = "##" + shown.name;
                bool const clicked = ImGui::Selectable(label.c_str(), false, 0, ImVec2(0, kRowHeight * u));
                script::recordLastItem(shown.name);
                ImVec2 const min = ImGui::GetItemRectMin();
                ImVec2 const max = ImGui::GetItemRectMax();
                ImDrawList* const rows = ImGui::GetWindowDrawList();
                if (!shown.picture.empty()) {
                    // The picture is 36 square in a row of 38, which leaves one classic pixel
                    // above and below.
                    rows->AddImage(textureRef(shown.picture), ImVec2(min.x, min.y + u),
                                   ImVec2(min.x + 36 * u, min.y + 37 * u),
                                   ImVec2(shown.picture.left, shown.picture.top),
                                   ImVec2(shown.picture.right, shown.picture.bottom));
                }
                float const textHeight = ImGui::GetTextLineHeight();
                // Centred in the row by the font's real height: a row of 38 points with text of 14
                // starts the text 12 below the row's top.
                rows->AddText(ImVec2(min.x + 40 * u, min.y + (max.y - min.y - textHeight) / 2),
                              IM_COL32(255, 255, 255, 255), shown.name.c_str());
                if (clicked && !chosen) chosen = candidate;
                ImGui::PopID();
            }
        }
        // ImGui wants EndChild after BeginChild whatever that returned, so it stands outside the
        // condition.
        ImGui::EndChild();
        ui.tagArea("pick-object:list", at(8, 37), at(240, 203));
        ImGui::SetCursorScreenPos(at(34, 219));
        // Key repeat is off, so holding Escape counts as one press.
        cancelled = classicButton(painter, "Cancel", ImVec2(180, 26)) || ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    }
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);

    if (chosen) {
        // The pick is moved out and cleared before the order is given. Were it cleared afterwards,
        // a new pick begun by orderCandidate would be wiped at once.
        ObjectPick const pending = std::move(*objectPick);
        objectPick.reset();
        orderCandidate(ui, pending.pick, pending.location, *chosen, pending.cargoWord);
    } else if (cancelled) {
        playKitSound("close");
        objectPick.reset();
    }
}

}  // namespace vastrel::client::classic
