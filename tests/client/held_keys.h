#pragma once
// The modifier keys fed to a Dear ImGui context the way the SDL3 backend
// feeds them: the left key and the modifier state apart.

#include <imgui.h>

namespace vastrel::client::test {

struct Held {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// Queues the modifiers' state for the next frame.
inline void holdModifiers(Held held) {
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiKey_LeftCtrl, held.ctrl);
    io.AddKeyEvent(ImGuiMod_Ctrl, held.ctrl);
    io.AddKeyEvent(ImGuiKey_LeftShift, held.shift);
    io.AddKeyEvent(ImGuiMod_Shift, held.shift);
    io.AddKeyEvent(ImGuiKey_LeftAlt, held.alt);
    io.AddKeyEvent(ImGuiMod_Alt, held.alt);
}

}  // namespace vastrel::client::test
