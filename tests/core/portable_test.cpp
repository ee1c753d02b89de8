/*
 * Checks the portable mode of the program, in which a marker file portable.txt beside the program
 * makes it keep its user files in the folder userdata next to it. The tests run setPortable,
 * isPortable, prepareUserFolder and checkWritable on a temporary folder that plays the program's
 * folder. Success is reported as std::nullopt and failure as a sentence, which is compared whole,
 * or by its start where the system's reason follows.
 */
#include "core/portable.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Expected whenever the program's folder is an empty path, for preparing as well as for switching
// on or off.
constexpr char kNoProgramFolder[] = "the system did not say which folder Vastrel runs from";

// Compared byte for byte with the written file, CRLF line ends included, so any change to the
// marker's wording has to be made here too.
constexpr char kMarkerText[] =
    "This file makes this copy of Vastrel portable: it keeps its saved games, settings,\r\n"
    "logs, mods and history in the folder \"userdata\" beside it, instead of in your\r\n"
    "user folder.\r\n"
    "\r\n"
    "To use your user folder again, delete this file, or untick \"Keep saves and settings\r\n"
    "in Vastrel's folder\" in Settings, Files. The files in userdata stay where they are.\r\n";

class PortableCopy : public ::testing::Test {
protected:
    // Must stay above program, which is initialized from it.
    TempFolder temp;
    fs::path const program = temp.path();
    // Tests run as root, whom permission bits do not stop: a folder below a
    // regular file cannot be written by anyone.
    fs::path unwritableFolder() {
        writeFile(temp.path() / "plain-file", "x");
        return temp.path() / "plain-file" / "folder";
    }
};

TEST_F(PortableCopy, PathsBesideTheProgram) {
    EXPECT_EQ(portableMarker("/opt/vastrel"), "/opt/vastrel/portable.txt");
    EXPECT_EQ(portableFolder("/opt/vastrel"), "/opt/vastrel/userdata");
}

TEST_F(PortableCopy, WriteTestLeavesNothingBehind) {
    EXPECT_EQ(checkWritable(program), std::nullopt);
    // An empty folder shows that the file made for the write test was removed again.
    EXPECT_TRUE(fs::is_empty(program));
}

TEST_F(PortableCopy, WriteTestNamesTheFolderItCannotWrite) {
    fs::path const missing = program / "missing";
    // The missing folder is reported and not created; the check works only on what exists.
    EXPECT_EQ(checkWritable(missing), "cannot write in " + missing.string());
    fs::path const blocked = unwritableFolder();
    EXPECT_EQ(checkWritable(blocked), "cannot write in " + blocked.string());
    // A folder in the test file's place cannot be opened as a file.
    fs::create_directories(program / ".vastrel-write-test");
    // With a folder under the test file's name the check fails, although the program's folder
    // itself could be written.
    EXPECT_EQ(checkWritable(program), "cannot write in " + program.string());
}

TEST_F(PortableCopy, PrepareCreatesTheUserFolder) {
    EXPECT_EQ(prepareUserFolder(program), std::nullopt);
    EXPECT_TRUE(fs::is_directory(program / "userdata"));
    // Neither the program's folder nor the new one may keep a write-test file.
    EXPECT_FALSE(fs::exists(program / ".vastrel-write-test"));
    EXPECT_FALSE(fs::exists(program / "userdata" / ".vastrel-write-test"));
}

TEST_F(PortableCopy, PrepareReportsEachFailure) {
    EXPECT_EQ(prepareUserFolder(fs::path()), kNoProgramFolder);

    fs::path const blocked = unwritableFolder();
    // The complaint is about writing and not about creating userdata, so the write check comes
    // before the folder is made.
    EXPECT_EQ(prepareUserFolder(blocked), "cannot write in " + blocked.string());

    // A regular file already holds the name, so the folder cannot be created although the
    // program's folder is writable.
    writeFile(program / "userdata", "a file where the folder belongs");
    std::optional<std::string> const error = prepareUserFolder(program);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->starts_with("cannot create " + (program / "userdata").string() + ": ")) << *error;
}

TEST_F(PortableCopy, TurningOnWritesTheMarkerAndTheFolder) {
    EXPECT_FALSE(isPortable(program));
    EXPECT_EQ(setPortable(program, true), std::nullopt);
    EXPECT_TRUE(isPortable(program));
    EXPECT_TRUE(fs::is_directory(program / "userdata"));
    EXPECT_EQ(readFile(program / "portable.txt"), kMarkerText);

    // Again: the marker is rewritten with the same text.
    writeFile(program / "portable.txt", "changed by hand");
    // Turning on when already on is no error, and text changed by hand does not survive it.
    EXPECT_EQ(setPortable(program, true), std::nullopt);
    EXPECT_EQ(readFile(program / "portable.txt"), kMarkerText);
}

TEST_F(PortableCopy, TurningOffRemovesOnlyTheMarker) {
    ASSERT_EQ(setPortable(program, true), std::nullopt);
    // Stands for the player's files: turning off must leave userdata and its contents alone.
    writeFile(program / "userdata" / "settings.toml", "kept");
    EXPECT_EQ(setPortable(program, false), std::nullopt);
    EXPECT_FALSE(fs::exists(program / "portable.txt"));
    EXPECT_FALSE(isPortable(program));
    EXPECT_EQ(readFile(program / "userdata" / "settings.toml"), "kept");
    // Off when already off.
    EXPECT_EQ(setPortable(program, false), std::nullopt);
}

TEST_F(PortableCopy, SwitchingReportsEachFailure) {
    EXPECT_EQ(setPortable(fs::path(), true), kNoProgramFolder);
    EXPECT_EQ(setPortable(fs::path(), false), kNoProgramFolder);

    fs::path const blocked = unwritableFolder();
    std::optional<std::string> const cannotCreate = setPortable(blocked, true);
    ASSERT_TRUE(cannotCreate.has_value());
    // Here the failure is about creating userdata, unlike in prepareUserFolder, which reports the
    // same blocked folder as not writable.
    EXPECT_TRUE(cannotCreate->starts_with("cannot create " + (blocked / "userdata").string() + ": "))
        << *cannotCreate;

    // A folder in the marker's place: it cannot be written, and removing it
    // fails while it holds something.
    fs::path const marker = program / "portable.txt";
    // Puts a file inside a folder named portable.txt. The content matters, since an empty folder
    // could simply be removed.
    writeFile(marker / "inside", "x");
    // userdata can be created here, so the error comes from the marker.
    EXPECT_EQ(setPortable(program, true), "cannot write " + marker.string());
    std::optional<std::string> const cannotRemove = setPortable(program, false);
    ASSERT_TRUE(cannotRemove.has_value());
    EXPECT_TRUE(cannotRemove->starts_with("cannot remove " + marker.string() + ": ")) << *cannotRemove;
    // A folder under the marker's name does not make the copy portable, even after both switches
    // failed.
    EXPECT_FALSE(isPortable(program));
}

TEST_F(PortableCopy, MarkerReachedThroughALinkCounts) {
    writeFile(temp.path() / "elsewhere.txt", "x");
    fs::create_directories(program / "bin");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink(temp.path() / "elsewhere.txt", program / "bin" / "portable.txt");
    // The link is followed to an existing file, so it counts as the marker.
    EXPECT_TRUE(isPortable(program / "bin"));
    fs::create_directories(program / "broken");
    fs::create_symlink(temp.path() / "gone.txt", program / "broken" / "portable.txt");
    // The link itself exists but its target does not, so following it finds no marker.
    EXPECT_FALSE(isPortable(program / "broken"));
}

}  // namespace
}  // namespace vastrel::core
