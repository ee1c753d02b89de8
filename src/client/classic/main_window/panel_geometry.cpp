/*
 * Works out where the main window's panels stand for a layout and the x range in view, and keeps
 * the latest result in one static record. panelsFor only calculates; arrangePanels feeds it the
 * layout in use and overwrites the record, which panelGeometry hands out. Both return a reference
 * to that record, so its values change under the holder at the next arrangePanels.
 */
#include "client/classic/main_window/panel_geometry.h"

namespace vastrel::client::classic {
namespace {

PanelGeometry& geometry() {
    // Until the first arrangement: the large screen as the classic game
    // shows it.
    static PanelGeometry record = panelsFor(classicLayout(false), 0, 1024);
    return record;
}

}  // namespace

PanelGeometry panelsFor(ClassicLayout const& layout, float left, float right) {
    float const a = left;
    float const b = right;
    PanelGeometry g;
    // Only the address is kept, so the layout must outlive the geometry.
    g.layout = &layout;
    g.visibleLeft = a;
    g.visibleRight = b;
    g.middleX = layout.framePicture("Middle.bmp").value_or(ClassicPoint{655, 0}).x;
    std::optional<ClassicPoint> const filler = layout.framePicture("RightFiller.bmp");
    ClassicPoint const fillerAt = filler.value_or(ClassicPoint{958, 107});
    g.fillerRect = {fillerAt.x, fillerAt.y, 1020, 472};
    g.fillerShown = filler.has_value();
    g.secondMiddleX = 0;
    g.sideBySide = false;

    // Wide needs over half a pixel beyond 1024: a range 1366 wide has 342 to spare, one of 1024.4
    // stays classic.
    if (layout.small || !(b - a - 1024 > 0.5f)) {
        float const bandRight = layout.small ? layout.commandPanel.right : layout.width;
        g.commandBand = {0, 29, bandRight, 106};
        g.systemRect = layout.systemPanel;
        g.gridOrigin = {layout.systemPanel.left + layout.gridInset, layout.systemPanel.top + layout.gridInset};
        g.sectorSize = layout.sectorSize;
        g.reportRect = {layout.reportPanel.left + 4, layout.reportPanel.top + 8, layout.reportPanel.right,
                        layout.reportPanel.bottom};
        g.galaxyRect = layout.galaxyPanel;
        g.selectionButtons = layout.selectionButtons;
        g.fillerSpan = {0, 107, layout.width, 472};
        g.fillerSpanShown = false;
        g.wide = false;
        return g;
    }

    g.commandBand = {a, 29, b, 106};
    g.systemRect = {a + 8, 113, a + 660, 765};
    g.gridOrigin = {a + 9, 114};
    g.sectorSize = 50;
    g.middleX = a + 655;
    g.selectionButtons = {b - 59, 34};
    g.wide = true;
    // Comes to a range at least 1323 wide, since 12 and 671 are taken off before the test for 640.
    if ((b - 12) - (a + 671) >= 640) {
        g.reportRect = {a + 671, 117, a + 957, 760};
        g.galaxyRect = {a + 973, 117, b - 12, 760};
        g.secondMiddleX = a + 957;
        g.fillerShown = false;
        g.fillerSpan = {0, 107, a + 671, 472};
        g.fillerSpanShown = false;
        g.sideBySide = true;
        return g;
    }
    g.reportRect = {b - 353, 117, b - 67, 470};
    g.galaxyRect = {a + 671, 479, b - 11, 763};
    g.fillerRect = {b - 66, 107, b - 4, 472};
    g.fillerShown = true;
    // The gap is the width less 1024: 2 pixels at 1026 get no filler, 342 at 1366 do.
    g.fillerSpanShown = (b - 353) - (a + 671) > 4;
    g.fillerSpan = {g.fillerSpanShown ? a + 670 : 0, 107, b - 356, 472};
    return g;
}

PanelGeometry const& arrangePanels(float left, float right) {
    PanelGeometry& record = geometry();
    record = panelsFor(classicLayout(smallScreenLayout()), left, right);
    return record;
}

PanelGeometry const& panelGeometry() noexcept { return geometry(); }

}  // namespace vastrel::client::classic
