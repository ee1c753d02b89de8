// The race's design names file as the designer reads it: the lines of its
// Windows-1252 text, the file found in an installation's Dsgnname folder,
// the error flag of a file found but not read, and file names that could
// lead out of the folder, which name no file at all.
#include "client/classic/windows/ships/create_design_names.h"

#include "ruleset/game_files.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Names = std::vector<std::string>;

[[nodiscard]] Names decoded(std::string_view bytes) {
    std::vector<std::uint8_t> const raw(bytes.begin(), bytes.end());
    return decodeDesignNames(raw);
}

TEST(DesignNamesFile, LinesAreTrimmedDecodedAndEmptyOnesSkipped) {
    struct Case {
        std::string_view bytes;
        Names names;
    };
    Case const cases[] = {
        {"Swift Arrow\r\nLong Reach\r\n", {"Swift Arrow", "Long Reach"}},
        {"\n\n  \t\nOne\n\n\nTwo", {"One", "Two"}},
        {"\t Padded Name \t\n", {"Padded Name"}},
        {"Inner\tTab  Kept\n", {"Inner\tTab  Kept"}},
        {"Cr\rInside\n", {"CrInside"}},
        {"\x80uro\n\x81X\n", {"\xE2\x82\xACuro", "?X"}},
        {"Caf\xE9\n", {"Caf\xC3\xA9"}},
        {"", {}},
        {"\r\n\r\n", {}},
    };
    for (Case const& c : cases) EXPECT_EQ(decoded(c.bytes), c.names) << c.bytes;
}

TEST(DesignNamesFile, PlainFileNames) {
    for (std::string_view const name : {"Korvane.txt", "my names.txt", "a.b.txt"})
        EXPECT_TRUE(isPlainFileName(name)) << name;
    for (std::string_view const name :
         {"", "../x", "..", "a/b", "a\\b", "C:x", "/etc/passwd", "\\\\host\\share", "tab\tname", "bell\x07", "del\x7F"})
        EXPECT_FALSE(isPlainFileName(name)) << name;
}

class DesignNamesInstall : public ::testing::Test {
protected:
    DesignNamesInstall() {
        (void)folder.write("Data/Settings.txt", "");
        (void)folder.write("Dsgnname/Ships.txt", "Swift Arrow\r\n\r\n\tLong Reach \n\x80 Star");
        // What a file name leading out of the folder would reach.
        (void)folder.write("x", "Outside\n");
        (void)folder.write("a/b", "Outside\n");
        (void)folder.write("Dsgnname/x", "Outside\n");
    }
    [[nodiscard]] std::shared_ptr<ruleset::GameFiles const> files() const {
        return ruleset::makeInstallGameFiles(folder.path(), {});
    }

    vastrel::test::TempFolder folder;
};

TEST_F(DesignNamesInstall, AFileOfTheFolderByNameInAnyLetterCase) {
    auto const install = files();
    bool error = false;
    EXPECT_EQ(loadDesignNames(install.get(), "ships.TXT", &error), (Names{"Swift Arrow", "Long Reach", "\xE2\x82\xAC Star"}));
    EXPECT_FALSE(error);
}

TEST_F(DesignNamesInstall, AMissingFileOrNameIsSilent) {
    auto const install = files();
    bool error = false;
    EXPECT_TRUE(loadDesignNames(install.get(), "Missing.txt", &error).empty());
    EXPECT_TRUE(loadDesignNames(install.get(), "", &error).empty());
    EXPECT_TRUE(loadDesignNames(nullptr, "Ships.txt", &error).empty());
    EXPECT_FALSE(error);
}

TEST_F(DesignNamesInstall, AFileFoundButNotReadSetsTheErrorFlag) {
    auto const install = files();
    bool error = false;
    EXPECT_TRUE(loadDesignNames(install.get(), "Ships.txt", &error, 8).empty());
    EXPECT_TRUE(error);
    // Without a flag to set the failure only gives the empty list.
    EXPECT_TRUE(loadDesignNames(install.get(), "Ships.txt", nullptr, 8).empty());
}

TEST_F(DesignNamesInstall, NamesLeadingOutOfTheFolderNameNoFile) {
    auto const install = files();
    std::string const absolute = (folder.path() / "x").string();
    for (std::string_view const name : {std::string_view("../x"), std::string_view("a/b"), std::string_view("C:x"),
                                        std::string_view("..\\x"), std::string_view(absolute)}) {
        bool error = false;
        EXPECT_TRUE(loadDesignNames(install.get(), name, &error).empty()) << name;
        EXPECT_FALSE(error) << name;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
