/*
 * Feeds fixed texts to parseJson and compares either the Value it yields or the JsonError it
 * gives, down to the wording and the byte. Two helpers with opposite expectations wrap the call:
 * parsed records a failure when a text is refused, parseError when one is read, and both then
 * return a fallback so that a table of cases runs to its end. Offsets count bytes from 0, lines
 * and columns from 1. The tests share no state.
 */
#include "script/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::script {
namespace {

// A refused text comes back as a null Value, because EXPECT_TRUE records the failure without
// leaving the function. A case that expects null would still compare equal then, so the failure
// recorded here is what shows the refusal.
Value parsed(std::string_view text, std::size_t limit = kMaxValueDepth) {
    auto result = parseJson(text, limit);
    EXPECT_TRUE(result.ok()) << result.error().text();
    return result ? std::move(result).value() : Value();
}

// If the text reads after all, a blank JsonError comes back, so the caller's checks of message and
// place still have something to compare.
JsonError parseError(std::string_view text, std::size_t limit = kMaxValueDepth) {
    auto result = parseJson(text, limit);
    EXPECT_FALSE(result.ok()) << "read: " << text;
    return result ? JsonError{} : result.error();
}

Value map(std::vector<Entry> entries) { return Value(std::move(entries)); }
Value list(std::vector<Value> items) { return Value(std::move(items)); }

struct ErrorCase {
    std::string text;
    std::string message;
    std::uint64_t offset;
};

// Every message of the reader, each at the place it names.
TEST(JsonRead, ErrorMessagesAndPlaces) {
    std::vector<ErrorCase> const cases = {
        {"\xEF\xBB\xBF{}", "a byte order mark (JSON text starts directly)", 0},
        {"1 2", "more text after the value", 2},
        {"truex", "more text after the value", 4},
        {"", "the text ends where a value should be", 0},
        {"  \t", "the text ends where a value should be", 3},
        {"[1,", "the text ends where a value should be", 3},
        {"?", "an unexpected character (expected a value)", 0},
        {"[1, +2]", "an unexpected character (expected a value)", 4},
        {"nul", "an unknown word (expected a value)", 0},
        {"[True]", "an unexpected character (expected a value)", 1},
        {"[tru]", "an unknown word (expected a value)", 1},
        {"[1", "the text ends inside a list", 2},
        {"[1 2]", "expected ',' or ']' in a list", 3},
        {"[1:2]", "expected ',' or ']' in a list", 2},
        {"[1, ]", "a comma before ']'", 4},
        {"{\"a\":1", "the text ends inside an object", 6},
        {"{", "expected a key in quotes", 1},
        {"{a:1}", "expected a key in quotes", 1},
        {"{\"a\":1,", "expected a key in quotes", 7},
        {"{\"a\":1, \"a\":1}", "the key \"a\" appears twice", 8},
        {"{\"a\" 1}", "expected ':' after a key", 5},
        {"{\"a\"", "expected ':' after a key", 4},
        {"{\"a\":1 \"b\":2}", "expected ',' or '}' in an object", 7},
        {"{\"a\":1,}", "a comma before '}'", 7},
        {"-", "a '-' without digits", 1},
        {"-a", "a '-' without digits", 1},
        {"00", "a number with a leading zero", 0},
        {"-01", "a number with a leading zero", 1},
        {"1.5", "a number with a fraction (only whole numbers)", 1},
        {"2e3", "a number with an exponent (only whole numbers)", 1},
        {"2E3", "a number with an exponent (only whole numbers)", 1},
        {"9223372036854775808", "a number that doesn't fit in 64 bits", 0},
        {"-9223372036854775809", "a number that doesn't fit in 64 bits", 0},
        {"[99999999999999999999]", "a number that doesn't fit in 64 bits", 1},
        {"\"abc", "the text ends inside a string", 4},
        {"\"a\tb\"", "a control character in a string (it must be escaped)", 2},
        {"\"a\\", "the text ends inside an escape", 3},
        {"\"\\x\"", "an unknown escape in a string", 2},
        {"\"\\U0041\"", "an unknown escape in a string", 2},
        {"\"\xC3\"", "text that is not valid UTF-8", 1},
        {"\"\\u00", "the text ends inside a \\u escape", 5},
        {"\"\\u00g1\"", "a \\u escape needs four hex digits", 5},
        {"\"\\uD83D\"", "a \\u escape with a high surrogate and no low one", 7},
        {"\"\\uD83Dx\"", "a \\u escape with a high surrogate and no low one", 7},
        {"\"\\uD83D\\n\"", "a \\u escape with a high surrogate and no low one", 7},
        {"\"\\uD83D\\u0041\"", "a \\u escape with a high surrogate and no low one", 13},
        {"\"\\uD83D\\u00", "the text ends inside a \\u escape", 11},
        {"\"\\uDE00\"", "a \\u escape with a lone low surrogate", 7},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        JsonError const error = parseError(c.text);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.offset, c.offset);
        // None of the texts holds a line feed, so the line stays 1 and the column is the offset
        // counted from 1 instead of 0.
        EXPECT_EQ(error.line, 1u);
        EXPECT_EQ(error.column, c.offset + 1);
    }
}

TEST(JsonRead, LineAndColumnCountBytesAndLineFeeds) {
    // Carriage returns and each byte of a multi-byte character move the column.
    std::string const text = "{\r\n  \"\xC3\xA4\": 1,\n  \"b\" 2}";
    JsonError const error = parseError(text);
    EXPECT_EQ(error.message, "expected ':' after a key");
    EXPECT_EQ(error.offset, 20u);
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 7u);
    EXPECT_EQ(error.text(), "line 3, column 7: expected ':' after a key");

    // text() prints the stored line and column and doesn't work them out from the offset, which is
    // 0 here.
    EXPECT_EQ((JsonError{"expected ':' after a key", 0, 3, 14}).text(),
              "line 3, column 14: expected ':' after a key");
}

TEST(JsonRead, EmptyAndBlankTextsEndWhereAValueShouldBe) {
    for (std::string text : {"", " ", " \t\r "}) {
        JsonError const error = parseError(text);
        EXPECT_EQ(error.message, "the text ends where a value should be");
        EXPECT_EQ(error.line, 1u);
        EXPECT_EQ(error.column, text.size() + 1);
    }
}

TEST(JsonRead, ScalarsAreWholeTexts) {
    struct Case {
        std::string text;
        Value expected;
    };
    std::vector<Case> const cases = {
        {"null", Value()},
        {" true ", Value(true)},
        {"false", Value(false)},
        {"0", Value(0)},
        {"-0", Value(0)},
        {"42", Value(42)},
        {"-17", Value(-17)},
        {"9223372036854775807", Value(INT64_MAX)},
        {"-9223372036854775808", Value(INT64_MIN)},
        {"\"\"", Value("")},
        {"\"plain\"", Value("plain")},
        {"\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t\"", Value("\" \\ / \b \f \n \r \t")},
        {"\"\\u0041\\u00e4\\u20AC\"", Value("A\xC3\xA4\xE2\x82\xAC")},
        {"\"\\uD83D\\uDE00\"", Value("\xF0\x9F\x98\x80")},
        {"\"\\udbff\\udfff\"", Value("\xF4\x8F\xBF\xBF")},
        {"\"\\u0000\"", Value(std::string_view("\0", 1))},
        {"\"\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \x7F\"",
         Value("\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \x7F")},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsed(c.text), c.expected);
    }
}

TEST(JsonRead, ListsAndMapsKeepTextOrder) {
    Value const expected = map({
        {"z", list({Value(1), Value(), Value("x")})},
        {"a", map({})},
        {"m", list({})},
        {"", map({{"k", Value(false)}})},
    });
    EXPECT_EQ(parsed("{\"z\":[1,null,\"x\"],\"a\":{},\"m\":[],\"\":{\"k\":false}}"), expected);
    EXPECT_EQ(parsed(" {\n  \"z\" : [ 1 , null , \"x\" ] ,\r\n\t\"a\":{ },\"m\":[\n],\"\":{\"k\" :false} }\n"),
              expected);
}

TEST(JsonRead, DuplicateKeysAreRefusedEvenWithEqualValues) {
    JsonError const error = parseError("{\"id\": 1, \"x\": 2, \"id\": 1}");
    EXPECT_EQ(error.message, "the key \"id\" appears twice");
    EXPECT_EQ(error.offset, 18u);
    // Keys differing only after an escape are different keys.
    EXPECT_EQ(parsed("{\"a\":1,\"a\\u0000\":2}").map().size(), 2u);
    // Escaped and plain spellings of one key are the same key.
    EXPECT_EQ(parseError("{\"a\":1,\"\\u0061\":2}").message, "the key \"a\" appears twice");
}

TEST(JsonRead, DuplicateKeysAreFoundInLargeObjects) {
    // Large objects switch from a linear search to a set; both must agree.
    for (int const size : {15, 16, 17, 1000}) {
        SCOPED_TRACE(size);
        std::string text = "{";
        for (int i = 0; i < size; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
        EXPECT_EQ(parsed(text + "}").map().size(), static_cast<std::size_t>(size));
        // The first, a middle and the last key are repeated, for size 17 k0, k8 and k16, so a key
        // must be found wherever it was stored.
        for (int const again : {0, size / 2, size - 1}) {
            std::string const key = "k" + std::to_string(again);
            EXPECT_EQ(parseError(text + ",\"" + key + "\":0}").message, "the key \"" + key + "\" appears twice");
        }
    }
}

TEST(JsonRead, InvalidUtf8IsRefusedAtTheLeadByte) {
    struct Case {
        char const* name;
        std::string bytes;
    };
    std::vector<Case> const cases = {
        {"lone continuation", "\x80"},
        {"overlong two bytes", "\xC0\x80"},
        {"overlong slash", "\xC1\xAF"},
        {"overlong three bytes", "\xE0\x80\x80"},
        {"overlong four bytes", "\xF0\x80\x80\x80"},
        {"encoded high surrogate", "\xED\xA0\x80"},
        {"encoded low surrogate", "\xED\xBF\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
        {"FF", "\xFF"},
        {"cut short", "\xE2\x82"},
        {"cut by a plain byte", "\xE2\x82x"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        JsonError const error = parseError("[\"ok " + c.bytes + "\"]");
        EXPECT_EQ(error.message, "text that is not valid UTF-8");
        // The opening bracket, the quote and "ok " fill bytes 0 to 4, so 5 is the lead byte, even
        // where a later byte is the wrong one, such as the x at 7 after E2 82.
        EXPECT_EQ(error.offset, 5u);
    }
    // Keys are texts too.
    EXPECT_EQ(parseError("{\"\xC0\x80\":1}").message, "text that is not valid UTF-8");
}

// `levels` containers around a 0, taking lists ('l') and maps ('m') in turn
// from `pattern`; `innermost` gets the offset of the deepest opening.
std::string nested(std::string_view pattern, std::size_t levels, std::size_t* innermost = nullptr) {
    // Openers are appended and closers put in front, so the halves mirror each other. Pattern "lm"
    // with 3 levels gives [{"k":[0]}] and sets innermost to 6.
    std::string open, close;
    for (std::size_t i = 0; i < levels; ++i) {
        bool const isList = pattern[i % pattern.size()] == 'l';
        // Taken before the opener is added, so it is the opener's own index; the last round's
        // value stands.
        if (innermost) *innermost = open.size();
        open += isList ? "[" : "{\"k\":";
        close.insert(0, isList ? "]" : "}");
    }
    return open + "0" + close;
}

// Depth agrees with the conversion into Python: the top value stands at
// depth 0 and a container may open down to depth 100, so 101 levels read.
TEST(JsonRead, NestingLimit) {
    for (std::string_view pattern : {"l", "m", "lm", "mml"}) {
        SCOPED_TRACE(pattern);
        // The 0 in the middle stands at depth 101 and is still accepted: the limit applies to
        // containers, not to scalars.
        EXPECT_TRUE(parseJson(nested(pattern, kMaxValueDepth + 1)).ok());
        std::size_t innermost = 0;
        JsonError const error = parseError(nested(pattern, kMaxValueDepth + 2, &innermost));
        EXPECT_EQ(error.message, "values nested more than 100 deep");
        EXPECT_EQ(error.offset, innermost);
    }
}

TEST(JsonRead, DepthLimitIsTheCallers) {
    EXPECT_TRUE(parseJson("[1]", 0).ok());
    EXPECT_EQ(parseError("[[1]]", 0).message, "values nested more than 0 deep");
    EXPECT_TRUE(parseJson("7", 0).ok());
    // A protocol line's envelope carries a value of the full depth.
    std::string const line = "{\"response\":" + nested("l", kMaxValueDepth + 1) + "}";
    // The object round the value moves its 101 lists one level down, so the innermost opens at
    // depth 101 and the default limit refuses it.
    EXPECT_FALSE(parseJson(line).ok());
    EXPECT_TRUE(parseJson(line, kMaxProtocolDepth).ok());
}

TEST(JsonRead, EscapedControlCharactersAreAccepted) {
    EXPECT_EQ(parsed("\"a\\tb\""), Value("a\tb"));
    EXPECT_EQ(parsed("\"\\u001f\\u007f\""), Value("\x1F\x7F"));
}

}  // namespace
}  // namespace vastrel::script
