#pragma once
// The running lesson as the classic mode drives it: made from a copy of the
// lesson and the session, it knows the step on show and the step reached,
// whether the lesson is finished and how it ended, takes the player's
// commands, draws the lesson panel once a frame, and asks the mode to go
// back to the Learn screens, to start again or to go on to the next lesson.
// The step rules are the progress's (learn::LessonProgress), which the
// runner holds and brings up to date as the session or the frame's facts
// change; Next is enabled only once the step is done. The lock of a step is
// built from the step and the windows that were open when it began, which
// the runner notes at each change of step. Main thread only.

#include "client/classic/mode/input_lock.h"
#include "client/input/key_actions.h"
#include "client/script/probe.h"
#include "client/script/ui_items.h"
#include "game/commands/records/command.h"
#include "learn/lesson.h"
#include "learn/lesson_progress.h"
#include "learn/ui_facts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;
class UiContext;

// What the mode gathers for the lock each frame.
struct LessonGateInput {
    std::vector<script::Rect> covered;  // the frame's, then every open popup
    std::vector<TagArea> areas;         // in recording order
    std::vector<std::string> openWindows;  // slugs, back to front
    bool typing = false;                   // a text field has the keyboard
    KeyBindings keys;
};

// The window among the step's windows (learn::windowsNamedByStep) that a
// tag belongs to: "window:<id>", else its part before the first colon;
// empty for none.
[[nodiscard]] std::string_view stepWindowOfTag(std::string_view tag, std::vector<std::string_view> const& windows);

// The windows a step works in, each once and in the order to open them: a
// window comes before the windows one of its tags opens
// (learn::tagsOpening). The main screen and the combat windows, which a
// sample battle opens, are left out.
[[nodiscard]] std::vector<std::string_view> stepWindowOrder(learn::Step const& step);

// A window of a battle: a sample battle has to be set up for it.
[[nodiscard]] bool isBattleWindow(std::string_view window) noexcept;

enum class LessonAsk : std::uint8_t { None = 0, BackToLearn = 1, StartAgain = 2, NextLesson = 3 };

// A click or a key chord that the step's gate let through, with the frame
// time (seconds) at which the runner heard of it.
struct LessonInput {
    script::Point at;   // a click's point, in window coordinates
    std::string chord;  // a key chord's name; empty for a click
    double time = 0;

    [[nodiscard]] bool click() const noexcept { return chord.empty(); }
    friend bool operator==(LessonInput const&, LessonInput const&) = default;
};

class LessonRunner {
public:
    // How long a step waits, not done, before the panel offers to skip it:
    // seconds of the run's clock (the frames' time), which keeps to the
    // wall clock while a person plays and moves on a sixtieth of a second a
    // frame while an input script does.
    static constexpr double kSkipOfferAfter = 180;

    // The session outlives the runner: the mode drops the runner first.
    // `now` is the run's clock as the lesson starts.
    LessonRunner(learn::Lesson lesson, ClassicSession const& session, double now = 0);

    [[nodiscard]] learn::Lesson const& lesson() const noexcept { return progress_.lesson; }
    [[nodiscard]] learn::LessonKind kind() const noexcept { return progress_.lesson.kind; }
    [[nodiscard]] std::string const& id() const noexcept { return progress_.lesson.id; }
    [[nodiscard]] std::string const& title() const noexcept { return progress_.lesson.title; }
    [[nodiscard]] std::size_t steps() const noexcept { return progress_.lesson.steps.size(); }
    [[nodiscard]] std::size_t shownStep() const noexcept { return progress_.currentStep; }
    [[nodiscard]] std::size_t reachedStep() const noexcept { return progress_.furthestStep; }
    [[nodiscard]] bool finished() const noexcept { return progress_.outcome != learn::LessonOutcome::None; }
    // 0 none, 1 done, 2 won, 3 lost.
    [[nodiscard]] std::uint8_t outcome() const noexcept { return static_cast<std::uint8_t>(progress_.outcome); }
    [[nodiscard]] learn::LessonProgress const& progress() const noexcept { return progress_; }

    // To a kept step (lowered to the last), shown and reached; the steps
    // before it count as done.
    void moveTo(std::size_t step);
    // What the progress keeps for a step: where a tutorial left there resumes.
    [[nodiscard]] std::uint32_t valueFor(std::size_t step) const;
    // Every command the session submitted, into the progress's log.
    void takeCommand(game::cmd::Command const& command);
    [[nodiscard]] std::size_t commandCount() const noexcept { return progress_.log.commands.size(); }
    // The clicks and key chords the gate let through, oldest first; only the
    // newest kLessonInputsKept are kept.
    static constexpr std::size_t kLessonInputsKept = 256;
    void takeClick(script::Point at, double time);
    void takeChord(std::string chord, double time);
    [[nodiscard]] std::vector<LessonInput> const& inputs() const noexcept { return inputs_; }

    // Brings the progress up to date when the session changed, a command
    // came or the facts differ from the last; the bits of what changed
    // (learn::LessonProgress). A tutorial that ends here is marked done in
    // the lessons' record and its kept place forgotten.
    std::uint32_t update(learn::UiFacts const& facts);

    // The lock of the current step; off once finished or past the steps.
    // Also notes the frame's areas and windows for the panel's hints.
    [[nodiscard]] InputLock gate(LessonGateInput const& input);
    // The lesson panel, while shown: the title, "Step {} of {}", the step's
    // text, Back and Next (Finish on the last step), the free-play switch,
    // the hint of the way to the outlined targets and the offer to skip a
    // step that has waited long; Learn once finished. Outlines the gate's
    // targets and dims what it holds. Updates the progress first.
    void frame(UiContext& ui, learn::UiFacts const& input, InputLock const& gate);
    [[nodiscard]] bool panelShown() const noexcept { return panelShown_; }
    void showPanel(bool shown) noexcept { panelShown_ = shown; }
    // The request of the last frame, cleared by taking it.
    [[nodiscard]] LessonAsk takeAsk() noexcept;
    // The title of the lesson the end of this one offers next (the mode
    // looks it up); without one the end offers none.
    void offerNextLesson(std::string title) { nextLessonTitle_ = std::move(title); }
    [[nodiscard]] std::string const& nextLessonTitle() const noexcept { return nextLessonTitle_; }

    // Next or Finish, Back, as the panel's buttons do; Next does nothing
    // while the step on show is not done.
    void next();
    void back();
    // Passes the step being worked on as done.
    void skip();

    // A training game's pages: the one on show moves within its series, is
    // closed, or the last reached page comes back; the hint in front is
    // dismissed. Each does nothing where there is nothing to do.
    void nextPage();
    void previousPage();
    void closePage();
    void showLastPage();
    void dismissHint();
    // The manual page of the step on show ("slug" or "slug#anchor"); empty
    // for a step without one and for a training game.
    [[nodiscard]] std::string const& readMoreTarget() const noexcept;

    // The panel's sentence for the way to the outlined targets, from the
    // areas and windows the last gate saw; empty when they are in reach.
    [[nodiscard]] std::string hintText() const;
    // Whether the panel offers to skip the step being worked on at `now`,
    // on the run's clock.
    [[nodiscard]] bool skipOffered(double now) const;

private:
    void stepChanged();
    // Logs the end once, and records a finished tutorial done.
    void noteEnd();
    // The panel itself; `panel` gets its rectangle when it is drawn.
    void drawPanel(UiContext& ui, std::optional<script::Rect>& panel);
    void drawTutorialBody(UiContext& ui);
    void drawTrainingBody(UiContext& ui);
    // The row of buttons along the panel's bottom edge; `rows` high.
    void drawPanelButtons(UiContext& ui);
    // The panel's four keys, while it is shown and no text field types.
    void panelKeys(UiContext& ui);
    void readMore(UiContext& ui) const;

    ClassicSession const* session_;
    learn::LessonProgress progress_;
    bool panelShown_ = true;
    LessonAsk ask_ = LessonAsk::None;
    // What the last update saw.
    std::uint64_t seenChange_ = 0;
    std::size_t seenCommands_ = 0;
    std::optional<learn::UiFacts> seenFacts_;
    bool endNoted_ = false;
    double now_ = 0;  // the run's clock at the last frame
    double stepBegan_ = 0;
    std::size_t timedStep_ = 0;
    // The step whose opening windows are noted, and those windows.
    std::optional<std::size_t> startNoted_;
    std::vector<std::string> stepStartWindows_;
    // The last gate's areas and windows, for the hints.
    std::vector<TagArea> areas_;
    std::vector<std::string> openWindows_;
    std::vector<LessonInput> inputs_;
    std::string nextLessonTitle_;
    float panelHeight_ = 0;  // as last drawn, to find it a clear corner
};

}  // namespace vastrel::client::classic
