/*
 * Checks how names are compared, which platforms ignore case in them, and how the system's error
 * text is trimmed for use inside a longer message. The platform is passed as a value, so the rules
 * of all three are checked on whichever system runs the tests. The trimming is fed literal text,
 * while the last error comes from a real failed call.
 */
#include "core/build_platform.h"
#include "core/last_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

namespace vastrel::core {
namespace {

TEST(EqualNames, FoldsAsciiLettersOnlyWhenAsked) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool exact;
        bool ignoringCase;
    };
    // The last pair differs only in bit 0x20 of its second byte, as ASCII letters do, so folding
    // bytes above 0x7F would wrongly match it.
    Case const cases[] = {
        {"ModCache", "ModCache", true, true},
        {"ModCache", "modcache", false, true},
        {"Path", "PATH ", false, false},
        {"", "", true, true},
        {"[", "{", false, false},  // 0x5B and 0x7B differ by the case bit but are no letters
        {"\xC3\x84", "\xC3\xA4", false, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(equalNames(c.a, c.b, LetterCase::Exact), c.exact) << c.a << " / " << c.b;
        EXPECT_EQ(equalNames(c.a, c.b, LetterCase::Ignore), c.ignoringCase) << c.a << " / " << c.b;
    }
}

TEST(NameRules, OnlyWindowsIgnoresCase) {
    EXPECT_EQ(fileNameCase(Platform::Windows), LetterCase::Ignore);
    EXPECT_EQ(fileNameCase(Platform::Linux), LetterCase::Exact);
    EXPECT_EQ(fileNameCase(Platform::MacOS), LetterCase::Exact);
    EXPECT_EQ(environmentNameCase(Platform::Windows), LetterCase::Ignore);
    EXPECT_EQ(environmentNameCase(Platform::Linux), LetterCase::Exact);
}

TEST(LastErrorText, GivesTheSystemsSentenceForTheLastError) {
    errno = 0;
    // lastErrorText reads what this call leaves behind, so no other system call belongs between
    // the two.
    std::FILE* const file = std::fopen("/no-such-folder/no-such-file", "rb");
    ASSERT_EQ(file, nullptr);
    // The sentence itself is the system's (the POSIX and Windows halves of
    // these tests check their own); here, that it fits inside a sentence.
    std::string const text = lastErrorText();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '.');
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.back(), '\r');
    EXPECT_EQ(errorCodeText(EACCES), "Permission denied");
}

TEST(LastErrorText, FitsInsideASentence) {
    EXPECT_EQ(sentenceFragment("The system cannot find the file specified.\r\n", 2),
              "The system cannot find the file specified");
    EXPECT_EQ(sentenceFragment("Trailing dots...\n.\r", 1), "Trailing dots");
    EXPECT_EQ(sentenceFragment("", 317), "error 317");
    // Nothing is left after trimming, so the code stands in, printed as unsigned 32 bits: -1
    // becomes 4294967295.
    EXPECT_EQ(sentenceFragment(".\r\n", -1), "error 4294967295");
    EXPECT_EQ(sentenceFragment("No such file or directory", 2), "No such file or directory");
}

}  // namespace
}  // namespace vastrel::core
