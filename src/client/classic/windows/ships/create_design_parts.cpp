// The Create Design window below its top row: the strip of the design's
// components, the components available for the hull, the Warnings box and
// the Component Details box.
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ships/create_design_drawing.h"
#include "client/classic/windows/ships/create_design_screen.h"
#include "client/classic/windows/ships/design_entries.h"
#include "client/classic/windows/ships/design_rules.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>

namespace vastrel::client::classic {
namespace {

using designer::at;
using designer::label;
using designer::mediumFont;
using designer::smallFont;

// Sizes are in classic pixels and are multiplied by the UI scale where they are used. Thirteen
// cells of 36 take x 42 to 510 of the strip, between the arrows at 25 and 545; three tiles of 173
// make a row of 519.
constexpr std::int32_t kStripCells = 13;
constexpr float kCell = 36;
constexpr float kTileWidth = 173;
constexpr float kTileHeight = 38;
constexpr float kWarningLine = 18;
constexpr char const* kArrows = "Pictures/Game/Buttons/SmallLeftRightArrows.bmp";

// Null for a negative index or one past the table, so an entry whose component the rules lack can
// still be drawn as an empty cell and removed.
[[nodiscard]] game::Component const* componentAt(game::Rules const& rules, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= rules.components.size()) return nullptr;
    return &rules.components[static_cast<std::size_t>(index)];
}

// A mount of -1, meaning none, gives an empty code, and drawMountCode then draws nothing.
[[nodiscard]] std::string_view mountCode(game::Rules const& rules, std::int32_t mount) {
    if (mount < 0 || static_cast<std::size_t>(mount) >= rules.mounts.size()) return {};
    return rules.mounts[static_cast<std::size_t>(mount)].code;
}

// An arrow of the strip, cut from the arrows' sheet by its state: true when
// pressed while enabled.
bool stripArrowButton(UiContext& ui, Dialog const& dialog, char const* id, float x, std::int32_t pieceX, bool enabled) {
    float const u = ui.uiScale();
    ImGui::SetCursorScreenPos(at(dialog, x, 198));
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::InvisibleButton(id, ImVec2(16 * u, 38 * u));
    ImGui::EndDisabled();
    script::recordItem(id, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), enabled ? 0 : script::kUiItemDisabled);
    // The sheet stacks four states, each 38 pixels high: idle at 0, hovered at 38, pressed at 76
    // and disabled at 114. Disabled is tested first and pressed before hovered, since a button
    // held down is usually hovered too.
    std::int32_t const row = !enabled ? 114 : ImGui::IsItemActive() ? 76 : ImGui::IsItemHovered() ? 38 : 0;
    if (ui.textures != nullptr) {
        addPicture(ImGui::GetWindowDrawList(), ui.textures->region(kArrows, pieceX, row, 16, 38, false),
                   ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), IM_COL32_WHITE);
    }
    return pressed && enabled;
}

// The mount's code in yellow at the top-left corner of a cell or tile.
void drawMountCode(UiContext const& ui, ImDrawList* list, ImVec2 min, std::string_view code) {
    if (code.empty()) return;
    float const u = ui.uiScale();
    list->AddText(smallFont(ui), 10 * u, ImVec2(min.x + 2 * u, min.y + 1 * u), designer::kYellow, code.data(),
                  code.data() + code.size());
}

}  // namespace

// Draws the design's entries as a row of cells and applies the player's clicks: a left click
// removes an entry, a right click opens its report. The item under the pointer is left in
// hovered_.
void CreateDesignScreen::drawStrip(UiContext& ui, Dialog& dialog) {
    game::Rules const& rules = *ui.session->rules;
    float const u = ui.uiScale();
    label(ui, dialog, 19, 181, "Components on Design");
    ui.textAtRight(dialog, smallFont(ui), 10, 2, ImVec2(573, 184), kLabelColor, "(click to remove component)");
    designer::frame(dialog, 25, 198, 561, 236, designer::kBoxFrame);

    std::vector<EntryCell> cells;
    // Condensed, a cell stands for a group of entries and shows their number. Otherwise each entry
    // has a cell with count 1 and its own index as lastPosition, so the code below treats both
    // views alike.
    if (condensed_) {
        cells = groupEntries(entries_);
    } else {
        cells.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i)
            cells.push_back(EntryCell{entries_[i], 1, static_cast<std::int32_t>(i)});
    }
    auto const count = static_cast<std::int32_t>(cells.size());
    // The list may have shrunk since the last frame, so the offset is brought back into range
    // before the arrows are tested against it. With 15 cells it may be 0 to 2; with 13 or fewer it
    // is 0.
    stripOffset_ = std::clamp(stripOffset_, 0, std::max(0, count - kStripCells));
    if (stripArrowButton(ui, dialog, "##stripLeft", 25, 0, stripOffset_ > 0)) --stripOffset_;
    if (stripArrowButton(ui, dialog, "##stripRight", 545, 16, stripOffset_ + kStripCells < count)) ++stripOffset_;
    stripOffset_ = std::clamp(stripOffset_, 0, std::max(0, count - kStripCells));

    // The removal waits until the loop is done, because the positions held in the cells refer to
    // entries_ as it was when they were built.
    std::optional<std::int32_t> removed;
    for (std::int32_t i = 0; i < kStripCells && stripOffset_ + i < count; ++i) {
        EntryCell const& cell = cells[static_cast<std::size_t>(stripOffset_ + i)];
        ImGui::SetCursorScreenPos(at(dialog, 42 + kCell * static_cast<float>(i), 199));
        ImGui::PushID(i);
        bool const pressed = ImGui::InvisibleButton(
            "##cell", ImVec2(kCell * u, kCell * u), ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        bool const hovered = ImGui::IsItemHovered();
        // The button accepts both mouse buttons and reports a press when one is released over it,
        // so the release seen this frame tells which one it was.
        bool const left = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Left);
        bool const right = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
        game::Component const* const component = componentAt(rules, cell.entry.component);
        if (component != nullptr) script::recordLastItem(core::format("cell:{}", component->name));
        ImVec2 const min = ImGui::GetItemRectMin();
        ImVec2 const max = ImGui::GetItemRectMax();
        ImDrawList* const list = ImGui::GetWindowDrawList();
        if (component != nullptr && ui.textures != nullptr) {
            addPicture(list, ui.textures->componentIcon(component->picture), min, max, IM_COL32_WHITE);
        }
        if (hovered) list->AddRect(min, max, kButtonHoveredColor, 0, 0, dialog.painter.lineThickness());
        drawMountCode(ui, list, min, mountCode(rules, cell.entry.mount));
        if (cell.count > 1) {
            std::string const number = std::to_string(cell.count);
            // The count is measured in order to end at a fixed x, 34 units into the cell, whatever
            // its number of digits. Without the small font, the current font's measure is used.
            ImVec2 const size = smallFont(ui) != nullptr
                                    ? smallFont(ui)->CalcTextSizeA(10 * u, 1e9F, 0, number.c_str())
                                    : ImGui::CalcTextSize(number.c_str());
            list->AddText(smallFont(ui), 10 * u, ImVec2(min.x + 34 * u - size.x, min.y + 24 * u), IM_COL32_WHITE,
                          number.c_str());
        }
        // A negative component has no item to show, and the cast to unsigned would turn it into a
        // huge index.
        if (hovered && cell.entry.component >= 0) {
            hovered_ = Pointed{ItemRef{ItemKind::Component, static_cast<std::uint32_t>(cell.entry.component),
                                       cell.entry.mount},
                               true};
        }
        // This reads hovered_, so it must come after the assignment above.
        if (right && cell.entry.component >= 0) report_.show(hovered_.item);
        // For a grouped cell lastPosition picks the one entry to take away, so a click lowers the
        // count by one and does not clear the group.
        if (left) removed = cell.lastPosition;
        ImGui::PopID();
    }
    if (removed && *removed >= 0 && static_cast<std::size_t>(*removed) < entries_.size()) {
        entries_.erase(entries_.begin() + *removed);
    }
    ui.tagArea("create-design:on-design", at(dialog, 25, 198), at(dialog, 561, 236));
}

// Lists the components offered for the hull group in `listing`, three to a row, and adds the one
// clicked. The session must have its rules and an empire that the state knows, since both are
// dereferenced at once.
void CreateDesignScreen::drawAvailable(UiContext& ui, Dialog& dialog, std::uint32_t listing) {
    game::Rules const& rules = *ui.session->rules;
    game::Empire const& empire = *ui.session->state.findEmpire(ui.session->empire);
    float const u = ui.uiScale();
    label(ui, dialog, 19, 238,
          core::format("Components Available ({})", groupFilter_.empty() ? std::string("All") : groupFilter_));
    // A mount_ of -1, or one past the table, is shown as "Normal Mount".
    std::string_view const mountName = mount_ >= 0 && static_cast<std::size_t>(mount_) < rules.mounts.size()
                                           ? std::string_view(rules.mounts[static_cast<std::size_t>(mount_)].longName)
                                           : std::string_view("Normal Mount");
    ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(319, 238), IM_COL32_WHITE, mountName);
    script::recordItem(core::format("mount:{}", mountName), at(dialog, 319, 238), at(dialog, 469, 254));
    ui.textAtRight(dialog, smallFont(ui), 10, 2, ImVec2(573, 240), kLabelColor, "(click to add component)");

    std::vector<std::uint32_t> const available = availableComponents(rules, empire, listing, groupFilter_, onlyLatest_);
    ImGui::SetCursorScreenPos(at(dialog, 19, 254));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    Painter const& painter = dialog.painter;
    beginRows(painter, "##available", ImVec2(550 * u, 114 * u), kTileHeight);
    // The cursor position moves with scrolling while the window position does not, so tiles are
    // placed from origin and tested for sight against the window's edges.
    ImVec2 const origin = ImGui::GetCursorScreenPos();
    float const viewTop = ImGui::GetWindowPos().y;
    float const viewBottom = viewTop + ImGui::GetWindowHeight();
    // Rounds up, so a part-filled row has room: 7 components give (7 + 2) / 3 = 3 rows.
    std::size_t const rows = (available.size() + 2) / 3;
    std::optional<game::DesignEntry> added;
    ImFont* const small = smallFont(ui);
    for (std::size_t i = 0; i < available.size(); ++i) {
        // Tile 4 is in column 1 of row 1, so at scale 1 it starts 173 right of the origin and 38
        // below it.
        ImVec2 const min(origin.x + kTileWidth * u * static_cast<float>(i % 3),
                         origin.y + kTileHeight * u * static_cast<float>(i / 3));
        ImVec2 const max(min.x + kTileWidth * u, min.y + kTileHeight * u);
        // Tiles out of sight are neither drawn nor asked about the pointer.
        if (max.y <= viewTop || min.y >= viewBottom) continue;
        std::uint32_t const index = available[i];
        game::Component const& component = rules.components[index];
        // mountFor settles which mount this component takes on the hull given the player's choice,
        // so a tile may carry another mount than the heading names. Before a hull is chosen there
        // is none.
        std::int32_t const mount = hullChosen_ ? mountFor(rules, hull_, index, mount_) : -1;
        game::DesignEntry const entry{static_cast<std::int32_t>(index), mount};
        ImGui::SetCursorScreenPos(min);
        ImGui::PushID(static_cast<int>(i));
        bool const pressed = ImGui::InvisibleButton("##tile", ImVec2(kTileWidth * u, kTileHeight * u),
                                                    ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        bool const hovered = ImGui::IsItemHovered();
        bool const left = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Left);
        bool const right = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
        script::recordLastItem(core::format("component:{}", component.name));
        ImDrawList* const list = ImGui::GetWindowDrawList();
        if (hovered) list->AddRect(min, max, kButtonHoveredColor, 0, 0, painter.lineThickness());
        if (ui.textures != nullptr) {
            addPicture(list, ui.textures->componentIcon(component.picture), ImVec2(min.x + 1 * u, min.y + 1 * u),
                       ImVec2(min.x + 37 * u, min.y + 37 * u), IM_COL32_WHITE);
        }
        list->AddLine(ImVec2(min.x + 38 * u, min.y + 1 * u), ImVec2(min.x + 38 * u, min.y + 37 * u), kButtonIdleColor,
                      std::max(1.0F, u));
        // Clipping cuts a long name at the tile's right edge; without it the text would run into
        // the next tile.
        list->PushClipRect(ImVec2(min.x + 39 * u, min.y), max, true);
        list->AddText(small, 10 * u, ImVec2(min.x + 40 * u, min.y + 3 * u), IM_COL32_WHITE, component.name.c_str());
        // The weight is that of the component with its mount applied, so it can differ from the
        // component's own tonnage.
        std::string const tonnage = core::format("{}kT", rules.mountedComponent(entry).tonnage);
        list->AddText(small, 10 * u, ImVec2(min.x + 40 * u, min.y + 21 * u), kGreyTextColor, tonnage.c_str());
        list->PopClipRect();
        drawMountCode(ui, list, min, mountCode(rules, mount));
        if (hovered) hovered_ = Pointed{ItemRef{ItemKind::Component, index, mount}, true};
        if (right) report_.show(ItemRef{ItemKind::Component, index, mount});
        // The second click of the double-click that picked the hull; a click
        // of its own counts however soon it follows.
        ImGuiIO const& io = ImGui::GetIO();
        // The last count is read because this code runs on the release, when ImGui's count for the
        // current frame is already back to 0. With a double-click time of 0.30 s, a hull picked at
        // 10.00 and a second click at 10.20 make a pickClick, which adds nothing. A single click
        // at 10.20 has a count of 1 and does add.
        bool const pickClick = io.MouseClickedLastCount[ImGuiMouseButton_Left] >= 2 &&
                               io.MouseClickedTime[ImGuiMouseButton_Left] - sizePickedAt_ < io.MouseDoubleClickTime;
        // Without a hull a left click does nothing, though pointing and the right-click report
        // still work.
        if (left && hullChosen_ && !pickClick) added = entry;
        ImGui::PopID();
    }
    ImGui::SetCursorScreenPos(origin);
    // Gives the scroll area its full height, since tiles out of sight are skipped and submit no
    // item. Seven components make 3 * 38 = 114 units; the least height of 1 keeps the item from
    // being empty when there are no components.
    ImGui::Dummy(ImVec2(519 * u, std::max(1.0F, kTileHeight * static_cast<float>(rows)) * u));
    if (available.empty()) {
        ImGui::GetWindowDrawList()->AddText(ImVec2(origin.x + 4 * u, origin.y + 4 * u), kGreyTextColor,
                                            "Nothing of this type.");
        script::recordItem("Nothing of this type.", origin, ImVec2(origin.x + 200 * u, origin.y + 20 * u));
    }
    endRows(painter);
    ImGui::PopStyleVar(2);
    ui.tagArea("create-design:components", at(dialog, 19, 254), at(dialog, 569, 368));
    if (added) {
        // The entry goes at the end. In the condensed view the list is then condensed again, so
        // the new entry is merged into the order that view keeps.
        entries_.push_back(*added);
        if (condensed_) (void)condenseEntries(entries_);
    }
}

// Draws one row a warning, in the order given, with a red dot and the text cut at the row's width;
// pointing at a row whose text is cut shows it whole.
void CreateDesignScreen::drawWarnings(UiContext& ui, Dialog& dialog, std::vector<std::string> const& lines) {
    float const u = ui.uiScale();
    label(ui, dialog, 19, 369, "Warnings");
    ImGui::SetCursorScreenPos(at(dialog, 19, 385));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    Painter const& painter = dialog.painter;
    // The box takes all of extraHeight_, as the details box beside it does, so both end at y 461 +
    // extraHeight_. The tagged areas below use the same sum and must change with it.
    beginRows(painter, "##warnings", ImVec2(283 * u, (76 + extraHeight_) * u), kWarningLine);
    // Measured inside the list, so a scroll bar that takes up room also narrows the rows and the
    // limit for the tooltip.
    float const width = ImGui::GetContentRegionAvail().x;
    ImFont* const small = smallFont(ui);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string const& line = lines[i];
        ImVec2 const top = ImGui::GetCursorScreenPos();
        ImGui::PushID(static_cast<int>(i));
        // The Dummy is the row's item: it moves the cursor down and is what recordLastItem and
        // IsItemHovered refer to. The dot and the text are painted straight to the draw list and
        // submit no item of their own.
        ImGui::Dummy(ImVec2(width, kWarningLine * u));
        script::recordLastItem(line);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        list->AddCircleFilled(ImVec2(top.x + 7 * u, top.y + 9 * u), 3.5F * u, IM_COL32(255, 0, 0, 255));
        list->PushClipRect(top, ImVec2(top.x + width, top.y + kWarningLine * u), true);
        list->AddText(small, 10 * u, ImVec2(top.x + 14 * u, top.y + 5 * u), IM_COL32_WHITE, line.c_str());
        list->PopClipRect();
        if (ImGui::IsItemHovered()) {
            float const shown = small != nullptr ? small->CalcTextSizeA(10 * u, 1e9F, 0, line.c_str()).x
                                                 : ImGui::CalcTextSize(line.c_str()).x;
            // The text starts 14 units in, so that much is taken off the room. At scale 1 a row
            // 283 wide shows up to 269 of text, and a longer line gets the tooltip. The "%s" keeps
            // a percent sign in the line from being read as a format.
            if (shown > width - 14 * u) ImGui::SetTooltip("%s", line.c_str());
        }
        ImGui::PopID();
    }
    endRows(painter);
    ImGui::PopStyleVar(2);
    ui.tagArea("create-design:warnings", at(dialog, 19, 385), at(dialog, 302, 461 + extraHeight_));
}

// Fills the box with the first of three things that applies: the component in details_, the chosen
// hull, or a hint to point at something.
void CreateDesignScreen::drawDetails(UiContext& ui, Dialog& dialog) {
    float const u = ui.uiScale();
    label(ui, dialog, 309, 369, "Component Details");
    ImGui::SetCursorScreenPos(at(dialog, 309, 385));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(3 * u, 2 * u));
    ImGui::PushStyleColor(ImGuiCol_Border, designer::kBoxFrame);
    // BeginChild may return false when the box is clipped; the contents are then skipped, but
    // EndChild below must be called either way.
    if (ImGui::BeginChild("##details", ImVec2(264 * u, (76 + extraHeight_) * u),
                          ImGuiChildFlags_Borders | ImGuiChildFlags_AlwaysUseWindowPadding)) {
        ImGui::PushFont(smallFont(ui), 10 * u);
        // A wrap position of 0 wraps at the right edge of the box, so long report lines go on
        // below instead of running out of it.
        ImGui::PushTextWrapPos(0.0F);
        if (details_.valid && details_.item.kind == ItemKind::Component) {
            ItemReport::drawBody(ui, details_.item, ItemReportMode::Compact);
        } else if (hullChosen_) {
            // The -1 says that the hull has no mount, as it does for components.
            ItemReport::drawBody(ui, ItemRef{ItemKind::Hull, hull_, -1}, ItemReportMode::Compact);
        } else {
            greyText("Point at a component to see it here.");
            script::recordLastItem("Point at a component to see it here.");
        }
        ImGui::PopTextWrapPos();
        ImGui::PopFont();
    }
    ImGui::EndChild();
    // The colour and the padding are popped after EndChild, outside the condition, because they
    // were pushed before the box was begun.
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ui.tagArea("create-design:details", at(dialog, 309, 385), at(dialog, 573, 461 + extraHeight_));
}

}  // namespace vastrel::client::classic
