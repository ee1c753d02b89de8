/*
 * Gives the device tests their shared OpenGL window, a builder for lists of pixel-space quads, and
 * helpers that draw a frame and read it back. The builder gathers vertices and indices with
 * quad(), closes them into a draw with command(), and hands over the whole with list().
 * drawFrame() runs such lists through one frame, and pixelAt() picks colours out of its capture.
 */
#include "window_fixture.h"

#include "support/video_start.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace vastrel::gfx::test {

SDL_Window* testWindow() {
    static SDL_Window* const window = [] {
        if (!vastrel::test::startTestVideo()) {
            ADD_FAILURE() << "SDL_Init failed: " << SDL_GetError();
            return static_cast<SDL_Window*>(nullptr);
        }
        // SDL reads these attributes when it creates the window, so they must be set before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG | SDL_GL_CONTEXT_DEBUG_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_Window* const made = SDL_CreateWindow("device test", kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL);
        if (made == nullptr) {
            ADD_FAILURE() << "SDL_CreateWindow failed: " << SDL_GetError();
            return made;
        }
        // Registered only once the window exists; the window is destroyed before SDL shuts down.
        std::atexit([] {
            SDL_DestroyWindow(testWindow());
            SDL_Quit();
        });
        return made;
    }();
    return window;
}

// A fatal failure here makes GoogleTest skip the test body, so tests may use `device` without
// checking it.
void DeviceTest::SetUp() {
    ASSERT_NE(testWindow(), nullptr);
    std::string error;
    device = makeDevice(DeviceOptions{false, false}, {}, error);
    ASSERT_NE(device, nullptr) << error;
}

std::unique_ptr<Device> DeviceTest::makeDevice(DeviceOptions const& options, GlHooks hooks, std::string& error) {
    return createOpenGLDevice(testWindow(), options, error, std::move(hooks));
}

ListBuilder& ListBuilder::quad(Rect const& at, Rgba colour, VertexMode mode, float param, Rect const& uv) {
    // Counts from the command's first vertex, not the list's: the second quad of a command gets 4
    // here and so the indices 4, 5, 6, 4, 6, 7, wherever the command starts.
    auto const first = static_cast<std::uint32_t>(vertices_.size()) - commandStart_;
    float const m = static_cast<float>(mode);
    vertices_.push_back({at.x, at.y, uv.x, uv.y, colour, m, param});
    vertices_.push_back({at.x + at.width, at.y, uv.x + uv.width, uv.y, colour, m, param});
    vertices_.push_back({at.x + at.width, at.y + at.height, uv.x + uv.width, uv.y + uv.height, colour, m, param});
    vertices_.push_back({at.x, at.y + at.height, uv.x, uv.y + uv.height, colour, m, param});
    // The corners run top left, top right, bottom right, bottom left; the two triangles share the
    // diagonal from 0 to 2.
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + corner);
    return *this;
}

ListBuilder& ListBuilder::command(TextureHandle texture, std::optional<std::array<std::int64_t, 4>> clip) {
    // 4096 is far beyond the test window's size, so the default clips nothing there.
    std::array<std::int64_t, 4> const rect = clip.value_or(std::array<std::int64_t, 4>{0, 0, 4096, 4096});
    std::uint32_t firstIndex = 0;
    // The new command starts where the furthest earlier one ends. After a command of two quads,
    // one more quad gives firstIndex 12, indexCount 18 - 12 = 6 and vertexOffset 8.
    for (DrawCommand const& done : commands_) firstIndex = std::max(firstIndex, done.firstIndex + done.indexCount);
    DrawCommand next;
    next.texture = texture;
    next.firstIndex = firstIndex;
    next.indexCount = static_cast<std::uint32_t>(indices_.size()) - firstIndex;
    // Indices count from the command's first vertex.
    next.vertexOffset = static_cast<std::int32_t>(commandStart_);
    next.clipX = static_cast<std::int32_t>(rect[0]);
    next.clipY = static_cast<std::int32_t>(rect[1]);
    next.clipWidth = static_cast<std::uint32_t>(rect[2]);
    next.clipHeight = static_cast<std::uint32_t>(rect[3]);
    commands_.push_back(next);
    // Later quads number their vertices from here, which matches the vertexOffset of the next
    // command.
    commandStart_ = static_cast<std::uint32_t>(vertices_.size());
    return *this;
}

// Belongs right after command(). Between quad() and command() it would sit past the pending
// indices, and the next command would start there and leave those quads out.
ListBuilder& ListBuilder::emptyCommand(TextureHandle texture) {
    DrawCommand next;
    next.texture = texture;
    next.firstIndex = static_cast<std::uint32_t>(indices_.size());
    next.clipWidth = 4096;
    next.clipHeight = 4096;
    commands_.push_back(next);
    return *this;
}

// The transform maps 0 to -1 and the full size to 1 on both axes: at width 160, x = 40 becomes 40
// * 2 / 160 - 1 = -0.5. Pass the size of the target when it differs from the usual window.
DrawList ListBuilder::list(int width, int height) const {
    DrawList list;
    // Pixels to clip space, y down.
    list.transform = {2.0f / static_cast<float>(width), 0, 0, 0, 0, 2.0f / static_cast<float>(height), 0, 0,
                      0, 0, 1, 0, -1, -1, 0, 1};
    list.vertices = vertices_;
    list.indices = indices_;
    list.commands = commands_;
    return list;
}

std::optional<Capture> drawFrame(Device& device, std::array<float, 4> const& clear,
                                 std::vector<DrawList> const& lists) {
    // No frame was begun, so endFrame() is not called and the caller gets an empty result.
    if (!device.beginFrame(clear)) return std::nullopt;
    for (DrawList const& list : lists) device.draw(list);
    // The capture is requested while the frame is still open and taken after it has ended.
    device.requestCapture();
    device.endFrame();
    return device.takeCapture();
}

Rgba pixelAt(Capture const& capture, int x, int y) {
    // Four bytes a pixel, rows without padding: in a capture 160 wide, (2, 50) starts at byte (50
    // * 160 + 2) * 4 = 32008. x and y are not checked against the capture's size.
    std::size_t const at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.width) + x) * 4;
    return {capture.pixels[at], capture.pixels[at + 1], capture.pixels[at + 2], capture.pixels[at + 3]};
}

TextureHandle solidTexture(Device& device, Rgba colour, std::string label) {
    return device.createTexture(TextureDesc{1, 1, TextureFilter::Nearest, std::move(label)}, colour.data());
}

Rgba drawnWith(Device& device, TextureHandle texture, Rgba colour) {
    ListBuilder lists;
    lists.quad(kWhole, colour).command(texture);
    std::optional<Capture> const capture = drawFrame(device, kBlack, {lists.list()});
    // All zeros, alpha included, so a failed frame can't pass for an opaque colour.
    if (!capture) return {};
    return pixelAt(*capture, kWindowWidth / 2, kWindowHeight / 2);
}

TextureHandle checkerTexture(Device& device, TextureFilter filter) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool const light = (x + y) % 2 == 0;
            // Blue is 0, 60, 120, 180 across a row, which tells apart columns that the light and
            // dark pattern alone would repeat.
            auto const blue = static_cast<std::uint8_t>(x * 60);
            pixels.insert(pixels.end(), light ? std::initializer_list<std::uint8_t>{240, 200, blue, 255}
                                              : std::initializer_list<std::uint8_t>{40, 60, blue, 255});
        }
    }
    return device.createTexture(TextureDesc{4, 4, filter, "checker"}, pixels.data());
}

}  // namespace vastrel::gfx::test
