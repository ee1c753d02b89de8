// The texts of sector and system queries as scripts and lessons write them:
// number lists of the signed 32-bit range with nothing around the numbers,
// and words joined with "+" and negated with one "!".
#include "client/classic/main_window/query_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

TEST(QueryWords, NumberListsTakeOnlyWholeNumbersOfTheRange) {
    struct Case {
        // The text is handed over as it stands, spaces included: "3 " and " 3" both fail because
        // of one space.
        char const* text;
        bool read;
        std::vector<std::int32_t> numbers;  // those read, also before a bad piece
    };
    // Reading stops at the first bad piece but keeps what came before it: "3,-2147483649" gives
    // false with {3}, while "99999999999999999999,1" gives false with nothing, so the 1 behind the
    // bad piece is not taken up.
    std::vector<Case> const cases{
        {"3,4", true, {3, 4}},
        {"7", true, {7}},
        {"-1,5", true, {-1, 5}},
        {"1,2,3", true, {1, 2, 3}},
        {"2147483647,-2147483648", true, {2147483647, -2147483648}},
        {"2147483648", false, {}},
        {"3,-2147483649", false, {3}},
        {"99999999999999999999,1", false, {}},
        {"3, 4", false, {3}},
        {" 3", false, {}},
        {"3 ", false, {}},
        {"+3", false, {}},
        {"", false, {}},
        {",3", false, {}},
        {"3,", false, {3}},
        {"3,,4", false, {3}},
        {"-", false, {}},
        {"0x10", false, {}},
        {"1e3", false, {}},
        {"home", false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // A new vector for each case, so numbers left by a failed read cannot count towards the
        // next comparison.
        std::vector<std::int32_t> numbers;
        EXPECT_EQ(parseNumberList(c.text, numbers), c.read);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(QueryWords, WordsAreJoinedWithPlusAndNegatedOnce) {
    struct Case {
        char const* text;
        bool read;
        std::vector<QueryWord> words;
    };
    // One leading "!" is taken off and the rest is the word as written: "!!ship" is the negated
    // word "!ship", and "a!b" is a plain word. An empty word fails, also behind a "!", and the
    // words before it stay: "star+!" gives false with star.
    std::vector<Case> const cases{
        {"star", true, {{"star", false}}},
        {"star+!ship", true, {{"star", false}, {"ship", true}}},
        {"!empty", true, {{"empty", true}}},
        {"Star", true, {{"Star", false}}},
        {"!!ship", true, {{"!ship", true}}},
        {"3, 4", true, {{"3, 4", false}}},
        {"a!b", true, {{"a!b", false}}},
        {"+star", false, {}},
        {"star+", false, {{"star", false}}},
        {"star++ship", false, {{"star", false}}},
        {"!", false, {}},
        {"star+!", false, {{"star", false}}},
        {"", false, {}},
        {"+", false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<QueryWord> words;
        EXPECT_EQ(parseQueryWords(c.text, words), c.read);
        EXPECT_EQ(words, c.words);
    }
}

}  // namespace
}  // namespace vastrel::client::classic
