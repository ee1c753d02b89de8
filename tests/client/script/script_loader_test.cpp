// Reading input scripts: every kind of step with its parts, each mistake a
// problem at its line (the condition reader's own text for a condition),
// the options line's allow list, screenshot names kept inside the output
// folder, and every step written back reading as itself.
#include "client/script/input_script.h"

#include "core/files.h"
#include "learn/condition_reader.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::script {
namespace {

// Builds the expected Target for whole-struct comparisons, so each argument left out stands for
// what the parser must leave when the script does not mention it: occurrence 1 without a #N, and
// zeros for the point and the offset.
Target target(TargetKind kind, std::string text, std::uint32_t occurrence = 1, float x = 0, float y = 0,
              float offsetX = 0, float offsetY = 0) {
    Target made;
    made.kind = kind;
    made.text = std::move(text);
    made.occurrence = occurrence;
    made.x = x;
    made.y = y;
    made.offsetX = offsetX;
    made.offsetY = offsetY;
    return made;
}

// The text comes from the argument and the path is just a label. It gives the script its name,
// smoke, and starts each problem with dir/smoke.vsc and a line number, which the expected texts in
// these tests repeat word for word.
std::optional<InputScript> parse(std::string_view text, std::vector<learn::Problem>& problems) {
    return parseInputScript(text, "dir/smoke.vsc", problems);
}

// A condition read from a line carries the line in every node.
void setLine(learn::Condition& condition, std::uint32_t line) {
    condition.line = line;
    // Goes down through the whole tree, because conditions nest: { turn = 3, not = { colonies = 9
    // } } has a child that holds a child of its own, and a single node left with its old line
    // makes the comparison of two steps fail.
    for (learn::Condition& child : condition.children) setLine(child, line);
}

// For scripts that must be refused. Returns the problems as text in the order the parser added
// them, so a caller that compares the whole vector also checks that no further problem was
// reported.
std::vector<std::string> problemTexts(std::string_view text) {
    std::vector<learn::Problem> problems;
    std::optional<InputScript> const script = parse(text, problems);
    // EXPECT and not ASSERT: GoogleTest's fatal assertions return without a value, so they do not
    // compile in a function that returns one.
    EXPECT_FALSE(script.has_value()) << text;
    std::vector<std::string> texts;
    for (learn::Problem const& problem : problems) texts.push_back(problem.text());
    return texts;
}

TEST(ScriptLoader, ReadsEveryStep) {
    std::vector<learn::Problem> problems;
    std::optional<InputScript> const script = parse(
        "\xEF\xBB\xBF# A comment, then blank lines\r\n"
        "\n"
        "options --quick-start \"--quadrant=Big Spiral\" --seed=5 --mod=tidy-mod --ai=tidy-mod:admiral\n"
        "click item \"New Game\"\n"
        "double-click tag order:move-to #2 offset 3,-4.5\n"
        "right-click sector 3,4\n"
        "middle-click system Sol\n"
        "drag at 10,20 to item Slider offset -5,0\n"
        "wheel item List by -3\n"
        "key Ctrl+Shift+S\n"
        "text \"say \\\"hi\\\" \\\\ bye\"\n"
        "wait 30\n"
        "wait-step 2\n"
        "wait-turn 3 within 90\n"
        "wait-until { turn = 3, colonies = 2 } within 300\n"
        "expect turn = 3\n"
        "expect screen game\n"
        "expect window designs\n"
        "expect window = \"designs\"\n"
        "screenshot first\n"
        "screenshot Second.PNG\n"
        "log   the end  \n"
        "wait-idle within 900\n"
        "close-window log\n"
        "click item Begin if shown\n",
        problems);
    // Must be fatal, since everything below dereferences the script. The message looks at the
    // first problem only after checking that there is one.
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(script->name, "smoke");
    // The quotes around --quadrant=Big Spiral are dropped and the blank inside them stays, so it
    // is one option and not two. The outer parentheses keep the macro from splitting its arguments
    // at the commas in the braces.
    EXPECT_EQ(script->options, (std::vector<std::string>{"--quick-start", "--quadrant=Big Spiral", "--seed=5",
                                                         "--mod=tidy-mod", "--ai=tidy-mod:admiral"}));
    std::vector<Step> const& steps = script->steps;
    ASSERT_EQ(steps.size(), 22u);

    EXPECT_EQ(steps[0].kind, StepKind::Click);
    EXPECT_EQ(steps[0].line, 4);
    EXPECT_EQ(steps[0].source, "click item \"New Game\"");
    EXPECT_EQ(steps[0].target, (target(TargetKind::Item, "New Game")));

    EXPECT_EQ(steps[1].kind, StepKind::DoubleClick);
    // #2 becomes the occurrence and the offset becomes two floats. Neither stays in the target's
    // text, which is the bare tag.
    EXPECT_EQ(steps[1].target, (target(TargetKind::Tag, "order:move-to", 2, 0, 0, 3, -4.5f)));
    EXPECT_EQ(steps[2].kind, StepKind::RightClick);
    // A sector's numbers remain text and x and y stay 0, unlike a point below, which keeps its
    // text and also has the numbers parsed into x and y.
    EXPECT_EQ(steps[2].target, (target(TargetKind::Sector, "3,4")));
    EXPECT_EQ(steps[3].kind, StepKind::MiddleClick);
    EXPECT_EQ(steps[3].target, (target(TargetKind::System, "Sol")));

    EXPECT_EQ(steps[4].kind, StepKind::Drag);
    EXPECT_EQ(steps[4].target, (target(TargetKind::Point, "10,20", 1, 10, 20)));
    // An offset belongs to the target it follows. Here it stands after the second target of the
    // drag, so the first one, checked above, keeps an offset of 0,0.
    EXPECT_EQ(steps[4].to, (target(TargetKind::Item, "Slider", 1, 0, 0, -5, 0)));
    EXPECT_EQ(steps[5].kind, StepKind::Wheel);
    EXPECT_EQ(steps[5].amount, -3);

    EXPECT_EQ(steps[6].kind, StepKind::Key);
    EXPECT_EQ(steps[6].chord, (KeyChord{ImGuiKey_S, true, true, false}));
    EXPECT_EQ(steps[7].kind, StepKind::Text);
    EXPECT_EQ(steps[7].text, "say \"hi\" \\ bye");

    EXPECT_EQ(steps[8].kind, StepKind::Wait);
    EXPECT_EQ(steps[8].amount, 30);
    EXPECT_EQ(steps[9].kind, StepKind::WaitStep);
    EXPECT_EQ(steps[9].amount, 2);
    // Without a within part a waiting step gets the default limit. The next step, written within
    // 90, shows the limit being replaced.
    EXPECT_EQ(steps[9].frameLimit, kDefaultFrameLimit);
    EXPECT_EQ(steps[10].kind, StepKind::WaitTurn);
    EXPECT_EQ(steps[10].amount, 3);
    EXPECT_EQ(steps[10].frameLimit, 90);
    EXPECT_EQ(steps[11].kind, StepKind::WaitUntil);
    // The within part is cut off the end before the condition is kept, so the text holds the
    // braces and what is between them and nothing of the frame limit.
    EXPECT_EQ(steps[11].text, "{ turn = 3, colonies = 2 }");
    EXPECT_EQ(steps[11].frameLimit, 300);
    // Braces make an All node with one child for each entry. The plain turn = 3 of the next step
    // has no such wrapper: its key is on the condition itself.
    EXPECT_EQ(steps[11].condition.kind, learn::ConditionKind::All);
    EXPECT_EQ(steps[11].condition.children.size(), 2u);
    EXPECT_EQ(steps[12].kind, StepKind::Expect);
    EXPECT_EQ(steps[12].condition.key, learn::ConditionKey::Turn);
    EXPECT_EQ(steps[13].kind, StepKind::ExpectScreen);
    EXPECT_EQ(steps[13].text, "game");
    EXPECT_EQ(steps[14].kind, StepKind::ExpectWindow);
    EXPECT_EQ(steps[14].text, "designs");
    // The equals sign decides. Expect window designs is a check of its own kind with the name as
    // its text, while expect window = "designs" goes to the condition reader.
    EXPECT_EQ(steps[15].kind, StepKind::Expect) << "window = ... is a condition";
    EXPECT_EQ(steps[15].condition.key, learn::ConditionKey::Window);

    // A name without the extension gets .png added. Second.PNG is recognised in capitals, so it
    // neither gets a second extension nor has its case changed.
    EXPECT_EQ(steps[16].text, "first.png");
    EXPECT_EQ(steps[17].text, "Second.PNG");
    EXPECT_EQ(steps[18].kind, StepKind::Log);
    // Log takes the rest of the line without quotes. The blanks before and after the text are
    // dropped and the one between the words is kept.
    EXPECT_EQ(steps[18].text, "the end");
    EXPECT_EQ(steps[19].kind, StepKind::WaitIdle);
    EXPECT_EQ(steps[19].frameLimit, 900);
    EXPECT_EQ(steps[20].kind, StepKind::CloseWindow);
    EXPECT_EQ(steps[20].text, "log");
    EXPECT_EQ(steps[20].frameLimit, kDefaultFrameLimit);
    // The mark belongs to the one step that ends in if shown. The first step, also a click on an
    // item, is checked to be without it.
    EXPECT_TRUE(steps[21].ifShown);
    EXPECT_FALSE(steps[0].ifShown);
}

// The point goes into the step's target, as for a click at a point, and the expected result's name
// goes into its text. Both are needed to write the step back in its original form.
TEST(ScriptLoader, ExpectHitTakesAPointOfTheWindowAndAResultsName) {
    std::vector<learn::Problem> problems;
    std::optional<InputScript> const script =
        parse("expect hit 2,300 resize-left\nexpect hit 0.5,-1 normal\n", problems);
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    ASSERT_EQ(script->steps.size(), 2u);
    Step const& first = script->steps[0];
    EXPECT_EQ(first.kind, StepKind::ExpectHit);
    EXPECT_EQ(first.target, (target(TargetKind::Point, "2,300", 1, 2, 300)));
    EXPECT_EQ(first.text, "resize-left");
    EXPECT_EQ(script->steps[1].target.x, 0.5f);
    // Fractions and negative numbers are accepted, so a point may lie outside the window. Both 0.5
    // and -1 are exact in a float, which is why a plain equality check is enough here.
    EXPECT_EQ(script->steps[1].target.y, -1.0f);
    EXPECT_EQ(stepText(first), "expect hit 2,300 resize-left");
}

TEST(ScriptLoader, MistakesAreProblemsAtTheirLines) {
    struct Case {
        std::string_view line;
        std::string_view problem;  // of the line, which is line 2
    };
    // Each entry must give exactly one problem, so the parser has to stop at a line's first
    // mistake. Some entries pin which mistake wins: drag item A item B is reported as a badly
    // written drag and not as an unexpected word, and wait-until within 5 loses its within part
    // first and is then found to have no condition.
    Case const cases[] = {
        {"jump item OK", "dir/smoke.vsc:2: unknown step 'jump'"},
        {"key Ctrl+Nope",
         "dir/smoke.vsc:2: unknown key 'Ctrl+Nope' (keys are written as \"F12\", \"Ctrl+L\", \"Alt+1\", \"Escape\")"},
        {"key (none)",
         "dir/smoke.vsc:2: unknown key '(none)' (keys are written as \"F12\", \"Ctrl+L\", \"Alt+1\", \"Escape\")"},
        {"key", "dir/smoke.vsc:2: 'key' needs a key, such as F12, Ctrl+S or Escape"},
        {"click tag order:fly-away", "dir/smoke.vsc:2: unknown UI tag 'order:fly-away'"},
        {"expect window nowhere", "dir/smoke.vsc:2: unknown window 'nowhere'"},
        {"expect screen lobby", "dir/smoke.vsc:2: unknown screen 'lobby': a screen is front or game"},
        {"click", "dir/smoke.vsc:2: a target is missing (tag, item, sector, system or at)"},
        {"click button OK",
         "dir/smoke.vsc:2: 'button' is no target: a target begins with tag, item, sector, system or at"},
        {"click item", "dir/smoke.vsc:2: 'item' needs a text"},
        {"click item \"OK", "dir/smoke.vsc:2: a quoted text is not closed"},
        {"click item \"O\\K\"", "dir/smoke.vsc:2: in quotes a backslash comes before a quote or a backslash only"},
        {"click item \"OK\"x", "dir/smoke.vsc:2: a quoted text needs a blank after its closing quote"},
        {"click item OK now", "dir/smoke.vsc:2: 'now' is not understood here"},
        {"click item OK #0", "dir/smoke.vsc:2: '#0' is no occurrence: write #1 to #10000"},
        {"click item OK offset 3", "dir/smoke.vsc:2: 'offset' needs DX,DY in layout units"},
        {"click at 10", "dir/smoke.vsc:2: 'at 10' is no point: write X,Y in layout units"},
        {"click at 1e9,2", "dir/smoke.vsc:2: 'at 1e9,2' is no point: write X,Y in layout units"},
        {"drag item A item B", "dir/smoke.vsc:2: a drag is written drag TARGET to TARGET"},
        {"wheel item List by 0",
         "dir/smoke.vsc:2: a wheel turn is written wheel TARGET by N, N from -100 to 100 and not 0 (up is positive)"},
        {"wait 0", "dir/smoke.vsc:2: 'wait' needs a number of frames from 1 to 1000000"},
        {"wait-turn 3 within 0", "dir/smoke.vsc:2: 'within' needs a number of frames from 1 to 1000000"},
        {"wait-until turn = 3 within 2000000", "dir/smoke.vsc:2: 'within' needs a number of frames from 1 to 1000000"},
        {"wait-until within 5",
         "dir/smoke.vsc:2: a condition is missing, such as turn = 3 or { colonies = 2, ships = 4 }"},
        {"expect turn = 3 within 5", "dir/smoke.vsc:2: 'expect' checks at once: 'within' belongs to wait-until"},
        {"wait-step first", "dir/smoke.vsc:2: 'wait-step' needs a lesson step from 1"},
        {"text", "dir/smoke.vsc:2: 'text' needs the text to type, in quotes when it holds blanks"},
        {"log", "dir/smoke.vsc:2: 'log' needs the text to write"},
        {"click item \x1b[2J", "dir/smoke.vsc:2: the line holds a control character or bytes that are not UTF-8"},
        {"click item \xff", "dir/smoke.vsc:2: the line holds a control character or bytes that are not UTF-8"},
        {"options --seed=1", "dir/smoke.vsc:2: the options line comes before the first step"},
        {"expect hit 2,300 Drag",
         "dir/smoke.vsc:2: unknown hit-test result 'Drag' (normal, drag, resize-top-left, resize-top, "
         "resize-top-right, resize-right, resize-bottom-right, resize-bottom, resize-bottom-left or resize-left)"},
        {"expect hit 2 drag", "dir/smoke.vsc:2: '2' is no point: write X,Y in window coordinates"},
        {"expect hit drag",
         "dir/smoke.vsc:2: 'expect hit' is written expect hit X,Y NAME, the point in window coordinates and NAME "
         "such as drag or resize-left"},
        {"expect hit 2,3 drag now", "dir/smoke.vsc:2: 'now' is not understood here"},
        {"audit now", "dir/smoke.vsc:2: 'now' is not understood here"},
        {"wait-idle now", "dir/smoke.vsc:2: 'now' is not understood here"},
        {"close-window", "dir/smoke.vsc:2: 'close-window' needs a window, such as log"},
        {"close-window nowhere", "dir/smoke.vsc:2: unknown window 'nowhere'"},
        {"click item Begin if", "dir/smoke.vsc:2: a step done only when its target is there ends in 'if shown'"},
        {"click item Begin if seen", "dir/smoke.vsc:2: a step done only when its target is there ends in 'if shown'"},
        {"close-window log within", "dir/smoke.vsc:2: 'within' needs a number of frames from 1 to 1000000"},
    };
    for (Case const& c : cases) {
        std::string const text = "expect screen front\n" + std::string(c.line) + "\n";
        EXPECT_EQ(problemTexts(text), std::vector<std::string>{std::string(c.problem)}) << c.line;
    }
}

// The parser must hand on what the condition reader reports without rewording it. The expected
// problems are therefore taken from that reader at run time, and a change of its texts does not
// break this test.
TEST(ScriptLoader, AConditionGivesTheConditionReadersOwnProblems) {
    for (std::string_view const condition :
         {"colonise = 5", "{ turn = 3", "turn = \"three\"", "window = \"nowhere\""}) {
        std::vector<learn::Problem> expected;
        EXPECT_FALSE(learn::parseConditionText(condition, "dir/smoke.vsc", 3, expected).has_value()) << condition;
        // Without this check a reader that failed silently would make both lists empty, and the
        // comparison below would pass without showing anything.
        ASSERT_FALSE(expected.empty()) << condition;
        for (std::string_view const step : {"wait-until ", "expect "}) {
            std::vector<learn::Problem> problems;
            std::string const text = "# two lines\nlog a\n" + std::string(step) + std::string(condition) + "\n";
            EXPECT_FALSE(parse(text, problems).has_value());
            EXPECT_EQ(problems, expected) << step << condition;
        }
    }
}

// The parser goes by a list of accepted options. A new command line option that scripts may use
// has to be added to the accepted line and its count here, and one they may not use belongs in the
// refused table.
TEST(ScriptLoader, TheOptionsLineTakesOnlyWhatChangesThePlayAndTheView) {
    std::vector<learn::Problem> problems;
    std::optional<InputScript> const accepted = parse(
        "options --renderer=opengl --validation --no-vsync --fullscreen --size=800x600 --layout=auto --text-size=1 "
        "--no-audio --audio --mod=tidy-mod --no-mods --no-bundled-mods --quick-start=Humans --load=game.gam "
        "--ai=builtin --seed=3 --systems=9 --empires=3 --quadrant=Big --turn-style=simultaneous --open=designs "
        "--tutorial=basics --training=first --manual --lesson-check --lesson-audit --frames=5 --turns=2 "
        "--select=fleet --verbose --classic\n",
        problems);
    ASSERT_TRUE(accepted.has_value()) << (problems.empty() ? "" : problems[0].text());
    // One entry for each option written above, 31 in all. Options that contradict each other, such
    // as --no-audio followed by --audio, are both kept, so the parser does not weigh one against
    // another.
    EXPECT_EQ(accepted->options.size(), 31u);

    struct Case {
        std::string_view option;
        std::string_view named;
    };
    // An option refused by its name is reported without its value: --bot-token=abc is named as
    // --bot-token. For --mod and --ai the name is accepted and the value is what is refused, so
    // the problem shows the whole option. A word without a leading dash is described and not
    // repeated.
    Case const refused[] = {
        {"--bot-port=6722", "--bot-port"},
        {"--bot-bind=0.0.0.0", "--bot-bind"},
        {"--bot-token=abc", "--bot-token"},
        {"--bot-timeout=5", "--bot-timeout"},
        {"--screenshot=x.png", "--screenshot"},
        {"--record-input=x.vsc", "--record-input"},
        {"--input-script=other.vsc", "--input-script"},
        {"--script-output=/tmp", "--script-output"},
        {"--assets=/tmp", "--assets"},
        {"--classic-dir=/tmp", "--classic-dir"},
        {"--mods-dir=/tmp", "--mods-dir"},
        {"--learn-dir=/tmp", "--learn-dir"},
        {"--pbem=game.gam", "--pbem"},
        {"--pbem-orders=/tmp", "--pbem-orders"},
        {"--pbem-empire=2", "--pbem-empire"},
        {"--pbem-end-turn", "--pbem-end-turn"},
        {"--pbem-password=hunter2", "--pbem-password"},
        {"--help", "--help"},
        {"--mod=../elsewhere", "--mod=../elsewhere"},
        {"--mod=/home/someone/mod", "--mod=/home/someone/mod"},
        {"--mod=pack.zip", "--mod=pack.zip"},
        {"--ai=external:1", "--ai=external:1"},
        {"-nd", "-nd"},
        {"game.gam", "a positional argument"},
    };
    for (Case const& c : refused) {
        // The accepted --seed=1 in front shows that the problem names the option at fault and not
        // simply the first one of the line.
        std::string const text = "options --seed=1 " + std::string(c.option) + "\n";
        std::string const expected = "dir/smoke.vsc:1: " + std::string(c.named) + " cannot be set by an input script";
        EXPECT_EQ(problemTexts(text), std::vector<std::string>{expected}) << c.option;
    }
    // No step stands between the two lines, so this is not the mistake of an options line that
    // comes too late. It has its own text and is reported at the second line.
    EXPECT_EQ(problemTexts("options --seed=1\noptions --seed=2\n"),
              std::vector<std::string>{"dir/smoke.vsc:2: a script has one options line"});
}

TEST(ScriptLoader, AScreenshotNamesAFileOfTheOutputFolder) {
    // Refused are parent folders, both kinds of slash, absolute paths, a drive letter and an empty
    // name. The entry sub/../x.png would lead back into the output folder and is refused all the
    // same: the name is judged as written and not by where it would end up.
    for (std::string_view const name :
         {"../x.png", "..", "a/b.png", "/tmp/x.png", "a\\b.png", "C:x.png", "sub/../x.png", "\"\""}) {
        std::string const text = "screenshot " + std::string(name) + "\n";
        std::vector<std::string> const problems = problemTexts(text);
        // Fatal, because the next line reads the first problem.
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_NE(problems[0].find("names no file of the output folder"), std::string::npos) << problems[0];
    }
    std::vector<learn::Problem> problems;
    std::optional<InputScript> const script = parse("screenshot \"main screen\"\nscreenshot .hidden\n", problems);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->steps[0].text, "main screen.png");
    // A leading dot does not count as the start of an extension, so .hidden gets .png added like
    // any other name without one.
    EXPECT_EQ(script->steps[1].text, ".hidden.png");
}

TEST(ScriptLoader, ReportsManyProblemsAndStops) {
    std::string text;
    for (int i = 0; i < 80; ++i) text += "jump\n";
    std::vector<learn::Problem> problems;
    EXPECT_FALSE(parse(text, problems).has_value());
    ASSERT_EQ(problems.size(), 51u);
    EXPECT_EQ(problems.back().text(), "dir/smoke.vsc:50: too many problems: the rest of the script was not read");
}

TEST(ScriptLoader, EveryStepWrittenBackReadsAsItself) {
    std::vector<learn::Problem> problems;
    // The steps are chosen for what could get lost in writing: # signs inside a label, names with
    // blanks, escaped quotes, fractions, a nested condition and limits both given and left out.
    // The empty text must come back with its quotes, since a bare text step is a mistake.
    std::optional<InputScript> const script = parse(
        "click item \"Quit###quitquestion\"\ndouble-click tag order:move-to #2 offset 3,-4.5\n"
        "right-click sector 3,4\nmiddle-click system \"Alpha Centauri\"\ndrag at 10.5,20 to item Slider offset -5,0\n"
        "wheel item List #3 by 7\nkey Alt+F4\ntext \"a \\\"quoted\\\" word\"\ntext \"\"\nwait 1\nwait-step 4 within "
        "20\n"
        "wait-turn 9\nwait-until { turn = 3, not = { colonies = 9 } } within 77\nexpect treaty = \"war\"\n"
        "expect screen front\nexpect window designs\nexpect hit 2,300.5 resize-left\nscreenshot \"a b.png\"\n"
        "log done: 100%\nwait-idle\nclose-window log within 30\n"
        "drag item A to item B if shown\nwheel item List by 2 if shown\naudit\n",
        problems);
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    // Audit is the last line of the script, so this shows that reading reached the end and the
    // loop below covers all the steps.
    EXPECT_EQ(script->steps.back().kind, StepKind::Audit);
    for (Step const& step : script->steps) {
        std::string const line = stepText(step);
        std::optional<InputScript> const again = parse(line, problems);
        // The problems vector is shared by all the rounds. A round that fails adds its problem at
        // the end, so the message shows the last one.
        ASSERT_TRUE(again.has_value()) << line << ": " << (problems.empty() ? "" : problems.back().text());
        ASSERT_EQ(again->steps.size(), 1u);
        Step read = again->steps[0];
        read.line = step.line;
        read.source = step.source;
        setLine(read.condition, step.condition.line);
        EXPECT_EQ(read, step) << line;
    }
}

TEST(ScriptLoader, FilesThatCannotBeRead) {
    vastrel::test::TempFolder folder;
    std::vector<learn::Problem> problems;
    // An empty path has no name to put in front of a problem, so it gets a text of its own that
    // tells how to give the file.
    EXPECT_FALSE(loadInputScript("", problems).has_value());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text(), "an input script needs a file name: --input-script=FILE");

    std::filesystem::path const large = folder.path() / "large.vsc";
    {
        vastrel::test::writeFile(large, "wait 1\n");
        // Grows the file to one byte more than the limit without writing the contents out, which
        // is the smallest size that must be refused.
        std::filesystem::resize_file(large, core::kSmallFileLimit + 1);
    }
    struct Unreadable {
        std::filesystem::path file;
        std::string why;
    };
    // Each says why, once after the file's name.
    for (Unreadable const& unreadable :
         {Unreadable{folder.path() / "missing.vsc", "No such file or directory"},
          Unreadable{folder.path(), "it is a folder, not a file"},
          Unreadable{large, "file is too large (" + std::to_string(core::kSmallFileLimit + 1) + " bytes)"}}) {
        // The loader adds to the vector and does not empty it, so the count of one below needs a
        // fresh start for each file.
        problems.clear();
        EXPECT_FALSE(loadInputScript(unreadable.file, problems).has_value()) << unreadable.file;
        ASSERT_EQ(problems.size(), 1u) << unreadable.file;
        // No line number here: the file could not be read, so no line of it is at fault. For the
        // missing file the reason is the system's own error text as POSIX systems word it.
        EXPECT_EQ(problems[0].text(), unreadable.file.string() + ": cannot be read: " + unreadable.why);
    }

    problems.clear();
    std::filesystem::path const good = folder.write("good.vsc", "options --seed=2\nwait 3\n");
    std::optional<InputScript> const script = loadInputScript(good, problems);
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(problems.empty());
    // The loaded script keeps the full path as its file, while its name is the file name without
    // folder or extension.
    EXPECT_EQ(script->file, good);
    EXPECT_EQ(script->name, "good");
    EXPECT_EQ(script->options, std::vector<std::string>{"--seed=2"});
    problems.clear();
    std::filesystem::path const bad = folder.write("bad.vsc", "wait 3\nfly\n");
    EXPECT_FALSE(loadInputScript(bad, problems).has_value());
    ASSERT_EQ(problems.size(), 1u);
    // A mistake inside a file that was read has the same form as in the tests above, with the path
    // as it was given to the loader and then the line.
    EXPECT_EQ(problems[0].text(), bad.string() + ":2: unknown step 'fly'");
}

}  // namespace
}  // namespace vastrel::client::script
