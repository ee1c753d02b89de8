/*
 * Checks preview(), which turns a Value into short text for people to read, cut at a byte limit.
 * The cases give it a value and a limit and compare the whole text, first with ample room for each
 * kind, then at and just below the exact length, and last with values far longer than the limit.
 */
#include "script/preview.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::script {
namespace {

Value intList(int count) {
    Value::List items;
    for (int i = 0; i < count; ++i) items.emplace_back(i);
    return Value(std::move(items));
}

// Strings are written raw between quotes: inner quotes, the backslash and the newline are not
// escaped, so the text cannot be parsed back.
TEST(Preview, RendersEachKind) {
    Value move(Value::Map{});
    move.set("kind", "move");
    move.set("ids", Value(Value::List{Value(3), Value(4)}));
    struct Case {
        Value value;
        std::string expected;
    };
    std::vector<Case> const cases = {
        {Value(), "null"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(-42), "-42"},
        {Value(INT64_MIN), "-9223372036854775808"},
        {Value("say \"hi\"\\\n"), "\"say \"hi\"\\\n\""},
        {Value(Value::List{}), "[]"},
        {Value(Value::Map{}), "{}"},
        {move, "{kind: \"move\", ids: [3, 4]}"},
    };
    for (auto const& c : cases) EXPECT_EQ(preview(c.value, 120), c.expected);
}

// The three dots come on top of the limit: 11 keeps 11 bytes and gives 14.
TEST(Preview, CutsAtTheLimit) {
    Value const list = intList(4);  // "[0, 1, 2, 3]", 12 bytes
    EXPECT_EQ(preview(list, 12), "[0, 1, 2, 3]");
    EXPECT_EQ(preview(list, 11), "[0, 1, 2, 3...");
    EXPECT_EQ(preview(Value("abcdef"), 8), "\"abcdef\"");
    EXPECT_EQ(preview(Value("abcdef"), 7), "\"abcdef...");
    EXPECT_EQ(preview(Value(12345), 0), "...");
}

TEST(Preview, StopsAfterTheElementThatPassesTheLimit) {
    std::string const result = preview(intList(1000), 60);
    EXPECT_EQ(result.size(), 63u);
    EXPECT_EQ(result.substr(60), "...");
    EXPECT_EQ(result.find(']'), std::string::npos);

    Value map(Value::Map{});
    map.set("first", std::string(100, 'x'));
    // The opening {first: " takes 9 of the 20 bytes, which leaves room for 11 of the 100 x's.
    map.set("second", 2);
    std::string const cut = preview(map, 20);
    EXPECT_EQ(cut, "{first: \"xxxxxxxxxxx...");
}

TEST(Preview, CountsBytesEvenInsideACharacter) {
    // U+00E4 is two bytes; a limit of 2 cuts between them.
    EXPECT_EQ(preview(Value("\xC3\xA4\xC3\xA4"), 2), "\"\xC3...");
}

}  // namespace
}  // namespace vastrel::script
