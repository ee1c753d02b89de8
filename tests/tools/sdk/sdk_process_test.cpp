// vastrel-sdk run as a program: what it prints on which stream and its exit
// status for help requests, the shared option and the words it does not
// run, with its user folder and HOME in empty temporary folders.

#include "tools/sdk/usage.h"

#include "sdk_program.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

using test::Outcome;

Outcome runProgram(std::vector<std::string> const& arguments) { return test::runSdkProgram(arguments); }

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
