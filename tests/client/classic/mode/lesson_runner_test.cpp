// The lesson runner as the classic mode drives it over a real session: Next
// and Back page through the steps, Finish ends the lesson and records it
// done, a kept step is lowered to the last; counting conditions count from
// the step's own mark; a lost training game ends at once; the newest clicks
// and chords the gate let through are kept; the panel's hints, by the
// labels of the windows and buttons, for a target in a closed or covered
// window; and the windows a step works
// in, in the order that lets each open the next. The lessons' record goes to
// a user folder of the test's own.
#include "client/classic/mode/lesson_runner.h"

#include "client/classic/windows/learn/learning_content.h"
#include "client/classic/session/classic_session.h"
#include "learn/lesson_audit.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "core/text_encoding.h"
#include "game/support/sample_states.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The steps have no "done" condition, so Next alone pages through them. The id is the key under
// which the finished lesson is looked up later.
learn::Lesson threeSteps() {
    learn::Lesson lesson;
    lesson.kind = learn::LessonKind::Tutorial;
    lesson.id = "three";
    lesson.steps.resize(3);
    return lesson;
}

// Reads a lesson of either kind; the training game tests pass their own kind. A text that cannot
// be read fails the test but does not stop it: an empty lesson is returned instead of reading from
// an empty optional. The id is replaced by "t", the key the tests use to ask for the lesson's
// record.
learn::Lesson readTutorial(std::string_view text, learn::LessonKind kind = learn::LessonKind::Tutorial) {
    std::vector<learn::Problem> problems;
    std::optional<learn::Lesson> lesson = learn::readLesson(text, "tutorials/t.toml", kind, problems);
    // The lesson can be absent with no problem listed, so the message checks the list before it
    // takes the first entry.
    EXPECT_TRUE(lesson.has_value()) << (problems.empty() ? "" : problems[0].text());
    learn::Lesson read = lesson.value_or(learn::Lesson{});
    read.id = "t";
    return read;
}

// Gives each test a session and an empty lesson record. The order of the members matters: the user
// folder's path is built from the temporary folder and the session from the rules, so those must
// be declared first. Destruction runs the other way, so the variable goes before the folder it
// points into.
class LessonRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings outlive a single test, so a lesson recorded done in one would still count
        // as done in the next. Clearing them again in TearDown keeps the records from tests
        // outside this fixture too.
        classicSettings().resume.clear();
        classicSettings().lessons_done.clear();
    }
    void TearDown() override { SetUp(); }

    test::TempFolder folder;
    test::ScopedVariable user{"VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "user")};
    // A game with the player's empire in it, for the conditions on turns.
    std::shared_ptr<game::Rules const> rules = game::testing::sampleStateRules();
    ClassicSession session{rules, game::testing::buildTurnSample(*rules, game::testing::SampleSizes{}, 5),
                           game::EmpireId{0}, SessionMode::Local};
};

TEST_F(LessonRunnerTest, NextAndBackPageThroughTheStepsAndFinishEndsTheLesson) {
    LessonRunner runner(threeSteps(), session);
    runner.next();
    runner.next();
    EXPECT_EQ(runner.shownStep(), 2u);
    EXPECT_EQ(runner.reachedStep(), 2u);
    // The third Back has nowhere to go: the shown step runs 2, 1, 0 and stays at 0. The step
    // reached is kept apart from the step shown and does not follow it down.
    runner.back();
    runner.back();
    runner.back();
    EXPECT_EQ(runner.shownStep(), 0u) << "no step before the first";
    EXPECT_EQ(runner.reachedStep(), 2u) << "reading back keeps the step reached";
    runner.next();
    EXPECT_EQ(runner.shownStep(), 1u);
    EXPECT_FALSE(runner.finished());
    // From step 1 the first Next shows the last step, and the second, pressed on that last step,
    // ends the lesson. Outcome 1 stands for a finished tutorial; the training games below end with
    // 2 when won and 3 when lost.
    runner.next();
    runner.next();
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.outcome(), 1);
    EXPECT_EQ(runner.takeAsk(), LessonAsk::None);

    LessonRunner kept(threeSteps(), session);
    // Three steps have the indexes 0 to 2, so 7 is lowered to 2, and one Next is then enough to
    // finish.
    kept.moveTo(7);
    EXPECT_EQ(kept.shownStep(), 2u);
    EXPECT_EQ(kept.reachedStep(), 2u);
    EXPECT_TRUE(kept.gate(LessonGateInput{}).on) << "a tutorial's step holds the player's input";
    kept.next();
    EXPECT_FALSE(kept.gate(LessonGateInput{}).on) << "a finished lesson holds nothing";
    EXPECT_TRUE(isLessonDone(learn::LessonKind::Tutorial, "three")) << "a finished tutorial is recorded done";
}

TEST_F(LessonRunnerTest, CountsStartAtTheStepsOwnMark) {
    LessonRunner runner(readTutorial(R"(title = "Counts"
[[step]]
title = "Read"
text = "Read this."
[[step]]
title = "Rename"
text = "Rename something."
done = { command = "Rename" }
[[step]]
title = "Pick"
text = "Pick a planet."
done = { selected = "planet" }
)"), session);
    // A planet is already selected, with serial 3, before any step is worked on. The facts stay
    // like this until the last step has shown that an old selection does not count.
    learn::UiFacts facts;
    facts.selectionKinds = {"planet"};
    facts.selectionSerial = 3;
    // This Rename arrives while the first step is still the one reached. It enters the runner's
    // total, but lies before the mark of the step that asks for a Rename.
    runner.takeCommand(game::cmd::Rename{});
    runner.update(facts);
    EXPECT_TRUE(runner.progress().canGoOn()) << "a step without a condition goes on with Next";
    runner.next();
    ASSERT_EQ(runner.reachedStep(), 1u);
    runner.update(facts);
    EXPECT_FALSE(runner.progress().canGoOn()) << "the Rename before the step does not count";
    runner.next();
    EXPECT_EQ(runner.reachedStep(), 1u) << "Next waits for the step to be done";
    // The total is now 2 and the step's mark was set at 1, so one Rename counts for the step and
    // its condition is met.
    runner.takeCommand(game::cmd::Rename{});
    EXPECT_EQ(runner.commandCount(), 2u);
    // The result of update is a set of flags, so the wanted one is masked out and others may be
    // set beside it.
    EXPECT_EQ(runner.update(facts) & learn::LessonProgress::StepDone, learn::LessonProgress::StepDone);
    ASSERT_EQ(runner.reachedStep(), 2u) << "a step done moves on by itself";
    runner.update(facts);
    EXPECT_FALSE(runner.progress().canGoOn()) << "the planet chosen before the step does not count";
    runner.back();
    runner.back();
    EXPECT_EQ(runner.shownStep(), 0u);
    EXPECT_EQ(runner.reachedStep(), 2u) << "reading back keeps the step reached";
    // A higher serial with the same kind of selection means that a planet was chosen anew. The
    // panel shows step 0 at this point, yet the step reached is the one judged, so the tutorial
    // ends while the player is reading back.
    facts.selectionSerial = 4;
    runner.update(facts);
    EXPECT_EQ(runner.reachedStep(), 2u);
    EXPECT_TRUE(runner.finished()) << "the last step done ends the tutorial";
    EXPECT_EQ(runner.outcome(), 1);
    EXPECT_TRUE(isLessonDone(learn::LessonKind::Tutorial, "t"));
}

TEST_F(LessonRunnerTest, TheFirstBuiltInTutorialLoadsAndEachStepCanBeDone) {
    std::unique_ptr<LearningContent> const content = loadLearningContent({}, folder.path());
    // The message is evaluated only when the check fails, which is when the list has a first entry
    // to take.
    EXPECT_TRUE(content->library.problems.empty()) << content->library.problems.front().text();
    learn::Lesson const* const lesson = content->library.findLesson(learn::LessonKind::Tutorial, "first-steps");
    ASSERT_NE(lesson, nullptr);
    for (learn::Step const& step : lesson->steps) {
        if (!step.done) continue;
        // An empty list from the audit means that the condition asks for nothing the step's
        // outlines and allowed keys put out of reach.
        EXPECT_EQ(learn::auditCondition(*step.done, learn::stepAccess(step)), std::vector<std::string>{})
            << step.title;
    }
    // What a player does at each step: read, read, end a turn, open the
    // Game Menu, read.
    LessonRunner runner(*lesson, session);
    learn::UiFacts facts;
    ASSERT_EQ(runner.steps(), 5u);
    // Each round first updates without any action, to show that the step is not done early, then
    // does what the step asks and updates again.
    for (std::size_t step = 0; step < runner.steps(); ++step) {
        runner.update(facts);
        ASSERT_EQ(runner.reachedStep(), step);
        bool const waits = lesson->steps[step].done.has_value();
        // A step with a condition must hold the player until it is met; one without must let Next
        // through straight away.
        EXPECT_EQ(runner.progress().canGoOn(), !waits) << "step " << step + 1;
        // The turn is changed directly in the state, so the session's change counter is raised by
        // hand with it.
        if (step == 2) {
            ++session.state.turn;
            ++session.changeCounter;
        }
        if (step == 3) facts.openWindows = {"game-menu"};
        runner.update(facts);
        // A step done by its condition moves on by itself; the others by Next.
        if (!waits) runner.next();
        // There is no index after the last step, so for that one the lesson being finished takes
        // the place of the next step being reached.
        EXPECT_TRUE(runner.reachedStep() == step + 1 || runner.finished()) << "step " << step + 1;
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.outcome(), 1);
}

// Every built-in lesson: no step waits on what its outlines and keys cannot
// reach, and each lesson offers the next one, the tutorials in file order
// and then the training games, the last of which offers none.
TEST_F(LessonRunnerTest, EveryBuiltInLessonCanBeDoneAndOffersTheNext) {
    std::unique_ptr<LearningContent> const content = loadLearningContent({}, folder.path());
    learn::Library const& library = content->library;
    EXPECT_TRUE(library.problems.empty()) << library.problems.front().text();
    // With empty lists the loop below would have little or nothing to check and could still pass,
    // so the test stops here instead.
    ASSERT_FALSE(library.tutorials.empty());
    ASSERT_FALSE(library.trainingGames.empty());
    // The pointers lead into the library's own lists and stay good because the content is held
    // until the test ends.
    std::vector<learn::Lesson const*> chain;
    for (learn::Lesson const& tutorial : library.tutorials) chain.push_back(&tutorial);
    for (learn::Lesson const& game : library.trainingGames) chain.push_back(&game);
    for (std::size_t at = 0; at < chain.size(); ++at) {
        learn::Lesson const& lesson = *chain[at];
        SCOPED_TRACE(lesson.id);
        for (learn::Step const& step : lesson.steps) {
            if (!step.done) continue;
            EXPECT_EQ(learn::auditCondition(*step.done, learn::stepAccess(step)), std::vector<std::string>{})
                << step.title;
        }
        // The last lesson has no successor, so the loop must go on before chain[at + 1] is read.
        if (at + 1 == chain.size()) {
            EXPECT_EQ(lesson.suggest, "");
            continue;
        }
        learn::Lesson const& next = *chain[at + 1];
        // A suggestion is written as the kind's name, a colon and the id. The kind is taken from
        // the next lesson, so the last tutorial has to name a training game.
        EXPECT_EQ(lesson.suggest, std::string(learn::lessonKindName(next.kind)) + ":" + next.id);
    }
}

TEST_F(LessonRunnerTest, ATrainingGameLostOnItsConditionEndsLostAndKeepsNoPlace) {
    // Thirty colonies are out of the sample empire's reach, while the fail condition holds from
    // the start. That leaves losing as the one way this game can end.
    LessonRunner runner(readTutorial(R"(title = "Lose"
[[objective]]
text = "Found thirty colonies"
when = { colonies = 30 }
[fail]
when = { turn = 0 }
)", learn::LessonKind::Training), session);
    // Making the runner judges nothing yet; the first update does, and it reports the end through
    // its flags.
    EXPECT_FALSE(runner.finished());
    EXPECT_EQ(runner.update(learn::UiFacts{}) & learn::LessonProgress::Ended, learn::LessonProgress::Ended);
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.outcome(), 3);
    EXPECT_FALSE(runner.gate(LessonGateInput{}).on);
    // A game that is over must leave no place to resume from, whether it was lost, as here, or
    // won, as in the next test.
    EXPECT_FALSE(lessonProgress(learn::LessonKind::Training, "t"));
    EXPECT_FALSE(isLessonDone(learn::LessonKind::Training, "t")) << "a lost training game is not recorded won";
    EXPECT_EQ(runner.update(learn::UiFacts{}), 0u) << "nothing changed since the last update";
}

TEST_F(LessonRunnerTest, ATrainingGameWonIsRecordedAndItsPagesAndHintsPageAsThePanelShowsThem) {
    LessonRunner runner(readTutorial(R"(title = "Win"
[[objective]]
text = "Hold a colony"
when = { colonies = 1 }
[[objective]]
text = "Reach turn 2"
when = { turn = 2 }
by_turn = 4
[[page]]
turn = 0
series = "briefing"
title = "One"
text = "First."
[[page]]
turn = 0
series = "briefing"
title = "Two"
text = "Second."
[[page]]
turn = 1
series = "reports"
title = "Report"
text = "A year on."
[[hint]]
title = "Wait"
text = "End a turn."
when = { turn = 0 }
[[hint]]
title = "Again"
text = "End another."
when = { turn = 0 }
)", learn::LessonKind::Training), session);
    // The pages and hints hang on the turn, so the game is put at turn 0 whatever turn the sample
    // state starts on.
    session.state.turn = 0;
    ++session.changeCounter;
    runner.update(learn::UiFacts{});
    // This is a reference to the runner's own progress, so the checks below see each change
    // without asking for it again.
    learn::LessonProgress const& progress = runner.progress();
    // Pages are numbered in file order across the series: 0 and 1 are the briefing, 2 is the
    // report.
    ASSERT_EQ(progress.currentPage, std::optional<std::size_t>(0)) << "the briefing comes first";
    runner.previousPage();
    EXPECT_EQ(progress.currentPage, std::optional<std::size_t>(0)) << "nothing before the first page";
    runner.nextPage();
    EXPECT_EQ(progress.currentPage, std::optional<std::size_t>(1));
    // Paging stays within a series, so Next on the second briefing page does not lead to the
    // report.
    runner.nextPage();
    EXPECT_EQ(progress.currentPage, std::optional<std::size_t>(1)) << "the report is of another series";
    runner.closePage();
    EXPECT_FALSE(progress.currentPage);
    runner.showLastPage();
    EXPECT_EQ(progress.currentPage, std::optional<std::size_t>(1)) << "the last page reached comes back";
    // Both hints ask for turn 0 and are due together. The list holds their indexes, so after the
    // first is dismissed its front is 1.
    ASSERT_EQ(progress.dueHints.size(), 2u);
    runner.dismissHint();
    EXPECT_EQ(progress.dueHints.front(), 1u) << "the next due hint follows";
    // The second of these calls finds no hint left and must do no harm.
    runner.dismissHint();
    runner.dismissHint();
    EXPECT_TRUE(progress.dueHints.empty());
    EXPECT_EQ(runner.readMoreTarget(), "") << "a training game has no step to read more of";

    // The turn jumps from 0 to 2. The report of turn 1 is passed over by the jump but still has to
    // appear, and turn 2 is within the objective's limit of 4, so the game is won in the same
    // update.
    session.state.turn = 2;
    ++session.changeCounter;
    EXPECT_NE(runner.update(learn::UiFacts{}) & learn::LessonProgress::Ended, 0u);
    EXPECT_EQ(progress.currentPage, std::optional<std::size_t>(2)) << "the report reached on the way shows";
    EXPECT_EQ(runner.outcome(), 2);
    // Turn 2 is written as the date 2400.2 in the text.
    EXPECT_EQ(progress.outcomeText, "Every objective was met by 2400.2.");
    EXPECT_TRUE(isLessonDone(learn::LessonKind::Training, "t")) << "a training game won is recorded won";
    EXPECT_FALSE(lessonProgress(learn::LessonKind::Training, "t"));
}

TEST_F(LessonRunnerTest, ReadMoreLeadsToTheManualPageOfTheStepOnShow) {
    LessonRunner runner(readTutorial(R"(title = "More"
[[step]]
title = "One"
text = "Read."
manual = "galaxy#warp-points"
[[step]]
title = "Two"
text = "Read on."
)"), session);
    // The target is there from the start, before any update, since it depends on the step shown
    // and not on the game.
    EXPECT_EQ(runner.readMoreTarget(), "galaxy#warp-points");
    runner.next();
    EXPECT_EQ(runner.readMoreTarget(), "") << "a step without a page offers none";
    // Going back leaves step 1 as the one reached, and that step has no manual page; the target
    // returning shows that the step on show decides.
    runner.back();
    EXPECT_EQ(runner.readMoreTarget(), "galaxy#warp-points") << "the step on show, not the one reached";
    runner.offerNextLesson("Fleets");
    EXPECT_EQ(runner.nextLessonTitle(), "Fleets");
}

TEST_F(LessonRunnerTest, APanelHintLeadsToATargetInAClosedOrCoveredWindow) {
    LessonRunner runner(readTutorial(R"(title = "Hints"
[[step]]
title = "Planets"
text = "Open the planets."
highlight = ["planets:list"]
done = { window = "planets" }
)"), session);
    // Only the button that opens the Planets window has an area. The target has none, so its
    // window is taken to be closed.
    LessonGateInput input;
    input.areas = {TagArea{"command:planets", script::Rect{10, 10, 40, 30}}};
    (void)runner.gate(input);
    // The hint is worked out from the areas given to gate, so gate must run before the text is
    // read; its own result does not matter here.
    EXPECT_EQ(runner.hintText(),
              "What to press is in the **Planets** window: open it with the **Planets** button.");

    // Now the target is on screen, but its centre (125, 125) lies inside the Galaxy Map window's
    // area.
    input.areas = {TagArea{"command:planets", script::Rect{10, 10, 40, 30}},
                   TagArea{"planets:list", script::Rect{50, 50, 200, 200}},
                   TagArea{"window:galaxy-map", script::Rect{0, 0, 640, 480}},
                   TagArea{"galaxy-map:close", script::Rect{600, 0, 640, 20}}};
    // The window in front comes last in the list, so here the Galaxy Map covers the Planets
    // window.
    input.openWindows = {"planets", "galaxy-map"};
    (void)runner.gate(input);
    EXPECT_EQ(runner.hintText(),
              "The **Galaxy Map** window stands in front of what to press: close it first (Esc).");

    // The Planets window moves to the front, and cutting the list to two drops both Galaxy Map
    // areas, leaving the opener and the target.
    input.openWindows = {"galaxy-map", "planets"};
    input.areas.resize(2);
    (void)runner.gate(input);
    EXPECT_EQ(runner.hintText(), "") << "the target is in reach";
    // The offer begins exactly at the limit: one below it is too early, the limit itself is
    // enough.
    EXPECT_FALSE(runner.skipOffered(LessonRunner::kSkipOfferAfter - 1));
    EXPECT_TRUE(runner.skipOffered(LessonRunner::kSkipOfferAfter))
        << "a step that waits on the player is offered for skipping in the end";
}

TEST_F(LessonRunnerTest, KeepsTheNewestInputsTheGateLetThrough) {
    LessonRunner runner(threeSteps(), session);
    runner.takeChord("", 0.5);
    EXPECT_TRUE(runner.inputs().empty()) << "a key without a name is no chord";
    // Four more clicks than are kept, and the chord after them makes five too many. The clicks
    // carry x from 0 upwards, so 0 to 4 are dropped and the oldest one left has x 5.
    std::size_t const taken = LessonRunner::kLessonInputsKept + 4;
    for (std::size_t n = 0; n < taken; ++n) runner.takeClick(script::Point{static_cast<float>(n), 2}, 1.0);
    runner.takeChord("F12", 2.0);
    ASSERT_EQ(runner.inputs().size(), LessonRunner::kLessonInputsKept);
    EXPECT_EQ(runner.inputs().front().at, (script::Point{5, 2})) << "the oldest go first";
    // A chord is kept with a default point, its name and its time; the name is what sets it apart
    // from a click.
    EXPECT_EQ(runner.inputs().back(), (LessonInput{{}, "F12", 2.0}));
    EXPECT_FALSE(runner.inputs().back().click());
}

// A target two windows away: the hint names the buttons in the order to
// press them, by the labels they carry.
TEST_F(LessonRunnerTest, AHintTwoWindowsAwayNamesBothButtonsByTheirLabels) {
    LessonRunner runner(readTutorial(R"(title = "Hints"
[[step]]
title = "A tree"
text = "Look at the tree."
highlight = ["tech-tree:list"]
done = { window = "tech-tree" }
)"), session);
    LessonGateInput input;
    // Neither the Tech Tree window nor the Research window that leads to it is open, so just the
    // main window's button has an area. The second button must be named although it is not on
    // screen yet.
    input.areas = {TagArea{"command:research", script::Rect{10, 10, 40, 30}}};
    (void)runner.gate(input);
    EXPECT_EQ(runner.hintText(), "What to press is in the **Tech Tree** window: open it with the **Research** "
                                 "button, then the **Tech Tree** button.");
}

TEST(LessonRunner, AStepsWindowsOpenSoThatEachOpensTheNext) {
    learn::Step step;
    // "create-design:hull" is named before "designs:create", yet the Designs window must come
    // first because its button opens the other. The tactical combat window and the panel tag add
    // no window to the order.
    step.highlight = {"create-design:hull", "tactical-combat:orders", "panel:system"};
    step.allow = {"designs:create", "window:planets"};
    EXPECT_EQ(stepWindowOrder(step), (std::vector<std::string_view>{"designs", "create-design", "planets"}));
    std::vector<std::string_view> const named = {"designs", "planets"};
    // A "window:" tag names its window after the colon, other tags before it. Either way the
    // window must be in the given list: "research" is not, so the answer is empty.
    EXPECT_EQ(stepWindowOfTag("window:planets", named), "planets");
    EXPECT_EQ(stepWindowOfTag("designs:create", named), "designs");
    EXPECT_EQ(stepWindowOfTag("research:list", named), "");
}

}  // namespace
}  // namespace vastrel::client::classic
