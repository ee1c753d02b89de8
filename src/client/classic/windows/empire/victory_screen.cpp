// The six victory conditions with their numbers and what they mean for the
// game, an "X" under each listed empire that meets one, and how close an
// empire is as far as the player's empire may know. The turn engine's
// standing decides every mark; the window only shows it.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_pages.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/victory_texts.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/score/victory.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr ImVec4 kHeaderColour(0.44F, 0.61F, 1.0F, 1.0F);
constexpr ImVec4 kOnColour(0.92F, 0.94F, 1.0F, 1.0F);
constexpr ImVec4 kEndColour(1.0F, 0.55F, 0.35F, 1.0F);
constexpr ImVec4 kMarkColour(0.45F, 0.85F, 0.45F, 1.0F);

// Passes both ends of the view because a string_view need not end in a null character.
float textWidth(std::string_view text) { return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x; }

// Draws the text and records it under its own words for scripts. The rectangle calls refer to the
// last item drawn, so no other item may come between the two statements.
void tagged(std::string_view text, ImVec4 colour) {
    ImGui::TextColored(colour, "%.*s", static_cast<int>(text.size()), text.data());
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

class VictoryScreen final : public Screen {
public:
    // Collects the visible columns before drawing, since both the table and the page buttons need
    // their number. Without a session the list stays empty, and the window still shows its heading
    // and buttons.
    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "Victory Conditions###victory-conditions", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        std::vector<game::EmpireId> columns;
        if (ui.session != nullptr) {
            game::GameState const& state = ui.session->state;
            for (game::Empire const& empire : state.empires) {
                if (victoryColumnVisible(state, ui.session->empire, empire.id)) columns.push_back(empire.id);
            }
        }
        dialog.content();
        ui.heading("Victory Conditions");
        if (ui.session != nullptr) drawContent(ui, columns);
        dialog.buttons();
        empirePageButtons(dialog, page_, columns.size());
        bool const closed = dialog.closeButton();
        return !closed && dialog.keepOpen;
    }

private:
    // Needs a session, which draw checks. The widths are all worked out before BeginTable, because
    // they decide whether the table scrolls and thus which flags and height it opens with.
    void drawContent(UiContext& ui, std::vector<game::EmpireId> const& columns) const {
        game::GameState const& state = ui.session->state;
        game::EmpireId const viewer = ui.session->empire;
        // Worked out once per frame and handed to each cell, so that marks and tooltips agree with
        // one another.
        game::VictoryStanding const standing = game::victoryStanding(*ui.session->rules, state, state.turn);
        noteAfterHeading(victoryNote(state.options.victory), kEmpireMutedColour);
        std::string_view const end = endOfGameLine(state);
        if (!end.empty()) {
            tagged(end, kEndColour);
            // The winner is named only when the id belongs to an empire; otherwise the line about
            // the end stands alone.
            if (state.findEmpire(state.winner) != nullptr) {
                ImGui::SameLine();
                tagged("Best score:", kEndColour);
                ImGui::SameLine();
                empireLabel(ui, state.winner, false, false);
            }
        }

        float const s = ui.uiScale();
        EmpirePageSlice const slice = empirePageSlice(page_, columns.size());
        ImGuiStyle const& style = ImGui::GetStyle();
        // A column is as wide as its widest text, so that the empires'
        // columns get what is left.
        float conditionWidth = textWidth("Condition");
        float gameWidth = textWidth("Game");
        for (std::int32_t c = 0; c < kVictoryConditionCount; ++c) {
            auto const condition = static_cast<VictoryCondition>(c);
            ConditionTexts const texts = conditionTexts(state, condition);
            bool const on = conditionEnabled(state.options.victory, condition);
            // Measures what the row will really show: the bare name when the condition is off, its
            // full text when it is on. A condition that is off leaves its Game cell empty and so
            // does not widen that column.
            conditionWidth = std::max(conditionWidth, textWidth(on ? std::string_view(texts.condition) : texts.name));
            if (on) gameWidth = std::max(gameWidth, textWidth(texts.game));
        }
        // An empire's column holds only its marks: when the names do not
        // all fit, the columns share the room and a name too long for its
        // column is shortened (whole in its tooltip); only when even the
        // narrowest columns do not fit does the table scroll.
        std::vector<float> empireWidths;
        // The width that is not the empires' to share: both text columns, and for each column its
        // padding on two sides and one border pixel. With 3 empires, a padding of 4 and text
        // widths of 150 and 120 this is 5 * 9 + 270 = 315.
        float const fixed =
            (static_cast<float>(slice.shown) + 2) * (2 * style.CellPadding.x + 1) + conditionWidth + gameWidth;
        float const room = ImGui::GetContentRegionAvail().x;
        // An equal part of what is left: a room of 615 with 315 fixed gives each of 3 empires 100.
        // It can turn negative in a small window, which the lower limit below catches.
        float const share =
            slice.shown == 0 ? 0.0F : std::floor((room - fixed) / static_cast<float>(slice.shown));
        float const narrowest = 60 * s;
        float needed = fixed;
        for (std::size_t i = 0; i < slice.shown; ++i) {
            // Uses the id's value as the position in state.empires, so the two must match for each
            // listed empire.
            game::Empire const& empire = state.empires[static_cast<std::size_t>(columns[slice.first + i].value)];
            float const whole = std::max(100 * s, 23 * s + textWidth(empire.name));
            // A name that wants 140 gets 100 when the share is 100, and 60 at scale 1 when the
            // share is only 40; that last case can push the sum past the room and make the table
            // scroll.
            empireWidths.push_back(std::max(narrowest, std::min(whole, share)));
            needed += empireWidths.back();
        }
        // The half pixel keeps rounding in the summed widths from switching on scrolling when the
        // columns just fit.
        bool const scrolls = needed > room + 0.5F;
        ImGuiTableFlags flags = ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders;
        ImVec2 size(0, 0);
        if (scrolls) {
            flags |= ImGuiTableFlags_ScrollX;
            // A horizontally scrolling table is a child window and would take all the remaining
            // height if given none. Seven lines cover the header and the six conditions, with the
            // scrollbar below them.
            size.y = 4 * s + 7 * (ImGui::GetTextLineHeight() + 2 * style.CellPadding.y + 1) + style.ScrollbarSize;
        } else {
            // Ends the table at its last column instead of stretching it across the window; Dear
            // ImGui allows this only without scrolling and without stretch columns.
            flags |= ImGuiTableFlags_NoHostExtendX;
        }
        if (ImGui::BeginTable("##victory", static_cast<int>(slice.shown) + 2, flags, size)) {
            // Keeps the condition texts in place while the empires scroll sideways.
            ImGui::TableSetupScrollFreeze(1, 0);
            ImGui::TableSetupColumn("Condition", ImGuiTableColumnFlags_WidthFixed, conditionWidth);
            ImGui::TableSetupColumn("Game", ImGuiTableColumnFlags_WidthFixed, gameWidth);
            for (std::size_t i = 0; i < slice.shown; ++i) {
                game::Empire const& empire = state.empires[static_cast<std::size_t>(columns[slice.first + i].value)];
                ImGui::TableSetupColumn(empire.name.c_str(), ImGuiTableColumnFlags_WidthFixed, empireWidths[i]);
            }
            ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
            ImGui::TableSetColumnIndex(0);
            ImGui::TextColored(kHeaderColour, "Condition");
            ImGui::TableSetColumnIndex(1);
            ImGui::TextColored(kHeaderColour, "Game");
            for (std::size_t i = 0; i < slice.shown; ++i) {
                ImGui::TableSetColumnIndex(static_cast<int>(i) + 2);
                empireLabel(ui, columns[slice.first + i], false, false, true);
            }
            for (std::int32_t c = 0; c < kVictoryConditionCount; ++c) {
                auto const condition = static_cast<VictoryCondition>(c);
                ConditionTexts const texts = conditionTexts(state, condition);
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                if (!conditionEnabled(state.options.victory, condition)) {
                    tagged(texts.name, kEmpireMutedColour);
                    // Leaves the rest of the row empty, so a condition that is off has neither
                    // marks nor tooltips.
                    continue;
                }
                tagged(texts.condition, kOnColour);
                ImGui::TableSetColumnIndex(1);
                tagged(texts.game, kOnColour);
                for (std::size_t i = 0; i < slice.shown; ++i) {
                    ImGui::TableSetColumnIndex(static_cast<int>(i) + 2);
                    mark(state, standing, condition, viewer, columns[slice.first + i]);
                }
            }
            ImGui::EndTable();
        }
        ImGui::Spacing();
        wrappedText("An X marks each empire that meets a condition; hover over a cell for its progress.",
                    kEmpireMutedColour);
    }

    // Draws one cell and its tooltip. The start and width are taken before anything is drawn,
    // because drawing moves the cursor and the whole cell, not just the X, should react to the
    // mouse.
    static void mark(game::GameState const& state, game::VictoryStanding const& standing, VictoryCondition condition,
                     game::EmpireId viewer, game::EmpireId empire) {
        ImVec2 const start = ImGui::GetCursorScreenPos();
        float const width = ImGui::GetContentRegionAvail().x;
        float const line = ImGui::GetTextLineHeight();
        if (meetsVictoryCondition(state, standing, condition, empire)) {
            float const textWidth = ImGui::CalcTextSize("X").x;
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, (width - textWidth) / 2));
            ImGui::TextColored(kMarkColour, "X");
            // The tag holds the condition's number and the empire's id: Peace met by empire 2 is
            // "victory:X:4:2". Reordering VictoryCondition would change these tags.
            script::recordTag(std::string("victory:X:") + std::to_string(static_cast<int>(condition)) + ":" +
                                  std::to_string(empire.value),
                              ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        } else {
            ImGui::Dummy(ImVec2(width, line));
        }
        // The rectangle test looks only at the mouse position, so the window test is needed to
        // stay quiet when another window lies on top. The flag lets the tooltip show while another
        // item is held active.
        bool const over = ImGui::IsMouseHoveringRect(start, ImVec2(start.x + width, start.y + line)) &&
                          ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
        if (!over) return;
        std::string const tip = conditionTooltip(state, standing, condition, viewer, empire);
        // The tip contains percent signs, so it must be an argument and not the format string.
        if (!tip.empty()) ImGui::SetTooltip("%s", tip.c_str());
    }

    std::int32_t page_ = 0;
};

}  // namespace

std::unique_ptr<Screen> makeVictoryScreen(ScreenId, ScreenArgs) { return std::make_unique<VictoryScreen>(); }

}  // namespace vastrel::client::classic
