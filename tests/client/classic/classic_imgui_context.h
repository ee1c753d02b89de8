#pragma once
// A Dear ImGui context of its own in the classic style for the window
// tests, made current; the caller destroys it.

#include "client/classic/kit/classic_style.h"

#include <imgui.h>

namespace vastrel::client::classic::testing {

inline ImGuiContext* classicContext() {
    ImGuiContext* const context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DeltaTime = 1.0f / 60;
    applyClassicStyle();
    return context;
}

}  // namespace vastrel::client::classic::testing
