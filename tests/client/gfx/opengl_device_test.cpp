// The OpenGL device in a real window: texture handles, clipping, frames and
// captures, and creation on drivers that fall short (stand-ins through the
// device's hooks).
#include "window_fixture.h"

#include "client/gfx/opengl_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::gfx::test {
namespace {

constexpr std::array<float, 4> kBlack{0, 0, 0, 1};
constexpr Rgba kOrange{200, 100, 50, 255};
constexpr Rect kWhole{0, 0, kWindowWidth, kWindowHeight};

TextureHandle solidTexture(Device& device, Rgba colour, std::string label = "solid") {
    return device.createTexture(TextureDesc{1, 1, TextureFilter::Nearest, std::move(label)}, colour.data());
}

// What one full-window quad of `colour` drawn with `texture` leaves at the
// window's centre.
Rgba drawnWith(Device& device, TextureHandle texture, Rgba colour) {
    ListBuilder lists;
    lists.quad(kWhole, colour).command(texture);
    std::optional<Capture> const capture = drawFrame(device, kBlack, {lists.list()});
    if (!capture) return {};
    return pixelAt(*capture, kWindowWidth / 2, kWindowHeight / 2);
}

using OpenGLDeviceTest = DeviceTest;

TEST_F(OpenGLDeviceTest, NamesItsBackendAndDriver) {
    EXPECT_EQ(device->backend(), Backend::OpenGL);
    EXPECT_NE(device->info().find(" (OpenGL "), std::string::npos) << device->info();
}

TEST_F(OpenGLDeviceTest, HandlesReuseTheLastFreedSlotFirst) {
    // The white texture holds handle 1.
    std::vector<TextureHandle> made;
    for (int i = 0; i < 5; ++i) made.push_back(solidTexture(*device, kOrange));
    EXPECT_EQ(made, (std::vector<TextureHandle>{2, 3, 4, 5, 6}));
    device->destroyTexture(5);
    device->destroyTexture(3);
    EXPECT_EQ(solidTexture(*device, kOrange), 3u);
    EXPECT_EQ(solidTexture(*device, kOrange), 5u);
    // None of these frees a slot: the next texture still takes a new one.
    device->destroyTexture(4);
    for (TextureHandle handle : {0u, 1u, 4u, 99u}) device->destroyTexture(handle);
    EXPECT_EQ(solidTexture(*device, kOrange), 4u);
    EXPECT_EQ(solidTexture(*device, kOrange), 7u);
}

TEST_F(OpenGLDeviceTest, HandlesThatAreNotLiveDrawWhite) {
    TextureHandle const red = solidTexture(*device, {255, 0, 0, 255});
    TextureHandle const gone = solidTexture(*device, {0, 255, 0, 255});
    device->destroyTexture(gone);
    EXPECT_EQ(drawnWith(*device, red, {255, 255, 255, 255}), (Rgba{255, 0, 0, 255}));
    struct Case {
        char const* what;
        TextureHandle handle;
    };
    for (Case const& c : {Case{"none", 0}, Case{"white", 1}, Case{"destroyed", gone}, Case{"beyond the table", 99}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawnWith(*device, c.handle, kOrange), kOrange);
    }
    // The white texture survived its destruction.
    device->destroyTexture(1);
    EXPECT_EQ(drawnWith(*device, 1, kOrange), kOrange);
}

TEST_F(OpenGLDeviceTest, TextureWithoutPixelsIsTransparentBlack) {
    TextureHandle const empty = device->createTexture(TextureDesc{4, 4, TextureFilter::Linear, "empty"}, nullptr);
    ListBuilder lists;
    lists.quad(kWhole, {255, 255, 255, 255}).command(empty);
    std::optional<Capture> const capture = drawFrame(*device, {0, 0, 1, 1}, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 10, 10), (Rgba{0, 0, 255, 255}));
}

TEST_F(OpenGLDeviceTest, SizesTheDriverCannotHoldGetNoTexture) {
    GLint largest = 0;
    reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress("glGetIntegerv"))(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    // No pixels: a texture of the largest size would be made zero-filled,
    // so only the refusals are asked for.
    for (TextureDesc const& desc : {TextureDesc{largest + 1, 1, TextureFilter::Linear, "wide"},
                                    TextureDesc{1, largest + 1, TextureFilter::Linear, "tall"},
                                    TextureDesc{0, 4, TextureFilter::Linear, "no width"},
                                    TextureDesc{4, -1, TextureFilter::Linear, "negative height"}}) {
        EXPECT_EQ(device->createTexture(desc, nullptr), 0u) << desc.label;
    }
    // The refusals took no slot.
    EXPECT_EQ(solidTexture(*device, {1, 2, 3, 255}), 2u);
}

TEST_F(OpenGLDeviceTest, UpdatesReadRowsAtTheirPitchAndSkipEmptyRectangles) {
    TextureHandle const texture = device->createTexture(TextureDesc{2, 2, TextureFilter::Nearest, "update"}, nullptr);
    // Two rows of three pixels, of which the update takes the first two.
    std::vector<std::uint8_t> const rows = {
        255, 0,   0, 255, /**/ 0, 255, 0,   255, /**/ 9, 9, 9, 9,
        0,   0, 255, 255, /**/ 255, 255, 0, 255, /**/ 9, 9, 9, 9,
    };
    device->updateTexture(texture, 0, 0, 2, 2, rows.data(), 12);
    std::vector<std::uint8_t> const grey(16, 128);
    device->updateTexture(texture, 0, 0, 0, 2, grey.data(), 8);
    device->updateTexture(texture, 0, 0, 2, 0, grey.data(), 8);
    device->updateTexture(texture, 99, 0, 0, 2, grey.data(), 8);
    ListBuilder lists;
    lists.quad({0, 0, 40, 40}, {255, 255, 255, 255}).command(texture);
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 30, 10), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 10, 30), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*capture, 30, 30), (Rgba{255, 255, 0, 255}));
}

TEST_F(OpenGLDeviceTest, CommandsOutsideTheFrameOrEmptyDrawNothing) {
    using Clip = std::array<std::int64_t, 4>;
    struct Case {
        char const* what;
        Clip clip;
    };
    std::vector<Case> const cases = {
        {"no width", {10, 10, 0, 50}},
        {"no height", {10, 10, 50, 0}},
        {"right of the frame", {kWindowWidth, 0, 50, 50}},
        {"below the frame", {0, kWindowHeight + 5, 50, 50}},
        {"left of the frame", {-60, 0, 50, 50}},
        {"above the frame", {0, -60, 50, 50}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ListBuilder lists;
        lists.quad(kWhole, kOrange).command(0, c.clip);
        std::optional<Capture> const capture = drawFrame(*device, kBlack, {lists.list()});
        ASSERT_TRUE(capture);
        for (std::size_t i = 0; i < capture->pixels.size(); i += 4) {
            ASSERT_EQ(capture->pixels[i], 0) << "at byte " << i;
        }
    }
    // A command without indices, and a list without vertices or indices.
    ListBuilder lists;
    lists.emptyCommand(0);
    lists.quad(kWhole, kOrange);
    DrawList noIndices = lists.list();
    noIndices.indices = {};
    DrawList noVertices = lists.list();
    noVertices.vertices = {};
    DrawList emptyCommandOnly = lists.list();
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {emptyCommandOnly, noIndices, noVertices});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 80, 50), (Rgba{0, 0, 0, 255}));
}

TEST_F(OpenGLDeviceTest, ClipsAreCutToTheFrameAndCountRowsFromTheTop) {
    ListBuilder lists;
    // Partly outside at the top left: cut to 0..20 by 0..10.
    lists.quad(kWhole, kOrange).command(0, std::array<std::int64_t, 4>{-30, -10, 50, 20});
    // Partly outside at the bottom right.
    lists.quad(kWhole, {0, 0, 255, 255}).command(0, std::array<std::int64_t, 4>{150, 90, 100, 100});
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 0, 0), kOrange);
    EXPECT_EQ(pixelAt(*capture, 19, 9), kOrange);
    EXPECT_EQ(pixelAt(*capture, 20, 9), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 19, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 0, kWindowHeight - 1), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 159, 99), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*capture, 150, 90), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*capture, 149, 90), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 150, 89), (Rgba{0, 0, 0, 255}));
}

TEST_F(OpenGLDeviceTest, CommandsReachingPastTheIndicesAreSkipped) {
    ListBuilder lists;
    lists.quad(kWhole, kOrange).command(0);
    DrawList list = lists.list();
    std::vector<DrawCommand> commands(list.commands.begin(), list.commands.end());
    commands[0].indexCount += 3;
    list.commands = commands;
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {list});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 80, 50), (Rgba{0, 0, 0, 255}));
}

TEST_F(OpenGLDeviceTest, CallsOutsideAFrameDoNothingAndARequestWaitsForADrawnFrame) {
    ListBuilder lists;
    lists.quad(kWhole, kOrange).command(0);
    device->requestCapture();
    device->draw(lists.list());
    device->endFrame();
    EXPECT_FALSE(device->takeCapture());

    ASSERT_TRUE(device->beginFrame(kBlack));
    device->endFrame();
    std::optional<Capture> const capture = device->takeCapture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 80, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(device->takeCapture());

    // After the frame ended, drawing and ending again change nothing.
    device->draw(lists.list());
    device->requestCapture();
    device->endFrame();
    EXPECT_FALSE(device->takeCapture());
}

TEST_F(OpenGLDeviceTest, CaptureIsTopRowFirstAndOpaque) {
    ListBuilder lists;
    lists.quad({0, 0, kWindowWidth, 20}, {255, 0, 0, 128}).command(0);
    std::optional<Capture> const capture = drawFrame(*device, {0, 0, 1, 0.25f}, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width, kWindowWidth);
    EXPECT_EQ(capture->height, kWindowHeight);
    ASSERT_EQ(capture->pixels.size(), std::size_t{kWindowWidth} * kWindowHeight * 4);
    Rgba const top = pixelAt(*capture, 5, 5);
    Rgba const bottom = pixelAt(*capture, 5, kWindowHeight - 5);
    EXPECT_NEAR(top[0], 128, 1);
    EXPECT_NEAR(top[2], 127, 1);
    EXPECT_EQ(bottom, (Rgba{0, 0, 255, 255}));
    for (std::size_t i = 3; i < capture->pixels.size(); i += 4) ASSERT_EQ(capture->pixels[i], 255) << "at byte " << i;
}

// A stand-in for glGetIntegerv that answers the version the test sets and
// passes every other question to the driver.
GLint fakeMajor = 0;
GLint fakeMinor = 0;
PFNGLGETINTEGERVPROC realGetIntegerv = nullptr;
void APIENTRY fakeGetIntegerv(GLenum name, GLint* value) {
    if (name == GL_MAJOR_VERSION) {
        *value = fakeMajor;
    } else if (name == GL_MINOR_VERSION) {
        *value = fakeMinor;
    } else {
        realGetIntegerv(name, value);
    }
}

GlHooks driverLacking(std::string missing) {
    GlHooks hooks;
    hooks.lookup = [missing](char const* name) -> GlProc {
        if (name == missing) return nullptr;
        return SDL_GL_GetProcAddress(name);
    };
    return hooks;
}

TEST_F(OpenGLDeviceTest, CreationNeedsOpenGL33) {
    struct Case {
        GLint major;
        GLint minor;
        std::string error;
    };
    std::vector<Case> const cases = {
        {3, 2, "OpenGL 3.3 required, driver provides 3.2"},
        {2, 1, "OpenGL 3.3 required, driver provides 2.1"},
        {0, 0, "OpenGL 3.3 required, driver provides 0.0"},
        {3, 3, ""},
        {4, 0, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.major * 10 + c.minor);
        fakeMajor = c.major;
        fakeMinor = c.minor;
        GlHooks hooks;
        hooks.lookup = [](char const* name) -> GlProc {
            if (std::string_view(name) == "glGetIntegerv") {
                realGetIntegerv = reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress(name));
                return reinterpret_cast<GlProc>(&fakeGetIntegerv);
            }
            return SDL_GL_GetProcAddress(name);
        };
        std::string error;
        std::unique_ptr<Device> made = makeDevice(DeviceOptions{false, false}, hooks, error);
        EXPECT_EQ(made == nullptr, !c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

// Stand-ins that make one stage fail to compile, or the program to link,
// with a log of the test's own.
enum class Broken { Vertex, Fragment, Link };
Broken broken = Broken::Vertex;
PFNGLGETSHADERIVPROC realGetShaderiv = nullptr;
PFNGLGETPROGRAMIVPROC realGetProgramiv = nullptr;
void APIENTRY brokenGetShaderiv(GLuint shader, GLenum name, GLint* value) {
    realGetShaderiv(shader, name, value);
    if (name != GL_COMPILE_STATUS) return;
    GLint stage = 0;
    realGetShaderiv(shader, GL_SHADER_TYPE, &stage);
    if ((broken == Broken::Vertex && stage == GL_VERTEX_SHADER) ||
        (broken == Broken::Fragment && stage == GL_FRAGMENT_SHADER)) {
        *value = GL_FALSE;
    }
}
void APIENTRY brokenGetProgramiv(GLuint program, GLenum name, GLint* value) {
    realGetProgramiv(program, name, value);
    if (name == GL_LINK_STATUS && broken == Broken::Link) *value = GL_FALSE;
}
void APIENTRY stubInfoLog(GLuint, GLsizei size, GLsizei*, GLchar* log) {
    std::string_view const text = "stand-in log";
    std::size_t const length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    std::copy_n(text.data(), length, log);
    log[length] = 0;
}

TEST_F(OpenGLDeviceTest, CreationReportsAStageOrProgramThatFails) {
    struct Case {
        Broken broken;
        std::string error;
    };
    std::vector<Case> const cases = {
        {Broken::Vertex, "Vertex shader failed to compile: stand-in log"},
        {Broken::Fragment, "Fragment shader failed to compile: stand-in log"},
        {Broken::Link, "Shader program failed to link: stand-in log"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.error);
        broken = c.broken;
        GlHooks hooks;
        hooks.lookup = [](char const* name) -> GlProc {
            std::string_view const wanted(name);
            if (wanted == "glGetShaderiv") {
                realGetShaderiv = reinterpret_cast<PFNGLGETSHADERIVPROC>(SDL_GL_GetProcAddress(name));
                return reinterpret_cast<GlProc>(&brokenGetShaderiv);
            }
            if (wanted == "glGetProgramiv") {
                realGetProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVPROC>(SDL_GL_GetProcAddress(name));
                return reinterpret_cast<GlProc>(&brokenGetProgramiv);
            }
            if (wanted == "glGetShaderInfoLog" || wanted == "glGetProgramInfoLog") {
                return reinterpret_cast<GlProc>(&stubInfoLog);
            }
            return SDL_GL_GetProcAddress(name);
        };
        std::string error;
        EXPECT_EQ(makeDevice(DeviceOptions{false, false}, hooks, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(OpenGLDeviceTest, CreationNamesAMissingFunctionButNeedsNoDebugOutput) {
    std::string error;
    EXPECT_EQ(makeDevice(DeviceOptions{false, false}, driverLacking("glReadPixels"), error), nullptr);
    EXPECT_EQ(error, "OpenGL function glReadPixels is unavailable");
    error.clear();
    EXPECT_EQ(makeDevice(DeviceOptions{false, false}, driverLacking("glGetString"), error), nullptr);
    EXPECT_EQ(error, "OpenGL function glGetString is unavailable");
    error.clear();
    std::unique_ptr<Device> const made =
        makeDevice(DeviceOptions{false, true}, driverLacking("glDebugMessageCallback"), error);
    EXPECT_NE(made, nullptr) << error;
}

TEST_F(OpenGLDeviceTest, WithValidationTheDeviceStillDraws) {
    std::string error;
    device.reset();
    device = makeDevice(DeviceOptions{true, true}, {}, error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(drawnWith(*device, 0, kOrange), kOrange);
}

TEST_F(OpenGLDeviceTest, VsyncFallsBackToIntervalOneWhereMinusOneIsRefused) {
    struct Case {
        char const* what;
        bool acceptsMinusOne;
        std::vector<int> asked;
    };
    for (Case const& c : {Case{"refused", false, {-1, 1}}, Case{"accepted", true, {-1}}}) {
        SCOPED_TRACE(c.what);
        std::vector<int> asked;
        GlHooks hooks;
        hooks.setSwapInterval = [&asked, &c](int interval) {
            asked.push_back(interval);
            return interval != -1 || c.acceptsMinusOne;
        };
        std::string error;
        std::unique_ptr<Device> made = makeDevice(DeviceOptions{true, false}, hooks, error);
        ASSERT_NE(made, nullptr) << error;
        EXPECT_EQ(asked, c.asked);
        asked.clear();
        made->setVsync(false);
        EXPECT_EQ(asked, (std::vector<int>{0}));
        asked.clear();
        made->setVsync(true);
        EXPECT_EQ(asked, c.asked);
    }
}

}  // namespace
}  // namespace vastrel::gfx::test
