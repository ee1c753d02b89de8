// vastrel-sdk run as a program: what it prints on which stream and its exit
// status for help requests, the shared option and the words it does not
// run, with its user folder and HOME in empty temporary folders.

#include "core/process.h"
#include "tools/sdk/usage.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string shellQuoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Outcome runProgram(std::vector<std::string> const& arguments) {
    TempFolder temp;
    fs::path const out = temp.path() / "out.txt";
    fs::path const err = temp.path() / "err.txt";
    std::string command = shellQuoted(VASTREL_SDK_PROGRAM);
    for (std::string const& argument : arguments) command += " " + shellQuoted(argument);
    command += " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string()) + " </dev/null";

    core::ChildOptions options;
    options.shellCommand = command;
    options.environment = {{"HOME", temp.folder("home").string()},
                           {"VASTREL_USER_DIR", temp.folder("user").string()}};
    Outcome run;
    auto started = core::ChildProcess::start(options);
    if (auto* failure = std::get_if<std::string>(&started)) {
        ADD_FAILURE() << *failure;
        return run;
    }
    std::optional<int> const status = std::get<core::ChildProcess>(started).wait(60'000);
    EXPECT_TRUE(status) << "still running after a minute";
    run.status = status.value_or(-1);
    run.out = test::readFile(out);
    run.err = test::readFile(err);
    return run;
}

std::string const kPublishMessage =
    "vastrel-sdk: 'publish' waits for the Steam release (docs/MODDING_SDK.md \xC2\xA7"
    "14.7); `vastrel-sdk pack` already makes the package an upload would use\n";

struct Case {
    char const* what;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

TEST(SdkProgram, HelpDispatchAndTheSharedOption) {
    std::string const usage(usageText());
    std::vector<Case> const cases = {
        {"no arguments", {}, 2, usage, ""},
        {"--help", {"--help"}, 0, usage, ""},
        {"-h with more", {"-h", "check"}, 0, usage, ""},
        {"help alone", {"help"}, 0, usage, ""},
        {"help check", {"help", "check"}, 0, commandHelp("check"), ""},
        {"help check extra", {"help", "check", "extra"}, 0, commandHelp("check"), ""},
        {"check --help", {"check", "m", "--help"}, 0, commandHelp("check"), ""},
        {"dump a -h b", {"dump", "a", "-h", "b"}, 0, commandHelp("dump"), ""},
        {"publish --help", {"publish", "--help"}, 0, commandHelp("publish"), ""},
        {"publish", {"publish"}, 2, "", kPublishMessage},
        {"publish with the shared option", {"publish", "--no-bundled-mods", "--no-bundled-mods"}, 2, "",
         kPublishMessage},
        {"help after the shared option", {"pack", "--no-bundled-mods", "--help"}, 0, commandHelp("pack"), ""},
        {"unknown command", {"frobnicate"}, 2, "", "vastrel-sdk: unknown command 'frobnicate' (see --help)\n"},
        {"case matters", {"Check"}, 2, "", "vastrel-sdk: unknown command 'Check' (see --help)\n"},
        {"empty word", {""}, 2, "", "vastrel-sdk: unknown command '' (see --help)\n"},
        {"help help", {"help", "help"}, 2, "", "vastrel-sdk: unknown command 'help' (see --help)\n"},
        {"shared option as the word", {"--no-bundled-mods"}, 2, "",
         "vastrel-sdk: unknown command '--no-bundled-mods' (see --help)\n"},
        {"help after -- is not help", {"publish", "--", "--help"}, 2, "", kPublishMessage},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome const run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace vastrel::sdktool
