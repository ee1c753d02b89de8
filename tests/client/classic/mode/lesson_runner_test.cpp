// The lesson runner as the classic mode drives it before steps are gated:
// Next and Back page through the steps, Finish ends the lesson, a kept step
// is lowered to the last; and the windows a step works in, in the order
// that lets each open the next.
#include "client/classic/mode/lesson_runner.h"

#include "client/classic/session/classic_session.h"
#include "game/support/sample_states.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

learn::Lesson threeSteps() {
    learn::Lesson lesson;
    lesson.kind = learn::LessonKind::Tutorial;
    lesson.id = "three";
    lesson.steps.resize(3);
    return lesson;
}

TEST(LessonRunner, NextAndBackPageThroughTheStepsAndFinishEndsTheLesson) {
    ClassicSession const session(game::testing::sampleStateRules(), game::GameState{}, game::EmpireId{0},
                                 SessionMode::Local);
    LessonRunner runner(threeSteps(), session);
    runner.next();
    runner.next();
    EXPECT_EQ(runner.shownStep(), 2u);
    EXPECT_EQ(runner.reachedStep(), 2u);
    runner.back();
    runner.back();
    runner.back();
    EXPECT_EQ(runner.shownStep(), 0u) << "no step before the first";
    EXPECT_EQ(runner.reachedStep(), 2u) << "reading back keeps the step reached";
    runner.next();
    EXPECT_EQ(runner.shownStep(), 1u);
    EXPECT_FALSE(runner.finished());
    runner.next();
    runner.next();
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.outcome(), 1);
    EXPECT_EQ(runner.takeAsk(), LessonAsk::None);

    LessonRunner kept(threeSteps(), session);
    kept.moveTo(7);
    EXPECT_EQ(kept.shownStep(), 2u);
    EXPECT_EQ(kept.reachedStep(), 2u);
    EXPECT_TRUE(kept.gate(LessonGateInput{}).on) << "a tutorial's step holds the player's input";
    kept.next();
    EXPECT_FALSE(kept.gate(LessonGateInput{}).on) << "a finished lesson holds nothing";
}

TEST(LessonRunner, AStepsWindowsOpenSoThatEachOpensTheNext) {
    learn::Step step;
    step.highlight = {"create-design:hull", "tactical-combat:orders", "panel:system"};
    step.allow = {"designs:create", "window:planets"};
    EXPECT_EQ(stepWindowOrder(step), (std::vector<std::string_view>{"designs", "create-design", "planets"}));
    std::vector<std::string_view> const named = {"designs", "planets"};
    EXPECT_EQ(stepWindowOfTag("window:planets", named), "planets");
    EXPECT_EQ(stepWindowOfTag("designs:create", named), "designs");
    EXPECT_EQ(stepWindowOfTag("research:list", named), "");
}

}  // namespace
}  // namespace vastrel::client::classic
