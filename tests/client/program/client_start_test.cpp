// The client's start-up decisions in process: one table of command lines
// with the exit code, the options and the settings each leaves, the usage
// text and its refusals, and what a recording may repeat.
#include "client/program/client_start.h"
#include "client/program/command_line.h"
#include "client/program/usage_text.h"
#include "core/log.h"
#include "mods/package.h"
#include "tools/sdk/run_command.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using test::TempFolder;

// Stands in for the time of the start. A run with no seed of its own takes it as its seed, so a
// fixed value lets the rows for no arguments and for --seed=0 compare the seed exactly.
constexpr std::uint64_t kNow = 1'700'000'000;

// Keeps what one start leaves behind together: the returned decision, the settings after the
// options were applied, and the text of both streams. A row can then check that an option reached
// the run, the settings or both.
struct Outcome {
    ClientStart start;
    Settings settings;
    std::string out;
    std::string err;
};

// The arguments come without the program's name. The settings are taken by value and that copy is
// handed on, so a caller can reuse its own object for a second start, as the renderer test does.
// Both streams are local, so messages are collected and not printed.
Outcome startWith(std::vector<std::string> const& arguments, Settings settings = {}) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.start = prepareClientStart(arguments, settings, kNow, out, err);
    outcome.settings = settings;
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// gtest builds a new fixture for each test, so files written by one test are not there for the
// next.
class ClientStartTest : public ::testing::Test {
protected:
    // Has to stay declared before the variable below: members are initialised in the order of
    // declaration, and the variable's value is read from this folder's path. They are destroyed in
    // reverse order.
    TempFolder folder;
    // The help row depends on this too, since the help output is expected to name the variable as
    // the source of the user folder.
    test::ScopedVariable userDir{"VASTREL_USER_DIR", folder.path().string()};

    // A script whose options line is `options`.
    std::string script(std::string const& options) const {
        // The file name is fixed, so a test can't keep two different scripts at once. The stem
        // "play" is what the loaded script is later expected to be called.
        return folder.write("play.txt", "options " + options + "\nwait 1\n").string();
    }
};

// One command line and what it must lead to. Rows are independent, each starting from default
// settings.
struct Row {
    char const* name;
    std::vector<std::string> arguments;
    // Empty means the client goes on to start. That differs from 0, where it ends successfully, as
    // after --help.
    std::optional<int> exitCode;
    // May be null. With exit code 2 the loop then applies its standard check of the message, which
    // expects the refused argument to be the last one, so a row refused for an earlier argument or
    // with other wording needs its own check.
    std::function<void(Outcome const&)> check;
};

TEST_F(ClientStartTest, CommandLinesGiveTheirOptionsSettingsAndExitCodes) {
    std::vector<Row> const rows = {
        {"no arguments keep the defaults",
         {},
         std::nullopt,
         [](Outcome const& o) {
             // With default settings and no arguments, these are the values every other row
             // deviates from.
             AppOptions const& options = o.start.options;
             EXPECT_EQ(options.windowWidth, 1600);
             EXPECT_EQ(options.windowHeight, 900);
             EXPECT_TRUE(options.turnBased);
             EXPECT_EQ(options.captureFrame, 10);
             EXPECT_EQ(options.renderer, 0);
             EXPECT_TRUE(options.vsync);
             // The seed has a value even here; this flag is what tells a chosen seed from one
             // taken from the time.
             EXPECT_FALSE(options.seedGiven);
             EXPECT_EQ(options.seed, kNow);
             EXPECT_TRUE(options.positional.empty());
             EXPECT_EQ(o.start.bots.port, 6722);
             EXPECT_EQ(o.start.bots.bindAddress, "127.0.0.1");
             EXPECT_EQ(o.start.bots.answerSeconds, 60);
             EXPECT_EQ(o.settings, Settings{});
         }},
        {"the crash-message option beside another is refused",
         {"--crash-message=/tmp/vastrel.log", "--no-audio"},
         2,
         [](Outcome const& o) { EXPECT_TRUE(o.err.starts_with("Invalid argument: --crash-message=/tmp/vastrel.log\n\n")); }},
        {"a size sets the window and the settings' windowed mode",
         {"--fullscreen", "--size=1024x700"},
         std::nullopt,
         [](Outcome const& o) {
             // Options apply from left to right to the settings, so the size's windowed mode
             // replaces the borderless mode that --fullscreen set. The run's own fullscreen flag
             // isn't cleared by the size.
             EXPECT_EQ(o.start.options.windowWidth, 1024);
             EXPECT_EQ(o.start.options.windowHeight, 700);
             EXPECT_TRUE(o.start.options.fullscreen);
             EXPECT_EQ(o.settings.display_mode, DisplayMode::Windowed);
             EXPECT_EQ(o.settings.window_width, 1024);
             EXPECT_EQ(o.settings.window_height, 700);
         }},
        {"an upper-case X is no size", {"--size=1024X700"}, 2, nullptr},
        {"nothing after the x is no size", {"--size=1024x"}, 2, nullptr},
        {"fullscreen with a value still turns it on",
         {"--fullscreen=no"},
         std::nullopt,
         [](Outcome const& o) {
             EXPECT_TRUE(o.start.options.fullscreen);
             EXPECT_EQ(o.settings.display_mode, DisplayMode::Borderless);
         }},
        {"text size 0.75", {"--text-size=0.75"}, std::nullopt,
         [](Outcome const& o) { EXPECT_EQ(o.settings.text_scale, 0.75f); }},
        {"text size 1.5", {"--text-size=1.5"}, std::nullopt,
         [](Outcome const& o) { EXPECT_EQ(o.settings.text_scale, 1.5f); }},
        {"text size 1.6", {"--text-size=1.6"}, 2, nullptr},
        {"text size empty", {"--text-size="}, 2, nullptr},
        {"text size with more after the number", {"--text-size=1.2x"}, 2, nullptr},
        {"text size not a number", {"--text-size=nan"}, 2, nullptr},
        {"no vsync also in the settings", {"--no-vsync"}, std::nullopt,
         [](Outcome const& o) {
             EXPECT_FALSE(o.start.options.vsync);
             EXPECT_FALSE(o.settings.vsync);
         }},
        {"a layout is the settings'", {"--layout=800x600"}, std::nullopt,
         [](Outcome const& o) { EXPECT_EQ(o.settings.layout, LayoutChoice::Classic800x600); }},
        {"no other layout", {"--layout=640x480"}, 2, nullptr},
        {"the renderer by its short name, not in the settings", {"--renderer=vk"}, std::nullopt,
         [](Outcome const& o) {
             // 1 is the number for vk, while OpenGL in the settings gives 2 and the automatic
             // choice 0. The choice holds for this run alone: the settings stay on Auto.
             EXPECT_EQ(o.start.options.renderer, 1);
             EXPECT_EQ(o.settings.renderer, RendererChoice::Auto);
         }},
        {"no unknown renderer", {"--renderer=metal"}, 2, nullptr},
        {"bot port 0 lets the system choose", {"--bot-port=0"}, std::nullopt,
         [](Outcome const& o) {
             // An explicit 0 is kept and isn't replaced by the default 6722; the flag records that
             // it was given.
             EXPECT_EQ(o.start.bots.port, 0);
             EXPECT_TRUE(o.start.bots.portGiven);
         }},
        {"bot port 65536", {"--bot-port=65536"}, 2, nullptr},
        {"a negative bot port", {"--bot-port=-1"}, 2, nullptr},
        {"bot timeout 0", {"--bot-timeout=0"}, 2, nullptr},
        {"bot timeout 5", {"--bot-timeout=5"}, std::nullopt,
         [](Outcome const& o) { EXPECT_EQ(o.start.bots.answerSeconds, 5); }},
        {"bot bind and token", {"--bot-bind=0.0.0.0", "--bot-token=abc"}, std::nullopt,
         [](Outcome const& o) {
             EXPECT_EQ(o.start.bots.bindAddress, "0.0.0.0");
             EXPECT_TRUE(o.start.bots.bindGiven);
             EXPECT_EQ(o.start.bots.token, "abc");
         }},
        {"seed 0 stays random", {"--seed=0"}, std::nullopt,
         [](Outcome const& o) {
             // 0 counts as no seed, so the run falls back to the time passed in.
             EXPECT_FALSE(o.start.options.seedGiven);
             EXPECT_EQ(o.start.options.seed, kNow);
         }},
        {"the largest seed", {"--seed=18446744073709551615"}, std::nullopt,
         [](Outcome const& o) {
             // This is 2^64 - 1, the most 64 bits hold. The next row asks for one more and must be
             // refused, not wrapped round to 0.
             EXPECT_TRUE(o.start.options.seedGiven);
             EXPECT_EQ(o.start.options.seed, 18446744073709551615ULL);
         }},
        {"a seed too large", {"--seed=18446744073709551616"}, 2, nullptr},
        {"a seed with a plus", {"--seed=+5"}, 2, nullptr},
        {"a seed with a minus", {"--seed=-5"}, 2, nullptr},
        {"the no-dialog switch in any case and with a slash", {"-ND", "/nd", "-nD"}, std::nullopt,
         [](Outcome const& o) {
             // Each spelling sets the flag and also stays among the positional arguments exactly
             // as typed, which is why a later row sees -nd taken for a game file.
             EXPECT_TRUE(o.start.options.noDialogs);
             EXPECT_EQ(o.start.options.positional, (std::vector<std::string>{"-ND", "/nd", "-nD"}));
         }},
        {"the no-dialog switch with a value", {"-nd=1"}, 2, nullptr},
        {"--classic changes nothing", {"--classic", "--classic=yes"}, std::nullopt,
         [](Outcome const& o) { EXPECT_EQ(o.settings, Settings{}); }},
        {"mods after --no-mods", {"--mod=a", "--no-mods", "--mod=b"}, std::nullopt,
         [](Outcome const& o) {
             // --no-mods drops what was named before it, here a, but not what follows, so only b
             // is left.
             EXPECT_EQ(o.start.options.mods, std::vector<std::string>{"b"});
             EXPECT_TRUE(o.start.options.modsGiven);
         }},
        {"an empty mod", {"--mod="}, 2, nullptr},
        {"--open alone starts a quick game", {"--open"}, std::nullopt,
         [](Outcome const& o) {
             EXPECT_TRUE(o.start.options.quickStart);
             EXPECT_EQ(o.start.options.openWindow, "");
         }},
        {"a quick start with and without a race", {"--quick-start=", "--quick-start=Morrow"}, std::nullopt,
         [](Outcome const& o) {
             // The empty race is accepted, and the later value wins.
             EXPECT_TRUE(o.start.options.quickStart);
             EXPECT_EQ(o.start.options.quickStartRace, "Morrow");
         }},
        {"simultaneous turns", {"--turn-style=simultaneous"}, std::nullopt,
         [](Outcome const& o) { EXPECT_FALSE(o.start.options.turnBased); }},
        {"no other turn style", {"--turn-style=sometimes"}, 2, nullptr},
        {"computer players the game reads", {"--ai=builtin", "--ai=external:3"}, std::nullopt,
         [](Outcome const& o) { EXPECT_EQ(o.start.options.ai, "external:3"); }},
        {"a computer player the game does not read", {"--ai=nobody"}, 2, nullptr},
        {"the manual without a page", {"--manual"}, std::nullopt,
         [](Outcome const& o) { EXPECT_EQ(o.start.options.manual, std::optional<std::string>("")); }},
        {"the lesson audit is a check too", {"--lesson-audit"}, std::nullopt,
         [](Outcome const& o) {
             EXPECT_TRUE(o.start.options.lessonCheck);
             EXPECT_TRUE(o.start.options.lessonAudit);
         }},
        {"empire 0 of a play-by-e-mail game", {"--pbem-empire=0"}, 2, nullptr},
        {"--input-script without a file", {"--input-script"}, 2, nullptr},
        {"--input-script naming no file", {"--input-script="}, 2,
         [](Outcome const& o) {
             // Problems with the script are reported alone, without the usage text or the usual
             // "Invalid argument" start, so the whole message is compared. In the next row only
             // the missing file is reported and not --bogus, so the script is dealt with first.
             EXPECT_EQ(o.err, "an input script needs a file name: --input-script=FILE\n");
         }},
        {"--input-script naming a missing file", {"--input-script=no-such-script.txt", "--bogus"}, 2,
         [](Outcome const& o) { EXPECT_EQ(o.err, "no-such-script.txt: cannot be read: No such file or directory\n"); }},
        {"help before a refused argument", {"--help", "--bogus"}, 0,
         [](Outcome const& o) {
             // Arguments are judged in order: --help ends the start before --bogus is looked at.
             // The row after this one swaps the two and gets the refusal instead.
             EXPECT_TRUE(o.out.starts_with(usageText())) << o.out;
             EXPECT_NE(o.out.find("\nSaved games, settings and logs: "), std::string::npos);
             EXPECT_NE(o.out.find("  (named by VASTREL_USER_DIR; see Settings, Files)\n"), std::string::npos);
             EXPECT_EQ(o.err, "");
         }},
        {"a refused argument before help", {"--bogus", "-h"}, 2,
         [](Outcome const& o) {
             EXPECT_EQ(o.err, "Invalid argument: --bogus\n\n" + usageText());
             EXPECT_EQ(o.out, "");
         }},
        {"the no-dialog switch is a game file beside --load", {"-nd", "--load=game.gam"}, 2,
         [](Outcome const& o) {
             EXPECT_EQ(o.err, "A game file on the command line (-nd) cannot go with --load, --pbem, --tutorial or "
                              "--training.\n\n" +
                                  usageText());
         }},
        {"a game file beside a tutorial", {"save.gam", "pw", "--tutorial=first"}, 2,
         [](Outcome const& o) {
             // The message names the first positional argument, not the one after it.
             EXPECT_TRUE(o.err.starts_with("A game file on the command line (save.gam) cannot go with")) << o.err;
         }},
        {"the classic command line is collected", {"save.gam", "secret", "2", "ModFolder", "-nd"}, std::nullopt,
         [](Outcome const& o) {
             EXPECT_EQ(o.start.options.positional,
                       (std::vector<std::string>{"save.gam", "secret", "2", "ModFolder", "-nd"}));
             EXPECT_TRUE(o.start.options.noDialogs);
         }},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        Outcome const outcome = startWith(row.arguments);
        // Comparing the optionals keeps "no exit code" apart from 0. A failed expectation doesn't
        // stop the loop, so the remaining rows still run.
        EXPECT_EQ(outcome.start.exitCode, row.exitCode) << outcome.err;
        // For {"--size=1024x"} the error has to begin with "Invalid argument: --size=1024x" and a
        // blank line.
        if (row.exitCode == 2 && row.check == nullptr) {
            EXPECT_TRUE(outcome.err.starts_with("Invalid argument: " + row.arguments.back() + "\n\n")) << outcome.err;
        }
        // The test for null is needed because calling an empty std::function throws.
        if (row.check) row.check(outcome);
    }
}

TEST_F(ClientStartTest, TheSettingsGiveTheRendererVsyncAndWindowSize) {
    Settings settings;
    settings.renderer = RendererChoice::OpenGL;
    settings.vsync = false;
    settings.window_width = 1280;
    settings.window_height = 720;
    Outcome const chosen = startWith({}, settings);
    EXPECT_EQ(chosen.start.options.renderer, 2);
    EXPECT_FALSE(chosen.start.options.vsync);
    EXPECT_EQ(chosen.start.options.windowWidth, 1280);
    EXPECT_EQ(chosen.start.options.windowHeight, 720);

    // Only the renderer changes here. A number such as 7, cast into the type, must come out as
    // renderer 0 and not be passed on.
    settings.renderer = static_cast<RendererChoice>(7);
    EXPECT_EQ(startWith({}, settings).start.options.renderer, 0);
}

TEST_F(ClientStartTest, TheCommandLineComesAfterTheScriptsOptionsLine) {
    std::string const file = script("--frames=5 --seed=9");
    Outcome const outcome = startWith({"--input-script=" + file, "--frames=7"});
    // Stops the test at once on a refusal, since the checks below would only repeat the same
    // failure.
    ASSERT_EQ(outcome.start.exitCode, std::nullopt) << outcome.err;
    AppOptions const& options = outcome.start.options;
    ASSERT_TRUE(options.inputScript.has_value());
    EXPECT_EQ(options.inputScript->name, "play");
    // The script's 5 is applied first and then replaced by the command line's 7.
    EXPECT_EQ(options.captureFrame, 7);
    // Holds the script's own two options as written; neither --input-script nor the 7 that won is
    // in it.
    EXPECT_EQ(options.recordedOptions, (std::vector<std::string>{"--frames=5", "--seed=9"}));
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, 9U);
}

TEST_F(ClientStartTest, AScriptPlaysTheSameSeed) {
    Outcome const outcome = startWith({"--input-script=" + script("--no-audio")});
    ASSERT_EQ(outcome.start.exitCode, std::nullopt) << outcome.err;
    EXPECT_TRUE(outcome.start.options.seedGiven);
    // Without any seed option a script gets 1 and not the time, and it counts as given, so
    // repeated runs play alike.
    EXPECT_EQ(outcome.start.options.seed, 1U);
    // A bare --input-script is accepted once a script is loaded.
    EXPECT_EQ(startWith({"--input-script=" + script("--no-audio"), "--input-script"}).start.exitCode, std::nullopt);
}

TEST_F(ClientStartTest, ARecordingRepeatsNoPasswordTokenOrPositionalArgument) {
    Outcome const outcome =
        startWith({"--pbem-password=hunter2", "--bot-token=t0ken", "--record-input=out.txt", "--screenshot=a.png",
                   "--no-audio", "save.gam", "secret", "2", "-nd", "--seed=4"});
    ASSERT_EQ(outcome.start.exitCode, std::nullopt) << outcome.err;
    // The recording and screenshot options are left out as well, but without being reported in the
    // list below.
    EXPECT_EQ(outcome.start.options.recordedOptions, (std::vector<std::string>{"--no-audio", "--seed=4"}));
    // Secrets are listed by option name without their value, and the four positional arguments
    // share a single entry.
    EXPECT_EQ(outcome.start.notRecorded,
              (std::vector<std::string>{"--pbem-password", "--bot-token", "positional arguments"}));
    // The options themselves still apply to the run.
    EXPECT_EQ(outcome.start.options.pbemPassword, "hunter2");
    EXPECT_EQ(outcome.start.bots.token, "t0ken");
    EXPECT_EQ(outcome.start.options.recordInput, "out.txt");
}

TEST_F(ClientStartTest, TheModdingToolsRunCommandStartsAnAcceptedCommandLine) {
    mods::Package package;
    package.folder = folder.folder("mods/raiders");
    std::vector<std::string> list =
        sdktool::clientArguments("vastrel", {package}, "/games/classic", "raiders", "Reaver", {"--quick-start"});
    // The tool's list begins with the program's name, which the start-up code doesn't expect.
    list.erase(list.begin());
    Outcome const outcome = startWith(list);
    ASSERT_EQ(outcome.start.exitCode, std::nullopt) << outcome.err;
    AppOptions const& options = outcome.start.options;
    ASSERT_EQ(options.mods.size(), 1U);
    // Compared as paths, against the absolute and normalised form of the package's folder.
    EXPECT_EQ(std::filesystem::path(options.mods.front()), std::filesystem::absolute(package.folder).lexically_normal());
    EXPECT_TRUE(options.modsGiven);
    EXPECT_EQ(options.classicDir, "/games/classic");
    EXPECT_EQ(options.ai, "raiders:Reaver");
    EXPECT_TRUE(options.quickStart);
}

TEST_F(ClientStartTest, VerboseSetsTheLevelBeforeARefusal) {
    // The log level belongs to the whole process, so it is saved here and put back below;
    // otherwise later tests would run at Debug. The check between them must stay an EXPECT, as an
    // ASSERT would return before the level is restored.
    core::LogLevel const before = core::logLevel();
    Outcome const outcome = startWith({"--verbose", "--bogus"});
    EXPECT_EQ(core::logLevel(), core::LogLevel::Debug);
    core::setLogLevel(before);
    EXPECT_EQ(outcome.start.exitCode, 2);
}

TEST(ParseSeed, ReadsDigitsThatFit) {
    struct Case {
        char const* text;
        bool ok;
        // Not used when ok is false.
        std::uint64_t value;
    };
    Case const cases[] = {
        {"0", true, 0},
        {"007", true, 7},
        {"18446744073709551615", true, 18446744073709551615ULL},
        {"18446744073709551616", false, 0},
        {"", false, 0},
        {"+1", false, 0},
        {"-1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"12a", false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // 99 is no row's result, so finding it afterwards shows that refused text left the
        // variable untouched.
        std::uint64_t value = 99;
        EXPECT_EQ(parseSeed(c.text, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 99U);
    }
}

TEST(UsageText, OptionsLineUpAndWrap) {
    // Descriptions start at column 34: two spaces, the eight characters of the option and 24 of
    // padding.
    EXPECT_EQ(usageLine("--seed=N", "Seed"), "  --seed=N" + std::string(24, ' ') + "Seed\n");
    // Longer than its column: the description starts on the next line.
    std::string const longOption(33, 'o');
    // Two spaces and 33 characters make 35, one past the column.
    EXPECT_EQ(usageLine(longOption, "Text"), "  " + longOption + "\n" + std::string(34, ' ') + "Text\n");
    // The long word with either neighbour and a space takes 74 characters, too many for one line,
    // so each word gets its own.
    std::string const wrapped = usageLine("-x", "one " + std::string(70, 'a') + " two");
    EXPECT_EQ(wrapped, "  -x" + std::string(30, ' ') + "one\n" + std::string(34, ' ') + std::string(70, 'a') + "\n" +
                           std::string(34, ' ') + "two\n");
    std::string const text = usageText();
    EXPECT_TRUE(text.ends_with("  -h, --help                      Show this help\n"
                               "  --version                       Print the version and exit\n"));
    EXPECT_NE(text.find("\n  --turn-style=simultaneous|turn-based\n" + std::string(34, ' ') + "Turn style"),
              std::string::npos);
    std::istringstream lines(text);
    // getline drops the line break, so only the text itself counts towards the width.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), kUsageWidth) << line;
}

}  // namespace
}  // namespace vastrel::client
