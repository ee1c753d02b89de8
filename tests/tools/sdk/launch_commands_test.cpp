// vastrel-sdk run, bot and python as a program: the child each starts (a
// recording program in place of the client and of CPython) with its
// arguments and environment, the exit status passed on, and the package
// written out, with the user folder and HOME in fresh temporary folders.

#include "core/build_platform.h"
#include "core/executable.h"
#include "core/text_encoding.h"
#include "tools/sdk/python_package.h"

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::ProgramRun;
using vastrel::test::TempFolder;

// Expected whole on standard error when a token stands on the command line. The case with an empty
// --token= expects no warning, since it gives nothing away.
constexpr std::string_view kTokenWarning =
    "vastrel-sdk: warning: a token given as --token=TOKEN can be read by other users of this computer; give it "
    "in VASTREL_BOT_TOKEN or on standard input with --token=-\n";

// Writes down how it was started: its arguments (its own name first), then
// the token and PYTHONPATH it was given, and ends with VASTREL_TEST_EXIT.
constexpr std::string_view kRecorder =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$0\" \"$@\" > \"$VASTREL_TEST_RECORD/arguments\"\n"
    "printf '%s' \"${VASTREL_BOT_TOKEN-(unset)}\" > \"$VASTREL_TEST_RECORD/token\"\n"
    "printf '%s' \"${PYTHONPATH-(unset)}\" > \"$VASTREL_TEST_RECORD/pythonpath\"\n"
    "exit \"${VASTREL_TEST_EXIT:-0}\"\n";

// What separates the folders of PATH and PYTHONPATH.
constexpr char const* kListSeparator = core::kBuildPlatform == core::Platform::Windows ? ";" : ":";

// The second argument follows straight after the keys of [mod], so it has to open a table of its
// own; a bare key there would become part of [mod].
std::string manifest(std::string_view id, std::string_view more = "") {
    return "[mod]\nid = \"" + std::string(id) + "\"\nname = \"" + std::string(id) +
           "\"\nversion = \"1.0\"\napi = 1\n" + std::string(more);
}

std::string const kTwoPlayers =
    "\n[requires]\nbase = \">=1.0\"\n"
    "\n[[ai.players]]\nname = \"a\"\nmodule = \"first\"\nclass = \"First\"\n"
    "\n[[ai.players]]\nname = \"b\"\nmodule = \"second\"\nclass = \"Second\"\n";

// Splits the recorder's list of arguments: "a\nb\n" gives a and b, with no empty entry at the end,
// while an empty argument in between is kept. It relies on the newline the recorder writes after
// every argument. An argument that itself held a newline would show up as two.
std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The tests start the real vastrel-sdk, which starts the recorder as its child; the recorder
// leaves files in the record folder, and the tests read them back. The mods folder is reached
// through --mods-dir, while work is the folder the program runs in, so that relative names are
// tried as well. temp has to be declared first, as the other members make their folders in it.
class LaunchCommands : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path record = temp.folder("record");
    fs::path mods = temp.folder("mods");
    fs::path work = temp.folder("work");
    // The blank in the folder shows that the program reaches the child as one argument.
    fs::path recorder = writeRecorder(temp.folder("my programs") / "recorder");

    // m requires base, so loading m alone must bring base in ahead of it. plain lies in work and
    // not in the mods folder, so it is found by its relative path.
    void SetUp() override {
        vastrel::test::writeFile(mods / "base" / "mod.toml", manifest("base"));
        vastrel::test::writeFile(mods / "m" / "mod.toml", manifest("m", kTwoPlayers));
        vastrel::test::writeFile(work / "plain" / "mod.toml", manifest("plain"));
    }

    // A shell script; Windows starts programs alone (a script only through
    // its interpreter), so there a copy of a program that records the same.
    static fs::path writeRecorder(fs::path const& folder) {
        if (core::kBuildPlatform == core::Platform::Windows) {
            fs::path const file = folder / core::executableName("program");
            // copy_file makes no folders, so the target's has to exist first.
            fs::create_directories(folder);
            fs::copy_file(VASTREL_TEST_RECORDER, file);
            return file;
        }
        fs::path const file = folder / "program";
        vastrel::test::writeFile(file, std::string(kRecorder));
        // Adds the right to execute; without it the system refuses to start the script.
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }

    // Starts vastrel-sdk in work unless the caller chose another folder. The options come by
    // value: the record folder is added to a copy, so one ProgramRun can serve several cases.
    Outcome run(std::vector<std::string> arguments, ProgramRun options = {},
                std::optional<std::string> const& input = std::nullopt) {
        if (options.workingFolder.empty()) options.workingFolder = work;
        options.environment.push_back({"VASTREL_TEST_RECORD", record.string()});
        return test::runSdkProgram(arguments, options, input);
    }
    // The first entry is the child's own name, as it was started. Each start replaces the file, so
    // this tells of the last child only.
    std::vector<std::string> childArguments() const { return lines(vastrel::test::readFile(record / "arguments")); }
    // The recorder writes these values without a newline, so they compare exactly. A variable that
    // was not set reads "(unset)", which keeps it apart from one that was set to nothing.
    std::string recorded(std::string_view name) const { return vastrel::test::readFile(record / name); }
    // The form in which the client gets a mod: a full path without "." parts. Both "plain" and
    // "./plain", given in work, must arrive as work/plain.
    std::string modArgument(fs::path const& folder) const { return "--mod=" + folder.lexically_normal().string(); }
};

TEST_F(LaunchCommands, RunStartsTheClientWithTheModsInLoadOrderAndItsPlayer) {
    std::string const client = recorder.string();
    std::string const mod = "--mods-dir=" + mods.string();
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        // The complete command line of the child, its program first.
        std::vector<std::string> child;
    };
    // base precedes m because m requires it. With both --data=D and --classic-dir=E, D wins and
    // reaches the client as --classic-dir=D. What follows "--" is passed on untouched, so that
    // --help is the client's and prints no help here. In the last case m comes from --mod and its
    // players do not count: plain declares none, so there is no --ai.
    std::vector<Case> const cases = {
        {"the first player", {"run", "m", mod, "--client=" + client},
         {client, modArgument(mods / "base"), modArgument(mods / "m"), "--ai=m:a"}},
        {"--player=b", {"run", "m", mod, "--client=" + client, "--player=b"},
         {client, modArgument(mods / "base"), modArgument(mods / "m"), "--ai=m:b"}},
        {"no player declared, a relative folder", {"run", "plain", mod, "--client=" + client},
         {client, modArgument(work / "plain")}},
        {"--data and pass-through", {"run", "./plain", "--client", client, "--data=D", "--classic-dir=E", "--",
                                     "--quick-start=X", "--help"},
         {client, modArgument(work / "plain"), "--classic-dir=D", "--quick-start=X", "--help"}},
        {"--classic-dir alone, another mod", {"run", "plain", mod, "--mod=m", "--classic-dir=E", "--client=" + client},
         {client, modArgument(mods / "base"), modArgument(mods / "m"), modArgument(work / "plain"),
          "--classic-dir=E"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a case that started no child could pass on the arguments left by the one
        // before.
        fs::remove(record / "arguments");
        Outcome const outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        // The line shows the program and its arguments joined by single blanks and without quotes,
        // even though the recorder's own path has a blank in it.
        std::string starting = "Starting";
        for (std::string const& argument : c.child) starting += " " + argument;
        EXPECT_EQ(outcome.out, starting + "\n");
        EXPECT_EQ(childArguments(), c.child);
    }
}

TEST_F(LaunchCommands, RunRefusesBeforeStartingAnythingAndPassesTheExitCodeOn) {
    std::string const client = "--client=" + recorder.string();
    std::string const mod = "--mods-dir=" + mods.string();
    // Kept for the cases below: a wrong number of mods prints this same text on standard output,
    // but with status 2.
    Outcome const help = run({"run", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("vastrel-sdk run <mod> [--player=NAME]")) << help.out;
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        int status;
        // Empty marks the cases that answer with the help text in place of a message.
        std::string err;
    };
    // In the last case m is given by its path while --mods-dir points at work, which has no base.
    // The requirement therefore stays unmet, and the message names the line of the manifest that
    // asks for it.
    std::vector<Case> const cases = {
        {"no mod", {"run", client}, 2, ""},
        {"two mods", {"run", "m", "plain", mod, client}, 2, ""},
        {"unknown player", {"run", "m", mod, client, "--player=c"}, 2,
         "vastrel-sdk: the mod m declares no computer player named 'c'\n"},
        {"unknown option", {"run", "m", "--frob"}, 2, "vastrel-sdk: unknown option --frob (see --help)\n"},
        {"a requirement missing", {"run", (mods / "m").string(), "--mods-dir=" + work.string(), client}, 2,
         "vastrel-sdk: the mods could not be loaded:\n  mod m 1.0 needs mod base (>=1.0) (" + (mods / "m").generic_string() +
             "/mod.toml:8), which is not enabled\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome const outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        if (c.err.empty()) {
            EXPECT_EQ(outcome.out, help.out);
        } else {
            EXPECT_EQ(outcome.err, c.err);
        }
    }
    // One check for all the refusals above. It has to stand before the next run, which does start
    // the recorder and so makes this file.
    EXPECT_FALSE(fs::exists(record / "arguments")) << "a client was started";

    ProgramRun three;
    // The recorder ends with this status; the variable reaches it through the environment of
    // vastrel-sdk.
    three.environment.push_back({"VASTREL_TEST_EXIT", "3"});
    EXPECT_EQ(run({"run", "plain", client}, three).status, 3);
    // A client that cannot be started gives status 1, unlike the 2 of a refused command line.
    Outcome const missing = run({"run", "plain", "--client=" + (temp.path() / "no such client").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no such client"), std::string::npos) << missing.err;
}

// Adds what the bot command needs: a user folder into which the Python package is written, and the
// recorder in place of Python. As package is worked out from user, user has to be declared before
// it.
class BotCommand : public LaunchCommands {
protected:
    fs::path user = temp.folder("user");
    std::string python = "--python=" + recorder.string();
    std::string package = packageFolder();

    // Asks the tool's own function for the package's folder, with the variable set in this process
    // for the length of the call. The program under test gets the same folder through its
    // environment in bot, so both arrive at one path.
    std::string packageFolder() const {
        vastrel::test::ScopedVariable const scoped("VASTREL_USER_DIR", user.string());
        return pythonFolder().string();
    }
    Outcome bot(std::vector<std::string> arguments, ProgramRun options = {},
                std::optional<std::string> const& input = std::nullopt) {
        arguments.insert(arguments.begin(), "bot");
        // These defaults go in front, so that a case's own entry for the same variable comes later
        // and wins, as the case with PYTHONPATH=X shows. The empty PYTHONPATH keeps out whatever
        // the computer running the test has set.
        options.environment.insert(options.environment.begin(), {{"VASTREL_USER_DIR", user.string()}, {"PYTHONPATH", ""}});
        return run(arguments, options, input);
    }
    // The bot is run as a module: Python's name, -m vastrel.bot, then the arguments the case
    // expects.
    std::vector<std::string> expected(std::vector<std::string> const& tail) const {
        std::vector<std::string> out = {recorder.string(), "-m", "vastrel.bot"};
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }
};

TEST_F(BotCommand, StartsTheBotProgramWithTheOptionsAndTheTokenInItsEnvironmentOnly) {
    // Used by the cases that show when a token already in the environment is kept and when it is
    // replaced.
    ProgramRun inherited;
    inherited.environment.push_back({"VASTREL_BOT_TOKEN", "inherited token"});
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        ProgramRun options;
        std::optional<std::string> input;
        std::vector<std::string> child;
        std::string token;
        std::string err;
    };
    // A token never appears in the expected arguments. From standard input only the first line
    // counts, without its \r\n. The last case mixes up the options: they come out in one fixed
    // order after p:C, both --path values are kept, of the two --port values the last one, 2, is
    // taken, and the --slot=9 and --path=c after "--" are not handed on.
    std::vector<Case> const cases = {
        {"a literal token", {"my_ai:Admiral", "--port=6722", "--slot=2", "--token=literal token", python}, {}, {},
         expected({"my_ai:Admiral", "--port=6722", "--slot=2"}), "literal token", std::string(kTokenWarning)},
        {"the token from standard input", {"my_ai:Admiral", "--token=-", python}, inherited, "token from input\r\nmore\n",
         expected({"my_ai:Admiral"}), "token from input", ""},
        {"the inherited token", {"my_ai:Admiral", python}, inherited, {}, expected({"my_ai:Admiral"}), "inherited token",
         ""},
        {"an empty token replaces the inherited one", {"my_ai:Admiral", "--token=", python}, inherited, {},
         expected({"my_ai:Admiral"}), "", ""},
        {"repeated options, every option's place",
         {"--reconnect", "p:C", "--wait=5", "--path=a", "--name=N", "--port=1", "--path=b", "--host=H", "--port=2",
          "--slot=3", python, "--", "--slot=9", "--path=c"},
         inherited,
         {},
         expected({"p:C", "--path=a", "--path=b", "--host=H", "--port=2", "--slot=3", "--name=N", "--wait=5",
                   "--reconnect"}),
         "inherited token", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome const outcome = bot(c.arguments, c.options, c.input);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        std::vector<std::string> const child = childArguments();
        EXPECT_EQ(child, c.child);
        EXPECT_EQ(recorded("token"), c.token);
        for (std::string const& argument : child) {
            // An empty text is found in every string, so the search makes sense only for a real
            // token.
            if (!c.token.empty()) {
                EXPECT_EQ(argument.find(c.token), std::string::npos) << argument;
            }
        }
        // Just the folder, with no separator after it, because bot sets the inherited PYTHONPATH
        // to nothing.
        EXPECT_EQ(recorded("pythonpath"), package);
    }
    // The runs must also have written the package, not merely named its folder.
    EXPECT_TRUE(fs::is_regular_file(fs::path(package) / "vastrel" / "bot.py"));
}

TEST_F(BotCommand, ChoosesThePythonAndJoinsThePythonPath) {
    fs::path const bin = temp.folder("bin");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    // The recorder under the name python3, so that a search along PATH can find it.
    fs::create_symlink(recorder, bin / "python3");
    // The link's folder stands ahead of the inherited PATH, so this python3 is found before a real
    // one. If PATH is not set, the usual system folders take its place.
    std::string const path = bin.string() + kListSeparator + std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
    struct Case {
        char const* what;
        std::vector<std::pair<std::string, std::string>> environment;
        std::string python;
        std::string pythonPath;
    };
    // The order of choice: an empty --python counts as not given, then comes VASTREL_PYTHON, and
    // when that is empty too, python3 from PATH. In the last case the package's folder goes before
    // the inherited X, so the tool's own vastrel package is found first.
    std::vector<Case> const cases = {
        {"VASTREL_PYTHON after an empty --python", {{"VASTREL_PYTHON", recorder.string()}}, recorder.string(),
         package},
        {"python3 after an empty VASTREL_PYTHON", {{"VASTREL_PYTHON", ""}, {"PATH", path}}, "python3", package},
        {"the inherited PYTHONPATH after the package", {{"VASTREL_PYTHON", recorder.string()}, {"PYTHONPATH", "X"}},
         recorder.string(), package + kListSeparator + "X"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun options;
        options.environment = c.environment;
        Outcome const outcome = bot({"p:C", "--python="}, options);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::vector<std::string> const child = childArguments();
        ASSERT_FALSE(child.empty());
        // Only the last part of the path is compared: "program" or "python3" is enough to tell
        // which way the recorder was found.
        EXPECT_EQ(fs::path(child.front()).filename(), fs::path(c.python).filename());
        EXPECT_EQ(recorded("pythonpath"), c.pythonPath);
    }
}

TEST_F(BotCommand, RefusalsAndTheBotsExitStatus) {
    Outcome const help = bot({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("vastrel-sdk bot <module:Class> [--path=DIR...]")) << help.out;
    // Without a module and class the help text is printed; with two of them the command is
    // refused.
    EXPECT_EQ(bot({python}).out, help.out);
    EXPECT_EQ(bot({"a:B", "c:D", python}).status, 2);
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        std::optional<std::string> input;
        std::string err;
    };
    // An empty input and none at all are different here: "" is a standard input that ends at once,
    // which is what --token=- has to report.
    std::vector<Case> const cases = {
        {"--reconnect=1", {"p:C", "--reconnect=1", python}, {}, "vastrel-sdk: --reconnect takes no value\n"},
        {"no token on standard input", {"p:C", "--token=-", python}, "",
         "vastrel-sdk: --token=-: standard input ended before a line with the token\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome const outcome = bot(c.arguments, {}, c.input);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, c.err);
    }
    EXPECT_FALSE(fs::exists(record / "arguments")) << "a bot was started";
    // The command line and the token are checked before anything is written, so a refused call
    // leaves no package behind. Both checks must come before the next run, which starts the
    // recorder.
    EXPECT_FALSE(fs::exists(package)) << "the package was written";

    ProgramRun three;
    three.environment.push_back({"VASTREL_TEST_EXIT", "3"});
    EXPECT_EQ(bot({"p:C", python}, three).status, 3);
    // The Python is looked for only once the command line is in order, hence status 1, and the
    // message ends by naming the option that helps.
    Outcome const missing = bot({"p:C", "--python=" + (temp.path() / "no python").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.ends_with(" (give the Python to use with --python)\n")) << missing.err;
}

TEST(PythonCommand, WritesThePackageOnceAndPrintsItsFolder) {
    TempFolder temp;
    fs::path const user = temp.folder("user");
    fs::path const work = temp.folder("work");
    ProgramRun options;
    options.workingFolder = work;
    options.environment.push_back({"VASTREL_USER_DIR", user.string()});
    std::string folder;
    {
        // The variable is set in this process only to learn the default folder; the program gets
        // it through options.environment.
        vastrel::test::ScopedVariable const scoped("VASTREL_USER_DIR", user.string());
        folder = pythonFolder().string();
    }

    Outcome const help = test::runSdkProgram({"python", "--help"}, options);
    EXPECT_EQ(help.status, 0);
    // The help names the default folder as worked out for the present user, not a fixed text.
    EXPECT_EQ(help.out, "vastrel-sdk python [--out=DIR]\n\nWrites the vastrel package this Vastrel is built with into "
                        "DIR/vastrel (default: " + folder + ")\nand prints DIR, the folder to put on PYTHONPATH for "
                        "external bots and vastrel.env.\n");

    // Extra words change nothing. The output is the folder and a newline and nothing else, so a
    // script can use it as it stands.
    Outcome const plain = test::runSdkProgram({"python", "extra", "words"}, options);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, folder + "\n");
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "vastrel" / "__init__.py"));

    // A relative --out is taken from the folder the program runs in and printed as a full path, so
    // it still holds after a change of folder.
    Outcome const first = test::runSdkProgram({"python", "--out=pkg"}, options);
    EXPECT_EQ(first.out, (work / "pkg").string() + "\n");
    fs::path const file = work / "pkg" / "vastrel" / "bot.py";
    ASSERT_TRUE(fs::is_regular_file(file));
    // A day back, so that a second write would show however coarsely the file system keeps its
    // times.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
    // As the file system keeps it (Windows in steps of 100 ns).
    auto const old = fs::last_write_time(file);
    Outcome const second = test::runSdkProgram({"python", "--out=pkg"}, options);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(fs::last_write_time(file), old) << "an equal file was written again";

    // An empty --out means the working folder, not the default one, and is printed without a
    // separator at the end.
    Outcome const here = test::runSdkProgram({"python", "--out="}, options);
    EXPECT_EQ(here.status, 0) << here.err;
    EXPECT_EQ(here.out, work.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(work / "vastrel" / "__init__.py"));

    // A plain file has the name of the folder, so vastrel cannot be made inside it.
    vastrel::test::writeFile(work / "blocked", "a file where the folder would go");
    Outcome const blocked = test::runSdkProgram({"python", "--out=blocked"}, options);
    EXPECT_EQ(blocked.status, 1);
    // The error names the path as it was given, relative, unlike the folder printed on success.
    EXPECT_TRUE(blocked.err.starts_with("vastrel-sdk: " + (fs::path("blocked") / "vastrel").string()))
        << blocked.err;
    // On failure no folder is printed, so a script does not pick up one that has no package in it.
    EXPECT_EQ(blocked.out, "");
}

}  // namespace
}  // namespace vastrel::sdktool
