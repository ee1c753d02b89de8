/*
 * Carries one lesson from its first step to its recorded end and shows the player which parts of
 * the screen the current step wants. Input arrives through takeCommand(), takeClick() and
 * takeChord(); update() passes the session and the frame's facts to progress_, and the step or the
 * outcome may change there. Every path that can advance the lesson ends in stepChanged(), which
 * restarts the skip wait, and the ones that can finish it also call noteEnd(). gate() stores the
 * areas and open windows that hintText() and frame() read later, so it has to run before them for
 * the hints and outlines to match the screen.
 */
#include "client/classic/mode/lesson_runner.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/lesson_hints.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "client/classic/windows/learn/document_renderer.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "learn/document.h"
#include "learn/lesson_audit.h"
#include "learn/text_tokens.h"
#include "learn/step_windows.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <utility>

namespace vastrel::client::classic {

// With "fleet" among the windows, "window:fleet" and "fleet:close" both give "fleet". A tag
// without a colon is taken whole, since find() then gives npos. The result views the tag's own
// characters, so it is valid only as long as the tag's string is.
std::string_view stepWindowOfTag(std::string_view tag, std::vector<std::string_view> const& windows) {
    std::string_view const owner = tag.starts_with("window:") ? tag.substr(7) : tag.substr(0, tag.find(':'));
    return std::find(windows.begin(), windows.end(), owner) != windows.end() ? owner : std::string_view{};
}

bool isBattleWindow(std::string_view window) noexcept {
    return window == "tactical-combat" || window == "tactical-orders" || window == "tactical-options" ||
           window == "strategic-combat";
}

// Works in two passes: the first gathers each window's tags in the order highlight, allow, show;
// the second places the windows. The views point into the step's strings, so the step must outlive
// the result.
std::vector<std::string_view> stepWindowOrder(learn::Step const& step) {
    std::vector<std::string_view> const named = learn::windowsNamedByStep(step);
    // Each window with its tags, in the order first met.
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> tagged;
    for (std::vector<std::string> const* list : {&step.highlight, &step.allow, &step.show}) {
        for (std::string const& tag : *list) {
            std::string_view const window = stepWindowOfTag(tag, named);
            if (window.empty() || window == "main" || isBattleWindow(window)) continue;
            auto entry = std::find_if(tagged.begin(), tagged.end(), [&](auto const& e) { return e.first == window; });
            if (entry == tagged.end()) entry = tagged.insert(tagged.end(), {window, {}});
            entry->second.push_back(tag);
        }
    }
    std::vector<std::string_view> order;
    for (auto const& entry : tagged) {
        // Named, not bound: a lambda may not capture a structured binding
        // under every compiler we build with.
        std::string_view const window = entry.first;
        auto const& tags = entry.second;
        // Finds the first window already placed that one of this window's tags opens. Inserting
        // there puts the opener ahead of it; with no such window the iterator is end() and the
        // window is appended.
        auto const opened = std::find_if(order.begin(), order.end(), [&](std::string_view other) {
            std::vector<std::string> const opening = learn::tagsOpening(other);
            return std::any_of(tags.begin(), tags.end(), [&](std::string_view tag) {
                return std::find(opening.begin(), opening.end(), tag) != opening.end();
            });
        });
        order.insert(opened, window);
    }
    return order;
}

LessonRunner::LessonRunner(learn::Lesson lesson, ClassicSession const& session, double now)
    : session_(&session),
      progress_(std::move(lesson), *session.rules, session.state, session.empire),
      seenChange_(session.changeCounter),
      now_(now),
      stepBegan_(now) {}

// Compares the step reached, not the one on show, so paging back and forth does not restart the
// wait that skipOffered() measures.
void LessonRunner::stepChanged() {
    if (timedStep_ == progress_.furthestStep) return;
    timedStep_ = progress_.furthestStep;
    stepBegan_ = now_;
}

void LessonRunner::noteEnd() {
    // The exchange runs only once the lesson is finished, because || stops at a true left side.
    // The first call after the end therefore goes on and later ones return here.
    if (!finished() || std::exchange(endNoted_, true)) return;
    core::logInfo("The {} '{}' ended: {}", learn::lessonKindName(kind()), core::escapeControlCharacters(id()),
                  progress_.outcome == learn::LessonOutcome::Won    ? "won"
                  : progress_.outcome == learn::LessonOutcome::Lost ? "lost"
                                                                    : "finished");
    bool const tutorial = kind() == learn::LessonKind::Tutorial;
    // A tutorial counts as done when it is Finished, any other kind only when it is Won, so a lost
    // game is logged but not recorded.
    if (tutorial ? progress_.outcome != learn::LessonOutcome::Finished
                 : progress_.outcome != learn::LessonOutcome::Won) {
        return;
    }
    (void)markLessonDone(kind(), id());
    // A finished tutorial has nothing left to resume.
    if (tutorial) forgetLessonProgress(kind(), id());
}

void LessonRunner::moveTo(std::size_t step) {
    // Without steps, size() - 1 below would wrap round to a huge index.
    if (progress_.lesson.steps.empty()) return;
    progress_.resumeAt(std::min(step, progress_.lesson.steps.size() - 1), *session_->rules, session_->state,
                       session_->empire);
    stepChanged();
}

std::uint32_t LessonRunner::valueFor(std::size_t step) const {
    return static_cast<std::uint32_t>(learn::resumeStep(progress_.lesson, step));
}

void LessonRunner::takeCommand(game::cmd::Command const& command) { progress_.log.commands.push_back(command); }

namespace {

// At the limit the oldest entry goes first, so the list never grows past kLessonInputsKept and
// stays in order of arrival.
void keepInput(std::vector<LessonInput>& inputs, LessonInput input) {
    if (inputs.size() >= LessonRunner::kLessonInputsKept) inputs.erase(inputs.begin());
    inputs.push_back(std::move(input));
}

}  // namespace

void LessonRunner::takeClick(script::Point at, double time) { keepInput(inputs_, LessonInput{at, {}, time}); }

void LessonRunner::takeChord(std::string chord, double time) {
    // An empty chord is how LessonInput marks a click, so storing one would add a click at a
    // default point.
    if (chord.empty()) return;
    keepInput(inputs_, LessonInput{{}, std::move(chord), time});
}

std::uint32_t LessonRunner::update(learn::UiFacts const& facts) {
    // Comparing the number of commands is enough to notice a new one, as takeCommand() appends.
    // seenFacts_ starts empty, which makes the first call run even if nothing has changed.
    bool const changed = session_->changeCounter != seenChange_ || progress_.log.commands.size() != seenCommands_ ||
                         !seenFacts_ || *seenFacts_ != facts;
    if (!changed) return 0;
    seenChange_ = session_->changeCounter;
    seenCommands_ = progress_.log.commands.size();
    seenFacts_ = facts;
    std::uint32_t const bits = progress_.update(*session_->rules, session_->state, session_->empire, facts);
    stepChanged();
    noteEnd();
    return bits;
}

InputLock LessonRunner::gate(LessonGateInput const& input) {
    // Stored before the early return, so the areas frame() outlines are those of this call even
    // when no lock is built.
    areas_ = input.areas;
    openWindows_ = input.openWindows;
    if (finished() || reachedStep() >= steps()) return InputLock{};
    // The windows are noted at the first gate of a step and then kept, so a window opened later in
    // the step does not count as one it began with. startNoted_ starts empty, so step 0 is noted
    // too.
    if (startNoted_ != reachedStep()) {
        startNoted_ = reachedStep();
        stepStartWindows_ = input.openWindows;
    }
    return buildInputLock(progress_.lesson.steps[reachedStep()], input.areas, input.openWindows, stepStartWindows_,
                          input.covered, input.typing, input.keys);
}

void LessonRunner::next() {
    (void)progress_.next(*session_->rules, session_->state, session_->empire);
    stepChanged();
    noteEnd();
}

void LessonRunner::back() { progress_.back(); }

void LessonRunner::skip() {
    progress_.skip(*session_->rules, session_->state, session_->empire);
    stepChanged();
    noteEnd();
}

void LessonRunner::nextPage() {
    if (!progress_.currentPage) return;
    std::vector<std::size_t> const pages = progress_.seriesPages();
    auto const at = std::find(pages.begin(), pages.end(), *progress_.currentPage);
    // Stops at the last page instead of wrapping; a page that is not in the series stays as it is.
    if (at != pages.end() && at + 1 != pages.end()) progress_.currentPage = *(at + 1);
}

void LessonRunner::previousPage() {
    if (!progress_.currentPage) return;
    std::vector<std::size_t> const pages = progress_.seriesPages();
    auto const at = std::find(pages.begin(), pages.end(), *progress_.currentPage);
    if (at != pages.end() && at != pages.begin()) progress_.currentPage = *(at - 1);
}

void LessonRunner::closePage() { progress_.currentPage.reset(); }

void LessonRunner::showLastPage() {
    // Counts down with the index one too high, so the unsigned value stops at 0 without wrapping.
    // The highest page marked as reached wins.
    for (std::size_t at = progress_.pageReached.size(); at > 0; --at) {
        if (progress_.pageReached[at - 1] != 0) {
            progress_.currentPage = at - 1;
            return;
        }
    }
}

void LessonRunner::dismissHint() {
    if (!progress_.dueHints.empty()) progress_.dueHints.pop_front();
}

LessonAsk LessonRunner::takeAsk() noexcept { return std::exchange(ask_, LessonAsk::None); }

std::string LessonRunner::hintText() const {
    // The lock is built from the step reached, so a hint would not fit the text while the player
    // looks back at an earlier step.
    if (finished() || reachedStep() >= steps() || shownStep() != reachedStep()) return {};
    learn::Step const& step = progress_.lesson.steps[reachedStep()];
    LessonHint const hint = lessonHint(step, areas_, openWindows_);
    // openWindows_ runs back to front, so the last entry is the front window, and Esc is suggested
    // only when that is the one to close.
    bool const front = !openWindows_.empty() && openWindows_.back() == hint.window;
    switch (hint.kind) {
        case HintKind::OpenWindow:
            if (!hint.thenClick.empty()) {
                return core::format("What to press is in the **{}** window: open it with {}, then {}.",
                                    windowLabel(hint.window), tagLabel(hint.click), tagLabel(hint.thenClick));
            }
            return core::format("What to press is in the **{}** window: open it with {}.", windowLabel(hint.window),
                                tagLabel(hint.click));
        case HintKind::CloseWindow:
            return core::format("The **{}** window stands in front of what to press: close it first{}.",
                                windowLabel(hint.window), front ? " (Esc)" : "");
        case HintKind::None:
            break;
    }
    return orderPagingHint(step, areas_);
}

bool LessonRunner::skipOffered(double now) const {
    if (kind() != learn::LessonKind::Tutorial || finished() || reachedStep() >= steps() ||
        shownStep() != reachedStep() || progress_.canGoOn()) {
        return false;
    }
    std::optional<learn::Condition> const& done = progress_.lesson.steps[reachedStep()].done;
    // A step without a condition, or one whose condition needs the game to progress, is never
    // offered for skipping.
    if (!done || needsGameProgress(*done)) return false;
    // With a limit of 180, a step that began at 40 is offered from 220 on.
    return now - stepBegan_ >= kSkipOfferAfter;
}

namespace {

// What the gate holds, dimmed: the screen less the usable and to-look-at
// areas, cut along every edge of those areas into cells.
void dimOutside(ImDrawList* list, ImVec2 min, ImVec2 max, std::vector<script::Rect> const& open) {
    // For a screen of 100 by 100 and one open area from (20, 30) to (60, 50), xs becomes 0, 20,
    // 60, 100 and ys 0, 30, 50, 100. Of the nine cells the middle one stays clear and eight are
    // shaded.
    std::vector<float> xs = {min.x, max.x};
    std::vector<float> ys = {min.y, max.y};
    for (script::Rect const& r : open) {
        xs.insert(xs.end(), {std::clamp(r.left, min.x, max.x), std::clamp(r.right, min.x, max.x)});
        ys.insert(ys.end(), {std::clamp(r.top, min.y, max.y), std::clamp(r.bottom, min.y, max.y)});
    }
    std::sort(xs.begin(), xs.end());
    // unique() drops only neighbouring duplicates, hence the sort before it. Equal edges would
    // otherwise give cells of no width.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    ImU32 const shade = IM_COL32(0, 0, 0, 96);
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Every edge on screen is a cut, so a cell lies wholly inside or wholly outside each
            // area and its centre decides for all of it.
            float const cx = (xs[i] + xs[i + 1]) / 2;
            float const cy = (ys[j] + ys[j + 1]) / 2;
            bool const inside = std::any_of(open.begin(), open.end(), [&](script::Rect const& r) {
                return cx >= r.left && cx < r.right && cy >= r.top && cy < r.bottom;
            });
            if (!inside) list->AddRectFilled(ImVec2(xs[i], ys[j]), ImVec2(xs[i + 1], ys[j + 1]), shade);
        }
    }
}

}  // namespace

void LessonRunner::frame(UiContext& ui, learn::UiFacts const& input, InputLock const& gate) {
    // Set before update(), because stepChanged() stamps a new step with now_.
    now_ = ui.time;
    update(input);
    panelKeys(ui);
    std::optional<script::Rect> panel;
    drawPanel(ui, panel);
    // The lock was built before update() ran, and the step may have moved since, so the index is
    // checked again before steps is read below.
    if (!gate.on || reachedStep() >= steps()) return;
    // The outline lies a little outside its area, as the lock's grown areas
    // do, so a click on the outline still counts. The rest of the screen is
    // dimmed, but never the panel, nor what the step lets the player use.
    float const margin = 3 * ui.scale;
    InputLock const grown = gate.grown(margin);
    std::vector<script::Rect> open = grown.usable;
    open.insert(open.end(), grown.toLookAt.begin(), grown.toLookAt.end());
    ImDrawList* const list = ImGui::GetForegroundDrawList();
    // A window that covers the screen holds its areas as free ones, and
    // nothing is dimmed there; what the step outlines in it still is.
    if (!open.empty()) {
        // Added after the test for empty, so the panel alone does not cause the rest of the screen
        // to be dimmed.
        if (panel) open.push_back(*panel);
        dimOutside(list, ImVec2(0, 0), ImGui::GetIO().DisplaySize, open);
    }
    std::vector<std::string> const& outlined = progress_.lesson.steps[reachedStep()].highlight;
    for (TagArea const& area : areas_) {
        if (area.rect.empty() || area.tag.starts_with("lesson:") ||
            std::find(outlined.begin(), outlined.end(), area.tag) == outlined.end()) {
            continue;
        }
        list->AddRect(ImVec2(area.rect.left - margin, area.rect.top - margin),
                      ImVec2(area.rect.right + margin, area.rect.bottom + margin), IM_COL32(255, 210, 60, 255), 0,
                      0, 2 * ui.scale);
    }
}

}  // namespace vastrel::client::classic
