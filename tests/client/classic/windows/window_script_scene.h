#pragma once
// An input script over the ship windows opened on a window stack in a real
// window: a host window with one button that opens the window, the stack
// drawn after it, and the probe fed each frame with the frame's tags and
// the open windows, as the classic mode's probe reads them.

#include "client/classic/kit_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::test {

// Dear ImGui's SDL3 backend on the test window and UI item recording, for
// the life of the record.
struct ScriptSceneBackend {
    ScriptSceneBackend() {
        EXPECT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
        script::setItemRecording(true);
    }
    ~ScriptSceneBackend() {
        script::setItemRecording(false);
        ImGui_ImplSDL3_Shutdown();
    }
    ScriptSceneBackend(ScriptSceneBackend const&) = delete;
    ScriptSceneBackend& operator=(ScriptSceneBackend const&) = delete;
};

// Runs the script text over at most `frames` frames with the host's button
// `openLabel` opening `kind`, failing the test when the script does not
// parse, fails or does not finish; the screenshots' names, in order.
inline std::vector<std::string> runWindowScript(gfx::Device& device, KitScene& scene, WindowStack& stack,
                                                std::string_view text, char const* fileName, std::string_view prefix,
                                                int frames, char const* openLabel, ScreenId kind) {
    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(text, fileName, problems);
    EXPECT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    if (!script) return {};
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;
    auto const draw = [&] {
        ImGui::SetNextWindowPos(scene.ui.painter().toScreen(8, 8));
        ImGuiWindowFlags const host =
            ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
        ImGui::Begin("Host", nullptr, host);
        if (ImGui::Button(openLabel)) scene.ui.openScreen(kind, {});
        ImGui::End();
        stack.draw(scene.ui);
    };
    auto const afterFrame = [&] {
        probe.tagged.clear();
        for (script::UiItem const& tag : script::recordedTags()) probe.tagged.emplace_back(tag.text, tag.rect);
        probe.windows.clear();
        for (ScreenId const id : stack.ids()) probe.windows.emplace_back(screenSlug(id));
    };
    std::vector<std::string> pictures = runScriptScene(device, scene, runner, probe, prefix, frames, draw, afterFrame);
    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    return pictures;
}

}  // namespace vastrel::client::classic::test
