#pragma once
// The progress of one lesson while its game runs: which tutorial step is
// shown and which is being worked on, which steps are done, which training
// objectives are met or missed, which pages and hints have appeared, and how
// the lesson ended. Everything is judged for one empire, the player's.

#include "learn/action_log.h"
#include "learn/condition_eval.h"
#include "learn/lesson.h"
#include "learn/ui_facts.h"

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::learn {

enum class LessonOutcome : std::uint8_t {
    None = 0,
    Finished = 1,  // a tutorial's last step was done or skipped
    Won = 2,       // a training game
    Lost = 3,      // a training game
};

// The lesson runner reads the fields to draw its panel and changes only
// `dueHints` (as the player dismisses hints) and `currentPage` (as the player
// pages through a series); everything else goes through the operations.
// No operation fails: indices out of range are lowered or ignored.
struct LessonProgress {
    // The bits of what an update changed.
    static constexpr std::uint32_t StepDone = 0x1;
    static constexpr std::uint32_t PageReached = 0x100;
    static constexpr std::uint32_t HintDue = 0x10000;
    static constexpr std::uint32_t Ended = 0x1000000;

    Lesson lesson;  // our own copy
    ActionLog log;
    Mark startMark;
    std::size_t currentStep = 0;   // shown on the panel
    std::size_t furthestStep = 0;  // being worked on; never below currentStep
    std::vector<std::optional<Mark>> stepMarks;  // taken when a step is first entered
    std::vector<std::uint8_t> stepDone;
    std::vector<std::uint8_t> objectiveMet;
    std::vector<std::uint8_t> objectiveMissed;
    std::vector<std::uint8_t> hintShown;
    std::deque<std::size_t> dueHints;  // the front one is shown
    std::vector<std::uint8_t> pageReached;
    std::optional<std::size_t> currentPage;
    std::optional<std::int32_t> lastTurn;  // when pages were last looked at
    std::uint64_t uiSelectionSerial = 0;   // the interface counters at the last update
    std::uint64_t uiBattleOrders = 0;
    LessonOutcome outcome = LessonOutcome::None;
    std::string outcomeText;  // empty for Finished

    // The lesson's game has just started.
    LessonProgress(Lesson lessonCopy, game::Rules const& rules, game::GameState const& state, game::EmpireId empire);

    // Brings the progress up to date; the answer holds the bits of what
    // changed. The log is kept current even after the outcome.
    std::uint32_t update(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                         UiFacts const& facts);

    void enterStep(std::size_t index, game::Rules const& rules, game::GameState const& state, game::EmpireId empire);
    // The Next (or Finish) button; false when it did nothing.
    bool next(game::Rules const& rules, game::GameState const& state, game::EmpireId empire);
    void back();
    // For a step that cannot be done any more: it counts as done.
    void skip(game::Rules const& rules, game::GameState const& state, game::EmpireId empire);
    // Continues kept progress at a step; the steps before it count as done.
    void resumeAt(std::size_t index, game::Rules const& rules, game::GameState const& state, game::EmpireId empire);
    // Sends a tutorial back to an earlier step, whose counts start afresh.
    void restartFrom(std::size_t index, game::Rules const& rules, game::GameState const& state, game::EmpireId empire);

    [[nodiscard]] bool canGoOn() const;
    // The figures of the step being worked on, shown joined by three spaces.
    [[nodiscard]] std::vector<Measure> stepMeasures(game::Rules const& rules, game::GameState const& state,
                                                    game::EmpireId empire, UiFacts const& facts) const;
    // The reached pages of the current page's series, ascending.
    [[nodiscard]] std::vector<std::size_t> seriesPages() const;
    void setOutcome(LessonOutcome value, std::string text);

private:
    [[nodiscard]] Mark markNow(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) const;
    void finish();
    std::uint32_t updateTutorial(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                 UiFacts const& facts);
    std::uint32_t updateTraining(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                 UiFacts const& facts);
};

// The game date of a turn as lesson texts write it: turn 37 is "2403.7".
[[nodiscard]] std::string turnDate(std::int32_t turn);

}  // namespace vastrel::learn
