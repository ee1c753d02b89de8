/*
 * Opens a borderless ImGui window over the foot of the map, paints its fill and frame, and works
 * out how far it must grow upwards to hold a long text. One text layout serves both the measuring
 * in noticeGrowth and the font and wrap that beginNoticeBar stores, so measured and drawn lines
 * break at the same places. A caller measures first, passes the growth to beginNoticeBar, draws
 * text and buttons only when the bar is shown, and ends the window in either case.
 */
#include "client/classic/main_window/notice_bar.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/panel_geometry.h"

#include <algorithm>
#include <cfloat>

namespace vastrel::client::classic {
namespace {

constexpr float kBarHeight = 50;
constexpr float kBarMaxWidth = 620;
constexpr float kButtonColumn = 106;  // the text's wrap leaves the buttons this much

// The 12 leaves 6 classic pixels free on each side, matching the left offset in beginNoticeBar. A
// map 500 wide gives a bar of 488; from 632 on the cap of 620 holds.
float barWidth() {
    ClassicRect const& map = panelGeometry().systemRect;
    return std::min(map.right - map.left - 12, kBarMaxWidth);
}

}  // namespace

NoticeTextLayout noticeTextLayout(UiContext const& ui) {
    NoticeTextLayout layout;
    layout.ratio = ui.painter().uiScale();
    layout.font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
    layout.fontSize = kNoticeFontSize * layout.ratio;
    layout.wrap = (barWidth() - kButtonColumn) * layout.ratio;
    return layout;
}

// At ratio 1 the usual room is 46 and holds three whole lines of 13, so 39. A text of four lines
// needs 52: room is 52 and growth 13, one line. A very long text gets room 94, and its growth of
// 55 is cut to 48.
NoticeGrowth noticeGrowth(NoticeTextLayout const& layout, std::string_view text) {
    float const usual = kNoticeTextRoom * layout.ratio;
    float needed = usual;
    if (layout.font != nullptr) {
        needed = layout.font
                     ->CalcTextSizeA(layout.fontSize, FLT_MAX, layout.wrap, text.data(), text.data() + text.size())
                     .y;
    }
    NoticeGrowth grown;
    grown.room = std::clamp(needed, usual, usual + kNoticeMostGrowth * layout.ratio);
    // The ratio and font size are divisors below, so a zero in either ends here with no growth.
    if (needed <= usual || layout.ratio <= 0 || layout.fontSize <= 0) return grown;
    // Grown by whole lines past those the usual bar holds, so that the last
    // line keeps the usual bar's room below it.
    float const heldLines = static_cast<float>(static_cast<int>(usual / layout.fontSize)) * layout.fontSize;
    grown.growth = std::min(grown.room - heldLines, kNoticeMostGrowth * layout.ratio) / layout.ratio;
    return grown;
}

NoticeBar beginNoticeBar(UiContext const& ui, char const* id, float aboveFoot, bool panelsLocked,
                         NoticeColours const& colours, float growth) {
    NoticeBar bar;
    bar.painter = ui.painter();
    float const ratio = bar.painter.uiScale();
    ClassicRect const& map = panelGeometry().systemRect;
    growth = std::clamp(growth, 0.0F, kNoticeMostGrowth);
    bar.left = map.left + 6;
    // Growth raises the top and is added to the height too, so the bottom edge stays where it was.
    bar.top = map.bottom - aboveFoot - growth;
    bar.width = barWidth();
    bar.min = bar.painter.toScreen(bar.left, bar.top);
    bar.max = bar.painter.toScreen(bar.left + bar.width, bar.top + kBarHeight + growth);

    ImGui::SetNextWindowPos(bar.min, ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(bar.max.x - bar.min.x, bar.max.y - bar.min.y), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing;
    // A locked bar is still drawn, but the mouse and keyboard navigation pass it by.
    if (panelsLocked) flags |= ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoNav;
    bar.shown = ImGui::Begin(id, nullptr, flags);
    // Popped before the early return, so the style stack is balanced whether or not the window is
    // shown.
    ImGui::PopStyleVar(2);
    if (!bar.shown) return bar;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // The frame is at least one pixel thick, and the inset of half its thickness keeps the whole
    // stroke inside the bar.
    float const line = std::max(ratio, 1.0F);
    list->AddRectFilled(bar.min, bar.max, colours.fill);
    list->AddRect(ImVec2(bar.min.x + line / 2, bar.min.y + line / 2), ImVec2(bar.max.x - line / 2, bar.max.y - line / 2),
                  colours.frame, 0, 0, line);
    NoticeTextLayout const text = noticeTextLayout(ui);
    bar.font = text.font;
    bar.fontSize = text.fontSize;
    bar.wrap = text.wrap;
    return bar;
}

void drawNoticeText(NoticeBar const& bar, ImU32 colour, std::string_view text) {
    ImGui::GetWindowDrawList()->AddText(bar.font, bar.fontSize, bar.painter.toScreen(bar.left + 6, bar.top + 2),
                                        colour, text.data(), text.data() + text.size(), bar.wrap);
}

}  // namespace vastrel::client::classic
