// The classic mode left alone, as a player leaves a client open: the
// processor time of the whole process (the driver's threads with it) over
// 10 s without input, on the title screen for a new player
// (the Tutorial button's outline pulses) and for one who has started a
// lesson, the Multiplayer screen and the main window of a started game, at
// 1280x1024 with OpenGL (llvmpipe) and
// Vulkan (lavapipe) on the virtual screen (run it through
// tests/support/run_with_screen.sh). Goal: at most 0.3 s in the 10 s.
#include "core/text_encoding.h"
#include "support/this_process.h"
#include "client/app/app.h"
#include "client/app/no_boxes.h"
#include "client/app/stop_request.h"
#include "client/classic/mode/classic_mode.h"
#include "client/classic/settings/classic_settings.h"
#include "client/settings/settings.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vastrel::client::bench {
namespace {

constexpr double kSettleSeconds = 2;
constexpr double kIdleSeconds = 10;


// The sound's per-pass call, which the loop also makes while it rests: it
// takes the processor time once the start has settled and again 10 s
// later, and then asks the loop to end.
class IdleWatch final : public audiomix::FrameAudio {
public:
    void update() override {
        double const since = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        if (since >= kSettleSeconds && cpuAtSettle < 0) cpuAtSettle = vastrel::test::processCpuSeconds();
        if (since >= kSettleSeconds + kIdleSeconds && cpuAtEnd < 0) {
            cpuAtEnd = vastrel::test::processCpuSeconds();
            requestStop("the benchmark");
        }
    }
    void setBackground(bool) override {}

    double cpuAtSettle = -1;
    double cpuAtEnd = -1;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

enum Screen : std::int64_t { Title, TitleAfterLesson, Multiplayer, MainWindow };

// A user folder of the run's own, so that the title screen's player is the
// one the case names and not whoever runs the benchmark.
class OwnUserFolder {
public:
    explicit OwnUserFolder(bool lessonStarted) {
        folder_ = std::filesystem::temp_directory_path() / ("vastrel-idle-bench-" + std::to_string(vastrel::test::processId()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "classic_settings.toml") << (lessonStarted ? "[learn]\nstarted = true\n" : "");
        if (char const* const before = std::getenv("VASTREL_USER_DIR")) before_ = before;
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(folder_));
    }
    ~OwnUserFolder() {
        if (before_) {
            vastrel::test::setVariable("VASTREL_USER_DIR", *before_);
        } else {
            vastrel::test::setVariable("VASTREL_USER_DIR", std::nullopt);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    OwnUserFolder(OwnUserFolder const&) = delete;
    OwnUserFolder& operator=(OwnUserFolder const&) = delete;

private:
    std::filesystem::path folder_;
    std::optional<std::string> before_;
};

void BM_IdleClient(benchmark::State& state) {
    classic::setNoBoxes(true);
    Settings const saved = settings();
    settings().vsync = true;
    settings().frame_limit = 0;
    settings().show_fps = false;
    for (auto _ : state) {
        OwnUserFolder const user(state.range(0) == TitleAfterLesson);
        // The classic settings are read once a process: the case's player
        // is set on them as well.
        classic::classicSettings().started = state.range(0) == TitleAfterLesson;
        classic::classicSettings().lessons_done.clear();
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
// Screen (0 the title for a new player, 1 after a lesson, 2 Multiplayer,
// 3 the main window), then renderer: 1 Vulkan, 2 OpenGL.
BENCHMARK(BM_IdleClient)
    ->ArgNames({"screen", "renderer"})
    ->ArgsProduct({{Title, TitleAfterLesson, Multiplayer, MainWindow}, {1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vastrel::client::bench
