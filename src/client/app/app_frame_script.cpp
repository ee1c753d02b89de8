// The input script's part of the App's frame: its events injected through
// the mode and Dear ImGui as the player's would be, where it leaves the
// mouse, its end, and Dear ImGui's errors failing it.
#include "client/app/app.h"

#include "client/app/imgui_errors.h"
#include "client/script/sdl_events.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <SDL3/SDL.h>

namespace vastrel::client {

void App::injectScriptEvents(script::ScriptFrame const& work, script::Probe const* probe, std::uint32_t windowId,
                             bool& running) {
    scriptOutcomes_.clear();
    for (script::ScriptEvent const& injected : work.events) {
        SDL_Event const event = script::toSdlEvent(injected, windowId);
        if (probe != nullptr && recorder_) recorder_->recordEvent(event, *probe, time_);
        script::EventOutcome const outcome = handleEvent(event, running);
        trackWindowState(event, windowId);
        scriptOutcomes_.push_back(static_cast<std::uint8_t>(outcome));
        if (!script::isPointerKind(injected.kind)) continue;
        if (outcome == script::EventOutcome::Interface) {
            scriptMouseX_ = injected.x;
            scriptMouseY_ = injected.y;
        } else if (outcome == script::EventOutcome::GameWithPointer) {
            scriptMouseX_ = -FLT_MAX;
            scriptMouseY_ = -FLT_MAX;
        }
    }
    scriptRunner_->afterEvents(scriptOutcomes_);
    if (scriptRunner_->finished()) {
        // The run's picture is of the script's last frame.
        if (!options_.screenshot.empty()) pendingScreenshots_.push_back(core::pathFromUtf8(options_.screenshot));
        running = false;
    }
    if (scriptRunner_->failed()) running = false;
}

void App::failScriptOnImGuiError(script::Probe const& probe, bool& running) {
    std::size_t const mark = classic::windowErrorCount();
    if (mark == lastImGuiErrorMark_) return;
    lastImGuiErrorMark_ = mark;
    script::ScriptFrame failed =
        scriptRunner_->fail("Dear ImGui reported an error: " + classic::lastWindowError(), probe);
    for (std::string const& line : failed.lines) core::logError("{}", line);
    for (std::filesystem::path& picture : failed.screenshots) pendingScreenshots_.push_back(std::move(picture));
    running = false;
}

}  // namespace vastrel::client
