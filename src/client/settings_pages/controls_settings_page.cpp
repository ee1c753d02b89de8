// The Controls page: the mouse, then the keys with the capture of a slot's
// next key.
#include "client/settings/settings.h"
#include "client/settings_pages/key_table.h"
#include "client/settings_pages/settings_page_parts.h"
#include "client/settings_pages/settings_pages.h"

#include "client/input/key_presses.h"
#include "client/input/mod_keys.h"

#include <imgui.h>

#include <cstdint>
#include <optional>

namespace vastrel::client {
namespace {

enum class CaptureEnd : std::uint8_t { None, Cancelled, Cleared, Chord };

// What ends a capture in this frame. Escape, whatever is held with it,
// always cancels; Ctrl+Backspace is a chord like any other.
CaptureEnd captureEnd(std::optional<KeyChord>& chord) {
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, false)) return CaptureEnd::Cancelled;
    if (ImGui::IsKeyPressed(ImGuiKey_Backspace, false) && !ImGui::GetIO().KeyCtrl) return CaptureEnd::Cleared;
    chord = pressedKeyChord();
    return chord ? CaptureEnd::Chord : CaptureEnd::None;
}

// A built-in action's slot; true when the bindings changed.
bool captureBuiltIn(SettingsPageState& state, Settings& s) {
    KeyCapture const capture = *state.keyCapture;
    std::optional<KeyChord> chord;
    switch (captureEnd(chord)) {
    case CaptureEnd::None: return false;
    case CaptureEnd::Cancelled: state.keyCapture.reset(); return false;
    case CaptureEnd::Cleared:
        setKeyChord(s.keys, capture.action, capture.slot, KeyChord{});
        state.keyCapture.reset();
        return true;
    case CaptureEnd::Chord:
        state.note = freeKeyChord(s.keys, s.mod_keys, modKeyBindings(), *chord, {}, capture.action);
        setKeyChord(s.keys, capture.action, capture.slot, *chord);
        state.keyCapture.reset();
        return true;
    }
    return false;
}

// A mod action's slot. The action may have gone from the list during the
// capture: its choice is stored under its id all the same.
bool captureMod(SettingsPageState& state, Settings& s) {
    ModKeyCapture const capture = *state.modKeyCapture;
    std::optional<KeyChord> chord;
    CaptureEnd const end = captureEnd(chord);
    if (end == CaptureEnd::None) return false;
    state.modKeyCapture.reset();
    if (end == CaptureEnd::Cancelled) return false;

    KeyBinding binding = resolvedModBinding(s, capture.id).value_or(KeyBinding{});
    KeyChord const placed = end == CaptureEnd::Chord ? *chord : KeyChord{};
    if (end == CaptureEnd::Chord) {
        state.note = freeKeyChord(s.keys, s.mod_keys, modKeyBindings(), placed, capture.id, std::nullopt);
    }
    (capture.slot == 0 ? binding.primary : binding.alternative) = placed;
    s.mod_keys[capture.id] = binding;
    return true;
}

bool captureStep(SettingsPageState& state, Settings& s) {
    if (state.keyCapture) return captureBuiltIn(state, s);
    if (state.modKeyCapture) return captureMod(state, s);
    return false;
}

}  // namespace

void drawControlsSettingsPage(SettingsPageState& state, float scale) {
    Settings& s = settings();
    bool changed = false;
    pages::sectionHeading("Mouse");
    changed |= ImGui::Checkbox("Right-click a sector to move the selected ship there", &s.right_click_moves);
    ImGui::SetNextItemWidth(pages::kControlWidth * scale);
    changed |= ImGui::SliderFloat("Double-click time", &s.double_click_seconds, 0.1f, 1.0f, "%.2f s");

    pages::sectionHeading("Keys");
    ImGui::TextDisabled("%s", "Click a key to change it, then press the new key (Escape cancels, Backspace clears).");
    changed |= captureStep(state, s);
    pages::drawNote(state.note);
    if (ImGui::Button("Restore default keys")) {
        // A capture under way goes on.
        setDefaultKeys(s.keys);
        s.mod_keys.clear();
        state.note.clear();
        changed = true;
    }
    drawKeyTable(state, s, scale);
    pages::saveWhen(changed);
}

}  // namespace vastrel::client
