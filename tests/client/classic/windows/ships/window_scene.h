#pragma once
// What the ship windows' scenes in a real window share: the SDL3 backend on
// the test window with the UI items recorded for the scene's life, and what
// the classic mode's probe reads of each frame.

#include "client/classic/kit/screen_id.h"
#include "client/classic/mode/window_stack.h"
#include "client/gfx/window_fixture.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui_impl_sdl3.h>

namespace vastrel::client::classic::test {

struct SceneBackend {
    SceneBackend() {
        EXPECT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
        script::setItemRecording(true);
    }
    ~SceneBackend() {
        script::setItemRecording(false);
        ImGui_ImplSDL3_Shutdown();
    }
    SceneBackend(SceneBackend const&) = delete;
    SceneBackend& operator=(SceneBackend const&) = delete;
};

// The frame's tags and the stack's open windows, as the probe reads them.
inline void readFrame(script::test::TestProbe& probe, WindowStack const& stack) {
    probe.tagged.clear();
    for (script::UiItem const& tag : script::recordedTags()) probe.tagged.emplace_back(tag.text, tag.rect);
    probe.windows.clear();
    for (ScreenId const id : stack.ids()) probe.windows.emplace_back(screenSlug(id));
}

}  // namespace vastrel::client::classic::test
