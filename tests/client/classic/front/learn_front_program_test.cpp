// The built vastrel program on a copy of the sample installation with a
// classic Scenarios folder of the test's own, and the tests' tutorials and
// a manual ("--learn-dir"), played by an input script: the title menu opens
// the Learn screen, the tutorial "five-steps" starts and is paged to its end,
// its Learn button comes back to the screen, a manual page is read and
// closed, the title menu's Scenario opens the Scenarios page, where the
// classic scenario shows its own name and description, and it starts its
// game. The Tutorials and Scenarios pages are held against their stored
// pictures.
#include "client/classic/session/classic_session.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunSetup;
using testing::runProgram;

TEST(LearnFrontProgram, ALessonAManualPageAndAClassicScenarioFromTheLearnScreen) {
    test::TempFolder folder;
    fs::path const installation = folder.path() / "classic";
    fs::copy(classic::testing::kSampleInstall, installation, fs::copy_options::recursive);
    fs::path const scenarios = installation / "Scenarios";
    test::writeFile(scenarios / "Rush_Settings.txt",
                    "*BEGIN*\nName := Gold Rush\nDescription := Dig fast\nStarting Game := rush.gam\n*END*\n");
    test::writeFile(scenarios / "Rush_Text.txt",
                    "*BEGIN*\nID := 1\nSeries := 1\nSegment := 1\nTurn := 99\nFor Players := 1\n"
                    "Text Title := Later\nText Number of Paragraphs := 1\nText Paragraph 1 := Not yet.\n*END*\n");
    {
        auto session = classic::testing::makeSession(
            classic::testing::sampleGame({classic::testing::kHuman, classic::testing::kComputer}, false),
            game::EmpireId{0});
        ASSERT_TRUE(session->saveGame(scenarios / "rush.gam", "Rush").ok());
    }
    // The tests' tutorials with a manual beside them.
    fs::path const learn = folder.path() / "learn";
    fs::copy(fs::path(VASTREL_TEST_DATA) / "learn-steps", learn, fs::copy_options::recursive);
    fs::copy(fs::path(VASTREL_TEST_DATA) / "learn-manual" / "manual", learn / "manual", fs::copy_options::recursive);

    test::writeFile(folder.path() / "learn.txt",
                    "wait 3\n"
                    "click item Tutorial\n"
                    "wait 3\n"
                    "expect screen front\n"
                    "screenshot tutorials\n"
                    "double-click item \"Five steps\"\n"
                    "wait-step 1 within 3000\n"
                    "expect screen game\n"
                    "wait 3\n"
                    "click item Next\nwait-step 2\nclick item Next\nwait-step 3\nclick item Next\nwait-step 4\n"
                    "click item Next\nwait-step 5\nwait 2\nclick item Finish\nwait 3\n"
                    "click item Learn\n"
                    "wait 3\n"
                    "expect screen front\n"
                    "click item Manual\n"
                    "wait 2\n"
                    "click item Read\n"
                    "wait 3\n"
                    "wheel item page:basics by 1\n"
                    "click item Close\n"
                    "wait 3\n"
                    "click item Close\n"
                    "wait 3\n"
                    "expect screen front\n"
                    "click item Scenario\n"
                    "wait 3\n"
                    "screenshot scenarios\n"
                    "click item \"Start Game\"\n"
                    "wait 5\n"
                    "expect screen game\n");
    RunSetup setup;
    setup.classicDir = core::pathToUtf8(installation);
    Finished const run = runProgram(folder,
                                    {"--seed=5", "--learn-dir=" + core::pathToUtf8(learn), "--input-script=learn.txt",
                                     "--script-output=pictures"},
                                    setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script learn: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] Started the tutorial 'five-steps'\n"), std::string::npos) << run.log;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "tutorials.png", "client/learn_front_tutorials.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "scenarios.png", "client/learn_front_scenarios.png");
}

}  // namespace
}  // namespace vastrel::client
