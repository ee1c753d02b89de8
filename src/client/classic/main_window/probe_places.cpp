/*
 * Carries places between the main window's layout units and window units: the queries and hit
 * tests run in MainWindow on layout coordinates, and the functions here scale and shift what goes
 * in or comes out.
 */
#include "client/classic/main_window/probe_places.h"

#include "client/classic/main_window/main_window.h"
#include "core/format.h"

#include <algorithm>

namespace vastrel::client::classic {

// The inverse of toWindow: with scale 2 and origin (100, 50) the point (126, 70) becomes (13, 10).
// A scale of zero or below counts as 1 here, so the division never meets a zero.
ClassicPoint LayoutInWindow::toLayout(script::Point point) const noexcept {
    float const unit = scale > 0 ? scale : 1;
    return ClassicPoint{(point.x - originX) / unit, (point.y - originY) / unit};
}

script::Rect LayoutInWindow::toWindow(script::Rect const& layout) const noexcept {
    script::Point const from = toWindow(layout.left, layout.top);
    script::Point const to = toWindow(layout.right, layout.bottom);
    return script::Rect{from.x, from.y, to.x, to.y};
}

// A cell of 9 gives 4.5; a cell of 1 gives 1, not 0.5, so a system on a tiny panel still has an
// area 2 units wide.
float systemHalfSide(float cellSide) noexcept { return std::max(0.5f * cellSide, 1.0f); }

std::vector<script::Rect> sectorAreasIn(MainWindow const& window, UiContext const& ui, LayoutInWindow const& at,
                                        std::string_view query, std::string& error) {
    std::vector<script::Rect> areas = window.sectorQuery(ui, query, error);
    for (script::Rect& area : areas) area = at.toWindow(area);
    return areas;
}

std::vector<script::Rect> systemAreasIn(MainWindow const& window, UiContext const& ui, LayoutInWindow const& at,
                                        std::string_view query, std::string& error) {
    // In layout units and added before toWindow, so that the area grows with the scale as the
    // place of its centre does.
    float const half = systemHalfSide(window.galaxyPanelCellSide());
    std::vector<script::Rect> areas;
    for (ClassicPoint const centre : window.systemQuery(ui, query, error)) {
        areas.push_back(at.toWindow(script::Rect{centre.x - half, centre.y - half, centre.x + half, centre.y + half}));
    }
    return areas;
}

std::string mainPlaceAt(MainWindow const& window, UiContext const& ui, LayoutInWindow const& at,
                        script::Point point) {
    ClassicPoint const layout = at.toLayout(point);
    if (std::optional<game::Sector> const sector = window.sectorAt(layout)) {
        return core::format("sector:{},{}", int{sector->x}, int{sector->y});
    }
    if (std::optional<game::SystemId> const system = window.systemAt(ui, layout)) {
        return core::format("system:{}", system->value);
    }
    return {};
}

}  // namespace vastrel::client::classic
