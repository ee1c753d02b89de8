#pragma once
// What a press at a point of a window without a title bar does: move the
// window, resize it from an edge or a corner, or reach the game. The screens
// mark draggable and not-draggable rectangles while they draw a frame; after
// Dear ImGui has rendered, the App builds a record from them and the
// window's size and installs it, and the windowing library's hit-test
// callback asks hitTest, possibly from inside a call into the library (a
// move or resize under way), so install and hit test share one mutex.

#include "client/gfx/draw_batch.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::client {

// Numbered as the windowing library's hit-test results.
enum class HitTestResult : std::uint8_t {
    Normal = 0,
    Drag = 1,
    ResizeTopLeft = 2,
    ResizeTop = 3,
    ResizeTopRight = 4,
    ResizeRight = 5,
    ResizeBottomRight = 6,
    ResizeBottom = 7,
    ResizeBottomLeft = 8,
    ResizeLeft = 9,
};

// In window coordinates (Dear ImGui's display coordinates); a point lies
// inside when min <= point < max on both axes.
struct HitRect {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    [[nodiscard]] bool contains(float x, float y) const noexcept {
        return x >= minX && x < maxX && y >= minY && y < maxY;
    }
    friend bool operator==(HitRect const&, HitRect const&) = default;
};

// One frame's answer for the whole window. All zero and empty answers
// normal everywhere.
struct HitTestRegions {
    float width = 0;
    float height = 0;
    float border = 0;  // thickness of the resize edges
    float corner = 0;  // length of the resize corners along each edge
    std::vector<HitRect> drag;
    std::vector<HitRect> noDrag;

    friend bool operator==(HitTestRegions const&, HitTestRegions const&) = default;
};

// Append to this frame's lists the rectangle between two opposite corners
// given in any order. Main thread only.
void addDragRegion(gfx::Point a, gfx::Point b);
void addNoDragRegion(gfx::Point a, gfx::Point b);

// The record for this frame; empty unless `enabled`. Every Dear ImGui window
// shown over a drag rectangle (not a child or tooltip) becomes a no-drag
// rectangle, so a popup over the draggable row keeps its clicks. Empties
// this frame's lists either way.
[[nodiscard]] HitTestRegions buildHitTestRegions(float width, float height, float border, float corner,
                                                 bool enabled);

// The answer of one record at a point; resize edges win over no-drag
// rectangles, which win over drag rectangles.
[[nodiscard]] HitTestResult hitTestIn(HitTestRegions const& regions, float x, float y) noexcept;

// Replaces the installed record (main thread), taking it over.
void installHitTestRegions(HitTestRegions regions);
// The installed record's answer; any thread.
[[nodiscard]] HitTestResult hitTest(float x, float y);

// The resize edge's thickness and the corner's length at a UI scale.
[[nodiscard]] float hitTestBorder(float uiScale) noexcept;
[[nodiscard]] float hitTestCorner(float uiScale) noexcept;

// "normal", "drag", "resize-top-left", ...; "?" above 9.
[[nodiscard]] std::string_view hitTestName(std::uint8_t result) noexcept;
[[nodiscard]] inline std::string_view hitTestName(HitTestResult result) noexcept {
    return hitTestName(static_cast<std::uint8_t>(result));
}
// The result whose name is exactly the text.
[[nodiscard]] std::optional<HitTestResult> parseHitTestName(std::string_view text) noexcept;

}  // namespace vastrel::client
