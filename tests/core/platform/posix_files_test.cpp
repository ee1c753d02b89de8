#include "core/files.h"

#include "core/build_platform.h"
#include "core/environment.h"
#include "core/last_error.h"
#include "core/private_folder.h"

#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::vector<std::uint8_t> bytesOf(std::string const& text) { return {text.begin(), text.end()}; }

TEST(PosixSystem, TheBuildIsForLinux) { EXPECT_EQ(kBuildPlatform, Platform::Linux); }

TEST(PosixSystem, TheLastErrorIsTheCLibrarysSentence) {
    errno = 0;
    std::FILE* const file = std::fopen("/no-such-folder/no-such-file", "rb");
    ASSERT_EQ(file, nullptr);
    EXPECT_EQ(lastErrorText(), "No such file or directory");
}

// A private folder is the owner's alone by its mode bits; one that its group
// or others may write is not.
TEST(PosixSystem, APrivateFolderIsTheOwnersByItsModeBits) {
    TempFolder temp;
    fs::path const own = temp.path() / "a" / "own";
    ASSERT_TRUE(makePrivateFolder(own));
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(isPrivateFolder(own));
    fs::permissions(own, fs::perms::group_write, fs::perm_options::add);
    EXPECT_FALSE(isPrivateFolder(own));
    fs::permissions(own, fs::perms::group_write, fs::perm_options::remove);
    fs::permissions(own, fs::perms::others_write, fs::perm_options::add);
    EXPECT_FALSE(isPrivateFolder(own));
    fs::permissions(own, fs::perms::others_write, fs::perm_options::remove);
    EXPECT_TRUE(isPrivateFolder(own));
}

// Environment values are bytes here: a folder name in another encoding must
// still name the same folder. (Windows keeps them as UTF-16.)
TEST(PosixSystem, EnvironmentBytesThatAreNotUtf8AreKept) {
    test::ScopedVariable const latin1("VASTREL_TEST_LATIN1", "/home/j\xF6rg");
    EXPECT_EQ(environmentVariable("VASTREL_TEST_LATIN1"), "/home/j\xF6rg");
}

// What is not a file is named for what it is; a FIFO is never opened, where
// the open would wait for a writer for ever.
TEST(ReadFileBytesTest, WhatCannotBeReadIsReportedWithThePathAndWhy) {
    TempFolder folder;
    fs::path const fifo = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::string why;
    };
    for (Case const& c : {Case{folder.path() / "missing.gam", "No such file or directory"},
                          Case{folder.path(), "it is a folder, not a file"},
                          Case{fifo, "it is a FIFO (a named pipe), not a file"},
                          Case{"/dev/null", "it is a device, not a file"}}) {
        auto const whole = readFileBytes(c.path, kLargeFileLimit);
        ASSERT_FALSE(whole.ok()) << c.path;
        EXPECT_EQ(whole.error(), pathToUtf8(c.path) + ": " + c.why);
        auto const head = readFileHead(c.path, 6);
        ASSERT_FALSE(head.ok()) << c.path;
        EXPECT_EQ(head.error(), whole.error());
    }
}

// Mode bits: what a POSIX system shows of "private".
TEST(WriteFileAtomicallyTest, APrivateFileIsItsOwnersAloneAlsoOverAnOpenOne) {
    TempFolder folder;
    fs::path const path = folder.path() / "game.gam";
    auto const access = [&] { return fs::status(path).permissions() & fs::perms::all; };
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("open")).ok());
    EXPECT_NE(access() & fs::perms::others_read, fs::perms::none) << "an ordinary file is readable by others";
    ASSERT_TRUE(writePrivateFileAtomically(path, bytesOf("secret")).ok());
    EXPECT_EQ(test::readFile(path), "secret");
    EXPECT_EQ(access(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(folder.path() / "game.gam.tmp"));
}

}  // namespace
}  // namespace vastrel::core
