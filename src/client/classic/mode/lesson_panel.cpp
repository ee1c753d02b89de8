// The lesson panel: a tutorial's step with Back, Next and Read More, or a
// training game's page, hint and objectives; at the end of either the
// outcome with Start again, the next lesson and Learn. Its four keys act as
// its buttons do. The panel keeps its bottom edge in place, so its buttons
// never move under the pointer as the text above them changes.
#include "client/classic/mode/lesson_runner.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/learn/document_renderer.h"
#include "client/input/key_presses.h"
#include "client/settings/settings.h"
#include "core/format.h"
#include "learn/document.h"
#include "learn/text_tokens.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>

namespace vastrel::client::classic {
namespace {

// The panel's place on the classic screen, in classic pixels: over the
// bottom left corner of the system view, where the map is least busy.
constexpr float kPanelWidth = 300;
constexpr float kPanelMargin = 10;
// Below the status bar and the command buttons, for the top corners.
constexpr float kPanelTop = 90;

ImVec4 const kMetColour(0.45F, 0.85F, 0.45F, 1.0F);
ImVec4 const kMissedColour(0.95F, 0.45F, 0.40F, 1.0F);
ImVec4 const kOpenColour(0.85F, 0.85F, 0.85F, 1.0F);

std::string_view titleOr(std::string const& title) { return title.empty() ? std::string_view("Lesson") : title; }

// A panel's text as a document, its links left inert: a lesson leads the
// player by its outlines and by Read More, never away from the screen the
// text speaks of.
void drawPanelText(UiContext const& ui, std::vector<learn::MarkdownBlock> const& blocks) {
    DocumentLinks links;
    links.canFollow = [](learn::Link const&) { return false; };
    links.refusal = "Read More opens the manual; the lesson goes on here.";
    (void)drawDocument(ui.painter(), blocks, links);
    // The document ends at its last line: a rule below needs a gap.
    ImGui::Dummy(ImVec2(0, 3 * ui.scale));
}

// A button of the panel, tagged for the lesson's scripts and audits: at
// least `size` wide, wider where its label needs it.
bool panelButton(UiContext& ui, char const* label, std::string_view tag, ImVec2 size, bool enabled = true) {
    float const needed = ImGui::CalcTextSize(label).x + 2 * ImGui::GetStyle().FramePadding.x;
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::Button(label, ImVec2(std::max(size.x, needed), size.y));
    ImGui::EndDisabled();
    ui.tagArea(tag, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    return pressed && enabled;
}

void tooltip(char const* text) {
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", text);
}

}  // namespace

std::string const& LessonRunner::readMoreTarget() const noexcept {
    static std::string const none;
    if (kind() != learn::LessonKind::Tutorial || shownStep() >= steps()) return none;
    return progress_.lesson.steps[shownStep()].manual;
}

void LessonRunner::readMore(UiContext& ui) const {
    std::string const& target = readMoreTarget();
    if (target.empty()) return;
    ScreenArgs args;
    args.text = target;
    ui.openScreen(ScreenId::Manual, std::move(args));
}

void LessonRunner::panelKeys(UiContext& ui) {
    if (!panelShown_ || ImGui::GetCurrentContext() == nullptr) return;
    KeyBindings const& keys = settings().keys;
    bool const training = kind() == learn::LessonKind::Training;
    if (actionPressed(keys, KeyAction::LessonNext)) {
        if (finished()) {
            if (!nextLessonTitle_.empty()) ask_ = LessonAsk::NextLesson;
        } else if (!training) {
            next();
        } else if (progress_.currentPage) {
            std::vector<std::size_t> const pages = progress_.seriesPages();
            if (!pages.empty() && pages.back() != *progress_.currentPage) {
                nextPage();
            } else {
                closePage();
            }
        } else {
            dismissHint();
        }
    }
    if (actionPressed(keys, KeyAction::LessonBack)) {
        if (training) {
            previousPage();
        } else {
            back();
        }
    }
    if (actionPressed(keys, KeyAction::LessonSkip) && skipOffered(ui.time)) skip();
    if (actionPressed(keys, KeyAction::LessonReadMore)) readMore(ui);
}

void LessonRunner::drawPanel(UiContext& ui, std::optional<script::Rect>& panel) {
    bool const training = kind() == learn::LessonKind::Training;
    if (!panelShown_ || (!training && progress_.lesson.steps.empty())) return;
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const s = ui.scale;
    float const bottom = static_cast<float>(layout.height) - kPanelMargin;
    float const right = static_cast<float>(layout.width) - kPanelMargin;
    // The bottom left corner, unless an open popup (a list, a question)
    // lies there: then the first corner clear of every popup, so that the
    // panel never hides what its step speaks of.
    std::vector<script::Rect> popups;
    for (ImGuiPopupData const& popup : ImGui::GetCurrentContext()->OpenPopupStack) {
        if (ImGuiWindow const* const window = popup.Window) {
            popups.push_back(script::Rect{window->Pos.x, window->Pos.y, window->Pos.x + window->Size.x,
                                          window->Pos.y + window->Size.y});
        }
    }
    ImVec2 const size(kPanelWidth * s, panelHeight_ > 0 ? panelHeight_ : 150 * s);
    struct Corner {
        ImVec2 at;
        ImVec2 pivot;
    };
    std::array<Corner, 4> const corners{{
        {ImVec2(ui.originX + kPanelMargin * s, ui.originY + bottom * s), ImVec2(0, 1)},
        {ImVec2(ui.originX + right * s, ui.originY + bottom * s), ImVec2(1, 1)},
        {ImVec2(ui.originX + right * s, ui.originY + kPanelTop * s), ImVec2(1, 0)},
        {ImVec2(ui.originX + kPanelMargin * s, ui.originY + kPanelTop * s), ImVec2(0, 0)},
    }};
    Corner chosen = corners[0];
    for (Corner const& corner : corners) {
        script::Rect const rect{corner.at.x - corner.pivot.x * size.x, corner.at.y - corner.pivot.y * size.y,
                                corner.at.x - corner.pivot.x * size.x + size.x,
                                corner.at.y - corner.pivot.y * size.y + size.y};
        bool const clear = std::none_of(popups.begin(), popups.end(), [&](script::Rect const& popup) {
            return popup.left < rect.right && rect.left < popup.right && popup.top < rect.bottom &&
                   rect.top < popup.bottom;
        });
        if (clear) {
            chosen = corner;
            break;
        }
    }
    ImGui::SetNextWindowPos(chosen.at, ImGuiCond_Always, chosen.pivot);
    ImGui::SetNextWindowSizeConstraints(ImVec2(kPanelWidth * s, 0), ImVec2(kPanelWidth * s, FLT_MAX));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoNav;
    bool const font = ui.fonts != nullptr && ui.fonts->body != nullptr;
    if (font) ImGui::PushFont(ui.fonts->body, 13 * s * ui.textScale);
    std::string const title = core::format("{}###lessonpanel", titleOr(progress_.lesson.title));
    if (ImGui::Begin(title.c_str(), nullptr, flags)) {
        // A window that took the focus after the panel appeared (a battle's
        // whole-screen window, the Ship Design window) would hide it and its
        // buttons: the panel goes in front of every window but the open
        // popups, which stay over everything.
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        for (ImGuiPopupData const& popup : ImGui::GetCurrentContext()->OpenPopupStack) {
            if (popup.Window != nullptr) ImGui::BringWindowToDisplayFront(popup.Window);
        }
        if (finished() && progress_.outcome != learn::LessonOutcome::Finished) {
            bool const won = progress_.outcome == learn::LessonOutcome::Won;
            ImGui::PushStyleColor(ImGuiCol_Text, won ? kMetColour : kMissedColour);
            std::string const notice = won ? "Won" : "Lost";
            ImGui::TextUnformatted(notice.c_str());
            script::recordLastItem(notice);
            ImGui::PopStyleColor();
            if (!progress_.outcomeText.empty()) {
                drawPanelText(ui, learn::parseDocument(progress_.outcomeText, "outcome", false).blocks);
            }
            ImGui::Separator();
        } else if (finished()) {
            ImGui::TextWrapped("Tutorial finished.");
            script::recordLastItem("Tutorial finished.");
            ImGui::Separator();
        }
        if (training) {
            drawTrainingBody(ui);
        } else {
            drawTutorialBody(ui);
        }
        ImGui::Separator();
        drawPanelButtons(ui);
        panelHeight_ = ImGui::GetWindowSize().y;
        panel = script::Rect{ImGui::GetWindowPos().x, ImGui::GetWindowPos().y,
                             ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                             ImGui::GetWindowPos().y + ImGui::GetWindowSize().y};
        ui.tagArea("lesson:panel", ImGui::GetWindowPos(),
                   ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                          ImGui::GetWindowPos().y + ImGui::GetWindowSize().y));
    }
    ImGui::End();
    if (font) ImGui::PopFont();
}

void LessonRunner::drawTutorialBody(UiContext& ui) {
    learn::Step const& step = progress_.lesson.steps[shownStep()];
    std::string const heading = step.title.empty()
                                    ? core::format("Step {} of {}", shownStep() + 1, steps())
                                    : core::format("Step {} of {}: {}", shownStep() + 1, steps(), step.title);
    ImGui::TextWrapped("%s", heading.c_str());
    script::recordLastItem(heading);
    ImGui::Separator();
    drawPanelText(ui, learn::expandTokens(step.text, session_->state, session_->empire));
    std::string const hint = hintText();
    if (!hint.empty()) {
        ImGui::Separator();
        drawPanelText(ui, learn::parseDocument(hint, "hint", false).blocks);
    }
    if (skipOffered(ui.time)) {
        ImGui::TextWrapped("This step has waited a long time.");
        if (ImGui::Button("Skip this step")) skip();
        ui.tagArea("lesson:more", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }
}

void LessonRunner::drawTrainingBody(UiContext& ui) {
    learn::Lesson const& lesson = progress_.lesson;
    if (progress_.currentPage && *progress_.currentPage < lesson.pages.size()) {
        learn::LessonPage const& page = lesson.pages[*progress_.currentPage];
        std::vector<std::size_t> const series = progress_.seriesPages();
        auto const at = std::find(series.begin(), series.end(), *progress_.currentPage);
        std::size_t const place = static_cast<std::size_t>(at - series.begin()) + 1;
        std::string const heading = series.size() > 1
                                        ? core::format("{} ({} of {})", page.title, place, series.size())
                                        : page.title;
        ImGui::TextWrapped("%s", heading.c_str());
        script::recordLastItem(heading);
        ImGui::Separator();
        drawPanelText(ui, learn::expandTokens(page.text, session_->state, session_->empire));
        return;
    }
    if (!finished() && !progress_.dueHints.empty() && progress_.dueHints.front() < lesson.hints.size()) {
        learn::Hint const& hint = lesson.hints[progress_.dueHints.front()];
        std::string const heading = core::format("Hint: {}", hint.title);
        ImGui::TextWrapped("%s", heading.c_str());
        script::recordLastItem(heading);
        ImGui::Separator();
        drawPanelText(ui, learn::expandTokens(hint.text, session_->state, session_->empire));
        return;
    }
    ImGui::TextUnformatted("Objectives");
    script::recordLastItem("Objectives");
    // One paragraph each, its state first in bold and in its colour; the
    // document's wrapping keeps a date such as 2402.0 whole.
    for (std::size_t at = 0; at < lesson.objectives.size(); ++at) {
        learn::Objective const& objective = lesson.objectives[at];
        bool const met = at < progress_.objectiveMet.size() && progress_.objectiveMet[at] != 0;
        bool const missed = at < progress_.objectiveMissed.size() && progress_.objectiveMissed[at] != 0;
        std::string line = core::format("**{}:** {}", met ? "Met" : missed ? "Missed" : "To do", objective.text);
        if (objective.byTurn) line += core::format(" (by {})", learn::turnDate(*objective.byTurn));
        ImGui::PushStyleColor(ImGuiCol_Text, met ? kMetColour : missed ? kMissedColour : kOpenColour);
        drawPanelText(ui, learn::parseDocument(line, "objective", false).blocks);
        ImGui::PopStyleColor();
    }
}

void LessonRunner::drawPanelButtons(UiContext& ui) {
    float const s = ui.scale;
    ImVec2 const button(88 * s, 24 * s);
    bool const training = kind() == learn::LessonKind::Training;
    // Two rows: the steps or pages, then the switch and the way out; at the
    // end, playing again and the way out, then the next lesson.
    int const rows = 2;
    float const spacing = ImGui::GetStyle().ItemSpacing.y;
    float const rowsHeight = static_cast<float>(rows) * button.y + static_cast<float>(rows - 1) * spacing;
    // The panel fits its text a frame late, and its bottom edge stays in
    // place: the buttons keep to that edge, so that they never move when
    // the text changes, even in the frame before the panel fits again.
    // Where they would follow the text, room is kept for them.
    ImVec2 const natural = ImGui::GetCursorScreenPos();
    float const rowTop =
        ImGui::GetWindowPos().y + ImGui::GetWindowSize().y - ImGui::GetStyle().WindowPadding.y - rowsHeight;
    ImGuiWindow* const window = ImGui::GetCurrentWindow();
    ImVec2 const contentEnd = window->DC.CursorMaxPos;
    ImGui::SetCursorScreenPos(ImVec2(natural.x, rowTop));

    if (finished()) {
        if (panelButton(ui, "Start again", "lesson:back", button)) ask_ = LessonAsk::StartAgain;
        tooltip("Play this lesson again from its beginning.");
        ImGui::SameLine();
        ImGui::SetCursorScreenPos(
            ImVec2(natural.x + 2 * (button.x + ImGui::GetStyle().ItemSpacing.x), ImGui::GetCursorScreenPos().y));
        if (panelButton(ui, "Learn", "lesson:leave", button)) ask_ = LessonAsk::BackToLearn;
        if (!nextLessonTitle_.empty()) {
            std::string const label = core::format("Next: {}", nextLessonTitle_);
            if (panelButton(ui, label.c_str(), "lesson:next", button)) ask_ = LessonAsk::NextLesson;
        } else {
            ImGui::Dummy(button);
        }
    } else if (training) {
        std::vector<std::size_t> const series = progress_.seriesPages();
        if (progress_.currentPage) {
            bool const first = series.empty() || series.front() == *progress_.currentPage;
            bool const last = series.empty() || series.back() == *progress_.currentPage;
            if (panelButton(ui, "Back", "lesson:back", button, !first)) previousPage();
            ImGui::SameLine();
            if (last) {
                if (panelButton(ui, "Close", "lesson:next", button)) closePage();
            } else if (panelButton(ui, "Next", "lesson:next", button)) {
                nextPage();
            }
        } else if (!progress_.dueHints.empty()) {
            if (panelButton(ui, "Got it", "lesson:next", button)) dismissHint();
        } else {
            bool const anyPage = std::find(progress_.pageReached.begin(), progress_.pageReached.end(), 1) !=
                                 progress_.pageReached.end();
            if (panelButton(ui, "Pages", "lesson:more", button, anyPage)) showLastPage();
        }
    } else {
        if (panelButton(ui, "Back", "lesson:back", button, shownStep() > 0)) back();
        ImGui::SameLine();
        bool const last = shownStep() + 1 >= steps() && shownStep() == reachedStep();
        if (panelButton(ui, last ? "Finish" : "Next", "lesson:next", button, progress_.canGoOn())) next();
        ImGui::SameLine();
        if (panelButton(ui, "Read More", "lesson:read-more", button, !readMoreTarget().empty())) readMore(ui);
        tooltip("The manual's page about this step.");
    }
    if (!finished()) {
        if (!training) {
            // Free play lets everything through; the steps still go on as
            // they are done.
            ClassicSettings& chosen = classicSettings();
            bool freePlay = chosen.free_play;
            if (ImGui::Checkbox("Free play", &freePlay)) {
                chosen.free_play = freePlay;
                (void)saveClassicSettings();
            }
            ui.tagArea("lesson:free-play", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            tooltip("Every click goes through while this is on; it stays on for the rest of this lesson, and "
                    "the next lesson starts with it off.");
            ImGui::SameLine();
        }
        ImGui::SetCursorScreenPos(
            ImVec2(natural.x + 2 * (button.x + ImGui::GetStyle().ItemSpacing.x), ImGui::GetCursorScreenPos().y));
        if (panelButton(ui, "Leave", "lesson:leave", button)) ask_ = LessonAsk::BackToLearn;
        tooltip(training ? "Back to the Learn screens." : "Back to the Learn screens; the tutorial keeps your place.");
    }
    // The panel's size comes from the text and the room after it alone,
    // never from where the rows were drawn, so that it also shrinks.
    window->DC.CursorMaxPos = contentEnd;
    ImGui::SetCursorScreenPos(natural);
    ImGui::Dummy(ImVec2(1, rowsHeight));
}

}  // namespace vastrel::client::classic
