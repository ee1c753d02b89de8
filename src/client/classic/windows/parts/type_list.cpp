/*
 * Lets the player pick, add or delete a type name, in a popup or inside another window. drawBody
 * draws the list and buttons each frame and reports what happened in a TypeListResult; it never
 * changes the names it is given, so the caller carries out additions and deletions. The selection
 * lives on between frames, while the result is new each time. drawPopup wraps drawBody and closes
 * on a choice or a cancel, but stays open after a name is added or deleted.
 */
#include "client/classic/windows/parts/type_list.h"

#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/queue_types.h"
#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kEmptyHint{160 / 255.0F, 160 / 255.0F, 160 / 255.0F, 1};
// The rows scroll by this much, in classic pixels.
constexpr float kTypeRowStep = 16;

bool holds(std::span<std::string const> types, std::string const& name) {
    return std::find(types.begin(), types.end(), name) != types.end();
}

}  // namespace

void TypeList::configure(TypeListConfig made, std::optional<std::string> preselected) {
    config = std::move(made);
    selection = std::move(preselected);
}

void TypeList::open(TypeListConfig made, std::optional<std::string> preselected) {
    configure(std::move(made), std::move(preselected));
    // Only noted here; drawPopup opens the popup later, where the same window and id stack are
    // current for both opening and beginning it.
    openRequest = true;
}

TypeListResult TypeList::drawPopup(UiContext& ui, std::span<std::string const> types) {
    // Dear ImGui takes the id from the part after "###", so the title can change while the popup
    // stays the same one, and the owner keeps two lists apart.
    std::string const name = core::format("{}###typelist{}", config.title, owner);
    if (openRequest) {
        ImGui::OpenPopup(name.c_str());
        openRequest = false;
    }
    // EndPopup may only follow a begin that succeeded, hence the early return.
    if (!ui.beginCentredPopup(name.c_str(), ImVec2(380, 480))) return {};
    TypeListResult result = drawBody(ui, types);
    if (result.chosen || result.cancelled) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return result;
}

TypeListResult TypeList::drawBody(UiContext& ui, std::span<std::string const> types) {
    float const s = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();
    TypeListResult result;
    // The names may have changed since the last frame. A name reported as added must therefore be
    // in `types` by the next draw, or its selection is dropped here.
    if (selection && !holds(types, *selection)) selection.reset();
    if (!config.label.empty()) {
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(config.label.data(), config.label.data() + config.label.size());
        ImGui::PopTextWrapPos();
    }

    float const buttonHeight = std::max(ImGui::GetFrameHeight(), 26 * s);
    float height = 0;
    if (config.visibleRows != 0) {
        float const line = ImGui::GetTextLineHeightWithSpacing();
        // An empty list still gets one row, for the hint. With 5 visible rows and 3 types the
        // height is 3 lines, the window padding and half a line more.
        std::size_t const rows = types.empty() ? 1 : std::min(config.visibleRows, types.size());
        height = line * static_cast<float>(rows) + 2 * style.WindowPadding.y + line / 2;
    } else {
        // Fills the room that is left after two rows of buttons and three gaps, but never shrinks
        // below 120 classic pixels.
        height = std::max(ImGui::GetContentRegionAvail().y - (3 * style.ItemSpacing.y + 2 * buttonHeight), 120 * s);
    }
    Painter const painter = ui.painter();
    beginRows(painter, "##typelist", ImVec2(0, height), kTypeRowStep, ImGuiChildFlags_AlwaysUseWindowPadding, true);
    if (types.empty()) ImGui::TextColored(kEmptyHint, "No types yet: Add Type makes one.");
    bool const tagged = !config.tagKind.empty() && config.tagName;
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::string const& type = types[i];
        bool const suggested = !config.suggested.empty() && config.suggested == type;
        // The index is part of the hidden id, so two equal names remain separate rows.
        std::string const label = core::format("{}{}##type{}", type, suggested ? " (suggested)" : "", i);
        // Taken before the click is handled, so the click that selects a row cannot also choose
        // it. A row that was preselected is chosen by its first click.
        bool const selected = selection && *selection == type;
        // A double click is two clicks, the first selecting and the second
        // choosing, once: Dear ImGui's double-click flag would also answer
        // the second press, choosing twice.
        if (ImGui::Selectable(label.c_str(), selected)) {
            if (selected) {
                result.chosen = type;
            } else {
                selection = type;
            }
        }
        if (tagged) ui.tagLastItem(config.tagKind, config.tagName(type));
    }
    endRows(painter);

    float const width = (ImGui::GetContentRegionAvail().x - style.ItemSpacing.x) / 2;
    ImVec2 const button(width, buttonHeight);
    if (ImGui::Button("Add Type", button)) prompt.open(config.newTypePrompt, config.newTypePrompt, {});
    ImGui::SameLine();
    ImGui::BeginDisabled(!selection);
    if (ImGui::Button("Delete Type", button) && selection) {
        result.deleted = std::move(*selection);
        // The name has been moved out, but the optional would still count as filled and keep OK
        // enabled.
        selection.reset();
    }
    ImGui::EndDisabled();
    // Asked anew, since Delete Type may just have emptied the selection.
    ImGui::BeginDisabled(!selection);
    // The button comes first in the condition; the other way round it would not be drawn while
    // nothing is selected.
    bool const ok = ImGui::Button("OK", button) && selection;
    ImGui::EndDisabled();
    ImGui::SameLine();
    bool const cancel = ImGui::Button("Cancel", button);

    // The prompt's own Enter and Escape are not the list's: only the window
    // itself answers to them, not a popup over it (asked before the prompt
    // draws, since a popup that closes gives the focus back at once), and
    // not in the frame the prompt gave a name.
    bool const focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows | ImGuiFocusedFlags_NoPopupHierarchy);
    std::optional<std::string> const named = prompt.draw(ui);
    // A name that nameAvailable turns down is dropped without a result, and the selection stays.
    if (named && nameAvailable(types, *named, config.maxTypes)) {
        result.added = *named;
        selection = *named;
    }
    if (!named && focused) {
        bool const enter =
            ImGui::IsKeyPressed(ImGuiKey_Enter, false) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false);
        if (selection && enter) result.chosen = *selection;
        // While an item is active, such as a button being held, Escape does not cancel the list.
        if (ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ImGui::IsAnyItemActive()) result.cancelled = true;
    }
    if (ok && selection) result.chosen = *selection;
    if (cancel) result.cancelled = true;
    return result;
}

}  // namespace vastrel::client::classic
