#pragma once
// The running lesson as the classic mode drives it: made from a copy of the
// lesson and the session, it knows the step on show and the step reached,
// whether the lesson is finished and how it ended, takes the player's
// commands, draws the lesson panel once a frame, and asks the mode to go
// back to the Learn screens, to start again or to go on to the next lesson.
// So far every step can be left with Next whatever the player did. The lock
// of a step is built from the step and the windows that were open when it
// began, which the runner notes at each change of step. Main thread only.

#include "client/classic/mode/input_lock.h"
#include "client/input/key_actions.h"
#include "client/script/ui_items.h"
#include "game/commands/records/command.h"
#include "learn/lesson.h"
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

class LessonRunner {
public:
    LessonRunner(learn::Lesson lesson, ClassicSession const& session);

    [[nodiscard]] learn::Lesson const& lesson() const noexcept { return lesson_; }
    [[nodiscard]] learn::LessonKind kind() const noexcept { return lesson_.kind; }
    [[nodiscard]] std::string const& id() const noexcept { return lesson_.id; }
    [[nodiscard]] std::string const& title() const noexcept { return lesson_.title; }
    [[nodiscard]] std::size_t steps() const noexcept { return lesson_.steps.size(); }
    [[nodiscard]] std::size_t shownStep() const noexcept { return shown_; }
    [[nodiscard]] std::size_t reachedStep() const noexcept { return reached_; }
    [[nodiscard]] bool finished() const noexcept { return outcome_ != 0; }
    // 0 none, 1 done, 2 won, 3 lost.
    [[nodiscard]] std::uint8_t outcome() const noexcept { return outcome_; }

    // To a kept step (lowered to the last), shown and reached.
    void moveTo(std::size_t step);
    // What the progress keeps for a step: where a tutorial left there resumes.
    [[nodiscard]] std::uint32_t valueFor(std::size_t step) const;
    // Every command the session submitted.
    void takeCommand(game::cmd::Command const& command);
    [[nodiscard]] std::size_t commandCount() const noexcept { return commands_; }

    // The lock of the current step; off once finished or past the steps.
    [[nodiscard]] InputLock gate(LessonGateInput const& input);
    // The lesson panel, while shown: the step's title and text, Back and
    // Next (Finish on the last step), Learn once finished.
    void frame(UiContext& ui, learn::UiFacts const& input, InputLock const& gate);
    [[nodiscard]] bool panelShown() const noexcept { return panelShown_; }
    void showPanel(bool shown) noexcept { panelShown_ = shown; }
    // The request of the last frame, cleared by taking it.
    [[nodiscard]] LessonAsk takeAsk() noexcept;

    // Next or Finish, Back, as the panel's buttons do.
    void next();
    void back();

private:
    learn::Lesson lesson_;
    std::size_t shown_ = 0;
    std::size_t reached_ = 0;
    std::uint8_t outcome_ = 0;
    std::size_t commands_ = 0;
    bool panelShown_ = true;
    LessonAsk ask_ = LessonAsk::None;
    // The step whose opening windows are noted, and those windows.
    std::optional<std::size_t> startNoted_;
    std::vector<std::string> stepStartWindows_;
};

}  // namespace vastrel::client::classic
