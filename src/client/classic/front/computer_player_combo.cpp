/*
 * Draws a drop-down that picks a computer player: the built-in one first, then those that
 * computerPlayerChoices finds for the rules. A pick is written straight to the caller's choice,
 * and the result is true only in the frame that changed it.
 */
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <imgui.h>

namespace vastrel::client::classic {

bool computerPlayerCombo(game::Rules const& rules, char const* label, std::string const& preview,
                         game::ComputerPlayer& choice, float width) {
    float const shownWidth = width < 0 ? ImGui::GetContentRegionAvail().x : width;
    ImVec2 const at = ImGui::GetCursorScreenPos();
    // Recorded before BeginCombo, so the item is known while the list is closed too.
    script::recordItem(label, at, ImVec2(at.x + shownWidth, at.y + ImGui::GetFrameHeight()));
    ImGui::SetNextItemWidth(width);
    if (!ImGui::BeginCombo(label, preview.c_str())) return false;
    bool changed = false;
    bool const builtIn = choice.kind == game::ComputerPlayerKind::BuiltIn;
    // Picking the row already selected reports no change.
    if (ImGui::Selectable(std::string(kClassicAiLabel).c_str(), builtIn) && !builtIn) {
        choice = game::ComputerPlayer{};
        changed = true;
    }
    std::vector<ComputerPlayerChoice> const choices = computerPlayerChoices(rules);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        ComputerPlayerChoice const& offered = choices[i];
        bool const selected = offered.player == choice;
        // The index keeps rows apart whose name and mod label are the same, since ImGui makes its
        // ids from the label.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(core::format("{} ({})", offered.name, offered.modLabel).c_str(), selected) &&
            !selected) {
            choice = offered.player;
            changed = true;
        }
        if (ImGui::IsItemHovered() && !offered.description.empty()) {
            ImGui::SetTooltip("%s", offered.description.c_str());
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return changed;
}

}  // namespace vastrel::client::classic
