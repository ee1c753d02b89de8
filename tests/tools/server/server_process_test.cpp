// vastrel-server run as a program: the dispatch of its first words, its
// usage text and the password-verifier command, with both streams and the
// exit status.

#include "core/process.h"
#include "net/verifier.h"
#include "tools/server/usage.h"

#include "support/program_command.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::server {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// `input` of nullopt: standard input closed at once.
Outcome runServer(std::vector<std::string> const& arguments, std::optional<std::string> const& input = {}) {
    TempFolder temp;
    fs::path const out = temp.path() / "out.txt";
    fs::path const err = temp.path() / "err.txt";
    fs::path const in = temp.path() / "in.txt";
    test::writeFile(in, input.value_or(""));
    std::string const command =
        test::programCommand(VASTREL_SERVER_PROGRAM, arguments, out, err, input ? in : fs::path());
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

std::string const kPbemNeeds =
    "vastrel-server: pbem needs a command: new, process, turn-files, orders or info (see --help)\n";
std::string const kVerifierUsage = "vastrel-server: usage: vastrel-server password-verifier --game-id=N\n";
std::string const kRange = "vastrel-server: --game-id must be a number from 1 to 9223372036854775807\n";

TEST(ServerProgram, Dispatch) {
    std::string const usage(usageText());
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // "*" for any non-empty text
        std::string err;  // "*" for any non-empty text
    };
    std::vector<Case> const cases = {
        {{"-h"}, 0, usage, ""},
        {{"--help"}, 0, usage, ""},
        {{"pbem"}, 2, "", kPbemNeeds},
        {{"pbem", "bogus"}, 2, "", kPbemNeeds},
        {{"pbem", "-h"}, 0, usage, ""},
        {{"pbem", "--help"}, 0, usage, ""},
        {{"pbem", "new", "--help"}, 0, usage, ""},
        {{"PBEM"}, 2, "", "*"},
        {{"--version"}, 0, "Vastrel 0.15.1 (network protocol 10, save format 13)\n", ""},
        {{}, 2, "", "*"},
        {{"password-verifier", "--help"}, 0, usage, ""},
        {{"password-verifier"}, 2, "", kVerifierUsage},
        {{"password-verifier", "--game-id=5", "extra"}, 2, "", kVerifierUsage},
        {{"password-verifier", "--game-id=5", "--bogus"}, 2, "", kVerifierUsage},
        {{"password-verifier", "--game-id"}, 2, "", kVerifierUsage},
        {{"password-verifier", "--game-id=+7"}, 2, "", kRange},
        {{"password-verifier", "--game-id=7x"}, 2, "", kRange},
        {{"password-verifier", "--game-id=0"}, 2, "", kRange},
        {{"password-verifier", "--game-id="}, 2, "", kRange},
    };
    for (Case const& c : cases) {
        std::string label;
        for (std::string const& argument : c.arguments) label += argument + " ";
        Outcome const run = runServer(c.arguments);
        EXPECT_EQ(run.status, c.status) << label;
        if (c.out == "*") EXPECT_FALSE(run.out.empty()) << label; else EXPECT_EQ(run.out, c.out) << label;
        if (c.err == "*") {
            EXPECT_TRUE(run.err.starts_with("vastrel-server: ")) << label << run.err;
        } else {
            EXPECT_EQ(run.err, c.err) << label;
        }
    }
}

TEST(ServerProgram, UsageTextHasNoCitationAndOffersATokenFromInput) {
    std::string_view const text = usageText();
    EXPECT_TRUE(text.starts_with("vastrel-server: host Vastrel network and play-by-e-mail games.\n\nUsage:\n"));
    EXPECT_EQ(text.find("spec"), std::string_view::npos);
    EXPECT_NE(text.find("rolls them in the original\n"), std::string_view::npos);
    EXPECT_NE(text.find("  --bot-token=-  "), std::string_view::npos);
    EXPECT_TRUE(text.ends_with("--turns turns (default 2) and exits 0 once the turn has advanced that often.\n") ||
                text.back() == '\n');
}

TEST(ServerProgram, PasswordVerifier) {
    // 007 reads as 7, and the verifier is bound to that game.
    Outcome const made = runServer({"password-verifier", "--game-id=007"}, std::string("s3cret word\r\nnext\n"));
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    ASSERT_TRUE(made.out.starts_with("pk2:")) << made.out;
    ASSERT_EQ(made.out.find('\n'), made.out.size() - 1);
    std::string const verifier = made.out.substr(0, made.out.size() - 1);
    EXPECT_EQ(verifier.find("s3cret"), std::string::npos);
    EXPECT_TRUE(net::passwordMatches(verifier, "s3cret word", 7));
    EXPECT_FALSE(net::passwordMatches(verifier, "s3cret word", 8));

    // An empty verifier would mean "no password": refused.
    std::string const empty =
        "vastrel-server: password-verifier: the password is empty (an empty verifier means no password)\n";
    for (std::optional<std::string> const& input : {std::optional<std::string>("\n"), std::optional<std::string>()}) {
        Outcome const refused = runServer({"password-verifier", "--game-id=5"}, input);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, empty);
    }
}

}  // namespace
}  // namespace vastrel::server
