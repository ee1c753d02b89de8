// The built vastrel program on a quick game of two empires on a small
// galaxy whose first ten turns the computer played, so that the two have
// met, played on by an input script as a person plays it: Communicate
// opened on the other empire, a treaty proposed (the lesson value of the
// treaty read while it is written) and sent, which closes the window; the
// turn ended, and the answer found among the Log's messages. The writing
// page and the answer are held against the stored pictures.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

TEST(CommunicateProgram, ATreatyProposedAndSentIsAnsweredInTheLog) {
    testing::TempFolder folder;
    std::string const script =
        "wait 5\n"
        "expect window communicate\n"
        "click item ##type\n"
        "wait 3\n"
        "click item \"Propose Treaty\"\n"
        "wait-until { draft_treaty = \"non-aggression\" } within 60\n"
        "expect { draft_message_type = \"propose-treaty\" }\n"
        "screenshot proposal\n"
        "click item \"Send Message\"\n"
        "wait 3\n"
        "expect { not = { window = \"communicate\" } }\n"
        "click tag button:end-turn\n"
        "click item Yes\n"
        "wait-turn 11 within 3000\n"
        "wait-until { window = \"log\" } within 1200\n"
        "click tag log:all\n"
        "wait 2\n"
        "click item log:Message\n"
        "wait 2\n"
        "screenshot answer\n";
    vastrel::test::writeFile(folder.path() / "play.txt", script);
    testing::Finished const run = testing::runProgram(
        folder, {"--seed=5", "--quick-start", "--empires=2", "--systems=4", "--turns=10", "--open=communicate",
                 "--input-script=play.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "proposal.png", "client/classic/communicate_program.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "answer.png", "client/classic/communicate_answer.png");
}

}  // namespace
}  // namespace vastrel::client
