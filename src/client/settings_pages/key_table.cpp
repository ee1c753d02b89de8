/*
 * Draws the table of key bindings with Dear ImGui, built anew from the settings on each draw. It
 * changes no binding itself: a pressed button only writes a capture into the SettingsPageState,
 * and the next draw reads that back to label the slot as waiting. Mod bindings are resolved again
 * on each draw and each resolvedModBinding call, so nothing is cached here.
 */
#include "client/settings_pages/key_table.h"

#include "client/input/mod_keys.h"
#include "client/settings_pages/settings_page_parts.h"

#include "client/script/ui_items.h"
#include "core/format.h"

#include <imgui.h>

#include <span>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

constexpr char const* kWaiting = "Press a key...";

void headingRow(std::string_view text) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    pages::colouredText(pages::kHeadingColour, text);
}

// A button filling its column; true when pressed.
bool slotButton(bool waiting, KeyChord const& chord) {
    // Dear ImGui derives a button's ID from its label, and two slots may show the same text, so
    // callers push an ID of their own around this call.
    std::string const text = waiting ? std::string(kWaiting) : keyChordName(chord);
    return ImGui::Button(text.c_str(), ImVec2(-FLT_MIN, 0));
}

void builtInRows(SettingsPageState& state, Settings const& s) {
    std::string_view group;
    for (KeyActionInfo const& info : keyActions()) {
        // A heading comes whenever the group differs from the row before, so a group's actions
        // must stand together in keyActions(); a group that came back later would get a second
        // heading.
        if (info.group != group) {
            group = info.group;
            headingRow(group);
        }
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(info.label.data(), info.label.data() + info.label.size());
        KeyBinding const& binding = s.keys[info.id];
        int const id = static_cast<int>(info.id);
        for (int slot = 0; slot < 2; ++slot) {
            ImGui::TableSetColumnIndex(1 + slot);
            // Gives each slot its own number: id 5 takes 10 and 11, id 6 takes 12 and 13.
            ImGui::PushID(2 * id + slot);
            bool const waiting = state.keyCapture == KeyCapture{info.id, slot};
            if (slotButton(waiting, slot == 0 ? binding.primary : binding.alternative)) {
                state.keyCapture = KeyCapture{info.id, slot};
                // Starting one kind of capture ends the other, which keeps at most one set.
                state.modKeyCapture.reset();
            }
            ImGui::PopID();
        }
    }
}

void modRows(SettingsPageState& state, Settings const& s) {
    std::span<classic::ModKeyAction const> const actions = modKeyBindings();
    // Entry i of the result belongs to action i, so one row number indexes both lists.
    std::vector<ResolvedModKey> const resolved = resolveModKeyBindings(s.keys, s.mod_keys, actions);
    for (std::size_t row = 0; row < actions.size(); ++row) {
        classic::ModKeyAction const& action = actions[row];
        if (row == 0 || action.modName != actions[row - 1].modName) {
            headingRow(core::format("Mod: {}", action.modName));
        }
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(action.label.c_str());
        if (!resolved[row].note.empty()) {
            std::string const note = core::format("Suggests {}: not used, {}.", action.suggestedKey, resolved[row].note);
            ImGui::PushStyleColor(ImGuiCol_Text, pages::kSuggestionColour);
            ImGui::TextWrapped("%s", note.c_str());
            ImGui::PopStyleColor();
            script::recordItem(note, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        }
        KeyBinding const& binding = resolved[row].binding;
        // The action's id scopes the slot numbers, which repeat as 0 and 1 in every mod row.
        ImGui::PushID(action.id.c_str());
        for (int slot = 0; slot < 2; ++slot) {
            ImGui::TableSetColumnIndex(1 + slot);
            ImGui::PushID(slot);
            bool const waiting = state.modKeyCapture == ModKeyCapture{action.id, slot};
            if (slotButton(waiting, slot == 0 ? binding.primary : binding.alternative)) {
                state.modKeyCapture = ModKeyCapture{action.id, slot};
                state.keyCapture.reset();
            }
            ImGui::PopID();
        }
        ImGui::PopID();
    }
}

}  // namespace

std::optional<KeyBinding> resolvedModBinding(Settings const& settings, std::string_view id) {
    std::span<classic::ModKeyAction const> const actions = modKeyBindings();
    std::vector<ResolvedModKey> const resolved = resolveModKeyBindings(settings.keys, settings.mod_keys, actions);
    for (std::size_t row = 0; row < actions.size(); ++row) {
        // The first match wins, and the binding is copied out because the resolved list dies with
        // this call.
        if (actions[row].id == id) return resolved[row].binding;
    }
    return std::nullopt;
}

void drawKeyTable(SettingsPageState& state, Settings const& settings, float scale) {
    ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_ScrollY;
    // A size of zero fills the rest of the page.
    if (!ImGui::BeginTable("##keys", 3, flags, ImVec2(0, 0))) return;
    // Reached only when BeginTable returned true, as EndTable may be called only then. The freeze
    // keeps the header row in view while the rest scrolls.
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Key", ImGuiTableColumnFlags_WidthFixed, 150 * scale);
    ImGui::TableSetupColumn("Alternative", ImGuiTableColumnFlags_WidthFixed, 150 * scale);
    ImGui::TableHeadersRow();
    builtInRows(state, settings);
    modRows(state, settings);
    ImGui::EndTable();
}

}  // namespace vastrel::client
