// The notice of the mods' interface problems above the foot of the system
// map: the first problem, how many more and where the log is, with Dismiss.
// A file with an error adds nothing to the windows, so without the notice a
// modder would see only that his panel is missing.
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_problems.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/settings/user_paths.h"

#include <algorithm>
#include <cfloat>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kNoticeFill = IM_COL32(28, 20, 6, 225);
constexpr ImU32 kNoticeFrame = IM_COL32(240, 190, 90, 255);
constexpr ImU32 kNoticeText = IM_COL32(255, 230, 180, 255);
constexpr float kFontSize = 13;
constexpr float kBarHeight = 50;
constexpr float kBarMaxWidth = 620;
constexpr float kButtonColumn = 106;
constexpr float kTextRoom = 46;
// The player-failure notice's bar lies below, from 96 above the map's foot.
constexpr float kAboveFoot = 150;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

float wrappedHeight(ImFont* font, float size, std::string const& text, float wrapWidth) {
    return font->CalcTextSizeA(size, FLT_MAX, wrapWidth, text.data(), text.data() + text.size()).y;
}

// The problem cut, never inside a code point, until it fits with the rest
// whole: the log's path is what the modder needs to read them all.
std::string fitted(ImFont* font, float size, ModProblemsText const& text, float wrapWidth, float maxHeight) {
    std::string problem = text.problem;
    std::string shown = problem + text.rest;
    while (problem.size() > 1 && wrappedHeight(font, size, shown, wrapWidth) > maxHeight) {
        std::size_t n = problem.size() - 1;
        while (n > 0 && isContinuationByte(problem[n])) --n;
        problem.resize(n);
        shown = problem + "..." + text.rest;
    }
    return shown;
}

}  // namespace

void MainWindow::drawModProblemsNotice(UiContext& ui) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    ModInterface const& interface = modInterface(*ui.session->rules);
    std::size_t const build = modInterfaceBuilds();
    ModProblemsNoticeCache& cache = modProblemsBar;
    if (cache.build != build) {
        cache.build = build;
        cache.text = modProblemsNotice(modInterfaceProblems(interface), userFolder() / "vastrel.log");
        cache.whole = cache.text.problem + cache.text.rest;
        cache.cutFont = nullptr;
    }
    if (cache.whole.empty() || cache.dismissedBuild == build) return;

    Painter const painter = ui.painter();
    float const ratio = painter.uiScale();
    ClassicRect const& map = panelGeometry().systemRect;
    float const barLeft = map.left + 6;
    float const barTop = map.bottom - kAboveFoot;
    float const barWidth = std::min(map.right - map.left - 12, kBarMaxWidth);
    ImVec2 const min = painter.toScreen(barLeft, barTop);
    ImVec2 const max = painter.toScreen(barLeft + barWidth, barTop + kBarHeight);

    ImGui::SetNextWindowPos(min, ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(max.x - min.x, max.y - min.y), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing;
    if (panelsLocked) flags |= ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoNav;
    bool const shown = ImGui::Begin("##modproblems", nullptr, flags);
    ImGui::PopStyleVar(2);
    if (shown) {
        ImDrawList* const list = ImGui::GetWindowDrawList();
        float const line = std::max(ratio, 1.0f);
        list->AddRectFilled(min, max, kNoticeFill);
        list->AddRect(ImVec2(min.x + line / 2, min.y + line / 2), ImVec2(max.x - line / 2, max.y - line / 2),
                      kNoticeFrame, 0, 0, line);
        ImFont* const font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
        float const size = kFontSize * ratio;
        float const wrap = (barWidth - kButtonColumn) * ratio;
        if (cache.cutFont != font || cache.cutSize != size || cache.cutWrap != wrap) {
            cache.cut = fitted(font, size, cache.text, wrap, kTextRoom * ratio);
            cache.cutFont = font;
            cache.cutSize = size;
            cache.cutWrap = wrap;
        }
        // Mods' words: drawn as text, never read as a format.
        list->AddText(font, size, painter.toScreen(barLeft + 6, barTop + 2), kNoticeText, cache.cut.data(),
                      cache.cut.data() + cache.cut.size(), wrap);
        script::recordItem("mod-problems:" + cache.whole, min, max);
        ImGui::SetCursorScreenPos(painter.toScreen(barLeft + barWidth - 96, barTop + 14));
        if (classicButton(painter, "Dismiss##modproblems", ImVec2(92, 21))) cache.dismissedBuild = build;
    }
    ImGui::End();
}

}  // namespace vastrel::client::classic
