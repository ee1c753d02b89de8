#pragma once
// The places of the main window that input scripts, recordings and lessons
// name, in window coordinates: the classic screen's placement turns the
// main window's layout answers into them and a window point back into a
// layout point. Shared by the classic mode's probe and the tests' stand-in.

#include "client/classic/kit/classic_layout.h"
#include "client/script/probe.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class MainWindow;
class UiContext;

// Where the classic screen lies in the window: window units per layout
// unit, and the window point of the layout's (0, 0).
struct LayoutInWindow {
    float scale = 1;
    float originX = 0;
    float originY = 0;

    [[nodiscard]] script::Point toWindow(float x, float y) const noexcept {
        return script::Point{originX + scale * x, originY + scale * y};
    }
    [[nodiscard]] ClassicPoint toLayout(script::Point point) const noexcept;
    [[nodiscard]] script::Rect toWindow(script::Rect const& layout) const noexcept;
};

// Half the side of a system's area on the galaxy panel, in layout units:
// half a cell, never below 1.
[[nodiscard]] float systemHalfSide(float cellSide) noexcept;

// The sectors of the shown system that the query names, or the systems of
// the galaxy panel; `error` as the main window's queries set it.
[[nodiscard]] std::vector<script::Rect> sectorAreasIn(MainWindow const& window, UiContext const& ui,
                                                      LayoutInWindow const& at, std::string_view query,
                                                      std::string& error);
[[nodiscard]] std::vector<script::Rect> systemAreasIn(MainWindow const& window, UiContext const& ui,
                                                      LayoutInWindow const& at, std::string_view query,
                                                      std::string& error);

// "sector:X,Y" over a sector of the system view, else "system:ID" for the
// galaxy panel's system nearest the point within three cells, else empty.
[[nodiscard]] std::string mainPlaceAt(MainWindow const& window, UiContext const& ui, LayoutInWindow const& at,
                                      script::Point point);

}  // namespace vastrel::client::classic
