/*
 * Checks reading files whole up to a limit, reading only their first bytes, and replacing them in
 * one step. The atomic write fills a neighbour named with .tmp and then renames it over the
 * target, so the tests look at three things after success or failure: the target's content, what
 * is left at the temporary name, and the message. Errors begin with the path the caller gave.
 */
#include "core/files.h"

#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::vector<std::uint8_t> bytesOf(std::string const& text) { return {text.begin(), text.end()}; }

TEST(ReadFileBytesTest, ReadsUpToTheLimit) {
    TempFolder folder;
    fs::path const path = folder.path() / "game.gam";
    test::writeFile(path, "twelve bytes");

    // The limit is inclusive: the 12 bytes pass at 12 and are refused at 11. A file over the limit
    // is an error and is not cut short, unlike with readFileHead.
    auto const atLimit = readFileBytes(path, 12);
    ASSERT_TRUE(atLimit.ok()) << atLimit.error();
    EXPECT_EQ(atLimit.value(), bytesOf("twelve bytes"));

    auto const overLimit = readFileBytes(path, 11);
    ASSERT_FALSE(overLimit.ok());
    EXPECT_EQ(overLimit.error(), pathToUtf8(path) + ": file is too large (12 bytes)");
}

TEST(ReadFileBytesTest, EmptyFile) {
    TempFolder folder;
    fs::path const path = folder.path() / "empty";
    test::writeFile(path, "");
    auto const result = readFileBytes(path, kSmallFileLimit);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(result.value().empty());
}

TEST(ReadFileHeadTest, TakesAtMostTheFirstBytesOfAFileOfAnySize) {
    TempFolder folder;
    fs::path const path = folder.path() / "picture.bmp";
    test::writeFile(path, "twelve bytes");
    EXPECT_EQ(readFileHead(path, 6).value(), bytesOf("twelve"));
    EXPECT_EQ(readFileHead(path, 100).value(), bytesOf("twelve bytes"));
    EXPECT_TRUE(readFileHead(path, 0).value().empty());
    auto const missing = readFileHead(folder.path() / "missing.bmp", 6);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().starts_with(pathToUtf8(folder.path() / "missing.bmp") + ": ")) << missing.error();
}

TEST(WriteFileAtomicallyTest, CreatesMissingFoldersAndLeavesNoTemporaryFile) {
    TempFolder folder;
    fs::path const path = folder.path() / "saves" / "deep" / "game.gam";
    auto const result = writeFileAtomically(path, bytesOf("content"));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(test::readFile(path), "content");
    EXPECT_FALSE(fs::exists(folder.path() / "saves" / "deep" / "game.gam.tmp"));
}

TEST(WriteFileAtomicallyTest, ReplacesTheWholeOldContent) {
    TempFolder folder;
    fs::path const path = folder.path() / "game.gam";
    test::writeFile(path, "a much longer old content");
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("new")).ok());
    EXPECT_EQ(test::readFile(path), "new");
    // Empty content is a valid write that leaves an empty file, not a request to do nothing.
    ASSERT_TRUE(writeFileAtomically(path, {}).ok());
    EXPECT_EQ(test::readFile(path), "");
}

TEST(WriteFileAtomicallyTest, TemporaryFileThatCannotBeCreatedIsNamed) {
    TempFolder folder;
    fs::path const path = folder.path() / "game.gam";
    test::writeFile(path, "old");
    // A folder at the temporary name makes its creation fail before the target is touched, which
    // is why the old content survives.
    fs::create_directories(folder.path() / "game.gam.tmp");  // in the way
    auto const result = writeFileAtomically(path, bytesOf("new"));
    ASSERT_FALSE(result.ok());
    // The message names the file meant, not the temporary one.
    EXPECT_EQ(result.error(), pathToUtf8(path) + ": cannot write the file: File exists");
    EXPECT_EQ(test::readFile(path), "old");
}

TEST(WriteFileAtomicallyTest, NeverWritesThroughALinkAtTheTemporaryName) {
    TempFolder folder;
    fs::path const path = folder.path() / "out.map";
    fs::path const victim = folder.path() / "victim.txt";
    test::writeFile(victim, "keep me");
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    // Opening the temporary name for writing in the usual way would follow this link and overwrite
    // the victim. The link itself has to be removed or replaced, and the new file must be a plain
    // one, since the rename would otherwise put a link at the target.
    fs::create_symlink(victim, folder.path() / "out.map.tmp");
    auto const result = writeFileAtomically(path, bytesOf("new"));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(test::readFile(victim), "keep me");
    EXPECT_EQ(test::readFile(path), "new");
    EXPECT_FALSE(fs::is_symlink(path));
    // symlink_status looks at the link itself, so even one that points nowhere would be noticed
    // here.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "out.map.tmp")));
}

TEST(WriteFileAtomicallyTest, ALeftoverTemporaryFileIsReplaced) {
    TempFolder folder;
    fs::path const path = folder.path() / "game.gam";
    // The leftover is longer than the new content, so writing over it without replacing or
    // truncating it would leave its tail in the result.
    test::writeFile(folder.path() / "game.gam.tmp", "left by a crash, and longer than the new content");
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("new")).ok());
    EXPECT_EQ(test::readFile(path), "new");
}

TEST(WriteFileAtomicallyTest, FailedRenameKeepsTheOldTargetAndRemovesTheTemporaryFile) {
    TempFolder folder;
    fs::path const path = folder.path() / "target";
    // Writing a file inside it makes the target a folder that is not empty. The temporary file can
    // be written, so the failure comes only at the rename, and the cleanup after that step is what
    // this test reaches.
    test::writeFile(path / "inside.txt", "a folder with content cannot be replaced by a file");
    auto const result = writeFileAtomically(path, bytesOf("new"));
    ASSERT_FALSE(result.ok());
    // Only the part before the system's own sentence is compared, as that sentence differs between
    // platforms; the size check makes sure that one follows.
    std::string const prefix = pathToUtf8(path) + ": cannot replace the file: ";
    EXPECT_EQ(result.error().substr(0, prefix.size()), prefix);
    EXPECT_GT(result.error().size(), prefix.size());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(folder.path() / "target.tmp"));
}

TEST(ReplacementRefusedTest, AFolderOrAWriteProtectedFileIsRefusedByItsModeBits) {
    TempFolder folder;
    // A missing file is not refused, since there is nothing to protect and the write may create
    // it.
    EXPECT_FALSE(replacementRefused(folder.path() / "missing.toml"));
    fs::path const plain = folder.path() / "plain.toml";
    test::writeFile(plain, "kept");
    EXPECT_FALSE(replacementRefused(plain));
    EXPECT_TRUE(replacementRefused(folder.path()));
    // Read by the bits, so the superuser, whom no bit stops, is refused too.
    fs::permissions(plain, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(replacementRefused(plain));
    // With the owner's write bit back the answer changes too, so it follows the bits at the time
    // of the call.
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(replacementRefused(plain));
}

}  // namespace
}  // namespace vastrel::core
