#pragma once
// The top line of the main screen: the viewer's emblem, its name, its
// leader, the game date, its stored minerals, organics and radioactives
// and, while its orders of the turn are sent and the game waits,
// "Waiting...". Drawn on Dear ImGui's background draw list, so it never
// takes the mouse; it declares the strip across the top of the screen by
// which the borderless program window is dragged instead, and tags its
// fields ("status:…") for lessons and scripts. Its owner keeps the plan and
// the fitted texts from frame to frame, planned again only when what they
// show changed, so that a steady bar allocates nothing.
//
// Without a current empire (a hotseat hand-over, a game of computers only)
// the bar shows the date alone and keeps its drag strip.

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/fitted_text.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;
class UiContext;
struct PanelGeometry;

// One text of the bar. `width` > 0: fitted into that many classic pixels
// (shrunk, then cut), and kept out of the drag strip once cut. Right
// aligned texts end at `at.x`; `afterPrevious` texts start where the one
// before them ends, a blank further.
struct StatusBarText {
    // The field's tag, the date's for its label and value; "status:waiting"
    // for the word, which has no tag area.
    std::string field;
    std::string text;
    ClassicPoint at;
    float width = 0;
    ImU32 colour = 0;
    bool alignRight = false;
    bool afterPrevious = false;
};

struct StatusBarIcon {
    std::int32_t icon = 0;  // of the general sheet's 16-pixel icons
    ClassicRect at;
};

struct StatusBarTag {
    std::string_view name;
    ClassicRect area;
};

// What the bar draws, in classic pixels of the classic screen.
struct StatusBarPlan {
    std::string emblem;  // the viewer's race picture style; empty: none
    ClassicRect emblemAt;
    std::vector<StatusBarText> texts;
    std::vector<StatusBarIcon> icons;
    std::vector<StatusBarTag> tags;
    float dragBottom = 0;  // the drag strip runs from the top of the window down to here
};

// The bar of the session's current empire (none: the date alone) on the
// layout, its fields from `visibleLeft`; "Waiting..." stands 164 pixels
// from `visibleRight`, on the 1024 by 768 screen only.
[[nodiscard]] StatusBarPlan planStatusBar(ClassicSession const* session, ClassicLayout const& layout,
                                          float visibleLeft, float visibleRight);

// What the bar's owner keeps: the last plan and what it was made of, and
// the room of the fitted texts.
struct StatusBarKept {
    void const* session = nullptr;
    std::uint64_t serial = 0;
    std::uint64_t changeCounter = 0;
    std::int32_t empire = -1;
    bool turnOver = false;
    ClassicLayout const* layout = nullptr;
    float visibleLeft = 0;
    float visibleRight = 0;
    bool planned = false;
    StatusBarPlan plan;
    FitResult fitted;
};

// Draws the plan of the frame's geometry on the background draw list, adds
// the drag strip (and the no-drag rectangles of cut texts) to the frame's
// hit-test regions and tags the fields. The font is the context's classic
// one, else the current font, at 13 classic pixels. The first form plans
// afresh.
void drawStatusBar(UiContext& ui, PanelGeometry const& geometry);
void drawStatusBar(UiContext& ui, PanelGeometry const& geometry, StatusBarKept& kept);

}  // namespace vastrel::client::classic
