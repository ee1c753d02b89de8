#pragma once
// The end of a frame of the window tests that run an input script: the UI
// items recorded, Dear ImGui's draw data rendered and the frame ended on the
// device, and the screenshots the script asked for each held against the
// stored picture "client/classic/{prefix}_{name}.png".

#include "client/gfx/device.h"
#include "client/gfx/imgui_renderer.h"
#include "client/script/script_event.h"
#include "client/script/ui_items.h"
#include "client/gfx/stored_picture.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

// The names of the pictures taken, appended to `taken`.
inline void holdScreenshots(gfx::Device& device, std::vector<std::filesystem::path> const& screenshots,
                            std::string_view prefix, std::vector<std::string>& taken) {
    for (std::filesystem::path const& picture : screenshots) {
        std::optional<gfx::Capture> const capture = device.takeCapture();
        EXPECT_TRUE(capture) << picture;
        if (!capture) continue;
        std::string const name = std::string(prefix) + "_" + picture.stem().string() + ".png";
        gfx::test::expectStoredPicture(*capture, name, "client/classic/" + name);
        taken.push_back(picture.stem().string());
    }
}

// After the frame's UI is built; the names of the pictures taken are
// appended to `taken`.
inline void endScriptFrame(gfx::Device& device, gfx::ImGuiRenderer& renderer, script::ScriptFrame const& work,
                           std::string_view prefix, std::vector<std::string>& taken) {
    script::beginItemFrame();
    ImGui::Render();
    renderer.render(ImGui::GetDrawData());
    if (!work.screenshots.empty()) device.requestCapture();
    device.endFrame();
    holdScreenshots(device, work.screenshots, prefix, taken);
}

}  // namespace vastrel::client::classic::testing
