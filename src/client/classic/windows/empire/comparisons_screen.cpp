// One statistic of the score table as a line graph over the turns, a line
// per empire ticked in the legend, from the figures the player's empire
// holds: a gap where an empire's score was hidden, a dot where a point
// stands alone. Read-only.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/comparison_series.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/score_texts.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr ImU32 kPlotGround = IM_COL32(2, 5, 12, 255);
constexpr ImU32 kPlotFrame = IM_COL32(44, 79, 158, 255);
constexpr ImU32 kGrid = IM_COL32(16, 34, 74, 255);
constexpr ImU32 kAxisLabel = IM_COL32(140, 158, 184, 255);

// One ticked empire's points for the chosen statistic, rebuilt by drawGraph on each frame.
struct Series {
    game::EmpireId empire;
    std::vector<StatisticPoint> points;
};

// The chosen statistic and the ticked list last between frames; everything else is worked out
// again on each draw. The graph is drawn before the legend and the statistic buttons, so a click
// on either shows in the graph from the next frame.
class ComparisonsScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "Comparisons###comparisons", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        std::vector<game::EmpireId> legend;
        if (ui.session != nullptr) legend = empiresWithStatistics(ui.session->state, ui.session->empire);
        // Ticks are filled from the legend once only. Filling them whenever the list is empty
        // would undo a player who unticks every empire. An empire that enters the legend later
        // starts unticked.
        if (!ticksSet_) {
            ticked_ = legend;
            ticksSet_ = true;
        }
        dialog.content();
        ui.heading(statisticName(statistic_));
        noteAfterHeading("over time. Tick empires on the right to compare them.", kEmpireMutedColour);
        float const s = ui.uiScale();
        // The graph takes the width left after the legend column and the spacing that SameLine
        // puts between the two.
        float const graphWidth = ImGui::GetContentRegionAvail().x - kColumnWidth * s - ImGui::GetStyle().ItemSpacing.x;
        ImGui::BeginChild("##graph", ImVec2(graphWidth, ImGui::GetContentRegionAvail().y));
        if (ui.session != nullptr) drawGraph(ui);
        ImGui::EndChild();
        ImGui::SameLine();
        drawLegend(ui, legend);

        dialog.buttons();
        for (std::int32_t i = 0; i < kStatisticCount; ++i) {
            if (dialog.toggleButton(statisticName(i), i == statistic_)) statistic_ = static_cast<std::uint8_t>(i);
        }
        bool const closed = dialog.closeButton();
        return !closed && dialog.keepOpen;
    }

private:
    // Works in two passes: the first collects the points of all ticked empires and the ranges of
    // turn and value, the second draws grid, labels and lines. All series must be read before
    // anything is placed, because they share one scale.
    void drawGraph(UiContext& ui) const {
        game::GameState const& state = ui.session->state;
        float const s = ui.uiScale();
        std::vector<Series> series;
        std::uint32_t tmin = 0;
        std::uint32_t tmax = 0;
        std::int64_t vmax = 0;
        bool first = true;
        // The order of ticked_ is the drawing order. An id with no figures now is left out of the
        // graph but stays ticked.
        for (game::EmpireId const id : ticked_) {
            Series one{id, {}};
            for (game::EmpireStats const& stats : knownStatistics(state, ui.session->empire, id)) {
                // A negative turn becomes 0 here, since the cast to unsigned would make it a huge
                // one and stretch the time axis.
                auto const turn = static_cast<std::uint32_t>(std::max(stats.turn, 0));
                std::int64_t const value = statisticValue(stats, statistic_);
                one.points.push_back({turn, value});
                // The first point sets tmin outright, because its starting 0 would win every later
                // comparison. tmax and vmax can start from 0, as they only grow.
                tmin = first ? turn : std::min(tmin, turn);
                tmax = std::max(tmax, turn);
                vmax = std::max(vmax, value);
                first = false;
            }
            if (!one.points.empty()) series.push_back(std::move(one));
        }

        ImVec2 const p = ImGui::GetCursorScreenPos();
        ImVec2 const a = ImGui::GetContentRegionAvail();
        // Reserves the plot's area in the layout, as drawing through the draw list does not move
        // the cursor. ImGui does not accept an item of zero size, hence the minimum of 1.
        ImGui::InvisibleButton("##plot", ImVec2(std::max(a.x, 1.0F), std::max(a.y, 1.0F)));
        ImDrawList* const list = ImGui::GetWindowDrawList();
        list->AddRectFilled(p, ImVec2(p.x + a.x, p.y + a.y), kPlotGround);
        // The margins leave room for the value labels on the left and the dates below the frame.
        float const x0 = p.x + 64 * s;
        float const y0 = p.y + 8 * s;
        float const x1 = p.x + a.x - 12 * s;
        float const y1 = p.y + a.y - 24 * s;
        list->AddRect(ImVec2(x0, y0), ImVec2(x1, y1), kPlotFrame);
        // Leaving here means that the code below has at least one point, so tmin and tmax come
        // from real turns.
        if (series.empty()) {
            char const* const none = "No statistics to show.";
            ImVec2 const at(x0 + 12 * s, y0 + 12 * s);
            list->AddText(at, kAxisLabel, none);
            ImVec2 const size = ImGui::CalcTextSize(none);
            script::recordTag(none, at, ImVec2(at.x + size.x, at.y + size.y));
            return;
        }

        ValueScale const scale = valueScale(vmax);
        // Screen y grows downwards, so 0 lies on the bottom edge y1 and scale.top on the upper
        // edge y0; with a top of 150, 75 falls halfway. The top is at least one step, so the
        // division is never by zero, and it is done in double to keep precision for large values.
        auto const yOf = [&](std::int64_t value) {
            return y1 - (y1 - y0) * static_cast<float>(static_cast<double>(value) / static_cast<double>(scale.top));
        };
        for (std::int64_t value = 0; value <= scale.top; value += scale.step) {
            float const y = yOf(value);
            list->AddLine(ImVec2(x0, y), ImVec2(x1, y), kGrid);
            std::string const text = core::format("{}", value);
            ImVec2 const size = ImGui::CalcTextSize(text.c_str());
            ImVec2 const at(x0 - 6 * s - size.x, y - size.y / 2);
            list->AddText(at, kAxisLabel, text.c_str());
            script::recordTag(text, at, ImVec2(at.x + size.x, at.y + size.y));
            // Stops before the loop adds a step that would pass the top. For a top near the 64-bit
            // limit that addition would overflow.
            if (scale.top - value < scale.step) break;
        }

        // With a single turn the span would be 0 and the positions below would divide by it. One
        // turn is added, which puts the lone point on the left edge.
        std::uint32_t const tend = tmax == tmin ? tmin + 1 : tmax;
        std::uint32_t const span = tend - tmin;
        float previousRight = -1.0e9F;
        for (std::uint32_t k = 0; k <= 4; ++k) {
            // Five evenly spaced turns, rounded down: a span of 10 gives 0, 2, 5, 7 and 10. The
            // product is taken in 64 bits so that a large span cannot overflow.
            auto const d = static_cast<std::uint32_t>(static_cast<std::uint64_t>(k) * span / 4);
            std::string const label = gameDate(static_cast<std::int32_t>(tmin + d));
            float const x = x0 + (x1 - x0) * static_cast<float>(d) / static_cast<float>(span);
            float const width = ImGui::CalcTextSize(label.c_str()).x;
            // The label is centred on its grid line but pushed inwards at both ends to stay within
            // the frame's width.
            float const left = std::max(x0, std::min(x - width / 2, x1 - width));
            // A label too close to the last one drawn is skipped together with its grid line. This
            // also drops repeats on short spans: a span of 1 gives 0 four times and then 1.
            if (left < previousRight + 8 * s) continue;
            list->AddLine(ImVec2(x, y0), ImVec2(x, y1), kGrid);
            ImVec2 const at(left, y1 + 4 * s);
            list->AddText(at, kAxisLabel, label.c_str());
            script::recordTag(label, at, ImVec2(at.x + width, at.y + ImGui::GetTextLineHeight()));
            previousRight = left + width;
        }

        for (Series const& one : series) {
            ImU32 const colour = empireColor(state, one.empire);
            auto const at = [&](StatisticPoint const& point) {
                // tmin is the smallest turn of all the series, so this unsigned subtraction cannot
                // wrap.
                float const x = x0 + (x1 - x0) * static_cast<float>(point.turn - tmin) / static_cast<float>(span);
                return ImVec2(x, yOf(point.value));
            };
            SeriesMarks const marks = seriesMarks(one.points);
            for (std::size_t i = 0; i < one.points.size(); ++i) {
                // The last point is never marked as joined, so i + 1 stays within the points.
                if (marks.joinedToNext[i]) list->AddLine(at(one.points[i]), at(one.points[i + 1]), colour, 2);
                if (marks.dot[i]) list->AddCircleFilled(at(one.points[i]), 3.5F * s, colour);
            }
        }
    }

    // Draws a checkbox and a label for each empire in the legend and writes changes straight to
    // ticked_. The legend passed in is the one draw gathered for this frame.
    void drawLegend(UiContext& ui, std::vector<game::EmpireId> const& legend) {
        beginRows(ui.painter(), "##legend", ImVec2(0, ImGui::GetContentRegionAvail().y), 16);
        for (game::EmpireId const id : legend) {
            // Every checkbox has the same "##on" label, so the empire's id is what keeps them
            // apart for ImGui.
            ImGui::PushID(id.value);
            bool on = std::find(ticked_.begin(), ticked_.end(), id) != ticked_.end();
            if (ImGui::Checkbox("##on", &on)) setTicked(ticked_, id, on);
            // The empire's name is looked up only while items are being recorded, and must be
            // recorded right after the checkbox, while that is still the last item.
            if (script::itemRecordingOn()) {
                game::Empire const* const empire = ui.session->state.findEmpire(id);
                script::recordLastItem("comparisons:" + (empire != nullptr ? empire->name : std::string()));
            }
            ImGui::SameLine();
            empireLabel(ui, id, false, true, true);
            ImGui::PopID();
        }
        // Explains absent empires, so it appears only when the state has more empires than the
        // legend.
        if (ui.session != nullptr && legend.size() < ui.session->state.empires.size()) {
            wrappedText("An empire's statistics are recorded only for the turns its score was visible to us.",
                        kEmpireMutedColour);
        }
        endRows(ui.painter());
    }

    // The index given to statisticName and statisticValue; the buttons set it to values from 0 up
    // to kStatisticCount - 1.
    std::uint8_t statistic_ = 0;
    std::vector<game::EmpireId> ticked_;
    // Set on the first visible draw, so an empty ticked_ afterwards is the player's choice.
    bool ticksSet_ = false;
};

}  // namespace

std::unique_ptr<Screen> makeComparisonsScreen(ScreenId, ScreenArgs) { return std::make_unique<ComparisonsScreen>(); }

}  // namespace vastrel::client::classic
