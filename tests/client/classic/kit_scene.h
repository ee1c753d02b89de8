#pragma once
// What the classic kit's window scenes draw with: a Dear ImGui context of
// their own in the classic style, the test installation's pictures and
// classic fonts, and a UI context on the whole 1024x768 window as the
// classic screen; and the frames of an input script driving a scene.
#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_style.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/gfx/device.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/script/script_runner.h"
#include "client/script/sdl_events.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "support/test_files.h"

#include "classic_imgui_context.h"
#include "script_events.h"
#include "script_screenshots.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <cfloat>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::test {

inline constexpr int kSceneWidth = 1024;
inline constexpr int kSceneHeight = 768;

// What both scenes draw with: the test installation's pictures and classic
// fonts, and a UI context on the whole window as the 1024x768 classic
// screen.
struct KitScene {
    explicit KitScene(gfx::Device& device)
        : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)),
          context(testing::classicContext()),
          defaults(loadUiFonts(noAssets.path())),
          fonts(loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION))) {
        textures.setFilter(gfx::TextureFilter::Nearest);
        ui.textures = &textures;
        ui.fonts = &fonts;
    }
    ~KitScene() { ImGui::DestroyContext(context); }
    KitScene(KitScene const&) = delete;
    KitScene& operator=(KitScene const&) = delete;

    void beginFrame(int frame) { ui.beginFrame(placement, 1, frame / 60.0, 1.0f / 60, 1); }

    TextureCache textures;
    ImGuiContext* context;
    vastrel::test::TempFolder noAssets;
    FontSet defaults;
    ClassicFonts fonts;
    UiContext ui;
    ScreenPlacement placement =
        screenPlacement(kSceneWidth, kSceneHeight, classicLayout(false), Widescreen::Classic, false);
};

// Runs an input script over at most `frames` frames of `draw` in the test
// window, its events through the windowing library's events and Dear
// ImGui's SDL3 backend as the frame loop sends them, and the script's
// pointer as Dear ImGui's; each screenshot is held against the stored
// picture "{prefix}_{name}.png". `afterFrame` runs after each frame. The
// screenshots' names, in order.
inline std::vector<std::string> runScriptScene(gfx::Device& device, KitScene& scene, script::ScriptRunner& runner,
                                               script::test::TestProbe& probe, std::string_view prefix, int frames,
                                               std::function<void()> const& draw,
                                               std::function<void()> const& afterFrame = {}) {
    ImGuiIO& io = ImGui::GetIO();
    gfx::ImGuiRenderer renderer;
    renderer.init(device);
    SDL_WindowID const id = SDL_GetWindowID(gfx::test::testWindow());
    ImVec2 pointer(-FLT_MAX, -FLT_MAX);
    std::vector<std::string> pictures;
    for (int frame = 0; frame < frames && !runner.finished() && !runner.failed(); ++frame) {
        script::ScriptFrame const work = runner.step(probe);
        testing::sendScriptEvents(runner, work, id, pointer);

        std::optional<gfx::Extent> const extent = device.beginFrame({0.05f, 0.05f, 0.08f, 1});
        EXPECT_TRUE(extent);
        if (!extent) break;
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        // The script's pointer, not the screen's.
        io.AddMousePosEvent(pointer.x, pointer.y);
        ImGui::NewFrame();
        scene.beginFrame(frame);
        ImGui::PushFont(scene.fonts.body, 13 * scene.ui.uiScale());
        draw();
        ImGui::PopFont();
        testing::endScriptFrame(device, renderer, work, prefix, pictures);
        if (afterFrame) afterFrame();
    }
    renderer.shutdown();
    return pictures;
}

}  // namespace vastrel::client::classic::test
