// The progress of a running lesson over a small game: tutorial steps done by
// their conditions, by Next and by Skip, going back, restarting and resuming;
// training games with pages, objectives, hints and their outcomes. Commands
// reach the action log as the session's own records.
#include "learn/lesson_progress.h"

#include "condition_game.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::learn {
namespace {

using game::cmd::Rename;

// Runs a LessonProgress over the small game of the base fixture. The tests change state and facts
// by hand and then call update, which stands for one refresh of the lesson. GoogleTest builds a
// new fixture object for every TEST_F, so a turn or colony changed in one test does not reach the
// next. The untouched game is at turn 12, where the player kUs has three colonies.
class LessonProgressTest : public test::ConditionGame {
protected:
    // A tutorial whose step n has the n-th condition (none for nullopt).
    static Lesson tutorial(std::vector<std::optional<std::string>> const& dones) {
        Lesson lesson;
        lesson.kind = LessonKind::Tutorial;
        lesson.title = "Steps";
        for (std::optional<std::string> const& done : dones) {
            Step step;
            // The size is read before the push, so the first step gets the title "Step 1".
            step.title = "Step " + std::to_string(lesson.steps.size() + 1);
            // For nullopt the step's done stays empty, and such a step waits for Next or Skip.
            if (done) step.done = condition(*done);
            lesson.steps.push_back(std::move(step));
        }
        return lesson;
    }

    // Reads a whole training lesson from TOML. ASSERT macros need a function returning void, so a
    // failed read is reported with EXPECT, together with the first problem, and the test goes on
    // with an empty lesson.
    static Lesson training(std::string_view text) {
        std::vector<Problem> problems;
        std::optional<Lesson> lesson = readLesson(text, "training/t.toml", LessonKind::Training, problems);
        EXPECT_TRUE(lesson.has_value()) << (problems.empty() ? "" : problems[0].text());
        return lesson.value_or(Lesson{});
    }

    // The constructor takes its start mark from the state as it is now, so a test that needs
    // another starting turn must set state.turn before calling this.
    LessonProgress start(Lesson lesson) { return LessonProgress(std::move(lesson), *rules, state, kUs); }

    // Returns the bits of what happened in this refresh, and 0 when nothing did. The tests compare
    // the whole value, so an unexpected extra bit fails them too.
    std::uint32_t update(LessonProgress& progress) { return progress.update(*rules, state, kUs, facts); }

    // Appends straight to the lesson's own log and leaves the game state alone. Marks store the
    // number of commands logged so far, which is how a step tells new Renames from old ones.
    void rename(LessonProgress& progress) { progress.log.commands.emplace_back(Rename{}); }

    static constexpr std::uint32_t kStepDone = LessonProgress::StepDone;
    static constexpr std::uint32_t kEnded = LessonProgress::Ended;
};

TEST_F(LessonProgressTest, StartsWithTheFirstStepMarked) {
    LessonProgress const progress = start(tutorial({"command = \"Rename\"", std::nullopt, std::nullopt}));
    EXPECT_EQ(progress.startMark.turn, 12u);
    EXPECT_EQ(progress.startMark.commands, 0u);
    ASSERT_EQ(progress.stepMarks.size(), 3u);
    // Entering a step is what gives it a mark. The first step is entered on construction and
    // shares the start mark, while the later ones stay empty until reached.
    EXPECT_EQ(progress.stepMarks[0], progress.startMark);
    EXPECT_FALSE(progress.stepMarks[1]);
    EXPECT_EQ(progress.stepDone, (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_TRUE(progress.log.initialized);
    EXPECT_EQ(progress.outcome, LessonOutcome::None);
    // Step 0 has a condition that does not hold yet, so Next is not on offer.
    EXPECT_FALSE(progress.canGoOn());

    // No update runs here: the per-objective, per-page and per-hint lists must have their full
    // size from construction, before anything is evaluated.
    LessonProgress const game = start(training(R"(title = "T"
[[objective]]
text = "a"
when = { colonies = 9 }
[[objective]]
text = "b"
when = { colonies = 9 }
[[page]]
title = "P"
text = "p"
[[hint]]
text = "h"
when = { turn = 99 }
)"));
    EXPECT_TRUE(game.stepMarks.empty());
    EXPECT_EQ(game.objectiveMet.size(), 2u);
    EXPECT_EQ(game.objectiveMissed.size(), 2u);
    EXPECT_EQ(game.pageReached.size(), 1u);
    EXPECT_EQ(game.hintShown.size(), 1u);
    EXPECT_FALSE(game.canGoOn());
}

TEST_F(LessonProgressTest, AStepWithoutDoneWaitsForNext) {
    LessonProgress progress = start(tutorial({std::nullopt, "command = \"Rename\""}));
    EXPECT_EQ(update(progress), 0u);
    EXPECT_EQ(update(progress), 0u);
    EXPECT_TRUE(progress.canGoOn());
    EXPECT_EQ(progress.stepDone[0], 0);

    // next() is not given the facts, so these counters can reach the new step's mark only through
    // the update that follows. Without that update the mark would not hold the 7 and the 2 checked
    // below.
    facts.selectionSerial = 7;
    facts.battleOrders = {"move", "fire"};
    EXPECT_EQ(update(progress), 0u);
    // Logged while step 0 is still current, so the mark of step 1 is taken at one command and this
    // Rename lies before it.
    rename(progress);
    EXPECT_TRUE(progress.next(*rules, state, kUs));
    EXPECT_EQ(progress.stepDone[0], 1);
    EXPECT_EQ(progress.currentStep, 1u);
    EXPECT_EQ(progress.furthestStep, 1u);
    ASSERT_TRUE(progress.stepMarks[1]);
    // The new step counts from the moment it was entered, with the interface
    // counters of the last update.
    EXPECT_EQ(progress.stepMarks[1]->commands, 1u);
    EXPECT_EQ(progress.stepMarks[1]->selectionSerial, 7u);
    EXPECT_EQ(progress.stepMarks[1]->battleOrders, 2u);
    EXPECT_FALSE(progress.canGoOn());
    EXPECT_FALSE(progress.next(*rules, state, kUs));
    EXPECT_EQ(update(progress), 0u);  // the Rename before the step does not count

    rename(progress);
    // The second Rename exceeds the mark of 1 and completes the last step. Both bits come from one
    // update, and currentStep stays at 1 because there is no step to move on to.
    EXPECT_EQ(update(progress), kStepDone | kEnded);
    EXPECT_EQ(progress.outcome, LessonOutcome::Finished);
    EXPECT_EQ(progress.currentStep, 1u);
    EXPECT_TRUE(progress.outcomeText.empty());
}

TEST_F(LessonProgressTest, NextOrSkipOnTheLastStepFinishes) {
    LessonProgress byNext = start(tutorial({std::nullopt}));
    EXPECT_TRUE(byNext.next(*rules, state, kUs));
    EXPECT_EQ(byNext.outcome, LessonOutcome::Finished);
    EXPECT_EQ(byNext.currentStep, 0u);
    EXPECT_EQ(byNext.stepDone[0], 1);
    // With the outcome set there is nothing left to go on to, so a second Next is refused.
    EXPECT_FALSE(byNext.next(*rules, state, kUs));
    EXPECT_FALSE(byNext.canGoOn());

    // Fifty colonies are out of reach here, so the progress below can come from skip alone.
    LessonProgress bySkip = start(tutorial({"colonies = 50", "colonies = 50"}));
    bySkip.skip(*rules, state, kUs);
    EXPECT_EQ(bySkip.stepDone[0], 1);
    EXPECT_EQ(bySkip.currentStep, 1u);
    EXPECT_EQ(bySkip.outcome, LessonOutcome::None);
    ASSERT_TRUE(bySkip.stepMarks[1]);
    // Shows step 0 again while step 1 stays the furthest. The skip after it therefore completes
    // step 1 and ends the lesson, rather than repeating step 0.
    bySkip.back();
    EXPECT_EQ(bySkip.currentStep, 0u);
    bySkip.skip(*rules, state, kUs);  // always the furthest step
    EXPECT_EQ(bySkip.currentStep, 1u);
    EXPECT_EQ(bySkip.stepDone[1], 1);
    EXPECT_EQ(bySkip.outcome, LessonOutcome::Finished);
    EXPECT_TRUE(bySkip.outcomeText.empty());

    // A training game has no steps to skip.
    LessonProgress game = start(training("title = \"T\"\n[[objective]]\ntext = \"a\"\nwhen = { colonies = 9 }\n"));
    game.skip(*rules, state, kUs);
    EXPECT_FALSE(game.next(*rules, state, kUs));
    EXPECT_EQ(game.outcome, LessonOutcome::None);
}

TEST_F(LessonProgressTest, TheFurthestStepCompletesWhileAnEarlierOneIsShown) {
    LessonProgress progress = start(tutorial({std::nullopt, "command = \"Rename\"", "colonies = 50"}));
    ASSERT_TRUE(progress.next(*rules, state, kUs));
    progress.back();
    EXPECT_EQ(progress.currentStep, 0u);
    EXPECT_TRUE(progress.canGoOn());  // reading a step already done
    rename(progress);
    // Step 0 is on screen, but update tests the furthest step, which is 1. When that completes,
    // the shown step jumps from 0 straight to 2, together with the furthest one.
    EXPECT_EQ(update(progress), kStepDone);
    EXPECT_EQ(progress.currentStep, 2u);
    EXPECT_EQ(progress.furthestStep, 2u);
    EXPECT_EQ(progress.stepDone, (std::vector<std::uint8_t>{1, 1, 0}));

    // Back and Next move only the shown step; the marks stay.
    Mark const mark = *progress.stepMarks[1];
    // Two steps back lead from 2 to 0, and Next then goes to 1. The furthest step remains 2
    // throughout.
    progress.back();
    progress.back();
    EXPECT_TRUE(progress.next(*rules, state, kUs));
    EXPECT_EQ(progress.currentStep, 1u);
    EXPECT_EQ(progress.furthestStep, 2u);
    EXPECT_EQ(*progress.stepMarks[1], mark);
    // Entering a step that already has a mark keeps it. A fresh mark would drop the commands
    // counted for the step so far.
    progress.enterStep(1, *rules, state, kUs);
    EXPECT_EQ(*progress.stepMarks[1], mark);
    EXPECT_EQ(progress.furthestStep, 2u);
    // Index 9 is past the three steps, so the call changes nothing.
    progress.enterStep(9, *rules, state, kUs);
    EXPECT_EQ(progress.currentStep, 1u);
}

TEST_F(LessonProgressTest, RestartingClearsTheStepsFromThere) {
    // Six equal conditions show that a Rename is used up by one step: the next step's mark already
    // includes it. Four rounds of one Rename and one update therefore complete steps 0 to 3 and
    // leave step 4 as the furthest.
    LessonProgress progress = start(tutorial(std::vector<std::optional<std::string>>(6, "command = \"Rename\"")));
    for (std::size_t step = 0; step < 4; ++step) {
        rename(progress);
        ASSERT_EQ(update(progress), kStepDone);
    }
    ASSERT_EQ(progress.furthestStep, 4u);
    progress.restartFrom(4, *rules, state, kUs);  // not below the furthest step: ignored
    EXPECT_EQ(progress.furthestStep, 4u);

    progress.restartFrom(2, *rules, state, kUs);
    EXPECT_EQ(progress.currentStep, 2u);
    EXPECT_EQ(progress.furthestStep, 2u);
    EXPECT_EQ(progress.stepDone, (std::vector<std::uint8_t>{1, 1, 0, 0, 0, 0}));
    ASSERT_TRUE(progress.stepMarks[2]);
    // Step 2 was first entered with two commands in the log. The 4 shows that the restart took a
    // new mark instead of keeping the old one.
    EXPECT_EQ(progress.stepMarks[2]->commands, 4u);
    EXPECT_FALSE(progress.stepMarks[3]);
    EXPECT_FALSE(progress.stepMarks[4]);
    EXPECT_TRUE(progress.stepMarks[1]);
    // The Renames before the restart no longer count for step 2.
    EXPECT_EQ(update(progress), 0u);
    // The fifth command is the first one after the new mark of 4, so step 2 completes and step 3
    // is marked at 5.
    rename(progress);
    EXPECT_EQ(update(progress), kStepDone);
    EXPECT_EQ(progress.currentStep, 3u);
    EXPECT_EQ(progress.stepMarks[3]->commands, 5u);
}

TEST_F(LessonProgressTest, ResumingMarksTheStepsBeforeDone) {
    LessonProgress progress = start(tutorial({"colonies = 50", "colonies = 50", "colonies = 50"}));
    // Index 10 is beyond the three steps and is brought down to the last one, 2. Steps 0 and 1 are
    // set done without having been played, which is why step 1 has no mark.
    progress.resumeAt(10, *rules, state, kUs);
    EXPECT_EQ(progress.currentStep, 2u);
    EXPECT_EQ(progress.furthestStep, 2u);
    EXPECT_EQ(progress.stepDone, (std::vector<std::uint8_t>{1, 1, 0}));
    EXPECT_TRUE(progress.stepMarks[2]);
    EXPECT_FALSE(progress.stepMarks[1]);

    // Resuming at an earlier step lowers the furthest one.
    progress.resumeAt(1, *rules, state, kUs);
    EXPECT_EQ(progress.currentStep, 1u);
    EXPECT_EQ(progress.furthestStep, 1u);

    // With no steps there is no last index to fall back to, so the call must leave the current
    // step at 0.
    LessonProgress none = start(Lesson{});
    none.resumeAt(3, *rules, state, kUs);
    EXPECT_EQ(none.currentStep, 0u);
}

TEST_F(LessonProgressTest, StepMeasures) {
    Lesson lesson = tutorial({"all = [{ colonies = 5 }, { turns_passed = 3 }]", std::nullopt});
    // The four keys cover the cases of the filter: Colonies already appears among the done
    // condition's figures and is dropped, PlanetsCaptured has nothing to show and is left out, and
    // Ships and Fleets are appended in this order.
    lesson.steps[0].progress = {static_cast<std::uint8_t>(ConditionKey::Ships),
                                static_cast<std::uint8_t>(ConditionKey::Colonies),
                                static_cast<std::uint8_t>(ConditionKey::PlanetsCaptured),
                                static_cast<std::uint8_t>(ConditionKey::Fleets)};
    LessonProgress progress = start(lesson);
    std::vector<Measure> const measures = progress.stepMeasures(*rules, state, kUs, facts);
    // The done condition's figures, then the progress keys not yet shown that
    // have something to show.
    std::vector<std::string> texts;
    for (Measure const& measure : measures) texts.push_back(measure.text());
    // Turns count from the step's mark. The step was entered in the present turn, so the figure is
    // 0 of 3 although the game is at turn 12.
    EXPECT_EQ(texts, (std::vector<std::string>{"Colonies: 3 of 5", "Turns: 0 of 3", "Ships: 3", "Fleets: 2"}));

    progress.skip(*rules, state, kUs);
    EXPECT_TRUE(progress.stepMeasures(*rules, state, kUs, facts).empty());  // step 1 has no done
    progress.back();
    EXPECT_TRUE(progress.stepMeasures(*rules, state, kUs, facts).empty());  // not the furthest step
}

TEST_F(LessonProgressTest, AFailureThatHoldsLosesAtOnce) {
    LessonProgress progress = start(training(R"(title = "T"
[[objective]]
text = "Hold three colonies"
when = { colonies = 3 }
[fail]
when = { turn = 1 }
text = """
Your empire
**fell**.   
"""
)"));
    // A turn condition holds from that turn on, so turn = 1 is already true at turn 12. The
    // objective also holds at this moment, yet the lesson is lost.
    EXPECT_EQ(update(progress), kEnded);
    EXPECT_EQ(progress.outcome, LessonOutcome::Lost);
    // The text is made plain for display: the line break becomes a space, the bold marks go, and
    // the trailing blanks and last newline are cut.
    EXPECT_EQ(progress.outcomeText, "Your empire fell.");
    EXPECT_EQ(progress.objectiveMet[0], 1);  // met, but the failure came first

    LessonProgress silent = start(training(R"(title = "T"
[[objective]]
text = "x"
when = { colonies = 30 }
[fail]
when = { turn = 1 }
)"));
    EXPECT_EQ(update(silent), kEnded);
    EXPECT_EQ(silent.outcome, LessonOutcome::Lost);
    EXPECT_TRUE(silent.outcomeText.empty());
}

TEST_F(LessonProgressTest, ObjectivesMissedAndMet) {
    constexpr std::string_view kTwo = R"(title = "T"
[[objective]]
text = "Found ten colonies"
when = { colonies = 10 }
by_turn = 5
[[objective]]
text = "Build a fleet of twenty"
when = { fleet_ships = 20 }
by_turn = 5
)";
    // Set before start so that the lesson begins in the last turn that is still in time for both
    // objectives.
    state.turn = 5;
    LessonProgress progress = start(training(kTwo));
    EXPECT_EQ(update(progress), 0u);  // the time runs out only after turn 5
    state.turn = 6;
    EXPECT_EQ(update(progress), kEnded);
    EXPECT_EQ(progress.objectiveMissed, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(progress.outcome, LessonOutcome::Lost);
    // Both objectives are missed in the same update, but the message names just the first. The
    // date is that of by_turn, 5, and not of the present turn, 6.
    EXPECT_EQ(progress.outcomeText, "\"Found ten colonies\" was not done by 2400.5.");

    // A condition that holds as time runs out is met, not missed.
    state.turn = 10;
    LessonProgress met = start(training(R"(title = "T"
[[objective]]
text = "Three colonies"
when = { colonies = 3 }
by_turn = 2
[[objective]]
text = "Four colonies"
when = { colonies = 4 }
)"));
    // Meeting one of two objectives sets its entry but raises no bit. The second has no by_turn,
    // so it cannot run out of time and the game goes on.
    EXPECT_EQ(update(met), 0u);
    EXPECT_EQ(met.objectiveMet, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(met.objectiveMissed, (std::vector<std::uint8_t>{0, 0}));
    state.turn = 12;
    // The fourth colony meets the last open objective. The outcome text then gives the present
    // turn, 12, as 2401.2.
    colony(4, kUs, 10);
    EXPECT_EQ(update(met), kEnded);
    EXPECT_EQ(met.outcome, LessonOutcome::Won);
    EXPECT_EQ(met.outcomeText, "Every objective was met by 2401.2.");
}

TEST_F(LessonProgressTest, PagesAndHints) {
    LessonProgress progress = start(training(R"(title = "T"
[[objective]]
text = "x"
when = { colonies = 30 }
[[page]]
title = "P"
series = "intro"
text = "one"
[[page]]
title = "P"
text = "later"
turn = 20
[[page]]
title = "P"
series = "intro"
text = "two"
[[page]]
title = "P"
series = "other"
text = "three"
[[hint]]
text = "never"
when = { colonies = 30 }
[[hint]]
text = "a"
when = { colonies = 2 }
[[hint]]
text = "b"
when = { turn = 3 }
)"));
    // A page without a turn is reached by the first update, while the one for turn 20 has to wait
    // at turn 12. Of the three pages reached, the first becomes the current one.
    EXPECT_EQ(update(progress), LessonProgress::PageReached | LessonProgress::HintDue);
    EXPECT_EQ(progress.pageReached, (std::vector<std::uint8_t>{1, 0, 1, 1}));
    EXPECT_EQ(progress.currentPage, 0u);
    // Page 2 joins page 0 because both have the series "intro". The shared title "P" plays no
    // part, since page 3 has it too.
    EXPECT_EQ(progress.seriesPages(), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(progress.dueHints, (std::deque<std::size_t>{1, 2}));
    EXPECT_EQ(progress.hintShown, (std::vector<std::uint8_t>{0, 1, 1}));
    EXPECT_EQ(progress.lastTurn, 12);

    // Nothing again in the same turn; the hints shown stay shown.
    progress.currentPage = 3;
    EXPECT_EQ(update(progress), 0u);
    EXPECT_EQ(progress.seriesPages(), (std::vector<std::size_t>{3}));
    EXPECT_EQ(progress.dueHints.size(), 2u);

    state.turn = 20;
    // The new page takes over as the current one. Hints 1 and 2 still hold, but they are marked as
    // shown, so HintDue does not come again.
    EXPECT_EQ(update(progress), LessonProgress::PageReached);
    EXPECT_EQ(progress.currentPage, 1u);
    EXPECT_EQ(progress.seriesPages(), (std::vector<std::size_t>{1}));  // the empty series
    state.turn = 21;
    EXPECT_EQ(update(progress), 0u);
    progress.currentPage.reset();
    EXPECT_TRUE(progress.seriesPages().empty());
}

TEST_F(LessonProgressTest, AfterTheOutcomeOnlyTheLogMoves) {
    LessonProgress progress = start(tutorial({std::nullopt, std::nullopt}));
    ASSERT_TRUE(progress.next(*rules, state, kUs));
    ASSERT_TRUE(progress.next(*rules, state, kUs));
    ASSERT_EQ(progress.outcome, LessonOutcome::Finished);

    // A colony taken from an empire at war still counts in the log.
    setTreaty(game::Treaty::War);
    // Lets the log take in the war and the old owner of colony 3. The capture is then made
    // directly in the state, with no command, so the log can find it only in the next update.
    update(progress);
    state.colonies[3]->owner = kUs;
    EXPECT_EQ(update(progress), 0u);
    EXPECT_EQ(progress.log.planetsCaptured, 1u);

    // Step 0 lies below the furthest step, so this restart would be accepted in a running lesson.
    // The outcome is what blocks it, as it does the skip and the Next below.
    progress.restartFrom(0, *rules, state, kUs);
    progress.skip(*rules, state, kUs);
    EXPECT_FALSE(progress.next(*rules, state, kUs));
    EXPECT_EQ(progress.currentStep, 1u);
    EXPECT_EQ(progress.furthestStep, 1u);
    EXPECT_TRUE(progress.stepMeasures(*rules, state, kUs, facts).empty());
    // Going back still works after the end, so the steps can be read again. At step 0 it stays
    // where it is.
    progress.back();
    EXPECT_EQ(progress.currentStep, 0u);
    progress.back();
    EXPECT_EQ(progress.currentStep, 0u);
    EXPECT_EQ(progress.outcome, LessonOutcome::Finished);

    // A training game stays won.
    LessonProgress game = start(training("title = \"T\"\n[[objective]]\ntext = \"a\"\nwhen = { colonies = 1 }\n"));
    EXPECT_EQ(update(game), kEnded);
    EXPECT_EQ(game.outcome, LessonOutcome::Won);
    EXPECT_EQ(game.outcomeText, "Every objective was met by 2401.2.");
    // With every colony gone the objective no longer holds, but a lesson with an outcome is not
    // judged again.
    state.colonies[0].reset();
    state.colonies[1].reset();
    state.colonies[2].reset();
    state.colonies[3].reset();
    EXPECT_EQ(update(game), 0u);
    EXPECT_EQ(game.outcome, LessonOutcome::Won);
}

TEST_F(LessonProgressTest, SelectionsCountFromTheStepsMark) {
    LessonProgress progress = start(tutorial({std::nullopt, "selected = \"planet\""}));
    facts.selectionKinds = {"planet"};
    facts.selectionSerial = 3;
    // Passes serial 3 on to the progress, so the mark that next() takes for step 1 holds 3.
    EXPECT_EQ(update(progress), 0u);
    ASSERT_TRUE(progress.next(*rules, state, kUs));
    // The planet was chosen before the step began.
    EXPECT_EQ(update(progress), 0u);
    // The kind of selection is unchanged. The step completes because the serial 4 is above the
    // marked 3, so choosing a planet again counts.
    facts.selectionSerial = 4;
    EXPECT_EQ(update(progress), kStepDone | kEnded);
}

// A turn is a tenth of a year counted from 2400: turn 37 gives 3 whole years and 7 tenths, 2403.7.
// The last case shows that the year may grow to five digits.
TEST(TurnDate, TenthsOfAYear) {
    EXPECT_EQ(turnDate(0), "2400.0");
    EXPECT_EQ(turnDate(5), "2400.5");
    EXPECT_EQ(turnDate(12), "2401.2");
    EXPECT_EQ(turnDate(37), "2403.7");
    EXPECT_EQ(turnDate(100000), "12400.0");
}

}  // namespace
}  // namespace vastrel::learn
