// The first frame of a front screen on the OpenGL device, on software
// rendering: the title screen and the Game Setup menu window, each made
// anew and drawn once with the pictures already in the texture cache
// (goal: at most 50 ms each); and a frame of Game Setup's Players page
// listing an empire whose name is 100 KB long (goal: under 20 ms, what a
// short name costs). The device needs a screen: run the program under
// tests/support/run_with_screen.sh.
#include "client/app/ui_fonts.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/front/intro_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_style.h"
#include "client/classic/new_game/kept_new_game_form.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/opengl_device.h"
#include "client/opengl_window.h"
#include "client/textures/texture_cache.h"
#include "game/rules/rules.h"
#include "media/media_files.h"
#include "ruleset/load.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A window, an OpenGL device, a Dear ImGui context in the classic style
// with its renderer, and the test installation's pictures and fonts.
struct Screen : bench::OpenGLWindow {
    std::unique_ptr<TextureCache> textures;
    ImGuiContext* context = nullptr;
    FontSet defaults;
    ClassicFonts fonts;
    gfx::ImGuiRenderer renderer;
    std::shared_ptr<game::Rules const> rules;

    Screen() : OpenGLWindow("front screens bench", kWidth, kHeight) {
        if (!device) return;
        textures = std::make_unique<TextureCache>(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
        context = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        applyClassicStyle();
        defaults = loadUiFonts(std::filesystem::path("front-screens-bench-no-assets"));
        fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
        renderer.init(*device);
        ruleset::LoadResult loaded =
            ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (loaded.ruleset) {
            rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset),
                                                        std::filesystem::path(VASTREL_TEST_DATA) / "classic");
        }
    }
    ~Screen() {
        if (context != nullptr) {
            renderer.shutdown();
            ImGui::DestroyContext(context);
        }
        textures.reset();
    }

    [[nodiscard]] MenuContext menu() {
        MenuContext made;
        made.rules = rules;
        made.textures = textures.get();
        made.fonts = &fonts;
        made.showFront = [](FrontId) {};
        made.quit = [] {};
        return made;
    }

    // One whole frame, drawn and finished on the device.
    bool frame(std::function<void(MenuContext&)> const& draw) {
        std::optional<gfx::Extent> const extent = device->beginFrame({0, 0, 0, 1});
        if (!extent) return false;
        ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ImGui::NewFrame();
        MenuContext menu = this->menu();
        draw(menu);
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        device->endFrame();
        device->waitIdle();
        return true;
    }
};

Screen& screen() {
    static Screen made;
    return made;
}

void firstFrames(benchmark::State& state, std::function<void(MenuContext&)> const& draw) {
    if (screen().context == nullptr) return state.SkipWithError("no OpenGL device (run under run_with_screen.sh)");
    // The pictures and the font atlas are made once, as the client has them
    // by the time a screen opens.
    for (int warm = 0; warm < 3; ++warm) screen().frame(draw);
    for (auto _ : state) {
        if (!screen().frame(draw)) return state.SkipWithError("the frame could not begin");
    }
}

void BM_TitleScreenFirstFrame(benchmark::State& state) {
    firstFrames(state, [](MenuContext& menu) {
        IntroScreen intro;
        intro.draw(menu);
    });
}
BENCHMARK(BM_TitleScreenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MenuWindowFirstFrame(benchmark::State& state) {
    firstFrames(state, [](MenuContext& menu) {
        MenuWindow window(menu, "Game Setup###gamesetup", "Game Setup", MenuDecoration::StarPlanet);
    });
}
BENCHMARK(BM_MenuWindowFirstFrame)->Unit(benchmark::kMillisecond);

// The same page drawn frame after frame, as the player looks at it.
void BM_PlayersPageWithAHundredKilobyteName(benchmark::State& state) {
    if (screen().context == nullptr) return state.SkipWithError("no OpenGL device (run under run_with_screen.sh)");
    if (!screen().rules) return state.SkipWithError("the sample data set did not load");
    NewGameForm form = makeNewGameForm(*screen().rules, 1);
    game::EmpireSetup empire;
    while (empire.name.size() < 100 * 1024) empire.name += "Grand Empire of the Long Name ";
    empire.preset = "Korvane";
    form.empires = {empire};
    form.randomComputerEmpires = false;
    form.randomNeutralEmpires = false;
    keepNewGameForm(form);
    std::unique_ptr<FrontScreen> const page = frontScreenByName("setup:players");
    if (!page) return state.SkipWithError("no Players page");
    auto const draw = [&](MenuContext& menu) { page->draw(menu); };
    for (int warm = 0; warm < 3; ++warm) screen().frame(draw);
    for (auto _ : state) {
        if (!screen().frame(draw)) return state.SkipWithError("the frame could not begin");
    }
    dropKeptNewGameForm();
}
BENCHMARK(BM_PlayersPageWithAHundredKilobyteName)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::classic
