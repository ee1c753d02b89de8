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
#include "main_window_scene.h"

#include "client/classic/mode/make_screen.h"
#include "client/opengl_window.h"
#include "gfx/recording_device.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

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
    MainWindowScene scene;

    explicit OpenedOverMap(gfx::Device& drawOn) : scene(drawOn, kWidth, kHeight) {}

    void frame() { scene.frame(); }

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
        at->scene.window = makeScreen(id, ScreenArgs{});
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
