/*
 * Checks on real temporary folders that makePrivateFolder creates a nested folder and accepts one
 * already there, that isPrivateFolder refuses links, files and missing paths, and that
 * makeFreshFolder gives a new private folder on each of two calls.
 */
#include "core/private_folder.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;

TEST(PrivateFolder, OnlyAFolderOfThisUserThatOthersCannotWrite) {
    test::TempFolder temp;
    fs::path const own = temp.path() / "a" / "own";
    ASSERT_TRUE(makePrivateFolder(own));
    EXPECT_TRUE(isPrivateFolder(own));
    EXPECT_TRUE(makePrivateFolder(own)) << "already there";
    // Its mode bits: platform/posix_files_test.cpp.

    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_directory_symlink(own, temp.path() / "link");
    // The link leads to the folder that passed above, so the refusal comes from the link itself.
    EXPECT_FALSE(isPrivateFolder(temp.path() / "link"));
    EXPECT_FALSE(isPrivateFolder(temp.write("file", "x")));
    EXPECT_FALSE(isPrivateFolder(temp.path() / "missing"));
}

TEST(PrivateFolder, FreshFoldersAreNewEachTime) {
    test::TempFolder temp;
    std::optional<fs::path> const first = makeFreshFolder(temp.path(), ".work-");
    std::optional<fs::path> const second = makeFreshFolder(temp.path(), ".work-");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), temp.path());
    EXPECT_EQ(first->filename().string().rfind(".work-", 0), 0U);
    EXPECT_TRUE(isPrivateFolder(*first));
    // A missing parent is not created: the result is empty.
    EXPECT_FALSE(makeFreshFolder(temp.path() / "missing", "x").has_value());
}

}  // namespace
}  // namespace vastrel::core
