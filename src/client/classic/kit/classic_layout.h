#pragma once
// The two classic screens the interface is laid out on, 1024 by 768 and 800
// by 600, each a constant record of where the main window's panels, frame
// pictures, sector grid, order strip and status fields stand, and the one
// process-wide flag that picks the screen in use. Coordinates are classic
// pixels from the top-left corner of the classic screen.
//
// Read and set on the main thread only.

#include "client/settings/settings_choices.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// Left, top, right and bottom edges.
struct ClassicRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    friend bool operator==(ClassicRect const&, ClassicRect const&) = default;
};

struct ClassicPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(ClassicPoint const&, ClassicPoint const&) = default;
};

// A picture of the frame, a file name in the screens folder, and where its
// top-left corner stands.
struct FramePicture {
    std::string_view file;
    ClassicPoint at;
};

// Where the texts over the system panel stand: its top text line, the x of
// that line's second item, and its bottom line.
struct OverlayAnchors {
    ClassicPoint top;
    float secondX = 0;
    ClassicPoint bottom;
};

struct ClassicLayout {
    bool small = false;  // the 800 by 600 screen
    float width = 0;
    float height = 0;
    // Folders ending in a slash: the frame pictures, and the system
    // backgrounds (the texture cache is given it for systemPicture).
    std::string screensFolder;
    std::string systemsFolder;
    ClassicRect statusBar;
    ClassicRect commandPanel;
    ClassicRect systemPanel;
    ClassicRect reportPanel;
    ClassicRect galaxyPanel;
    std::vector<FramePicture> framePictures;  // in drawing order
    float sectorSize = 0;                     // side of one of the 13 by 13 sectors
    float gridInset = 0;                      // of the sector grid in the system panel, on both axes
    bool starmapFlag = false;
    float orderStripLeft = 0;
    std::int32_t orderColumns = 1;  // on one page of the order strip
    std::int32_t orderPages = 1;
    float pagerLeft = 0;  // x of the strip's back and forward arrows
    float pagerRight = 0;
    ClassicPoint selectionButtons;
    // x of the status bar's leader, date, and first and second resource
    // fields.
    std::array<float, 4> statusColumns{};
    ClassicPoint galaxyGridOffset;  // of the quadrant grid in the galaxy panel
    float galaxyCellSide = 0;
    OverlayAnchors overlayAnchors;
    // x of the saved-game list's "Location" label and value, "Turn" label
    // and value, "Empires" label and first empire picture; the combat
    // windows' status strip stands on the same columns.
    std::array<float, 6> savedGameColumns{};

    // The place of a frame picture by its exact file name; none when the
    // layout has no such picture.
    [[nodiscard]] std::optional<ClassicPoint> framePicture(std::string_view file) const;
};

// True while the 800 by 600 screen is in use; false (1024 by 768) until the
// classic mode first chooses.
[[nodiscard]] bool smallScreenLayout() noexcept;
void setSmallScreenLayout(bool small) noexcept;

// The 800 by 600 layout for true, the 1024 by 768 one for false; each is
// built on its first use and lives until the process ends.
[[nodiscard]] ClassicLayout const& classicLayout(bool small);

// The width of the display the window is on in logical pixels: the display
// mode's width over its content scale when that is above 0 (rounded, halves
// away from zero); 1024 when nothing is known of the display.
[[nodiscard]] std::int32_t logicalDisplayWidth(std::optional<std::int32_t> modeWidth, float contentScale) noexcept;
// Whether the automatic choice takes the small screen: a display at most
// 800 logical pixels wide.
[[nodiscard]] bool autoSmallLayout(std::int32_t logicalWidth) noexcept;
// The flag the layout setting asks for on a display of that logical width.
[[nodiscard]] bool smallLayoutFor(LayoutChoice choice, std::int32_t logicalWidth) noexcept;

// The height of the classic dialogs that take most of the screen.
[[nodiscard]] float tallDialogHeight(bool small, float screenHeight) noexcept;

// Where strip index i of the order table stands: index 2c is the top button
// of column c, 2c + 1 the bottom one; columns beyond a page go on to the
// next page.
struct OrderSlot {
    std::int32_t page = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;

    friend bool operator==(OrderSlot const&, OrderSlot const&) = default;
};
[[nodiscard]] OrderSlot orderSlot(ClassicLayout const& layout, std::int32_t index) noexcept;

// The order-strip page a step of +1 or -1 leads to, wrapping both ways; 0
// while the strip has a single page.
[[nodiscard]] std::int32_t stepPage(ClassicLayout const& layout, std::int32_t page, std::int32_t step) noexcept;

}  // namespace vastrel::client::classic
