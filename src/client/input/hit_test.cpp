/*
 * Tells which part of the window a point falls on: a resize edge or corner, a drag area or
 * ordinary content. As a frame draws, rectangles collect in lists that only the main thread may
 * touch. buildHitTestRegions turns them into one record, and installHitTestRegions publishes it.
 * hitTest reads the published record under a mutex, so it can run on another thread.
 */
#include "client/input/hit_test.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace vastrel::client {
namespace {

// By value, as the windowing library numbers its results.
constexpr std::array<std::string_view, 10> kNames{
    "normal",
    "drag",
    "resize-top-left",
    "resize-top",
    "resize-top-right",
    "resize-right",
    "resize-bottom-right",
    "resize-bottom",
    "resize-bottom-left",
    "resize-left",
};

constexpr float kBorderPoints = 5;
constexpr float kCornerPoints = 16;
// Scales below this count as 0.5, so the border never gets thinner than 2.5 and the corner never
// shorter than 8.
constexpr float kSmallestScale = 0.5f;

// The frame's rectangles, filled while the screens draw; main thread only.
struct FrameRegions {
    std::vector<HitRect> drag;
    std::vector<HitRect> noDrag;
};

FrameRegions& frameRegions() {
    static FrameRegions regions;
    return regions;
}

struct Installed {
    std::mutex lock;
    HitTestRegions regions;
};

Installed& installed() {
    static Installed record;
    return record;
}

// Takes two opposite corners in either order: (30, 20) and (10, 40) give 10, 20, 30, 40.
HitRect rectBetween(gfx::Point a, gfx::Point b) noexcept {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Touching edges do not overlap.
bool overlaps(HitRect const& a, HitRect const& b) noexcept {
    // Strict comparisons: a rectangle ending at x = 100 does not overlap one that starts there.
    return a.maxX > b.minX && a.minX < b.maxX && a.maxY > b.minY && a.minY < b.maxY;
}

// Dear ImGui's windows shown this frame that lie over a drag rectangle.
void addImGuiWindowsOverDrag(HitTestRegions& regions) {
    ImGuiContext const* const context = ImGui::GetCurrentContext();
    if (context == nullptr) return;
    for (ImGuiWindow const* window : context->Windows) {
        if (!window->Active || window->Hidden) continue;
        // A child window lies within its parent, which is tested itself. A tooltip leaves the drag
        // area under it draggable.
        if ((window->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip)) != 0) continue;
        HitRect const area = rectBetween({window->Pos.x, window->Pos.y},
                                         {window->Pos.x + window->Size.x, window->Pos.y + window->Size.y});
        bool const overDrag = std::any_of(regions.drag.begin(), regions.drag.end(),
                                          [&](HitRect const& drag) { return overlaps(area, drag); });
        // A window clear of the drag areas needs no entry, as points on it come out Normal anyway.
        if (overDrag) regions.noDrag.push_back(area);
    }
}

}  // namespace

void addDragRegion(gfx::Point a, gfx::Point b) { frameRegions().drag.push_back(rectBetween(a, b)); }

void addNoDragRegion(gfx::Point a, gfx::Point b) { frameRegions().noDrag.push_back(rectBetween(a, b)); }

// Takes the frame's rectangles and leaves both lists empty, so call it once a frame, after the
// screens and Dear ImGui's windows have been drawn. When not enabled, it returns a default record.
HitTestRegions buildHitTestRegions(float width, float height, float border, float corner, bool enabled) {
    FrameRegions& frame = frameRegions();
    HitTestRegions regions;
    if (enabled) {
        regions.width = width;
        regions.height = height;
        regions.border = border;
        regions.corner = corner;
        regions.drag = std::exchange(frame.drag, {});
        regions.noDrag = std::exchange(frame.noDrag, {});
        if (!regions.drag.empty()) addImGuiWindowsOverDrag(regions);
    }
    // Needed when not enabled: the rectangles would otherwise pile up from frame to frame.
    frame.drag.clear();
    frame.noDrag.clear();
    return regions;
}

// Resize edges win over no-drag areas, and those over drag areas.
HitTestResult hitTestIn(HitTestRegions const& regions, float x, float y) noexcept {
    float const w = regions.width;
    float const h = regions.height;
    float const e = regions.border;
    // Written as a negation so that a NaN coordinate also comes out Normal.
    if (!(x >= 0 && y >= 0 && x < w && y < h)) return HitTestResult::Normal;
    if (e > 0) {
        bool const top = y < e;
        bool const bottom = y >= h - e;
        bool const left = x < e;
        bool const right = x >= w - e;
        if (top || bottom || left || right) {
            // How far a corner reaches along its edges, at least the border's width. With border 5
            // and corner 16, (10, 2) and (2, 10) are both top left, while (10, 10) touches no edge
            // and is tested against the areas below.
            float const k = std::max(e, regions.corner);
            if ((top && x < k) || (left && y < k)) return HitTestResult::ResizeTopLeft;
            if ((top && x >= w - k) || (right && y < k)) return HitTestResult::ResizeTopRight;
            if ((bottom && x < k) || (left && y >= h - k)) return HitTestResult::ResizeBottomLeft;
            if ((right && y >= h - k) || (bottom && x >= w - k)) return HitTestResult::ResizeBottomRight;
            if (top) return HitTestResult::ResizeTop;
            if (bottom) return HitTestResult::ResizeBottom;
            if (left) return HitTestResult::ResizeLeft;
            // Only the right edge is left at this point.
            return HitTestResult::ResizeRight;
        }
    }
    auto const inside = [&](HitRect const& rect) { return rect.contains(x, y); };
    if (std::any_of(regions.noDrag.begin(), regions.noDrag.end(), inside)) return HitTestResult::Normal;
    if (std::any_of(regions.drag.begin(), regions.drag.end(), inside)) return HitTestResult::Drag;
    return HitTestResult::Normal;
}

void installHitTestRegions(HitTestRegions regions) {
    Installed& record = installed();
    {
        std::lock_guard<std::mutex> const hold(record.lock);
        // A swap keeps the lock short; the old record is reused or freed after it is released.
        std::swap(record.regions, regions);
    }
    // The record replaced gives its storage to the next frame's lists, so
    // that a steady frame allocates nothing; install runs on the main
    // thread, the lists' only user.
    FrameRegions& frame = frameRegions();
    // The list must be empty, or rectangles already collected would be lost in the swap.
    if (frame.drag.empty() && frame.drag.capacity() < regions.drag.capacity()) {
        regions.drag.clear();
        std::swap(frame.drag, regions.drag);
    }
    if (frame.noDrag.empty() && frame.noDrag.capacity() < regions.noDrag.capacity()) {
        regions.noDrag.clear();
        std::swap(frame.noDrag, regions.noDrag);
    }
}

HitTestResult hitTest(float x, float y) {
    Installed& record = installed();
    std::lock_guard<std::mutex> const hold(record.lock);
    return hitTestIn(record.regions, x, y);
}

float hitTestBorder(float uiScale) noexcept { return kBorderPoints * std::max(kSmallestScale, uiScale); }

float hitTestCorner(float uiScale) noexcept { return kCornerPoints * std::max(kSmallestScale, uiScale); }

std::string_view hitTestName(std::uint8_t result) noexcept {
    return result < kNames.size() ? kNames[result] : std::string_view("?");
}

std::optional<HitTestResult> parseHitTestName(std::string_view text) noexcept {
    for (std::size_t at = 0; at < kNames.size(); ++at) {
        // The position is the enum's value, so the names must stay in the enum's order.
        if (kNames[at] == text) return static_cast<HitTestResult>(at);
    }
    return std::nullopt;
}

}  // namespace vastrel::client
