#pragma once
// What the classic kit's window scenes draw with: a Dear ImGui context of
// their own in the classic style, the test installation's pictures and
// classic fonts, and a UI context on the whole 1024x768 window as the
// classic screen.
#include "client/classic/classic_fonts.h"
#include "client/classic/classic_layout.h"
#include "client/classic/classic_style.h"
#include "client/classic/screen_placement.h"
#include "client/classic/ui_context.h"
#include "client/gfx/device.h"
#include "client/texture_cache.h"
#include "client/ui_fonts.h"
#include "support/test_files.h"

#include <imgui.h>

namespace vastrel::client::classic::test {

inline constexpr int kSceneWidth = 1024;
inline constexpr int kSceneHeight = 768;

// A Dear ImGui context of its own in the classic style, current while it
// lives.
inline ImGuiContext* classicContext() {
    ImGuiContext* const context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DeltaTime = 1.0f / 60;
    applyClassicStyle();
    return context;
}

// What both scenes draw with: the test installation's pictures and classic
// fonts, and a UI context on the whole window as the 1024x768 classic
// screen.
struct KitScene {
    explicit KitScene(gfx::Device& device)
        : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)),
          context(classicContext()),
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

}  // namespace vastrel::client::classic::test
