#pragma once
// Script events as the windowing library's events, and which of its events
// are the player's input.

#include "client/script/script_event.h"

#include <SDL3/SDL_events.h>
#include <imgui.h>

namespace vastrel::client::script {

// The event the script event stands for, sent to the window. A text
// event's text points into `event`, which must outlive it.
[[nodiscard]] SDL_Event toSdlEvent(ScriptEvent const& event, SDL_WindowID window);

// Pointer entering or leaving the window, focus gained or lost, keys, text
// editing and input, mouse motion, buttons and wheel, touches.
[[nodiscard]] bool isInputEvent(SDL_Event const& event) noexcept;

// The Dear ImGui key of a key event, as the platform backend maps it.
[[nodiscard]] ImGuiKey imguiKeyOf(SDL_KeyboardEvent const& event) noexcept;

}  // namespace vastrel::client::script
