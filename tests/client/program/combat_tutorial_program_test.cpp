// The combat tutorial as the program carries it: it reads without a
// problem and every step's condition can be reached with what the step lets
// the player use; and, played through by its input script in the built
// vastrel program on the virtual screen on the sample data set, each step is
// done with the game's own clicks and keys until the tutorial ends finished
// (the lesson panel's buttons are clicked over the battle's whole-screen
// window, so the panel has to stay in front of it).
#include "client/classic/windows/learn/learning_content.h"
#include "client/program_runs.h"
#include "learn/lesson_audit.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::runProgram;
using testing::TempFolder;

fs::path const kScript = fs::path(VASTREL_TEST_DATA).parent_path() / "lessons" / "06-combat.txt";

TEST(CombatTutorialProgram, TheBuiltInTutorialReadsAndEachStepCanBeDone) {
    TempFolder folder;
    std::unique_ptr<classic::LearningContent> const content = classic::loadLearningContent({}, folder.path());
    for (learn::Problem const& problem : content->library.problems) ADD_FAILURE() << problem.text();
    learn::Lesson const* const lesson = content->library.findLesson(learn::LessonKind::Tutorial, "combat");
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->title, "Combat");
    ASSERT_FALSE(lesson->steps.empty());
    for (learn::Step const& step : lesson->steps) {
        if (!step.done) continue;
        EXPECT_EQ(learn::auditCondition(*step.done, learn::stepAccess(step)), std::vector<std::string>{})
            << step.title;
    }
}

TEST(CombatTutorialProgram, TheScriptPlaysEveryStepToTheEnd) {
    TempFolder folder;
    Finished const run = runProgram(folder, {"--input-script=" + kScript.string(), "--script-output=" +
                                                                                      folder.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script 06-combat: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("The tutorial 'combat' ended: finished"), std::string::npos) << run.log;
    // A finished tutorial keeps no place to resume.
    EXPECT_EQ(run.log.find("Kept the place in the tutorial 'combat'"), std::string::npos) << run.log;
}

// Started from the Learn screen there is no battle yet: the first step, about
// the Tactical Combat window, sets up the practice battle itself.
TEST(CombatTutorialProgram, StartedWithoutABattleItsFirstStepBringsThePracticeBattle) {
    TempFolder folder;
    test::writeFile(folder.path() / "start.txt",
                       "options --tutorial=combat\n"
                       "wait-until { window = \"tactical-combat\" } within 300\n");
    Finished const run = runProgram(folder, {"--input-script=start.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script start: passed"), std::string::npos) << run.output << run.log;
}

}  // namespace
}  // namespace vastrel::client
