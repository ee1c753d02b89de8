#pragma once
// The Graphics and Controls pages of the client's settings, drawn with Dear
// ImGui one frame at a time inside a settings screen's page area. They edit
// the process-wide client settings in place and save them at the end of a
// frame in which something changed; a new window mode, fullscreen
// resolution or window size waits for "Apply display". The Controls page
// takes the next key pressed as a slot's new chord.

#include "client/app/mode.h"
#include "client/input/key_actions.h"

#include <optional>
#include <string>

namespace vastrel::client {

// A built-in action's slot waiting for a key.
struct KeyCapture {
    KeyAction action = KeyAction::Help;
    int slot = 0;  // 0 primary, 1 alternative

    friend bool operator==(KeyCapture const&, KeyCapture const&) = default;
};

// A mod action's slot waiting for a key.
struct ModKeyCapture {
    std::string id;
    int slot = 0;

    friend bool operator==(ModKeyCapture const&, ModKeyCapture const&) = default;
};

// Kept by a settings screen for as long as it is open, shared by its pages.
// At most one of the two captures is set at any time.
struct SettingsPageState {
    std::optional<KeyCapture> keyCapture;
    std::optional<ModKeyCapture> modKeyCapture;
    std::string note;             // the latest remark of either page
    bool displayPending = false;  // a display choice not applied yet

    // A key pressed now belongs to the capture, Escape and Enter included:
    // a screen asks this before the page draws and leaves the keys alone
    // for the frame when it is true.
    [[nodiscard]] bool capturing() const noexcept { return keyCapture || modKeyCapture; }
};

// The pages for one frame, inside a Dear ImGui window; `scale` is the UI
// scale that every size is multiplied by.
void drawGraphicsSettingsPage(SettingsPageState& state, AppControl& app, float scale);
void drawControlsSettingsPage(SettingsPageState& state, float scale);

}  // namespace vastrel::client
