/*
 * Draws lists and tables inside a bordered frame with the classic scroll bar beside them. A begin
 * call opens the frame and an inner scrolling window and pushes a ScrollRegion; the matching end
 * call pops it, closes the inner window and hands over to scrollBar, which handles wheel, arrows
 * and track and then closes the frame. The regions form one shared stack, so nested lists must end
 * in the reverse order of their beginning.
 */
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vastrel::client::classic {
namespace {

// Keeps ImGui from showing a bar of its own or moving the window by the wheel, since scrollBar
// does both.
constexpr ImGuiWindowFlags kNoOwnScrolling = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

std::string labelOf(char const* id) {
    std::string_view text = id != nullptr ? id : "";
    // "##list" becomes "list". A text of nothing but # signs finds no other character, and the
    // minimum then limits the cut to its length.
    text.remove_prefix(std::min(text.find_first_not_of('#'), text.size()));
    return std::string(text);
}

bool insideDisabledBlock() { return (ImGui::GetCurrentContext()->CurrentItemFlags & ImGuiItemFlags_Disabled) != 0; }

// The bordered frame child that holds a list and its scroll bar; the
// frame's own padding is 2 classic pixels.
void beginFrame(Painter const& painter, char const* id, ImVec2 size, ImGuiChildFlags childFlags) {
    float const s = painter.uiScale();
    // The padding and border colour apply as the child opens and are popped right after, so the
    // list's contents keep the normal style.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2 * s, 2 * s));
    ImGui::PushStyleColor(ImGuiCol_Border, kFrameInnerColor);
    ImGui::BeginChild(id, size, childFlags, kNoOwnScrolling);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
}

// Beside the frame's column of 26 classic pixels for the scroll bar.
ImVec2 roomBesideBar(Painter const& painter) {
    ImVec2 const room = ImGui::GetContentRegionAvail();
    // In a frame 200 wide at scale 1, the padding leaves 196 and the rows get 170, ending at 172;
    // the bar then spans 174 to 198. The lower bound of 1 matters because ImGui takes a child size
    // of zero or less as relative to the room left.
    return ImVec2(std::max(1.0f, room.x - 26 * painter.uiScale()), std::max(1.0f, room.y));
}

}  // namespace

std::vector<ScrollRegion>& scrollRegions() {
    static std::vector<ScrollRegion> regions;
    return regions;
}

void beginRows(Painter const& painter, char const* id, ImVec2 size, float step, ImGuiChildFlags childFlags,
               bool border) {
    ImVec2 const normalPadding = ImGui::GetStyle().WindowPadding;
    bool const disabled = insideDisabledBlock();
    beginFrame(painter, id, size,
               ImGuiChildFlags_AlwaysUseWindowPadding | (border ? ImGuiChildFlags_Borders : ImGuiChildFlags_None));
    // Has to be taken between the two BeginChild calls, while the frame is still the current
    // window.
    ImGuiWindow* frame = ImGui::GetCurrentWindow();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, normalPadding);
    ImGui::BeginChild("##rows", roomBesideBar(painter), childFlags, kNoOwnScrolling);
    ImGui::PopStyleVar();
    scrollRegions().push_back(ScrollRegion{step, frame, ImGui::GetCurrentWindow(), disabled, labelOf(id)});
}

void endRows(Painter const& painter) {
    auto& regions = scrollRegions();
    if (regions.empty()) return;
    ScrollRegion const region = std::move(regions.back());
    regions.pop_back();
    ImGuiWindow const* rows = ImGui::GetCurrentWindow();
    float const top = rows->Pos.y;
    float const height = rows->Size.y;
    // Makes the frame the current window again, which scrollBar needs to place the bar and to
    // close the frame.
    ImGui::EndChild();
    scrollBar(painter, region, top, height);
}

// On false nothing is left open and no region is pushed, so the caller must not call endTable.
bool beginTable(Painter const& painter, char const* id, int columns, ImGuiTableFlags flags, ImVec2 outerSize,
                float step) {
    bool const disabled = insideDisabledBlock();
    beginFrame(painter, id, outerSize, ImGuiChildFlags_Borders | ImGuiChildFlags_AlwaysUseWindowPadding);
    ImGuiWindow* frame = ImGui::GetCurrentWindow();
    ImVec2 const size = roomBesideBar(painter);
    // The table's scrolling window would otherwise reserve width for ImGui's own bar.
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 0);
    // The frame already draws the outer border. ScrollY makes the table open a window of its own,
    // which becomes the current window and is the one scrollBar moves.
    ImGuiTableFlags const tableFlags =
        (flags & ~(ImGuiTableFlags_BordersOuterH | ImGuiTableFlags_BordersOuterV)) | ImGuiTableFlags_ScrollY;
    bool const opened = ImGui::BeginTable("##table", columns, tableFlags, size, 0);
    ImGui::PopStyleVar();
    if (!opened) {
        // ImGui wants EndChild for every BeginChild, even when the table inside did not open.
        ImGui::EndChild();
        return false;
    }
    ImGuiWindow* scrolling = ImGui::GetCurrentWindow();
    // The table opens this window itself, so the flag can only be added afterwards.
    scrolling->Flags |= ImGuiWindowFlags_NoScrollWithMouse;
    scrollRegions().push_back(ScrollRegion{step, frame, scrolling, disabled, labelOf(id)});
    return true;
}

void endTable(Painter const& painter) {
    auto& regions = scrollRegions();
    if (regions.empty()) {
        ImGui::EndTable();
        ImGui::EndChild();
        return;
    }
    ScrollRegion const region = std::move(regions.back());
    regions.pop_back();
    float const top = region.scrollWindow->Pos.y;
    float const height = region.scrollWindow->Size.y;
    ImGui::EndTable();
    scrollBar(painter, region, top, height);
}

namespace {

// Whether the wheel over the hovered window belongs to the region: up
// through the parents to its frame, unless a window on the way scrolls by
// the wheel itself.
bool wheelIsOurs(ScrollRegion const& region) {
    for (ImGuiWindow* window = ImGui::GetCurrentContext()->HoveredWindow; window != nullptr;
         window = window->ParentWindow) {
        if (window == region.frameWindow) return true;
        // A window between the pointer and the frame that can scroll by the wheel, such as a child
        // with ImGui's own scrolling, keeps the wheel for itself.
        if (window != region.scrollWindow && window->ScrollMax.y > 0 &&
            (window->Flags & ImGuiWindowFlags_NoScrollWithMouse) == 0)
            return false;
        // The walk stops at a window that is no child. A popup can have the list's window as its
        // parent, and its wheel must not move the list beneath.
        if ((window->Flags & ImGuiWindowFlags_ChildWindow) == 0) return false;
    }
    return false;
}

}  // namespace

void scrollBar(Painter const& painter, ScrollRegion const& region, float top, float height) {
    float const s = painter.uiScale();
    float const t = region.step * s;
    ImGuiWindow* scrolling = region.scrollWindow;
    float const y0 = scrolling != nullptr ? scrolling->Scroll.y : 0;
    float const m = scrolling != nullptr ? scrolling->ScrollMax.y : 0;
    float const v = scrolling != nullptr ? scrolling->InnerRect.GetHeight() : height;

    // Whole rows from the nearest row (halves away from zero); a scroll
    // under one point is the top and one within a point of the end is the
    // end, so a list never rests a pixel short of either.
    float const wheel = ImGui::GetIO().MouseWheel;
    if (scrolling != nullptr && wheel != 0 && !region.disabled && t > 0 && wheelIsOurs(region)) {
        // With rows of 20 and a scroll of 47, one notch up goes from row 2 to row 1, at 20.
        float next = (std::round(y0 / t) - wheel) * t;
        if (next < 1) next = 0;
        if (next > m - 1) next = m;
        ImGui::SetScrollY(scrolling, next);
    }

    ImGuiWindow const* frame = ImGui::GetCurrentWindow();
    float const x = frame->Pos.x + frame->Size.x - 26 * s;
    float const barWidth = 24 * s;
    // At most half the height each, so the two arrows never overlap: a bar 30 high at scale 1 gets
    // two of 15 and no track.
    float const b = std::min(24 * s, std::floor(height / 2));
    std::string const& label = region.label;
    ImGui::PushID(label.data(), label.data() + label.size());
    float const k = t > 0 ? std::round(y0 / t) : 0;
    float target = y0;

    ImGui::SetCursorScreenPos(ImVec2(x, top));
    if (std::int32_t const n = arrowButton(painter, "##up", true, b, !region.disabled && y0 > 0.5f); n > 0) {
        // Steps count from the nearest row: with rows of 20 and a scroll of 55, that is row 3, so
        // one step up goes to 40 and one step down to 80.
        target = std::min((k - static_cast<float>(n)) * t, y0 - 1);
        if (target < 1) target = 0;
    }
    // Reads the rectangle of the last item, so it must directly follow the arrow; arrowButton adds
    // no item after its invisible button.
    ImRect const up(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImGui::SetCursorScreenPos(ImVec2(x, top + height - b));
    if (std::int32_t const n = arrowButton(painter, "##down", false, b, !region.disabled && y0 < m - 0.5f); n > 0) {
        target = std::max((k + static_cast<float>(n)) * t, y0 + 1);
        if (target > m - 1) target = m;
    }
    ImRect const down(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());

    float const trackLength = std::max(0.0f, height - 2 * b);
    float const trackTop = top + b;
    // The thumb is to the track as the view is to the whole content: a view of 200 with 600 left
    // to scroll on a track of 160 gives 40. At a scroll of 300 its offset is 60, half of the free
    // 120.
    float thumb = m + v <= 0 ? trackLength : std::floor(v * trackLength / (m + v));
    thumb = std::min(std::max(thumb, 6 * s), trackLength);
    float const offset = m > 0 ? std::floor((trackLength - thumb) * y0 / m) : 0;
    if (trackLength >= 1) {
        ImGui::SetCursorScreenPos(ImVec2(x, trackTop));
        ImGui::BeginDisabled(region.disabled);
        ImGui::InvisibleButton("##track", ImVec2(barWidth, trackLength), ImGuiButtonFlags_PressedOnClick);
        bool const held = ImGui::IsItemActive();
        ImGui::EndDisabled();
        if (held && m > 0 && trackLength > thumb) {
            // Centres the thumb on the pointer: in that example, 80 below the track's top gives
            // (80 - 20) / 120, or half the range.
            float const f =
                std::clamp((ImGui::GetIO().MousePos.y - trackTop - thumb / 2) / (trackLength - thumb), 0.0f, 1.0f);
            target = f * m;
            if (t > 0) target = std::round(f * m / t) * t;
            // Rounding to rows can stop short of the end: a range of 605 with rows of 20 would
            // rest at 600.
            if (f >= 1) target = m;
        }
        if (thumb >= 1) {
            outlineRect(painter.scale, painter.pixelsPerPoint, ImGui::GetWindowDrawList(),
                        ImVec2(x, trackTop + offset), ImVec2(x + barWidth, trackTop + offset + thumb),
                        region.disabled ? kDisabledColor : kFrameInnerColor);
        }
    }
    ImGui::PopID();
    // An unchanged target leaves a scroll set by the wheel above in force.
    if (scrolling != nullptr && target != y0) ImGui::SetScrollY(scrolling, std::clamp(target, 0.0f, m));
    // Closes the frame opened by beginFrame. The frame is then the last item, so the rectangle
    // read below covers the whole list with its bar.
    ImGui::EndChild();

    UiContext* ui = painter.context;
    if (ui == nullptr) return;
    ScrollbarRequest parts;
    parts.pending = true;
    parts.listMin = ImGui::GetItemRectMin();
    parts.listMax = ImGui::GetItemRectMax();
    // Both arrays hold the up arrow, the down arrow, the track and the thumb, in that order.
    parts.partMin = {up.Min, down.Min, ImVec2(x, trackTop), ImVec2(x, trackTop + offset)};
    parts.partMax = {up.Max, down.Max, ImVec2(x + barWidth, trackTop + trackLength),
                     ImVec2(x + barWidth, trackTop + offset + thumb)};
    if (ui->tagging && !label.empty()) {
        // The tag joins the window's slug and the list's label, as in "game-menu:list".
        std::string name(screenSlug(ui->currentScreen));
        name.append(1, ':').append(label);
        ui->tagScrollbarParts(name, parts);
    }
    ui->pendingScrollbar = parts;
}

// Returns how many rows to move in this frame: 1 on the press, then the repeats while the button
// is held.
std::int32_t arrowButton(Painter const& painter, char const* id, bool up, float side, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::InvisibleButton(id, ImVec2(side, side), ImGuiButtonFlags_PressedOnClick);
    bool const held = ImGui::IsItemActive();
    bool const hovered = ImGui::IsItemHovered();
    ImGui::EndDisabled();

    std::int32_t steps = 0;
    if (enabled && pressed) {
        steps = 1;
    } else if (enabled && held) {
        ImGuiIO const& io = ImGui::GetIO();
        float const down = io.MouseDownDuration[ImGuiMouseButton_Left];
        // Counts the repeats that fell within the last frame, so a slow frame loses none: going
        // from 0.15 to 0.45 seconds held gives 3.
        steps = ImGui::CalcTypematicRepeatAmount(down - io.DeltaTime, down, 0.1f, 0.1f);
    }
    // The number picks both the picture's row, 24 pixels each, and the fallback colour below, so
    // the two must keep the same order. Disabled outranks held, and held outranks hovered.
    std::int32_t const state = !enabled ? 3 : held ? 2 : hovered ? 1 : 0;

    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const max = ImGui::GetItemRectMax();
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    Picture const picture = painter.textures != nullptr
                                ? painter.textures->region("Pictures/Game/Buttons/Arrows.bmp", up ? 24 : 0,
                                                           24 * state, 24, 24, false)
                                : Picture{};
    if (!picture.empty()) {
        addPicture(drawList, picture, min, max, IM_COL32(255, 255, 255, 255));
    } else {
        ImU32 const colours[4] = {kButtonIdleColor, kButtonHoveredColor, kButtonPressedColor, kDisabledColor};
        drawGlyphButton(painter.scale, painter.pixelsPerPoint, drawList, min, max, up ? Glyph::Up : Glyph::Down,
                        colours[state]);
    }
    return steps;
}

}  // namespace vastrel::client::classic
