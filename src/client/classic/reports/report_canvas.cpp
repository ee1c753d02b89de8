// The fixed layout of the planet report: lines fitted to the room left up
// to the next column or the panel's right edge, and the three resource amounts with their
// icons.

#include "client/classic/reports/report_panels.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kRightEdge = 286;
constexpr float kLineHeight = 14;
// A line is shrunk to this share of its size before it is cut.
constexpr float kSmallestShare = 0.75f;
// A width this much over the room still fits.
constexpr float kFitSlack = 0.5f;

}  // namespace

ImVec2 ReportCanvas::at(float x, float y) const noexcept {
    float const s = ui.uiScale();
    return ImVec2(origin.x + x * s, origin.y + y * s);
}

float ReportCanvas::text(float x, float y, ImU32 colour, std::string_view line, float right) const {
    float const s = ui.uiScale();
    if (right <= x) right = kRightEdge;
    float const width = std::max((right - x) * s, 1.0f);
    float const size = ImGui::GetFontSize();
    FitResult const fit =
        fitText(nullptr, size, size * kSmallestShare, std::max(s / 4, 0.25f), line, width);
    ImVec2 const start = at(x, y);
    ImVec2 const drawn(std::floor(start.x + 0.5f), std::floor(start.y + 0.5f));
    drawList->AddText(ImGui::GetFont(), fit.fontSize, drawn, colour, fit.text.data(), fit.text.data() + fit.text.size());
    script::recordTag(line, drawn, ImVec2(drawn.x + fit.measured.x, drawn.y + fit.measured.y),
                      fit.measured.x > width + kFitSlack, fit.cut);
    if (fit.cut && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
        ImGui::IsMouseHoveringRect(start, at(right, y + kLineHeight), false)) {
        ImGui::SetTooltip("%s", std::string(line).c_str());
    }
    return fit.measured.x;
}

void ReportCanvas::amounts(std::array<std::int64_t, 3> const& values, std::array<float, 3> const& xs, float y,
                           std::string_view suffix) const {
    static constexpr std::array<ImU32, 3> kColours{kMineralsColor, kOrganicsColor, kRadioactivesColor};
    float const s = ui.uiScale();
    // An amount wider than its column pushes the next one right rather than
    // running into it.
    float end = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string const shown = core::format("{}{}", values[i], suffix);
        float const x = std::max(xs[i], end + 3);
        float const textWidth = text(x, y, kColours[i], shown) / s;
        end = x + textWidth + 1 + 14;
        if (ui.textures == nullptr) continue;
        ImVec2 const min = at(x + textWidth + 1, y - 2);
        addPicture(drawList, ui.textures->generalIcon16(static_cast<std::int32_t>(i) + 2), min,
                   ImVec2(min.x + 14 * s, min.y + 14 * s), IM_COL32_WHITE);
    }
}

}  // namespace vastrel::client::classic
