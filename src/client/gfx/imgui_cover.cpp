/*
 * Checks whether a draw list opens with a plain opaque rectangle and returns the part of it that
 * surely hides what lies behind. The first command's six indices and four vertices are tested in
 * turn, and the first mismatch gives no cover, which costs the caller nothing but the triangles it
 * might have skipped.
 */
#include "client/gfx/imgui_cover.h"

#include <imgui.h>

#include <algorithm>
#include <array>

namespace vastrel::gfx {

std::optional<CoverRect> opaqueCover(ImDrawList const& list, std::uint64_t atlas, float whiteU, float whiteV) {
    if (list.CmdBuffer.Size == 0) return std::nullopt;
    ImDrawCmd const& first = list.CmdBuffer[0];
    if (first.UserCallback != nullptr || first.ElemCount < 6 || first.GetTexID() != atlas) return std::nullopt;
    auto const start = static_cast<int>(first.IdxOffset);
    auto const base = static_cast<int>(first.VtxOffset);
    if (start + 6 > list.IdxBuffer.Size) return std::nullopt;
    // Dear ImGui's filled rectangle without rounding: corners top left, top
    // right, bottom right, bottom left, as two triangles 0 1 2 and 0 2 3.
    ImDrawIdx const* const index = list.IdxBuffer.Data + start;
    // The rectangle may begin at any vertex of the command: with corner 8 the indices must read 8
    // 9 10, 8 10 11.
    ImDrawIdx const corner = index[0];
    std::array<ImDrawIdx, 6> const expected{corner,
                                            static_cast<ImDrawIdx>(corner + 1),
                                            static_cast<ImDrawIdx>(corner + 2),
                                            corner,
                                            static_cast<ImDrawIdx>(corner + 2),
                                            static_cast<ImDrawIdx>(corner + 3)};
    if (!std::equal(expected.begin(), expected.end(), index)) return std::nullopt;
    if (base + static_cast<int>(corner) + 4 > list.VtxBuffer.Size) return std::nullopt;
    ImDrawVert const* const v = list.VtxBuffer.Data + base + corner;
    for (int i = 0; i < 4; ++i) {
        if ((v[i].col >> IM_COL32_A_SHIFT & 0xFF) != 0xFF || v[i].uv.x != whiteU || v[i].uv.y != whiteV)
            return std::nullopt;
    }
    // The strict comparisons also turn away flipped and empty rectangles.
    bool const rectangle = v[0].pos.y == v[1].pos.y && v[1].pos.x == v[2].pos.x && v[2].pos.y == v[3].pos.y &&
                           v[3].pos.x == v[0].pos.x && v[0].pos.x < v[1].pos.x && v[0].pos.y < v[3].pos.y;
    if (!rectangle) return std::nullopt;
    CoverRect cover;
    // A background from 10 to 110 under a clip from 0 to 100 gives 11 to 99.
    cover.left = std::max(v[0].pos.x, first.ClipRect.x) + 1;
    cover.top = std::max(v[0].pos.y, first.ClipRect.y) + 1;
    cover.right = std::min(v[2].pos.x, first.ClipRect.z) - 1;
    cover.bottom = std::min(v[2].pos.y, first.ClipRect.w) - 1;
    // Shrinking can use the rectangle up: 10 to 12 becomes 11 to 11, which covers nothing.
    if (!(cover.right > cover.left) || !(cover.bottom > cover.top)) return std::nullopt;
    return cover;
}

}  // namespace vastrel::gfx
