#pragma once
// The client's 2D graphics device: RGBA textures behind handles, one frame
// at a time, and one kind of drawing (DrawList) through one shader. It knows
// nothing of windows' contents, widgets or the game.
//
// Each frame: beginFrame; when it gave a size, any number of draw calls,
// optionally requestCapture, then endFrame; then takeCapture. Texture calls
// may come at any time. draw and endFrame do nothing unless the last
// beginFrame gave a size. Every call belongs to the main thread.
//
// A device keeps one picture of a frame for later ones (keepFrame,
// restoreKeptFrame): a screen at rest but for a small moving part puts its
// still part back at the price of a copy instead of drawing it again.

#include "client/gfx/backend.h"
#include "client/gfx/draw_list.h"
#include "client/gfx/texture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::gfx {

// Given to both device factories.
struct DeviceOptions {
    bool vsync = true;        // wait for the display's refresh
    bool validation = false;  // ask the driver for debug messages and log them
};

struct Extent {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A finished frame: width x height x 4 bytes of RGBA, top row first, every
// alpha byte 255.
struct Capture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

class Device {
public:
    Device() = default;
    Device(Device const&) = delete;
    Device& operator=(Device const&) = delete;
    virtual ~Device() = default;

    [[nodiscard]] virtual Backend backend() const = 0;
    // The driver's renderer and version, for the log.
    [[nodiscard]] virtual std::string const& info() const = 0;

    // `pixels` holds height rows of width x 4 bytes, or is null for a
    // texture of transparent black. Handle 0 when the device cannot hold a
    // texture of that size.
    virtual TextureHandle createTexture(TextureDesc const& desc, std::uint8_t const* pixels) = 0;
    // Replaces a rectangle; `pitch` is the bytes from one row of `pixels` to
    // the next. Ignored for a handle that is not live and for an empty
    // rectangle.
    virtual void updateTexture(TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch) = 0;
    // Ignored for a handle that is not live and for the white texture.
    virtual void destroyTexture(TextureHandle handle) = 0;

    // Starts a frame cleared to `clear` (straight RGBA); nothing when there
    // is nothing to draw on (a minimised or empty window).
    virtual std::optional<Extent> beginFrame(std::array<float, 4> const& clear) = 0;
    // Draws over what the frame holds. Commands whose texture is not live
    // draw with the white texture.
    virtual void draw(DrawList const& list) = 0;
    // Serves a capture request, then shows the frame.
    virtual void endFrame() = 0;

    // Inside a frame: keeps a copy of what the frame holds so far, in place
    // of any picture kept before. False, keeping nothing, when the device
    // cannot copy its frames.
    virtual bool keepFrame() = 0;
    // Inside a frame: replaces what the frame holds with the kept picture.
    // False, changing nothing, when no picture of this frame's size is
    // kept. Changing or destroying a texture lets the kept picture go,
    // since what it showed may have changed.
    virtual bool restoreKeptFrame() = 0;

    virtual void setVsync(bool on) = 0;
    // The driver refused the vertical sync last asked for.
    [[nodiscard]] virtual bool vsyncRefused() const { return false; }
    // The next endFrame of a drawn frame copies the finished picture.
    virtual void requestCapture() = 0;
    // The pending capture, handed over once.
    virtual std::optional<Capture> takeCapture() = 0;
    // Returns when the GPU has finished all work.
    virtual void waitIdle() = 0;
};

}  // namespace vastrel::gfx
