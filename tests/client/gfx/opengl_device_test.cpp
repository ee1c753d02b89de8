// What only the OpenGL device does in a real window: its driver's largest
// texture, creation on drivers that fall short (stand-ins through the
// device's hooks) and its swap intervals. What both devices do is held
// against both in device_cases_test.cpp.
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

using OpenGLDeviceTest = DeviceTest;

TEST_F(OpenGLDeviceTest, NamesItsBackendAndDriver) {
    EXPECT_EQ(device->backend(), Backend::OpenGL);
    EXPECT_NE(device->info().find(" (OpenGL "), std::string::npos) << device->info();
}

TEST_F(OpenGLDeviceTest, SizesTheDriverCannotHoldGetNoTexture) {
    GLint largest = 0;
    // The limit is asked of the driver itself, which needs a current OpenGL context; the fixture's
    // device provides it.
    reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress("glGetIntegerv"))(GL_MAX_TEXTURE_SIZE, &largest);
    // With an answer of 0, `largest + 1` would be 1, a perfectly good size, and the refusals below
    // would mean nothing.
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

// The name is captured by copy, because the hook is used after this function has returned. Only
// that one name gets null; the rest come from the driver.
GlHooks driverLacking(std::string missing) {
    GlHooks hooks;
    hooks.lookup = [missing](char const* name) -> GlProc {
        if (name == missing) return nullptr;
        return SDL_GL_GetProcAddress(name);
    };
    return hooks;
}

// The cases sit on both sides of the limit: 3.2 is just too old and 3.3 just enough. 4.0 has a
// smaller minor number than 3.3 and must still pass, so the minor number counts only when the
// major is 3.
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
        // The version is asked for while the device is being made, so the answers are set
        // beforehand.
        fakeMajor = c.major;
        fakeMinor = c.minor;
        GlHooks hooks;
        hooks.lookup = [](char const* name) -> GlProc {
            // Made a string_view so that the text is compared and not the addresses of two
            // strings.
            if (std::string_view(name) == "glGetIntegerv") {
                realGetIntegerv = reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress(name));
                return reinterpret_cast<GlProc>(&fakeGetIntegerv);
            }
            return SDL_GL_GetProcAddress(name);
        };
        std::string error;
        std::unique_ptr<Device> made = makeDevice(DeviceOptions{false, false}, hooks, error);
        // An empty expected error marks a case in which creation has to succeed.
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
    // The driver answers first, and only the compile status is then overwritten. The shader has
    // really compiled; the device is merely told otherwise.
    realGetShaderiv(shader, name, value);
    if (name != GL_COMPILE_STATUS) return;
    GLint stage = 0;
    // The stage is asked through the real function, since the status query does not say which
    // shader it concerns.
    realGetShaderiv(shader, GL_SHADER_TYPE, &stage);
    if ((broken == Broken::Vertex && stage == GL_VERTEX_SHADER) ||
        (broken == Broken::Fragment && stage == GL_FRAGMENT_SHADER)) {
        *value = GL_FALSE;
    }
}
void APIENTRY brokenGetProgramiv(GLuint program, GLenum name, GLint* value) {
    realGetProgramiv(program, name, value);
    // Only the link status is changed, so other questions about the program keep their true
    // answers.
    if (name == GL_LINK_STATUS && broken == Broken::Link) *value = GL_FALSE;
}
// Stands in for both the shader and the program log, whose functions take the same parameters. The
// length parameter is ignored, so the text is found by its terminating zero.
void APIENTRY stubInfoLog(GLuint, GLsizei size, GLsizei*, GLchar* log) {
    std::string_view const text = "stand-in log";
    // One byte is kept for the terminator: a buffer of 5 receives "stan" and a zero.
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
    // Creation fails at once and names the function, so a gap in the driver does not surface later
    // as a call through null.
    EXPECT_EQ(makeDevice(DeviceOptions{false, false}, driverLacking("glReadPixels"), error), nullptr);
    EXPECT_EQ(error, "OpenGL function glReadPixels is unavailable");
    error.clear();
    EXPECT_EQ(makeDevice(DeviceOptions{false, false}, driverLacking("glGetString"), error), nullptr);
    EXPECT_EQ(error, "OpenGL function glGetString is unavailable");
    error.clear();
    // Validation is asked for here, the case in which debug output would be wanted, and the device
    // must be made without it all the same.
    std::unique_ptr<Device> const made =
        makeDevice(DeviceOptions{false, true}, driverLacking("glDebugMessageCallback"), error);
    EXPECT_NE(made, nullptr) << error;
}

TEST_F(OpenGLDeviceTest, WithValidationTheDeviceStillDraws) {
    std::string error;
    // The old device is let go of first. Assigning alone would destroy it only after the new one
    // had been made.
    device.reset();
    device = makeDevice(DeviceOptions{true, true}, {}, error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(drawnWith(*device, 0, kOrange), kOrange);
}

// Interval -1 is adaptive vsync, which drivers may refuse. Each case lists the intervals expected
// in order: -1 first, and 1 only if that is refused.
TEST_F(OpenGLDeviceTest, VsyncFallsBackToIntervalOneWhereMinusOneIsRefused) {
    struct Case {
        char const* what;
        bool acceptsMinusOne;
        bool acceptsOne;
        std::vector<int> asked;
    };
    for (Case const& c : {Case{"refused", false, true, {-1, 1}}, Case{"accepted", true, true, {-1}},
                          Case{"no vsync at all", false, false, {-1, 1}}}) {
        SCOPED_TRACE(c.what);
        std::vector<int> asked;
        GlHooks hooks;
        // Captured by reference, which holds because `asked` and `c` both outlive `made`, the
        // device that calls the hook.
        hooks.setSwapInterval = [&asked, &c](int interval) {
            asked.push_back(interval);
            if (interval == -1) return c.acceptsMinusOne;
            // Interval 0 is accepted in every case, so turning vsync off cannot fail here.
            return interval == 0 || c.acceptsOne;
        };
        // Vsync counts as refused only when both intervals fail; falling back to 1 is a success.
        bool const refused = !c.acceptsMinusOne && !c.acceptsOne;
        std::string error;
        std::unique_ptr<Device> made = makeDevice(DeviceOptions{true, false}, hooks, error);
        ASSERT_NE(made, nullptr) << error;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(made->vsyncRefused(), refused);
        asked.clear();
        made->setVsync(false);
        EXPECT_EQ(asked, (std::vector<int>{0}));
        // Turning vsync off clears an earlier refusal, as nothing is being refused any more.
        EXPECT_FALSE(made->vsyncRefused());
        asked.clear();
        made->setVsync(true);
        // Turning it on again goes through the whole sequence from -1; the earlier refusal is not
        // remembered.
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(made->vsyncRefused(), refused);
    }
}

}  // namespace
}  // namespace vastrel::gfx::test
