// The Learn lists in a classic dialog on a Dear ImGui context without a
// window, read back from the recorded UI items and text areas: the pages
// and their button column, the done, next and step marks, the kept places
// that resume and those that cannot, the manual's chapters and the
// scenarios, and what reaches the host's callbacks. The kept places live in
// the classic preferences of a user folder of the test's own.
#include "client/classic/kit/dialog.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "client/classic/windows/learn/learn_lists.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "learn/manual_page.h"
#include "learn/step_windows.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using learn::LessonKind;
using Page = LearnView::Page;

// The step colours: grey for the steps before the resume place, yellow for the step at that place,
// and white for the rest, or for all steps when there is nothing to resume.
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kGrey = IM_COL32(160, 160, 160, 255);
constexpr ImU32 kYellow = IM_COL32(255, 217, 115, 255);

learn::Lesson lesson(LessonKind kind, std::string id, std::size_t steps = 6) {
    learn::Lesson made;
    made.kind = kind;
    made.origin = "built in";
    // The title has to be built before the id is moved from; the summary below reads the id from
    // its new home.
    made.title = "Lesson " + id;
    made.id = std::move(id);
    made.summary = "What " + made.id + " teaches.";
    made.minutes = 10;
    // A training game gets no steps, whatever count is passed.
    for (std::size_t at = 0; at < steps && kind == LessonKind::Tutorial; ++at) {
        made.steps.emplace_back().title = "Task " + std::to_string(at + 1);
    }
    return made;
}

// Draws the lists frame by frame and reads back what was recorded. The folder and its variable are
// declared first, so they are in place before the constructor body touches the settings, and they
// are undone after the destructor body has cleared them.
class LearnLists : public ::testing::Test {
protected:
    LearnLists() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        forgetAll();
        for (char const* id : {"a", "b", "c"}) content.library.tutorials.push_back(lesson(LessonKind::Tutorial, id));
        // The reference stays valid because no second training game is added while it is in use.
        learn::Lesson& rush = content.library.trainingGames.emplace_back(lesson(LessonKind::Training, "rush"));
        rush.objectives.emplace_back().text = "Hold five worlds";
        learn::Objective& base = rush.objectives.emplace_back();
        base.text = "Build a base";
        base.byTurn = 25;
        host.content = &content;
        host.startLesson = [this](LessonKind kind, std::string const& id) { started.emplace_back(kind, id); };
        host.resumeLesson = [this](LessonKind kind, std::string const& id) { resumed.emplace_back(kind, id); };
        host.openManual = [this](std::string const& target) { opened.push_back(target); };
    }
    ~LearnLists() override {
        script::setItemRecording(false);
        forgetAll();
    }
    // The settings outlive a test, so they are cleared on the way in and on the way out; otherwise
    // a done mark or a kept place would change which lesson the next test opens on.
    static void forgetAll() {
        ClassicSettings& settings = classicSettings();
        settings.resume.clear();
        settings.lessons_done.clear();
        settings.started = false;
    }

    // Keeps a place of the lesson, with its saved game unless asked.
    void keep(learn::Lesson const& kept, std::uint32_t leftAt, std::uint32_t resumeAt, bool withSave = true) {
        // Places count from 0, while the page shows them from 1. A failed assertion here returns
        // from this helper alone, and the test itself goes on.
        ASSERT_TRUE(keepLessonProgress(kept, KeptLesson{leftAt, resumeAt, learn::lessonFingerprint(kept)}));
        if (withSave) vastrel::test::writeFile(lessonSavePath(kept.kind, kept.id), "a saved game");
    }

    // One frame of the lists in a dialog; its items and tags are then
    // readable. Whether the dialog stays open.
    bool frame() {
        ImGui::NewFrame();
        bool open = false;
        {
            // The inner block destroys the dialog before Render, so the dialog's window is
            // finished within the frame.
            Dialog dialog(painter, "Learn###learn", DialogSize::Standard, 190);
            open = view.draw(painter, dialog, host);
        }
        ImGui::Render();
        // Makes the items of the frame just drawn readable. Pointers got from item() or tag()
        // before this call must not be used after it.
        script::beginItemFrame();
        // Stays true once a frame has returned false, because click() runs several frames and
        // drops their results.
        closed = closed || !open;
        return open;
    }
    // Dear ImGui takes queued input in at NewFrame, so the button change is followed by a frame.
    // Press and release thus fall in separate frames, as a click needs.
    void press(ImGuiIO& io, bool down) {
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, down);
        frame();
    }
    // The pointer on the item, one frame, then a click (or two).
    void click(std::string_view text, int clicks = 1) {
        // Draws first, so that the item is looked up where it stands now, after any change the
        // test made to the view or the host.
        frame();
        script::UiItem const* const found = item(text);
        ASSERT_NE(found, nullptr) << text;
        ImGuiIO& io = ImGui::GetIO();
        // The rectangle is read before the next frame replaces the recorded items.
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame();
        for (int at = 0; at < clicks; ++at) {
            press(io, true);
            press(io, false);
        }
    }
    // Finds the first item with exactly this text in the last frame, or null.
    static script::UiItem const* item(std::string_view text) {
        for (script::UiItem const& each : script::recordedItems())
            if (each.text == text) return &each;
        return nullptr;
    }
    // Text areas are recorded apart from the items, as tags: a paragraph is looked up here, a
    // button or a row with item().
    static script::UiItem const* tag(std::string_view text) {
        for (script::UiItem const& each : script::recordedTags())
            if (each.text == text) return &each;
        return nullptr;
    }
    static bool itemStartingWith(std::string_view start) {
        for (script::UiItem const& each : script::recordedItems())
            if (each.text.starts_with(start)) return true;
        return false;
    }
    // False for a missing item as well as for a disabled one, so a false result alone does not
    // prove that the button is shown.
    static bool enabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        return found != nullptr && (found->flags & script::kUiItemDisabled) == 0;
    }
    // The colours of the glyphs drawn inside a recorded text area.
    static std::set<ImU32> coloursIn(std::string_view text) {
        std::set<ImU32> colours;
        script::UiItem const* const area = tag(text);
        EXPECT_NE(area, nullptr) << text;
        if (area == nullptr) return colours;
        // Looks at vertices, not at pixels: a background whose corners lie outside the area adds
        // no colour. A result of one colour therefore means that all the text in the area has it.
        for (ImDrawList const* list : ImGui::GetDrawData()->CmdLists)
            for (ImDrawVert const& vertex : list->VtxBuffer)
                if (area->rect.contains(vertex.pos.x, vertex.pos.y)) colours.insert(vertex.col);
        return colours;
    }

    vastrel::test::TempFolder folder;
    vastrel::test::ScopedVariable user{"VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "user")};
    script::test::HeadlessImGui imgui;
    Painter painter;
    LearningContent content;
    LearnHost host;
    LearnView view;
    std::vector<std::pair<LessonKind, std::string>> started;
    std::vector<std::pair<LessonKind, std::string>> resumed;
    std::vector<std::string> opened;
    bool closed = false;  // a frame returned false
};

// The match heeds case and takes no extra characters; whatever is not a page name falls back to
// Tutorials.
TEST(LearnPageNames, AWindowArgumentNamesAPageExactly) {
    struct Case {
        std::string_view name;
        Page page;
    };
    for (Case const& c : {Case{"manual", Page::Manual}, Case{"training", Page::Training},
                          Case{"scenarios", Page::Scenarios}, Case{"tutorials", Page::Tutorials},
                          Case{"", Page::Tutorials}, Case{"Manual", Page::Tutorials}, Case{"manual:", Page::Tutorials}})
        EXPECT_EQ(learnPageFromName(c.name), c.page) << c.name;
}

TEST_F(LearnLists, ScenariosAskedForInAGameShowTrainingWithAnEmptySlot) {
    // This host lists no scenarios, unlike the one in LearnScenarios, so drawing itself moves the
    // view to Training instead of showing an empty page.
    view.page = Page::Scenarios;
    frame();
    EXPECT_EQ(view.page, Page::Training);
    EXPECT_EQ(item("Scenarios"), nullptr);
    script::UiItem const* const manual = item("Manual");
    script::UiItem const* const start = item("Start Game");
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(start, nullptr);
    // One slot of 31 classic pixels lies empty between them.
    EXPECT_FLOAT_EQ(start->rect.top - manual->rect.top, 2 * 31);
    EXPECT_NE(item("0 of 1 won"), nullptr);
    EXPECT_EQ(view.training, "rush");
}

TEST_F(LearnLists, ThreeTutorialsWithTheSecondDone) {
    ASSERT_TRUE(markLessonDone(LessonKind::Tutorial, "b"));
    frame();
    EXPECT_NE(item("1 of 3 done"), nullptr);
    EXPECT_NE(item("Done:b"), nullptr);
    EXPECT_NE(item("Next:a"), nullptr);
    // "c" is not done either, but the next mark goes to the first such lesson alone.
    EXPECT_FALSE(itemStartingWith("Next:c"));
    EXPECT_FALSE(itemStartingWith("Done:a"));
    // The first not done is selected, and shows its steps in white.
    EXPECT_EQ(view.tutorial, "a");
    EXPECT_EQ(coloursIn("1. Task 1"), (std::set<ImU32>{kWhite}));
    EXPECT_TRUE(enabled("Start Lesson"));
    EXPECT_EQ(item("Resume (step 1)"), nullptr);
}

TEST_F(LearnLists, AKeptPlaceOffersResumeAtItsStepAndExplainsIt) {
    // Left at index 4 and resumed at index 2, so the texts below say step 5 and step 3.
    keep(content.library.tutorials[1], 4, 2);
    frame();
    // The tutorial left last is selected.
    EXPECT_EQ(view.tutorial, "b");
    EXPECT_TRUE(enabled("Resume (step 3)"));
    EXPECT_NE(item("Step 3:b"), nullptr);
    EXPECT_NE(tag("You left this lesson at step 5. Resume goes back to step 3, where the work in its window began: "
                  "open windows are not kept."),
              nullptr);
    // The colours follow the place to resume at, not the place that was left: step 4 is white
    // although the player had already passed it.
    EXPECT_EQ(coloursIn("1. Task 1"), (std::set<ImU32>{kGrey}));
    EXPECT_EQ(coloursIn("2. Task 2"), (std::set<ImU32>{kGrey}));
    EXPECT_EQ(coloursIn("3. Task 3"), (std::set<ImU32>{kYellow}));
    EXPECT_EQ(coloursIn("4. Task 4"), (std::set<ImU32>{kWhite}));
    EXPECT_NE(tag("6 steps"), nullptr);

    click("Resume (step 3)");
    EXPECT_EQ(resumed, (std::vector<std::pair<LessonKind, std::string>>{{LessonKind::Tutorial, "b"}}));
    EXPECT_TRUE(started.empty());
}

TEST_F(LearnLists, APlaceKeptAtItsResumeStepGoesOnFromThere) {
    // With both places equal there is nothing to go back over, so the shorter sentence is shown;
    // index 3 is step 4.
    keep(content.library.tutorials[0], 3, 3);
    frame();
    EXPECT_NE(tag("You left this lesson at step 4. Resume goes on from there."), nullptr);
    EXPECT_TRUE(enabled("Resume (step 4)"));
}

TEST_F(LearnLists, APlaceThatCannotResumeIsExplainedAndOffersNothing) {
    keep(content.library.tutorials[2], 4, 2, false);
    // Chosen by hand, because a place without its saved game does not draw the selection to its
    // lesson.
    view.tutorial = "c";
    frame();
    EXPECT_NE(tag("You left this lesson at step 5. Its saved game is missing, so it starts again from the first step."),
              nullptr);
    EXPECT_FALSE(itemStartingWith("Resume"));
    EXPECT_FALSE(itemStartingWith("Step "));
    // White instead of yellow: with nothing to resume, the steps are coloured as in a lesson never
    // begun.
    EXPECT_EQ(coloursIn("3. Task 3"), (std::set<ImU32>{kWhite}));
    // Nor is it the lesson a page opens on.
    view.tutorial.clear();
    frame();
    EXPECT_EQ(view.tutorial, "a");
}

TEST_F(LearnLists, AMissingResumeCallbackHidesResume) {
    keep(content.library.tutorials[0], 4, 2);
    // The kept place and its saved game are both there, so the missing callback is the one thing
    // that takes the button away.
    host.resumeLesson = nullptr;
    frame();
    EXPECT_FALSE(itemStartingWith("Resume"));
    // The row still tells where the place is; a double click starts over.
    EXPECT_NE(item("Step 3:a"), nullptr);
    click("Lesson a", 2);
    EXPECT_EQ(started, (std::vector<std::pair<LessonKind, std::string>>{{LessonKind::Tutorial, "a"}}));
}

TEST_F(LearnLists, ADoubleClickResumesARowThatShowsItsStep) {
    keep(content.library.tutorials[2], 4, 2);
    // The same double click that starts a lesson over when it cannot resume goes on from the kept
    // place here.
    click("Lesson c", 2);
    EXPECT_EQ(resumed, (std::vector<std::pair<LessonKind, std::string>>{{LessonKind::Tutorial, "c"}}));
    EXPECT_TRUE(started.empty());
    // One click only selects.
    click("Lesson a");
    EXPECT_EQ(view.tutorial, "a");
    EXPECT_TRUE(started.empty());
}

TEST_F(LearnLists, TrainingNeverOffersResumeAndShowsItsObjectives) {
    learn::Lesson const& rush = content.library.trainingGames[0];
    // The place is stored with a saved game just as for a tutorial, so the checks below show that
    // the page ignores it because of the lesson's kind.
    ASSERT_TRUE(keepLessonProgress(rush, KeptLesson{4, 2, learn::lessonFingerprint(rush)}));
    vastrel::test::writeFile(lessonSavePath(rush.kind, rush.id), "a saved game");
    view.page = Page::Training;
    frame();
    EXPECT_FALSE(itemStartingWith("Resume"));
    EXPECT_FALSE(itemStartingWith("Step "));
    EXPECT_EQ(tag("You left this lesson at step 5. Resume goes back to step 3, where the work in its window began: "
                  "open windows are not kept."),
              nullptr);
    EXPECT_NE(tag("Objectives"), nullptr);
    EXPECT_NE(tag("Hold five worlds"), nullptr);
    // A byTurn of 25 is shown as the date 2402.5; the objective without a turn stands alone.
    EXPECT_NE(tag("Build a base (by 2402.5)"), nullptr);
    EXPECT_EQ(tag("0 steps"), nullptr);
    click("Start Game");
    EXPECT_EQ(started, (std::vector<std::pair<LessonKind, std::string>>{{LessonKind::Training, "rush"}}));
}

TEST_F(LearnLists, NoLessonsOfAKindSaySo) {
    content.library.tutorials.clear();
    frame();
    EXPECT_NE(tag("No tutorials are installed yet."), nullptr);
    EXPECT_FALSE(enabled("Start Lesson"));
    // click() fails on a missing item, so this also shows that the button is drawn, disabled, with
    // no lesson behind it.
    click("Start Lesson");
    EXPECT_TRUE(started.empty());
}

TEST_F(LearnLists, TheManualListsChaptersAndSectionsDownToLevelTwo) {
    content.library.manualPages.push_back(learn::buildManualPage(
        "planets", "planets.md", "built in",
        "# Planets\n\nText.\n\n## Growth\n\nMore.\n\n### Growth in detail\n\nMost.\n\n## Climate\n\nEnd.\n"));
    view.page = Page::Manual;
    frame();
    // The part after "##" tells rows apart: "page" for the chapter itself, the heading's anchor
    // for a section.
    EXPECT_NE(item("Planets##page"), nullptr);
    EXPECT_NE(item("Growth##growth"), nullptr);
    EXPECT_NE(item("Climate##climate"), nullptr);
    EXPECT_FALSE(itemStartingWith("Growth in detail"));
    // A click on a section both selects it and opens it, as page id, "#" and anchor. Read then
    // opens the selection once more, which is why the target is recorded twice.
    click("Growth##growth");
    EXPECT_EQ(view.manual, "planets#growth");
    EXPECT_EQ(opened, (std::vector<std::string>{"planets#growth"}));
    click("Read");
    EXPECT_EQ(opened, (std::vector<std::string>{"planets#growth", "planets#growth"}));
}

TEST_F(LearnLists, AnEmptyManualPointsToTheOriginalOne) {
    view.page = Page::Manual;
    frame();
    EXPECT_NE(tag("No manual pages are installed yet."), nullptr);
    EXPECT_EQ(tag("The game's own manual opens in the browser with Original Manual."), nullptr);
    EXPECT_EQ(item("Original Manual"), nullptr);
    EXPECT_FALSE(enabled("Read"));
    // A path that is not empty is enough for the button and its hint; the test creates nothing
    // there. Read stays disabled before this, as there is no page of our own to open.
    content.originalManual = folder.path() / "manual";
    frame();
    EXPECT_NE(tag("The game's own manual opens in the browser with Original Manual."), nullptr);
    EXPECT_TRUE(enabled("Original Manual"));
}

// Adds two scenarios of one mod to the host: one that can start, and a copy of it with a problem.
// The base constructor has already run, so its lessons and callbacks are there too.
class LearnScenarios : public LearnLists {
protected:
    LearnScenarios() {
        LearnHost::Scenario& open = host.scenarios.emplace_back();
        open.kind = 0;
        open.modId = "war";
        open.name = "siege";
        open.title = "The Siege";
        open.source = "War Pack";
        open.summary = "Hold the line.";
        open.empires = {"The Besieged"};
        // Copies the first scenario, so both share mod, source, summary and empires. Growing the
        // vector may move its elements, so the first reference must not be used from here on.
        LearnHost::Scenario& broken = host.scenarios.emplace_back(open);
        broken.name = "flood";
        broken.title = "The Flood";
        broken.problem = "Its map is missing";
        // Records the key, here the mod's id and the scenario's name: "war:siege".
        host.startScenario = [this](LearnHost::Scenario const& scenario) { chosen.push_back(scenarioKey(scenario)); };
        view.page = Page::Scenarios;
    }
    std::vector<std::string> chosen;
};

TEST_F(LearnScenarios, AScenarioWithAProblemIsReadableButCannotStart) {
    frame();
    EXPECT_EQ(view.scenario, "war:siege");
    EXPECT_NE(tag("Scenarios of the mods"), nullptr);
    EXPECT_TRUE(enabled("Start Game"));
    // The double click selects the row and shows its details, but does not reach the callback,
    // because the scenario has a problem.
    click("scenario:The Flood", 2);
    EXPECT_EQ(view.scenario, "war:flood");
    EXPECT_TRUE(chosen.empty());
    EXPECT_NE(item("scenario-problem:Its map is missing"), nullptr);
    EXPECT_NE(tag("From the mod War Pack"), nullptr);
    EXPECT_NE(tag("The Besieged"), nullptr);
    EXPECT_FALSE(enabled("Start Game"));
    // The same gesture on the scenario without a problem starts it, so the empty list above is due
    // to the problem and not to the click.
    click("scenario:The Siege", 2);
    EXPECT_EQ(chosen, (std::vector<std::string>{"war:siege"}));
}

TEST_F(LearnScenarios, AMissingScenarioCallbackDisablesStart) {
    host.startScenario = nullptr;
    frame();
    EXPECT_FALSE(enabled("Start Game"));
    // The double click must heed the missing callback just as the button does, or it would call an
    // empty function.
    click("scenario:The Siege", 2);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(LearnScenarios, TheIntroductionFollowsWhereTheScenariosComeFrom) {
    // Kind 0 stands for a mod's scenario and kind 1 for one of the original game. With one of
    // each, the text names both sources; once both are of kind 1, the mods are left out of it.
    host.scenarios[0].kind = 1;
    frame();
    EXPECT_NE(tag("Scenarios"), nullptr);
    EXPECT_NE(tag("The original game's scenarios, its tutorial among them, and games the mods in use set up."),
              nullptr);
    host.scenarios[1].kind = 1;
    frame();
    EXPECT_NE(tag("The original game's scenarios, its tutorial among them: prepared games with pages of text that "
                  "come up as you play."),
              nullptr);
}

TEST_F(LearnLists, CloseEndsTheDialog) {
    EXPECT_TRUE(frame());
    EXPECT_FALSE(closed);
    // The click's own frames return false to click(), which drops it, so the result is read from
    // the flag.
    click("Close");
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace vastrel::client::classic
