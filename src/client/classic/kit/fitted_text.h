#pragma once
// Texts in fixed classic widths: the font is shrunk in small steps down to
// a minimum size, then the text is cut at its end with an ellipsis; a cut
// text shows itself whole as a tooltip when hovered. Every classic label,
// button and list row fits its text this way, every frame.

#include <imgui.h>

#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {

struct Painter;

struct FitResult {
    float fontSize = 0;  // in points
    std::string text;    // the whole text, or its cut form ending in the ellipsis
    bool cut = false;
    ImVec2 measured;     // of `text` at `fontSize`
};

// Sizes in points; a null font is the current one; `width` <= 0 sets no
// limit and `maxSize` <= 0 no cap. Shrinks from `size` (or the cap) in
// `step`s to `minSize`, then cuts with "…", or "..." when the font lacks
// it; with no room at all the result is the ellipsis alone.
[[nodiscard]] FitResult fitText(ImFont* font, float size, float minSize, float step, std::string_view text,
                                float width, float maxSize = 0);
// The same into a result its owner keeps, whose text's room is reused: a
// frame fitting the same texts as the last allocates nothing. The text is
// never the result's own.
void fitTextInto(FitResult& result, ImFont* font, float size, float minSize, float step, std::string_view text,
                 float width, float maxSize = 0);

// `size` in classic pixels, scaled by the painter and, when asked, by the
// user's text scale; shrinks no further than the unscaled size.
[[nodiscard]] FitResult fitTextForPainter(Painter const& painter, ImFont* font, float size, std::string_view text,
                                          float width, float maxSize = 0, bool useTextScale = true);
void fitTextForPainterInto(FitResult& result, Painter const& painter, ImFont* font, float size, std::string_view text,
                           float width, float maxSize = 0, bool useTextScale = true);

// Fits and draws at a screen `position` (points) into `drawList` (null: the
// current window's), `align` 0 left to 1 right within `width` points;
// recorded as a lesson tag area, and the whole text as a tooltip while a
// cut text is hovered.
FitResult drawFittedText(Painter const& painter, ImDrawList* drawList, ImFont* font, float size, ImVec2 position,
                         float width, ImU32 colour, std::string_view text, float align = 0, float maxSize = 0,
                         bool useTextScale = true);
// The same fitted into a result its owner keeps.
void drawFittedTextInto(FitResult& result, Painter const& painter, ImDrawList* drawList, ImFont* font, float size,
                        ImVec2 position, float width, ImU32 colour, std::string_view text, float align = 0,
                        float maxSize = 0, bool useTextScale = true);

// A text item at the cursor in the current font and size, cut to `width`
// points (<= 0: the room left on the line); `colour` 0 is the style's.
void fittedText(std::string_view text, float width = 0, ImU32 colour = 0);

// What fittedText would draw, and whether it was cut.
[[nodiscard]] std::pair<std::string, bool> fitString(std::string_view text, float width);
// The same into a result its owner keeps.
void fitStringInto(FitResult& result, std::string_view text, float width);

// The text, or its longest beginning followed by "..." whose width at
// `size` divided by `scale` stays within `width` (classic pixels); "..."
// alone when no beginning fits. Cut whole code points at a time; the size
// never shrinks.
[[nodiscard]] std::string ellipsize(float scale, ImFont* font, float size, std::string_view text, float width);

// ellipsize's text drawn at a screen `position` (points) into `drawList`
// (null: the current window's); while the room of a shortened text,
// `width` classic pixels from `position`, is hovered in its window tree,
// the whole text is the tooltip. What was drawn.
std::string drawEllipsized(ImDrawList* drawList, float scale, ImFont* font, float size, ImVec2 position, float width,
                           ImU32 colour, std::string_view text);

// The whole text as a tooltip while `shown` is a shortened form of it and
// the screen rectangle from `min` to `max` is hovered in the window tree of
// `drawList` (null: the current window's).
void tooltipIfShortened(ImDrawList const* drawList, ImVec2 min, ImVec2 max, std::string_view shown,
                        std::string_view whole);

// The whole text as a tooltip when `condition` holds and the last item is
// hovered.
void tooltipIf(bool condition, std::string_view text);

}  // namespace vastrel::client::classic
