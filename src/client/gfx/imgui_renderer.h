#pragma once
// The client's Dear ImGui renderer backend: it carries out Dear ImGui's
// texture requests on the device (a Dear ImGui texture's identifier is the
// device's handle) and draws each frame's draw data, every window of it,
// with one call of the device. It can also draw the draw data in two parts,
// all lists but one and then that one, and tell whether the first part is
// what it was when last kept, for a frame that keeps its still part on the
// device. Main thread only, inside a frame.

#include "client/gfx/device.h"
#include "client/gfx/draw_list.h"
#include "client/gfx/imgui_cover.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct ImDrawData;
struct ImDrawCmd;
struct ImDrawList;
struct ImTextureData;

namespace vastrel::gfx {

// The lists of the draw data a call takes: every one, all but a chosen
// one, or the chosen one alone.
enum class DrawnLists { All, AllBut, Only };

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
    void render(ImDrawData const* drawData, DrawnLists drawn = DrawnLists::All, ImDrawList const* chosen = nullptr);
    // Whether all the lists but `chosen` would draw just what they drew
    // when keepDrawn was last called, with no texture request waiting.
    [[nodiscard]] bool sameAsKept(ImDrawData const* drawData, ImDrawList const* chosen);
    // Keeps what the last render of this draw data drew, to be compared
    // with later frames'.
    void keepDrawn(ImDrawData const* drawData);
    // Nothing is kept any longer.
    void forgetKept() noexcept { keptValid_ = false; }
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
    // The chosen lists in the device's form, into the arrays below; false
    // at a list's callback when `callbacks` is false, else true after
    // running them.
    bool gather(ImDrawData const& drawData, DrawnLists drawn, ImDrawList const* chosen, bool callbacks);
    // The opaque covers of the lists drawn in this call, each with the
    // position of its list, and of those the ones that overlap a list
    // drawn before them.
    void findCovers(ImDrawData const& drawData, DrawnLists drawn, ImDrawList const* chosen);
    void coversOver(int list, CoverRect const* own);
    // Appends the command's triangles that no cover in over_ hides.
    void keepUncovered(ImDrawList const& list, ImDrawCmd const& command);

    Device* device_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<std::uint8_t> scratch_;  // alpha-only pixels widened to RGBA
    struct ListCover {
        int list = 0;
        CoverRect rect;
    };
    std::vector<ListCover> covers_;
    std::vector<CoverRect> over_;  // the covers a list's triangles are held against
    // What keepDrawn kept; their room stays from one keeping to the next.
    std::array<float, 16> keptTransform_{};
    std::vector<Vertex> keptVertices_;
    std::vector<std::uint32_t> keptIndices_;
    std::vector<DrawCommand> keptCommands_;
    bool keptValid_ = false;
};

}  // namespace vastrel::gfx
