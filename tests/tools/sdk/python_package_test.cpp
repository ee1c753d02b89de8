// The vastrel package written out for CPython bots and the PYTHONPATH that
// points at it.

#include "tools/sdk/python_package.h"

#include "core/build_platform.h"

#include "script/texts/embedded.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <set>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;
using test::TempFolder;

// Checks where the Python package goes, how its folder is put into PYTHONPATH, and that writing it
// gives exactly the files of the embedded table. pythonFolder just names a place under the user
// folder and creates nothing; writePythonPackage makes the folder and fills it. Environment
// variables are set through scoped objects, so each must stay alive while the function that reads
// it is called.
TEST(PythonFolder, UnderTheUserFolderByVersion) {
    TempFolder temp;
    ScopedVariable user("VASTREL_USER_DIR", temp.path().string());
    EXPECT_EQ(pythonFolder(), temp.path() / "python" / "Vastrel-0.15.1");
    EXPECT_FALSE(fs::exists(temp.path() / "python"));
}

TEST(PythonPath, InheritedPathAfterTheSeparator) {
    fs::path const folder = "/home/u/python/Vastrel-0.15.1";
    {
        // Unset and empty must both give the folder alone, without a separator left at the end.
        ScopedVariable unset("PYTHONPATH", std::nullopt);
        EXPECT_EQ(pythonPath(folder), folder.string());
    }
    {
        ScopedVariable empty("PYTHONPATH", std::string());
        EXPECT_EQ(pythonPath(folder), folder.string());
    }
    ScopedVariable x("PYTHONPATH", std::string("X"));
    // The folder comes first because Python searches these entries in order, so this package is
    // found before one of the same name in the inherited path.
    EXPECT_EQ(pythonPath(folder), folder.string() + (core::kBuildPlatform == core::Platform::Windows ? ";X" : ":X"));
}

TEST(WritePythonPackage, EveryFileOfTheTableAndNothingElse) {
    TempFolder temp;
    fs::path const folder = temp.path() / "python" / "v";
    FolderResult const written = writePythonPackage(folder);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written.value(), folder);

    std::set<std::string> expected;
    for (script::SourceFile const& source : sdk::packageSources()) {
        expected.insert(std::string(source.path));
        EXPECT_EQ(test::readFile(folder / source.path), source.text) << source.path;
    }
    EXPECT_FALSE(expected.empty());
    std::set<std::string> found;
    // Paths are made relative and written with forward slashes so that they compare equal to the
    // table's on Windows too. Comparing whole sets finds extra files as well as missing ones.
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) found.insert(entry.path().lexically_relative(folder).generic_string());
    }
    EXPECT_EQ(found, expected);

    // A second write leaves every file as it is; a changed one is mended.
    script::SourceFile const& first = sdk::packageSources().front();
    fs::path const firstFile = folder / first.path;
    auto const stamp = fs::last_write_time(firstFile);
    // Moving the time back an hour makes a rewrite visible even where file times are coarse. The
    // time is then read back, because the file system may have rounded it.
    fs::last_write_time(firstFile, stamp - std::chrono::hours(1));
    auto const older = fs::last_write_time(firstFile);
    // The last file is damaged while the first is watched, so the table needs at least two files
    // for both checks to hold.
    test::writeFile(folder / sdk::packageSources().back().path, "changed");
    ASSERT_TRUE(writePythonPackage(folder));
    EXPECT_EQ(fs::last_write_time(firstFile), older);
    EXPECT_EQ(test::readFile(folder / sdk::packageSources().back().path), sdk::packageSources().back().text);
}

TEST(WritePythonPackage, AFolderThatCannotBeMade) {
    TempFolder temp;
    // A file in the parent's place stops the folder from being made, even for the superuser. The
    // error must start with the folder that was asked for, not with the blocker.
    fs::path const blocker = temp.write("blocker", "x");
    FolderResult const written = writePythonPackage(blocker / "python");
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().starts_with((blocker / "python").string())) << written.error();
}

}  // namespace
}  // namespace vastrel::sdktool
