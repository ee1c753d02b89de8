/*
 * Draws the list of saved files as one fixed window and tells the caller each frame whether a row
 * was picked or the player cancelled. All places are classic pixels within the window, which
 * Placed turns into screen positions. The status text is wrapped first, because its number of
 * lines decides where the list ends; the headings, the rows, the status and the buttons follow
 * from top to bottom. A click on a row only fills the chosen fields of the list, and opening the
 * file is left to the caller.
 */
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/fixed_window.h"
#include "client/classic/kit/folder_chooser.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/saved_game_list.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kWidth = 420;
constexpr float kHeight = 520;
constexpr float kRowHeight = 32;
// The list ends here with at most one status line. The strip of kStatusLine below it reaches 452,
// where the Change Directory button begins.
constexpr float kListBottom = 440;
constexpr float kStatusLine = 12;
constexpr float kStatusWidth = 396;
// A longer reason is cut, its last line ending in an ellipsis: the list keeps
// most of its rows in sight.
constexpr std::size_t kMaxStatusLines = 10;
constexpr char const* kUnreadableMark = "Cannot be read";
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kStatusColor = IM_COL32(255, 128, 100, 255);
constexpr char const* kRowGrid = "Pictures/Game/Dialogs/Rowgrid.bmp";

std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = asciiUpper(c);
    return upper;
}

// Where the window's classic point (x, y) lands on the screen.
struct Placed {
    // Held by reference, so a Placed must not outlive the painter it was made from.
    Painter const& painter;
    float left;
    float top;
    [[nodiscard]] ImVec2 at(float x, float y) const { return painter.toScreen(left + x, top + y); }
};

void text(ImDrawList* drawList, ImFont* font, float size, ImVec2 at, ImU32 colour, std::string_view shown) {
    drawList->AddText(font, size, at, colour, shown.data(), shown.data() + shown.size());
}

// The status wrapped at the window's width, its own line breaks kept; at
// most kMaxStatusLines lines.
std::vector<std::string> statusLines(Painter const& painter, ImFont* font, std::string_view status) {
    float const s = painter.uiScale();
    // The same size as the status is drawn with in drawSavedGameList; with another one the lines
    // would be broken at the wrong places.
    float const size = 10 * s;
    float const width = kStatusWidth * s;
    std::vector<std::string> lines;
    char const* at = status.data();
    char const* const end = status.data() + status.size();
    bool more = false;
    while (at < end) {
        // Tested before a line is added, so a text of exactly kMaxStatusLines lines is not marked
        // as cut.
        if (lines.size() == kMaxStatusLines) {
            more = true;
            break;
        }
        char const* lineEnd = std::find(at, end, '\n');
        char const* wrap = font->CalcWordWrapPosition(size, at, lineEnd, width);
        // The bytes 10xxxxxx continue a UTF-8 character, so wrap steps over them and never splits
        // one: for a two-byte letter it ends at at + 2. Moving on by at least one byte also keeps
        // the outer loop from standing still.
        if (wrap <= at && at < lineEnd) {
            // Not one character fits: it stands alone on its line.
            wrap = at + 1;
            while (wrap < lineEnd && (static_cast<unsigned char>(*wrap) & 0xC0) == 0x80) ++wrap;
        }
        lines.emplace_back(at, wrap);
        at = wrap;
        // The break's own spaces and line end start no line.
        while (at < end && *at == ' ') ++at;
        // One line end at most is passed, so "a\n\nb" gives three lines with an empty one in the
        // middle. Spaces after the line end are kept as the start of the next line.
        if (at < end && *at == '\n' && at == lineEnd) ++at;
    }
    if (more && !lines.empty()) {
        // The dots are added before fitting, so that a short last line shows the cut too. The
        // width is in classic pixels, here 384.
        lines.back() = ellipsize(s, font, size, lines.back() + " ...", kStatusWidth - 12);
    }
    return lines;
}

// The rows in view only: the labels and dates are made for those alone.
bool drawRows(SavedGameList& list, Painter const& painter) {
    float const s = painter.uiScale();
    ImFont* const body = painter.fonts->body;
    bool clicked = false;
    float const width = ImGui::GetContentRegionAvail().x;
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    // An empty list submits no item, so nothing in it can be clicked.
    if (list.rows.empty()) {
        ImVec2 const corner = ImGui::GetCursorScreenPos();
        text(drawList, body, 13 * s, ImVec2(corner.x + 3 * s, corner.y + 6 * s), kGreyTextColor, "(none)");
        return false;
    }
    ImGuiListClipper clipper;
    // The clipper works out the rows in view from this height alone, so every row must be exactly
    // this tall or the rows would drift from the scroll position.
    clipper.Begin(static_cast<int>(list.rows.size()), kRowHeight * s);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            SavedGameRow const& row = list.rows[static_cast<std::size_t>(i)];
            // Every row's button has the same label, and the pushed index is what tells them
            // apart.
            ImGui::PushID(i);
            // The button only catches the mouse. The row is painted over its rectangle through the
            // draw list, which adds no item, so the item queries below still mean this button.
            bool const pressed = ImGui::InvisibleButton("##file", ImVec2(width, kRowHeight * s));
            std::string const label = upperCased(row.name);
            script::recordLastItem(label);
            ImVec2 const min = ImGui::GetItemRectMin();
            if (ImGui::IsItemHovered() && painter.textures != nullptr) {
                auto const grid = painter.textures->region(kRowGrid, 0, 0, static_cast<std::int32_t>(width / s),
                                                           static_cast<std::int32_t>(kRowHeight), false);
                addPicture(drawList, grid, min, ImGui::GetItemRectMax(), kWhite);
            }
            // A file with a problem is drawn in the status colour with the mark in place of its
            // date, but it can still be picked.
            bool const unreadable = !row.problem.empty();
            ImU32 const colour = unreadable ? kStatusColor : kWhite;
            std::string const time = unreadable ? std::string(kUnreadableMark) : fileTimeText(row.time);
            // A date wider than its column (the classic fonts keep their size
            // on small layouts) is set against the row's right edge instead.
            float const timeWidth = body->CalcTextSizeA(13 * s, FLT_MAX, 0, time.c_str()).x;
            // With a scale of 1 and a row 380 wide, a date 150 wide starts at 203, the smaller of
            // 203 and 227. A date 190 wide starts at 187 instead.
            float const timeX = std::min(min.x + 203 * s, min.x + width - timeWidth - 3 * s);
            // The name ends before the date with an ellipsis, whole in a
            // tooltip.
            float const nameRight = std::min(min.x + 196 * s, timeX - 6 * s);
            // For the date at 187 the name must end at 181, which leaves it 178 after the margin
            // of 3. The division by s turns the width back into classic pixels, as ellipsize takes
            // it.
            std::string const shown = ellipsize(s, body, 13 * s, label, (nameRight - min.x - 3 * s) / s);
            tooltipIf(shown.size() != label.size(), label);
            text(drawList, body, 13 * s, ImVec2(min.x + 3 * s, min.y + 8 * s), colour, shown);
            text(drawList, body, 13 * s, ImVec2(timeX, min.y + 8 * s), colour, time);
            ImGui::PopID();
            if (pressed) {
                list.chosenPath = row.path;
                // The name as the file has it, not the upper-cased label.
                list.chosenName = row.name;
                list.chosenTime = row.time;
                clicked = true;
            }
        }
    }
    return clicked;
}

// With these flags ImGui ignores the name and answers for any popup at any level.
bool anyPopupOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }

}  // namespace

int drawSavedGameList(SavedGameList& list, Painter const& painter, char const* windowName, UiContext* ui) {
    if (!list.scanned) list.rescan();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // Rounded down so that the window starts on a whole classic pixel: a layout 801 wide would
    // give 190.5, taken as 190.
    Placed const placed{painter, std::floor((layout.width - kWidth) / 2), std::floor((layout.height - kHeight) / 2)};
    float const s = painter.uiScale();

    ImGui::SetNextWindowPos(placed.at(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth * s, kHeight * s));
    pushFixedWindowStyle();
    if (!ImGui::Begin(windowName, nullptr, kFixedWindowFlags | painter.windowFlags)) {
        // ImGui wants End even after a Begin that returned false, and the pushed style must be
        // popped on this way out as well.
        ImGui::End();
        ImGui::PopStyleVar(kFixedWindowStyleCount);
        return 0;
    }
    ImVec2 const windowMin = ImGui::GetWindowPos();
    ImVec2 const windowMax(windowMin.x + ImGui::GetWindowWidth(), windowMin.y + ImGui::GetWindowHeight());
    if (ui != nullptr) ui->tagWindow(windowMin, windowMax);
    if (ImGui::IsWindowAppearing()) ImGui::SetWindowFocus();

    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    painter.drawFrame(drawList, ClassicRect{placed.left, placed.top, placed.left + kWidth, placed.top + kHeight},
                      nullptr, 0, false);
    ImFont* const body = painter.fonts->body;
    ImFont* const small = painter.fonts->small != nullptr ? painter.fonts->small : body;
    float const line = painter.lineThickness();
    // A reason of several lines takes its room from the bottom of the list.
    std::vector<std::string> const status = statusLines(painter, small, list.status);
    // The first line has its own strip below the list, and each further line takes 12 from the
    // list. Three lines end the list at 416, and the most allowed, ten, at 332.
    float const statusRoom = status.size() > 1 ? kStatusLine * static_cast<float>(status.size() - 1) : 0;
    float const listBottom = kListBottom - statusRoom;
    text(drawList, painter.fonts->button, 17 * s, placed.at(10, 10), kWhite, list.title);
    text(drawList, body, 13 * s, placed.at(14, 37), kLabelColor, list.nameHeader);
    text(drawList, body, 13 * s, placed.at(214, 37), kLabelColor, "Date");
    outlineRect(painter.scale, painter.pixelsPerPoint, drawList, placed.at(10, 36), placed.at(410, listBottom),
                kFrameInnerColor);
    drawList->AddLine(placed.at(211, 37), placed.at(211, 56), kFrameOuterColor, line);
    drawList->AddLine(placed.at(11, 56), placed.at(409, 56), kFrameOuterColor, line);

    ImGui::SetCursorScreenPos(placed.at(11, 37));
    // An unseen button over the heading drawn above. The rescan comes before the rows are drawn,
    // so they appear in the new order in this same frame.
    if (ImGui::InvisibleButton("##sortname", ImVec2(200 * s, 19 * s))) {
        list.chooseSortKey(SortKey::Name);
        list.rescan();
    }
    ImGui::SetCursorScreenPos(placed.at(211, 37));
    if (ImGui::InvisibleButton("##sortdate", ImVec2(198 * s, 19 * s))) {
        list.chooseSortKey(SortKey::Date);
        list.rescan();
    }

    ImGui::SetCursorScreenPos(placed.at(11, 57));
    // One pixel short of the outline at the bottom: the rows start at 57 and end at listBottom -
    // 1.
    beginRows(painter, "##files", ImVec2(398 * s, (listBottom - 58) * s), kRowHeight);
    bool const rowClicked = drawRows(list, painter);
    endRows(painter);

    if (!status.empty()) {
        // The clip ends at 452, so that no status line can run into the button below it.
        ImVec2 const clipMin = placed.at(10, listBottom);
        ImVec2 const clipMax = placed.at(410, kListBottom + kStatusLine);
        ImVec4 const clip(clipMin.x, clipMin.y, clipMax.x, clipMax.y);
        for (std::size_t i = 0; i < status.size(); ++i) {
            ImVec2 const at = placed.at(12, listBottom + 1 + kStatusLine * static_cast<float>(i));
            std::string const& shown = status[i];
            drawList->AddText(small, 10 * s, at, kStatusColor, shown.data(), shown.data() + shown.size(), 0, &clip);
        }
        script::recordItem(list.status, clipMin, clipMax);
    }

    ImGui::SetCursorScreenPos(placed.at(12, 452));
    if (classicButton(painter, "Change Directory", ImVec2(396, 26))) ImGui::OpenPopup("Select Directory");
    // Read before the chooser is drawn, since the chooser may close itself on Escape in this
    // frame. By the test below the popup would be gone, and the same key press would also cancel
    // the list.
    bool const popupBefore = anyPopupOpen();
    drawFolderChooser(list, painter);
    ImGui::SetCursorScreenPos(placed.at(12, 482));
    bool const cancelled = classicButton(painter, "Cancel", ImVec2(396, 26));
    if (ui != nullptr) {
        // The tag takes the rectangle of the last item, so it must come right after the Cancel
        // button.
        std::string_view const slug = screenSlug(ui->currentScreen);
        if (!slug.empty()) ui->tagArea(std::string(slug) + ":close", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }
    // Escape cancels the list only if no item is active, such as a text field being edited, and no
    // popup was open before or after the chooser was drawn.
    bool const escaped = ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ImGui::IsAnyItemActive() && !popupBefore &&
                         !anyPopupOpen();

    ImGui::End();
    ImGui::PopStyleVar(kFixedWindowStyleCount);
    // Cancelling wins over a row clicked in the same frame, though the chosen fields are then
    // already filled.
    if (cancelled || escaped) return 2;
    return rowClicked ? 1 : 0;
}

}  // namespace vastrel::client::classic
