// The game folder of --data and writing the mod commands' text files.

#include "tools/sdk/game_folder.h"

#include "support/test_files.h"
#include "support/this_process.h"

#include <gtest/gtest.h>


namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;
using test::TempFolder;

fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";

// Runs the arguments through the real parser as a check command that knows only --data. It uses
// EXPECT because ASSERT returns without a value, which a function with a result does not allow.
GameFolderResult folderFor(std::vector<std::string> rest) {
    std::vector<std::string> arguments{"vastrel-sdk", "check"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    OptionsResult const options = parseOptions(arguments, {"data"});
    EXPECT_TRUE(options);
    return findGameFolder(options.value());
}

// One call gives the game folder, the other its Data folder, and also as a separate argument. Both
// must end at the same pair, with gameFolder the parent of dataFolder.
TEST(FindGameFolder, EitherFolderGivesTheSame) {
    GameFolderResult const byGame = folderFor({"--data=" + kClassic.string()});
    GameFolderResult const byData = folderFor({"--data", (kClassic / "Data").string()});
    ASSERT_TRUE(byGame) << byGame.error();
    ASSERT_TRUE(byData) << byData.error();
    EXPECT_EQ(byGame.value().dataFolder, byData.value().dataFolder);
    EXPECT_EQ(byGame.value().gameFolder, byData.value().gameFolder);
    EXPECT_EQ(byGame.value().gameFolder, byGame.value().dataFolder.parent_path());
}

TEST(FindGameFolder, GivenEmptyAndNotGiven) {
    TempFolder temp;
    // Without --data the search for an installed game runs, so HOME and STEAM_DIR are changed to
    // keep a game on this computer from being found.
    ScopedVariable home("HOME", temp.folder("home").string());
    ScopedVariable steam("STEAM_DIR", std::nullopt);
    // An empty value still counts as given: the error ends in the empty path and no search for an
    // installed game follows.
    GameFolderResult const empty = folderFor({"--data="});
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), "no data set at ");
    GameFolderResult const absent = folderFor({});
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error(), "no installed game found: give its folder with --data=DIR");
    GameFolderResult const wrong = folderFor({"--data=" + temp.folder("nothing").string()});
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(), "no data set at " + (temp.path() / "nothing").string());
}

TEST(WriteTextFile, MakesFoldersAndKeepsTheBytes) {
    TempFolder temp;
    fs::path const file = temp.path() / "a" / "b" / "Data" / "Races.txt";
    // None of the folders a, b and Data exists yet. The text must come back with its \r\n as
    // written, on Windows too.
    EXPECT_EQ(writeTextFile(file, "one\r\ntwo\r\n"), std::nullopt);
    EXPECT_EQ(test::readFile(file), "one\r\ntwo\r\n");
    // Five bytes over ten: without truncation, the second line would still follow "short".
    EXPECT_EQ(writeTextFile(file, "short"), std::nullopt);
    EXPECT_EQ(test::readFile(file), "short");
}

TEST(WriteTextFile, AFileInTheWayOfItsFolderIsAnError) {
    TempFolder temp;
    fs::path const blocker = temp.write("blocker", "a file, not a folder");
    std::optional<std::string> const error = writeTextFile(blocker / "Data" / "Races.txt", "text");
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->empty());
    EXPECT_EQ(test::readFile(blocker), "a file, not a folder");
}

TEST(WriteTextFile, AReadOnlyFolderIsAnError) {
    if (!::vastrel::test::lockedFoldersStopWrites()) {
        GTEST_SKIP() << "a read-only folder stops neither the superuser nor anyone on Windows";
    }
    TempFolder temp;
    fs::path const locked = temp.folder("locked");
    test::writeFile(locked / "mod.toml", "old");
    // The folder can still be read but takes no new or renamed entries. mod.toml itself stays
    // writable, so overwriting it in place would succeed; the expected error means that writing
    // needs to change the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<std::string> const error = writeTextFile(locked / "mod.toml", "new");
    // Set back before the first ASSERT, so that an early return does not leave a folder whose
    // contents cannot be removed.
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with((locked / "mod.toml").string())) << *error;
    EXPECT_EQ(test::readFile(locked / "mod.toml"), "old");
}

}  // namespace
}  // namespace vastrel::sdktool
