// Moving about the combat map: the overview map, zoom, drag and the arrow
// keys; and the sounds of the events a frame applied.

#include "client/audiomix/mixer.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;

// Moves the centre and cell size of the combat map by mouse and keys, draws the small overview
// map, and plays the sounds of a range of events. The view's numbers belong to the caller and are
// passed by reference; nothing is kept here between calls. Centres are in map cells, so screen
// distances are divided by the size of a cell before they are added. The overview and the zoom
// function end by clamping a centre they may have moved to the map, while the arrow keys leave it
// unclamped.
constexpr float kMapColumns = 72;
constexpr float kMapRows = 63;
constexpr float kSmallestCell = 6;
constexpr float kLargestCell = 48;
constexpr std::size_t kMostSoundsAtOnce = 8;

// The bounds themselves are allowed, so the centre can lie on the map's edge and part of the view
// beyond it.
void clampToMap(float& centerX, float& centerY) {
    centerX = std::clamp(centerX, 0.0F, kMapColumns);
    centerY = std::clamp(centerY, 0.0F, kMapRows);
}

// A dashed line of unscaled 2-pixel dashes every 4 pixels.
void dashedLine(ImDrawList* list, ImVec2 from, ImVec2 to, ImU32 color) {
    float const dx = to.x - from.x;
    float const dy = to.y - from.y;
    float const length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    for (float at = 0; at < length; at += 4) {
        // The last dash is cut at the line's end: a length of 9 gives dashes 0-2, 4-6 and 8-9.
        float const end = std::min(at + 2, length);
        list->AddLine(ImVec2(from.x + dx * at / length, from.y + dy * at / length),
                      ImVec2(from.x + dx * end / length, from.y + dy * end / length), color, 1);
    }
}

}  // namespace

// Only the wheel's direction counts, not how far it turned. 0.8 undoes 1.25, so one step in and
// one out give the old size back unless a limit cuts in: 40 goes to 48 instead of 50, and then out
// to 38.4.
float zoomedCell(float cell, float wheel) noexcept {
    if (wheel > 0) cell *= 1.25F;
    if (wheel < 0) cell *= 0.8F;
    return std::clamp(cell, kSmallestCell, kLargestCell);
}

void drawCombatOverview(UiContext& ui, ImVec2 dialog, CombatScene const& scene, CombatView const& mainView,
                        ImVec2 mainMapSize, bool showViewRect, float& centerX, float& centerY) {
    float const ratio = ui.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // Anchored to the layout's lower right corner: 218 wide leaves 12 at the right, 190 high
    // leaves 6 below.
    ImVec2 const min(dialog.x + (layout.width - 230) * ratio, dialog.y + (layout.height - 196) * ratio);
    ImVec2 const size(218 * ratio, 190 * ratio);
    ImVec2 const max(min.x + size.x, min.y + size.y);
    ImGui::SetCursorScreenPos(min);
    ImGui::InvisibleButton("##overview", size);
    bool const active = ImGui::IsItemActive();

    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->PushClipRect(min, max, true);
    list->AddRectFilled(min, max, IM_COL32(0, 0, 0, 255));
    CombatView view;
    view.originX = min.x;
    view.originY = min.y;
    // At 3 units a cell the 72 by 63 map takes 216 by 189, which just fits the box of 218 by 190.
    view.cell = 3 * ratio;
    (void)scene.drawOverviewPieces(list, view, 2, false, ImVec2());
    if (showViewRect && mainMapSize.x > 0 && mainMapSize.y > 0 && mainView.cell > 0) {
        // Half of what the main map shows, in cells: 800 pixels at 20 a cell make 20 cells to each
        // side of the centre.
        float const halfX = mainMapSize.x / 2 / mainView.cell;
        float const halfY = mainMapSize.y / 2 / mainView.cell;
        ImVec2 const a = view.toScreen(mainView.centerX - halfX, mainView.centerY - halfY);
        ImVec2 const b = view.toScreen(mainView.centerX + halfX, mainView.centerY + halfY);
        ImU32 const white = IM_COL32(255, 255, 255, 255);
        dashedLine(list, a, ImVec2(b.x, a.y), white);
        dashedLine(list, ImVec2(b.x, a.y), b, white);
        dashedLine(list, b, ImVec2(a.x, b.y), white);
        dashedLine(list, ImVec2(a.x, b.y), a, white);
    }
    list->PopClipRect();
    list->AddRect(min, max, IM_COL32(100, 126, 199, 255), 0, 0, 1);

    if (active) {
        ImVec2 const mouse = ImGui::GetIO().MousePos;
        // Back from the screen to cells: at 3 pixels a cell, a mouse 108 pixels right of the box's
        // edge gives column 36. The button stays active while it is held, even with the mouse
        // outside the box, so the result has to be clamped.
        centerX = (mouse.x - min.x) / view.cell;
        centerY = (mouse.y - min.y) / view.cell;
        clampToMap(centerX, centerY);
    }
}

void zoomCombatView(UiContext const& ui, ImVec2 mapPos, ImVec2 mapSize, bool hovered, bool active, float& centerX,
                    float& centerY, float& cell) {
    ImGuiIO const& io = ImGui::GetIO();
    float const ratio = ui.uiScale();
    if (hovered && io.MouseWheel != 0 && ratio > 0) {
        float const old = cell;
        cell = zoomedCell(cell, io.MouseWheel);
        // The cell under the mouse stays under it.
        float const shift = 1 / (ratio * old) - 1 / (ratio * cell);
        // At ratio 1, going from cell 10 to 12.5 makes the shift 0.1 - 0.08 = 0.02. A mouse 100
        // pixels right of the middle was 10 cells from the centre and is now 8, so the centre
        // moves by 2. When the size is already at its limit the shift is 0.
        centerX += (io.MousePos.x - (mapPos.x + mapSize.x / 2)) * shift;
        centerY += (io.MousePos.y - (mapPos.y + mapSize.y / 2)) * shift;
    }
    if (active && ImGui::IsMouseDragging(ImGuiMouseButton_Middle) && ratio > 0 && cell > 0) {
        // Subtracted, so that the map follows the mouse: dragging right brings columns further
        // left into view.
        centerX -= io.MouseDelta.x / (ratio * cell);
        centerY -= io.MouseDelta.y / (ratio * cell);
    }
    clampToMap(centerX, centerY);
}

void panCombatView(UiContext const&, float& centerX, float& centerY) {
    // 30 cells a second. The cap on the frame time keeps a long pause from throwing the view
    // across the map: one call moves it by 3 cells at most in each direction.
    float const step = std::min(ImGui::GetIO().DeltaTime, 0.1F) * 30;
    if (ImGui::IsKeyDown(ImGuiKey_LeftArrow)) centerX -= step;
    if (ImGui::IsKeyDown(ImGuiKey_RightArrow)) centerX += step;
    if (ImGui::IsKeyDown(ImGuiKey_UpArrow)) centerY -= step;
    if (ImGui::IsKeyDown(ImGuiKey_DownArrow)) centerY += step;
}

void playCombatSounds(CombatScene const& scene, std::size_t first, std::size_t end) {
    playCombatSounds(scene, first, end, [](std::string_view name) { audiomix::mixer().playSound(name); });
}

void playCombatSounds(CombatScene const& scene, std::size_t first, std::size_t end, CombatSoundPlayer const& play) {
    // A longer range is passed over in silence, not cut to its first 8 events: from 10 to 18 is
    // played, from 10 to 19 is not.
    if (end <= first || end - first > kMostSoundsAtOnce || !play) return;
    for (std::size_t n = first; n < end; ++n) {
        BattleRecord::Event const* const event = scene.eventAt(n);
        if (event == nullptr) break;
        if (event->kind == Kind::Destroyed) {
            play("boom3");
        } else if (event->kind == Kind::Hit && event->amount >= 1) {
            // Damage of 1 to 3 gives the first sound, 4 or more the second; a hit of 0 matches no
            // branch and is silent.
            play(event->amount <= 3 ? "boom1" : "boom2");
        } else if (event->kind == Kind::Fire && scene.rules != nullptr && event->component >= 0) {
            game::Component const* const component = scene.rules->component(static_cast<std::uint32_t>(event->component));
            if (component != nullptr && !component->weapon.sound.empty()) play(component->weapon.sound);
        }
    }
}

}  // namespace vastrel::client::classic
