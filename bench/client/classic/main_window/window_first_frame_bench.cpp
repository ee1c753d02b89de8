// The first frames of a window opened over the main window of a large game
// (main_window_map_game.h: 255 systems, 500 vehicles in the shown system, a
// selected fleet) at 1280x1024: the time from the start of the frame in
// which the window is made and drawn for the first time to the device's
// endFrame (goal: at most 16 ms, a frame at 60 Hz), and that of its second
// and tenth frames. The Galaxy Map, Colonies (F5), Ships (F6), Construction
// Queues (F7) and Log (F10), on the OpenGL device (llvmpipe on the virtual
// screen: run it through tests/support/run_with_screen.sh), then on a device
// that draws nothing (gfx/recording_device.h), which gives the client's own
// work apart from the driver's.
#include "main_window_map_game.h"

#include "client/classic/classic_imgui_context.h"
#include "client/opengl_window.h"
#include "gfx/recording_device.h"

#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/transform.h"
#include "client/input/hit_test.h"
#include "client/textures/texture_cache.h"
#include "media/media_files.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace vastrel::client::classic::bench {
namespace {

constexpr std::uint32_t kWidth = 1280;
constexpr std::uint32_t kHeight = 1024;
constexpr double kGoalMs = 16;

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The device a run draws on: the OpenGL one in its window, or one that
// draws nothing.
struct BenchDevice {
    std::unique_ptr<client::bench::OpenGLWindow> window;
    std::unique_ptr<gfx::bench::RecordingDevice> recording;
    gfx::Device* device = nullptr;

    explicit BenchDevice(bool opengl) {
        if (opengl) {
            window = std::make_unique<client::bench::OpenGLWindow>("window first frame bench", kWidth, kHeight);
            device = window->device.get();
        } else {
            recording = std::make_unique<gfx::bench::RecordingDevice>(gfx::Extent{kWidth, kHeight});
            recording->measuresPixels = false;
            device = recording.get();
        }
    }
};

struct OpenedOverMap {
    gfx::Device& device;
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
    std::unique_ptr<Screen> window;
    int frames = 0;

    explicit OpenedOverMap(gfx::Device& drawOn) : device(drawOn) {
        (void)testing::sessionSettings();
        session = std::make_unique<ClassicSession>(map.rules, map.state, map.viewer, SessionMode::Local);
        textures = std::make_unique<TextureCache>(device, MediaFiles(VASTREL_TEST_INSTALLATION));
        textures->setFilter(gfx::TextureFilter::Nearest);
        context = testing::classicContext();
        defaults = loadUiFonts(std::filesystem::path("window-first-frame-bench-no-assets"));
        fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
        renderer.init(device);
        batch = std::make_unique<gfx::DrawBatch>(device);
        placement = screenPlacement(kWidth, kHeight, classicLayout(smallScreenLayout()), Widescreen::Classic, false);
        showMapGame(map, *session, *textures, fonts, ui, main);
    }
    ~OpenedOverMap() {
        window.reset();
        renderer.shutdown();
        ImGui::DestroyContext(context);
        batch.reset();
        textures.reset();
    }
    OpenedOverMap(OpenedOverMap const&) = delete;
    OpenedOverMap& operator=(OpenedOverMap const&) = delete;

    // One whole frame as the classic mode draws the main window and the
    // window over it, if any.
    void frame() {
        std::optional<gfx::Extent> extent = device.beginFrame({0, 0, 0, 1});
        if (!extent) extent = gfx::Extent{kWidth, kHeight};
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ++frames;
        ImGui::NewFrame();
        ImGui::PushFont(fonts.body, 13 * placement.scale);
        ui.beginFrame(placement, 1, frames / 60.0, 1.0f / 60, 1);
        batch->begin(gfx::orthographicTransform(-placement.originX / placement.scale,
                                                -placement.originY / placement.scale, io.DisplaySize.x / placement.scale,
                                                io.DisplaySize.y / placement.scale),
                     *extent, placement.scale);
        main.draw2D(*batch, ui);
        batch->submit();
        main.draw(ui, window != nullptr);
        if (window != nullptr && !window->draw(ui)) window.reset();
        ImGui::PopFont();
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        device.endFrame();
        (void)buildHitTestRegions(static_cast<float>(kWidth), static_cast<float>(kHeight), 0, 0, false);
    }

    double timedFrameMs() {
        double const start = nowSeconds();
        frame();
        return 1000 * (nowSeconds() - start);
    }
};

void BM_WindowFirstFrame(benchmark::State& state) {
    auto const id = static_cast<ScreenId>(state.range(0));
    bool const opengl = state.range(1) != 0;
    state.SetLabel(std::string(screenSlug(id)));
    double first = 0;
    double second = 0;
    double tenth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDevice drawOn(opengl);
        if (drawOn.device == nullptr) {
            state.SkipWithError("no OpenGL device: run it on a screen");
            break;
        }
        auto at = std::make_unique<OpenedOverMap>(*drawOn.device);
        // The main window's pictures, fonts and lists are made by the first
        // frames, as the client has them by the time a window is opened.
        for (int warm = 0; warm < 5; ++warm) at->frame();
        state.ResumeTiming();
        double const start = nowSeconds();
        at->window = makeScreen(id, ScreenArgs{});
        at->frame();
        first += 1000 * (nowSeconds() - start);
        second += at->timedFrameMs();
        for (int n = 3; n < 10; ++n) at->frame();
        tenth += at->timedFrameMs();
        state.PauseTiming();
        at.reset();
        state.ResumeTiming();
    }
    auto const count = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_ms"] = first / count;
    state.counters["second_ms"] = second / count;
    state.counters["tenth_ms"] = tenth / count;
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_WindowFirstFrame)
    ->ArgNames({"window", "opengl"})
    ->ArgsProduct({{static_cast<int>(ScreenId::GalaxyMap), static_cast<int>(ScreenId::Colonies),
                    static_cast<int>(ScreenId::Ships), static_cast<int>(ScreenId::Queues),
                    static_cast<int>(ScreenId::Log)},
                   {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace vastrel::client::classic::bench
