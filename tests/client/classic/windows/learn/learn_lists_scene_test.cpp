// The Learn lists' Tutorials page in a real window: three tutorials, the
// second done and the third left at its fifth step with its saved game, so
// the page opens on the third with its resume offer. The picture is held
// against the stored one, and an input script presses "Resume (step 3)" by
// its recorded item; the host's resume callback receives the lesson.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/kit_scene.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "client/classic/windows/learn/learn_lists.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "learn/step_windows.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using learn::LessonKind;
using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;

using LearnListsScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// Builds a tutorial whose steps have nothing but titles, which is enough for the list page; no
// step is played here.
learn::Lesson tutorial(std::string id, std::string title, std::int32_t minutes, std::vector<std::string> steps) {
    learn::Lesson lesson;
    lesson.kind = LessonKind::Tutorial;
    lesson.id = std::move(id);
    lesson.origin = "built in";
    lesson.title = std::move(title);
    lesson.summary = "Found a colony, raise its factories and send a scout to the next star.";
    lesson.minutes = minutes;
    for (std::string& step : steps) lesson.steps.emplace_back().title = std::move(step);
    return lesson;
}

TEST_F(LearnListsScene, TheTutorialsPageResumesAKeptPlace) {
    vastrel::test::TempFolder const folder;
    // Kept places and saved games go under this folder instead of the real user's. It is declared
    // after the folder, so the variable is restored before the folder is removed.
    vastrel::test::ScopedVariable const user("VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "user"));
    // The settings are one object shared by the whole process, so marks left by another test are
    // cleared before this one begins and its own are cleared at the end.
    ClassicSettings& settings = classicSettings();
    settings.resume.clear();
    settings.lessons_done.clear();

    LearningContent content;
    content.library.tutorials.push_back(tutorial("first-steps", "First Steps", 10, {"The main window", "End a turn"}));
    content.library.tutorials.push_back(tutorial("exploring", "Exploring", 15, {"Scouts", "Colony ships"}));
    content.library.tutorials.push_back(tutorial(
        "building", "Research and Construction", 20,
        {"Open the Planets window", "Pick a colony", "Queue a factory", "Set research", "Watch the queue",
         "End the turn"}));
    ASSERT_TRUE(markLessonDone(LessonKind::Tutorial, "exploring"));
    // A reference into the vector: adding another tutorial after this line could leave it
    // dangling.
    learn::Lesson const& kept = content.library.tutorials[2];
    // Both places count from 0: left at 4 is the fifth step, and resuming at 2 gives the button
    // "Resume (step 3)". The fingerprint is taken from the finished lesson, so its steps must not
    // change afterwards.
    ASSERT_TRUE(keepLessonProgress(kept, KeptLesson{4, 2, learn::lessonFingerprint(kept)}));
    // Resume is offered only when the saved game is there. The page does not need a real one: this
    // text is enough.
    vastrel::test::writeFile(lessonSavePath(kept.kind, kept.id), "a saved game");

    std::vector<std::pair<LessonKind, std::string>> resumed;
    std::vector<std::pair<LessonKind, std::string>> started;
    LearnHost host;
    host.content = &content;
    host.inGame = true;
    // Both callbacks record their calls, so the test can tell a resumed lesson from one started
    // over.
    host.startLesson = [&](LessonKind kind, std::string const& id) { started.emplace_back(kind, id); };
    host.resumeLesson = [&](LessonKind kind, std::string const& id) { resumed.emplace_back(kind, id); };
    host.openManual = [](std::string const&) {};
    LearnView view;

    KitScene scene(*device);
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "screenshot tutorials\n"
        "click item \"Resume (step 3)\"\n"
        "wait 3\n",
        "learn.vsc", problems);
    // The assertion below leaves the test at once, so the SDL backend has to be shut down before
    // it.
    if (!script) ImGui_ImplSDL3_Shutdown();
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    std::vector<std::string> const pictures =
        test::runScriptScene(*device, scene, runner, probe, "learn_lists", 120, [&] {
            // The dialog is built anew in each frame and ends with the callback, while the view
            // outlives the frames and keeps the page and the selection.
            Dialog dialog(scene.ui, "Learn###learn", DialogSize::Standard, 190);
            view.draw(dialog.painter, dialog, host);
        });
    // Recording and the backend are global state as well; they are ended before the results are
    // checked.
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();
    settings.resume.clear();
    settings.lessons_done.clear();

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"tutorials"}));
    EXPECT_EQ(resumed, (std::vector<std::pair<LessonKind, std::string>>{{LessonKind::Tutorial, "building"}}));
    EXPECT_TRUE(started.empty());
    // Nothing in the test selects a tutorial: the view chose the third by its kept place, although
    // the first is not done either.
    EXPECT_EQ(view.tutorial, "building");
}

}  // namespace
}  // namespace vastrel::client::classic
