// The score table: a column for each empire whose figures the player's
// empire may see, a row for each statistic and the empire's rank. Our own
// figures are this turn's; another empire's are the newest the game told
// us, "?" when it told us none, so that a player's copy of a hosted game
// shows what the host's own game would. Large figures are shortened to
// their column with the exact one as a tooltip. Read-only; its one button
// of its own opens the Comparisons window.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_columns.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_pages.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/known_figures.h"
#include "client/classic/windows/empire/score_texts.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr int kTableColumns = 1 + kEmpiresPerPage;

std::string_view visibilityNote(game::GameState const& state) {
    if (state.game_over != 0) return "The game is over: every score is shown.";
    if (state.last_turn != 0) {
        return state.options.simultaneous ? "The game is complete: every score is shown."
                                          : "This is the game's last turn: every score is shown.";
    }
    switch (std::clamp(state.options.score_display, 0, 2)) {
        case 0: return "Only our own statistics are shown in this game.";
        case 1: return "Statistics are shown for us and empires at Non-Aggression or better.";
        default: return "Every empire's statistics are public in this game.";
    }
}

constexpr std::string_view kUnknown = "?";

// The text of a figure in its row.
std::string figureText(std::int32_t statistic, std::int64_t value, float width) {
    if (statistic <= 3) return fittedThousands(value, width);
    if (statistic == kPopulationStatistic) return fittedBillions(value, width);
    return shortenedCount(value, width);
}

// Right-aligned when it fits, the fitted text's own cut otherwise.
void rightAligned(std::string const& text) {
    float const width = ImGui::GetContentRegionAvail().x;
    auto const [shown, cut] = fitString(text, width);
    if (!cut) {
        float const textWidth = ImGui::CalcTextSize(shown.c_str()).x;
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, std::floor(width - textWidth)));
    }
    fittedText(text, width);
}

class ScoresScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "Scores###scores", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        dialog.content();
        ui.heading("Scores");
        std::vector<game::EmpireId> shown;
        if (ui.session != nullptr) {
            game::GameState const& state = ui.session->state;
            std::string_view const note = visibilityNote(state);
            wrappedText(note, kEmpireMutedColour);
            script::recordTag(note, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            std::vector<std::optional<game::EmpireStats>> const figures =
                knownFiguresOfAll(*ui.session->rules, state, ui.session->empire);
            for (game::Empire const& empire : state.empires) {
                if (state.showsScoreOf(ui.session->empire, empire.id)) shown.push_back(empire.id);
            }
            drawTable(ui, dialog, shown, figures, empirePageSlice(page_, shown.size()));
        }
        dialog.buttons();
        empirePageButtons(dialog, page_, shown.size());
        if (dialog.button("Comparisons")) ui.openScreen(ScreenId::Comparisons, ScreenArgs{});
        bool const closed = dialog.closeButton();
        return !closed && dialog.keepOpen;
    }

private:
    static void drawTable(UiContext& ui, Dialog const& dialog, std::vector<game::EmpireId> const& shown,
                          std::vector<std::optional<game::EmpireStats>> const& figures, EmpirePageSlice slice) {
        game::GameState const& state = ui.session->state;
        float const s = ui.uiScale();
        float const line = ImGui::GetTextLineHeight();
        float const rowH = line + 4 * s;
        float const headerH = line + 19 * s;
        float const height = std::min(ImGui::GetContentRegionAvail().y, 12 * rowH + headerH + 8 * s);
        ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(2 * s, 2 * s));
        ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV |
                                      ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_ScrollY;
        if (beginTable(dialog.painter, "##scores", kTableColumns, flags, ImVec2(0, height), rowH / s)) {
            ImGui::TableSetupScrollFreeze(1, 1);
            ImGui::TableSetupColumn("Statistic", ImGuiTableColumnFlags_WidthFixed, 100 * s);
            for (int i = 1; i < kTableColumns; ++i) ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch, 1);
            ImGui::TableNextRow(ImGuiTableRowFlags_Headers, headerH);
            for (std::size_t i = 0; i < slice.shown; ++i) {
                ImGui::TableSetColumnIndex(static_cast<int>(i) + 1);
                empireColumnHead(ui, shown[slice.first + i], headerH);
            }
            ImU32 const label = ImGui::ColorConvertFloat4ToU32(kEmpireLabelColour);
            for (std::int32_t r = 0; r < kStatisticCount; ++r) {
                ImGui::TableNextRow(0, rowH);
                ImGui::TableSetColumnIndex(0);
                fittedText(statisticName(r), 0, label);
                for (std::size_t i = 0; i < slice.shown; ++i) {
                    ImGui::TableSetColumnIndex(static_cast<int>(i) + 1);
                    auto const index = static_cast<std::size_t>(shown[slice.first + i].value);
                    if (figures[index]) {
                        figure(r, statisticValue(*figures[index], r));
                    } else {
                        unknown();
                    }
                }
            }
            std::vector<std::optional<std::int32_t>> const ranks = knownRanks(state, figures);
            ImGui::TableNextRow(0, rowH);
            ImGui::TableSetColumnIndex(0);
            fittedText("Rank", 0, label);
            for (std::size_t i = 0; i < slice.shown; ++i) {
                ImGui::TableSetColumnIndex(static_cast<int>(i) + 1);
                std::optional<std::int32_t> const rank = ranks[static_cast<std::size_t>(shown[slice.first + i].value)];
                if (rank) {
                    rightAligned(ordinalText(*rank));
                } else {
                    rightAligned(std::string(kUnknown));
                    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", kUnknownRank);
                }
            }
            endTable(dialog.painter);
        }
        ImGui::PopStyleVar();
    }

    static void figure(std::int32_t statistic, std::int64_t value) {
        std::string const text = figureText(statistic, value, ImGui::GetContentRegionAvail().x);
        rightAligned(text);
        std::string const whole = core::format("{}", value);
        if (text != whole && ImGui::IsItemHovered()) {
            ImGui::SetTooltip("%s%s", whole.c_str(), statistic == kPopulationStatistic ? " million" : "");
        }
    }

    static void unknown() {
        rightAligned(std::string(kUnknown));
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", kUnknownFigure);
    }

    static constexpr char const* kUnknownFigure = "We have not been told this empire's statistics.";
    static constexpr char const* kUnknownRank = "We do not know every empire's score.";

    std::int32_t page_ = 0;
};

}  // namespace

std::unique_ptr<Screen> makeScoresScreen(ScreenId, ScreenArgs) { return std::make_unique<ScoresScreen>(); }

}  // namespace vastrel::client::classic
