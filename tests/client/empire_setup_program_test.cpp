// The built vastrel program opening the Empire Setup dialog by name over the
// sample data set: its screenshot shows the Advanced Traits page with the
// points line, held against a stored picture, and an input script that
// names the empire, picks a culture, ticks a trait and creates the empire
// finds it listed in the Game Setup screen's summary.
#include "client/classic/new_game_form.h"
#include "client/classic/game_setup_screen.h"
#include "game/rules/rules.h"
#include "gfx/stored_picture.h"
#include "program_runs.h"
#include "ruleset/load.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using vastrel::client::testing::Finished;
using vastrel::client::testing::RunSetup;
using vastrel::client::testing::runProgram;

RunSetup sampleSetup() {
    RunSetup setup;
    setup.classicDir = std::string(VASTREL_TEST_DATA) + "/classic";
    return setup;
}

TEST(EmpireSetupProgram, OpenedOnThePageOfTraitsItShowsThePointsLine) {
    test::TempFolder folder;
    Finished const run =
        runProgram(folder, {"--seed=5", "--open=empiresetup:traits", "--screenshot=traits.png"}, sampleSetup());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    gfx::test::expectStoredPng(folder.path() / "traits.png", "client/empire_setup_program_traits.png");
}

TEST(EmpireSetupProgram, AScriptedEmpireIsListedWhenCreated) {
    fs::path const install = fs::path(VASTREL_TEST_DATA) / "classic";
    ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
    ASSERT_TRUE(loaded.ruleset);
    game::Rules const rules(std::move(*loaded.ruleset), install);
    // What the screen says once the one human empire is listed.
    client::classic::NewGameForm form = client::classic::defaultNewGameForm(rules, 5);
    form.empires.emplace_back();
    std::string const listed = client::classic::setupSummary(rules, form);
    ASSERT_EQ(listed.rfind("1 human and 0 computer empires listed", 0), 0U) << listed;

    test::TempFolder folder;
    // The fields by their place in the 1024x768 layout, whose menu lies at
    // (112, 84): the empire's name at menu (406, 16)-(561, 35), the
    // emperor's at (406, 88)-(561, 107).
    test::writeFile(folder.path() / "pick.txt",
                    "wait 3\n"
                    "click at 595,109\n"
                    "text Scriptia\n"
                    "click at 595,181\n"
                    "text Ada\n"
                    "click item Culture\n"
                    "click item Scholarly\n"
                    "click item \"Advanced Traits\"\n"
                    "click item \"Keen Minds\"\n"
                    "screenshot ticked\n"
                    "click item \"Create Empire\"\n"
                    "wait 3\n"
                    // The notice of the added empire stands in the summary's
                    // place until the page changes.
                    "click item Events\n"
                    "click item \"" + listed + "\"\n");
    Finished const run = runProgram(folder,
                                    {"--seed=5", "--open=empiresetup:general", "--input-script=pick.txt",
                                     "--script-output=pictures"},
                                    sampleSetup());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script pick: passed (14 steps, "), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vastrel::client
