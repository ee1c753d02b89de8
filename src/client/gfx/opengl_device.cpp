/*
 * Draws 2D lists into an SDL window through OpenGL 3.3. The factory makes the context, then loads
 * the entry points, builds the program and vertex layout, and makes the white texture that stands
 * in for handles with no texture. A frame runs from beginFrame through draws to endFrame, which
 * swaps the window; draws outside it do nothing. The clear is held back until the first draw, keep
 * or end needs it, and restoring the kept picture cancels it. Changing or destroying a texture
 * invalidates that picture. The calls need the device's context to be current on the calling
 * thread.
 */
#include "client/gfx/opengl_device.h"

#include "client/gfx/command_clip.h"
#include "client/gfx/shader_sources.h"
#include "core/log.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace vastrel::gfx {
namespace {

constexpr char kVersionLine[] = "#version 330 core\n";
constexpr GLsizei kInfoLogBytes = 2048;

// A negative length means the message ends at a zero byte, so it is measured here. Notifications
// are dropped; errors go to the error log and the rest become warnings.
void APIENTRY logDebugMessage(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum severity, GLsizei length,
                              GLchar const* message, void const* /*user*/) {
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION || message == nullptr) return;
    std::string_view const text(message, length >= 0 ? static_cast<std::size_t>(length) : std::strlen(message));
    if (type == GL_DEBUG_TYPE_ERROR) {
        core::logError("[opengl] {}", text);
    } else {
        core::logWarn("[opengl] {}", text);
    }
}

// glGetString gives null on failure, and building a std::string from null is undefined, so null
// becomes an empty text.
std::string glText(GLubyte const* text) {
    return text != nullptr ? std::string(reinterpret_cast<char const*>(text)) : std::string();
}

// An info log cut at its first zero byte.
std::string infoLogText(std::vector<GLchar> const& log) {
    // The search is bounded by the buffer's size, so a log that fills it without a zero byte is
    // not read past its end.
    return std::string(log.data(), strnlen(log.data(), log.size()));
}

// With a buffer bound, GL reads these pointer arguments as byte offsets into it, so the result is
// never dereferenced here.
void const* byteOffset(std::size_t offset) {
    return reinterpret_cast<void const*>(static_cast<std::uintptr_t>(offset));
}

}  // namespace

std::unique_ptr<Device> createOpenGLDevice(SDL_Window* window, DeviceOptions const& options, std::string& error,
                                           GlHooks hooks) {
    // Filled before the hooks move into the device, so the rest of the code can call both without
    // testing them.
    if (!hooks.lookup) hooks.lookup = [](char const* name) { return SDL_GL_GetProcAddress(name); };
    if (!hooks.setSwapInterval) hooks.setSwapInterval = [](int interval) { return SDL_GL_SetSwapInterval(interval); };
    // The device's destructor releases whatever a failed step left made.
    std::unique_ptr<OpenGLDevice> device(new OpenGLDevice(window, std::move(hooks)));
    device->context_ = SDL_GL_CreateContext(window);
    if (device->context_ == nullptr) {
        error = core::format("SDL_GL_CreateContext failed: {}", SDL_GetError());
        return nullptr;
    }
    // Entry points and every later GL call act on the current context, so this has to come before
    // open().
    SDL_GL_MakeCurrent(window, device->context_);
    if (!device->open(options, error)) return nullptr;
    return device;
}

OpenGLDevice::OpenGLDevice(SDL_Window* window, GlHooks hooks) : window_(window), hooks_(std::move(hooks)) {}

bool OpenGLDevice::open(DeviceOptions const& options, std::string& error) {
    // The table must be filled before the first GL call. A missing name ends creation here.
    if (std::string_view const missing = loadGlFunctions(hooks_.lookup, gl_); !missing.empty()) {
        error = core::format("OpenGL function {} is unavailable", missing);
        return false;
    }

    GLint major = 0;
    GLint minor = 0;
    gl_.glGetIntegerv(GL_MAJOR_VERSION, &major);
    gl_.glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Major and minor fold into one number: 3.2 gives 32 and is refused, 3.3 gives 33 and passes,
    // 4.0 gives 40 and passes.
    if (major * 10 + minor <= 32) {
        error = core::format("OpenGL 3.3 required, driver provides {}.{}", major, minor);
        return false;
    }
    info_ = core::format("{} (OpenGL {})", glText(gl_.glGetString(GL_RENDERER)), glText(gl_.glGetString(GL_VERSION)));
    gl_.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    if (options.validation && gl_.glDebugMessageCallback != nullptr) {
        gl_.glEnable(GL_DEBUG_OUTPUT);
        // Messages then arrive inside the GL call that caused them, on the same thread, so a
        // breakpoint in the callback shows the culprit on the stack.
        gl_.glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        gl_.glDebugMessageCallback(logDebugMessage, nullptr);
    }

    setVsync(options.vsync);

    std::string log;
    GLuint const vertex = compileShader(GL_VERTEX_SHADER, vertexShaderSource(), log);
    if (vertex == 0) {
        error = core::format("Vertex shader failed to compile: {}", log);
        return false;
    }
    GLuint const fragment = compileShader(GL_FRAGMENT_SHADER, fragmentShaderSource(), log);
    if (fragment == 0) {
        // The vertex shader is still a local name that the destructor does not know, so it has to
        // be deleted here.
        gl_.glDeleteShader(vertex);
        error = core::format("Fragment shader failed to compile: {}", log);
        return false;
    }
    program_ = gl_.glCreateProgram();
    gl_.glAttachShader(program_, vertex);
    gl_.glAttachShader(program_, fragment);
    gl_.glLinkProgram(program_);
    // An attached shader is only marked for deletion and goes with the program, so nothing has to
    // remember these names after this point.
    gl_.glDeleteShader(vertex);
    gl_.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_.glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    // On failure program_ stays set, and the destructor deletes it when the factory drops the
    // device.
    if (linked != GL_TRUE) {
        std::vector<GLchar> text(kInfoLogBytes, 0);
        gl_.glGetProgramInfoLog(program_, kInfoLogBytes, nullptr, text.data());
        error = core::format("Shader program failed to link: {}", infoLogText(text));
        return false;
    }
    transformLocation_ = gl_.glGetUniformLocation(program_, "uTransform");
    gl_.glUseProgram(program_);
    // The sampler reads texture unit 0, the unit beginFrame makes active. The value stays with the
    // program, so setting it once is enough.
    gl_.glUniform1i(gl_.glGetUniformLocation(program_, "uTexture"), 0);

    gl_.glGenVertexArrays(1, &vertexArray_);
    gl_.glGenBuffers(1, &vertexBuffer_);
    gl_.glGenBuffers(1, &indexBuffer_);
    gl_.glBindVertexArray(vertexArray_);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so draw can fill and use the index buffer without
    // binding it again. The GL_ARRAY_BUFFER binding is not recorded that way.
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    for (GLuint attribute = 0; attribute < 4; ++attribute) gl_.glEnableVertexAttribArray(attribute);
    // Each pointer call captures the buffer now bound to GL_ARRAY_BUFFER, so vertexBuffer_ must be
    // bound first. The attribute numbers 0 to 3 have to agree with the vertex shader's inputs.
    gl_.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(Vertex, x)));
    gl_.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(Vertex, u)));
    // Normalised: the four colour bytes reach the shader as floats from 0 to 1, so 255 becomes
    // 1.0.
    gl_.glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(offsetof(Vertex, colour)));
    gl_.glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(Vertex, mode)));
    gl_.glBindVertexArray(0);

    // Last, so that it holds the first handle.
    std::uint8_t const white[4] = {255, 255, 255, 255};
    white_ = createTexture(TextureDesc{1, 1, TextureFilter::Nearest, "white"}, white);
    return true;
}

// Gives 0 on failure, with the driver's text in `log` and the shader already deleted; on success
// the caller owns the name.
GLuint OpenGLDevice::compileShader(GLenum stage, std::string_view source, std::string& log) {
    GLuint const shader = gl_.glCreateShader(stage);
    // GLSL wants the version line before anything else and the sources carry none, so it goes in
    // as a first string. Lengths are passed because a string_view need not end in a zero byte; the
    // `- 1` leaves out the literal's own terminator.
    GLchar const* const texts[2] = {kVersionLine, source.data()};
    GLint const lengths[2] = {static_cast<GLint>(sizeof kVersionLine - 1), static_cast<GLint>(source.size())};
    gl_.glShaderSource(shader, 2, texts, lengths);
    gl_.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    std::vector<GLchar> text(kInfoLogBytes, 0);
    gl_.glGetShaderInfoLog(shader, kInfoLogBytes, nullptr, text.data());
    log = infoLogText(text);
    gl_.glDeleteShader(shader);
    return 0;
}

OpenGLDevice::~OpenGLDevice() {
    // Without a context no GL object was ever made, so there is nothing to release.
    if (context_ == nullptr) return;
    // Another context may be current by now, and the deletes below would act on that one's names
    // instead.
    SDL_GL_MakeCurrent(window_, context_);
    if (gl_.glDeleteTextures != nullptr) {
        dropKeptTarget();
        textures_.clear([this](GLuint name) { gl_.glDeleteTextures(1, &name); });
        if (program_ != 0) gl_.glDeleteProgram(program_);
        GLuint const buffers[2] = {vertexBuffer_, indexBuffer_};
        gl_.glDeleteBuffers(2, buffers);
        gl_.glDeleteVertexArrays(1, &vertexArray_);
    }
    SDL_GL_DestroyContext(context_);
}

TextureHandle OpenGLDevice::createTexture(TextureDesc const& desc, std::uint8_t const* pixels) {
    // A texture the driver cannot hold would be a name without storage,
    // drawn black; a mod's oversized picture gets no texture instead. A
    // driver that did not tell its limit is taken at its word.
    bool const tooLarge = maxTextureSize_ > 0 && (desc.width > maxTextureSize_ || desc.height > maxTextureSize_);
    // The 0 given back is still usable in a draw command: textureName turns it into the white
    // texture.
    if (desc.width < 1 || desc.height < 1 || tooLarge) return 0;
    GLuint name = 0;
    gl_.glGenTextures(1, &name);
    gl_.glBindTexture(GL_TEXTURE_2D, name);
    GLint const filter = desc.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row length 0 means rows as long as the width, so the pixels must be tightly packed: width *
    // 4 bytes per row.
    gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL leaves the contents undefined when given no pixels, so a texture made without them starts
    // as transparent black; 4 by 2 takes 32 zero bytes. The vector sits outside the block because
    // it must live until the upload has copied it.
    std::vector<std::uint8_t> zeros;
    if (pixels == nullptr && desc.width > 0 && desc.height > 0) {
        zeros.assign(static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.height) * 4, 0);
        pixels = zeros.data();
    }
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return textures_.add(name);
}

void OpenGLDevice::updateTexture(TextureHandle handle, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::uint8_t const* pixels, std::int32_t pitch) {
    GLuint const* const name = textures_.find(handle);
    if (name == nullptr || width <= 0 || height <= 0 || pixels == nullptr) return;
    // The kept picture may show this texture's old pixels, so restoreKeptFrame refuses it until a
    // frame is kept again.
    keptValid_ = false;
    gl_.glBindTexture(GL_TEXTURE_2D, *name);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The pitch is in bytes and GL counts pixels, 4 bytes each: a pitch of 1024 gives rows of 256
    // pixels. This allows updating from a rectangle inside a wider picture.
    gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void OpenGLDevice::destroyTexture(TextureHandle handle) {
    // textureName dereferences the white texture's slot without a test, so that slot must stay
    // filled for the device's whole life.
    if (handle == white_) return;
    if (std::optional<GLuint> const name = textures_.remove(handle)) {
        gl_.glDeleteTextures(1, &*name);
        keptValid_ = false;
    }
}

// A handle that is 0 or no longer live draws with the white texture, so the vertex colours still
// show.
GLuint OpenGLDevice::textureName(TextureHandle handle) const {
    GLuint const* const name = textures_.find(handle);
    return name != nullptr ? *name : *textures_.find(white_);
}

std::optional<Extent> OpenGLDevice::beginFrame(std::array<float, 4> const& clear) {
    int width = 0;
    int height = 0;
    // Asked for in pixels because on a high-density display the window's size in its own units can
    // be smaller than its framebuffer. With no area, or minimised, no frame starts and the caller
    // gets nothing.
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width <= 0 || height <= 0 || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) return std::nullopt;
    frameSize_ = Extent{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    gl_.glViewport(0, 0, width, height);
    gl_.glClearColor(clear[0], clear[1], clear[2], clear[3]);
    clearPending_ = true;
    gl_.glEnable(GL_BLEND);
    gl_.glBlendEquation(GL_FUNC_ADD);
    // The source colour is added unscaled, so blending expects the shader's output already
    // multiplied by its alpha.
    gl_.glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.glDisable(GL_CULL_FACE);
    gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDisable(GL_STENCIL_TEST);
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glUseProgram(program_);
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindVertexArray(vertexArray_);
    frameActive_ = true;
    return frameSize_;
}

void OpenGLDevice::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    // glClear obeys the scissor, and the rectangle left by the last draw command would otherwise
    // limit the clear to part of the window.
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    gl_.glEnable(GL_SCISSOR_TEST);
}

void OpenGLDevice::draw(DrawList const& list) {
    // An empty list returns before the clear, so it leaves restoreKeptFrame free to skip that
    // clear.
    if (!frameActive_ || list.indices.empty() || list.vertices.empty()) return;
    clearIfPending();

    // OpenGL's clip space has y up: the lists' y points down.
    std::array<float, 16> transform = list.transform;
    // Matrices are stored by column, so elements 1, 5, 9 and 13 form the row that produces y;
    // negating them flips the picture. The list's own transform stays unchanged.
    for (int column = 0; column < 4; ++column) transform[column * 4 + 1] = -transform[column * 4 + 1];
    gl_.glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, transform.data());

    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Giving the buffer new storage on each draw lets the GPU finish reading an earlier list's
    // data while this one is uploaded.
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size_bytes()), list.vertices.data(),
                     GL_STREAM_DRAW);
    gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size_bytes()), list.indices.data(),
                     GL_STREAM_DRAW);

    // Starts empty for each list, since creating or updating a texture between draws changes GL's
    // binding behind this cache.
    std::optional<GLuint> bound;
    for (DrawCommand const& command : list.commands) {
        std::optional<ClipRect> const clip = commandClip(command, list.indices.size(), frameSize_);
        if (!clip) continue;
        // GL counts scissor rows from the bottom.
        gl_.glScissor(static_cast<GLint>(clip->x), static_cast<GLint>(frameSize_.height - clip->y - clip->height),
                      static_cast<GLsizei>(clip->width), static_cast<GLsizei>(clip->height));
        GLuint const texture = textureName(command.texture);
        if (bound != texture) {
            gl_.glBindTexture(GL_TEXTURE_2D, texture);
            bound = texture;
        }
        // The first index becomes a byte offset: index 6 starts at byte 24. The vertex offset is
        // added to each index as it is fetched, so several meshes can share one vertex array with
        // indices starting from 0.
        gl_.glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                                     byteOffset(std::size_t{command.firstIndex} * sizeof(std::uint32_t)),
                                     command.vertexOffset);
    }
}

bool OpenGLDevice::makeKeptTarget() {
    // A target of the right size is reused as it is, along with its keptValid_ state; a resized
    // window falls through and gets a new one.
    if (keptFramebuffer_ != 0 && keptTargetSize_.width == frameSize_.width &&
        keptTargetSize_.height == frameSize_.height)
        return true;
    dropKeptTarget();
    auto const width = static_cast<GLsizei>(frameSize_.width);
    auto const height = static_cast<GLsizei>(frameSize_.height);
    if (maxTextureSize_ > 0 && (width > maxTextureSize_ || height > maxTextureSize_)) return false;
    gl_.glGenTextures(1, &keptTexture_);
    gl_.glBindTexture(GL_TEXTURE_2D, keptTexture_);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Stored as a window's pixels usually are (blue first in memory), so
    // that copying to and from the window moves bytes rather than converts
    // them: an unsized format lets the driver follow the layout given.
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    gl_.glGenFramebuffers(1, &keptFramebuffer_);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptTexture_, 0);
    bool const complete = gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Draws go to whichever framebuffer is bound, so the window's must be back in place on both
    // outcomes.
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        dropKeptTarget();
        return false;
    }
    keptTargetSize_ = frameSize_;
    return true;
}

void OpenGLDevice::dropKeptTarget() {
    if (keptFramebuffer_ != 0) gl_.glDeleteFramebuffers(1, &keptFramebuffer_);
    if (keptTexture_ != 0) gl_.glDeleteTextures(1, &keptTexture_);
    keptFramebuffer_ = 0;
    keptTexture_ = 0;
    keptTargetSize_ = Extent{};
    // Without a target there is no picture, so the flag falls together with the names and the
    // size.
    keptValid_ = false;
}

void OpenGLDevice::copyFrame(GLuint from, GLuint to) {
    // The copy is one of like pixels, so the driver can move memory rather
    // than draw; the scissor would cut it. The kept picture is held upside
    // down: a driver that stores a window's rows top first and a texture's
    // bottom first (the software renderer does) then copies the rows in
    // the order they lie, where an upright copy makes it draw every pixel,
    // some 50 times the work at 1280x1024. Keeping and putting back both
    // turn it over, so the picture put back is the one kept on any driver.
    auto const width = static_cast<GLint>(frameSize_.width);
    auto const height = static_cast<GLint>(frameSize_.height);
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The destination's y runs from height to 0 while the source's runs from 0 to height, which is
    // what turns the picture over.
    gl_.glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.glEnable(GL_SCISSOR_TEST);
}

bool OpenGLDevice::keepFrame() {
    if (!frameActive_ || !makeKeptTarget()) return false;
    // If nothing has drawn yet, the window still holds undefined pixels, and those would be kept
    // instead of the clear colour.
    clearIfPending();
    copyFrame(0, keptFramebuffer_);
    keptValid_ = true;
    return true;
}

bool OpenGLDevice::restoreKeptFrame() {
    // After a resize the kept picture no longer matches the window. The caller gets false, the
    // clear stays pending, and the frame has to be drawn in full.
    if (!frameActive_ || !keptValid_ || keptTargetSize_.width != frameSize_.width ||
        keptTargetSize_.height != frameSize_.height)
        return false;
    clearPending_ = false;
    copyFrame(keptFramebuffer_, 0);
    return true;
}

void OpenGLDevice::endFrame() {
    if (!frameActive_) return;
    // A frame without any drawing still has to show the clear colour.
    clearIfPending();
    frameActive_ = false;
    gl_.glBindVertexArray(0);
    if (captureRequested_) {
        captureRequested_ = false;
        Capture capture;
        capture.width = static_cast<std::int32_t>(frameSize_.width);
        capture.height = static_cast<std::int32_t>(frameSize_.height);
        std::size_t const rowBytes = std::size_t{frameSize_.width} * 4;
        capture.pixels.resize(rowBytes * frameSize_.height);
        gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Read before the swap, after which the back buffer's contents are undefined.
        gl_.glReadPixels(0, 0, capture.width, capture.height, GL_RGBA, GL_UNSIGNED_BYTE, capture.pixels.data());
        // GL reads the bottom row first.
        for (std::size_t row = 0; row < frameSize_.height / 2; ++row) {
            // Swapping pairs from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while
            // row 2 stays in place.
            auto const top = capture.pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
            auto const bottom =
                capture.pixels.begin() + static_cast<std::ptrdiff_t>((frameSize_.height - 1 - row) * rowBytes);
            std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(rowBytes), bottom);
        }
        // Blending leaves arbitrary alpha in the window's framebuffer; the capture is made opaque
        // so that it looks as the screen did.
        for (std::size_t alpha = 3; alpha < capture.pixels.size(); alpha += 4) capture.pixels[alpha] = 255;
        pendingCapture_ = std::move(capture);
    }
    SDL_GL_SwapWindow(window_);
}

void OpenGLDevice::setVsync(bool on) {
    vsync_ = on;
    vsyncRefused_ = false;
    // Turning vsync off never counts as refused. Turning it on tries interval -1 first, then 1,
    // and is refused when both fail.
    if (!on) {
        hooks_.setSwapInterval(0);
    } else if (!hooks_.setSwapInterval(-1)) {
        // A late frame is shown at once where the driver allows it;
        // otherwise every frame waits for the refresh.
        vsyncRefused_ = !hooks_.setSwapInterval(1);
    }
}

// Hands the capture over once; later calls give nothing until another requested frame has ended.
std::optional<Capture> OpenGLDevice::takeCapture() { return std::exchange(pendingCapture_, std::nullopt); }

// Blocks until the GPU has completed every command issued so far.
void OpenGLDevice::waitIdle() { gl_.glFinish(); }

}  // namespace vastrel::gfx
