// The main window over a large game (main_window_map_game.h: 255 systems,
// 500 vehicles in the shown system, a selected fleet of 20 ships with ten
// orders) at 1280x1024 on a device that draws nothing
// (gfx/recording_device.h): the client's own processor time for a whole
// frame, from its start to the device's last draw call (goal: at most
// 1.0 ms), the heap allocations of a steady frame (goal: none), and what
// the frame hands a renderer to fill: commands, triangles and the pixels
// covered over the window's (the overdraw; goal: at most 3.0). It needs no
// screen.
#include "main_window_map_game.h"

#include "client/classic/classic_imgui_context.h"
#include "gfx/recording_device.h"

#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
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

#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace vastrel::client::classic::bench {
namespace {

constexpr std::uint32_t kWidth = 1280;
constexpr std::uint32_t kHeight = 1024;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct RecordedMap {
    gfx::bench::RecordingDevice device{gfx::Extent{kWidth, kHeight}};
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
    int frames = 0;

    RecordedMap() {
        (void)testing::sessionSettings();
        session = std::make_unique<ClassicSession>(map.rules, map.state, map.viewer, SessionMode::Local);
        textures = std::make_unique<TextureCache>(device, MediaFiles(VASTREL_TEST_INSTALLATION));
        textures->setFilter(gfx::TextureFilter::Nearest);
        context = testing::classicContext();
        defaults = loadUiFonts(std::filesystem::path("main-window-bench-no-assets"));
        fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
        renderer.init(device);
        batch = std::make_unique<gfx::DrawBatch>(device);
        placement = screenPlacement(kWidth, kHeight, classicLayout(smallScreenLayout()), Widescreen::Classic, false);
        showMapGame(map, *session, *textures, fonts, ui, main);
    }
    ~RecordedMap() {
        renderer.shutdown();
        ImGui::DestroyContext(context);
        batch.reset();
        textures.reset();
    }
    RecordedMap(RecordedMap const&) = delete;
    RecordedMap& operator=(RecordedMap const&) = delete;

    // One whole frame as the classic mode draws the main window.
    void frame() {
        std::optional<gfx::Extent> const extent = device.beginFrame({0, 0, 0, 1});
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
        main.draw(ui, false);
        ImGui::PopFont();
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        device.endFrame();
        // The program window takes the frame's drag rectangles after it.
        (void)buildHitTestRegions(static_cast<float>(kWidth), static_cast<float>(kHeight), 0, 0, false);
    }
};

void BM_MainWindowFrameRecorded(benchmark::State& state) {
    RecordedMap at;
    // The pictures, the font atlas and the batch's room are made by the
    // first frames, as the client has them by the time a game runs.
    for (int warm = 0; warm < 5; ++warm) at.frame();
    at.device.measuresPixels = false;
    at.device.counts = {};
    double cpu = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        std::uint64_t const allocated = test::threadAllocationCount();
        double const start = threadCpuSeconds();
        at.frame();
        cpu += threadCpuSeconds() - start;
        allocations += test::threadAllocationCount() - allocated;
    }
    auto const count = static_cast<double>(state.iterations());
    gfx::bench::RecordingDevice::Counts const timed = at.device.counts;
    at.device.measuresPixels = true;
    at.device.counts = {};
    at.frame();
    state.counters["cpu_ms"] = count > 0 ? 1000 * cpu / count : 0;
    state.counters["allocations_per_frame"] = count > 0 ? static_cast<double>(allocations) / count : 0;
    state.counters["commands"] = static_cast<double>(timed.commands) / std::max(count, 1.0);
    state.counters["triangles"] = static_cast<double>(timed.triangles) / std::max(count, 1.0);
    state.counters["overdraw"] = at.device.overdraw();
}
BENCHMARK(BM_MainWindowFrameRecorded)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::classic::bench
