// The in-game Learn and Manual windows on a Dear ImGui context without a
// window, made as the window registry makes them: the page a Learn window
// opens on, the question before a lesson replaces the game and the request
// it leaves, the Manual window's first target and history, the game's host
// opening windows and Help tabs, and both closing without learning content.
#include "client/app/no_boxes.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "client/classic/windows/learn/learn_windows.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "learn/links.h"
#include "learn/manual_page.h"
#include "learn/step_windows.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using learn::LessonKind;

// Drives the Learn and Manual screens frame by frame without a window, then reads the outcome back
// from recorded UI items and from a shared UiContext. The fixture fills a small library with a
// tutorial, a training game and two manual pages that link to each other. openLearn and openManual
// make the screen under test, click and frames move it on, and the context's opener stores the
// windows it is asked for. Item lookups see the last finished frame, so a test has to draw before
// it looks.
learn::Lesson lesson(LessonKind kind, std::string id) {
    learn::Lesson made;
    made.kind = kind;
    made.origin = "built in";
    made.title = "Lesson " + id;
    // Comes after the title is built, since the move leaves id in an unspecified state.
    made.id = std::move(id);
    made.summary = "What it teaches.";
    if (kind == LessonKind::Tutorial) {
        // Three steps give the resume test a second step to go back to; a training lesson stays
        // without steps.
        for (char const* task : {"Look", "Plan", "Act"}) made.steps.emplace_back().title = task;
    }
    return made;
}

class LearnWindows : public ::testing::Test {
protected:
    LearnWindows() {
        // The members are constructed before this body runs, so the ImGui context that GetIO needs
        // already exists.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        // Recording and the sound listener are program-wide, not part of the fixture, so the
        // destructor has to undo both for the next test.
        script::setItemRecording(true);
        setKitSoundListener([](std::string_view) {});
        content.library.tutorials.push_back(lesson(LessonKind::Tutorial, "first"));
        content.library.trainingGames.push_back(lesson(LessonKind::Training, "rush"));
        content.library.manualPages.push_back(learn::buildManualPage(
            "guide", "guide.md", "test",
            "# Guide\n\nOn to [the other page](other).\n\n## Tips\n\nThe tips, and [the planets](window:planets).\n"));
        content.library.manualPages.push_back(
            learn::buildManualPage("other", "other.md", "test", "# Other\n\nBack to [the guide](guide).\n"));
        ui.learningContent = &content;
        // Keeps the requests in order and opens nothing, so a test can compare the whole list of
        // windows asked for.
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args.text)); };
    }
    ~LearnWindows() override {
        // Undone here and not in the test that sets it, so that it is also reset when an ASSERT
        // ends that test early.
        setNoBoxes(false);
        setKitSoundListener({});
        script::setItemRecording(false);
    }

    bool frame() {
        ImGui::NewFrame();
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        bool const open = window->draw(ui);
        ImGui::Render();
        // Comes after the drawing: it ends the recording of this frame, whose items the lookups
        // then find.
        script::beginItemFrame();
        // Stays true once a draw has returned false, so one check at the end of a test covers the
        // frames before it.
        closed = closed || !open;
        return open;
    }
    void frames(int count) {
        for (int at = 0; at < count; ++at) frame();
    }
    // Clicks the centre of an item: edges at 100 and 140 give 120. A missing item fails the
    // ASSERT, which leaves only this helper; the calling test runs on.
    void click(std::string_view text) {
        frames(2);
        script::UiItem const* const found = item(text);
        ASSERT_NE(found, nullptr) << text;
        ImGuiIO& io = ImGui::GetIO();
        // The rectangle is read before the next frame, which records its items anew.
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame();
        // Press and release get a frame each, because an ImGui button by default acts on the
        // release over the item that took the press.
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        frames(3);
    }
    // Gives the first match in recording order or null; the tests use null as proof that something
    // is not shown.
    static script::UiItem const* item(std::string_view text) {
        for (script::UiItem const& each : script::recordedItems())
            if (script::itemCalled(each, text)) return &each;
        return nullptr;
    }
    static std::string shownPage() {
        for (script::UiItem const& each : script::recordedItems())
            if (each.text.starts_with("page:")) return each.text.substr(5);
        return {};
    }
    // Replaces the screen but leaves ui, opened and closed as they were, so a test that reuses
    // them clears old requests itself.
    void openLearn(std::string text) {
        ScreenArgs args;
        args.text = std::move(text);
        window = makeLearnScreen(ScreenId::Learn, std::move(args));
    }
    void openManual(std::string text) {
        ScreenArgs args;
        args.text = std::move(text);
        window = makeManualScreen(ScreenId::Manual, std::move(args));
    }

    // Destruction runs from the bottom up: the window goes before ui, ui before the content it
    // points to, and the ImGui context last.
    script::test::HeadlessImGui imgui;
    LearningContent content;
    UiContext ui;
    std::unique_ptr<Screen> window;
    std::vector<std::pair<ScreenId, std::string>> opened;
    bool closed = false;
};

TEST_F(LearnWindows, ScenariosAskedForInAGameShowTraining) {
    openLearn("scenarios");
    frames(2);
    EXPECT_NE(item("Start Game"), nullptr);
    EXPECT_EQ(item("Start Lesson"), nullptr);
    EXPECT_EQ(item("Scenarios"), nullptr);
    // An empty text opens the page with the tutorials, recognised by its "Start Lesson" button.
    openLearn("");
    frames(2);
    EXPECT_NE(item("Start Lesson"), nullptr);
}

TEST_F(LearnWindows, AnsweringTheQuestionDecidesWhetherALessonIsAsked) {
    openLearn("tutorials");
    click("Start Lesson");
    ASSERT_NE(item("No"), nullptr);
    click("No");
    // "No" must leave both requests empty and the window open, so that the same button can be
    // tried again below.
    EXPECT_FALSE(ui.lessonStartRequest.has_value());
    EXPECT_FALSE(ui.lessonResumeRequest.has_value());
    EXPECT_FALSE(closed);

    click("Start Lesson");
    click("Yes");
    ASSERT_TRUE(ui.lessonStartRequest.has_value());
    EXPECT_EQ(ui.lessonStartRequest->kind, LessonKind::Tutorial);
    EXPECT_EQ(ui.lessonStartRequest->id, "first");
    EXPECT_FALSE(ui.lessonResumeRequest.has_value());

    openLearn("training");
    // Drops the tutorial's request, so that the check below can only be met by the training game's
    // "Yes".
    ui.lessonStartRequest.reset();
    click("Start Game");
    click("Yes");
    ASSERT_TRUE(ui.lessonStartRequest.has_value());
    EXPECT_EQ(ui.lessonStartRequest->kind, LessonKind::Training);
    EXPECT_EQ(ui.lessonStartRequest->id, "rush");
}

TEST_F(LearnWindows, ResumingAKeptPlaceAsksFirstAndLeavesAResumeRequest) {
    vastrel::test::TempFolder const folder;
    // Declared after the folder and so destroyed first: the variable is restored before the folder
    // it names is removed.
    vastrel::test::ScopedVariable const user("VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "user"));
    ClassicSettings& settings = classicSettings();
    // The settings are shared by reference with other tests in the process, so entries left by
    // them are removed first.
    settings.resume.clear();
    settings.lessons_done.clear();
    learn::Lesson const& kept = content.library.tutorials[0];
    ASSERT_TRUE(keepLessonProgress(kept, KeptLesson{2, 1, learn::lessonFingerprint(kept)}));
    vastrel::test::writeFile(lessonSavePath(kept.kind, kept.id), "a saved game");

    openLearn("");
    click("Resume (step 2)");
    click("Yes");
    // Cleared before the first ASSERT on the result, so a failure there cannot leave the kept
    // place to later tests.
    settings.resume.clear();
    ASSERT_TRUE(ui.lessonResumeRequest.has_value());
    EXPECT_EQ(ui.lessonResumeRequest->kind, LessonKind::Tutorial);
    EXPECT_EQ(ui.lessonResumeRequest->id, "first");
    EXPECT_FALSE(ui.lessonStartRequest.has_value());
}

TEST_F(LearnWindows, WithoutBoxesEveryQuestionIsAnsweredNo) {
    setNoBoxes(true);
    openLearn("");
    click("Start Lesson");
    frames(2);
    EXPECT_FALSE(ui.lessonStartRequest.has_value());
    EXPECT_EQ(item("Yes"), nullptr);
    EXPECT_FALSE(closed);
}

TEST_F(LearnWindows, ReadOpensTheManualWindowAtTheChosenChapter) {
    openLearn("manual");
    click("Other##page");
    // Guards the next line, as back() on an empty vector is undefined.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), (std::pair<ScreenId, std::string>{ScreenId::Manual, "other"}));
}

TEST_F(LearnWindows, TheManualWindowOpensAtItsTargetAndKeepsItsHistory) {
    openManual("guide#tips");
    frames(3);
    EXPECT_EQ(shownPage(), "guide");
    click("link:other");
    EXPECT_EQ(shownPage(), "other");
    click("Back");
    EXPECT_EQ(shownPage(), "guide");
    click("Forward");
    EXPECT_EQ(shownPage(), "other");
    // Page links and history stay inside the window; the opener is not called for them.
    EXPECT_TRUE(opened.empty());
}

TEST_F(LearnWindows, WindowLinksOpenOnlyUnlockedAndKnownWindows) {
    openManual("guide#tips");
    ui.lessonLocked = true;
    click("link:window:planets");
    EXPECT_TRUE(opened.empty());
    ui.lessonLocked = false;
    click("link:window:planets");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::Planets);

    LearnHost const host = gameHost(ui);
    EXPECT_TRUE(host.inGame);
    EXPECT_TRUE(host.scenarios.empty());
    EXPECT_FALSE(host.startScenario);
    // Emptied so that the final comparison sees only what the host's own functions ask for.
    opened.clear();
    // An unknown window and a plain page link both open nothing through this host.
    host.openLink(learn::parseLink("window:nowhere"));
    host.openLink(learn::parseLink("other"));
    EXPECT_TRUE(opened.empty());
    host.openLink(learn::parseLink("help:weapons"));
    host.openManual("guide#tips");
    EXPECT_EQ(opened, (std::vector<std::pair<ScreenId, std::string>>{{ScreenId::Help, "weapons"},
                                                                      {ScreenId::Manual, "guide#tips"}}));
}

TEST_F(LearnWindows, WithoutLearningContentBothCloseWithoutDrawing) {
    // Without content the first draw returns false and records no item, for either window.
    ui.learningContent = nullptr;
    openLearn("");
    EXPECT_FALSE(frame());
    EXPECT_TRUE(script::recordedItems().empty());
    openManual("guide");
    EXPECT_FALSE(frame());
    EXPECT_TRUE(script::recordedItems().empty());
}

}  // namespace
}  // namespace vastrel::client::classic
