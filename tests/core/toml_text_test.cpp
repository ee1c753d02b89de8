// Non-ASCII characters where the TOML library would ask whether they are
// white space are refused first; strings and comments keep theirs.
#include "core/toml_text.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::core {
namespace {

// One text and the line on which tomlTextProblem must find fault, counted from 1; an empty `line`
// means that the text must pass. The views point at string literals, so nothing is copied, and
// each text ends at its first NUL.
struct Case {
    std::string_view name;
    std::string_view text;
    std::optional<std::size_t> line;  // where the problem lies, if any
};

TEST(TomlText, RefusesNonAsciiOnlyWhereTheLibraryLooksForWhiteSpace) {
    // Many cases come in pairs that differ by little. After `x \` at the end of a line the string
    // goes on only at the next visible character, so a non-ASCII one there is refused; after `x
    // \\` the backslash is plain text and the same character passes. With five quotes in a row,
    // two belong to the string and three close it, so what follows stands outside.
    Case const cases[] = {
        {"plain ASCII", "format = \"vastrel-map\"\nversion = 1\n", std::nullopt},
        {"after a value", "format = \"vastrel-map\"\xC3\xA9\n", 1},
        {"in a table name", "a = 1\n\n[[systems\xD2\x86objects]]\n", 3},
        {"a bare key", "n\xC3\xA9 = 1\n", 1},
        {"in a basic string", "name = \"Caf\xC3\xA9 \\\"\xE2\x82\xAC\\\"\"\n", std::nullopt},
        {"in a literal string", "name = 'Caf\xC3\xA9'\n", std::nullopt},
        {"in a comment", "# Caf\xC3\xA9 \" unclosed\nname = 1 # \xE2\x82\xAC\n", std::nullopt},
        {"in a multi-line literal", "a = '''\n\xC3\xA9 '' \\\n\xC3\xA9'''\nb = 1\n", std::nullopt},
        {"in a multi-line basic", "a = \"\"\"\n\xC3\xA9\\n\\\"\"\"\"\"\nb = 2\n", std::nullopt},
        {"after a line-ending backslash", "a = \"\"\"x \\  \n\n   \xC3\xA9\"\"\"\n", 3},
        {"after an escaped backslash", "a = \"\"\"x \\\\\n\xC3\xA9\"\"\"\n", std::nullopt},
        {"after a multi-line string", "a = \"\"\"\n\n\"\"\" \xC3\xA9\n", 3},
        {"a broken string ends with its line", "a = \"open\n\xC3\xA9 = 1\n", 2},
        {"a quote inside a literal", "a = 'x\"y'\n\xC3\xA9\n", 2},
        {"an escape of a non-ASCII character", "a = \"x\\\xC3\xA9\"\n", 1},
        {"a multi-line escape of one", "a = \"\"\"\n\\\\\\\xD0\xA7\"\"\"\n", 2},
        {"spaces after a backslash, then one", "a = \"\"\"x\\  \xC3\xA9\"\"\"\n", 1},
        {"a quote inside a bare word", "x=1n''''\xC3\xA9'''\n", 1},
        {"quoted parts of keys", "[ \"\xC3\xA9\" . '\xC3\xA9' ]\na.\"\xC3\xA9\" = [\"\xC3\xA9\",\n'\xC3\xA9']\nb = {c='\xC3\xA9'}\n",
         std::nullopt},
        {"closing quotes beside the delimiter", "a = \"\"\"x\"\"\"\"\" \xC3\xA9\n", 1},
        // Inside a bare value word the library reads on through quotes and
        // braces: found by fuzzing.
        {"a quote after a dot in a value", "tive = 02220:00lc{.\"ex\xEF\xB3\xBF`mj s]\n", 1},
        {"a quote after a brace in a value", "a = 1{\"\xC3\xA9\"\n", 1},
        {"a quote after a bracket in a value", "a = x[\"\xC3\xA9\"\n", 1},
        {"strings where values start", "a = [ # c\n  \"\xC3\xA9\",\n'\xC3\xA9' ]\nb = {c = \"\xC3\xA9\", d.\"\xC3\xA9\" = 1}\n",
         std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TomlTextProblem> const problem = tomlTextProblem(c.text);
        // ASSERT, not EXPECT: with a mismatch the code below would read an empty `line`. It also
        // leaves the whole test, so later cases are not run after such a failure.
        ASSERT_EQ(problem.has_value(), c.line.has_value());
        if (problem) {
            EXPECT_EQ(problem->line, *c.line);
            EXPECT_FALSE(problem->message.empty());
        }
    }
}

// TOML forbids control characters but tab and line ends everywhere; the
// library may reach its unreachable branch on what follows one.
TEST(TomlText, RefusesControlCharactersWhereverTheyStand) {
    // A NUL after a value, then a quote and U+FEEF: found by fuzzing.
    constexpr char kFound[] = "a=9\x00'|\xEF\xBB\xAF|";
    // The length is given because the text holds a NUL, at which a view made from the pointer
    // alone would end. The 1 taken off is the literal's own terminator.
    EXPECT_EQ(tomlTextProblem(std::string_view(kFound, sizeof kFound - 1)).value().line, 1U);

    // '@' marks the spot where each byte is put: in keys, values, strings of four kinds, a
    // comment, a header and an array.
    std::string_view const places[] = {
        "@ = 1\n",     "a@ = 1\n",           "a = 1@\n",          "a = \"x@y\"\n", "a = 'x@y'\n",
        "a = \"\"\"\nx@\"\"\"\n", "a = '''\nx@'''\n", "# note @\n", "[t@]\n",        "a = [1,@2]\n",
    };
    // Both ends of each forbidden range are here: 00 to 08 below tab, 0b and 0c between the line
    // ends, 0e to 1f, and 7f.
    char const bytes[] = {'\x00', '\x01', '\x08', '\x0b', '\x0c', '\x0e', '\x1b', '\x1f', '\x7f'};
    for (std::string_view const place : places) {
        std::size_t const line = 2 + (place.find('\n') < place.find('@') ? 1 : 0);
        for (char const byte : bytes) {
            std::string text = "first = 1\n" + std::string(place);
            std::size_t const at = text.find('@');
            text[at] = byte;
            SCOPED_TRACE(testing::Message() << "byte " << int(byte) << " in " << place);
            std::optional<TomlTextProblem> const problem = tomlTextProblem(text);
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->line, line);
            // The distance to the line end before it is the column, counted from 1. In "first =
            // 1\n@ = 1\n" the line end is at index 9 and the mark at 10, which gives 1. There is a
            // line end to find in each text, thanks to the first line.
            EXPECT_EQ(problem->column, at - text.rfind('\n', at));
        }
        std::string tab = "first = 1\n" + std::string(place);
        tab[tab.find('@')] = '\t';
        // The check looks only at characters and a few layouts, not at whether the text is valid
        // TOML: "\t = 1" has no key and still passes here.
        EXPECT_FALSE(tomlTextProblem(tab).has_value()) << "a tab in " << place;
    }

    EXPECT_EQ(tomlTextProblem("a = 1\r\nb = 2\r\n"), std::nullopt);
    EXPECT_EQ(tomlTextProblem("a = 1\r\nb = 2\rc = 3\n").value().line, 2U);
    EXPECT_EQ(tomlTextProblem("a = \"x\ry\"\n").value().line, 1U);
    // At the very end of the text no line feed can follow, so this one is refused too.
    EXPECT_EQ(tomlTextProblem("a = 1\r").value().line, 1U);
    // Columns count characters, not bytes.
    std::optional<TomlTextProblem> const wide = tomlTextProblem("a = \"\xC3\xA9\" \xC3\xA9\n");
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->line, 1U);
    // The string's é is column 6, its closing quote 7, the space 8 and the second é 9. Counted in
    // bytes it would be 10.
    EXPECT_EQ(wide->column, 9U);
    // A tab counts as one column: tab, b, space, equals sign, space, and then the control
    // character as the sixth.
    EXPECT_EQ(tomlTextProblem("a = 1\n\tb = \x01\n").value().column, 6U);
    // The earlier of two problems is told.
    EXPECT_EQ(tomlTextProblem("a = 1 \xC3\xA9\nb = \x01\n").value().line, 1U);
    // The same two problems in the other order: neither kind goes before the other, only the
    // position counts.
    EXPECT_EQ(tomlTextProblem("a = \x01\nb = 1 \xC3\xA9\n").value().line, 1U);
}

// The library assumes that a key follows the brackets of a table header
// and that no '}' stands for a value in an array.
TEST(TomlText, RefusesWhatTheLibraryOnlyAssertsAgainst) {
    // Also covers a date followed by a blank and a single digit. "1979-05-27 07:32:00" passes, as
    // two digits follow the blank, while "1979-05-27 0#" is refused. At the end of the text both
    // that date form and a lone opening bracket pass.
    Case const cases[] = {
        {"a bracket at the end of a line", "a = 1\n[\n", 2},
        {"a bracket at the end", "[", std::nullopt},
        {"an equals sign", "[=]\n", 1},
        {"a dot first", "[ .a]\n", 1},
        {"a comment", "[#x]\n", 1},
        {"a comment after blanks", "a = 1\n[[ # x\n", 2},
        {"a third bracket", "[[[a]]]\n", 1},
        {"a bracket after blanks", "[[ [a]]\n", 1},
        {"an asterisk", "[[*ai.players]]\n", 1},
        {"a bare key", "[ a . b ]\n[[c-d_9]]\n", std::nullopt},
        {"a quoted key", "[ \"a.b\" . 'c' ]\n[[\"x\"]]\n", std::nullopt},
        {"no key at all, which the library refuses itself", "[ ]\n", std::nullopt},
        {"brackets inside a value", "a = [[1], [ 2 ]]\nb = { c = [ [ 3 ] ] }\n", std::nullopt},
        {"an array closed with a brace", "d = [}\n", 1},
        {"an array closed with a brace after a value", "d = [1, {a = 2}\n, 3}\n", 2},
        {"a brace in a string of an array", "d = ['}', \"}\"]\n", std::nullopt},
        {"a date, a space and one digit", "f=1000-10-0= 7 \n", 1},
        {"a date, a space and one digit before a comment", "d = 1979-05-27 0#\n", 1},
        {"a date, a space and one digit in an array", "d = [1979-05-27 0]\n", 1},
        {"a date and a time", "d = 1979-05-27 07:32:00\ne = [1979-05-27T07:32:00Z, 1979-05-27 ]\n", std::nullopt},
        {"a date, a space and one digit at the end", "d = 1979-05-27 0", std::nullopt},
        {"a date-like word with underscores", "d = 1_979-05-2_7 1,\n", 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TomlTextProblem> const problem = tomlTextProblem(c.text);
        ASSERT_EQ(problem.has_value(), c.line.has_value());
        if (problem) {
            EXPECT_EQ(problem->line, *c.line);
        }
    }
}

// Joins `parts` key parts with dots. With `quoted` each second part is "p.q" in quotes, whose
// inner dot separates nothing: dotted(3, true) gives a."p.q".a, which is three levels and not
// four.
std::string dotted(std::size_t parts, bool quoted = false) {
    std::string key;
    for (std::size_t i = 0; i < parts; ++i) {
        if (i != 0) key += '.';
        // Quoted parts count once, whatever they hold.
        key += quoted && i % 2 == 1 ? "\"p.q\"" : "a";
    }
    return key;
}

// arrays(2) gives [[1]]. Behind a key of one part the total is depth + 1, so 255 arrays reach the
// limit of 256 and 256 arrays pass it.
std::string arrays(std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// Each level is a table and its key.
std::string inlineTables(std::size_t levels) {
    // Two levels give {b={b=1}}. With the outer key the count is 1 + 2 * levels, so 127 gives 255
    // and 128 gives 257; 256 itself cannot be reached this way.
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "{b=";
    text += "1";
    return text + std::string(levels, '}');
}

// One pair gives {b=[1]}, which counts three: the table, its key and the array. With the outer
// key, 85 pairs make 1 + 3 * 85 = 256, and 86 make 259.
std::string tablesAndArrays(std::size_t pairs) {
    std::string text;
    for (std::size_t i = 0; i < pairs; ++i) text += "{b=[";
    text += "1";
    for (std::size_t i = 0; i < pairs; ++i) text += "]}";
    return text;
}

// Every header part, dotted-key part and inline table or array counts one
// level, and 256 are allowed. What passes must be safe for the library,
// which recurses once per level.
TEST(TomlText, BoundsTheNestingOfTablesAndArrays) {
    // The text is an owning string here, because it is put together at run time and a view of that
    // temporary would dangle.
    struct Depth {
        std::string_view name;
        std::string text;
        std::optional<std::size_t> line;
    };
    // The counts add up along one path. A header of 100, a key of 100 and 56 arrays make 256. A
    // header of 200, the key k, its inline table and a key of 54 inside make 256 too. Neighbours
    // do not add up: the two arrays of 254 lie side by side in one array, and j starts again from
    // the header's 200.
    Depth const cases[] = {
        {"a header of 256 parts", "x = 1\n[" + dotted(256) + "]\n", std::nullopt},
        {"a header of 257 parts", "x = 1\n[" + dotted(257) + "]\n", 2},
        {"a table-array header of 257 parts", "x = 1\n[[" + dotted(257) + "]]\n", 2},
        {"a key of 256 parts", dotted(256) + " = 1\n", std::nullopt},
        {"a key of 257 parts", dotted(257) + " = 1\n", 1},
        {"a key of 256 parts, some quoted", dotted(256, true) + " = 1\n", std::nullopt},
        {"a key of 257 parts, some quoted", dotted(257, true) + " = 1\n", 1},
        {"a key without a value", "\n" + dotted(300), 2},
        {"255 nested arrays", "a = " + arrays(255) + "\n", std::nullopt},
        {"256 nested arrays", "a = " + arrays(256) + "\n", 1},
        {"inline tables 255 deep", "a = " + inlineTables(127) + "\n", std::nullopt},
        {"inline tables 257 deep", "a = " + inlineTables(128) + "\n", 1},
        {"tables and arrays in turn, 256 deep", "a = " + tablesAndArrays(85) + "\n", std::nullopt},
        {"tables and arrays in turn, 259 deep", "a = " + tablesAndArrays(86) + "\n", 1},
        {"all three at 256", "[" + dotted(100) + "]\n" + dotted(100, true) + " = " + arrays(56) + "\n", std::nullopt},
        {"all three at 257", "[" + dotted(100) + "]\n" + dotted(100, true) + " = " + arrays(57) + "\n", 2},
        {"keys inside inline tables", "[" + dotted(200) + "]\nk = {" + dotted(54) + " = 1}\n", std::nullopt},
        {"keys inside inline tables, one more", "[" + dotted(200) + "]\nk = {" + dotted(55) + " = 1}\n", 2},
        {"each line starts afresh", "[" + dotted(200) + "]\nk = " + arrays(55) + "\nj = " + arrays(55) + "\n",
         std::nullopt},
        {"a multi-line array", "a = [\n" + arrays(254) + ",\n" + arrays(254) + "\n]\n", std::nullopt},
        {"a header of 150000 parts", "x = 1\n[" + dotted(150000) + "]\n", 2},
        {"a key of 150000 parts", "x = 1\n" + dotted(150000) + " = 1\n", 2},
    };
    for (Depth const& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TomlTextProblem> const problem = tomlTextProblem(c.text);
        ASSERT_EQ(problem.has_value(), c.line.has_value());
        if (problem) {
            EXPECT_EQ(problem->line, *c.line);
            // A refused text is not handed to the library, whose recursion on 150000 levels is
            // what the limit prevents.
            continue;
        }
        // The library reads what passes, or refuses it; it never crashes.
        try {
            (void)toml::parse(c.text);
        } catch (toml::parse_error const&) {
        }
    }
}

}  // namespace
}  // namespace vastrel::core
