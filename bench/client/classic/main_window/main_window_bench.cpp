// The main window over a large game (main_window_map_game.h: 255 systems,
// 500 vehicles in the shown system, a selected fleet of 20 ships with ten
// orders) at 1280x1024 on the OpenGL device, on software rendering:
// - a whole frame: the 2D layer (starmap, galaxy panel, frame pictures)
//   filled and submitted, the Dear ImGui panels, their drawing and the
//   device's end of frame (goal: at most 5 ms), with the page faults a
//   steady frame takes (goal: under 100);
// - the same frame without the 2D layer, to show the layer's share;
// - the filling of the 2D draw batch alone (draw2D), so that a regression
//   shows which half it is in;
// - the selected fleet's movement line as a frame has it: the route the
//   main window keeps, cut into the shown system's segments (goal: at most
//   0.5 ms);
// - the same line planned afresh, as a frame does once the selection, the
//   orders or the turn changed (no goal: what the kept route saves).
// The device needs a screen: run the program under
// tests/support/run_with_screen.sh with SDL_VIDEO_DRIVER=x11.
#include "main_window_map_game.h"

#include "client/classic/classic_imgui_context.h"

#include "client/app/platform/heap.h"
#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/classic/movement/route_lines.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/opengl_device.h"
#include "client/gfx/transform.h"
#include "client/opengl_window.h"
#include "client/textures/texture_cache.h"
#include "media/media_files.h"
#include "support/this_process.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <chrono>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::client::classic::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr double kFrameGoalMs = 5;
constexpr double kPageFaultGoal = 100;

// The device as the 2D layer's batch sees it: every call goes on to the
// window's device; the commands and triangles of the layer are counted.
class CountingDevice final : public gfx::Device {
public:
    explicit CountingDevice(gfx::Device& device) noexcept : device_(&device) {}
    std::size_t commands = 0;
    std::size_t triangles = 0;

    [[nodiscard]] gfx::Backend backend() const override { return device_->backend(); }
    [[nodiscard]] std::string const& info() const override { return device_->info(); }
    gfx::TextureHandle createTexture(gfx::TextureDesc const& desc, std::uint8_t const* pixels) override {
        return device_->createTexture(desc, pixels);
    }
    void updateTexture(gfx::TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch) override {
        device_->updateTexture(handle, x, y, width, height, pixels, pitch);
    }
    void destroyTexture(gfx::TextureHandle handle) override { device_->destroyTexture(handle); }
    std::optional<gfx::Extent> beginFrame(std::array<float, 4> const& clear) override {
        return device_->beginFrame(clear);
    }
    void draw(gfx::DrawList const& list) override {
        commands = list.commands.size();
        triangles = list.indices.size() / 3;
        device_->draw(list);
    }
    void endFrame() override { device_->endFrame(); }
    bool keepFrame() override { return device_->keepFrame(); }
    bool restoreKeptFrame() override { return device_->restoreKeptFrame(); }
    void setVsync(bool on) override { device_->setVsync(on); }
    void requestCapture() override { device_->requestCapture(); }
    std::optional<gfx::Capture> takeCapture() override { return device_->takeCapture(); }
    void waitIdle() override { device_->waitIdle(); }

private:
    gfx::Device* device_;
};

// A window with its device, Dear ImGui in the classic style with its
// renderer, the test installation's pictures and fonts, and the main window
// over the large game with the fleet selected.
struct MapScreen : client::bench::OpenGLWindow {
    std::unique_ptr<TextureCache> textures;
    ImGuiContext* context = nullptr;
    FontSet defaults;
    ClassicFonts fonts;
    gfx::ImGuiRenderer renderer;
    std::unique_ptr<CountingDevice> counting;
    std::unique_ptr<gfx::DrawBatch> batch;
    ScreenPlacement placement;
    MapGame map = makeMapGame();
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow main;
    int frames = 0;

    MapScreen() : OpenGLWindow("main window bench", kWidth, kHeight) {
        (void)testing::sessionSettings();
        session = std::make_unique<ClassicSession>(map.rules, map.state, map.viewer, SessionMode::Local);
        if (!device) return;
        textures = std::make_unique<TextureCache>(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
        textures->setFilter(gfx::TextureFilter::Nearest);
        context = testing::classicContext();
        defaults = loadUiFonts(std::filesystem::path("main-window-bench-no-assets"));
        fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
        renderer.init(*device);
        counting = std::make_unique<CountingDevice>(*device);
        batch = std::make_unique<gfx::DrawBatch>(*counting);
        placement = screenPlacement(kWidth, kHeight, classicLayout(smallScreenLayout()), Widescreen::Classic, false);
        showMapGame(map, *session, *textures, fonts, ui, main);
    }
    ~MapScreen() {
        if (context != nullptr) {
            renderer.shutdown();
            ImGui::DestroyContext(context);
        }
        batch.reset();
        counting.reset();
        textures.reset();
    }
    MapScreen(MapScreen const&) = delete;
    MapScreen& operator=(MapScreen const&) = delete;

    // The 2D layer's projection in classic pixels over the whole window.
    void beginBatch(gfx::Extent extent) {
        ImGuiIO const& io = ImGui::GetIO();
        batch->begin(gfx::orthographicTransform(-placement.originX / placement.scale,
                                                -placement.originY / placement.scale, io.DisplaySize.x / placement.scale,
                                                io.DisplaySize.y / placement.scale),
                     extent, placement.scale);
    }

    // Seconds spent by frames since the last reset: making the frame's
    // commands (the 2D layer, the panels, Dear ImGui's drawing handed to
    // the device), and the device's end of frame with its wait, where
    // llvmpipe rasterises.
    double makingSeconds = 0;
    double finishingSeconds = 0;
    bool mapLayer = true;

    // One whole frame as the classic mode draws the main window, finished
    // on the device.
    bool frame() {
        auto const started = std::chrono::steady_clock::now();
        std::optional<gfx::Extent> const extent = device->beginFrame({0, 0, 0, 1});
        if (!extent) return false;
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ++frames;
        ImGui::NewFrame();
        ImGui::PushFont(fonts.body, 13 * placement.scale);
        ui.beginFrame(placement, 1, frames / 60.0, 1.0f / 60, 1);
        counting->commands = 0;
        counting->triangles = 0;
        if (mapLayer) {
            beginBatch(*extent);
            main.draw2D(*batch, ui);
            batch->submit();
        }
        main.draw(ui, false);
        ImGui::PopFont();
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        auto const made = std::chrono::steady_clock::now();
        device->endFrame();
        device->waitIdle();
        auto const finished = std::chrono::steady_clock::now();
        makingSeconds += std::chrono::duration<double>(made - started).count();
        finishingSeconds += std::chrono::duration<double>(finished - made).count();
        return true;
    }
};

MapScreen& screen() {
    // The heap as the client runs with it: the driver's buffers stay in it.
    static bool const keeping = (client::platform::keepFreedMemory(), true);
    (void)keeping;
    static MapScreen made;
    return made;
}

// The vehicles of the shown system the map lists.
std::size_t vehiclesShown(MainWindow const& main) {
    std::size_t count = 0;
    for (StarmapSector const& entry : main.sectorList) count += entry.vehicles.size();
    return count;
}

bool ready(benchmark::State& state) {
    if (screen().context == nullptr) {
        state.SkipWithError("no OpenGL device (run under run_with_screen.sh)");
        return false;
    }
    // The pictures, the font atlas and the batch's room are made by the
    // first frames, as the client has them by the time a game runs.
    for (int warm = 0; warm < 5; ++warm) {
        if (!screen().frame()) {
            state.SkipWithError("the frame could not begin");
            return false;
        }
    }
    return true;
}

void counters(benchmark::State& state) {
    MapScreen const& at = screen();
    state.counters["systems"] = static_cast<double>(at.session->state.galaxy.systems.size());
    state.counters["vehicles"] = static_cast<double>(vehiclesShown(at.main));
    state.counters["sectors"] = static_cast<double>(at.main.sectorList.size());
    state.counters["layer_commands"] = static_cast<double>(at.counting->commands);
    state.counters["layer_triangles"] = static_cast<double>(at.counting->triangles);
}


void frames(benchmark::State& state, bool mapLayer) {
    if (!ready(state)) return;
    MapScreen& at = screen();
    at.mapLayer = mapLayer;
    at.makingSeconds = 0;
    at.finishingSeconds = 0;
    long const faultsBefore = vastrel::test::minorPageFaults();
    for (auto _ : state) {
        if (!at.frame()) {
            at.mapLayer = true;
            return state.SkipWithError("the frame could not begin");
        }
    }
    long const faults = vastrel::test::minorPageFaults() - faultsBefore;
    at.mapLayer = true;
    counters(state);
    auto const count = static_cast<double>(state.iterations());
    state.counters["page_faults_per_frame"] = count > 0 ? static_cast<double>(faults) / count : 0;
    if (mapLayer) {
        state.counters["goal_ms"] = kFrameGoalMs;
        state.counters["page_fault_goal"] = kPageFaultGoal;
    }
    state.counters["making_ms"] = count > 0 ? 1000 * at.makingSeconds / count : 0;
    state.counters["finishing_ms"] = count > 0 ? 1000 * at.finishingSeconds / count : 0;
}

void BM_MainWindowFrame(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_MainWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame without the 2D layer: what the panels alone cost the
// device, so that the layer's share of a whole frame shows.
void BM_MainWindowFrameWithoutMapLayer(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_MainWindowFrameWithoutMapLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// No device frame: the batch is begun anew each time, which empties it.
void BM_MainWindowBatchFilling(benchmark::State& state) {
    if (!ready(state)) return;
    MapScreen& at = screen();
    gfx::Extent const extent{kWidth, kHeight};
    for (auto _ : state) {
        at.beginBatch(extent);
        at.main.draw2D(*at.batch, at.ui);
    }
    at.batch->begin({}, extent, 1);
    counters(state);
}
BENCHMARK(BM_MainWindowBatchFilling)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The sector centres the overlay draws the line between.
SectorPoint sectorCentres() {
    PanelGeometry const& geometry = panelGeometry();
    return [&geometry](game::Sector sector) {
        return std::pair<std::int32_t, std::int32_t>{
            static_cast<std::int32_t>(std::lround(geometry.gridOrigin.x + sector.x * geometry.sectorSize +
                                                  geometry.sectorSize / 2)),
            static_cast<std::int32_t>(std::lround(geometry.gridOrigin.y + sector.y * geometry.sectorSize +
                                                  geometry.sectorSize / 2))};
    };
}

void BM_SelectedFleetMovementLine(benchmark::State& state) {
    if (!ready(state)) return;
    MapScreen& at = screen();
    SectorPoint const centre = sectorCentres();
    std::size_t steps = 0;
    std::size_t segments = 0;
    for (auto _ : state) {
        game::movement::RoutePreview const* const route = at.main.movementLine(at.ui);
        if (route == nullptr) return state.SkipWithError("the selection has no movement line");
        std::vector<RouteSegment> const cut = routeSegments(*route, at.main.shownSystem, centre);
        steps = route->path.size();
        segments = cut.size();
        benchmark::DoNotOptimize(cut.data());
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_SelectedFleetMovementLine)->Unit(benchmark::kMicrosecond);

void BM_SelectedFleetMovementLinePlanned(benchmark::State& state) {
    if (!ready(state)) return;
    MapScreen& at = screen();
    game::Rules const& rules = *at.session->rules;
    game::GameState const& game = at.session->state;
    SectorPoint const centre = sectorCentres();
    std::size_t steps = 0;
    std::size_t segments = 0;
    for (auto _ : state) {
        std::optional<MoverKey> const key = movingSelection(rules, game, at.session->empire, at.main.vehicle, at.main.fleet);
        if (!key) return state.SkipWithError("the selection has no movement line");
        game::movement::RoutePreview const route = lineRoute(rules, game, *key);
        std::vector<RouteSegment> const cut = routeSegments(route, at.main.shownSystem, centre);
        steps = route.path.size();
        segments = cut.size();
        benchmark::DoNotOptimize(cut.data());
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_SelectedFleetMovementLinePlanned)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic::bench
