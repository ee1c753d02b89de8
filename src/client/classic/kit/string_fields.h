#pragma once
// Dear ImGui text fields over a std::string that grows as the player types:
// the resize callback hands the field the string's own storage, so the
// string always holds the edited text, with no fixed buffer or limit.

#include <imgui.h>

#include <string>

namespace vastrel::client::classic {

// For ImGuiInputTextFlags_CallbackResize with the string as user data.
int resizeStringCallback(ImGuiInputTextCallbackData* data);

// A multi-line field over the string; `size` in points. True when the text
// changed this frame.
bool inputMultiline(char const* label, std::string& text, ImVec2 size);

}  // namespace vastrel::client::classic
