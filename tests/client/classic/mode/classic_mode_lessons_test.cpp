// Lessons in the classic mode without a window, on the sample data set and
// the tests' learning source of five plain steps: the errors of a lesson
// that cannot start, a tutorial's place kept when the game is left and
// resumed there, kept progress that can no longer resume, what keeps
// nothing, a save that fails, a finished tutorial, the lock of a tutorial
// and none with "free_play" or in a training game, and the manual key in
// front of the manual window. The program's user folder is the start-up
// tests' (one of this run's).

#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "core/log.h"
#include "lesson_mode.h"

#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using learn::LessonKind;

// Checks how a lesson starts, keeps its place, resumes, ends and locks input, by calling the mode
// directly instead of running frames. Most tests take the same path: start a lesson, move its
// runner to a step, leave the game, then look at the kept progress, the saved game and the log.
// Progress and settings live outside the mode and outlast it, so the fixture forgets the progress
// around each test, and a test that turns free play on turns it off again. Steps count from zero
// in the code and from one in the log, so index 3 is logged as step 4.
constexpr char const* kTutorial = "five-steps";

// The mode on its intro screen.
std::unique_ptr<ClassicMode> startMode() { return test::startLessonMode(); }

// Matches a part of a line, so callers put the level in front, as in "warn ] ", to check the
// severity along with the words.
bool logged(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

// Each test starts with nothing kept.
class ModeLessons : public ::testing::Test {
protected:
    // Forgetting comes before the mode is built, so the mode cannot start with progress left by an
    // earlier run that ended before its TearDown.
    void SetUp() override {
        classic::forgetLessonProgress(LessonKind::Tutorial, kTutorial);
        classic::forgetLessonProgress(LessonKind::Training, "short");
        mode = startMode();
        ASSERT_NE(mode, nullptr);
    }
    // The mode goes first, so whatever its destruction does is over before the progress is
    // forgotten.
    void TearDown() override {
        mode.reset();
        classic::forgetLessonProgress(LessonKind::Tutorial, kTutorial);
        classic::forgetLessonProgress(LessonKind::Training, "short");
    }

    // The tutorial started to keep its place, left at that step.
    void leaveAt(std::size_t step) {
        // The last argument asks for the place to be kept; with false, leaving the game keeps
        // nothing. A failed ASSERT ends only this helper, and the calling test goes on.
        ASSERT_EQ(mode->startLesson(LessonKind::Tutorial, kTutorial, true), std::nullopt);
        ASSERT_NE(mode->lessonRunner(), nullptr);
        mode->lessonRunner()->moveTo(step);
        // The place is recorded on leaving, not on moving, so callers look for progress only after
        // this.
        mode->leaveGame(classic::FrontId::Intro);
    }

    std::unique_ptr<ClassicMode> mode;
};

// startLesson returns the message to show, or nullopt once the lesson runs. The name is looked up
// first, then the race, so the race error needs a tutorial that exists.
TEST_F(ModeLessons, ALessonThatCannotStartSaysWhy) {
    EXPECT_EQ(mode->startLesson(LessonKind::Tutorial, "nope", true),
              "No tutorial named 'nope' (there are: five-steps).");
    EXPECT_EQ(mode->startLesson(LessonKind::Training, "nope", true),
              "No training game named 'nope' (there are: short).");
    // Only this mode's own library is changed; the next test builds a new mode.
    mode->learning->library.tutorials[0].setup.race = "No Such Race";
    EXPECT_EQ(mode->startLesson(LessonKind::Tutorial, kTutorial, true),
              "The tutorial 'five-steps' plays the race 'No Such Race', which this data set does not have.");
    mode->learning->library = learn::Library{};
    EXPECT_EQ(mode->startLesson(LessonKind::Tutorial, "nope", true), "No tutorial named 'nope' (none are installed).");
    EXPECT_FALSE(mode->gameRunning());
}

TEST_F(ModeLessons, ATutorialLeftAtAStepResumesThere) {
    leaveAt(3);
    EXPECT_TRUE(logged("info ] Kept the place in the tutorial 'five-steps' at step 4"));
    std::optional<classic::KeptLesson> const kept = classic::lessonProgress(LessonKind::Tutorial, kTutorial);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->step, 3u);
    EXPECT_EQ(kept->value, 3u);
    EXPECT_TRUE(fs::is_regular_file(classic::lessonSavePath(LessonKind::Tutorial, kTutorial)));
    EXPECT_TRUE(classic::classicSettings().started);

    // Resuming takes no step: it comes from the kept progress, and the runner has to be back at
    // index 3.
    EXPECT_EQ(mode->resumeLesson(LessonKind::Tutorial, kTutorial), std::nullopt);
    ASSERT_NE(mode->lessonRunner(), nullptr);
    EXPECT_EQ(mode->lessonRunner()->reachedStep(), 3u);
    EXPECT_TRUE(mode->keepsLessonPlace());
    EXPECT_TRUE(mode->lessonMessage.empty());
    EXPECT_TRUE(logged("info ] Resumed the tutorial 'five-steps' at step 4"));
}

TEST_F(ModeLessons, KeptProgressThatCannotResumeStartsAgainAndSaysWhy) {
    struct Case {
        char const* what;
        std::function<void(ClassicMode&)> spoil;
        char const* reason;
    };
    // Each case breaks one thing resuming depends on, after the place has been kept: the lesson's
    // content, the presence of the save, or its readability.
    std::vector<Case> const cases = {
        {"a changed lesson",
         [](ClassicMode& m) { m.learning->library.tutorials[0].steps[1].keys.push_back("Escape"); },
         "The lesson has changed since you left it"},
        {"a saved game gone",
         [](ClassicMode&) { fs::remove(classic::lessonSavePath(LessonKind::Tutorial, kTutorial)); },
         "Its saved game is missing"},
        {"a saved game that cannot be read",
         [](ClassicMode&) {
             fs::path const save = classic::lessonSavePath(LessonKind::Tutorial, kTutorial);
             // Clears a copy set aside by an earlier run, so the one read at the end comes from
             // this case. The suffix goes onto a temporary path, and save itself stays as it is.
             fs::remove(fs::path(save) += ".bad");
             // The unnamed stream closes at the end of this statement, so the text is written out
             // before the resume reads the file.
             std::ofstream(save, std::ios::binary | std::ios::trunc) << "not a saved game";
         },
         "Its saved game tutorial-five-steps.gam could not be read and is kept as tutorial-five-steps.gam.bad"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new mode for each case, because the first one changes the library inside the mode.
        mode = startMode();
        leaveAt(3);
        c.spoil(*mode);
        // A failed resume is not an error to the caller: the lesson runs from step 0, nullopt
        // comes back, and the reason is left in lessonMessage.
        EXPECT_EQ(mode->resumeLesson(LessonKind::Tutorial, kTutorial), std::nullopt);
        EXPECT_EQ(mode->lessonMessage, std::string(c.reason) + ", so the lesson starts again from its first step.");
        ASSERT_NE(mode->lessonRunner(), nullptr);
        EXPECT_EQ(mode->lessonRunner()->reachedStep(), 0u);
        EXPECT_FALSE(classic::lessonProgress(LessonKind::Tutorial, kTutorial));
        EXPECT_FALSE(fs::exists(classic::lessonSavePath(LessonKind::Tutorial, kTutorial)));
        EXPECT_TRUE(logged(std::string("warn ] The tutorial 'five-steps' cannot resume at step 4: ") + c.reason));
    }
    // The unreadable one is kept beside where it was, as it was.
    fs::path const aside = fs::path(classic::lessonSavePath(LessonKind::Tutorial, kTutorial)) += ".bad";
    std::ifstream kept(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a saved game");
}

TEST_F(ModeLessons, ATrainingGameAFirstStepAndAFailedSaveKeepNothing) {
    ASSERT_EQ(mode->startLesson(LessonKind::Training, "short", true), std::nullopt);
    mode->lessonRunner()->moveTo(3);
    mode->leaveGame(classic::FrontId::Intro);
    EXPECT_FALSE(classic::lessonProgress(LessonKind::Training, "short"));

    // Leaving at the first step keeps nothing even when asked to, since there is no progress to
    // return to.
    leaveAt(0);
    EXPECT_FALSE(classic::lessonProgress(LessonKind::Tutorial, kTutorial));
    EXPECT_FALSE(fs::exists(classic::lessonSavePath(LessonKind::Tutorial, kTutorial)));

    // A folder where the saved game goes: the save fails.
    fs::path const save = classic::lessonSavePath(LessonKind::Tutorial, kTutorial);
    // The folder inside makes the obstacle a directory that is not empty, which can neither be
    // opened as a file nor removed by a plain remove.
    fs::create_directories(save / "in-the-way");
    leaveAt(2);
    EXPECT_TRUE(logged("warn ] Could not keep the place in the tutorial 'five-steps': "));
    EXPECT_FALSE(classic::lessonProgress(LessonKind::Tutorial, kTutorial));
    // Needs remove_all because of the inner folder; left in place, it would block the saves of
    // later tests.
    fs::remove_all(save);

    // Started without keeping its place, as "--tutorial=five-steps:3" does.
    ASSERT_EQ(mode->startLesson(LessonKind::Tutorial, kTutorial, false), std::nullopt);
    mode->lessonRunner()->moveTo(3);
    mode->leaveGame(classic::FrontId::Intro);
    EXPECT_FALSE(classic::lessonProgress(LessonKind::Tutorial, kTutorial));
}

TEST_F(ModeLessons, AFinishedTutorialForgetsItsProgress) {
    leaveAt(3);
    ASSERT_TRUE(classic::lessonProgress(LessonKind::Tutorial, kTutorial));
    ASSERT_EQ(mode->resumeLesson(LessonKind::Tutorial, kTutorial), std::nullopt);
    classic::LessonRunner& runner = *mode->lessonRunner();
    // Resumed at index 3 of five steps, the first next goes to index 4, the last step, and the
    // second one finishes the tutorial.
    runner.next();
    runner.next();
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.outcome(), 1);
    mode->leaveGame(classic::FrontId::Intro);
    EXPECT_FALSE(classic::lessonProgress(LessonKind::Tutorial, kTutorial));
    EXPECT_FALSE(fs::exists(classic::lessonSavePath(LessonKind::Tutorial, kTutorial)));
}

TEST_F(ModeLessons, FreePlayComputesNoGateAndLeavesKeyboardNavigationOn) {
    // No window has set up ImGui here, so the test makes the context whose navigation flag the
    // gate is to change.
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    classic::ClassicSettings& chosen = classic::classicSettings();
    // Set before the start so that the check after it can see startLesson switch it off.
    chosen.free_play = true;
    ASSERT_EQ(mode->startLesson(LessonKind::Tutorial, kTutorial, false), std::nullopt);
    EXPECT_FALSE(chosen.free_play) << "starting a lesson switches free play off";

    // No frames run here, so a change of the setting reaches the gate only through this call.
    mode->updateLessonGate(*mode->uiContext());
    EXPECT_TRUE(mode->lessonGate().on);
    EXPECT_TRUE(mode->keyboardNavSuspended());
    EXPECT_EQ(io.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard, 0);

    chosen.free_play = true;
    mode->updateLessonGate(*mode->uiContext());
    EXPECT_FALSE(mode->keyboardNavSuspended());
    EXPECT_NE(io.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard, 0);
    EXPECT_FALSE(mode->lessonGate().on);
    chosen.free_play = false;
    // The mode goes before the context, so its destruction cannot meet an ImGui context already
    // destroyed. TearDown's second reset then does nothing.
    mode.reset();
    ImGui::DestroyContext(context);
}

TEST_F(ModeLessons, TheLockHoldsATutorialsInputButNeitherFreePlayNorATrainingGame) {
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.key = SDLK_A;
    key.key.scancode = SDL_SCANCODE_A;
    key.key.down = true;
    SDL_Event pressed{};
    pressed.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    pressed.button.button = SDL_BUTTON_LEFT;
    pressed.button.down = true;
    pressed.button.x = 3;
    pressed.button.y = 3;
    // A copy of the press, so button and position match and the two count as one click.
    SDL_Event released = pressed;
    released.type = SDL_EVENT_MOUSE_BUTTON_UP;
    released.button.down = false;
    SDL_Event text{};
    text.type = SDL_EVENT_TEXT_INPUT;

    ASSERT_EQ(mode->startLesson(LessonKind::Tutorial, kTutorial, false), std::nullopt);
    mode->updateLessonGate(*mode->uiContext());
    ASSERT_TRUE(mode->lessonGate().on);
    // Game as the outcome means the event was held back from the interface; Interface means it got
    // through.
    EXPECT_EQ(mode->handleEvent(key), script::EventOutcome::Game);
    EXPECT_EQ(mode->handleEvent(text), script::EventOutcome::Game);
    EXPECT_EQ(mode->handleEvent(pressed), script::EventOutcome::Game);
    EXPECT_TRUE(mode->lockMemory().refused);

    classic::ClassicSettings& chosen = classic::classicSettings();
    chosen.free_play = true;
    mode->updateLessonGate(*mode->uiContext());
    EXPECT_FALSE(mode->lessonGate().on);
    // The release follows its press even though the lock is now off; otherwise the interface would
    // get a release without a press. The loop below sends the pair again, and this time both get
    // through.
    EXPECT_EQ(mode->handleEvent(released), script::EventOutcome::Game) << "its press was swallowed";
    for (SDL_Event const& event : {key, text, pressed, released}) {
        EXPECT_EQ(mode->handleEvent(event), script::EventOutcome::Interface);
    }
    // Off before the training game starts, so the open gate below comes from the kind of lesson
    // and not from this setting.
    chosen.free_play = false;

    ASSERT_EQ(mode->startLesson(LessonKind::Training, "short", false), std::nullopt);
    mode->updateLessonGate(*mode->uiContext());
    EXPECT_FALSE(mode->lessonGate().on);
    for (SDL_Event const& event : {key, text, pressed, released}) {
        EXPECT_EQ(mode->handleEvent(event), script::EventOutcome::Interface);
    }
}

TEST_F(ModeLessons, TheManualKeyOpensThePageOfTheFrontWindowButNeverOverTheManual) {
    ASSERT_EQ(mode->startLesson(LessonKind::Tutorial, kTutorial, false), std::nullopt);
    mode->showManualForFront();
    ASSERT_EQ(mode->openWindowIds(), std::vector<classic::ScreenId>{classic::ScreenId::Manual});
    // The manual itself is now the front window, so the second call must leave the list at exactly
    // one entry.
    mode->showManualForFront();
    EXPECT_EQ(mode->openWindowIds(), std::vector<classic::ScreenId>{classic::ScreenId::Manual});
}

}  // namespace
}  // namespace vastrel::client
