#include "client/input/key_presses.h"

#include "client/input/key_events.h"

#include <imgui_internal.h>

namespace vastrel::client {
namespace {

// Dear ImGui checks every key it is asked about; a chord made by hand may
// hold a number that names none, and such a key is simply never down.
bool wentDown(std::int32_t key, ImGuiInputFlags flags) {
    if (key < ImGuiKey_NamedKey_BEGIN || key >= ImGuiKey_NamedKey_END) return false;
    return ImGui::IsKeyPressed(static_cast<ImGuiKey>(key), flags, ImGuiKeyOwner_Any);
}

KeyChord heldWith(std::int32_t key) {
    ImGuiIO const& io = ImGui::GetIO();
    return {key, io.KeyCtrl, io.KeyShift, io.KeyAlt};
}

bool wantsText() { return ImGui::GetIO().WantTextInput; }

// What the user never binds: the modifiers on their own, the mouse, and the
// modifier-state keys that close the named range.
bool passedOverByCapture(std::int32_t key) noexcept {
    return (key >= ImGuiKey_LeftCtrl && key <= ImGuiKey_RightSuper) || key >= ImGuiKey_MouseLeft;
}

}  // namespace

bool KeyChord::pressed() const {
    if (empty() || wantsText()) return false;
    return wentDown(key, ImGuiInputFlags_None) && heldWith(key) == *this;
}

bool actionPressed(KeyBindings const& bindings, KeyAction action, ImGuiInputFlags inputFlags) {
    if (wantsText()) return false;
    KeyBinding const& binding = bindings[action];
    for (KeyChord const& chord : {binding.primary, binding.alternative}) {
        if (!chord.empty() && wentDown(chord.key, inputFlags) && heldWith(chord.key) == chord) return true;
    }
    return false;
}

bool actionTriggered(KeyBindings const& bindings, KeyAction action, bool allowRepeat, ChordClaimed const& isClaimed) {
    if (wantsText()) return false;
    KeyBinding const& binding = bindings[action];
    for (KeyChord const& chord : {binding.primary, binding.alternative}) {
        if (chord.empty()) continue;
        bool const hit = wentDown(chord.key, ImGuiInputFlags_None) || (allowRepeat && keyRepeatedThisFrame(chord.key));
        if (!hit) continue;
        KeyChord const held = heldWith(chord.key);
        if (held == chord) return true;
        if (reduceModifiers(held) == chord && !(isClaimed && isClaimed(held))) return true;
    }
    return false;
}

KeyChord reduceModifiers(KeyChord chord) noexcept {
    if (chord.shift) {
        chord.ctrl = chord.alt = false;
    } else if (chord.alt) {
        chord.ctrl = false;
    }
    return chord;
}

std::optional<KeyChord> pressedKeyChord() {
    for (std::int32_t key = ImGuiKey_NamedKey_BEGIN; key < ImGuiKey_NamedKey_END; ++key) {
        if (!passedOverByCapture(key) && wentDown(key, ImGuiInputFlags_None)) return heldWith(key);
    }
    return std::nullopt;
}

}  // namespace vastrel::client
