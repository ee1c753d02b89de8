// The built vastrel program under the virtual screen, played by an input
// script: a quick game opens the Help window on its Treaties topic from the
// command line, a right click opens a treaty's report over it, a click closes it and the
// Hotkeys topic lists the tactical combat keys; and a quick game opens it on
// a facility, finds by a text, and exports the weapon and component tables
// from the weapons report into the run's saves folder. The pictures are
// held against the stored ones.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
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

TEST(HelpProgram, TreatiesOpenedFromTheCommandLineAndATreatysReport) {
    test::TempFolder folder;
    test::writeFile(folder.path() / "play.txt",
                    "options --quick-start --open=help:treaties\n"
                    "expect screen game\n"
                    "expect window help\n"
                    "right-click item War\n"
                    "wait 3\n"
                    "screenshot treaty\n"
                    "click item Treaties\n"
                    "wait 2\n"
                    "click item Hotkeys\n"
                    "wait 2\n"
                    "click item \"Tactical Combat\"\n"
                    "wait 2\n"
                    "expect window help\n");
    Finished const run = runProgram(folder, {"--input-script=play.txt", "--script-output=pictures"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "treaty.png", "client/help_program_treaty.png");
}

TEST(HelpProgram, AFacilityFromTheCommandLineAFindTextAndTheWeaponsExport) {
    test::TempFolder folder;
    // The test installation, its data set allowing the export.
    fs::path const installation = folder.path() / "classic";
    fs::copy(VASTREL_TEST_INSTALLATION, installation, fs::copy_options::recursive);
    fs::path const settings = installation / "Data" / "Settings.txt";
    std::string text = test::readFile(settings);
    std::string const forbidden = "Allow Export of Weapon And Component Data := False";
    std::size_t const at = text.find(forbidden);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, forbidden.size(), "Allow Export of Weapon And Component Data := True");
    test::writeFile(settings, text);

    // Facility 1 of the sample is "Mineral Bore I", not the first by name.
    test::writeFile(folder.path() / "play.txt",
                    "options --quick-start --open=help:facilities:1\n"
                    "expect screen game\n"
                    "expect window help\n"
                    "wait 3\n"
                    "screenshot facility\n"
                    "click item find\n"
                    "text ra\n"
                    "wait 3\n"
                    "screenshot found\n"
                    "click item Treaties\n"
                    "wait 2\n"
                    "right-click item \"Trade Alliance\"\n"
                    "wait 3\n"
                    "expect window help\n"
                    "click item Treaties\n"
                    "wait 2\n"
                    "click item \"Weapons Report\"\n"
                    "wait 3\n"
                    "screenshot weapons\n"
                    "click item Export\n"
                    "click item OK\n"
                    "click item OK\n"
                    "click item OK\n"
                    "click item OK\n"
                    "wait 2\n"
                    "expect window help\n");
    RunSetup setup;
    setup.classicDir = core::pathToUtf8(installation);
    Finished const run = runProgram(folder, {"--input-script=play.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    for (char const* file : {"Weapons.txt", "Comps.txt", "WeaponFamilies.txt", "CompFamilies.txt"})
        EXPECT_TRUE(fs::is_regular_file(folder.path() / "user" / "saves" / file)) << file;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "facility.png", "client/help_program_facility.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "found.png", "client/help_program_found.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "weapons.png", "client/help_program_weapons.png");
}

}  // namespace
}  // namespace vastrel::client
