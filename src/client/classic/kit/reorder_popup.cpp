/*
 * Lets the player rearrange a list in a modal popup and returns the result as a permutation of
 * indices. The call to open stores the names and resets the order to 0, 1, 2 and so on; draw then
 * shows the rows and the move buttons each frame. Both the greying of a button and the move itself
 * ask reorderMoveEnabled, so the two cannot disagree. The names never move: only the indices in
 * order do, and OK copies them out.
 */
#include "client/classic/kit/reorder_popup.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/ui_context.h"

#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <numeric>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kWidth = 460;
constexpr float kHeight = 400;
constexpr float kButtonHeight = 26;
constexpr float kMovesWidth = 150;
constexpr float kRowStep = 20;

constexpr ImGuiWindowFlags kPopupFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

// The width of -FLT_MIN stretches the button to the right edge of its column.
bool moveButton(char const* label, bool enabled, float height) {
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::Button(label, ImVec2(-FLT_MIN, height));
    ImGui::EndDisabled();
    return pressed && enabled;
}

}  // namespace

bool reorderMoveEnabled(ReorderMove move, std::int32_t selected, std::size_t count) noexcept {
    if (count == 0) return false;
    // A negative selection counts as the top row, as it does in applyReorderMove.
    std::size_t const at = selected > 0 ? static_cast<std::size_t>(selected) : 0;
    switch (move) {
    case ReorderMove::Up:
    case ReorderMove::ToTop: return selected > 0;
    case ReorderMove::Down:
    // Written as an addition because count - 1 would wrap round for an empty list. With 3 rows,
    // row 1 can go down (2 < 3) and row 2 cannot (3 < 3 fails).
    case ReorderMove::ToBottom: return at + 1 < count;
    }
    return false;
}

void applyReorderMove(std::vector<std::size_t>& order, std::int32_t& selected, ReorderMove move) {
    // This check also keeps the arithmetic below in range: Up is refused at row 0, so at - 1
    // cannot wrap, and an empty list never gets as far as order[at].
    if (!reorderMoveEnabled(move, selected, order.size())) return;
    auto const at = static_cast<std::size_t>(std::max(selected, 0));
    std::size_t const target = move == ReorderMove::Up       ? at - 1
                               : move == ReorderMove::Down   ? at + 1
                               : move == ReorderMove::ToTop ? 0
                                                             : order.size() - 1;
    std::size_t const entry = order[at];
    // The target is the entry's final position, which is right for the insert because the entry is
    // taken out first. Moving row 1 of {0, 1, 2, 3} down has target 2: the erase leaves {0, 2, 3}
    // and the insert gives {0, 2, 1, 3}. To the bottom, target 3 is then the end of the shortened
    // list.
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(at));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(target), entry);
    selected = static_cast<std::int32_t>(std::min(target, order.size() - 1));
}

void ReorderPopup::open(std::vector<std::string> labels, std::string heading) {
    items = std::move(labels);
    title = std::move(heading);
    order.resize(items.size());
    // Position k starts out showing item k. A later result of {2, 0, 1} means the third name given
    // now comes first.
    std::iota(order.begin(), order.end(), std::size_t{0});
    selected = 0;
    openRequested = true;
}

std::optional<std::vector<std::size_t>> ReorderPopup::draw(UiContext& ui) {
    if (openRequested) {
        // Opened here and not in open, so that the title is hashed in the same ImGui id scope as
        // for BeginPopupModal.
        ImGui::OpenPopup(title.c_str());
        openRequested = false;
    }
    float const u = ui.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImGui::SetNextWindowPos(ui.painter().toScreen((layout.width - kWidth) / 2, (layout.height - kHeight) / 2),
                            ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(kWidth * u, kHeight * u), ImGuiCond_Always);
    if (!ImGui::BeginPopupModal(title.c_str(), nullptr, kPopupFlags)) return std::nullopt;

    Painter const painter = ui.painter();
    float const spacingX = ImGui::GetStyle().ItemSpacing.x;
    ImVec2 const room = ImGui::GetContentRegionAvail();
    // The rows get the width left over after the column of move buttons and the gap before it.
    beginRows(painter, "##rows", ImVec2(room.x - (kMovesWidth * u + spacingX), room.y), kRowStep);
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::size_t const entry = order[k];
        // The "##r" part is hidden but counts for the ImGui id, so two equal names stay separate
        // rows. The name "Scout" at k = 0 gives " 1. Scout##r0".
        std::string const label =
            core::format("{:>2}. {}##r{}", k + 1, entry < items.size() ? items[entry] : std::string{}, k);
        if (ImGui::Selectable(label.c_str(), static_cast<std::int32_t>(k) == selected)) {
            selected = static_cast<std::int32_t>(k);
        }
    }
    endRows(painter);

    ImGui::SameLine();
    ImGui::BeginChild("##moves", ImVec2(0, 0));
    float const height = kButtonHeight * u;
    struct Button {
        char const* label;
        ReorderMove move;
    };
    Button const buttons[] = {{"Move Up", ReorderMove::Up},
                              {"Move Down", ReorderMove::Down},
                              {"Move To Top", ReorderMove::ToTop},
                              {"Move To Bottom", ReorderMove::ToBottom}};
    for (Button const& button : buttons) {
        // Enabled is worked out anew for each button, so a move made earlier in this loop already
        // counts for the buttons after it.
        if (moveButton(button.label, reorderMoveEnabled(button.move, selected, order.size()), height)) {
            applyReorderMove(order, selected, button.move);
        }
    }
    // Room for OK, Cancel and the one gap between them, which puts the pair at the foot of the
    // column. The cursor is never moved up, so they cannot cover the move buttons.
    float const bottom = ImGui::GetWindowHeight() - 2 * height - ImGui::GetStyle().ItemSpacing.y;
    if (ImGui::GetCursorPosY() < bottom) ImGui::SetCursorPosY(bottom);
    std::optional<std::vector<std::size_t>> result;
    bool const ok = ImGui::Button("OK", ImVec2(-FLT_MIN, height));
    bool const cancel = ImGui::Button("Cancel", ImVec2(-FLT_MIN, height));
    // Both buttons have been drawn before either is acted on, so the column looks the same in the
    // closing frame.
    if (ok) {
        result = order;
        ImGui::CloseCurrentPopup();
    } else if (cancel || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndChild();
    ImGui::EndPopup();
    return result;
}

}  // namespace vastrel::client::classic
