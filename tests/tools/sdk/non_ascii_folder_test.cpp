// vastrel-sdk in a user folder whose name is not ASCII, as a user's name
// often makes it on Windows: the folder reaches the program in UTF-8 through
// its environment and command line, and there a mod is read and a game is
// saved with its log.

#include "core/text_encoding.h"

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::ProgramRun;
using vastrel::test::TempFolder;

TEST(NonAsciiFolder, AModIsReadAndAGameSavedWithItsLogThere) {
    TempFolder temp;
    // "Joël Ünal", and in it "Łódź", which no Western code page can spell.
    fs::path const user = temp.path() / core::pathFromUtf8("Jo\xC3\xABl \xC3\x9Cnal");
    fs::path const lodz = core::pathFromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA");
    fs::path const mod = user / "mods" / lodz;
    fs::create_directories(mod.parent_path());
    fs::copy(fs::path(VASTREL_TEST_DATA) / "sdk" / "check" / "clean", mod, fs::copy_options::recursive);
    ProgramRun run;
    run.environment = {{"VASTREL_USER_DIR", core::pathToUtf8(user)}};
    std::string const data = "--data=" + core::pathToUtf8(fs::path(VASTREL_TEST_DATA) / "classic");

    Outcome const check = test::runSdkProgram({"check", core::pathToUtf8(mod), data}, run);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_TRUE(check.out.starts_with("Mod check.clean 1.0 (Clean): nothing\n")) << check.out;
    EXPECT_EQ(check.err, "");

    fs::path const out = user / lodz;
    Outcome const arena = test::runSdkProgram(
        {"arena", "--ai=builtin", "--games=1", "--turns=1", "--jobs=1", "--out=" + core::pathToUtf8(out), data}, run);
    EXPECT_EQ(arena.status, 0) << arena.err;
    EXPECT_NE(arena.out.find(core::pathToUtf8(out)), std::string::npos) << arena.out;
    for (char const* file : {"game-0000.gam", "game-0000.log", "game-0000.result.json"}) {
        EXPECT_TRUE(fs::is_regular_file(out / "games" / file)) << file;
    }
    EXPECT_GT(fs::file_size(out / "games" / "game-0000.gam"), 0U);
}

}  // namespace
}  // namespace vastrel::sdktool
