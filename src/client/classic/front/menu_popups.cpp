// The centred modal box of the setup panels and the list picker.
#include "client/classic/front/front_screen.h"
#include "client/classic/front/menu_widgets.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"

#include <cmath>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The title bar is left out because drawBoxFrame writes the title itself. Moving and resizing are
// off to match the position and size that are set again on each draw with ImGuiCond_Always.
constexpr ImGuiWindowFlags kBoxFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                       ImGuiWindowFlags_NoCollapse;

ImFont* headingFont(MenuContext const& context) {
    return context.fonts != nullptr && context.fonts->button != nullptr ? context.fonts->button : ImGui::GetFont();
}

// Works in classic units. The floor keeps the box on a whole unit when the spare room is odd: a
// box 340 wide in a layout 1025 wide gets 342, not 342.5. A box larger than the layout gets a
// negative origin.
ImVec2 centredOrigin(ImVec2 size) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    return ImVec2(std::floor((layout.width - size.x) / 2), std::floor((layout.height - size.y) / 2));
}

// Classic units become pixels first, then the pixel origin is added, then pixels become Dear ImGui
// points. With scale 2, originX 10 and 2 pixels per point, x = 230 gives (460 + 10) / 2 = 235.
// Sizes must not go through here, as the origin would be added to them; they are multiplied by
// scale / pixelsPerPoint alone.
ImVec2 windowPoint(MenuContext const& context, ImVec2 classic) {
    return ImVec2((classic.x * context.scale + context.originX) / context.pixelsPerPoint,
                  (classic.y * context.scale + context.originY) / context.pixelsPerPoint);
}

// A popup's frame over origin..origin + size, without title or button
// column, and its title at (10, 10) of it.
void drawBoxFrame(MenuContext const& context, ImVec2 origin, ImVec2 size, std::string_view title) {
    // Needs the popup to be the current window, since both the draw list and the title's position
    // come from it. The painter takes the frame in classic units, while AddText takes window
    // points, hence the two kinds of coordinates below.
    float const s = context.scale / context.pixelsPerPoint;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    context.painter().drawFrame(list, ClassicRect{origin.x, origin.y, origin.x + size.x, origin.y + size.y}, nullptr,
                                0, false);
    ImVec2 const top = ImGui::GetWindowPos();
    list->AddText(headingFont(context), 17 * s, ImVec2(top.x + 10 * s, top.y + 10 * s), kTitleTextColor,
                  title.data(), title.data() + title.size());
}

}  // namespace

// The caller must have opened the popup under the same id, and must call EndPopup only when this
// returns true. `origin` is set in both cases.
bool MenuContext::beginModalBox(char const* id, ImVec2 size, std::string_view title, ImVec2& origin) const {
    float const s = scale / pixelsPerPoint;
    origin = centredOrigin(size);
    ImGui::SetNextWindowPos(windowPoint(*this, origin), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(size.x * s, size.y * s), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    bool const open = ImGui::BeginPopupModal(id, nullptr, kBoxFlags);
    // Begin has already taken padding and border for this window, so the contents get the caller's
    // style back. Popping before the result is tested keeps the style stack balanced when the
    // popup is closed.
    ImGui::PopStyleVar(2);
    if (open) drawBoxFrame(*this, origin, size, title);
    return open;
}

// Only stores the texts and flags. OpenPopup is left to draw, because Dear ImGui derives a popup's
// id from the id stack of the window that is current at the call.
void ListPicker::open(std::string newTitle, std::string newPrompt, std::vector<std::string> newItems) {
    title = std::move(newTitle);
    prompt = std::move(newPrompt);
    items = std::move(newItems);
    isOpen = true;
    openPending = true;
}

int ListPicker::draw(MenuContext const& context) {
    if (!isOpen) return -1;
    if (openPending) {
        ImGui::OpenPopup("##listpicker");
        // Cleared at once, so that a popup which Dear ImGui closes is not opened again on the next
        // draw.
        openPending = false;
    }
    float const s = context.scale / context.pixelsPerPoint;
    ImVec2 const size(340, 370);
    ImVec2 const origin = centredOrigin(size);
    ImGui::SetNextWindowPos(windowPoint(context, origin), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(size.x * s, size.y * s), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    bool const shown = ImGui::BeginPopupModal("##listpicker", nullptr, kBoxFlags);
    ImGui::PopStyleVar(2);
    if (!shown) {
        // Dear ImGui has closed the popup by itself, so the flag follows it. EndPopup must not be
        // called on this path.
        isOpen = false;
        return -1;
    }
    drawBoxFrame(context, origin, size, title);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImVec2 const top = ImGui::GetWindowPos();
    auto const at = [&](float x, float y) { return ImVec2(top.x + x * s, top.y + y * s); };
    Painter const painter = context.painter();
    outlineRect(context.scale, context.pixelsPerPoint, list, at(10, 36), at(330, 320), kFrameInnerColor);
    ImFont* const body = context.fonts != nullptr && context.fonts->body != nullptr ? context.fonts->body
                                                                                    : ImGui::GetFont();
    list->AddText(body, 13 * s, at(14, 37), kLabelColor, prompt.c_str());
    list->AddLine(at(11, 56), at(329, 56), kFrameOuterColor, painter.lineThickness());

    int result = -1;
    ImGui::SetCursorScreenPos(at(11, 57));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    // The rows fill the outline less one unit at the sides and bottom: 11 + 318 = 329 and 57 + 262
    // = 319, against an outline ending at (330, 320).
    beginRows(painter, "##pickrows", ImVec2(318 * s, 262 * s), 17, 0, false);
    float const width = ImGui::GetContentRegionAvail().x;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The index keeps the ids apart, since all rows use "##pick" and two items may have the
        // same text.
        ImGui::PushID(static_cast<int>(i));
        ImVec2 const row = ImGui::GetCursorScreenPos();
        if (ImGui::InvisibleButton("##pick", ImVec2(width, 17 * s))) result = static_cast<int>(i);
        script::recordLastItem(items[i]);
        ImDrawList* const rows = ImGui::GetWindowDrawList();
        if (ImGui::IsItemHovered()) {
            rowgridFill(context, rows, row, ImVec2(row.x + width, row.y + 17 * s));
        }
        rows->AddText(ImVec2(row.x + 4 * s, row.y), kTitleTextColor, items[i].c_str());
        ImGui::PopID();
    }
    endRows(painter);
    ImGui::PopStyleVar(2);

    ImGui::SetCursorScreenPos(at(12, 332));
    bool const cancelled = classicButton(painter, "Cancel", ImVec2(316, 26));
    bool const escaped = escapeWithNoActiveItem();
    if (result >= 0 || cancelled || escaped) {
        // A row clicked in the same frame as Escape still wins, since `result` is returned
        // unchanged. The popup is finished normally in this frame; from the next draw on, the
        // cleared flag returns -1 at the top.
        isOpen = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
    return result;
}

}  // namespace vastrel::client::classic
