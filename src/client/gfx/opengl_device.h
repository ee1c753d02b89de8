#pragma once
// The graphics device on OpenGL 3.3 core profile.

#include "client/gfx/device.h"
#include "client/gfx/opengl_functions.h"
#include "client/gfx/texture_table.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_GLContextState;

namespace vastrel::gfx {

// What the device asks of the windowing library beyond the context itself;
// a test stands in for a driver through these. Empty members use the
// windowing library (SDL_GL_GetProcAddress, SDL_GL_SetSwapInterval).
struct GlHooks {
    GlLookup lookup;
    std::function<bool(int interval)> setSwapInterval;
};

// Makes the device on a window created for OpenGL after the context
// attributes were set (version 3.3, core profile, forward-compatible plus
// the debug flag when validation is asked, double buffering, no depth or
// stencil buffer). Gives nothing, with `error` set, when it cannot; never
// throws. The device must go before the window.
[[nodiscard]] std::unique_ptr<Device> createOpenGLDevice(SDL_Window* window, DeviceOptions const& options,
                                                         std::string& error, GlHooks hooks = {});

class OpenGLDevice final : public Device {
public:
    ~OpenGLDevice() override;

    [[nodiscard]] Backend backend() const override { return Backend::OpenGL; }
    [[nodiscard]] std::string const& info() const override { return info_; }

    TextureHandle createTexture(TextureDesc const& desc, std::uint8_t const* pixels) override;
    void updateTexture(TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::uint8_t const* pixels, std::int32_t pitch) override;
    void destroyTexture(TextureHandle handle) override;

    std::optional<Extent> beginFrame(std::array<float, 4> const& clear) override;
    void draw(DrawList const& list) override;
    void endFrame() override;
    bool keepFrame() override;
    bool restoreKeptFrame() override;

    void setVsync(bool on) override;
    [[nodiscard]] bool vsyncRefused() const override { return vsyncRefused_; }
    void requestCapture() override { captureRequested_ = true; }
    std::optional<Capture> takeCapture() override;
    void waitIdle() override;

private:
    friend std::unique_ptr<Device> createOpenGLDevice(SDL_Window*, DeviceOptions const&, std::string&, GlHooks);
    OpenGLDevice(SDL_Window* window, GlHooks hooks);

    // The creation steps after the context exists; false with `error` set.
    bool open(DeviceOptions const& options, std::string& error);
    GLuint compileShader(GLenum stage, std::string_view source, std::string& log);
    [[nodiscard]] GLuint textureName(TextureHandle handle) const;
    // The kept picture: a texture of the frame's size behind a framebuffer.
    bool makeKeptTarget();
    void dropKeptTarget();
    // Copies the whole frame between the window's framebuffer and the kept one.
    void copyFrame(GLuint from, GLuint to);
    // Clears the frame if nothing has drawn into it yet.
    void clearIfPending();

    SDL_Window* window_;
    SDL_GLContextState* context_ = nullptr;
    GlHooks hooks_;
    GlFunctions gl_;
    bool vsync_ = false;
    bool vsyncRefused_ = false;
    std::string info_;
    GLuint program_ = 0;
    GLint transformLocation_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLint maxTextureSize_ = 0;  // 0 when the driver does not say
    TextureTable<GLuint> textures_;
    TextureHandle white_ = 0;
    Extent frameSize_;
    GLuint keptFramebuffer_ = 0;
    GLuint keptTexture_ = 0;
    Extent keptTargetSize_;
    bool keptValid_ = false;  // the target holds a frame's picture
    bool frameActive_ = false;
    // The frame's clear waits for its first use: a frame that begins by
    // putting back the kept picture, which covers it all, skips it.
    bool clearPending_ = false;
    bool captureRequested_ = false;
    std::optional<Capture> pendingCapture_;
};

}  // namespace vastrel::gfx
