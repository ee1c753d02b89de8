// vastrel-sdk pack: the archive's name and entries, the fresh mod.identity
// as its last entry, archives and old records left out, the archive opening
// as the same mod, and a file that cannot be read failing the pack.

#include "mods/package.h"
#include "mods/zip_archive.h"
#include "tools/sdk/pack.h"

#include "sdk_program.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::runSdkProgram;
using vastrel::test::TempFolder;

// Builds a small mod in a temporary folder, runs the pack command there as a separate program,
// then reads the archive back through the zip listing and the package loader. The program starts
// in the temporary folder, so "m" and the --out paths are relative to it. Its printed result, its
// exit status and the archive are checked separately, since a good message alone would not prove a
// good file. The last test calls packedFiles directly, because it has to delete a file between
// reading the mod and packing it.
std::vector<std::string> entryNames(fs::path const& archive) {
    auto const listing = mods::readZipListing(archive);
    // A listing that cannot be read marks the test as failed and yields no names; EXPECT is used
    // because this function returns a value.
    EXPECT_TRUE(listing) << (listing ? "" : listing.error());
    std::vector<std::string> names;
    if (listing) {
        for (mods::ZipEntry const& entry : listing.value()) names.push_back(entry.name);
    }
    return names;
}

// my.mod 1.0.0 with a data patch, a hidden file and a __pycache__ folder.
void writeMod(TempFolder const& temp) {
    // Three of these five files belong in the archive; the hidden one and the compiled one are
    // there to be left out.
    temp.write("m/mod.toml", "[mod]\nid = \"my.mod\"\nname = \"Mod\"\nversion = \"1.0.0\"\napi = 1\n");
    temp.write("m/data/changes.toml", "# nothing yet\n");
    temp.write("m/ai/player.py", "class P:\n    pass\n");
    temp.write("m/.hidden", "x");
    temp.write("m/ai/__pycache__/player.pyc", "x");
}

TEST(SdkPack, TheDefaultArchiveOpensAsTheSameMod) {
    TempFolder temp;
    writeMod(temp);
    // The identity is worked out from the folder before packing, so the program's printed one is
    // compared with a separate reading.
    auto const original = mods::readPackage(temp.path() / "m", {});
    ASSERT_TRUE(original);
    test::Outcome const run = runSdkProgram({"pack", "m"}, {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    // The 4 files are the three packed from the folder plus the new mod.identity.
    EXPECT_EQ(run.out, "Packed my.mod 1.0.0 (4 files, identity " + original.value().identity +
                           ") into my.mod-1.0.0.zip.\n");
    EXPECT_EQ(run.err, "");
    fs::path const archive = temp.path() / "my.mod-1.0.0.zip";
    // By name alone mod.identity would come before mod.toml; the expected order puts it at the end
    // regardless.
    EXPECT_EQ(entryNames(archive),
              (std::vector<std::string>{"ai/player.py", "data/changes.toml", "mod.toml", "mod.identity"}));

    // The archive lacks the two skipped files and has a record the folder did not, yet the
    // identity must match, so neither may count towards it. No notes also means that the record
    // agrees with the files beside it.
    auto const reopened = mods::readPackage(archive, temp.path() / "cache");
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ(reopened.value().identity, original.value().identity);
    EXPECT_EQ(reopened.value().manifest.id, "my.mod");
    EXPECT_TRUE(reopened.value().notes.empty()) << reopened.value().notes.front();
}

TEST(SdkPack, OutMakesTheFoldersAboveTheArchive) {
    TempFolder temp;
    writeMod(temp);
    // Neither out nor out/deep exists yet. The message must repeat the path as it was typed,
    // forward slashes included, on every system.
    test::Outcome const run = runSdkProgram({"pack", "m", "--out=out/deep/x.zip"}, {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with(") into out/deep/x.zip.\n")) << run.out;
    EXPECT_TRUE(fs::is_regular_file(temp.path() / "out" / "deep" / "x.zip"));
}

TEST(SdkPack, AnOldRecordAtTheTopIsReplacedAndOneBelowIsKept) {
    TempFolder temp;
    writeMod(temp);
    // The record is written in capitals and with a wrong identity: it must be recognised whatever
    // its case, found stale and left out. The file of the same name under data/ is ordinary
    // content.
    temp.write("m/MOD.IDENTITY", "# old\nid = \"my.mod\"\nversion = \"0.9\"\nidentity = \"00\"\n");
    temp.write("m/data/mod.identity", "kept\n");
    test::Outcome const run = runSdkProgram({"pack", "m", "--out=x.zip"}, {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    // The loader's note about the stale record is a warning after the result.
    EXPECT_NE(run.out.find(" into x.zip.\n  warning: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  warning: mod.identity: the files differ from those it was packed with "),
              std::string::npos)
        << run.out;
    std::vector<std::string> const names = entryNames(temp.path() / "x.zip");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "mod.identity");
    // The first count shows that the new record is not doubled, the second that the old spelling
    // did not slip in beside it, the third that the rule applies to the top folder alone.
    EXPECT_EQ(std::count(names.begin(), names.end(), "mod.identity"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "MOD.IDENTITY"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "data/mod.identity"), 1);

    auto const reopened = mods::readPackage(temp.path() / "x.zip", temp.path() / "cache");
    ASSERT_TRUE(reopened) << reopened.error();
    // Other notes are allowed here; a note beginning with mod.identity: would mean that the new
    // record does not match the packed files.
    for (std::string const& note : reopened.value().notes) EXPECT_FALSE(note.starts_with("mod.identity:")) << note;
}

TEST(SdkPack, AnArchiveInTheModFolderIsNotPackedAgain) {
    TempFolder temp;
    writeMod(temp);
    test::Outcome const first = runSdkProgram({"pack", "m", "--out=m/release.zip"}, {temp.path(), {}});
    EXPECT_EQ(first.status, 0) << first.err;
    // The second run finds the first run's archive inside the mod and writes to that same path. If
    // archives were packed, release.zip would contain its predecessor and the count would rise
    // from 4 to 5.
    test::Outcome const second = runSdkProgram({"pack", "m", "--out=m/release.zip"}, {temp.path(), {}});
    EXPECT_EQ(second.status, 0) << second.err;
    std::vector<std::string> const names = entryNames(temp.path() / "m" / "release.zip");
    EXPECT_EQ(std::count(names.begin(), names.end(), "release.zip"), 0);
    EXPECT_EQ(names.size(), 4U);
    EXPECT_NE(second.out.find("(4 files, identity "), std::string::npos) << second.out;
}

TEST(SdkPack, UsageErrorsAndFoldersThatAreNoMods) {
    TempFolder temp;
    writeMod(temp);
    // Packing once puts my.mod-1.0.0.zip on disk, so the archive row below is refused for being an
    // archive and not for being absent.
    test::Outcome const packed = runSdkProgram({"pack", "m"}, {temp.path(), {}});
    ASSERT_EQ(packed.status, 0) << packed.err;
    temp.folder("empty");
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    std::vector<Case> const cases = {
        {"no folder", {"pack"}, 2, "vastrel-sdk: pack needs one mod folder\n"},
        {"two folders", {"pack", "m", "m"}, 2, "vastrel-sdk: pack needs one mod folder\n"},
        {"an archive", {"pack", "my.mod-1.0.0.zip"}, 2, "vastrel-sdk: my.mod-1.0.0.zip: pack takes a mod folder\n"},
        {"nothing there", {"pack", "gone"}, 2, "vastrel-sdk: gone: pack takes a mod folder\n"},
        {"unknown option", {"pack", "m", "--data=x"}, 2, "vastrel-sdk: unknown option --data (see --help)\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        test::Outcome const run = runSdkProgram(c.arguments, {temp.path(), {}});
        // Usage errors end with 2 and leave the standard output empty; a pack that starts and then
        // fails ends with 1, as the blocker test shows.
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // An empty folder opens as a classic mod with nothing in it or not at
    // all; either way it is never reported as a usage error.
    test::Outcome const empty = runSdkProgram({"pack", "empty", "--out=e.zip"}, {temp.path(), {}});
    EXPECT_NE(empty.status, 2) << empty.err;
}

TEST(SdkPack, AnArchiveThatCannotBeWrittenFails) {
    TempFolder temp;
    writeMod(temp);
    // A plain file stands where the parent folder would have to be, so making that folder fails
    // for any user, whatever the permissions.
    temp.write("blocker", "a file, not a folder");
    test::Outcome const run = runSdkProgram({"pack", "m", "--out=blocker/x.zip"}, {temp.path(), {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("vastrel-sdk: ")) << run.err;
}

TEST(SdkPackedFiles, AFileThatCannotBeReadFailsInsteadOfPackingNoBytes) {
    TempFolder temp;
    writeMod(temp);
    auto package = mods::readPackage(temp.path() / "m", {});
    ASSERT_TRUE(package);
    // The package was read while player.py existed and still lists it, so packedFiles meets a
    // missing file. It must return an error naming the file, not an entry with no bytes.
    fs::remove(temp.path() / "m" / "ai" / "player.py");
    PackedFilesResult const entries = packedFiles(package.value(), temp.path() / "x.zip");
    ASSERT_FALSE(entries);
    EXPECT_NE(entries.error().find("player.py"), std::string::npos) << entries.error();
}

}  // namespace
}  // namespace vastrel::sdktool
