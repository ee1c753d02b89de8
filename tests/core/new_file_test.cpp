/*
 * Checks that NewFile::create makes a file only where nothing exists yet, and that the pieces
 * written through it end up in the file in order.
 */
#include "core/new_file.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(NewFile, WritesPiecesIntoAFreshFile) {
    test::TempFolder folder;
    fs::path const path = folder.path() / "fresh.bin";
    std::optional<NewFile> file = NewFile::create(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->write(bytes("one ")));
    // An empty piece succeeds and adds nothing, as the text read back shows.
    EXPECT_TRUE(file->write({}));
    EXPECT_TRUE(file->write(bytes("two")));
    EXPECT_TRUE(file->close());
    EXPECT_FALSE(file->close()) << "closed once";
    EXPECT_EQ(test::readFile(path), "one two");
}

TEST(NewFile, RefusesAnythingAlreadyAtThePath) {
    test::TempFolder folder;
    fs::path const existing = folder.write("existing.txt", "keep");
    EXPECT_FALSE(NewFile::create(existing).has_value());
    // The unchanged text shows that the refused call did not truncate the file.
    EXPECT_EQ(test::readFile(existing), "keep");

    // Neither a link to a file nor a link to nowhere is followed.
    fs::path const link = folder.path() / "link";
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink(existing, link);
    EXPECT_FALSE(NewFile::create(link).has_value());
    fs::path const dangling = folder.path() / "dangling";
    fs::create_symlink(folder.path() / "nowhere.txt", dangling);
    EXPECT_FALSE(NewFile::create(dangling).has_value());
    // exists() follows links, so this looks at the target's own path: it would be there had create
    // gone through the dangling link.
    EXPECT_FALSE(fs::exists(folder.path() / "nowhere.txt"));

    EXPECT_FALSE(NewFile::create(folder.path()).has_value()) << "a folder";
    // A missing parent folder makes create fail as well.
    EXPECT_FALSE(NewFile::create(folder.path() / "missing" / "file").has_value());
}

}  // namespace
}  // namespace vastrel::core
