// Paths as the Windows build spells them: UTF-8 inside the program, UTF-16
// on the file system, converted strictly both ways.

#include "core/text_encoding.h"

#include "core/build_platform.h"
#include "core/files.h"
#include "core/last_error.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(WindowsSystem, TheBuildIsForWindows) { EXPECT_EQ(kBuildPlatform, Platform::Windows); }

// The system's own sentence (GetLastError's), not the C runtime's.
TEST(WindowsSystem, TheLastErrorIsTheSystemsSentence) {
    // Only a system call that fails leaves an error to read, so the path must not exist on the
    // machine.
    std::FILE* const file = std::fopen("Z:/no-such-folder/no-such-file", "rb");
    ASSERT_EQ(file, nullptr);
    std::string const text = lastErrorText();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("error "), std::string::npos) << text;
    EXPECT_NE(text, errorCodeText(ENOENT)) << "the C runtime's text";
}

// Gives an empty text when nothing is thrown, so a search for the expected words finds nothing and
// the test fails. Exceptions of other types pass through.
std::string whatOf(std::function<void()> const& call) {
    try {
        call();
    } catch (fs::filesystem_error const& error) {
        return error.what();
    }
    return {};
}

TEST(WindowsPathText, ALetterBeyondAsciiRoundTripsThroughAFile) {
    TempFolder folder;
    std::string const name = "J\xC3\xA4ger.sav";  // U+00E4
    fs::path const path = folder.path() / pathFromUtf8(name);
    EXPECT_EQ(path.filename().wstring(), L"J\u00E4ger.sav");
    ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{1, 2, 3}).ok());
    bool found = false;
    // Lists the folder to compare the name the file system stored, not the one the path object
    // remembers.
    for (auto const& entry : fs::directory_iterator(folder.path())) {
        if (pathToUtf8(entry.path().filename()) == name) found = true;
    }
    EXPECT_TRUE(found);
    auto const read = readFileBytes(path, 16);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().size(), 3u);
}

TEST(WindowsPathText, WhatCannotBeAPathIsRefused) {
    // The byte FF occurs nowhere in valid UTF-8.
    EXPECT_NE(whatOf([] { (void)pathFromUtf8("bad \xFF byte"); }).find("a narrow path that is not UTF-8"),
              std::string::npos);
    // D800 is the first half of a surrogate pair and "y" is no second half. Building the path from
    // wide text gets it past the check in pathFromUtf8.
    fs::path const unpaired(std::wstring(L"x\xD800y"));
    EXPECT_NE(whatOf([&] { (void)pathToUtf8(unpaired); }).find("a path that is not valid UTF-16"), std::string::npos);
}

TEST(WindowsPathText, ATooLongNameIsAnErrorOfItsOwn) {
    TempFolder folder;
    // 304 characters, beyond the 255 that Windows file systems allow for one name.
    fs::path const path = folder.path() / pathFromUtf8(std::string(300, 'n') + ".txt");
    auto const written = writeFileAtomically(path, std::vector<std::uint8_t>{1});
    ASSERT_FALSE(written.ok());
    // rfind from position 0 can match only at the start, so this asks whether the error begins
    // with the path.
    EXPECT_EQ(written.error().rfind(pathToUtf8(path) + ": ", 0), 0u) << written.error();
}

}  // namespace
}  // namespace vastrel::core
