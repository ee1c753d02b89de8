/*
 * Checks moveUserFiles, which copies a user's files from one folder to another and leaves the
 * source as it was, and the path helpers normalizedFolder and isWithinFolder. The fixture gives
 * each test an `old` and a `new` path in one temporary folder. The tests fill the source, run the
 * copy and compare its MoveReport with the expected counts, then look at the target itself. The
 * report counts files copied, files kept because the target had them, and failures; what is
 * skipped appears in none of the counts.
 */
#include "core/user_files_copy.h"

#include "core/build_platform.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Makes only the source. The target is left out on purpose of the setup, so a test can see whether
// the copy creates it.
class MoveUserFiles : public ::testing::Test {
protected:
    // Must stay the first member: the two paths below are built from it, and members are
    // initialised in the order of their declaration.
    TempFolder temp;
    fs::path const source = temp.path() / "old";
    fs::path const target = temp.path() / "new";

    void SetUp() override { fs::create_directories(source); }
};

// Builds the expected report, so that one comparison covers the four values. The defaults make a
// report without failures the short form: report(3, 0) also demands that nothing failed.
MoveReport report(std::uint64_t copied, std::uint64_t kept, std::uint64_t failed = 0, std::string firstError = {}) {
    return MoveReport{copied, kept, failed, std::move(firstError)};
}

TEST_F(MoveUserFiles, CopiesFilesAndFoldersAndLeavesTheSourceAlone) {
    writeFile(source / "settings.toml", "width = 800\n");
    writeFile(source / "saves" / "game1.gam", "save");
    writeFile(source / "Mods" / "a" / "mod.toml", "id = 'a'\n");
    fs::create_directories(source / "drafts");

    // Three files are counted. The empty folder `drafts` is made in the target but adds nothing to
    // the count.
    EXPECT_EQ(moveUserFiles(source, target), report(3, 0));
    EXPECT_EQ(readFile(target / "settings.toml"), "width = 800\n");
    EXPECT_EQ(readFile(target / "saves" / "game1.gam"), "save");
    EXPECT_EQ(readFile(target / "Mods" / "a" / "mod.toml"), "id = 'a'\n");
    EXPECT_TRUE(fs::is_directory(target / "drafts"));
    EXPECT_EQ(readFile(source / "saves" / "game1.gam"), "save");
}

TEST_F(MoveUserFiles, KeepsWhatTheTargetAlreadyHas) {
    writeFile(source / "settings.toml", "old");
    writeFile(source / "saves" / "a.gam", "a");
    writeFile(target / "settings.toml", "new");
    // a.gam is copied and settings.toml is kept with the target's text, though the source's
    // differs.
    EXPECT_EQ(moveUserFiles(source, target), report(1, 1));
    EXPECT_EQ(readFile(target / "settings.toml"), "new");
    // A second run finds everything there already.
    EXPECT_EQ(moveUserFiles(source, target), report(0, 2));
}

TEST_F(MoveUserFiles, LeavesTheProgramsOwnFilesAtTheTopOnly) {
    for (char const* name : {"vastrel.log", "vastrel.previous.log", ".vastrel-write-test"}) {
        writeFile(source / name, "top");
        writeFile(source / "History" / name, "deeper");
    }
    writeFile(source / "ModCache" / "a.zip.cache", "cache");
    writeFile(source / "Mods" / "ModCache" / "kept.txt", "deeper");
    // A file named like the cache folder is user data.
    writeFile(source / "Mods" / "ModCache.txt", "file");

    // The five are the three files in History, kept.txt and ModCache.txt. The three files at the
    // top and the cache folder are left out without being counted as kept or failed.
    EXPECT_EQ(moveUserFiles(source, target), report(5, 0));
    EXPECT_FALSE(fs::exists(target / "vastrel.log"));
    EXPECT_FALSE(fs::exists(target / "vastrel.previous.log"));
    EXPECT_FALSE(fs::exists(target / ".vastrel-write-test"));
    EXPECT_FALSE(fs::exists(target / "ModCache"));
    EXPECT_EQ(readFile(target / "History" / "vastrel.log"), "deeper");
    EXPECT_EQ(readFile(target / "Mods" / "ModCache" / "kept.txt"), "deeper");
}

TEST_F(MoveUserFiles, SkipRulesFollowTheLetterCaseGiven) {
    writeFile(source / "VASTREL.LOG", "top");
    writeFile(source / "modcache" / "x", "cache?");
    // Where names differ by case these are other files than the program's.
    EXPECT_EQ(moveUserFiles(source, target, LetterCase::Exact), report(2, 0));
    fs::remove_all(target);
    // Without regard to case both names are the program's own at the top, so nothing is copied.
    EXPECT_EQ(moveUserFiles(source, target, LetterCase::Ignore), report(0, 0));
}

TEST_F(MoveUserFiles, SameFolderCopiesNothing) {
    writeFile(source / "settings.toml", "x");
    // The same folder spelled in other ways: with a trailing separator, through "." and "..", and
    // relative to the current folder. `saves` does not exist, so the comparison cannot depend on
    // it being there.
    for (fs::path const& same : {source, fs::path(source.string() + "/"), source / "." / "saves" / "..",
                                 fs::relative(source)}) {
        EXPECT_EQ(moveUserFiles(source, same), report(0, 0)) << same;
    }
}

TEST_F(MoveUserFiles, FoldersThatDifferByCaseAreDifferentOnThisSystem) {
    writeFile(source / "settings.toml", "x");
    fs::path const upper = temp.path() / "OLD";
    if (fileNameCase(kBuildPlatform) == LetterCase::Ignore) {
        // Windows: the two names are the one folder the files are in.
        EXPECT_EQ(moveUserFiles(source, upper), report(0, 0));
        EXPECT_EQ(readFile(source / "settings.toml"), "x");
        return;
    }
    EXPECT_EQ(moveUserFiles(source, upper), report(1, 0));
    EXPECT_EQ(readFile(upper / "settings.toml"), "x");
    // Where folder names ignore case, the same pair is one folder.
    EXPECT_EQ(moveUserFiles(source, temp.path() / "Old", LetterCase::Ignore), report(0, 0));
    EXPECT_FALSE(fs::exists(temp.path() / "Old"));
}

TEST_F(MoveUserFiles, TargetInsideTheSourceStaysOutOfItsOwnCopy) {
    writeFile(source / "settings.toml", "x");
    writeFile(source / "saves" / "a.gam", "a");
    writeFile(source / "vastrel.log", "log");
    writeFile(source / "ModCache" / "c", "c");
    fs::path const inner = source / "userdata";
    // Only settings.toml and a.gam count. The target lies in the tree being copied, and without
    // its exclusion the copy would find its own output there.
    EXPECT_EQ(moveUserFiles(source, inner), report(2, 0));
    EXPECT_EQ(readFile(inner / "saves" / "a.gam"), "a");
    EXPECT_FALSE(fs::exists(inner / "userdata"));
    EXPECT_FALSE(fs::exists(inner / "vastrel.log"));
    EXPECT_FALSE(fs::exists(inner / "ModCache"));
}

TEST_F(MoveUserFiles, MissingSourceReportsNothing) {
    EXPECT_EQ(moveUserFiles(temp.path() / "missing", target), report(0, 0));
    // A source that is a plain file is treated like a missing one: no failure is counted and no
    // target is made.
    writeFile(temp.path() / "plain", "x");
    EXPECT_EQ(moveUserFiles(temp.path() / "plain", target), report(0, 0));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(MoveUserFiles, LinksAreCopiedOnlyWhenTheyLeadToFiles) {
    writeFile(temp.path() / "outside" / "file.txt", "outside");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink(temp.path() / "outside" / "file.txt", source / "linked.txt");
    fs::create_directory_symlink(temp.path() / "outside", source / "linked-folder");
    fs::create_symlink(temp.path() / "gone", source / "broken");

    // Only the link to a file is copied. The link to a folder and the broken one are passed over
    // and are not failures.
    EXPECT_EQ(moveUserFiles(source, target), report(1, 0));
    EXPECT_FALSE(fs::is_symlink(target / "linked.txt"));
    EXPECT_EQ(readFile(target / "linked.txt"), "outside");
    // symlink_status looks at the link itself. A plain exists follows links and would call a
    // copied broken link absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target / "linked-folder")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target / "broken")));
}

TEST_F(MoveUserFiles, FailuresAreCountedAndTheFirstIsNamed) {
    // A file where the source has a folder: the folder cannot be made, nor
    // can the file inside it; the rest is still copied.
    writeFile(source / "saves" / "a.gam", "a");
    writeFile(source / "settings.toml", "x");
    writeFile(target / "saves", "in the way");

    MoveReport const result = moveUserFiles(source, target);
    EXPECT_EQ(result.copied, 1u);
    EXPECT_EQ(result.kept, 0u);
    // One failure for the folder `saves` and one for a.gam inside it.
    EXPECT_EQ(result.failed, 2u);
    // The folder is named, not the file in it, so its failure came first. The system's own text
    // after the colon is left open.
    EXPECT_TRUE(result.firstError.starts_with((target / "saves").string() + ": ")) << result.firstError;
    EXPECT_EQ(readFile(target / "settings.toml"), "x");
}

TEST_F(MoveUserFiles, TargetThatCannotBeMadeEndsTheCopy) {
    writeFile(source / "settings.toml", "x");
    writeFile(temp.path() / "plain", "x");
    fs::path const blocked = temp.path() / "plain" / "new";
    // The parent of this target is a plain file. The one failure is the target folder;
    // settings.toml is not tried and adds no second one.
    MoveReport const result = moveUserFiles(source, blocked);
    EXPECT_EQ(result.failed, 1u);
    EXPECT_EQ(result.copied, 0u);
    EXPECT_EQ(result.firstError, blocked.string() + ": Not a directory");
}

TEST(MoveReportFail, KeepsTheFirstText) {
    MoveReport report;
    report.fail("/a", std::make_error_code(std::errc::no_such_file_or_directory));
    report.fail("/b", std::make_error_code(std::errc::permission_denied));
    // Both calls are counted, but the second leaves the text alone.
    EXPECT_EQ(report.failed, 2u);
    EXPECT_EQ(report.firstError, "/a: No such file or directory");
}

TEST(NormalizedFolder, AbsoluteWithoutDotsOrTrailingSeparator) {
    fs::path const here = fs::current_path();
    // fs::absolute gives the drive on Windows.
    EXPECT_EQ(normalizedFolder("/"), fs::absolute("/"));
    // The folders do not exist, so ".." is resolved from the text of the path and not by asking
    // the disk.
    EXPECT_EQ(normalizedFolder("/no-such-folder/a/../b/"), fs::absolute("/no-such-folder/b"));
    EXPECT_EQ(normalizedFolder("no-such-folder/./x"), here / "no-such-folder" / "x");
    EXPECT_EQ(normalizedFolder(here.string() + "/"), here);
}

TEST(IsWithinFolder, ComparesWholeElements) {
    struct Case {
        fs::path inner;
        fs::path outer;
        LetterCase letterCase;
        bool expected;
    };
    // A folder is within itself. "/a/bc" begins with the characters of "/a/b" but its second
    // element is another one, so it is outside. Dots are resolved before comparing: "/a/x/../b/c"
    // is "/a/b/c", which is inside.
    Case const cases[] = {
        {"/a/b", "/a/b", LetterCase::Exact, true},
        {"/a/b/", "/a/b", LetterCase::Exact, true},
        {"/a/b/c/d", "/a/b", LetterCase::Exact, true},
        {"/a/bc", "/a/b", LetterCase::Exact, false},
        {"/a", "/a/b", LetterCase::Exact, false},
        {"/a/x/../b/c", "/a/b", LetterCase::Exact, true},
        {"/A/B/c", "/a/b", LetterCase::Exact, false},
        {"/A/B/c", "/a/b", LetterCase::Ignore, true},
        {"/x/b", "/a/b", LetterCase::Ignore, false},
        {"/anything", "/", LetterCase::Exact, true},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(isWithinFolder(c.inner, c.outer, c.letterCase), c.expected)
            << c.inner << " in " << c.outer << (c.letterCase == LetterCase::Ignore ? " ignoring case" : "");
    }
}

}  // namespace
}  // namespace vastrel::core
