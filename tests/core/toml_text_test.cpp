// Non-ASCII characters where the TOML library would ask whether they are
// white space are refused first; strings and comments keep theirs.
#include "core/toml_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace vastrel::core {
namespace {

struct Case {
    std::string_view name;
    std::string_view text;
    std::optional<std::size_t> line;  // where the problem lies, if any
};

TEST(TomlText, RefusesNonAsciiOnlyWhereTheLibraryLooksForWhiteSpace) {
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
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TomlTextProblem> const problem = tomlTextProblem(c.text);
        ASSERT_EQ(problem.has_value(), c.line.has_value());
        if (problem) {
            EXPECT_EQ(problem->line, *c.line);
            EXPECT_FALSE(problem->message.empty());
        }
    }
}

}  // namespace
}  // namespace vastrel::core
