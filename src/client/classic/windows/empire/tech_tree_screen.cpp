// The whole technology tree of the data set as one scrolled list grouped by
// the areas' group names, on two pages: what each area requires and what
// each level of it makes available. Areas the current empire can research
// now stand out in white. The tree is rebuilt from the rules every frame;
// only the bands in view are drawn. Export writes the page shown as
// comma-separated text into the saved-games folder.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/tech_texts.h"
#include "client/classic/windows/empire/tech_tree_bands.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// Height of one band before scaling. drawBands places every band by this step, so headings and
// rows must both fit in it.
constexpr float kBand = 18;
constexpr float kListWidth = 557;
constexpr float kListHeight = 403;
constexpr ImU32 kHeadingColour = IM_COL32(192, 192, 192, 255);
constexpr ImU32 kNowColour = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kLaterColour = IM_COL32(96, 96, 96, 255);
constexpr ImU32 kViewNoteColour = IM_COL32(140, 158, 184, 255);
// Without the option that shows the complete tree, the list gives a line at
// its foot saying so.
constexpr float kViewNoteHeight = 20;
constexpr char const* kViewNote =
    "Only what your empire knows or can research next is shown.";

// The columns match the three cells techRequirementRows fills. For a racial or unique area the
// last cell holds words instead of a level.
constexpr std::array<TableColumn, 3> kAreaColumns{{
    {"Tech Name", 210},
    {"Required Tech", 0},
    {"Level", 110},
}};
// The same three cells as techLevelRows fills them: area name, level, item.
constexpr std::array<TableColumn, 3> kLevelColumns{{
    {"Tech Name", 210},
    {"Level", 60},
    {"Item [Number of Tech Dependencies]", 0},
}};

// Created or truncated; false when opening, writing or the closing flush
// failed.
bool writeWhole(std::filesystem::path const& path, std::string const& text) {
    // Binary mode keeps each "\n" as one byte on Windows too.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the test brings a failed flush into the stream state; left to the destructor,
    // it would go unnoticed.
    out.close();
    return !out.fail();
}

// One page number and one pending notice are all that lasts between frames. Each draw lays out the
// list and then the buttons; Export fills the notice, which drawNotice shows as a modal box until
// it is confirmed.
class TechTreeScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        bool open = true;
        {
            // The braces end the Dialog's life before drawNotice runs, so the notice is not drawn
            // within its scope. keepOpen is copied out before then.
            Dialog dialog(ui, "Technology Tree###tech-tree", DialogSize::Standard, kColumnWidth);
            if (dialog.visible) {
                ui.coverWindow();
                dialog.content(15 + 576);
                // The list needs the session's rules and state; the buttons are drawn without
                // them.
                if (ui.session != nullptr) drawList(ui, dialog);
                drawButtons(ui, dialog);
            }
            open = dialog.keepOpen;
        }
        drawNotice(ui);
        return open;
    }

private:
    [[nodiscard]] bool levels() const { return page == 1; }

    void drawList(UiContext& ui, Dialog const& dialog) {
        float const u = ui.uiScale();
        Painter const& painter = dialog.painter;
        game::Rules const& rules = *ui.session->rules;
        std::span<TableColumn const> const columns = levels() ? std::span<TableColumn const>(kLevelColumns)
                                                              : std::span<TableColumn const>(kAreaColumns);
        float const width = innerWidth(painter, kListWidth * u);
        ImGui::SetCursorScreenPos(painter.toScreen(dialog.rect.left + 16, dialog.rect.top + 39));
        (void)columnHeads(ui, levels() ? "##levelhead" : "##areahead", columns, width);
        // drawBands reads the edge after each column as well, so three columns need four edges.
        std::vector<float> const edges = columnEdges(ui, columns, width);

        std::vector<TechTreeBand> const bands = bandsShown(ui);
        bool const limited = !ui.session->state.options.complete_tech_tree;
        // The note takes its room from the list: 403 less 20 leaves 383, and the text starts 4
        // units under that.
        float const listHeight = limited ? kListHeight - kViewNoteHeight : kListHeight;

        ImVec2 const listMin = painter.toScreen(dialog.rect.left + 16, dialog.rect.top + 59);
        ImGui::SetCursorScreenPos(listMin);
        // With no padding or spacing the bands start at the list's corner and their computed
        // positions hold. Both values are popped together after endRows.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        // Different ids keep the two pages apart for ImGui.
        beginRows(painter, levels() ? "##levels" : "##areas", ImVec2(kListWidth * u, listHeight * u), kBand);
        std::optional<std::uint32_t> const hovered = drawBands(ui, bands, edges);
        endRows(painter);
        ImGui::PopStyleVar(2);
        ui.tagArea("tech-tree:list", listMin, ImVec2(listMin.x + kListWidth * u, listMin.y + listHeight * u));
        if (limited) {
            ImVec2 const at = painter.toScreen(dialog.rect.left + 16, dialog.rect.top + 59 + listHeight + 4);
            ImGui::SetCursorScreenPos(at);
            ImGui::PushStyleColor(ImGuiCol_Text, kViewNoteColour);
            ImGui::TextUnformatted(kViewNote);
            ImGui::PopStyleColor();
            script::recordTag(kViewNote, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        }

        // The tooltip waits until the list has ended and the style values are popped; otherwise it
        // would take on the list's zero padding.
        if (hovered) {
            game::TechArea const* const area = rules.techArea(*hovered);
            if (area != nullptr && !area->description.empty()) {
                ImGui::BeginTooltip();
                ImGui::PushTextWrapPos(360 * u);
                ImGui::TextUnformatted(area->description.c_str());
                ImGui::PopTextWrapPos();
                script::recordLastItem(area->description);
                ImGui::EndTooltip();
            }
        }
    }

    // The whole tree when the game shows it all, else the empire's view of
    // it; without a current empire nothing counts as researchable now.
    [[nodiscard]] std::vector<TechTreeBand> bandsShown(UiContext const& ui) const {
        game::Rules const& rules = *ui.session->rules;
        game::GameState const& state = ui.session->state;
        game::Empire const* const empire = state.findEmpire(ui.session->empire);
        std::vector<std::uint32_t> const now =
            empire == nullptr ? std::vector<std::uint32_t>{} : rules.researchableAreas(state, *empire);
        if (state.options.complete_tech_tree) return techTreeBands(rules, now, levels());
        // Without an empire both lists are empty, so the limited view has no bands at all, not
        // even headings.
        std::vector<std::int32_t> const known =
            empire == nullptr ? std::vector<std::int32_t>{} : empire->research.tech_levels;
        return techTreeBands(rules, now, levels(), techAreasInView(rules, known, now));
    }

    // The area under the pointer, when any.
    static std::optional<std::uint32_t> drawBands(UiContext& ui, std::vector<TechTreeBand> const& bands,
                                                  std::vector<float> const& edges) {
        float const u = ui.uiScale();
        // The cursor's starting point moves with the scrolling, while the window position below
        // stays put. Comparing the two tells which bands are in view.
        ImVec2 const origin = ImGui::GetCursorScreenPos();
        float const top = ImGui::GetWindowPos().y;
        float const shownHeight = ImGui::GetWindowHeight();
        float const rowWidth = std::max(1.0F, ImGui::GetContentRegionAvail().x);
        bool const regionHovered = ImGui::IsWindowHovered();
        ImDrawList* const list = ImGui::GetWindowDrawList();
        ImFont* const font = ImGui::GetFont();
        float const size = ImGui::GetFontSize();
        std::optional<std::uint32_t> hovered;
        float y = 0;
        for (TechTreeBand const& band : bands) {
            ImVec2 const min(origin.x, origin.y + y * u);
            ImVec2 const max(origin.x + rowWidth, min.y + kBand * u);
            // Advanced before the test that skips hidden bands, so a skipped band still takes up
            // its height. At scale 1 the band at index 10 spans 180 to 198 below the origin,
            // wherever the list is scrolled.
            y += kBand;
            if (max.y <= top || min.y >= top + shownHeight) continue;
            if (band.heading) {
                // Falls back to the current font when the classic fonts or their button face are
                // not loaded.
                ImFont* const bold = ui.fonts != nullptr && ui.fonts->button != nullptr ? ui.fonts->button : font;
                std::string const& text = band.cells[0];
                ImVec2 const at(min.x + 4 * u, min.y + 1 * u);
                list->AddText(bold, 17 * u, at, kHeadingColour, text.data(), text.data() + text.size());
                if (script::itemRecordingOn()) script::recordItem(text, at, ImVec2(max.x, max.y));
                // Leaving here keeps headings out of the hover test; their area of 0 would
                // otherwise pass for the first tech area.
                continue;
            }
            // The window test keeps a row from reacting when something else, such as the modal
            // notice, lies over the list. The last argument clips the rectangle to the visible
            // part.
            if (regionHovered && ImGui::IsMouseHoveringRect(min, max, true)) hovered = band.area;
            ImU32 const colour = band.researchable ? kNowColour : kLaterColour;
            for (std::size_t k = 0; k < band.cells.size(); ++k) {
                std::string const& text = band.cells[k];
                ImVec2 const cellMin(min.x + edges[k], min.y);
                ImVec2 const cellMax(min.x + edges[k + 1] - 2 * u, max.y);
                // Text too long for its column is cut 2 units short of the next one. Passing true
                // intersects this with the list's own clipping, so a half-scrolled row does not
                // spill outside.
                list->PushClipRect(cellMin, cellMax, true);
                ImVec2 const at(cellMin.x + 4 * u, min.y + 1 * u);
                list->AddText(font, size, at, colour, text.data(), text.data() + text.size());
                list->PopClipRect();
                // One record stands for the row: the first cell's text with the full row's
                // rectangle.
                if (k == 0 && script::itemRecordingOn()) script::recordItem(text, min, max);
            }
        }
        // Text painted straight into the draw list takes no layout space, so this item gives the
        // window its content height and makes scrolling work. A hundred bands claim 1800 units;
        // the minimum of 1 keeps an empty list from having a zero size.
        ImGui::Dummy(ImVec2(rowWidth, std::max(1.0F, y * u)));
        return hovered;
    }

    void drawButtons(UiContext& ui, Dialog& dialog) {
        dialog.buttons();
        // The list was drawn before the buttons, so a page chosen here shows from the next frame.
        // The tag after each button already reads the new page.
        if (dialog.toggleButton("Tech Areas", page == 0)) page = 0;
        ui.tagWindowItem("tech-areas", page == 0);
        if (dialog.toggleButton("Tech Levels", page == 1)) page = 1;
        ui.tagWindowItem("tech-levels", page == 1);
        for (int i = 0; i < 10; ++i) dialog.emptySlot();
        bool const exported = dialog.button("Export");
        ui.tagArea("tech-tree:export", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        // exportPage reads through the session without testing it, so the test is made here.
        if (exported && ui.session != nullptr) exportPage(ui);
        (void)dialog.closeButton();
    }

    // The page as the list shows it: a view of the tree exports that view.
    void exportPage(UiContext const& ui) {
        // Held as a local so that it lasts until the function returns, through both the building
        // and the writing.
        BusyPointer const busy;
        std::vector<TechTreeRow> rows;
        for (TechTreeBand const& band : bandsShown(ui)) {
            // Headings belong to no single area and would break the three-column form, so only
            // rows are exported.
            if (!band.heading) rows.push_back(TechTreeRow{band.area, band.cells});
        }
        std::string const text = techTreeCsv(rows);
        // Each page has one fixed file name, and writeWhole truncates, so a new export replaces
        // that page's earlier one.
        std::filesystem::path const path = savedGamesFolder() / (levels() ? "TechLevels.txt" : "TechAreas.txt");
        if (writeWhole(path, text)) {
            notice = {"Export Successful", core::format("Exported to {}.", path.string())};
        } else {
            notice = {"Export Failed", core::format("Could not write {}.", path.string())};
        }
    }

    void drawNotice(UiContext const& ui) {
        if (!notice) return;
        // ImGui takes the id from "###" onwards, so the success and failure titles name the same
        // popup.
        std::string const id = notice->first + "###techexport";
        // Opened from here instead of from exportPage, so the id matches the BeginPopupModal call
        // below. The test avoids opening it again each frame.
        if (!ImGui::IsPopupOpen(id.c_str())) ImGui::OpenPopup(id.c_str());
        float const u = ui.uiScale();
        // A height of 0 lets ImGui fit the box to the message, which wraps at the fixed width.
        ImGui::SetNextWindowSize(ImVec2(420 * u, 0), ImGuiCond_Always);
        if (!ImGui::BeginPopupModal(id.c_str(), nullptr,
                                    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoNavInputs)) {
            // EndPopup may be called only when BeginPopupModal returned true.
            return;
        }
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(notice->second.c_str());
        ImGui::PopTextWrapPos();
        script::recordLastItem(notice->second);
        ImGui::Spacing();
        if (ImGui::Button("OK", ImVec2(-1, 26 * u)) || confirmKeys()) {
            // Both steps are needed: closing alone would leave the notice set, and the next frame
            // would open the box again. The reset comes after the last use of the text.
            ImGui::CloseCurrentPopup();
            notice.reset();
        }
        ImGui::EndPopup();
    }

    // 0 is the requirements page, 1 the levels page.
    std::uint8_t page = 0;
    // The box's title and its message; empty when there is nothing to tell.
    std::optional<std::pair<std::string, std::string>> notice;
};

}  // namespace

std::unique_ptr<Screen> makeTechTreeScreen(ScreenId, ScreenArgs) { return std::make_unique<TechTreeScreen>(); }

}  // namespace vastrel::client::classic
