// The built vastrel program on a quick game of two empires on a small
// galaxy whose first ten turns the computer played, so that the two have
// met, played by an input script as a person plays it: a right click on the
// other empire's portrait in the Empires window opens its Race Report,
// whose Detail and Descr pages are held against the stored pictures; Close
// leaves the Empires window open.
#include "client/classic/windows/empire/dialog_picture.h"
#include "client/program_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

using classic::testing::expectPicturePart;

// The report's panel: 310 x 420 classic pixels centred on the 1024 x 768
// layout, which the 800 x 600 window shows at 0.78.
void expectReport(std::filesystem::path const& picture, std::string const& stored) {
    expectPicturePart(picture, stored, 278, 135, 244, 330, "report");
}

TEST(RaceReportProgram, APortraitsRightClickOpensTheRaceReport) {
    testing::TempFolder folder;
    std::string const script =
        "wait 5\n"
        "expect window empires\n"
        "right-click item ##portrait\n"
        "wait 3\n"
        "expect window race-report\n"
        "screenshot detail\n"
        "click item Descr##tab\n"
        "wait 3\n"
        "screenshot descr\n"
        "click tag race-report:close\n"
        "wait 3\n"
        "expect { not = { window = \"race-report\" } }\n"
        "expect window empires\n";
    vastrel::test::writeFile(folder.path() / "play.txt", script);
    testing::Finished const run = testing::runProgram(
        folder, {"--seed=5", "--quick-start", "--empires=2", "--systems=4", "--turns=10", "--open=empires",
                 "--input-script=play.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    expectReport(folder.path() / "pictures" / "detail.png", "client/classic/race_report_detail.png");
    expectReport(folder.path() / "pictures" / "descr.png", "client/classic/race_report_descr.png");
}

}  // namespace
}  // namespace vastrel::client
