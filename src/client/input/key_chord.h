#pragma once
// One keyboard shortcut: a Dear ImGui named key with the Ctrl, Shift and Alt
// states it wants, and its text form "Ctrl+Shift+N", which the settings file,
// input scripts, lessons and the screens all share. The Super key is never
// part of a chord.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client {

struct KeyChord {
    std::int32_t key = 0;  // a Dear ImGui named key; 0 for none
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    // A chord without a key is never pressed and never conflicts.
    [[nodiscard]] bool empty() const noexcept { return key == 0; }

    // This exact chord went down in this frame (not by key repeat), and no
    // text field has the keyboard. Needs a Dear ImGui context.
    [[nodiscard]] bool pressed() const;

    friend bool operator==(KeyChord const&, KeyChord const&) = default;
};

// "(none)" for an empty chord whatever its flags; otherwise "Ctrl+", "Shift+"
// and "Alt+" as set, in that order, then Dear ImGui's name of the key.
[[nodiscard]] std::string keyChordName(KeyChord const& chord);

// The empty text and "(none)" give the empty chord. Otherwise any run of
// "Ctrl+", "Shift+" and "Alt+" (each taken only with something after it,
// in any order, repeats allowed) before exactly one of Dear ImGui's key
// names, from "Tab" to "ModSuper"; case counts. Nothing for any other text.
// Needs no Dear ImGui context.
[[nodiscard]] std::optional<KeyChord> parseKeyChord(std::string_view text);

}  // namespace vastrel::client
