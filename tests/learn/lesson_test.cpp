// Lesson files: the two kinds with their keys, every problem at its line and
// in reading order, a lesson only from a file without problems; lesson
// references and file slugs.
#include "learn/lesson.h"

#include "learn/condition_eval.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vastrel::learn {
namespace {

// The problems are held as finished text, path and line included, so a test compares complete
// strings and a shifted line number fails it as surely as a changed message.
struct Read {
    std::optional<Lesson> lesson;
    std::vector<std::string> problems;
};

// Reads the text under one fixed path, which at() repeats when it builds the expected strings. The
// path stays under tutorials/ even when a test passes LessonKind::Training, so the kind comes from
// the argument and not from the folder.
Read read(std::string_view text, LessonKind kind = LessonKind::Tutorial) {
    std::vector<Problem> problems;
    Read result;
    result.lesson = readLesson(text, "tutorials/01-first.toml", kind, problems);
    for (Problem const& problem : problems) result.problems.push_back(problem.text());
    // Placed here, the check runs for each text a test passes through read(): problems mean no
    // lesson, and no problems mean a lesson. It has to be an EXPECT, because a fatal ASSERT cannot
    // be used in a function that returns a value.
    EXPECT_EQ(result.lesson.has_value(), problems.empty());
    return result;
}

// Builds the expected text of a problem: at(6, "x") gives "tutorials/01-first.toml:6: x". The path
// must stay equal to the one in read(), or every comparison made through it fails.
std::string at(int line, std::string_view message) {
    return "tutorials/01-first.toml:" + std::to_string(line) + ": " + std::string(message);
}

constexpr std::string_view kOneStep = R"(title = "First steps"

[[step]]
title = "Look around"
text = "The **galaxy** map."
)";

TEST(Lessons, AMinimalTutorial) {
    Read const result = read(kOneStep);
    ASSERT_TRUE(result.lesson);
    Lesson const& lesson = *result.lesson;
    EXPECT_EQ(lesson.kind, LessonKind::Tutorial);
    EXPECT_EQ(lesson.title, "First steps");
    EXPECT_EQ(lesson.sourcePath, "tutorials/01-first.toml");
    EXPECT_EQ(lesson.minutes, 0);
    EXPECT_TRUE(lesson.summary.empty());
    EXPECT_TRUE(lesson.suggest.empty());
    EXPECT_TRUE(lesson.id.empty());
    // Without a [setup] table the setup equals a default-constructed one, just as the missing
    // minutes read as 0 and the missing texts as empty.
    EXPECT_EQ(lesson.setup, LessonSetup{});
    ASSERT_EQ(lesson.steps.size(), 1u);
    Step const& step = lesson.steps[0];
    // A step carries the line of its [[step]] header, here 3, while a block of its text carries
    // the line where that text stands, here 5.
    EXPECT_EQ(step.line, 3);
    EXPECT_EQ(step.title, "Look around");
    ASSERT_EQ(step.text.size(), 1u);
    EXPECT_EQ(step.text[0].line, 5);
    // spansText joins the spans without their marks, so the asterisks around the bold word are
    // gone.
    EXPECT_EQ(spansText(step.text[0].spans), "The galaxy map.");
    EXPECT_FALSE(step.done);
}

TEST(Lessons, AFullTutorialStep) {
    Read const result = read(R"(title = "T"
summary = "About it"
minutes = 15
learned = ["Open the planets", "Build a {design:Attack Ship}"]
suggest = "training:first-game"

[[step]]
title = "Planets"
text = """
Open the **Planets** window.
"""
highlight = ["command:planets"]
allow = ["planets:list", "create-design:type:attack-ship", "window:planets"]
show = "panel:report"
right_click = ["planets:list"]
keys = "Escape"
progress = ["colonies", "turns_passed"]
done = { window = "planets" }
manual = "planets#filters"
)");
    // A failing check prints the first problem. The test for an empty list keeps problems[0] from
    // being read when there is neither a lesson nor a problem.
    ASSERT_TRUE(result.lesson) << (result.problems.empty() ? "" : result.problems[0]);
    Lesson const& lesson = *result.lesson;
    EXPECT_EQ(lesson.summary, "About it");
    EXPECT_EQ(lesson.minutes, 15);
    EXPECT_EQ(lesson.learned, (std::vector<std::string>{"Open the planets", "Build a {design:Attack Ship}"}));
    EXPECT_EQ(lesson.suggest, "training:first-game");
    Step const& step = lesson.steps.at(0);
    EXPECT_EQ(step.text.at(0).line, 10);
    EXPECT_EQ(step.highlight, std::vector<std::string>{"command:planets"});
    EXPECT_EQ(step.allow.size(), 3u);
    // The file gives 'show' and 'keys' as bare strings and 'highlight' and 'right_click' as lists.
    // Both forms end as a vector, the bare string with one entry.
    EXPECT_EQ(step.show, std::vector<std::string>{"panel:report"});
    EXPECT_EQ(step.rightClick, std::vector<std::string>{"planets:list"});
    EXPECT_EQ(step.keys, std::vector<std::string>{"Escape"});
    // Progress is stored as condition key codes in the order written, not sorted: "colonies" is 23
    // and "turns_passed" is 22. Renumbering the condition keys breaks this line.
    EXPECT_EQ(step.progress, (std::vector<std::uint8_t>{23, 22}));
    ASSERT_TRUE(step.done);
    // The condition is compared by writing it back as text, which covers the key and the value
    // together.
    EXPECT_EQ(conditionText(*step.done), "window = \"planets\"");
    EXPECT_EQ(step.manual, "planets#filters");
}

TEST(Lessons, RequiredPartsOfEachKind) {
    EXPECT_EQ(read("title = \"T\"\n").problems, std::vector<std::string>{at(1, "a tutorial needs at least one [[step]]")});
    EXPECT_EQ(read("title = \"T\"\n", LessonKind::Training).problems,
              std::vector<std::string>{at(1, "a training game needs at least one [[objective]]")});
    EXPECT_EQ(read("[[step]]\ntitle = \"S\"\ntext = \"x\"\n").problems, std::vector<std::string>{at(1, "the file needs 'title'")});
    // A title of the wrong type gives the type problem alone, not a second one that the title is
    // missing. The reading then goes on into the step, so one pass shows all three problems.
    EXPECT_EQ(read("title = 5\n[[step]]\n").problems,
              (std::vector<std::string>{at(1, "'title' must be a string"), at(2, "a [[step]] needs 'title'"),
                                        at(2, "a [[step]] needs 'text'")}));
}

TEST(Lessons, KeysOfTheOtherKindAreUnknownAndUnread) {
    std::string text(kOneStep);
    text += "\n[[objective]]\ntext = \"o\"\nwhen = { turn = 1 }\n";
    EXPECT_EQ(read(text).problems, std::vector<std::string>{at(7, "unknown key 'objective'")});
    std::string training = "title = \"G\"\n[[objective]]\ntext = \"Grow\"\nwhen = { colonies = 2 }\n"
                           "[[step]]\ntitle = 5\n";
    EXPECT_EQ(read(training, LessonKind::Training).problems, std::vector<std::string>{at(5, "unknown key 'step'")});
}

TEST(Lessons, RootValues) {
    struct Case {
        std::string_view lines;
        std::vector<std::string> problems;
    };
    std::string const oneOf = "'suggest' names a lesson as \"tutorial:<slug>\" or \"training:<slug>\"";
    // The range of 'minutes' is tried on both sides of its upper end: 600 passes and 601 does not.
    // For 'suggest' the form alone is checked here, with the prefix in lower case and a slug that
    // is not empty; whether such a lesson exists is a matter for the link checks.
    Case const cases[] = {
        {"minutes = 601", {at(1, "'minutes' must be between 0 and 600")}},
        {"minutes = 600", {}},
        {"suggest = \"tutorial:\"", {at(1, oneOf)}},
        {"suggest = \"Tutorial:x\"", {at(1, oneOf)}},
        {"suggest = \"tutorial:nowhere\"", {}},
        {"learned = \"Found a colony\"", {at(1, "'learned' must be a list of short sentences, such as [\"Found a colony\"]")}},
        {"learned = [\"\", \"Found a colony\"]", {at(1, "each of 'learned' must be a sentence")}},
        {"learned = [\"Build a {design:Frigate}\"]",
         {at(1, "unknown design type 'Frigate' in {design:Frigate} (the AI design types, such as \"Attack Ship\", or "
                "\"Colony\")")}},
        {"other = 1", {at(1, "unknown key 'other'")}},
    };
    for (Case const& c : cases) {
        std::string text(c.lines);
        text += "\n";
        text += kOneStep;
        EXPECT_EQ(read(text).problems, c.problems) << c.lines;
    }
    // A well-formed suggest is kept as written, even when no lesson has
    // that slug (then no lesson follows it).
    Read const nowhere = read(std::string("suggest = \"tutorial:nowhere\"\n") + std::string(kOneStep));
    ASSERT_TRUE(nowhere.lesson);
    EXPECT_EQ(nowhere.lesson->suggest, "tutorial:nowhere");
}

TEST(Lessons, StepLists) {
    struct Case {
        std::string_view line;
        std::vector<std::string> problems;
    };
    Case const cases[] = {
        {"show = [\"panel:report\"]", {}},
        {"show = [\"create-design:type:attack-ship\"]",
         {at(6, "'show' names parts to read, not the option 'create-design:type:attack-ship' (allow it instead)")}},
        {"show = [\"nothing:here\"]", {at(6, "unknown UI tag 'nothing:here'")}},
        {"highlight = [\"panel:report\", 5]", {at(6, "'highlight' takes strings")}},
        {"right_click = 7", {at(6, "'right_click' takes strings")}},
        {"allow = \"order:Move\"", {at(6, "unknown UI tag 'order:Move'")}},
        {"keys = [\"Ctrl+L\", \"ctrl+l\"]",
         {at(6, "unknown key 'ctrl+l' (keys are written as \"F12\", \"Ctrl+L\", \"Alt+1\", \"Escape\")")}},
        {"progress = [\"colonies\", \"window\"]",
         {at(6, "'progress' lists condition keys that count, such as \"turns_passed\" or \"battle_turn\", not 'window'")}},
        {"done = { colonys = 1 }", {at(6, "unknown condition key 'colonys'")}},
        {"done = 5", {at(6, "a condition is a table, such as { colonies = 5 }")}},
        {"manual = 3", {at(6, "'manual' must be a string")}},
        {"when = { turn = 1 }", {at(6, "unknown key 'when' in a [[step]]")}},
    };
    for (Case const& c : cases) {
        std::string text(kOneStep);
        text += c.line;
        text += "\n";
        // The cases with an empty list check more than they seem to, since read() also expects a
        // lesson when there are no problems.
        EXPECT_EQ(read(text).problems, c.problems) << c.line;
    }
}

TEST(Lessons, ProgressKeepsTheGoodCodes) {
    // The codes are kept even when another entry is refused; the refused
    // lesson then reaches no caller, but the reading goes on as usual.
    std::string text(kOneStep);
    text += "progress = [\"colonies\", \"window\"]\n";
    // One problem, not two: the good entry beside the refused one adds nothing to the list.
    EXPECT_EQ(read(text).problems.size(), 1u);
    std::string good(kOneStep);
    good += "progress = \"battle_turn\"\n";
    Read const result = read(good);
    ASSERT_TRUE(result.lesson);
    EXPECT_EQ(result.lesson->steps[0].progress, std::vector<std::uint8_t>{20});
}

// The expected line numbers are counted from this text: the first objective is at 3, the text of
// the second page at 20 and [fail] at 31. Adding or removing a line above them means changing
// those numbers too.
constexpr std::string_view kTraining = R"(title = "First game"

[[objective]]
text = "Found two colonies"
when = { colonies = 2 }
by_turn = 30

[[objective]]
text = "Meet someone"
when = { empires_met = 1 }

[[page]]
series = "briefing"
title = "Welcome"
text = "Your empire is small."

[[page]]
turn = 10
title = "Report"
text = "Ten turns."

[[hint]]
text = "Build colony ships."
when = { turn = 5 }

[[hint]]
title = "Money"
text = "Mind the stores."
when = { minerals = 100 }

[fail]
when = { not = { colonies = 1 } }
text = "Your last colony was lost."
)";

TEST(Lessons, ATrainingGame) {
    Read const result = read(kTraining, LessonKind::Training);
    ASSERT_TRUE(result.lesson) << (result.problems.empty() ? "" : result.problems[0]);
    Lesson const& lesson = *result.lesson;
    ASSERT_EQ(lesson.objectives.size(), 2u);
    EXPECT_EQ(lesson.objectives[0].line, 3);
    EXPECT_EQ(lesson.objectives[0].text, "Found two colonies");
    EXPECT_EQ(conditionText(lesson.objectives[0].when), "colonies = 2");
    EXPECT_EQ(lesson.objectives[0].byTurn, std::optional<std::int32_t>(30));
    // An objective without by_turn holds no value, which keeps "no deadline" apart from a deadline
    // of 0, a number the allowed range includes.
    EXPECT_FALSE(lesson.objectives[1].byTurn);
    ASSERT_EQ(lesson.pages.size(), 2u);
    // A page without 'turn' belongs to turn 0.
    EXPECT_EQ(lesson.pages[0].turn, 0);
    EXPECT_EQ(lesson.pages[0].series, "briefing");
    EXPECT_EQ(lesson.pages[1].turn, 10);
    EXPECT_EQ(lesson.pages[1].text.at(0).line, 20);
    ASSERT_EQ(lesson.hints.size(), 2u);
    // A hint may leave out its title and then gets "Hint". A page may not: TrainingProblems
    // expects a problem for it.
    EXPECT_EQ(lesson.hints[0].title, "Hint");
    EXPECT_EQ(lesson.hints[1].title, "Money");
    ASSERT_TRUE(lesson.failure);
    EXPECT_EQ(lesson.failure->line, 31);
    // A nested condition is written back with braces and without the inner spaces of the file, so
    // this is the form of conditionText and not a copy of the source.
    EXPECT_EQ(conditionText(lesson.failure->when), "not = {colonies = 1}");
    EXPECT_EQ(spansText(lesson.failure->text.at(0).spans), "Your last colony was lost.");
    EXPECT_TRUE(lesson.steps.empty());
}

TEST(Lessons, TrainingProblems) {
    struct Case {
        std::string_view text;
        std::vector<std::string> problems;
    };
    std::string_view const objective = "title = \"G\"\n[[objective]]\ntext = \"o\"\nwhen = { turn = 1 }\n";
    Case const cases[] = {
        {"fail = \"lost\"", {at(1, "[fail] must be a table")}},
        {"[fail]\ntext = \"x\"", {at(6, "[fail] needs 'when'")}},
        {"[[hint]]\ntext = \"x\"\ndone = { turn = 1 }", {at(8, "unknown key 'done' in a [[hint]]"), at(6, "a [[hint]] needs 'when'")}},
        {"[[page]]\nturn = 100001\ntext = \"x\"",
         {at(7, "'turn' must be between 0 and 100000"), at(6, "a [[page]] needs 'title'")}},
        {"[[objective]]\ntext = 1\nwhen = 2\nby_turn = -1",
         {at(7, "'text' must be a string"), at(8, "a condition is a table, such as { colonies = 5 }"),
          at(9, "'by_turn' must be between 0 and 100000")}},
    };
    for (Case const& c : cases) {
        std::string text(objective);
        // A plain 'fail' key has to stand before the first table header. Appended like the other
        // cases, it would become a key of the objective and never reach the check for [fail].
        if (c.text.starts_with("fail =")) text = "fail = \"lost\"\n" + std::string(objective) + "\n";
        else {
            text += "\n";
            text += c.text;
            text += "\n";
        }
        EXPECT_EQ(read(text, LessonKind::Training).problems, c.problems) << c.text;
    }
}

TEST(Lessons, ObjectivesUnderASingleBracket) {
    EXPECT_EQ(read("title = \"G\"\n[objective]\ntext = \"x\"\n", LessonKind::Training).problems,
              (std::vector<std::string>{at(2, "write each objective as a [[objective]] table"),
                                        at(1, "a training game needs at least one [[objective]]")}));
}

TEST(Lessons, SetupProblemsComeBeforeStepProblems) {
    std::string text = "title = \"T\"\n[setup]\nstarting_planets = 2\n[[step]]\ntitle = \"S\"\ntext = \"x\"\nkeys = \"F13\"\n";
    EXPECT_EQ(read(text).problems,
              (std::vector<std::string>{at(3, "'starting_planets' must be 1, 3, 5 or 10"),
                                        at(7, "unknown key 'F13' (keys are written as \"F12\", \"Ctrl+L\", \"Alt+1\", \"Escape\")")}));
}

TEST(Lessons, TextsThatAreNoTomlGiveOneProblem) {
    // A repeated key, a missing value and a bare key outside ASCII are all errors of TOML itself.
    // Nothing can be read from such a text, so the missing step is not reported as well. The tests
    // compare the path and line and leave the wording of the rest open.
    Read const twice = read("title = \"a\"\ntitle = \"b\"\n");
    ASSERT_EQ(twice.problems.size(), 1u);
    EXPECT_TRUE(twice.problems[0].starts_with("tutorials/01-first.toml:2: ")) << twice.problems[0];
    Read const broken = read("title = \n");
    ASSERT_EQ(broken.problems.size(), 1u);
    EXPECT_TRUE(broken.problems[0].starts_with("tutorials/01-first.toml:1: ")) << broken.problems[0];
    Read const nonAscii = read("title = \"x\"\n\xc2\xa1 = 1\n");
    ASSERT_EQ(nonAscii.problems.size(), 1u);
    EXPECT_TRUE(nonAscii.problems[0].starts_with("tutorials/01-first.toml:2: ")) << nonAscii.problems[0];
}

TEST(Lessons, ALongHeaderIsOneProblemAtItsLine) {
    std::string header = "a";
    for (int i = 1; i < 150000; ++i) header += ".a";
    Read const result = read(std::string(kOneStep) + "[" + header + "]\n");
    ASSERT_EQ(result.problems.size(), 1u);
    // The failure output is cut to 120 characters in case the problem text repeats the huge
    // header.
    EXPECT_TRUE(result.problems[0].starts_with("tutorials/01-first.toml:6: ")) << result.problems[0].substr(0, 120);
}

TEST(Lessons, ProblemsAddToTheCallersList) {
    // The list already holds a problem from elsewhere, yet the first call still returns a lesson.
    // readLesson must judge by the problems it adds itself, not by whether the list is empty, or
    // one bad file would spoil those read after it.
    std::vector<Problem> problems{Problem{"manual/a.md", 3, "earlier"}};
    EXPECT_TRUE(readLesson(kOneStep, "tutorials/x.toml", LessonKind::Tutorial, problems));
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_FALSE(readLesson("title = 1", "tutorials/y.toml", LessonKind::Tutorial, problems));
    // The earlier problem plus two new ones: the title of the wrong type and the missing step.
    EXPECT_EQ(problems.size(), 3u);
}

TEST(LessonRefs, KindsAndRefs) {
    EXPECT_EQ(lessonKindName(LessonKind::Tutorial), "tutorial");
    EXPECT_EQ(lessonKindName(LessonKind::Training), "training");
    // A value outside the enumeration still gets a name, "training", so the function has an answer
    // for any number cast to the kind.
    EXPECT_EQ(lessonKindName(static_cast<LessonKind>(7)), "training");
    EXPECT_EQ(parseLessonRef("tutorial:first-steps"), (LessonRef{LessonKind::Tutorial, "first-steps"}));
    // The reference is split at the first colon, and a later colon stays in the slug.
    EXPECT_EQ(parseLessonRef("training:x:y"), (LessonRef{LessonKind::Training, "x:y"}));
    // Refused are an empty slug, a capital letter or a space in the prefix, a missing colon, an
    // unknown kind and an empty text. Nothing is trimmed or folded before the comparison.
    for (std::string_view const text : {"tutorial:", "training:", "Tutorial:x", " tutorial:x", "tutorial", "manual:x", ""}) {
        EXPECT_FALSE(parseLessonRef(text)) << text;
    }
}

TEST(LessonRefs, FileSlugs) {
    struct Case {
        std::string_view file;
        std::string_view slug;
    };
    // The folder goes first, with either slash, then the last extension, then leading digits that
    // are followed by a hyphen. So "a.b.toml" keeps "a.b", and "2024" stays whole because no
    // hyphen follows. A step that would leave nothing is not taken, which is why "01-" and ".toml"
    // come back unchanged.
    Case const cases[] = {
        {"tutorials/01-first-steps.toml", "first-steps"},
        {"manual/ships/13-combat.md", "combat"},
        {"manual\\ships\\13-combat.md", "combat"},
        {"training/2024.toml", "2024"},
        {"01-", "01-"},
        {"123", "123"},
        {"-x", "-x"},
        {"a.b.toml", "a.b"},
        {".toml", ".toml"},
        {"7-a", "a"},
        {"", ""},
    };
    for (Case const& c : cases) EXPECT_EQ(fileSlug(c.file), c.slug) << c.file;
}

}  // namespace
}  // namespace vastrel::learn

namespace vastrel::learn {
namespace {

// Binary mode hands the bytes over as they are on disk, without changing line ends. A file that
// cannot be opened gives an empty text, and the test then fails on the problems of an empty
// lesson.
std::string sampleText(std::string const& path) {
    std::ifstream in(std::filesystem::path(VASTREL_TEST_DATA) / "learn" / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleLessons, ReadWithoutProblems) {
    std::vector<Problem> problems;
    std::optional<Lesson> const tutorial =
        readLesson(sampleText("tutorials/01-first-steps.toml"), "tutorials/01-first-steps.toml", LessonKind::Tutorial, problems);
    std::optional<Lesson> const training =
        readLesson(sampleText("training/first-game.toml"), "training/first-game.toml", LessonKind::Training, problems);
    // Both readings add to the same list. Printing all of it before the ASSERT lines below
    // matters, since those end the test at the first missing lesson.
    for (Problem const& problem : problems) ADD_FAILURE() << problem.text();
    ASSERT_TRUE(tutorial);
    ASSERT_TRUE(training);
    EXPECT_EQ(tutorial->setup.startingShips, (std::vector<std::string>{"Attack Ship", "colony"}));
    EXPECT_EQ(tutorial->steps.at(0).text.size(), 2u);
    EXPECT_EQ(training->objectives.size(), 1u);
    // Ties the two samples together: the slug the tutorial suggests must be the one taken from the
    // training file's name, "first-game". Renaming either side alone breaks the link.
    EXPECT_EQ(parseLessonRef(tutorial->suggest)->id, fileSlug("training/first-game.toml"));
}

}  // namespace
}  // namespace vastrel::learn
