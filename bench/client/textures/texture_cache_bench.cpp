// The texture cache on the OpenGL device: a picture already made, asked for
// as the classic windows ask every frame (goal: at most 1 µs), and the first
// use of a 660 by 660 BMP, the size of a system picture: read, decoded and
// uploaded (goal: at most 5 ms). The device needs a screen: run the program
// under tests/support/run_with_screen.sh.
#include "client/gfx/opengl_device.h"
#include "client/opengl_window.h"
#include "client/textures/texture_cache.h"

#include "support/test_pictures.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

constexpr char kSystem[] = "Pictures/Systems/1024X768/Nebula.bmp";
constexpr char kSheet[] = "Pictures/Game/General.bmp";

// An installation of two pictures in the working folder.
fs::path benchInstallation() {
    fs::path const root = fs::absolute("texture-cache-bench");
    auto write = [&](char const* name, std::uint32_t side) {
        fs::create_directories((root / name).parent_path());
        std::ofstream out(root / name, std::ios::binary | std::ios::trunc);
        out << test::paintedBmp(side, side, [](std::uint32_t x, std::uint32_t y) {
            return test::Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                              static_cast<std::uint8_t>(x ^ y), 255};
        });
    };
    write(kSystem, 660);
    write(kSheet, 64);
    return root;
}

// A window and an OpenGL device; none when there is no screen.
struct Screen : bench::OpenGLWindow {
    Screen() : OpenGLWindow("texture cache bench", 64, 64) {}
};

Screen& screen() {
    static Screen made;
    return made;
}

void BM_CachedPicture(benchmark::State& state) {
    if (!screen().device) return state.SkipWithError("no OpenGL device (run under run_with_screen.sh)");
    TextureCache cache(*screen().device, MediaFiles(benchInstallation()));
    // A cache as full as a game's: a thousand entries around the one asked.
    for (int i = 0; i < 1000; ++i) (void)cache.region(kSheet, i % 64, i / 64, 1, 1, true);
    if (cache.picture(kSystem, false).empty()) return state.SkipWithError("the picture did not load");
    for (auto _ : state) benchmark::DoNotOptimize(cache.picture(kSystem, false));
}
BENCHMARK(BM_CachedPicture);

void BM_FirstUseOfASystemPicture(benchmark::State& state) {
    if (!screen().device) return state.SkipWithError("no OpenGL device (run under run_with_screen.sh)");
    TextureCache cache(*screen().device, MediaFiles(benchInstallation()));
    bool nearest = false;
    for (auto _ : state) {
        // A new filter drops the texture, so each round makes it anew.
        state.PauseTiming();
        nearest = !nearest;
        cache.setFilter(nearest ? gfx::TextureFilter::Nearest : gfx::TextureFilter::Linear);
        screen().device->waitIdle();
        state.ResumeTiming();
        Picture const made = cache.picture(kSystem, false);
        screen().device->waitIdle();
        if (made.empty()) return state.SkipWithError("the picture did not load");
    }
}
BENCHMARK(BM_FirstUseOfASystemPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client
