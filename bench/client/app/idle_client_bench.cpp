// The classic mode left alone, as a player leaves a client open: the
// processor time of the whole process (the driver's threads with it) over
// 10 s without input, by getrusage, on the title screen, the Multiplayer
// screen and the main window of a started game, with OpenGL (llvmpipe) and
// Vulkan (lavapipe) on the virtual screen (run it through
// tests/support/run_with_screen.sh). Goal: at most 0.3 s in the 10 s.
#include "client/app/app.h"
#include "client/app/no_boxes.h"
#include "client/app/stop_request.h"
#include "client/classic/mode/classic_mode.h"
#include "client/settings/settings.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace vastrel::client::bench {
namespace {

constexpr double kSettleSeconds = 2;
constexpr double kIdleSeconds = 10;

double processCpuSeconds() {
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    auto const seconds = [](timeval const& value) {
        return static_cast<double>(value.tv_sec) + static_cast<double>(value.tv_usec) / 1e6;
    };
    return seconds(used.ru_utime) + seconds(used.ru_stime);
}

// The sound's per-pass call, which the loop also makes while it rests: it
// takes the processor time once the start has settled and again 10 s
// later, and then asks the loop to end.
class IdleWatch final : public audiomix::FrameAudio {
public:
    void update() override {
        double const since = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        if (since >= kSettleSeconds && cpuAtSettle < 0) cpuAtSettle = processCpuSeconds();
        if (since >= kSettleSeconds + kIdleSeconds && cpuAtEnd < 0) {
            cpuAtEnd = processCpuSeconds();
            requestStop("the benchmark");
        }
    }
    void setBackground(bool) override {}

    double cpuAtSettle = -1;
    double cpuAtEnd = -1;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

enum Screen : std::int64_t { Title, Multiplayer, MainWindow };

void BM_IdleClient(benchmark::State& state) {
    classic::setNoBoxes(true);
    Settings const saved = settings();
    settings().vsync = true;
    settings().frame_limit = 0;
    settings().show_fps = false;
    for (auto _ : state) {
        App app(standardDeviceFactories(), startClassicMode);
        IdleWatch watch;
        app.useAudio(watch);
        AppOptions options;
        options.classicDir = std::string(VASTREL_TEST_DATA) + "/classic";
        options.renderer = static_cast<std::int32_t>(state.range(1));
        options.noDialogs = true;
        options.noAudio = true;
        options.windowWidth = 1280;
        options.windowHeight = 1024;
        options.seed = 5;
        options.seedGiven = true;
        if (state.range(0) == Multiplayer) options.openWindow = "multiplayer";
        if (state.range(0) == MainWindow) options.quickStart = true;
        int const exitCode = app.run(options);
        clearStopRequest();
        if (exitCode != 0 || watch.cpuAtEnd < 0) {
            state.SkipWithError("the client did not run its 10 s");
            break;
        }
        double const used = watch.cpuAtEnd - watch.cpuAtSettle;
        state.counters["cpu_s_in_10s"] = used;
        state.counters["goal_s"] = 0.3;
        state.SetIterationTime(used);
    }
    settings() = saved;
    classic::setNoBoxes(false);
}
// Screen, then renderer: 1 Vulkan, 2 OpenGL.
BENCHMARK(BM_IdleClient)
    ->ArgNames({"screen", "renderer"})
    ->ArgsProduct({{Title, Multiplayer, MainWindow}, {1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vastrel::client::bench
