/*
 * Checks game files read from an installation on disk, using small folder trees written to a
 * temporary folder. Two ways of lookup are told apart: files of the data folder are read by bare
 * name and looked up on disk at each call, while paths relative to the root go through an index
 * taken when the object is made. Both ignore case and give back the spelling found on disk.
 * Because of that index, a test that wants a file found by path must write it before calling
 * makeInstallGameFiles. The digest is likewise fixed once it has been computed.
 */
#include "ruleset/game_files.h"

#include "core/text_encoding.h"
#include "install_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// GoogleTest builds a new fixture for each test, so a test may add or change files without
// touching the tree another test sees.
class InstallFiles : public ::testing::Test {
protected:
    // The tree must be complete before the last line, since the index is taken there. The empty
    // second path asks for the data folder to be searched for under the root. The folder names are
    // in mixed case on purpose, so that the lookups have something to match loosely.
    void SetUp() override {
        temp.write("DATA/TechArea.txt", "*BEGIN*\nName := Physics\n*END*\n");
        temp.write("Ai/Default_AI_Fleets.txt", "*BEGIN*\r\nFleets Num Divisions := 2\r\n*END*\r\n");
        temp.write("Pictures/Races/Korvane/Korvane_AI_General.txt", "*BEGIN*\nName := Korvane\n*END*\n");
        temp.write("Dsgnname/Korvane.txt", "Iron Fang\nRed Horn\n");
        files = makeInstallGameFiles(temp.path(), fs::path());
    }

    TempFolder temp;
    std::shared_ptr<GameFiles const> files;
};

TEST_F(InstallFiles, DataFolderFoundUnderTheRootInAnyCase) {
    EXPECT_EQ(files->root(), temp.path());
    EXPECT_EQ(files->dataFolder(), temp.path() / "DATA");
}

// The identity is "install|", the root, "|" and the data folder, in the spelling found on disk.
TEST_F(InstallFiles, IdentityNamesBothFolders) {
    // Folders in the identity are '/'-separated on every system.
    auto const slashed = [](fs::path const& path) {
        std::string text = core::pathToUtf8(path);
        std::replace(text.begin(), text.end(), '\\', '/');
        return text;
    };
    EXPECT_EQ(files->identity(), "install|" + slashed(temp.path()) + "|" + slashed(temp.path() / "DATA"));
    // With backslashes in the input, the identity must still come out with '/', also on systems
    // where a backslash is no separator.
    auto const other = makeInstallGameFiles("C:\\Games\\FSG", "C:\\Games\\FSG\\Data");
    EXPECT_EQ(other->identity(), "install|C:/Games/FSG|C:/Games/FSG/Data");
}

TEST_F(InstallFiles, ReadFileByNameInAnyCase) {
    datafile::ReadResult const read = files->readFile("TECHAREA.TXT");
    ASSERT_TRUE(read.ok()) << read.error;
    // The name reported is the one on disk, not the one asked for.
    EXPECT_EQ(read.file->name, "TechArea.txt");
    ASSERT_EQ(read.file->records.size(), 1u);
}

TEST_F(InstallFiles, ReadFileOfAMissingNameNamesTheJoinedPath) {
    datafile::ReadResult const read = files->readFile("Components.txt");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error, "cannot open " + (temp.path() / "DATA" / "Components.txt").string());
}

// Secret.txt really exists beside the data folder, so a name that climbed out would find a
// readable file and fail the test. The names cover both separators, the two dot names, the empty
// name and a drive prefix, which on Windows can replace the folder it is joined to.
TEST_F(InstallFiles, ReadFileRefusesNamesThatLeaveTheDataFolder) {
    temp.write("Secret.txt", "*BEGIN*\nName := x\n*END*\n");
    for (std::string_view name : {"../Secret.txt", "..\\Secret.txt", "..", ".", "", "C:Secret.txt"}) {
        datafile::ReadResult const read = files->readFile(name);
        EXPECT_FALSE(read.ok()) << name;
        EXPECT_TRUE(read.error.starts_with("cannot open ")) << read.error;
    }
}

// The file is written after the fixture made its object and is found all the same, unlike a path
// looked up in the index.
TEST_F(InstallFiles, ReadFileLooksAtTheDiskAfresh) {
    temp.write("DATA/Components.txt", "*BEGIN*\n*END*\n");
    EXPECT_TRUE(files->readFile("Components.txt").ok());
}

TEST_F(InstallFiles, ReadGameFileByPathInAnyCaseAndSeparator) {
    datafile::ReadResult const read = files->readGameFile("AI\\default_ai_fleets.TXT");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.file->name, "Default_AI_Fleets.txt");
    EXPECT_EQ(files->readGameFile("ai/default_ai_fleets.txt").file->records.size(), 1u);
    EXPECT_EQ(files->findGameFile("dsgnname/KORVANE.txt"), temp.path() / "Dsgnname/Korvane.txt");
}

// "Ai/../DATA/TechArea.txt" leads to a file that exists, but paths are matched against the index
// without resolving "..", so it is unknown like the others. The error repeats the path as it was
// asked for.
TEST_F(InstallFiles, ReadGameFileOfAnUnindexedPath) {
    for (std::string_view path : {"Ai/Missing.txt", "Ai/../DATA/TechArea.txt", "Sounds/x.txt"}) {
        datafile::ReadResult const read = files->readGameFile(path);
        ASSERT_FALSE(read.ok()) << path;
        EXPECT_EQ(read.error, std::string(path) + ": no such file in the game folder");
    }
    EXPECT_FALSE(files->findGameFile("Ai/Missing.txt"));
}

TEST_F(InstallFiles, IndexIsTakenWhenMade) {
    temp.write("Ai/Later.txt", "x");
    EXPECT_FALSE(files->findGameFile("Ai/Later.txt"));
}

// An empty path lists the root. Only direct children appear: "Pictures" is listed, "Races" below
// it is not. The flag is true for folders, and an unknown folder gives an empty list, not an
// error.
TEST_F(InstallFiles, Listings) {
    std::vector<GameFileEntry> const root = files->listGameFiles("");
    std::vector<GameFileEntry> const expected = {
        {"Ai", true}, {"DATA", true}, {"Dsgnname", true}, {"Pictures", true}};
    EXPECT_EQ(root, expected);
    std::vector<GameFileEntry> const race = files->listGameFiles("pictures/races/korvane");
    std::vector<GameFileEntry> const raceExpected = {{"Korvane_AI_General.txt", false}};
    EXPECT_EQ(race, raceExpected);
    EXPECT_TRUE(files->listGameFiles("Nowhere").empty());
}

// Both threads may be the first to ask for the digest. Each writes its own variable, and the joins
// must come before the comparison so that both writes are finished.
TEST_F(InstallFiles, DigestIsComputedOnceAndSharedBetweenThreads) {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::thread a([&] { first = files->digest(); });
    std::thread b([&] { second = files->digest(); });
    a.join();
    b.join();
    EXPECT_EQ(first, second);
    // Changing a file afterwards does not change the stored digest.
    temp.write("Dsgnname/Korvane.txt", "Changed\n");
    EXPECT_EQ(files->digest(), first);
    // A new object over the same folder computes its own digest and sees the changed text.
    EXPECT_NE(makeInstallGameFiles(temp.path(), fs::path())->digest(), first);
}

// The root does not exist, so nothing can be listed or found by path, yet files are still read by
// name from the data folder that was given.
TEST(InstallGameFiles, GivenDataFolderIsKept) {
    TempFolder temp;
    temp.write("Elsewhere/TechArea.txt", "*BEGIN*\n*END*\n");
    auto const files = makeInstallGameFiles(temp.path() / "Missing", temp.path() / "Elsewhere");
    EXPECT_EQ(files->dataFolder(), temp.path() / "Elsewhere");
    EXPECT_TRUE(files->readFile("techarea.txt").ok());
    EXPECT_TRUE(files->listGameFiles("").empty());
    EXPECT_FALSE(files->readGameFile("Data/TechArea.txt").ok());
}

// Without a match the data folder is still set, to a path that need not exist, so later reads have
// a path to name in their errors.
TEST(InstallGameFiles, NoDataFolderUnderTheRootGivesRootJoinedWithData) {
    TempFolder temp;
    auto const files = makeInstallGameFiles(temp.path(), fs::path());
    EXPECT_EQ(files->dataFolder(), temp.path() / "Data");
}

}  // namespace
}  // namespace vastrel::ruleset
