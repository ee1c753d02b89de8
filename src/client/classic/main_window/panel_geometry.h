#pragma once
// Where the main window's panels stand this frame: the classic layout's own
// places on a classic screen, or, on a 1024 by 768 screen widened past its
// classic width, the wide arrangement that spreads the command band over the
// whole width and moves the report and galaxy panels to the right edge, side
// by side once there is room for both at full height. Classic pixels.
//
// One process-wide record, rewritten by arrangePanels first thing in both of
// the main window's draws so that they see the same geometry; main thread
// only.

#include "client/classic/kit/classic_layout.h"

namespace vastrel::client::classic {

struct PanelGeometry {
    ClassicLayout const* layout = nullptr;
    float visibleLeft = 0;  // the classic x range the window shows
    float visibleRight = 0;
    ClassicRect commandBand;  // always from 29 to 106 down
    ClassicRect systemRect;
    ClassicPoint gridOrigin;  // top-left corner of sector (0, 0)
    float sectorSize = 0;
    ClassicRect reportRect;
    ClassicRect galaxyRect;
    ClassicPoint selectionButtons;
    ClassicRect fillerRect;  // "RightFiller.bmp"
    bool fillerShown = false;
    ClassicRect fillerSpan;  // a band of filler tiles, always from 107 to 472 down
    bool fillerSpanShown = false;
    float middleX = 0;        // of "Middle.bmp"
    float secondMiddleX = 0;  // of its second copy; 0: none
    // Report and galaxy panels side by side at full height; the frame
    // drawing also splits the right edge then.
    bool sideBySide = false;
    bool wide = false;
};

// The geometry of the layout when the window shows the classic x range
// from `left` to `right`.
[[nodiscard]] PanelGeometry panelsFor(ClassicLayout const& layout, float left, float right);

// Rewrites the process-wide geometry for the layout in use and returns it.
PanelGeometry const& arrangePanels(float left, float right);
// The process-wide geometry as the last arrangePanels left it.
[[nodiscard]] PanelGeometry const& panelGeometry() noexcept;

}  // namespace vastrel::client::classic
