#pragma once
// Whether an action's chord was pressed in this frame, on Dear ImGui's key
// state (never on raw events) and never while a text field has the
// keyboard. All of these need a Dear ImGui context between NewFrame and the
// end of the frame.

#include "client/input/key_actions.h"

#include <imgui.h>

#include <functional>
#include <optional>

namespace vastrel::client {

// The strict test: a slot counts when its key went down in this frame
// (Dear ImGui's key-press test with `inputFlags`, any key owner) while Ctrl,
// Shift and Alt are held exactly as the chord says.
[[nodiscard]] bool actionPressed(KeyBindings const& bindings, KeyAction action,
                                 ImGuiInputFlags inputFlags = ImGuiInputFlags_None);

// Whether that exact chord belongs to something else.
using ChordClaimed = std::function<bool(KeyChord const&)>;

// The lenient test of the main game window. A slot's key counts when it went
// down in this frame, or, with `allowRepeat`, when the system repeated it
// (keyRepeatedThisFrame). Then the held modifiers must be the chord's, or,
// reduced to one (reduceModifiers), equal the chord's while the chord as
// actually held is not claimed: so "Shift+C" also fires on Ctrl+Shift+C
// and "Alt+N" on AltGr+N, unless that fuller chord is someone's own.
[[nodiscard]] bool actionTriggered(KeyBindings const& bindings, KeyAction action, bool allowRepeat,
                                   ChordClaimed const& isClaimed = {});

// The chord with at most one modifier: Shift alone when Shift is held, else
// Alt alone when Alt is, else as it is (Ctrl or nothing).
[[nodiscard]] KeyChord reduceModifiers(KeyChord chord) noexcept;

// The first named key in Dear ImGui's order that went down in this frame,
// with the modifiers held; modifier keys and mouse buttons pass, so holding
// Ctrl alone gives nothing. Text input is not looked at: a key capture
// works while a text field is active.
[[nodiscard]] std::optional<KeyChord> pressedKeyChord();

}  // namespace vastrel::client
