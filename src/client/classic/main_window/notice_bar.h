#pragma once
// The bar a notice of the main window draws over the foot of the system map
// (the computer players' failures, the mods' interface problems): a window
// of its own with a fill and a frame, its text wrapped short of the button
// column on the right. The notices differ in their colours, texts and
// buttons only.

#include "client/classic/kit/painter.h"

#include <imgui.h>

#include <string_view>

namespace vastrel::client::classic {

class UiContext;

inline constexpr float kNoticeFontSize = 13;
inline constexpr float kNoticeTextRoom = 46;  // the text's height at most, classic pixels
// A notice that may grow upwards, line by line, to show its text whole
// takes at most this much more.
inline constexpr float kNoticeMostGrowth = 48;

struct NoticeColours {
    ImU32 fill;
    ImU32 frame;
    ImU32 text;
};

struct NoticeBar {
    Painter painter;
    float left = 0;   // classic pixels
    float top = 0;
    float width = 0;
    ImVec2 min;       // screen points
    ImVec2 max;
    ImFont* font = nullptr;
    float fontSize = 0;  // points
    float wrap = 0;      // the text's width, points
    bool shown = false;  // false: draw nothing, End all the same
};

// How a bar's text is laid out: its font, size and wrap width (points),
// and the classic pixels' scale.
struct NoticeTextLayout {
    ImFont* font = nullptr;
    float fontSize = 0;
    float wrap = 0;
    float ratio = 1;
};
[[nodiscard]] NoticeTextLayout noticeTextLayout(UiContext const& ui);

// How much a bar grows for `text`, laid out as `layout` has it: the height
// the text may fill (points), from the usual room up to the most growth,
// and the growth itself (classic pixels, 0 when the text fits the usual
// room; else the lines past those a usual bar holds, at most the most
// growth). A text taller than the most room is cut by its notice to `room`.
struct NoticeGrowth {
    float room = 0;
    float growth = 0;
};
[[nodiscard]] NoticeGrowth noticeGrowth(NoticeTextLayout const& layout, std::string_view text);

// Begins the bar's window `id`, `aboveFoot` classic pixels above the map's
// foot, `growth` classic pixels taller than a bar's usual height (upwards,
// so that a bar below stays clear), and draws its fill and frame; the
// caller draws its text and buttons when `shown` and always ends the window
// (ImGui::End).
[[nodiscard]] NoticeBar beginNoticeBar(UiContext const& ui, char const* id, float aboveFoot, bool panelsLocked,
                                       NoticeColours const& colours, float growth = 0);

// The text as it stands at the bar's top left, never read as a format.
void drawNoticeText(NoticeBar const& bar, ImU32 colour, std::string_view text);

}  // namespace vastrel::client::classic
