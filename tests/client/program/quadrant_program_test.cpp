// The built vastrel program opening the Game Setup screen on the Quadrant
// page over the sample data set: an input script presses "Generate Map
// Now", and the preview of the new seed's quadrant is held against a stored
// picture; the script then saves the map, finds its row in Load Map, loads
// it and finds the notice that says so (by their texts: the popup and the
// notice show the run's own folder, so no picture holds them).
#include "client/classic/front/quadrant_page.h"
#include "client/classic/front/saved_map_popups.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using vastrel::client::testing::Finished;
using vastrel::client::testing::RunSetup;
using vastrel::client::testing::runProgram;

TEST(QuadrantProgram, GenerateMapNowShowsTheNewSeedsQuadrantAndASavedMapIsListed) {
    fs::path const install = fs::path(VASTREL_TEST_DATA) / "classic";
    ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
    ASSERT_TRUE(loaded.ruleset);
    game::Rules const rules(std::move(*loaded.ruleset), install);
    // Seed 1 gives the new seed 104079558 on every computer.
    std::uint64_t const next = classic::nextQuadrantSeed(1);
    ASSERT_EQ(next, 104079558U);
    auto const preview = classic::generatePreview(rules, next, classic::defaultNewGameForm(rules, 1).options);
    ASSERT_TRUE(preview.ok()) << preview.error();
    classic::MapEntry entry;
    entry.name = "Quadrant 104079558";
    entry.systems = static_cast<std::int32_t>(preview.value().galaxy.systems.size());
    std::string const row = classic::mapEntryText(entry);

    test::TempFolder folder;
    test::writeFile(folder.path() / "quadrant.txt",
                    "wait 3\n"
                    "click item \"Generate Map Now\"\n"
                    "wait 3\n"
                    "screenshot preview\n"
                    "click item \"Save Map\"\n"
                    "wait 3\n"
                    "click item Save\n"
                    "wait 3\n"
                    "click item \"Load Map\"\n"
                    "wait 3\n"
                    "click item \"" + row + "\"\n"
                    "wait 3\n"
                    "click item \"Map Quadrant 104079558 loaded.\"\n");
    RunSetup setup;
    setup.classicDir = install.string();
    Finished const run = runProgram(folder,
                                    {"--seed=1", "--open=setup:quadrant", "--input-script=quadrant.txt",
                                     "--script-output=pictures"},
                                    setup);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script quadrant: passed (13 steps, "), std::string::npos) << run.output;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "preview.png", "client/setup_program_quadrant.png");
}

}  // namespace
}  // namespace vastrel::client
