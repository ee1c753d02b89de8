// vastrel-sdk dump: the files it writes and their header, mods in load
// order, output folders inside the game refused, table paths that would
// leave the output folder, mods' data errors, files it cannot write, and
// the dumped data set read again by vastrel-datacheck.

#include "core/text_encoding.h"
#include "tools/sdk/dump.h"

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::runSdkProgram;
using vastrel::test::TempFolder;

// Runs the dump command as a program in a temporary folder and checks its status, both output
// streams and the files it leaves; the last two tests call the path checks directly. Status 0
// stands for a complete dump, 1 for mods or files that failed, and 2 for wrong usage or a refused
// output folder. Relative output folders are resolved against the temporary folder passed with
// each run, so the expected files are looked up below it.
fs::path const kData = fs::path(VASTREL_TEST_DATA);
std::string const kClassicOption = "--data=" + (kData / "classic").string();
std::string const kModsOption = "--mods-dir=" + (kData / "mods" / "sdk").string();

// The sample data set's 27 data files and its 18 computer-player tables.
constexpr std::size_t kSampleFiles = 45;

// The newline is part of the result, so callers can check the line ending too. In a text without a
// newline npos + 1 wraps to 0 and the result is empty.
std::string firstLine(fs::path const& file) {
    std::string const text = vastrel::test::readFile(file);
    return text.substr(0, text.find('\n') + 1);
}

TEST(SdkDump, TheGamesOwnDataSet) {
    TempFolder temp;
    // Without --out the files go to a folder named dump in the working folder.
    test::Outcome const run = runSdkProgram({"dump", kClassicOption}, {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote 45 files of the data set with no mods to dump.\n");
    EXPECT_EQ(run.err, "");
    fs::path const dump = temp.path() / "dump";
    EXPECT_EQ(firstLine(dump / "Data" / "Components.txt"),
              "Written by vastrel-sdk dump: the data set with no mods.\r\n");
    std::string const components = vastrel::test::readFile(dump / "Data" / "Components.txt");
    // The search text spells out every line ending, so a table written with bare newlines would
    // not match.
    EXPECT_NE(components.find("\r\n*BEGIN*\r\n\r\nName := Command Deck\r\n"), std::string::npos);
    EXPECT_TRUE(components.ends_with("\r\n\r\n*END*\r\n"));
    EXPECT_EQ(firstLine(dump / "Ai" / "Bold" / "Bold_AI_Research.txt"),
              "Written by vastrel-sdk dump: the data set with no mods.\r\n");
    std::size_t files = 0;
    // Each regular file adds 1 and each folder 0. The total is taken from the disk, so a stray
    // file would be noticed as well as a lost one.
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(dump)) files += entry.is_regular_file();
    EXPECT_EQ(files, kSampleFiles);

    // The data set reads back without an error.
    test::Outcome const check = test::runProgram(VASTREL_DATACHECK_PROGRAM, {dump.string()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    // The newline before the 0 matters: without it "10 errors, " would match too.
    EXPECT_NE(check.out.find("\n0 errors, "), std::string::npos) << check.out;
}

TEST(SdkDump, RequiredModsLoadFirst) {
    TempFolder temp;
    test::Outcome const run = runSdkProgram(
        {"dump", (kData / "mods" / "sdk" / "m").string(), kModsOption, kClassicOption, "--out=out"},
        {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    // Just m is named on the command line; my.r is found through the mods folder because my.m
    // requires it, and it comes first in the list since it loads first.
    EXPECT_EQ(run.out, "Wrote 45 files of the data set with the mods my.r 2.0, my.m 1.2 to out.\n");
    std::string const components = vastrel::test::readFile(temp.path() / "out" / "Data" / "Components.txt");
    EXPECT_TRUE(components.starts_with("Written by vastrel-sdk dump: the data set with the mods my.r 2.0, my.m 1.2.\r\n"));
    // Shows that the changes of my.r reached the table, not just that its name reached the header.
    EXPECT_NE(components.find("Description := Patched by r.\r\n"), std::string::npos);
}

TEST(SdkDump, ModsThatCannotBeFoundOrOrderedWriteNothing) {
    TempFolder temp;
    test::Outcome const missing = runSdkProgram({"dump", "No/Where", kClassicOption}, {temp.path(), {}});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vastrel-sdk: No/Where: no such mod folder or .zip\n");
    // my.m needs my.r, which no mods folder here holds.
    test::Outcome const unordered = runSdkProgram(
        {"dump", (kData / "mods" / "sdk" / "m").string(), "--mods-dir=" + temp.folder("mods").string(), kClassicOption},
        {temp.path(), {}});
    EXPECT_EQ(unordered.status, 1);
    EXPECT_EQ(unordered.out, "");
    // The text in parentheses holds the path of the manifest, which differs between machines, so
    // the message is checked by its beginning, the file name and its end.
    EXPECT_TRUE(unordered.err.starts_with("error: mod my.m 1.2 needs mod my.r (>=2.0) (")) << unordered.err;
    EXPECT_NE(unordered.err.find("/mod.toml:"), std::string::npos) << unordered.err;
    EXPECT_NE(unordered.err.find("), which is not enabled\n"), std::string::npos) << unordered.err;
    // Neither run may leave the default output folder behind, not even an empty one.
    EXPECT_FALSE(fs::exists(temp.path() / "dump"));
}

TEST(SdkDump, NeverWritesIntoTheInstalledGame) {
    TempFolder temp;
    fs::path const game = temp.path() / "game";
    // A copy plays the installed game, so a dump that was wrongly let through would not change the
    // sample data.
    vastrel::test::copyFolder(kData / "classic", game);
    std::string const data = "--data=" + game.string();
    // Covers the game folder itself, a folder in it, one that does not exist yet, and a path that
    // leads back to the game through dot parts: game/./Ai/.. is game again.
    for (fs::path const& out : {game, game / "Data", game / "Data" / "deeper", game / "." / "Ai" / ".."}) {
        SCOPED_TRACE(out.string());
        test::Outcome const run = runSdkProgram({"dump", data, "--out=" + out.string()}, {temp.path(), {}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vastrel-sdk: " + out.string() + " is inside the installed game: dump writes elsewhere\n");
    }
    // The refusal has to come before any folder is created.
    EXPECT_FALSE(fs::exists(game / "Data" / "deeper"));
    // A folder whose name only begins with the game's is elsewhere.
    test::Outcome const sibling = runSdkProgram({"dump", data, "--out=game2"}, {temp.path(), {}});
    EXPECT_EQ(sibling.status, 0) << sibling.err;
    EXPECT_TRUE(fs::is_regular_file(temp.path() / "game2" / "Data" / "Components.txt"));
}

TEST(SdkDump, AModsDataErrorIsPrintedAfterEveryFileIsWritten) {
    TempFolder temp;
    test::Outcome const run =
        runSdkProgram({"dump", (kData / "mods" / "sdk" / "broken").string(), kClassicOption}, {temp.path(), {}});
    EXPECT_EQ(run.status, 1);
    // All 45 files are still written: a change to an unknown record costs the status and an error
    // line, not the dump.
    EXPECT_EQ(run.out, "Wrote 45 files of the data set with the mods my.broken 1.0 to dump.\n");
    EXPECT_EQ(run.err,
              "error: mod my.broken, data/changes.toml:1: Components.txt has no record 'No Such Component' to change\n");
    EXPECT_TRUE(fs::is_regular_file(temp.path() / "dump" / "Data" / "Components.txt"));
}

TEST(SdkDump, ALinkInTheOutputFolderIsNeverFollowed) {
    TempFolder temp;
    fs::path const elsewhere = temp.folder("elsewhere");
    // The output folder is made beforehand so that a link can wait in it where the dump would
    // create Ai.
    fs::create_directories(temp.path() / "dump");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_directory_symlink(elsewhere, temp.path() / "dump" / "Ai");
    test::Outcome const run = runSdkProgram({"dump", kClassicOption}, {temp.path(), {}});
    EXPECT_EQ(run.status, 1);
    // The six tables below Ai/ are left out; the others are written.
    EXPECT_EQ(run.out, "Wrote 39 files of the data set with no mods to dump.\n");
    EXPECT_NE(run.err.find("error: Ai/Bold/Bold_AI_Research.txt: "), std::string::npos) << run.err;
    // Looks at the far side of the link: a file written through it would turn up here.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(SdkDump, FilesThatCannotBeWrittenAreNotCounted) {
    TempFolder temp;
    // A regular file stands where a folder is needed, so nothing can be created below it, whatever
    // rights the user running the tests has.
    temp.write("blocker", "a file");
    test::Outcome const run = runSdkProgram({"dump", kClassicOption, "--out=blocker/d"}, {temp.path(), {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Wrote 0 files of the data set with no mods to blocker/d.\n");
    // Joining an empty last part adds the closing separator, so the expected text ends in Data and
    // a separator in the platform's own form.
    EXPECT_TRUE(run.err.starts_with("error: " + core::pathToUtf8(fs::path("blocker") / "d" / "Data" / ""))) << run.err;
}

TEST(SdkDump, UsageErrors) {
    TempFolder temp;
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        std::string err;
    };
    // Each case is refused as wrong usage, with status 2, nothing on standard output and exactly
    // this error text.
    std::vector<Case> const cases = {
        {"unknown option", {"dump", "--turns=3"}, "vastrel-sdk: unknown option --turns (see --help)\n"},
        {"no installed game", {"dump"}, "vastrel-sdk: no installed game found: give its folder with --data=DIR\n"},
        {"no data set there", {"dump", "--data=" + temp.path().string()},
         "vastrel-sdk: no data set at " + temp.path().string() + "\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        test::Outcome const run = runSdkProgram(c.arguments, {temp.path(), {}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists(temp.path() / "dump"));
}

TEST(SdkDumpPaths, OnlyPathsThatStayBelowTheOutputFolder) {
    TempFolder temp;
    fs::path const out = temp.folder("out");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    // The link leads to the parent of the output folder, so link/x.txt looks as if it were below
    // out but would land beside it.
    fs::create_directory_symlink(temp.path(), out / "link");
    struct Case {
        char const* path;
        bool safe;
    };
    // Dot parts are judged by where they lead: ./Ai/x.txt stays inside, Ai/../../x.txt goes down
    // one folder and up two, and Ai/.. is the output folder itself, not a file in it.
    std::vector<Case> const cases = {
        {"Ai/Bold/Bold_AI_Research.txt", true}, {"Data/Components.txt", true}, {"./Ai/x.txt", true},
        {"../x.txt", false},                    {"Ai/../../x.txt", false},    {"Ai/..", false},
        {"/etc/x.txt", false},                  {"", false},                  {"link/x.txt", false},
    };
    // An empty result means that the path may be used, so emptiness is compared with the expected
    // flag.
    for (Case const& c : cases) EXPECT_EQ(unsafeOutputPath(out, c.path).empty(), c.safe) << c.path;
}

TEST(SdkDumpPaths, InsideTheGameFolder) {
    TempFolder temp;
    fs::path const game = temp.folder("game");
    temp.folder("game/Data");
    temp.folder("game2");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    // This link lies outside the game but leads into it, so a comparison of the bare path texts
    // would miss it.
    fs::create_directory_symlink(game / "Data", temp.path() / "into-game");
    EXPECT_TRUE(insideFolder(game, game));
    // Neither folder below Data exists; a folder still to be created has to count as inside
    // already.
    EXPECT_TRUE(insideFolder(game / "Data" / "new" / "deeper", game));
    EXPECT_TRUE(insideFolder(temp.path() / "into-game" / "x", game));
    EXPECT_TRUE(insideFolder(game / "Data" / ".." / "x", game));
    // Names are compared as whole path parts: game2 begins with game but is a folder of its own.
    EXPECT_FALSE(insideFolder(temp.path() / "game2", game));
    EXPECT_FALSE(insideFolder(game / "..", game));
    EXPECT_FALSE(insideFolder(temp.path(), game));
    // With an empty game folder nothing counts as inside.
    EXPECT_FALSE(insideFolder(game, fs::path()));
}

}  // namespace
}  // namespace vastrel::sdktool
