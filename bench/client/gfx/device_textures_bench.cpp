// 200 textures of 128 by 128 made and uploaded, then all drawn in one frame,
// on each device: goal at most 50 ms a round on lavapipe for Vulkan, with
// OpenGL (llvmpipe) measured beside it. The devices draw on real windows:
// run it through tests/support/run_with_screen.sh. A round ends when the
// GPU has finished; the textures are destroyed outside the timing.
#include "client/gfx/device.h"
#include "client/gfx/opengl_device.h"
#include "client/gfx/transform.h"
#include "client/gfx/vulkan_device.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::gfx::bench {
namespace {

constexpr int kTextures = 200;
constexpr int kSide = 128;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A window of its own for the device, made and destroyed around the run.
struct DeviceWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<Device> device;
    // Set from SDL_GetError when SDL or the window fails, and otherwise handed to the function
    // that creates the device; makeUploadAndDraw reports it when device is null.
    std::string error;

    explicit DeviceWindow(Backend backend) {
        if (!SDL_Init(SDL_INIT_VIDEO)) {
            error = SDL_GetError();
            // Leaves window and device null, which the destructor copes with.
            return;
        }
        DeviceOptions const options{false, false};
        if (backend == Backend::Vulkan) {
            window = SDL_CreateWindow("bench", kWidth, kHeight, SDL_WINDOW_VULKAN);
            if (window != nullptr) device = createVulkanDevice(window, options, error);
        } else {
            // SDL reads these attributes when it creates an OpenGL window and its context, so they
            // have to be set before SDL_CreateWindow.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            window = SDL_CreateWindow("bench", kWidth, kHeight, SDL_WINDOW_OPENGL);
            if (window != nullptr) device = createOpenGLDevice(window, options, error);
        }
        // Only a missing window takes SDL's message; when the window exists but the device does
        // not, the text from the device's creation stands.
        if (window == nullptr) error = SDL_GetError();
    }
    ~DeviceWindow() {
        // Members are destroyed after the destructor's body, when the window would already be
        // gone, so the device is released by hand first.
        device.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The pictures, made once: each a gradient of its own.
std::vector<std::vector<std::uint8_t>> pictures() {
    std::vector<std::vector<std::uint8_t>> made(kTextures);
    for (int t = 0; t < kTextures; ++t) {
        made[t].resize(std::size_t{kSide} * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Rows follow one another without padding, four bytes a pixel: x = 1, y = 2 lies
                // at (2 * 128 + 1) * 4 = byte 1028.
                std::uint8_t* const pixel = &made[t][(std::size_t{static_cast<std::size_t>(y)} * kSide + x) * 4];
                // Doubling spreads 0 to 127 over 0 to 254, so neither gradient wraps within the
                // byte; t stays below 200 and fits as it is.
                pixel[0] = static_cast<std::uint8_t>(x * 2);
                pixel[1] = static_cast<std::uint8_t>(y * 2);
                pixel[2] = static_cast<std::uint8_t>(t);
                pixel[3] = 255;
            }
        }
    }
    return made;
}

// One quad of 40 by 40 pixels per texture, on a grid over the window, one
// command each.
struct Scene {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;

    // The textures are made anew each round, so their handles go into the commands before the list
    // takes them. It needs at least as many handles as there are commands; both number kTextures
    // here.
    DrawList list(std::vector<TextureHandle> const& handles) {
        for (std::size_t i = 0; i < commands.size(); ++i) commands[i].texture = handles[i];
        DrawList drawn;
        drawn.transform = orthographicTransform(0, 0, kWidth, kHeight);
        drawn.vertices = vertices;
        drawn.indices = indices;
        drawn.commands = commands;
        return drawn;
    }
};

Scene scene() {
    Scene made;
    for (int t = 0; t < kTextures; ++t) {
        // Twenty quads fill a row of 800 pixels, and 200 make ten rows, 400 pixels high, so all
        // lie inside the window. Texture 47 lands at x = 7 * 40 = 280, y = 2 * 40 = 80.
        float const x = static_cast<float>(t % 20 * 40);
        float const y = static_cast<float>(t / 20 * 40);
        auto const first = static_cast<std::uint32_t>(made.vertices.size());
        std::array<std::uint8_t, 4> const white{255, 255, 255, 255};
        made.vertices.push_back({x, y, 0, 0, white, 0, 0});
        made.vertices.push_back({x + 40, y, 1, 0, white, 0, 0});
        made.vertices.push_back({x + 40, y + 40, 1, 1, white, 0, 0});
        made.vertices.push_back({x, y + 40, 0, 1, white, 0, 0});
        auto const firstIndex = static_cast<std::uint32_t>(made.indices.size());
        // Two triangles share the corners 0 and 2. For the fourth quad first is 12, which gives
        // the indices 12, 13, 14, 12, 14, 15.
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) made.indices.push_back(first + corner);
        // The texture is filled in later by list(). The indices already count from the start of
        // the shared vertex array, so no vertex offset is added, and the clip rectangle is the
        // whole window.
        made.commands.push_back(DrawCommand{0, firstIndex, 6, 0, 0, 0, kWidth, kHeight});
    }
    return made;
}

void makeUploadAndDraw(benchmark::State& state, Backend backend) {
    DeviceWindow const target(backend);
    if (!target.device) {
        state.SkipWithError(("no device: " + target.error).c_str());
        return;
    }
    Device& device = *target.device;
    std::vector<std::vector<std::uint8_t>> const pixels = pictures();
    Scene drawn = scene();
    std::vector<TextureHandle> handles(kTextures);
    for (auto _ : state) {
        for (int t = 0; t < kTextures; ++t) {
            handles[t] = device.createTexture(TextureDesc{kSide, kSide, TextureFilter::Linear, "bench"},
                                              pixels[t].data());
        }
        if (!device.beginFrame({0, 0, 0, 1})) {
            state.SkipWithError("the window gave no frame");
            break;
        }
        device.draw(drawn.list(handles));
        device.endFrame();
        // Besides bringing the GPU's work into the measured time, this leaves the GPU done with
        // the textures before they are destroyed below.
        device.waitIdle();
        state.PauseTiming();
        for (TextureHandle const handle : handles) device.destroyTexture(handle);
        state.ResumeTiming();
    }
    state.counters["textures"] = kTextures;
}

void BM_VulkanTexturesMadeAndDrawn(benchmark::State& state) { makeUploadAndDraw(state, Backend::Vulkan); }
void BM_OpenGLTexturesMadeAndDrawn(benchmark::State& state) { makeUploadAndDraw(state, Backend::OpenGL); }

// Waiting for the GPU takes wall time but little CPU time on this thread, so the runs are measured
// by real time.
BENCHMARK(BM_VulkanTexturesMadeAndDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenGLTexturesMadeAndDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vastrel::gfx::bench
