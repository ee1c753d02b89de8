#pragma once
// The client's Dear ImGui renderer backend: it carries out Dear ImGui's
// texture requests on the device (a Dear ImGui texture's identifier is the
// device's handle) and draws each frame's draw data, every window of it,
// with one call of the device. Main thread only, inside a frame.

#include "client/gfx/device.h"
#include "client/gfx/draw_list.h"

#include <cstdint>
#include <vector>

struct ImDrawData;
struct ImTextureData;

namespace vastrel::gfx {

class ImGuiRenderer {
public:
    ImGuiRenderer() = default;
    ImGuiRenderer(ImGuiRenderer const&) = delete;
    ImGuiRenderer& operator=(ImGuiRenderer const&) = delete;
    // Shuts down when still bound and the Dear ImGui context is still there.
    ~ImGuiRenderer();

    // Binds the device (it outlives the renderer) and announces the backend
    // to the current Dear ImGui context: the name "vastrel-rhi", vertex
    // offsets and textures of its own.
    void init(Device& device);
    // The texture requests first, then every draw list in one draw. Nothing
    // at all before init, without draw data or with a display of no area:
    // the requests wait for a frame that is drawn.
    void render(ImDrawData const* drawData);
    // Carries out one texture's request. A texture is destroyed only once a
    // frame has passed without its use, since the frame that last used it
    // may still be drawing.
    void updateTexture(ImTextureData& texture);
    // Destroys Dear ImGui's textures on the device (their identifiers become
    // 0), takes the backend's name and flags back and frees the arrays.
    void shutdown();

private:
    // The RGBA rows of a rectangle of the texture and their pitch.
    std::uint8_t const* rgbaPixels(ImTextureData& texture, int x, int y, int width, int height, std::int32_t& pitch);

    Device* device_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<std::uint8_t> scratch_;  // alpha-only pixels widened to RGBA
};

}  // namespace vastrel::gfx
