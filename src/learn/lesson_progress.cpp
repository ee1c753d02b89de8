/*
 * Runs one lesson against the changing game: update() refreshes the log and the UI counts, then
 * advances a tutorial or judges a training game, and returns bits for what happened. A tutorial
 * keeps two positions, the step on view and the furthest step reached, and only the furthest can
 * be completed. Conditions count from a mark, which is taken on entering a step or, for training,
 * at the start. Once there is an outcome, update() still refreshes its counts but judges nothing
 * more.
 */
#include "learn/lesson_progress.h"

#include "core/format.h"
#include "game/score/player_logs.h"
#include "learn/document.h"

#include <algorithm>
#include <utility>

namespace vastrel::learn {
namespace {

// The failure's text as the one sentence shown with the outcome.
std::string oneLine(std::vector<MarkdownBlock> const& blocks) {
    std::string text = plainText(blocks);
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string turnDate(std::int32_t turn) { return game::dateText(turn); }

LessonProgress::LessonProgress(Lesson lessonCopy, game::Rules const& rules, game::GameState const& state,
                               game::EmpireId empire)
    : lesson(std::move(lessonCopy)) {
    // The log must be current before the mark is taken, because takeMark() is given it.
    log.update(state, empire);
    startMark = takeMark(rules, state, empire, log, 0, 0);
    stepMarks.assign(lesson.steps.size(), std::nullopt);
    // The first step is entered without enterStep(), so it gets its mark here.
    if (!stepMarks.empty()) stepMarks.front() = startMark;
    // These lists run parallel to the lesson's own: entry i belongs to step, objective, hint or
    // page i, so the lesson's lists must not change size afterwards.
    stepDone.assign(lesson.steps.size(), 0);
    objectiveMet.assign(lesson.objectives.size(), 0);
    objectiveMissed.assign(lesson.objectives.size(), 0);
    hintShown.assign(lesson.hints.size(), 0);
    pageReached.assign(lesson.pages.size(), 0);
}

Mark LessonProgress::markNow(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) const {
    return takeMark(rules, state, empire, log, uiSelectionSerial, uiBattleOrders);
}

void LessonProgress::finish() {
    outcome = LessonOutcome::Finished;
    outcomeText.clear();
}

std::uint32_t LessonProgress::update(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                     UiFacts const& facts) {
    // These three come before the outcome test and any judging, since markNow() builds later marks
    // from them.
    log.update(state, empire);
    uiSelectionSerial = facts.selectionSerial;
    uiBattleOrders = facts.battleOrders.size();
    if (outcome != LessonOutcome::None) return 0;
    return lesson.kind == LessonKind::Tutorial ? updateTutorial(rules, state, empire, facts)
                                               : updateTraining(rules, state, empire, facts);
}

std::uint32_t LessonProgress::updateTutorial(game::Rules const& rules, game::GameState const& state,
                                             game::EmpireId empire, UiFacts const& facts) {
    // Always the furthest step, also while the player reads an earlier one:
    // when it is done the panel jumps on.
    std::size_t const s = furthestStep;
    // A step without a condition is not finished here; it waits for next() or skip().
    if (s >= lesson.steps.size() || stepDone[s] != 0 || !lesson.steps[s].done) return 0;
    // Every way onto a step takes its mark; a step that lost it counts from now.
    if (!stepMarks[s]) stepMarks[s] = markNow(rules, state, empire);
    ConditionContext const context{rules, state, empire, facts, log, *stepMarks[s]};
    if (!lesson.steps[s].done->holds(context)) return 0;
    stepDone[s] = 1;
    if (s + 1 < lesson.steps.size()) {
        // The new step's mark is taken now and its condition is first tested by the next update,
        // so one call finishes one step at most.
        enterStep(s + 1, rules, state, empire);
        return StepDone;
    }
    // The player may be reading an earlier step when the last one is done, and enterStep() is not
    // called to move the view.
    currentStep = s;
    finish();
    return StepDone | Ended;
}

std::uint32_t LessonProgress::updateTraining(game::Rules const& rules, game::GameState const& state,
                                             game::EmpireId empire, UiFacts const& facts) {
    ConditionContext const context{rules, state, empire, facts, log, startMark};
    std::uint32_t bits = 0;

    // Pages depend on the turn alone, so they are checked only when it changes; an empty lastTurn
    // counts as a change.
    if (!lastTurn || *lastTurn != state.turn) {
        lastTurn = state.turn;
        bool first = true;
        for (std::size_t i = 0; i < lesson.pages.size(); ++i) {
            if (pageReached[i] != 0 || lesson.pages[i].turn > state.turn) continue;
            pageReached[i] = 1;
            // When several pages fall due together, the first in file order opens. With pages for
            // turns 1, 1 and 3, turn 1 marks the first two and shows the first.
            if (first) currentPage = i;
            first = false;
            bits |= PageReached;
        }
    }

    for (std::size_t i = 0; i < lesson.objectives.size(); ++i) {
        if (objectiveMet[i] != 0 || objectiveMissed[i] != 0) continue;
        Objective const& objective = lesson.objectives[i];
        // Met is tested first: a condition that holds as time runs out counts.
        if (objective.when.holds(context)) {
            objectiveMet[i] = 1;
        } else if (objective.byTurn && *objective.byTurn < state.turn) {
            // The deadline turn itself still counts: with byTurn 10 the objective can be met on
            // turn 10 and is missed from turn 11.
            objectiveMissed[i] = 1;
        }
    }

    for (std::size_t i = 0; i < lesson.hints.size(); ++i) {
        if (hintShown[i] != 0 || !lesson.hints[i].when.holds(context)) continue;
        // Set along with the queueing, so a condition that goes on holding queues its hint once.
        hintShown[i] = 1;
        dueHints.push_back(i);
        bits |= HintDue;
    }

    auto const missed = std::find(objectiveMissed.begin(), objectiveMissed.end(), std::uint8_t{1});
    // The order decides ties: if the failure rule holds in the same update that meets the last
    // objective, the game is lost. Among missed objectives the first in the list is named.
    if (lesson.failure && lesson.failure->when.holds(context)) {
        setOutcome(LessonOutcome::Lost, oneLine(lesson.failure->text));
    } else if (missed != objectiveMissed.end()) {
        Objective const& objective = lesson.objectives[static_cast<std::size_t>(missed - objectiveMissed.begin())];
        setOutcome(LessonOutcome::Lost, core::format("\"{}\" was not done by {}.", objective.text,
                                                     turnDate(objective.byTurn.value_or(0))));
    } else if (std::all_of(objectiveMet.begin(), objectiveMet.end(), [](std::uint8_t met) { return met != 0; })) {
        setOutcome(LessonOutcome::Won, core::format("Every objective was met by {}.", turnDate(state.turn)));
    }
    if (outcome != LessonOutcome::None) bits |= Ended;
    return bits;
}

void LessonProgress::enterStep(std::size_t index, game::Rules const& rules, game::GameState const& state,
                               game::EmpireId empire) {
    if (index >= lesson.steps.size()) return;
    currentStep = index;
    // The maximum keeps the furthest step when an earlier one is entered; lowering it takes
    // resumeAt() or restartFrom().
    furthestStep = std::max(furthestStep, index);
    // Taken once: going back and forth between steps keeps their counts.
    if (!stepMarks[index]) stepMarks[index] = markNow(rules, state, empire);
}

bool LessonProgress::next(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    if (currentStep >= lesson.steps.size() || outcome != LessonOutcome::None) return false;
    // Behind the furthest step, moving on changes only the view, with no condition asked and no
    // mark taken.
    if (currentStep < furthestStep) {
        ++currentStep;
        return true;
    }
    if (lesson.steps[currentStep].done && stepDone[currentStep] == 0) return false;
    // For a step without a condition, pressing on is what finishes it.
    stepDone[currentStep] = 1;
    if (currentStep + 1 == lesson.steps.size()) {
        finish();
        return true;
    }
    enterStep(currentStep + 1, rules, state, empire);
    return true;
}

// Moves the view alone; the furthest step, its mark and what is done stay, so update() goes on
// judging the furthest step.
void LessonProgress::back() {
    if (currentStep > 0) --currentStep;
}

void LessonProgress::skip(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    if (lesson.kind != LessonKind::Tutorial || outcome != LessonOutcome::None) return;
    std::size_t const s = furthestStep;
    if (s >= lesson.steps.size()) return;
    // Skipping applies to the furthest step, not the one on view: reading step 1 with step 3
    // furthest, it completes 3 and enters 4.
    currentStep = s;
    stepDone[s] = 1;
    if (s + 1 < lesson.steps.size()) {
        enterStep(s + 1, rules, state, empire);
    } else {
        finish();
    }
}

void LessonProgress::resumeAt(std::size_t index, game::Rules const& rules, game::GameState const& state,
                              game::EmpireId empire) {
    if (lesson.steps.empty()) return;
    // An index past the end becomes the last step: 9 in a lesson of five steps gives 4.
    index = std::min(index, lesson.steps.size() - 1);
    for (std::size_t i = 0; i < index; ++i) stepDone[i] = 1;
    enterStep(index, rules, state, empire);
    // enterStep() can only raise this value, so resuming at an earlier step needs the plain
    // assignment.
    furthestStep = index;
}

void LessonProgress::restartFrom(std::size_t index, game::Rules const& rules, game::GameState const& state,
                                 game::EmpireId empire) {
    if (lesson.kind != LessonKind::Tutorial || outcome != LessonOutcome::None || index >= furthestStep) return;
    for (std::size_t i = index; i < lesson.steps.size(); ++i) {
        stepDone[i] = 0;
        // A mark left in place would be kept by enterStep(), and the repeated step would count
        // what was done the first time.
        stepMarks[i].reset();
    }
    currentStep = index;
    furthestStep = index;
    stepMarks[index] = markNow(rules, state, empire);
}

// Answers whether next() would succeed, without changing anything; keep the conditions of the two
// alike.
bool LessonProgress::canGoOn() const {
    if (currentStep >= lesson.steps.size() || outcome != LessonOutcome::None) return false;
    if (currentStep < furthestStep || !lesson.steps[currentStep].done) return true;
    return stepDone[currentStep] != 0;
}

std::vector<Measure> LessonProgress::stepMeasures(game::Rules const& rules, game::GameState const& state,
                                                  game::EmpireId empire, UiFacts const& facts) const {
    // Only the furthest step is being judged, so an earlier step on view has no measures.
    if (outcome != LessonOutcome::None || lesson.kind != LessonKind::Tutorial || currentStep != furthestStep ||
        currentStep >= lesson.steps.size()) {
        return {};
    }
    Step const& step = lesson.steps[currentStep];
    if (!step.done || stepDone[currentStep] != 0 || !stepMarks[currentStep]) return {};
    ConditionContext const context{rules, state, empire, facts, log, *stepMarks[currentStep]};
    std::vector<Measure> measures = conditionMeasures(*step.done, context, 3);
    for (std::uint8_t const code : step.progress) {
        // Codes outside the enumeration are dropped before the cast.
        if (code >= kConditionKeyCount) continue;
        auto const key = static_cast<ConditionKey>(code);
        // A key already measured for the condition is not listed again. The extra keys appear only
        // once their count is above zero.
        if (std::any_of(measures.begin(), measures.end(), [&](Measure const& m) { return m.key == key; })) continue;
        Measure measure = measureOf(key, context);
        if (measure.current > 0) measures.push_back(std::move(measure));
    }
    return measures;
}

std::vector<std::size_t> LessonProgress::seriesPages() const {
    std::vector<std::size_t> pages;
    if (!currentPage || *currentPage >= lesson.pages.size()) return pages;
    std::string const& series = lesson.pages[*currentPage].series;
    for (std::size_t i = 0; i < lesson.pages.size(); ++i) {
        // The current page is listed even if it is not marked as reached.
        if ((pageReached[i] != 0 || i == *currentPage) && lesson.pages[i].series == series) pages.push_back(i);
    }
    return pages;
}

void LessonProgress::setOutcome(LessonOutcome value, std::string text) {
    outcome = value;
    outcomeText = std::move(text);
}

}  // namespace vastrel::learn
