/*
 * Holds the measurements of the two classic screens and the small sums that depend on them. Each
 * screen is filled in once, on its first use, and afterwards handed out by constant reference. The
 * flag for the screen in use is separate: choosing a layout from the setting and the display's
 * width only returns an answer, and the caller has to store it. Page and slot sums take the layout
 * as an argument and do not look at the flag.
 */
#include "client/classic/kit/classic_layout.h"

#include <cmath>

namespace vastrel::client::classic {
namespace {

bool smallScreen = false;

// The numbers depend on each other: 13 sectors of 50 plus an inset of 1 on both sides make 652,
// the width and height of `systemPanel`. Change one and the others must follow.
ClassicLayout makeLargeLayout() {
    ClassicLayout layout;
    layout.small = false;
    layout.width = 1024;
    layout.height = 768;
    layout.screensFolder = "Pictures/Game/Screens/1024X768/";
    layout.systemsFolder = "Pictures/Systems/1024X768/";
    layout.statusBar = {11, 5, 1013, 29};
    layout.commandPanel = {11, 34, 1013, 106};
    layout.systemPanel = {8, 113, 660, 765};
    layout.reportPanel = {667, 109, 957, 470};
    layout.galaxyPanel = {671, 479, 1013, 763};
    // The file names are views of string literals, so they stay valid as long as the layout; a
    // name built at run time would not.
    layout.framePictures = {
        {"Top.bmp", {0, 0}},      {"Toptitle.bmp", {0, 29}},    {"Topsys.bmp", {0, 106}},
        {"Bottom.bmp", {0, 760}}, {"Left.bmp", {0, 0}},         {"Middle.bmp", {655, 106}},
        {"Right.bmp", {957, 0}},  {"RightFiller.bmp", {958, 107}}, {"Topgal.bmp", {662, 470}},
    };
    layout.sectorSize = 50;
    layout.gridInset = 1;
    layout.starmapFlag = false;
    layout.orderStripLeft = 230;
    layout.orderColumns = 20;
    layout.orderPages = 1;
    layout.pagerLeft = 231;
    layout.pagerRight = 927;
    layout.selectionButtons = {965, 34};
    layout.statusColumns = {421, 661, 731, 801};
    layout.galaxyGridOffset = {0, 20};
    layout.galaxyCellSide = 5;
    layout.overlayAnchors = {{184, 123}, 484, {18, 745}};
    layout.savedGameColumns = {200, 260, 410, 450, 500, 555};
    return layout;
}

// The same sum holds here: 13 sectors of 36 plus twice the inset of 8 make the system panel's 484.
ClassicLayout makeSmallLayout() {
    ClassicLayout layout;
    layout.small = true;
    layout.width = 800;
    layout.height = 600;
    layout.screensFolder = "Pictures/Game/Screens/800X600/";
    layout.systemsFolder = "Pictures/Systems/800X600/";
    layout.statusBar = {11, 5, 789, 29};
    layout.commandPanel = {11, 34, 496, 106};
    layout.systemPanel = {8, 113, 492, 597};
    layout.reportPanel = {499, 34, 789, 395};
    layout.galaxyPanel = {503, 404, 788, 594};
    // The small screen has no filler beside the report panel.
    layout.framePictures = {
        {"Top.bmp", {0, 0}},    {"Toptitle.bmp", {0, 29}},  {"Topsys.bmp", {0, 106}}, {"Bottom.bmp", {0, 594}},
        {"Left.bmp", {0, 0}},   {"Middle.bmp", {490, 29}},  {"Right.bmp", {788, 0}},  {"Topgal.bmp", {494, 395}},
    };
    layout.sectorSize = 36;
    layout.gridInset = 8;
    layout.starmapFlag = true;
    layout.orderStripLeft = 230;
    // Five columns on four pages hold the same 20 columns, or 40 buttons, as the large screen's
    // single page.
    layout.orderColumns = 5;
    layout.orderPages = 4;
    layout.pagerLeft = 231;
    layout.pagerRight = 417;
    layout.selectionButtons = {448, 34};
    layout.statusColumns = {401, 581, 651, 721};
    layout.galaxyGridOffset = {7, 0};
    layout.galaxyCellSide = 4;
    layout.overlayAnchors = {{100, 123}, 400, {18, 577}};
    layout.savedGameColumns = {180, 240, 370, 410, 430, 485};
    return layout;
}

ClassicLayout const& largeLayout() {
    static ClassicLayout const layout = makeLargeLayout();
    return layout;
}

ClassicLayout const& smallLayout() {
    static ClassicLayout const layout = makeSmallLayout();
    return layout;
}

}  // namespace

// The comparison is case-sensitive, and callers must expect none: "RightFiller.bmp" is found only
// in the large layout.
std::optional<ClassicPoint> ClassicLayout::framePicture(std::string_view file) const {
    for (FramePicture const& picture : framePictures) {
        if (picture.file == file) return picture.at;
    }
    return std::nullopt;
}

bool smallScreenLayout() noexcept { return smallScreen; }

void setSmallScreenLayout(bool small) noexcept { smallScreen = small; }

ClassicLayout const& classicLayout(bool small) { return small ? smallLayout() : largeLayout(); }

std::int32_t logicalDisplayWidth(std::optional<std::int32_t> modeWidth, float contentScale) noexcept {
    // 1024 lies above the automatic limit of 800, so an unknown display gets the large screen.
    if (!modeWidth) return 1024;
    // Written as a negation so that a NaN scale is caught along with zero and negative ones before
    // the division.
    if (!(contentScale > 0)) return *modeWidth;
    // A mode 1600 wide at scale 2 gives 800 and so the small screen; 1366 at 1.5 gives 910.67,
    // rounded to 911.
    return static_cast<std::int32_t>(std::lround(static_cast<double>(*modeWidth) / contentScale));
}

bool autoSmallLayout(std::int32_t logicalWidth) noexcept { return logicalWidth <= 800; }

bool smallLayoutFor(LayoutChoice choice, std::int32_t logicalWidth) noexcept {
    // The two explicit choices ignore the display's width; Auto leaves the switch for the width
    // test below.
    switch (choice) {
        case LayoutChoice::Classic800x600:
            return true;
        case LayoutChoice::Classic1024x768:
            return false;
        case LayoutChoice::Auto:
            break;
    }
    return autoSmallLayout(logicalWidth);
}

// On the 768-high screen this gives 668; the small screen's height is fixed and `screenHeight` is
// ignored.
float tallDialogHeight(bool small, float screenHeight) noexcept { return small ? 475.0f : screenHeight - 100; }

OrderSlot orderSlot(ClassicLayout const& layout, std::int32_t index) noexcept {
    // Two buttons share a column. On the small screen index 13 is in column 6 overall, which is
    // page 1, column 1, bottom row. The index must not be negative, and the page is not held to
    // `orderPages`: index 40 there gives page 4, past the last page, 3.
    std::int32_t const column = index / 2;
    return {column / layout.orderColumns, column % layout.orderColumns, index % 2};
}

std::int32_t stepPage(ClassicLayout const& layout, std::int32_t page, std::int32_t step) noexcept {
    std::int32_t const pages = layout.orderPages;
    // Also keeps a page count of 0 away from the remainder below.
    if (pages < 2) return 0;
    // The remainder keeps the sign of a negative sum, so the count is added and a second remainder
    // taken. With 4 pages, page 0 and step -1 give -1, then 3; page 3 and step +1 give 0.
    return (pages + (page + step) % pages) % pages;
}

}  // namespace vastrel::client::classic
