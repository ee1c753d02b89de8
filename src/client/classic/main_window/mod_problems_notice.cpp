// The notice of the mods' interface problems above the foot of the system
// map: the first problem, how many more and where the log is, with Dismiss.
// A file with an error adds nothing to the windows, so without the notice a
// modder would see only that his panel is missing.
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/notice_bar.h"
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
// The player-failure notice's bar lies below, from 96 above the map's foot
// and higher by what it grew.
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

    // The reason a problem gives comes last: the bar grows by lines, up to
    // its most, to show it whole before the text is cut.
    NoticeTextLayout const layout = noticeTextLayout(ui);
    if (cache.cutFont != layout.font || cache.cutSize != layout.fontSize || cache.cutWrap != layout.wrap) {
        NoticeGrowth const grown = noticeGrowth(layout, cache.whole);
        cache.cut = fitted(layout.font, layout.fontSize, cache.text, layout.wrap, grown.room);
        cache.growth = grown.growth;
        cache.cutFont = layout.font;
        cache.cutSize = layout.fontSize;
        cache.cutWrap = layout.wrap;
    }
    // Above the player-failure notice however far that one grew this frame.
    NoticeBar const bar = beginNoticeBar(ui, "##modproblems", kAboveFoot + playerNoticeGrowth, panelsLocked,
                                         NoticeColours{kNoticeFill, kNoticeFrame, kNoticeText}, cache.growth);
    if (bar.shown) {
        // Mods' words: drawn as text, never read as a format.
        drawNoticeText(bar, kNoticeText, cache.cut);
        script::recordItem("mod-problems:" + cache.whole, bar.min, bar.max);
        ImGui::SetCursorScreenPos(bar.painter.toScreen(bar.left + bar.width - 96, bar.top + 14));
        if (classicButton(bar.painter, "Dismiss##modproblems", ImVec2(92, 21))) cache.dismissedBuild = build;
    }
    ImGui::End();
}

}  // namespace vastrel::client::classic
