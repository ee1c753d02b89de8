// The treaties between the empires the player's empire knows, as short
// codes in a table of one row per empire and one column per empire of the
// page, with what each code means below. Read-only: the grid follows every
// change of contact or treaty from the game state, and shows only the
// treaties the player's empire may see.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_columns.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_pages.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/treaty_cells.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// One leading column for the row names and one per empire of a full page. The table is built with
// this count even when a page shows fewer empires, so the column widths stay the same from page to
// page.
constexpr int kTableColumns = 1 + kEmpiresPerPage;

// The legend's treaties, War to Partnership without None.
constexpr std::array<game::Treaty, 9> kLegend{
    game::Treaty::War,
    game::Treaty::NonIntercourse,
    game::Treaty::NonAggression,
    game::Treaty::Subjugation,
    game::Treaty::Protectorate,
    game::Treaty::TradeAlliance,
    game::Treaty::TradeAndResearchAlliance,
    game::Treaty::MilitaryAlliance,
    game::Treaty::Partnership,
};

// Reads the treaty from the relations of `from`, where the other empire's id value is the index.
// An index past the end gives None, and a negative id would fail the same check, because the cast
// turns it into a huge number.
game::Treaty treatyToward(game::Empire const& from, game::EmpireId to) {
    auto const index = static_cast<std::size_t>(to.value);
    if (index >= from.relations.size()) return game::Treaty::None;
    return static_cast<game::Treaty>(from.relations[index].treaty);
}

class TreatyGridScreen final : public Screen {
public:
    // Runs once a frame. The known empires are gathered first because the grid, the page slice and
    // the page buttons all depend on the same list. The buttons get page_ after the grid is drawn,
    // so a page turned there shows from the next frame.
    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "Treaty Grid###treaty-grid", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        std::vector<game::EmpireId> const empires = knownEmpires(ui);
        dialog.content();
        ui.heading("Treaties between empires");
        wrappedText("We see our own treaties and those of the empires we hold Non-Aggression or better with.",
                    kEmpireMutedColour);
        EmpirePageSlice const slice = empirePageSlice(page_, empires.size());
        drawGrid(ui, dialog, empires, slice);
        drawLegend(ui);
        dialog.buttons();
        empirePageButtons(dialog, page_, empires.size());
        // Called in a statement of its own so that the button is drawn whatever keepOpen holds;
        // behind a false keepOpen in an && the call would be skipped.
        bool const closed = dialog.closeButton();
        return !closed && dialog.keepOpen;
    }

private:
    // Lists each known empire as a row but only the slice's empires as columns, so rows are
    // reached by scrolling and columns by turning pages. Without a session it draws nothing, while
    // the heading and the legend still appear.
    static void drawGrid(UiContext& ui, Dialog const& dialog, std::vector<game::EmpireId> const& empires,
                         EmpirePageSlice slice) {
        if (ui.session == nullptr) return;
        game::GameState const& state = ui.session->state;
        float const s = ui.uiScale();
        float const line = ImGui::GetTextLineHeight();
        float const lineSp = ImGui::GetTextLineHeightWithSpacing();
        // The taller of the 13-pixel emblem and a text line, plus the 2 scaled pixels of cell
        // padding above and below that are pushed further down; the two have to change together.
        float const rowH = std::max(13 * s, line) + 4 * s;
        float const headerH = line + 19 * s;
        auto const count = static_cast<float>(empires.size());
        // Holds back 16 scaled pixels and five text lines for the legend, which is drawn below the
        // table.
        float const room = ImGui::GetContentRegionAvail().y - 16 * s - 5 * lineSp;
        // As tall as the rows need, limited to the room, but at least the header and three rows.
        // At scale 1 with a 13-pixel line, rowH is 17 and headerH 32: 5 empires want 125 pixels,
        // 20 want 380 and scroll within a room of 200, and a room of 50 still gives 83.
        float const height = std::max(3 * rowH + headerH, std::min(room, count * rowH + headerH + 8 * s));
        ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(2 * s, 2 * s));
        ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV |
                                      ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_ScrollY;
        if (beginTable(dialog.painter, "##grid", kTableColumns, flags, ImVec2(0, height), rowH / s)) {
            // Keeps the column heads in view while the rows scroll. Dear ImGui wants this call
            // before the table's first row.
            ImGui::TableSetupScrollFreeze(1, 1);
            ImGui::TableSetupColumn("Empire", ImGuiTableColumnFlags_WidthFixed, 124 * s);
            for (int i = 1; i < kTableColumns; ++i) {
                ImGui::PushID(i);
                // Equal stretch weights divide what the name column leaves evenly, including
                // columns that have no empire on a short page.
                ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch, 1);
                ImGui::PopID();
            }
            ImGui::TableNextRow(ImGuiTableRowFlags_Headers, headerH);
            ImGui::TableSetColumnIndex(0);
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 13 * s);
            fittedText("Empire", 0, ImGui::ColorConvertFloat4ToU32(kEmpireLabelColour));
            for (std::size_t i = 0; i < slice.shown; ++i) {
                ImGui::TableSetColumnIndex(static_cast<int>(i) + 1);
                empireColumnHead(ui, empires[slice.first + i], headerH);
            }
            for (game::EmpireId const row : empires) {
                ImGui::TableNextRow(0, rowH);
                ImGui::TableSetColumnIndex(0);
                ImGui::PushID(row.value);
                rowLabel(ui, row);
                game::Empire const* const from = state.findEmpire(row);
                // Column 0 is taken by the name, hence i + 1, which stays inside the table only
                // while slice.shown is at most kEmpiresPerPage. A row whose empire is not found
                // keeps its cells blank but still reaches PopID.
                for (std::size_t i = 0; i < slice.shown && from != nullptr; ++i) {
                    ImGui::TableSetColumnIndex(static_cast<int>(i) + 1);
                    game::EmpireId const column = empires[slice.first + i];
                    cell(state, *from, ui.session->empire, column);
                }
                ImGui::PopID();
            }
            endTable(dialog.painter);
        }
        ImGui::PopStyleVar();
    }

    // Emblem (or a swatch of the empire's colour) and the whole name.
    static void rowLabel(UiContext& ui, game::EmpireId id) {
        game::Empire const* const empire = ui.session->state.findEmpire(id);
        if (empire == nullptr) return;
        float const s = ui.uiScale();
        float const line = ImGui::GetTextLineHeight();
        float const top = ImGui::GetCursorPosY();
        ImU32 const colour = empireColor(ui.session->state, id);
        // Centres the emblem on the text line, as the offset before the name centres the text on
        // the emblem. At most one of the two is above zero: at scale 1 a 17-pixel line moves the
        // emblem down by 2, a 9-pixel line moves the text down by 2.
        ImGui::SetCursorPosY(top + std::max(0.0F, (line - 13 * s) / 2));
        Picture const emblem = ui.textures == nullptr ? Picture{} : ui.textures->raceEmblem(empire->race.style, false);
        if (!emblem.empty()) {
            ui.image(emblem, ImVec2(18, 13));
        } else {
            ImVec2 const at = ImGui::GetCursorScreenPos();
            ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + 18 * s, at.y + 13 * s), colour);
            // Drawing into the draw list does not advance the cursor, so this reserves the
            // swatch's space and gives SameLine an item to continue from.
            ImGui::Dummy(ImVec2(18 * s, 13 * s));
        }
        ImGui::SameLine(0, 4 * s);
        ImGui::SetCursorPosY(top + std::max(0.0F, (13 * s - line) / 2));
        fittedText(empire->name, 0, colour);
    }

    static void cell(game::GameState const& state, game::Empire const& from, game::EmpireId viewer,
                     game::EmpireId column) {
        std::string const text = treatyCellText(state, viewer, from.id, column);
        // This return has to stay ahead of treatyToward, which checks no permission: the colour or
        // the tooltip would otherwise reveal a treaty the viewer may not see.
        if (text.empty()) return;
        float const width = ImGui::GetContentRegionAvail().x;
        game::Treaty const treaty = treatyToward(from, column);
        // A narrow column keeps the legend's code whole rather than cut
        // into two codes that read alike ("P..." for Pro and P); who is
        // dominant is then in the tooltip.
        std::string const code(treatyCode(treaty));
        std::string const& chosen = ImGui::CalcTextSize(text.c_str()).x <= width ? text : code;
        // Fitted here only to learn the width for centring; fittedText below gets the uncut string
        // and fits it itself. A cut text already fills the column and stays at its left edge.
        auto const [shown, cut] = fitString(chosen, width);
        if (!cut) {
            float const textWidth = ImGui::CalcTextSize(shown.c_str()).x;
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, std::floor((width - textWidth) / 2)));
        }
        fittedText(chosen, width, treatyColor(treaty));
        // Lessons and scripts read the cell by its whole text.
        if (chosen.size() < text.size()) script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (ImGui::IsItemHovered()) {
            game::Empire const* const to = state.findEmpire(column);
            // When only the code was drawn, the rest of the text is added to the treaty's name:
            // text "Sub (D, S)" with code "Sub" adds " (D, S)". This relies on treatyCellText
            // starting with the code.
            std::string const named = std::string(game::treatyName(treaty)) +
                                      (chosen.size() < text.size() ? text.substr(code.size()) : std::string());
            ImGui::SetTooltip("%s - %s: %s", from.name.c_str(), to == nullptr ? "" : to->name.c_str(), named.c_str());
        }
    }

    // Works in two passes: the first measures the codes and names, the second lays them out,
    // because the column weights must be known before the first cell is drawn.
    static void drawLegend(UiContext& ui) {
        float const s = ui.uiScale();
        ImGui::Dummy(ImVec2(0, 4 * s));
        ui.heading("Legend");
        // The codes are short, but "Sub" and "Pro" in the classic font are
        // wider than the classic 26 pixels: the names start a space after
        // the widest code, never over it.
        std::array<float, 3> widest{};
        float codeWidth = 26 * s;
        for (std::size_t j = 0; j < kLegend.size(); ++j) {
            std::string const name(game::treatyName(kLegend[j]));
            // TableNextColumn fills the table row by row, so entry j lands in column j % 3; entry
            // 4, Protectorate, widens the middle column.
            widest[j % 3] = std::max(widest[j % 3], ImGui::CalcTextSize(name.c_str()).x);
            std::string const code(treatyCode(kLegend[j]));
            codeWidth = std::max(codeWidth, ImGui::CalcTextSize(code.c_str()).x);
        }
        float const nameAt = std::max(28 * s, codeWidth + ImGui::CalcTextSize(" ").x);
        if (!ImGui::BeginTable("##legend", 3)) return;
        for (std::size_t k = 0; k < widest.size(); ++k) {
            ImGui::PushID(static_cast<int>(k));
            // The weight is the width the column needs, so spare room is shared in proportion and
            // a column of long names gets more of it.
            ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch, 8 * s + nameAt + widest[k]);
            ImGui::PopID();
        }
        for (game::Treaty const treaty : kLegend) {
            ImGui::TableNextColumn();
            float const start = ImGui::GetCursorPosX();
            fittedText(treatyCode(treaty), codeWidth, treatyColor(treaty));
            ImGui::SameLine();
            ImGui::SetCursorPosX(start + nameAt);
            fittedText(game::treatyName(treaty));
        }
        ImGui::EndTable();
    }

    std::int32_t page_ = 0;
};

}  // namespace

std::unique_ptr<Screen> makeTreatyGridScreen(ScreenId, ScreenArgs) { return std::make_unique<TreatyGridScreen>(); }

}  // namespace vastrel::client::classic
