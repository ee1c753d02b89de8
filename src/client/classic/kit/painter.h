#pragma once
// What a classic window or front screen draws with, as a plain value:
// pictures, classic fonts, and where classic pixels land on the screen.
// Classic lengths become Dear ImGui points through uiScale; a classic point
// becomes a screen point through the frame's scale and origin. A painter is
// good for the frame it was made in.

#include "client/classic/kit/classic_fonts.h"

#include <imgui.h>

#include <cstdint>
#include <string_view>

namespace vastrel::client {
class TextureCache;
}

namespace vastrel::client::classic {

struct ClassicRect;
class UiContext;

// The window flags of a dialog drawn under another open window: it takes
// no mouse, keyboard or focus from the one above.
inline constexpr ImGuiWindowFlags kBehindTopWindowFlags = ImGuiWindowFlags_NoMouseInputs |
                                                          ImGuiWindowFlags_NoNavInputs |
                                                          ImGuiWindowFlags_NoNavFocus |
                                                          ImGuiWindowFlags_NoFocusOnAppearing;

struct Painter {
    TextureCache* textures = nullptr;  // not owned
    ClassicFonts const* fonts = nullptr;  // not owned
    float scale = 1;  // device pixels per classic pixel
    float originX = 0;  // device-pixel position of the classic point (0, 0)
    float originY = 0;
    float visibleLeft = 0;  // the classic x range the window shows
    float visibleRight = 1024;
    float pixelsPerPoint = 1;  // device pixels per Dear ImGui point
    float textScale = 1;  // the user's "text_scale"
    std::uint64_t reserved = 0;
    ImGuiWindowFlags windowFlags = 0;  // 0 or kBehindTopWindowFlags
    // The in-game context it was made from, which the lists hand their
    // scroll-bar rectangles to; none for front screens.
    UiContext* context = nullptr;

    // Points per classic pixel.
    [[nodiscard]] float uiScale() const noexcept { return scale / pixelsPerPoint; }
    // The Dear ImGui screen point of a classic point.
    [[nodiscard]] ImVec2 toScreen(float x, float y) const noexcept {
        return {(originX + scale * x) / pixelsPerPoint, (originY + scale * y) / pixelsPerPoint};
    }
    // A classic line: whole device pixels, at least one, in points.
    // Outlines are inset by half of it so that they stay inside their
    // rectangle.
    [[nodiscard]] float lineThickness() const noexcept;

    // One line in the button font at 17 classic pixels in the heading grey,
    // a lesson tag area under its own text.
    void heading(std::string_view text) const;

    // The classic frame of a dialog at `rect` (classic pixels) into the draw
    // list: the sides from the frame picture, the title box with the title
    // (none or empty: no title box), the content box when asked and the
    // button column's box when `columnWidth` > 0.
    void drawFrame(ImDrawList* drawList, ClassicRect const& rect, char const* title, float columnWidth,
                   bool contentBox) const;
    // One 13-pixel-wide strip of the frame picture from (sourceX, sourceY),
    // `sourceHeight` high, drawn `height` high at (x, y) from the frame's
    // classic top-left corner `frameOrigin`; mirrored left to right when
    // asked. A missing picture draws nothing.
    void frameStrip(ImDrawList* drawList, ImVec2 frameOrigin, float sourceX, float sourceY, float sourceHeight,
                    float x, float y, float height, bool mirror) const;
    // An outline of `size` classic pixels at the cursor in the disabled
    // grey, reserved as an item.
    void emptyBox(ImVec2 size) const;
};

// The painter of a context that holds the painter's placement fields
// under the same names (the UI context, the menu context).
template <typename Placed>
[[nodiscard]] Painter painterOf(Placed const& placed, float textScale, ImGuiWindowFlags windowFlags) noexcept {
    Painter made;
    made.textures = placed.textures;
    made.fonts = placed.fonts;
    made.scale = placed.scale;
    made.originX = placed.originX;
    made.originY = placed.originY;
    made.visibleLeft = placed.visibleLeft;
    made.visibleRight = placed.visibleRight;
    made.pixelsPerPoint = placed.pixelsPerPoint;
    made.textScale = textScale;
    made.reserved = 0;
    made.windowFlags = windowFlags;
    return made;
}

}  // namespace vastrel::client::classic
