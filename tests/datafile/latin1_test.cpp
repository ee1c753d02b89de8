#include "datafile/latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::datafile {
namespace {

TEST(FromLatin1, HighBytesBecomeTwoByteUtf8) {
    EXPECT_EQ(fromLatin1("abc"), "abc");
    EXPECT_EQ(fromLatin1("\xE9"), "\xC3\xA9");
    EXPECT_EQ(fromLatin1("\x80\xFF"), "\xC2\x80\xC3\xBF");
    EXPECT_EQ(fromLatin1(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(ToLatin1, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(toLatin1(fromLatin1(all)), all);
}

TEST(ToLatin1, OneQuestionMarkPerForeignCharacter) {
    struct Case {
        std::string utf8;
        std::string latin1;
    };
    Case const cases[] = {
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
        {"\xE2\x82\xAC", "?"},                       // a 3-byte character
        {"a\xF0\x9F\x9A\x80" "b", "a?b"},            // a 4-byte character
        {"\xE2\x82\xAC\xE2\x82\xAC", "??"},          // once per character
        {"\xC4\x80x", "?x"},                         // 2-byte, outside Latin-1
        {"\xC3", "?"},                               // a lead byte at the end
        {"\xC3x", "?"},                              // a 2-byte lead skips what follows it
        {"\xE2\x82", "?"},                           // cut short: never past the end
        {"\x80x", "?x"},                             // a stray continuation byte
        {"\xFFx", "?x"},
        {"\xF8x", "?x"},
    };
    for (auto const& c : cases) EXPECT_EQ(toLatin1(c.utf8), c.latin1);
}

}  // namespace
}  // namespace vastrel::datafile
