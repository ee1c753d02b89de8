// The lesson check and audit of a tutorial step, the classic mode run by the
// App in a window of the virtual screen on the test installation with a
// learning source of the tests': the line printed once, in the sixth frame
// after the step's windows opened, and the end of the run after it; "ok"
// and exit 0 when every tag is on screen, the missing tags and exit 1 when
// not; the tags some games do not show; the audit's end line; and the
// probe's audit only while a step runs.

#include "client/classic/mode/classic_mode_object.h"
#include "game/codec/state_digest.h"
#include "learn/library.h"
#include "learn/source.h"
#include "support/test_files.h"

#include "classic_mode_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

fs::path const kLearnSteps = fs::path(VASTREL_TEST_DATA) / "learn-steps";

struct CheckRun {
    std::int32_t exitCode = -1;
    std::vector<std::string> lines;  // the "lesson-" lines of standard output
    int frames = 0;
    int checkFrame = 0;  // the frame in which the check ran
    std::vector<classic::TagRecord> tags;
};

// `tutorial` "ID:N" from the learning source; the run ends after the check
// unless `goOn`, then after twelve frames.
CheckRun runCheck(fs::path const& learnDir, std::string const& tutorial, bool audit, bool goOn = false) {
    AppOptions options = test::installed();
    options.learnDir = learnDir.string();
    options.tutorial = tutorial;
    options.lessonCheck = true;
    options.lessonAudit = audit;
    CheckRun result;
    ClassicMode* running = nullptr;
    ::testing::internal::CaptureStdout();
    test::ModeRun const run = test::runClassicMode(
        options,
        [&](ClassicMode& mode) {
            running = &mode;
            if (goOn) mode.options.quitAfterCheck = false;
        },
        [&] {
            ++result.frames;
            if (running->checkFrames() == 6 && result.checkFrame == 0) result.checkFrame = result.frames;
            if (running->uiContext() == nullptr) return;
            result.tags = running->uiContext()->tags;
        },
        12);
    std::istringstream output(::testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(output, line);) {
        if (line.starts_with("lesson-")) result.lines.push_back(line);
    }
    EXPECT_EQ(run.error, "");
    EXPECT_TRUE(run.gameRan);
    result.exitCode = run.exitCode;
    return result;
}

// The count after "areas=", for the line expected.
std::string areasOf(std::string const& line) {
    std::size_t const at = line.find("areas=");
    if (at == std::string::npos) return "";
    return line.substr(at + 6, line.find(' ', at) - at - 6);
}

TEST(LessonCheck, OneLineInTheSixthFrameThenTheEndOfTheRun) {
    CheckRun const ended = runCheck(kLearnSteps, "five-steps:2", false);
    EXPECT_EQ(ended.exitCode, 0);
    ASSERT_EQ(ended.lines.size(), 1U);
    EXPECT_EQ(ended.lines[0], "lesson-check five-steps:2 areas=" + areasOf(ended.lines[0]) + " ok");
    EXPECT_NE(areasOf(ended.lines[0]), "0");
    EXPECT_EQ(ended.checkFrame, 6);
    EXPECT_EQ(ended.frames, 6);

    CheckRun const kept = runCheck(kLearnSteps, "five-steps:2", false, true);
    EXPECT_EQ(kept.exitCode, 0);
    EXPECT_EQ(kept.lines, ended.lines);
    EXPECT_EQ(kept.checkFrame, 6);
    EXPECT_GT(kept.frames, 6);
}

TEST(LessonCheck, TheAuditEndsWithTheLayout) {
    CheckRun const run = runCheck(kLearnSteps, "five-steps:1", true);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 2U);
    EXPECT_TRUE(run.lines[0].starts_with("lesson-check five-steps:1 areas=")) << run.lines[0];
    EXPECT_EQ(run.lines[1], "lesson-audit five-steps:1 end flags=0 unmatched=0 layout=1024x768");
}

// A tutorial of the tests' own, made from what the screen of a plain step shows.
class LessonCheckScreen : public ::testing::Test {
protected:
    void SetUp() override {
        CheckRun const plain = runCheck(kLearnSteps, "five-steps:1", false);
        for (classic::TagRecord const& tag : plain.tags) {
            if (!tag.text.starts_with("lesson:") && tag.min.x < tag.max.x && tag.min.y < tag.max.y) {
                clear = tag.text;
                break;
            }
        }
        ASSERT_FALSE(clear.empty());
    }

    // One step of its own, as the lesson files write it.
    fs::path tutorial(std::string const& lists) {
        temp.write("tutorials/01-checks.toml", "title = \"Checks\"\nsummary = \"Checked\"\nminutes = 1\n\n"
                                               "[[step]]\ntitle = \"One\"\ntext = \"The step.\"\n" +
                                                   lists);
        return temp.path();
    }

    vastrel::test::TempFolder temp;
    std::string clear;  // a tag on screen
};

TEST_F(LessonCheckScreen, AllShownIsOkAndTheSituationalOnesAreNamed) {
    CheckRun const run = runCheck(tutorial("highlight = [\"" + clear +
                                           "\"]\nallow = [\"communicate:message-type:*\"]\n"
                                           "show = [\"communicate:message-type\", \"report:colony\"]\n"),
                                  "checks:1", false);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1U);
    std::string const line = run.lines[0];
    EXPECT_EQ(line, "lesson-check checks:1 areas=" + areasOf(line) +
                        " ok situational: communicate:message-type:* communicate:message-type report:colony");
}

TEST_F(LessonCheckScreen, AMissingTagFailsTheCheck) {
    CheckRun const run =
        runCheck(tutorial("highlight = [\"" + clear + "\", \"status:scenario\"]\n"), "checks:1", false);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 1U);
    EXPECT_EQ(run.lines[0], "lesson-check checks:1 areas=" + areasOf(run.lines[0]) + " missing: status:scenario");
}

TEST(LessonCheck, TheProbesAuditOnlyWhileAStepRuns) {
    std::vector<std::string> front{"not asked"};
    test::ModeRun const fronts = test::runFrames(
        false, [](ClassicMode& mode) { mode.options.probeOn = true; },
        [&](ClassicMode& mode, int frame) {
            if (frame == 2) front = mode.probe()->lessonAudit();
        },
        3);
    EXPECT_EQ(fronts.exitCode, 0);
    EXPECT_TRUE(front.empty());

    std::vector<std::string> inGame{"not asked"};
    std::vector<std::string> inLesson;
    test::ModeRun const run = test::runFrames(
        true,
        [](ClassicMode& mode) {
            mode.options.probeOn = true;
            mode.learning->library = learn::loadLibrary(learn::DirectorySource(kLearnSteps));
        },
        [&](ClassicMode& mode, int frame) {
            if (frame == 2) {
                inGame = mode.probe()->lessonAudit();
                ASSERT_EQ(mode.startLesson(learn::LessonKind::Tutorial, "five-steps", false), std::nullopt);
                mode.lessonRunner()->moveTo(3);
            }
            if (frame == 4) inLesson = mode.probe()->lessonAudit();
        },
        6);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(inGame.empty());
    // The fourth step reads the report, which it neither outlines nor lets
    // the player use.
    ASSERT_EQ(inLesson.size(), 2U);
    EXPECT_TRUE(
        inLesson[0].starts_with("lesson-audit five-steps:4 B ref \"the report\": tag panel:report (on screen, "))
        << inLesson[0];
    EXPECT_TRUE(inLesson[0].ends_with(" FLAG: named by the text but not to be seen clearly")) << inLesson[0];
    EXPECT_EQ(inLesson[1], "lesson-audit five-steps:4 end flags=1 unmatched=0 layout=1024x768");
}

// Asked for in the middle of a step, the audit leaves the game and the lock
// as they were, and asked twice it says the same.
TEST(LessonCheck, TheAuditChangesNeitherTheGameNorTheLock) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    std::uint64_t digestBefore = 0;
    std::uint64_t digestAfter = 1;
    classic::InputLock lockBefore;
    classic::InputLock lockAfter;
    test::ModeRun const run = test::runFrames(
        true,
        [](ClassicMode& mode) {
            mode.options.probeOn = true;
            mode.learning->library = learn::loadLibrary(learn::DirectorySource(kLearnSteps));
        },
        [&](ClassicMode& mode, int frame) {
            if (frame == 2) {
                ASSERT_EQ(mode.startLesson(learn::LessonKind::Tutorial, "five-steps", false), std::nullopt);
                mode.lessonRunner()->moveTo(1);
            }
            if (frame == 5) {
                ASSERT_NE(mode.session(), nullptr);
                digestBefore = game::stateDigest(mode.session()->state);
                lockBefore = mode.lessonGate();
                first = mode.probe()->lessonAudit();
                second = mode.probe()->lessonAudit();
                digestAfter = game::stateDigest(mode.session()->state);
                lockAfter = mode.lessonGate();
            }
        },
        7);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(lockBefore.on);
    EXPECT_EQ(digestAfter, digestBefore);
    EXPECT_EQ(lockAfter, lockBefore);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().substr(0, first.back().find(" end ")), "lesson-audit five-steps:2");
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace vastrel::client
