// The game folder of --data and writing the mod commands' text files.

#include "tools/sdk/game_folder.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;
using test::TempFolder;

// Checks that writeTextFile reports a folder it may not write into with an error that starts with
// the file's path, and that the old text survives. The folder is locked through real permissions,
// which do not stop the superuser, so the test is skipped for that user.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";

GameFolderResult folderFor(std::vector<std::string> rest) {
    std::vector<std::string> arguments{"vastrel-sdk", "check"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    OptionsResult const options = parseOptions(arguments, {"data"});
    EXPECT_TRUE(options);
    return findGameFolder(options.value());
}

TEST(WriteTextFile, AReadOnlyFolderIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    TempFolder temp;
    fs::path const locked = temp.folder("locked");
    test::writeFile(locked / "mod.toml", "old");
    // This takes away the right to add, rename or remove entries, but mod.toml itself stays
    // writable. Opening it in place would therefore succeed; the expected error depends on the
    // writer needing a new entry in the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<std::string> const error = writeTextFile(locked / "mod.toml", "new");
    // Unlocked before the ASSERT, which can leave the test early: files in a folder without write
    // permission cannot be deleted.
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with((locked / "mod.toml").string())) << *error;
    EXPECT_EQ(test::readFile(locked / "mod.toml"), "old");
}

}  // namespace
}  // namespace vastrel::sdktool
