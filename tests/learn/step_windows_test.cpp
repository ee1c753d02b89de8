// The windows a step works in, where a lesson goes back to when one closes,
// where a kept tutorial resumes, and the lesson fingerprint.
#include "learn/step_windows.h"

#include "learn/condition_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vastrel::learn {
namespace {

using Views = std::vector<std::string_view>;

// Files cannot hold an empty all-of or any-of; the tests write them anyway.
Condition condition(std::string_view text) {
    // A default Condition serves as the all-of with no parts; the empty any-of needs its kind set
    // by hand.
    if (text == "all = []") return Condition{};
    if (text == "any = []") {
        Condition any;
        any.kind = ConditionKind::Any;
        return any;
    }
    std::vector<Problem> problems;
    std::optional<Condition> read = parseConditionText(text, "test", 1, problems);
    // The message of the first problem is added when there is one; indexing an empty list would be
    // undefined.
    EXPECT_TRUE(read.has_value()) << text << (problems.empty() ? "" : ": " + problems[0].message);
    // A text that does not parse has already failed the expectation above, and the test goes on
    // with an empty condition.
    return read.value_or(Condition{});
}

// The lists come in the order highlight, allow, show. Without a done text the step has no
// condition, which differs from having an empty one.
Step step(std::vector<std::string> highlight, std::vector<std::string> allow = {}, std::vector<std::string> show = {},
          std::optional<std::string_view> done = std::nullopt) {
    Step made;
    made.highlight = std::move(highlight);
    made.allow = std::move(allow);
    made.show = std::move(show);
    if (done) made.done = condition(*done);
    return made;
}

Lesson lessonOf(std::vector<Step> steps) {
    Lesson lesson;
    lesson.steps = std::move(steps);
    return lesson;
}

// Steps 3 to 6 set up a message in Communicate (with a step to read between
// them); step 2 counts colonies, so the walk back stops there.
Lesson communicateLesson() {
    // The tests name these steps by index from 0: 1 allows the command for Empires, 2 counts
    // colonies, 3 to 5 work in Communicate, 6 just shows a tag there, and 7 sends.
    return lessonOf({
        step({"panel:system"}),
        step({}, {"command:empires"}),
        step({}, {"empires:list"}, {}, "colonies = 2"),
        step({"communicate:message-type"}, {}, {}, "draft_message_type = \"propose-treaty\""),
        step({"communicate:text"}),
        step({"communicate:treaty"}, {}, {}, "draft_treaty = \"war\""),
        step({}, {}, {"communicate:tone"}, "window = \"communicate\""),
        step({"communicate:send"}, {}, {}, "command = \"SendMessage\""),
    });
}

TEST(StepWindows, WindowsNamedByAStep) {
    // A close tag does name its window in the list, but does not count for stepNamesWindow.
    Step const closing = step({"planets:close"});
    EXPECT_EQ(windowsNamedByStep(closing), Views{"planets"});
    EXPECT_FALSE(stepNamesWindow(closing, "planets"));

    // Windows come out once each, in order of first appearance through highlight, allow and show.
    // "panel:report" and "lesson" name no window, and the second "planets" and "designs" tags add
    // nothing.
    Step const many = step({"window:planets", "panel:report", "designs:create", "planets:list"}, {"designs:list", "lesson"},
                           {"research:areas"});
    EXPECT_EQ(windowsNamedByStep(many), (Views{"planets", "designs", "research"}));
    EXPECT_TRUE(stepNamesWindow(many, "planets"));
    EXPECT_TRUE(stepNamesWindow(many, "research"));  // shown tags count
    EXPECT_FALSE(stepNamesWindow(many, "panel"));
    EXPECT_FALSE(stepNamesWindow(many, "create-design"));
    EXPECT_TRUE(stepOpensWindow(many, "create-design"));
    // The same tag in highlight opens the window, as checked one line up; merely showing it does
    // not.
    EXPECT_FALSE(stepOpensWindow(step({}, {}, {"designs:create"}), "create-design"));
    EXPECT_TRUE(stepOpensWindow(step({}, {"command:empires"}), "empires"));
    // A command tag opens a window without naming it, so the two questions can have different
    // answers for one step.
    EXPECT_TRUE(windowsNamedByStep(step({}, {"command:empires"})).empty());
    EXPECT_TRUE(windowsNamedByStep(Step{}).empty());
}

// A window with state has a list of condition keys; for other names, including one in the wrong
// case, the list is empty. Working in a window needs such a list and a fitting highlight or allow
// tag: close tags, shown tags and "combat-simulator:strategies" do not count.
TEST(StepWindows, StatefulWindows) {
    EXPECT_EQ(windowStateKeys("create-design").size(), 5u);
    EXPECT_EQ(windowStateKeys("combat-simulator").size(), 3u);
    ASSERT_EQ(windowStateKeys("communicate").size(), 2u);
    EXPECT_EQ(windowStateKeys("communicate")[1], ConditionKey::DraftTreaty);
    EXPECT_TRUE(windowStateKeys("galaxy-map").empty());
    EXPECT_TRUE(windowStateKeys("Communicate").empty());

    EXPECT_FALSE(stepWorksInWindow(step({"combat-simulator:strategies"}), "combat-simulator"));
    EXPECT_TRUE(stepWorksInWindow(step({"combat-simulator:begin"}), "combat-simulator"));
    EXPECT_TRUE(stepWorksInWindow(step({}, {"window:combat-simulator"}), "combat-simulator"));
    EXPECT_FALSE(stepWorksInWindow(step({"combat-simulator:close"}), "combat-simulator"));
    EXPECT_FALSE(stepWorksInWindow(step({}, {}, {"communicate:text"}), "communicate"));
    EXPECT_FALSE(stepWorksInWindow(step({"planets:list"}), "planets"));
    EXPECT_TRUE(stepWorksInWindow(step({"create-design:hull:smallest"}), "create-design"));
}

// Both walks go down through all, any and not, and look at the keys alone, not at the logic. The
// double not around turn therefore still fails the first walk.
TEST(StepWindows, ConditionWalks) {
    EXPECT_TRUE(usesOnlyWindowStateKeys(condition("draft_treaty = \"war\"")));
    EXPECT_TRUE(usesOnlyWindowStateKeys(condition("battle_turn = 1")));
    EXPECT_TRUE(usesOnlyWindowStateKeys(condition("all = []")));
    EXPECT_TRUE(usesOnlyWindowStateKeys(condition("any = [{ window = \"planets\" }, { not = { tab = \"planets:all\" } }]")));
    EXPECT_FALSE(usesOnlyWindowStateKeys(condition("all = [{ window = \"planets\" }, { colonies = 2 }]")));
    EXPECT_FALSE(usesOnlyWindowStateKeys(condition("command = \"Rename\"")));
    EXPECT_FALSE(usesOnlyWindowStateKeys(condition("order = \"warp\"")));
    EXPECT_FALSE(usesOnlyWindowStateKeys(condition("route = true")));
    EXPECT_FALSE(usesOnlyWindowStateKeys(condition("not = { not = { turn = 3 } }")));

    std::span<ConditionKey const> const keys = windowStateKeys("communicate");
    EXPECT_TRUE(mentionsKeys(condition("draft_treaty = \"war\""), keys));
    EXPECT_TRUE(mentionsKeys(condition("all = [{ colonies = 2 }, { not = { draft_treaty = \"war\" } }]"), keys));
    // "window" passes usesOnlyWindowStateKeys but is not among the keys of Communicate, so the two
    // walks are not opposites.
    EXPECT_FALSE(mentionsKeys(condition("all = [{ colonies = 2 }, { window = \"communicate\" }]"), keys));
    // An empty condition mentions nothing, while it passes usesOnlyWindowStateKeys because no part
    // of it breaks the rule.
    EXPECT_FALSE(mentionsKeys(condition("all = []"), keys));
}

TEST(StepWindows, WhereTheWorkInAWindowBegan) {
    Lesson const lesson = communicateLesson();
    // From 7 the walk passes over 6, whose condition looks only at a window, takes in 5, 4 and 3,
    // and stops at 2 because colonies belong to the game. The earliest step that works in the
    // window is 3.
    EXPECT_EQ(windowWorkStart(lesson, 7, "communicate"), 3u);
    EXPECT_EQ(windowWorkStart(lesson, 5, "communicate"), 3u);
    EXPECT_EQ(windowWorkStart(lesson, 3, "communicate"), 3u);  // nothing before it is about Communicate
    EXPECT_EQ(windowWorkStart(lesson, 6, "communicate"), 6u);  // step 6 only shows a tag there
    // A window without state keys has no work to go back to, so the step comes back unchanged, as
    // does an index past the end.
    EXPECT_EQ(windowWorkStart(lesson, 7, "galaxy-map"), 7u);
    EXPECT_EQ(windowWorkStart(lesson, 0, "communicate"), 0u);
    EXPECT_EQ(windowWorkStart(lesson, 20, "communicate"), 20u);

    // A step watching the game stops the walk.
    Lesson stopped = lesson;
    stopped.steps[4].done = condition("turn = 3");
    // Now 4 ends the walk, so only 5 and 7 are joined, although 3 also works in the window.
    EXPECT_EQ(windowWorkStart(stopped, 7, "communicate"), 5u);
}

TEST(StepWindows, WhereAKeptTutorialResumes) {
    EXPECT_EQ(resumeStep(lessonOf({step({"planets:list"})}), 0), 0u);
    // An index past the end is taken as the last step, here 0. A lesson without steps gives 0 as
    // well.
    EXPECT_EQ(resumeStep(lessonOf({step({"planets:list"})}), 9), 0u);
    EXPECT_EQ(resumeStep(Lesson{}, 4), 0u);

    // "command:empires" opens the Empires window that step 2 works in.
    Lesson const empires = lessonOf({step({"panel:system"}), step({}, {"command:empires"}), step({"empires:list"})});
    EXPECT_EQ(resumeStep(empires, 2), 1u);
    EXPECT_EQ(resumeStep(empires, 1), 1u);
    EXPECT_EQ(resumeStep(empires, 0), 0u);

    // Back to where the message was begun, then over the steps opening its
    // windows.
    Lesson const lesson = communicateLesson();
    // Step 7 first goes back to 3, where the message was begun, and from there on to 1, which
    // opens Empires.
    EXPECT_EQ(resumeStep(lesson, 7), 1u);
    // 99 becomes the last step, 7, and then takes the same way back.
    EXPECT_EQ(resumeStep(lesson, 99), 1u);
    EXPECT_EQ(resumeStep(lesson, 0), 0u);

    // A step in a window that keeps nothing resumes where it is.
    Lesson const planets = lessonOf({step({"panel:system"}), step({"planets:list"}), step({"planets:filters"})});
    // Step 1 names the same window right before step 2, so the lesson resumes there; step 0 is
    // about a panel and ends the walk.
    EXPECT_EQ(resumeStep(planets, 2), 1u);
    Lesson const apart = lessonOf({step({"planets:list"}), step({"panel:system"}), step({"planets:filters"})});
    // The panel step in between cuts the link to step 0, so nothing is gone back over.
    EXPECT_EQ(resumeStep(apart, 2), 2u);
}

Lesson fixtureLesson() {
    std::ifstream file(std::filesystem::path(VASTREL_TEST_DATA) / "learn" / "tutorials" / "01-first-steps.toml",
                       std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<Problem> problems;
    std::optional<Lesson> lesson = readLesson(text, "tutorials/01-first-steps.toml", LessonKind::Tutorial, problems);
    EXPECT_TRUE(lesson.has_value());
    return lesson.value_or(Lesson{});
}

TEST(StepWindows, Fingerprints) {
    Lesson const fixture = fixtureLesson();
    // Frozen: FNV-1a 64 of the byte stream written out by hand.
    EXPECT_EQ(lessonFingerprint(fixture), 0x98ea952534e285edULL);

    // What is only wording, and the setup, stays out of the fingerprint, so these edits leave it
    // as it was.
    Lesson retitled = fixture;
    retitled.title = "Other";
    retitled.summary = "Other";
    retitled.steps[0].title = "Other";
    retitled.steps[0].text.clear();
    retitled.steps[0].manual = "other";
    retitled.steps[0].progress.clear();
    retitled.setup = LessonSetup{};
    EXPECT_EQ(lessonFingerprint(retitled), lessonFingerprint(fixture));

    // Each change is made to a fresh copy, so one cannot hide behind another.
    auto const changed = [&](auto&& change) {
        Lesson copy = fixture;
        change(copy.steps[0]);
        return lessonFingerprint(copy) != lessonFingerprint(fixture);
    };
    EXPECT_TRUE(changed([](Step& s) { s.keys.push_back("Ctrl+L"); }));
    // The tag moves from one list to the next and the tags taken together stay the same. The
    // fingerprint must therefore mark where a list ends.
    EXPECT_TRUE(changed([](Step& s) {
        s.allow.push_back(s.highlight.back());
        s.highlight.pop_back();
    }));
    // Clearing a list changes something only if it was filled, so the fixture's first step needs a
    // show tag, a right-click entry and a condition for these checks to hold.
    EXPECT_TRUE(changed([](Step& s) { s.show.clear(); }));
    EXPECT_TRUE(changed([](Step& s) { s.rightClick.clear(); }));
    EXPECT_TRUE(changed([](Step& s) { s.done.reset(); }));
    EXPECT_TRUE(changed([](Step& s) { s.done = condition("turn = 49"); }));

    Lesson training = fixture;
    training.kind = LessonKind::Training;
    EXPECT_NE(lessonFingerprint(training), lessonFingerprint(fixture));
    Lesson twice = fixture;
    // A repeated step holds nothing new, yet it must count.
    twice.steps.push_back(twice.steps[0]);
    EXPECT_NE(lessonFingerprint(twice), lessonFingerprint(fixture));
}

}  // namespace
}  // namespace vastrel::learn
