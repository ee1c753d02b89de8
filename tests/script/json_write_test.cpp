/*
 * Checks the exact bytes toJson writes, compact and indented, and the message it gives for text it
 * can't write. written and writeError wrap the call with opposite expectations and return an empty
 * string when the outcome is the wrong one, so the comparison that follows fails too and the
 * remaining cases still run. Expected maps are spelled in the order their keys were added.
 */
#include "script/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::script {
namespace {

std::string written(Value const& value, bool indent = false) {
    auto result = toJson(value, indent);
    EXPECT_TRUE(result.ok()) << result.error();
    return result ? result.value() : std::string();
}

// The writer's error is a plain string, without the line and column of the reader's JsonError; the
// path inside the message tells the place.
std::string writeError(Value const& value, bool indent = false) {
    auto result = toJson(value, indent);
    EXPECT_FALSE(result.ok());
    return result ? std::string() : result.error();
}

Value map(std::vector<Entry> entries) { return Value(std::move(entries)); }
Value list(std::vector<Value> items) { return Value(std::move(items)); }

TEST(JsonWrite, Scalars) {
    struct Case {
        Value value;
        std::string expected;
    };
    std::vector<Case> const cases = {
        {Value(), "null"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(0), "0"},
        {Value(-15), "-15"},
        {Value(INT64_MAX), "9223372036854775807"},
        {Value(INT64_MIN), "-9223372036854775808"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(written(c.value), c.expected);
        EXPECT_EQ(written(c.value, true), c.expected);
    }
}

TEST(JsonWrite, TextEscapes) {
    struct Case {
        std::string text;
        std::string expected;
    };
    std::vector<Case> const cases = {
        {"plain / slash", "\"plain / slash\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"\x1F", "\"\\u001f\""},
        {std::string("\0", 1), "\"\\u0000\""},
        {"\x01\x0B\x1B", "\"\\u0001\\u000b\\u001b\""},
        {"\x7F", "\"\x7F\""},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(written(Value(c.text)), c.expected);
    }
}

TEST(JsonWrite, CompactFormHasNoBlanks) {
    // The keys go in as b, a, e, f and must come out so: a writer that sorted them would fail
    // here.
    Value value = map({});
    value.set("b", list({Value(1), Value(), Value("x")}));
    value.set("a", map({{"k", Value(false)}}));
    value.set("e", list({}));
    value.set("f", map({}));
    EXPECT_EQ(written(value), "{\"b\":[1,null,\"x\"],\"a\":{\"k\":false},\"e\":[],\"f\":{}}");
}

TEST(JsonWrite, IndentedFormTakesTwoSpacesPerLevel) {
    // An empty container stays on one line even in the indented form, while a filled one puts each
    // item on its own line.
    Value const value = list({Value(1), list({}), map({{"a", Value(true)}})});
    EXPECT_EQ(written(value, true),
              "[\n"
              "  1,\n"
              "  [],\n"
              "  {\n"
              "    \"a\": true\n"
              "  }\n"
              "]");
    EXPECT_EQ(written(map({{"x", list({list({Value(2)})})}}), true),
              "{\n  \"x\": [\n    [\n      2\n    ]\n  ]\n}");
    EXPECT_EQ(written(list({}), true), "[]");
    EXPECT_EQ(written(map({}), true), "{}");
}

TEST(JsonWrite, InvalidTextsNameTheirPath) {
    std::string const ff = "\xFF\xFE";
    std::string const surrogate = "\xED\xA0\x80";
    Value players = map({});
    players.set("players", list({map({{"name", Value("Ann")}}), map({{"name", Value("B" + surrogate)}})}));

    struct Case {
        char const* name;
        Value value;
        std::string expected;
    };
    // The path starts as "the value" and gains [index] for a list and ['key'] for a map on the way
    // down, counting from 0: the second player's name gives ['players'][1]['name']. Keys are
    // checked like texts, and a bad key is itself the last step of the path.
    std::vector<Case> const cases = {
        {"top text", Value(ff), "the value is not valid UTF-8 text"},
        {"bytes FF FE", list({Value(ff)}), "the value[0] is not valid UTF-8 text"},
        {"encoded surrogate", list({Value(surrogate)}), "the value[0] is not valid UTF-8 text"},
        {"overlong", list({Value(1), Value(2), Value("\xC0\xAF")}), "the value[2] is not valid UTF-8 text"},
        {"cut short", map({{"name", Value("ab\xE2\x82")}}), "the value['name'] is not valid UTF-8 text"},
        {"nested", players, "the value['players'][1]['name'] is not valid UTF-8 text"},
        // The message stays valid UTF-8: the bad key shows with U+FFFD.
        {"bad key", map({{"ok", map({{"k\xFF", Value(1)}})}}), "the value['ok']['k\xEF\xBF\xBD'] is not valid UTF-8 text"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeError(c.value), c.expected);
        // Indenting must not change the message or the path.
        EXPECT_EQ(writeError(c.value, true), c.expected);
    }
}

}  // namespace
}  // namespace vastrel::script
