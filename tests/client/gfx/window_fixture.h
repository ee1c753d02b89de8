#pragma once
// Window tests of the graphics device: one OpenGL window per test program
// (on the virtual screen tests/support/run_with_screen.sh gives it), a
// device per test, and lists of quads in pixel space.

#include "client/gfx/device.h"
#include "client/gfx/opengl_device.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::gfx::test {

using Rgba = std::array<std::uint8_t, 4>;

// The window of the program, made on first use with the context attributes
// the client sets; it lives until the program ends.
SDL_Window* testWindow();
inline constexpr int kWindowWidth = 160;
inline constexpr int kWindowHeight = 100;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { device.reset(); }

    // Another device on the test window, as the test asks for it.
    std::unique_ptr<Device> makeDevice(DeviceOptions const& options, GlHooks hooks, std::string& error);

    std::unique_ptr<Device> device;
};

// A device test on the test window resized to a scene's size for the test,
// and back to the usual size after it.
template <int Width, int Height>
class SizedDeviceTest : public DeviceTest {
protected:
    void SetUp() override {
        ASSERT_NE(testWindow(), nullptr);
        SDL_SetWindowSize(testWindow(), Width, Height);
        SDL_SyncWindow(testWindow());
        DeviceTest::SetUp();
    }
    void TearDown() override {
        DeviceTest::TearDown();
        SDL_SetWindowSize(testWindow(), kWindowWidth, kWindowHeight);
        SDL_SyncWindow(testWindow());
    }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Quads added one after the other; each command covers the quads added
// since the previous one.
class ListBuilder {
public:
    // A quad from (x, y) to (x + width, y + height) with the given texture or
    // shape coordinates at its corners.
    ListBuilder& quad(Rect const& at, Rgba colour, VertexMode mode = VertexMode::Textured, float param = 0,
                      Rect const& uv = Rect{0, 0, 1, 1});
    // Ends a command: its texture and clip rectangle (the whole window when
    // none is given).
    ListBuilder& command(TextureHandle texture, std::optional<std::array<std::int64_t, 4>> clip = std::nullopt);
    // A command of no indices at the current position.
    ListBuilder& emptyCommand(TextureHandle texture);

    [[nodiscard]] DrawList list(int width = kWindowWidth, int height = kWindowHeight) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::uint32_t commandStart_ = 0;
};

// Draws the lists in one frame cleared to `clear` and gives its capture.
std::optional<Capture> drawFrame(Device& device, std::array<float, 4> const& clear,
                                 std::vector<DrawList> const& lists);

Rgba pixelAt(Capture const& capture, int x, int y);

inline constexpr std::array<float, 4> kBlack{0, 0, 0, 1};
inline constexpr Rgba kOrange{200, 100, 50, 255};
inline constexpr Rect kWhole{0, 0, kWindowWidth, kWindowHeight};

// A 1x1 texture of one colour.
TextureHandle solidTexture(Device& device, Rgba colour, std::string label = "solid");

// What one full-window quad of `colour` drawn with `texture` leaves at the
// window's centre.
Rgba drawnWith(Device& device, TextureHandle texture, Rgba colour);

// A 4x4 checkerboard of light and dark squares whose blue grows from left to
// right.
TextureHandle checkerTexture(Device& device, TextureFilter filter);

}  // namespace vastrel::gfx::test
