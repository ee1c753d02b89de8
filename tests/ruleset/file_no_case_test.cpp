/*
 * Looks up names in real temporary folders while ignoring the case of ASCII letters. An exact
 * spelling comes first, then the smallest path among the other spellings, and if nothing matches
 * the folder and name are simply joined. Tests that need two names differing only in case are
 * skipped on Windows.
 */
#include "ruleset/file_no_case.h"

#include "install_folders.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::TempFolder;

TEST(FindFileNoCase, ExactSpellingWinsOverOtherCase) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs names that differ only in letter case";
#endif
    TempFolder temp;
    temp.folder("DATA");
    temp.folder("Data");
    // Both spellings exist and each must find itself; taking the first match in any case would
    // fail one of the two lines.
    EXPECT_EQ(findFileNoCase(temp.path(), "Data"), temp.path() / "Data");
    EXPECT_EQ(findFileNoCase(temp.path(), "DATA"), temp.path() / "DATA");
}

TEST(FindFileNoCase, SmallestPathAmongOtherSpellings) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs names that differ only in letter case";
#endif
    TempFolder temp;
    temp.folder("Data");
    temp.folder("DATA");
    temp.folder("dATa");
    // Upper-case letters order before lower-case ones.
    EXPECT_EQ(findFileNoCase(temp.path(), "data"), temp.path() / "DATA");
}

TEST(FindFileNoCase, FindsFilesAsWellAsFolders) {
    TempFolder temp;
    temp.write("TECHAREA.TXT", "x");
    EXPECT_EQ(findFileNoCase(temp.path(), "TechArea.txt"), temp.path() / "TECHAREA.TXT");
}

TEST(FindFileNoCase, AbsentNameGivesTheJoinedPath) {
    TempFolder temp;
    temp.write("Other.txt", "x");
    EXPECT_EQ(findFileNoCase(temp.path(), "Components.txt"), temp.path() / "Components.txt");
    // A missing folder is no error either: the joined path comes back and nothing is thrown.
    EXPECT_EQ(findFileNoCase(temp.path() / "missing", "Data"), temp.path() / "missing" / "Data");
}

TEST(FindFileNoCase, FoldsOnlyAsciiLetters) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs names that differ only in letter case";
#endif
    TempFolder temp;
    temp.write("\xC3\x89t\xC3\xA9.txt", "x"); // "Été.txt"
    // Here only the ASCII letters differ from the file's name; the bytes of both accented letters
    // are the same, so the file is found.
    EXPECT_EQ(findFileNoCase(temp.path(), "\xC3\x89T\xC3\xA9.TXT"), temp.path() / "\xC3\x89t\xC3\xA9.txt");
    // The lower-case form of a non-ASCII letter is another byte sequence.
    EXPECT_EQ(findFileNoCase(temp.path(), "\xC3\xA9t\xC3\xA9.txt"), temp.path() / "\xC3\xA9t\xC3\xA9.txt");
}

}  // namespace
}  // namespace vastrel::ruleset
