// The Help window's weapons report: the table of the weapons the empire may
// build with the figures a chosen mount gives them, its buttons, the mount
// chooser and the export of the weapon and component tables; and what the
// window draws over itself in both modes.
#include "client/classic/windows/help/help_screen.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/notice_box.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/help_detail.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/export_tables.h"
#include "client/classic/windows/parts/pickers.h"
#include "client/classic/windows/parts/weapon_lists.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr float kRowHeight = 26;
constexpr float kPictureSide = 24;
constexpr float kCellPadding = 2;
constexpr float kTableTextSize = 11;
constexpr float kFigureTextSize = 10;
constexpr float kBoxWidth = 420;
// Four lead columns (Pic, Weapon, Size, Rld) plus one for each range of a page: 14 in all. Column
// numbers in drawWeaponTable rest on this, the first range standing at 4.
constexpr int kColumns = 4 + kRangesPerPage;
// Dear ImGui takes only the part from "###" on as the popup's identity. OpenPopup and mountPicker
// must both be given this same string, or the chooser would not be found open.
constexpr char const* kMountChooser = "Select Weapon Mount###reportmount";
constexpr char const* kExportBox = "###export";
constexpr ImU32 kMountNameColour = IM_COL32(255, 255, 0, 255);
constexpr ImU32 kHeadingColour = IM_COL32(112, 156, 255, 255);

ImVec4 colourOf(ImU32 colour) { return ImGui::ColorConvertU32ToFloat4(colour); }

// A negative number means no mount; a number the rules do not know reads the same way. A found
// name is a view into the rules' own mount, so it must not outlive the rules.
std::string_view mountNameOf(game::Rules const& rules, std::int32_t mount) {
    game::Mount const* const found = mount >= 0 ? rules.mount(static_cast<std::uint32_t>(mount)) : nullptr;
    return found != nullptr ? std::string_view(found->longName) : std::string_view("Normal Mount");
}

// The weapon type buttons, top to bottom, and the filter each sets.
struct TypeButton {
    char const* label;
    std::int32_t filter;
};
// The order here is the order on screen, not that of the filter numbers: "Warhead" sets 3 yet
// stands below "Point Defense", which sets 4.
constexpr TypeButton kTypeButtons[] = {
    {"All", 0}, {"Direct Fire", 1}, {"Seeking", 2}, {"Point Defense", 4}, {"Warhead", 3},
};

}  // namespace

// Returns true only in the frame the close button is pressed. The weapon list is built anew from
// the filters in every frame, and the buttons come after the table, so a filter changed by a
// button shows in the next frame. Without a session, or while the dialog is not visible, nothing
// further is drawn, the overlays included.
bool HelpScreen::drawWeaponsReport(UiContext& ui) {
    if (ui.session == nullptr) return false;
    game::Rules const& rules = *ui.session->rules;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    // Stays empty when the session's empire is not found; the table then shows its "no weapon"
    // line instead of rows.
    std::vector<std::uint32_t> weapons;
    if (empire != nullptr) weapons = knownWeapons(rules, *empire, weaponTypeFilter, onlyLatest);
    std::string_view const mountName = mountNameOf(rules, mountFilter);

    Dialog dialog(ui, "Weapons Report###help", DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return false;
    ui.coverWindow();
    dialog.headerText(190, kMountNameColour, mountName);
    dialog.content();

    // Copied into a string because "%s" needs a terminating zero, which a string_view does not
    // promise.
    ImGui::TextColored(colourOf(kHeadingColour), "%s", std::string(weaponsHeading(weaponTypeFilter)).c_str());
    ImGui::SameLine();
    std::string const summary = weaponsSummary(weapons.size(), mountName, rangePage);
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextColored(colourOf(kGreyTextColor), "%s", summary.c_str());
    ImGui::PopTextWrapPos();
    script::recordLastItem(summary);
    drawWeaponTable(ui, dialog, weapons);

    dialog.buttons();
    drawWeaponButtons(ui, dialog);
    bool const closing = dialog.closeButton();
    // The button only raises this flag. Dear ImGui derives a popup's id from the ID stack at the
    // call, so the popup is opened here, at the same level as the mountPicker call that draws it.
    // The flag is lowered at once so that the popup is opened once per press.
    if (mountChooserPending) {
        ImGui::OpenPopup(kMountChooser);
        mountChooserPending = false;
    }
    PickResult const picked = mountPicker(ui, kMountChooser, hullMounts, mountFilter);
    if (picked.closed) {
        // "Normal Mount", Cancel and Escape all leave the weapons unmounted.
        mountFilter = -1;
        // Row 0 is "Normal Mount", so the rows run one ahead of hullMounts: row 3 picks
        // hullMounts[2]. The test for at least 1 comes before the cast, so a negative row cannot
        // turn into a huge index.
        if (picked.chosen && picked.row >= 1 && static_cast<std::size_t>(picked.row) <= hullMounts.size())
            mountFilter = static_cast<std::int32_t>(hullMounts[static_cast<std::size_t>(picked.row) - 1]);
    }
    drawOverlays(ui);
    return closing;
}

// Draws one row per entry of `weapons`, which holds indices into rules.components. The session is
// used without a check: drawWeaponsReport has already turned back when there is none.
void HelpScreen::drawWeaponTable(UiContext& ui, Dialog const& dialog, std::vector<std::uint32_t> const& weapons) {
    game::Rules const& rules = *ui.session->rules;
    float const s = ui.uiScale();
    char const* const none = "No known weapon matches.";
    // Room below the table for the line that says it is empty.
    float const below = weapons.empty() ? ImGui::GetTextLineHeightWithSpacing() : 0.0F;
    // Takes all the room left in the content area, less the line kept for the empty message.
    ImVec2 const size(ImGui::GetContentRegionAvail().x, ImGui::GetContentRegionAvail().y - below);
    ImGuiTableFlags const flags =
        ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_SizingFixedFit;
    // The columns' widths are the classic ones, padding included, so that
    // the weapon's name keeps the room left.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(kCellPadding * s, ImGui::GetStyle().CellPadding.y));
    bool const opened = beginTable(dialog.painter, "##weapons", kColumns, flags, size, kRowHeight);
    // The table took over its horizontal padding when it was begun, so the style can go back at
    // once. The pop stands outside the test below because the push happened whether or not the
    // table opened.
    ImGui::PopStyleVar();
    if (opened) {
        std::int32_t const first = firstRangeOf(rangePage);
        // Dear ImGui counts a column's width without its padding, while the widths given here
        // include it. "Size" asks for 44, so 44 - 2 * 2 = 40 is set, times the scale.
        auto const fixed = [s](char const* label, float width) {
            ImGui::TableSetupColumn(label, ImGuiTableColumnFlags_WidthFixed, (width - 2 * kCellPadding) * s);
        };
        // Keeps the header row in place while the weapons scroll; no column is frozen.
        ImGui::TableSetupScrollFreeze(0, 1);
        fixed("Pic", 26);
        ImGui::TableSetupColumn("Weapon", ImGuiTableColumnFlags_WidthStretch);
        fixed("Size", 44);
        fixed("Rld", 28);
        std::vector<std::string> heads;
        // Page 0 heads the columns 1 to 10, page 1 heads them 11 to 20.
        for (std::int32_t range = first; range < first + kRangesPerPage; ++range) heads.push_back(std::to_string(range));
        for (std::string const& head : heads) fixed(head.c_str(), 30);
        // A size below the window's leaves the names room beside the
        // figures.
        ImGui::PushFont(ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont(),
                        kTableTextSize * s);
        // Has to follow the setup of all the columns, whose labels it prints, and comes after the
        // font push so that the heads have the table's text size too.
        ImGui::TableHeadersRow();
        // Each cell's text in the middle of the row's height: a name too
        // long for its column takes a second line, a figure too wide for
        // its column the small font, whose digits are narrower.
        ImFont* const figures = ui.fonts != nullptr && ui.fonts->small != nullptr ? ui.fonts->small : ImGui::GetFont();
        // Moves the cursor down by half of what the text leaves of the picture's height: at scale
        // 1, text 11 high starts (24 - 11) / 2 = 6.5 lower. Text taller than the picture starts at
        // the top, since the shift never goes below 0.
        auto const middle = [s](float height) {
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0F, (kPictureSide * s - height) / 2));
        };
        // The height is measured with the same wrap width the text is then drawn with, so a name
        // on two lines is centred as one block. The column must be set first, as the room
        // available is that of the current column.
        auto const nameCell = [&](std::string const& name) {
            ImGui::TableSetColumnIndex(1);
            middle(ImGui::CalcTextSize(name.c_str(), nullptr, false, ImGui::GetContentRegionAvail().x).y);
            ImGui::PushTextWrapPos(0.0F);
            ImGui::TextUnformatted(name.c_str());
            ImGui::PopTextWrapPos();
        };
        // The width is tested in the table's font; only a figure that does not fit gets the small
        // one. That font is pushed before `middle` so that the line height used for centring is
        // the one the text is drawn with.
        auto const figureCell = [&](int column, std::string const& text) {
            ImGui::TableSetColumnIndex(column);
            bool const narrow = ImGui::CalcTextSize(text.c_str()).x > ImGui::GetContentRegionAvail().x;
            if (narrow) ImGui::PushFont(figures, kFigureTextSize * s);
            middle(ImGui::GetTextLineHeight());
            ImGui::TextUnformatted(text.c_str());
            if (narrow) ImGui::PopFont();
        };
        for (std::uint32_t const index : weapons) {
            game::Component const& component = rules.components[index];
            ImGui::TableNextRow(ImGuiTableRowFlags_None, kRowHeight * s);
            ImGui::TableSetColumnIndex(0);
            // Every row's selectable is called "##w"; the component's index on the ID stack keeps
            // them apart.
            ImGui::PushID(static_cast<int>(index));
            // Noted before the selectable moves the cursor on: the picture is drawn at this very
            // spot, over the selectable.
            ImVec2 const at = ImGui::GetCursorScreenPos();
            (void)ImGui::Selectable("##w", false, ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowOverlap,
                                    ImVec2(0, kPictureSide * s));
            script::recordLastItem(component.name);
            // The last item is the selectable that spans all columns, so a right click anywhere on
            // the row counts. The report gets the mount in force at the click, and drawOverlays
            // draws it.
            if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
                itemReport.show(ItemRef{ItemKind::Component, index, mountFilter});
            }
            if (ui.textures != nullptr) {
                drawPictureRect(ui.textures->componentIcon(component.picture), at,
                                ImVec2(at.x + kPictureSide * s, at.y + kPictureSide * s));
            }
            // Joins the weapon to the chosen mount, -1 for none. The size is that of the mounted
            // weapon and the damage cells use the mount as well, while the reload rate is read
            // from the bare component.
            game::DesignEntry const entry{static_cast<std::int32_t>(index), mountFilter};
            nameCell(component.name);
            figureCell(2, core::format("{}", rules.mountedComponent(entry).tonnage));
            figureCell(3, core::format("{}", component.weapon.reloadRate));
            // Fills columns 4 to 13. On page 1 `first` is 11, so column 4 shows the damage at
            // range 11 and column 13 that at range 20.
            for (std::int32_t column = 0; column < kRangesPerPage; ++column) {
                figureCell(4 + column, damageCell(rules, index, mountFilter, first + column));
            }
            ImGui::PopID();
        }
        ImGui::PopFont();
        endTable(dialog.painter);
    }
    // Drawn below the table, in the room `below` kept free, and even when the table itself did not
    // open.
    if (weapons.empty()) {
        ImGui::TextColored(colourOf(kGreyTextColor), "%s", none);
        script::recordLastItem(none);
    }
}

// The order of the calls is the order of the buttons, empty slots included. The second argument of
// a toggle or check button tells whether its choice is the one in force. The table has been drawn
// by now, so what is set here counts from the next frame.
void HelpScreen::drawWeaponButtons(UiContext& ui, Dialog& dialog) {
    for (TypeButton const& type : kTypeButtons) {
        if (dialog.toggleButton(type.label, weaponTypeFilter == type.filter)) weaponTypeFilter = type.filter;
    }
    dialog.emptySlot();
    game::Rules const& rules = *ui.session->rules;
    if (dialog.toggleButton("Weapon Mount", mountFilter >= 0)) {
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        // The list is made at the press and kept, because the row the chooser later returns is
        // looked up in it. Without an empire it is empty, and no row but "Normal Mount" can then
        // set a mount.
        hullMounts = empire != nullptr ? mountsForHull(rules, *empire, hull) : std::vector<std::uint32_t>{};
        mountChooserPending = true;
    }
    if (dialog.checkButton("Only Latest", onlyLatest)) onlyLatest = !onlyLatest;
    if (dialog.toggleButton("Dmg 1-10", rangePage == 0)) rangePage = 0;
    if (dialog.toggleButton("Dmg 11-20", rangePage == 1)) rangePage = 1;
    dialog.emptySlot();
    // The setting is asked first, so when exporting is not allowed the button is not even drawn.
    if (weaponExportAllowed(rules.settings) && dialog.button("Export")) {
        // Drops messages of an earlier export that are still waiting; the boxes then tell of this
        // one alone.
        exportMessages.clear();
        std::vector<ExportResult> const results = exportWeaponData(rules);
        for (ExportMessage& message : exportMessagesOf(results)) exportMessages.push_back(std::move(message));
    }
    // Leaves the weapons report; the filters, the page and the mount are not reset here.
    if (dialog.button("Help Topics")) weaponsMode = false;
}

void HelpScreen::drawOverlays(UiContext& ui) {
    itemReport.draw(ui);
    drawExportMessages(ui);
}

// Shows the waiting messages one at a time, the front one first. When its box is done with, the
// message is removed and the next frame opens the box for the one behind it.
void HelpScreen::drawExportMessages(UiContext& ui) {
    if (exportMessages.empty()) return;
    ExportMessage const& message = exportMessages.front();
    // Both titles name one box: only what follows "###" is its identity.
    std::string const id = message.title + kExportBox;
    // Opened only when it is not open yet, since this runs in every frame while a message waits.
    if (!ImGui::IsPopupOpen(id.c_str())) openBox(id.c_str());
    // `message` refers to the front entry, so it must not be used after this pop.
    if (noticeBox(ui, id.c_str(), message.text, kBoxWidth, true)) exportMessages.pop_front();
}

}  // namespace vastrel::client::classic
