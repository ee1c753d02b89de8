// A scripted run of the stand-in mode with 100 open Dear ImGui windows on
// the OpenGL device (llvmpipe on the virtual screen: run it through
// tests/support/run_with_screen.sh): the median time from a frame's start
// to the device's endFrame, goal at most 12 ms at 1600x900, the minor page
// faults of a frame, goal under 100, and the heap allocations of
// the App's own per-frame code, goal none. The same run on a device that
// draws nothing (gfx/recording_device.h) gives the client's own processor
// time for a frame, apart from the driver's: goal at most 1.0 ms. The allocations counted are
// operator new's on the main thread, less those made inside the mode's and
// the device's calls (Dear ImGui and the windowing library allocate through
// malloc and are not counted at all).
#include "client/app/app.h"
#include "client/app/no_boxes.h"
#include "client/classic/mode/classic_mode.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/input_script.h"
#include "client/settings/settings.h"
#include "support/this_process.h"

#include "gfx/recording_device.h"
#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace vastrel::client::bench {
namespace {

constexpr int kWindows = 100;
constexpr int kFrames = 300;
constexpr int kWarmUpFrames = 30;

std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// What the frames took; the allocations made inside the mode's and the
// device's calls go to `others`, so that the rest are the App's own.
struct Frames {
    std::vector<std::uint64_t> startNs;
    std::vector<std::uint64_t> durationsNs;  // start to endFrame's return
    std::uint64_t startCpuNs = 0;
    std::vector<std::uint64_t> cpuNs;  // the main thread's processor time in the same span
    long startFaults = 0;
    std::vector<long> pageFaults;  // the process's minor page faults in the same span
    std::vector<std::uint64_t> allocations;  // the App's own, in the same span
    std::uint64_t startAllocations = 0;
    std::uint64_t others = 0;
    std::uint64_t othersAtStart = 0;
    // The counted calls open now: a device call made inside the mode's
    // (a texture made while it draws) is counted by the outer one alone.
    int othersOpen = 0;
    // Of the span: the mode's update, the device's draw calls and its
    // endFrame (the swap, where llvmpipe finishes drawing).
    std::vector<std::uint64_t> updateNs;
    std::vector<std::uint64_t> drawNs;
    std::vector<std::uint64_t> swapNs;
};



std::uint64_t median(std::vector<std::uint64_t> values, std::size_t skip) {
    if (values.size() <= skip) return 0;
    values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(skip));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Counts the allocations of a call as someone else's, once however deeply
// such calls nest.
class NotTheApps {
public:
    explicit NotTheApps(Frames& frames) : frames_(frames), before_(test::threadAllocationCount()) {
        ++frames_.othersOpen;
    }
    ~NotTheApps() {
        if (--frames_.othersOpen == 0) frames_.others += test::threadAllocationCount() - before_;
    }
    NotTheApps(NotTheApps const&) = delete;
    NotTheApps& operator=(NotTheApps const&) = delete;

private:
    Frames& frames_;
    std::uint64_t before_;
};

// The sound's per-frame call is the first thing of a pass: the frame's start.
class FrameStart final : public audiomix::FrameAudio {
public:
    explicit FrameStart(Frames& frames) : frames_(frames) {}
    void update() override {
        frames_.startNs.push_back(nowNs());
        frames_.startCpuNs = vastrel::test::threadCpuNanoseconds();
        frames_.startFaults = vastrel::test::minorPageFaults();
        frames_.drawNs.push_back(0);
        frames_.startAllocations = test::threadAllocationCount();
        frames_.othersAtStart = frames_.others;
    }
    void setBackground(bool) override {}

private:
    Frames& frames_;
};

class TimedDevice final : public gfx::Device {
public:
    TimedDevice(std::unique_ptr<gfx::Device> inner, Frames& frames) : inner_(std::move(inner)), frames_(frames) {}

    gfx::Backend backend() const override { return inner_->backend(); }
    std::string const& info() const override { return inner_->info(); }
    gfx::TextureHandle createTexture(gfx::TextureDesc const& desc, std::uint8_t const* pixels) override {
        NotTheApps const counted(frames_);
        return inner_->createTexture(desc, pixels);
    }
    void updateTexture(gfx::TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch) override {
        NotTheApps const counted(frames_);
        inner_->updateTexture(handle, x, y, width, height, pixels, pitch);
    }
    void destroyTexture(gfx::TextureHandle handle) override {
        NotTheApps const counted(frames_);
        inner_->destroyTexture(handle);
    }
    std::optional<gfx::Extent> beginFrame(std::array<float, 4> const& clear) override {
        NotTheApps const counted(frames_);
        return inner_->beginFrame(clear);
    }
    void draw(gfx::DrawList const& list) override {
        NotTheApps const counted(frames_);
        std::uint64_t const start = nowNs();
        inner_->draw(list);
        if (!frames_.drawNs.empty()) frames_.drawNs.back() += nowNs() - start;
    }
    void endFrame() override {
        {
            NotTheApps const counted(frames_);
            std::uint64_t const start = nowNs();
            inner_->endFrame();
            frames_.swapNs.push_back(nowNs() - start);
        }
        if (frames_.startNs.empty()) return;
        frames_.durationsNs.push_back(nowNs() - frames_.startNs.back());
        frames_.cpuNs.push_back(vastrel::test::threadCpuNanoseconds() - frames_.startCpuNs);
        frames_.pageFaults.push_back(vastrel::test::minorPageFaults() - frames_.startFaults);
        frames_.allocations.push_back(test::threadAllocationCount() - frames_.startAllocations -
                                      (frames_.others - frames_.othersAtStart));
    }
    bool keepFrame() override {
        NotTheApps const counted(frames_);
        return inner_->keepFrame();
    }
    bool restoreKeptFrame() override {
        NotTheApps const counted(frames_);
        return inner_->restoreKeptFrame();
    }
    void setVsync(bool on) override { inner_->setVsync(on); }
    void requestCapture() override { inner_->requestCapture(); }
    std::optional<gfx::Capture> takeCapture() override { return inner_->takeCapture(); }
    void waitIdle() override { inner_->waitIdle(); }

private:
    std::unique_ptr<gfx::Device> inner_;
    Frames& frames_;
};

// The stand-in with 100 windows of text open over it.
class HundredWindows final : public Mode {
public:
    HundredWindows(std::unique_ptr<Mode> standIn, Frames& frames) : standIn_(std::move(standIn)), frames_(frames) {}

    script::EventOutcome handleEvent(SDL_Event const& event) override {
        NotTheApps const counted(frames_);
        return standIn_->handleEvent(event);
    }
    std::int32_t exitCode() const override { return standIn_->exitCode(); }
    bool onQuitRequest() override { return standIn_->onQuitRequest(); }
    bool update(FrameState const& frame) override {
        NotTheApps const counted(frames_);
        std::uint64_t const start = nowNs();
        for (int window = 0; window < kWindows; ++window) {
            char title[32];
            std::snprintf(title, sizeof title, "Window %d", window);
            ImGui::SetNextWindowPos(ImVec2(static_cast<float>(window % 10 * 150), static_cast<float>(window / 10 * 80)),
                                    ImGuiCond_FirstUseEver);
            ImGui::SetNextWindowSize(ImVec2(300, 160), ImGuiCond_FirstUseEver);
            ImGui::Begin(title);
            for (int line = 0; line < 6; ++line) {
                ImGui::Text("Colony %d of window %d: 1234 production, 5678 research", line, window);
            }
            ImGui::End();
        }
        bool const goOn = standIn_->update(frame);
        frames_.updateNs.push_back(nowNs() - start);
        return goOn;
    }
    void draw(gfx::DrawBatch& batch, std::int32_t width, std::int32_t height) override {
        NotTheApps const counted(frames_);
        standIn_->draw(batch, width, height);
    }
    void idle() override { standIn_->idle(); }
    void rescale() override { standIn_->rescale(); }
    std::array<float, 4> clearColour() const override { return standIn_->clearColour(); }
    script::Probe const* probe() const override {
        NotTheApps const counted(frames_);
        return standIn_->probe();
    }

private:
    std::unique_ptr<Mode> standIn_;
    Frames& frames_;
};

void BM_ScriptedFrameWithHundredWindows(benchmark::State& state) {
    classic::setNoBoxes(true);
    settings().vsync = false;
    settings().frame_limit = 0;
    settings().show_fps = false;
    // A player who has started a lesson: for a new one the title screen
    // under the windows pulses the Tutorial outline in front of a still
    // picture, which the App then puts back from a kept copy instead of
    // drawing the windows.
    bool const wasStarted = classic::classicSettings().started;
    classic::classicSettings().started = true;
    for (auto _ : state) {
        Frames frames;
        // Room for every frame, so that the counting itself allocates
        // nothing while the frames run.
        frames.startNs.reserve(kFrames + 2);
        frames.durationsNs.reserve(kFrames + 2);
        frames.cpuNs.reserve(kFrames + 2);
        frames.pageFaults.reserve(kFrames + 2);
        frames.allocations.reserve(kFrames + 2);
        frames.updateNs.reserve(kFrames + 2);
        frames.drawNs.reserve(kFrames + 2);
        frames.swapNs.reserve(kFrames + 2);
        DeviceFactories devices;
        DeviceFactory const opengl = standardDeviceFactories().opengl;
        bool const recording = state.range(2) != 0;
        auto const wide = static_cast<std::uint32_t>(state.range(0));
        auto const high = static_cast<std::uint32_t>(state.range(1));
        devices.opengl = [&](SDL_Window* window, gfx::DeviceOptions const& options, std::string& error) {
            std::unique_ptr<gfx::Device> inner;
            if (recording) {
                auto made = std::make_unique<gfx::bench::RecordingDevice>(gfx::Extent{wide, high});
                // Only the client's own work is timed.
                made->measuresPixels = false;
                inner = std::move(made);
            } else {
                inner = opengl(window, options, error);
            }
            if (!inner) return inner;
            return std::unique_ptr<gfx::Device>(std::make_unique<TimedDevice>(std::move(inner), frames));
        };
        App app(std::move(devices), [&](ModeContext const& context, ClassicOptions const& options,
                                        std::string& error, std::int32_t& exitCode) -> std::unique_ptr<Mode> {
            std::unique_ptr<Mode> standIn = startClassicMode(context, options, error, exitCode);
            if (!standIn) return standIn;
            return std::make_unique<HundredWindows>(std::move(standIn), frames);
        });
        FrameStart start(frames);
        app.useAudio(start);

        AppOptions options;
        options.classicDir = std::string(VASTREL_TEST_DATA) + "/classic";
        options.renderer = 2;
        options.vsync = false;
        options.noDialogs = true;
        options.noAudio = true;
        options.windowWidth = static_cast<std::int32_t>(state.range(0));
        options.windowHeight = static_cast<std::int32_t>(state.range(1));
        std::vector<learn::Problem> problems;
        options.inputScript = script::parseInputScript("wait " + std::to_string(kFrames) + "\n", "bench.txt", problems);
        int const exitCode = app.run(options);
        if (exitCode != 0 || frames.durationsNs.size() <= static_cast<std::size_t>(kWarmUpFrames)) {
            state.SkipWithError("the scripted run did not play its frames");
            break;
        }

        std::vector<std::uint64_t> steady(frames.durationsNs.begin() + kWarmUpFrames, frames.durationsNs.end());
        std::sort(steady.begin(), steady.end());
        std::uint64_t appAllocations = 0;
        for (std::size_t at = kWarmUpFrames; at < frames.allocations.size(); ++at) {
            appAllocations += frames.allocations[at];
        }
        state.counters["median_ms"] = static_cast<double>(steady[steady.size() / 2]) / 1e6;
        state.counters["p90_ms"] = static_cast<double>(steady[steady.size() * 9 / 10]) / 1e6;
        state.counters["frames"] = static_cast<double>(steady.size());
        state.counters["update_ms"] = static_cast<double>(median(frames.updateNs, kWarmUpFrames)) / 1e6;
        state.counters["draw_ms"] = static_cast<double>(median(frames.drawNs, kWarmUpFrames)) / 1e6;
        state.counters["swap_ms"] = static_cast<double>(median(frames.swapNs, kWarmUpFrames)) / 1e6;
        state.counters["cpu_ms"] = static_cast<double>(median(frames.cpuNs, kWarmUpFrames)) / 1e6;
        std::vector<long> faults(frames.pageFaults.begin() + kWarmUpFrames, frames.pageFaults.end());
        std::sort(faults.begin(), faults.end());
        state.counters["page_faults_per_frame"] = faults.empty() ? 0 : static_cast<double>(faults[faults.size() / 2]);
        state.counters["page_fault_goal"] = 100;
        if (state.range(0) == 1600 && state.range(1) == 900 && state.range(2) == 0) state.counters["goal_ms"] = 12;
        // The rest of the span: the App's own work with Dear ImGui's frame
        // and the renderer backend's, less the device's and the mode's.
        std::vector<std::uint64_t> rest;
        for (std::size_t at = 0; at < frames.durationsNs.size(); ++at) {
            std::uint64_t const others = frames.updateNs[at] + frames.drawNs[at] + frames.swapNs[at];
            rest.push_back(frames.durationsNs[at] > others ? frames.durationsNs[at] - others : 0);
        }
        state.counters["rest_ms"] = static_cast<double>(median(rest, kWarmUpFrames)) / 1e6;
        state.counters["app_allocations"] = static_cast<double>(appAllocations);
        state.counters["first_frames_app_allocations"] = static_cast<double>(
            std::accumulate(frames.allocations.begin(), frames.allocations.begin() + kWarmUpFrames, std::uint64_t{0}));
        state.SetIterationTime(static_cast<double>(steady[steady.size() / 2]) / 1e9);
    }
    classic::classicSettings().started = wasStarted;
    classic::setNoBoxes(false);
}
// The client's own window size, and the smallest it allows, on OpenGL;
// then on the device that draws nothing.
BENCHMARK(BM_ScriptedFrameWithHundredWindows)
    ->ArgNames({"width", "height", "recording"})
    ->Args({1600, 900, 0})
    ->Args({800, 600, 0})
    ->Args({1600, 900, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::bench
