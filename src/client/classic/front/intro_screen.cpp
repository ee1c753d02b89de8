/*
 * Draws the title screen afresh each frame and runs the clicked button's action at once.
 * IntroScreen::draw lays out the bottom strip, the main menu, the notice box, the tutorial hint
 * and the top right buttons in that order, since the hint is placed from the Tutorial button's
 * rectangle and the notice's top edge. The resume entry depends on resumableGame, checked in each
 * draw. A failed resume is kept in resumeError, and as the notice text is put together before the
 * buttons run, it shows from the next draw on.
 */
#include "client/classic/front/intro_screen.h"

#include "client/app/frame_demand.h"
#include "client/classic/front/learn_front_screen.h"
#include "client/classic/front/open_saved_from_front.h"
#include "client/classic/front/tutorial_glow.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "core/version.h"
#include "learn/library.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <system_error>

namespace vastrel::client::classic {
namespace {

// Bare windows that only carry text and buttons: with no background of their own, what lies on the
// background draw list stays visible behind them. Their placement is set by draw and not saved.
constexpr ImGuiWindowFlags kIntroFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoSavedSettings;

constexpr ImU32 kStripText = IM_COL32(220, 220, 220, 255);
constexpr ImU32 kNoticeText = IM_COL32(255, 128, 100, 255);
// The index of Tutorial in draw's entries; it must change with their order, or the outline and the
// hint land on another button.
constexpr int kTutorialEntry = 4;

struct Entry {
    char const* label;
    std::function<void()> action;  // empty: disabled
};

struct Extra {
    char const* label;
    FrontId screen;
};

constexpr std::array<Extra, 4> kExtras{{
    {"Multiplayer", FrontId::Multiplayer},
    {"Settings", FrontId::Settings},
    {"Mods", FrontId::Mods},
    {"Manual", FrontId::Manual},
}};

// Falls back to ImGui's current font, so text can be drawn before the classic fonts are there.
ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

}  // namespace

std::string introVersionLine() { return "Version: " + std::string(core::kVersionText); }

// The line break is added only between two texts: "A" and "B" give "A", a break and "B", while a
// lone resume error starts on the first line.
std::string introNoticeText(std::string_view notice, std::string_view resumeError) {
    std::string text(notice);
    if (!resumeError.empty()) {
        if (!text.empty()) text += '\n';
        text += resumeError;
    }
    return text;
}

// Uses the error_code form of the check, so an unreadable path gives an empty result instead of an
// exception. The caller turns an empty path into a disabled Resume Game.
std::filesystem::path resumableGame() {
    std::string const& last = classicSettings().last_saved;
    if (last.empty()) return {};
    std::filesystem::path const path = core::pathFromUtf8(last);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error) return {};
    return path;
}

bool showsTutorialHint(MenuContext const& menu) {
    if (menu.learning == nullptr || menu.learning->tutorials.empty()) return false;
    ClassicSettings const& settings = classicSettings();
    return !hasStartedLearning() && settings.lessons_done.empty();
}

// Passes along a way to make a new IntroScreen, whose resumeError starts empty. After the call
// this object is touched only if an error came back.
void IntroScreen::resume(MenuContext& menu, std::filesystem::path const& path) {
    std::optional<std::string> error =
        openSavedGameFromFront(menu, path, [] { return std::unique_ptr<FrontScreen>(new IntroScreen()); });
    if (error) resumeError = std::move(*error);
}

void IntroScreen::draw(MenuContext& menu) {
    menu.drawBackground();
    Painter const painter = menu.painter();
    float const u = painter.uiScale();
    float const L = menu.visibleLeft;
    float const R = menu.visibleRight;
    // How much taller the layout is than 768 units. Added to the vertical positions at the bottom,
    // it keeps the strip and menu there: a height of 868 gives 100 and moves the strip's top from
    // 695 to 795.
    float const D = classicLayout(smallScreenLayout()).height - 768;
    ImVec2 const display = ImGui::GetIO().DisplaySize;
    ClassicFonts const* fonts = painter.fonts;

    // Reaches to the corner of the display, not just to R, and goes on the background list so that
    // the menu window is drawn over it.
    ImGui::GetBackgroundDrawList()->AddRectFilled(painter.toScreen(L, 695 + D), display, IM_COL32(0, 0, 0, 255));

    ImGui::SetNextWindowPos(painter.toScreen(L, 672 + D));
    // 672 plus 96 is 768, so the window ends exactly at the layout's bottom edge.
    ImGui::SetNextWindowSize(ImVec2((R - L) * u, 96 * u));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    if (ImGui::Begin("##intro", nullptr, kIntroFlags)) {
        ImDrawList* const list = ImGui::GetWindowDrawList();
        ImFont* const small = fontOr(fonts != nullptr ? fonts->small : nullptr);
        std::string const version = introVersionLine();
        list->AddText(small, 10 * u, painter.toScreen(L + 10, 682 + D), kStripText, version.c_str());
        list->AddText(small, 10 * u, painter.toScreen(R - 311, 682 + D), kStripText, "Loading:");
        list->AddText(small, 10 * u, painter.toScreen(R - 210, 682 + D), kStripText, "Complete");

        std::string const notice = introNoticeText(menu.notice, resumeError);

        std::filesystem::path const resumable = resumableGame();
        // Rebuilt in each draw. The actions hold menu by reference, so they must not be kept
        // beyond this call.
        std::array<Entry, 8> const entries{{
            {"Quick Start", [&menu] { menu.showFront(FrontId::QuickStart); }},
            {"New Game", [&menu] { menu.showFront(FrontId::NewGame); }},
            {"Resume Game",
             resumable.empty() ? std::function<void()>() : [this, &menu, resumable] { resume(menu, resumable); }},
            {"Load Game", [&menu] { menu.showFront(FrontId::LoadGame); }},
            {"Tutorial", [&menu] { menu.showFront(FrontId::Tutorials); }},
            // The Scenarios page, which shows Training when no scenario is
            // installed.
            {"Scenario",
             [&menu] {
                 if (menu.setFront) {
                     menu.setFront(makeLearnFrontScreen("scenarios"));
                 } else {
                     menu.showFront(FrontId::Training);
                 }
             }},
            {"Credits", [&menu] { menu.showFront(FrontId::Credits); }},
            {"Quit Game", [&menu] { menu.quit(); }},
        }};

        // A quarter of the width left after two margins of 12 and three gaps of 5. For a width of
        // 1024 that is (1024 - 39) / 4 = 246.25, which puts entry 5, in column 1 of row 1, at L +
        // 263.25.
        float const G = (R - L - 24 - 15) / 4;
        ImVec2 tutorialMin;
        ImVec2 tutorialMax;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            float const column = static_cast<float>(i % 4);
            float const row = static_cast<float>(i / 4);
            ImGui::SetCursorScreenPos(painter.toScreen(L + 12 + column * (G + 5), 700 + D + row * 30));
            // An entry without an action is drawn disabled. Calling an empty std::function throws,
            // so such a button must not report a click.
            bool const enabled = static_cast<bool>(entries[i].action);
            if (classicButton(painter, entries[i].label, ImVec2(G, 26), ButtonStyle::Plain, false, enabled)) {
                entries[i].action();
            }
            // ImGui's item rectangle is that of the last item, so it has to be read before the
            // loop draws the next button.
            if (i == kTutorialEntry) {
                tutorialMin = ImGui::GetItemRectMin();
                tutorialMax = ImGui::GetItemRectMax();
            }
        }

        ImFont* const body = fontOr(fonts != nullptr ? fonts->body : nullptr);
        // With no notice this stays at the largest float, and the std::min that places the hint
        // then ignores it.
        float noticeTop = FLT_MAX;
        if (!notice.empty()) {
            // Measured with the same wrap width that AddText gets below; if the two differed, the
            // box would not fit its text.
            ImVec2 const size =
                body->CalcTextSizeA(13 * u, FLT_MAX, (R - L - 40) * u, notice.c_str(), notice.c_str() + notice.size());
            ImVec2 const corner = painter.toScreen(L + 12, 668 + D);
            // The box grows upwards from its fixed bottom edge. At scale 1 with D at 0, text 26
            // high gives a top of 668 - 26 - 6 = 636. It goes on the background list because it
            // lies above the window, whose own list would clip it.
            ImVec2 const min(corner.x - 6 * u, corner.y - size.y - 6 * u);
            ImVec2 const max(corner.x + size.x + 6 * u, corner.y);
            ImDrawList* const back = ImGui::GetBackgroundDrawList();
            back->AddRectFilled(min, max, IM_COL32(0, 0, 0, 210));
            back->AddText(body, 13 * u, ImVec2(min.x + 6 * u, min.y + 3 * u), kNoticeText, notice.c_str(),
                          notice.c_str() + notice.size(), (R - L - 40) * u);
            script::recordItem("intro-error", min, max);
            noticeTop = min.y;
        }

        if (showsTutorialHint(menu)) {
            float const grow = 2 * u;
            GlowStep const glow = tutorialGlowAt(menu.time);
            int const alpha = glow.alpha;
            // Nothing else moves here: the screen rests until the glow's
            // next step, and the step's frame draws the outline over a
            // copy of the rest.
            redrawAt(glow.nextChange);
            stillBehindForeground();
            // The foreground list puts the outline above the buttons. The lower limit of 2 keeps
            // it visible at small scales: at 0.5 the scaled width would be 1.25.
            ImGui::GetForegroundDrawList()->AddRect(ImVec2(tutorialMin.x - grow, tutorialMin.y - grow),
                                                    ImVec2(tutorialMax.x + grow, tutorialMax.y + grow),
                                                    IM_COL32(255, 208, 64, alpha), 0, 0, std::max(2.5f * u, 2.0f));
            ImVec2 const size = body->CalcTextSizeA(13 * u, FLT_MAX, 0, kTutorialHint);
            // The hint ends above the first button row, or higher if there is a notice. At scale 1
            // with D at 0, Tutorial's top at 730 allows 678, but a notice starting at 636 pushes
            // the bottom up to 630.
            float const bottom = std::min(tutorialMin.y - 52 * u, noticeTop - 6 * u);
            ImVec2 const min(tutorialMin.x, bottom - size.y - 10 * u);
            ImVec2 const max(tutorialMin.x + size.x + 16 * u, bottom);
            ImDrawList* const back = ImGui::GetBackgroundDrawList();
            back->AddRectFilled(min, max, IM_COL32(16, 28, 64, 235));
            back->AddRect(min, max, IM_COL32(255, 208, 64, 230), 0, 0, std::max(1.5f * u, 1.0f));
            back->AddText(body, 13 * u, ImVec2(min.x + 8 * u, min.y + 5 * u), IM_COL32(255, 255, 255, 255),
                          kTutorialHint);
            script::recordItem("tutorial-hint", min, max);
        }
    }
    // End is called even when Begin returns false, as ImGui requires, and the pop count must match
    // the two style variables pushed before it.
    ImGui::End();
    ImGui::PopStyleVar(2);

    // Four buttons of 112 and three gaps of 4 make 460, the window's width, so its right edge lies
    // 12 units inside R. D is left out because this row hangs from the top.
    ImGui::SetNextWindowPos(painter.toScreen(R - 12 - 448 - 12, 10));
    ImGui::SetNextWindowSize(ImVec2(460 * u, 24 * u));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4 * u, 0));
    if (ImGui::Begin("##intro-extras", nullptr, kIntroFlags)) {
        for (std::size_t i = 0; i < kExtras.size(); ++i) {
            if (i > 0) ImGui::SameLine();
            if (classicButton(painter, kExtras[i].label, ImVec2(112, 22))) menu.showFront(kExtras[i].screen);
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
}

}  // namespace vastrel::client::classic
