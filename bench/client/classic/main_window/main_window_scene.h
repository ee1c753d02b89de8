/*
 * Builds the 255-system game, its session, textures, fonts and renderers once, then draws the main
 * window on a device the caller supplies. The constructor ends by pointing the UI context at the
 * scene's own session, textures and fonts and selecting the fleet's first ship. Each call of
 * frame() then runs one complete device frame: the 2D batch is submitted first, the Dear ImGui
 * panels are rendered after it. Time comes from a frame counter, not a clock, so a run's frame
 * times repeat exactly.
 */
#pragma once
// The main window of the large game (main_window_map_game.h) drawn whole on
// a device, frame by frame, as the classic mode draws it: the 2D pass, the
// window, and the window opened over it if any.

#include "main_window_map_game.h"

#include "client/classic/classic_imgui_context.h"

#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/transform.h"
#include "client/input/hit_test.h"
#include "client/textures/texture_cache.h"
#include "media/media_files.h"

#include <imgui.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace vastrel::client::classic::bench {

struct MainWindowScene {
    // Held by reference: the caller owns it and must keep it alive until the destructor has
    // finished with the renderer and textures.
    gfx::Device& device;
    std::uint32_t width;
    std::uint32_t height;
    std::unique_ptr<TextureCache> textures;
    ImGuiContext* context = nullptr;
    FontSet defaults;
    ClassicFonts fonts;
    gfx::ImGuiRenderer renderer;
    std::unique_ptr<gfx::DrawBatch> batch;
    ScreenPlacement placement;
    MapGame map = makeMapGame();
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow main;
    // Empty after construction; a caller that wants a window over the main one puts it here before
    // calling frame().
    std::unique_ptr<Screen> window;
    int frames = 0;

    MainWindowScene(gfx::Device& drawOn, std::uint32_t sceneWidth, std::uint32_t sceneHeight)
        : device(drawOn), width(sceneWidth), height(sceneHeight) {
        (void)testing::sessionSettings();
        session = std::make_unique<ClassicSession>(map.rules, map.state, map.viewer, SessionMode::Local);
        textures = std::make_unique<TextureCache>(device, MediaFiles(VASTREL_TEST_INSTALLATION));
        textures->setFilter(gfx::TextureFilter::Nearest);
        context = testing::classicContext();
        // A folder that does not exist: the built-in fonts.
        defaults = loadUiFonts(std::filesystem::path("main-window-scene-no-assets"));
        fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
        renderer.init(device);
        batch = std::make_unique<gfx::DrawBatch>(device);
        placement = screenPlacement(width, height, classicLayout(smallScreenLayout()), Widescreen::Classic, false);
        showMapGame(map, *session, *textures, fonts, ui, main);
    }
    ~MainWindowScene() {
        // The order matters: the window goes while the context and textures still exist, the
        // renderer shuts down before its context is destroyed, and the batch goes before the
        // textures.
        window.reset();
        renderer.shutdown();
        ImGui::DestroyContext(context);
        batch.reset();
        textures.reset();
    }
    // ui holds the addresses of this scene's session, textures and fonts, so a copy's ui would
    // still point into the first scene.
    MainWindowScene(MainWindowScene const&) = delete;
    MainWindowScene& operator=(MainWindowScene const&) = delete;

    // One whole frame; a window that closes itself is let go.
    void frame() {
        std::optional<gfx::Extent> extent = device.beginFrame({0, 0, 0, 1});
        // A device that gives no extent does not stop the frame; it is drawn at the constructed
        // size.
        if (!extent) extent = gfx::Extent{width, height};
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        // Counted before use, so the first frame is at 1/60 second and the sixtieth at 1.0.
        ++frames;
        ImGui::NewFrame();
        ImGui::PushFont(fonts.body, 13 * placement.scale);
        ui.beginFrame(placement, 1, frames / 60.0, 1.0f / 60, 1);
        // Window pixels become classic pixels: with scale 2 and originX 100, the left edge is -50
        // and a 1280-wide display spans 640.
        batch->begin(gfx::orthographicTransform(-placement.originX / placement.scale,
                                                -placement.originY / placement.scale, io.DisplaySize.x / placement.scale,
                                                io.DisplaySize.y / placement.scale),
                     *extent, placement.scale);
        main.draw2D(*batch, ui);
        batch->submit();
        main.draw(ui, window != nullptr);
        // A false result drops the window, so the next frame tells the main window that nothing
        // lies over it.
        if (window != nullptr && !window->draw(ui)) window.reset();
        ImGui::PopFont();
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        device.endFrame();
        // The program window takes the frame's drag rectangles after it.
        (void)buildHitTestRegions(static_cast<float>(width), static_cast<float>(height), 0, 0, false);
    }
};

}  // namespace vastrel::client::classic::bench
