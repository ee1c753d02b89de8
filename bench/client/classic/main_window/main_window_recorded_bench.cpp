// The main window over a large game (main_window_map_game.h: 255 systems,
// 500 vehicles in the shown system, a selected fleet of 20 ships with ten
// orders) at 1280x1024 on a device that draws nothing
// (gfx/recording_device.h): the client's own processor time for a whole
// frame, from its start to the device's last draw call (goal: at most
// 1.0 ms), the heap allocations of a steady frame (goal: none), and what
// the frame hands a renderer to fill: commands, triangles and the pixels
// covered over the window's (the overdraw; goal: at most 3.0). It needs no
// screen.
#include "main_window_scene.h"

#include "gfx/recording_device.h"

#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <ctime>

namespace vastrel::client::classic::bench {
namespace {

constexpr std::uint32_t kWidth = 1280;
constexpr std::uint32_t kHeight = 1024;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The device comes first, so that it outlives the scene drawn on it.
struct RecordedMap {
    gfx::bench::RecordingDevice device{gfx::Extent{kWidth, kHeight}};
    MainWindowScene scene{device, kWidth, kHeight};

    void frame() { scene.frame(); }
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
