#pragma once
// A script frame's events handed to Dear ImGui's SDL3 backend as the frame
// loop hands them, for the window tests that run an input script.

#include "client/script/script_runner.h"
#include "client/script/sdl_events.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <cstdint>
#include <vector>

namespace vastrel::client::classic::testing {

// `pointer` follows the script's pointer events, not the screen's.
inline void sendScriptEvents(script::ScriptRunner& runner, script::ScriptFrame const& work, SDL_WindowID window,
                             ImVec2& pointer) {
    std::vector<std::uint8_t> outcomes;
    for (script::ScriptEvent const& event : work.events) {
        SDL_Event const sdl = script::toSdlEvent(event, window);
        ImGui_ImplSDL3_ProcessEvent(&sdl);
        outcomes.push_back(0);
        if (script::isPointerKind(event.kind)) pointer = ImVec2(event.x, event.y);
    }
    runner.afterEvents(outcomes);
}

}  // namespace vastrel::client::classic::testing
